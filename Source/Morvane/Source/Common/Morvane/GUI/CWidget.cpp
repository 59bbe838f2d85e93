/*
 * Builds a native view for the widget from a run-time class and routes the view's callbacks to
 * replaceable mouse, keyboard and events targets. CreateNativeView links the view to the widget,
 * and from then on the C functions in CWidgetNative find the widget through the view, falling back
 * to the superclass when there is none. Button flags, the last modifier flags and the mouse-over
 * state persist between events, and the click, key and enter or leave calls are derived from them.
 * IsTransparent and AcceptsMouseAt are shared by painting, opacity queries, hit-testing and
 * pointer tracking, so an override of either affects them together.
 */
#include "Morvane/GUI/CWidget.h"

#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/COSXDragDropHelper.h"
#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/GUI/OSXGUIUtilsCursors.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CairoBridge.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"
#include "Morvane/GUI/detail/NativeHandles.h"
#include "Platform/AppKit/AppKit.h"

#include <cstdint>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

// Masks tested against modifierFlags(); OnNativeMouseEvent compares these two bits with the
// previous flags to synthesise key presses and releases.
constexpr NSUInteger kOptionFlag = 0x80000;
constexpr NSUInteger kShiftFlag = 0x20000;

using detail::ViewOf;

// Sorts click counts: 1 and 3 count as single clicks, 2 and 4 as the second half of a double
// click. Zero is even, so callers that must ignore it test for it separately.
bool IsOdd(NSInteger count)
{
    return count % 2 != 0;
}

// The search starts one class above the view's own, so that a super call does not land in the same
// handler again.
Class SuperclassOf(id self)
{
    return CWidgetBase::NativeAncestorOf(class_getSuperclass(object_getClass(self)));
}

} // namespace

// The methods the drawing widget's view classes add to the widget base's.
struct CWidgetNative
{
    // The downcast is unchecked. It relies on these methods being installed by
    // CWidget::CreateNativeClass, whose views link back to a CWidget. A null link stays null
    // through both casts.
    static CWidget* WidgetOf(id view)
    {
        return static_cast<CWidget*>(static_cast<CWidgetBase*>(CWidgetRoot::FromNativeView(view)));
    }

    static void DrawRect(id self, SEL selector, NSRect rect)
    {
        Private::COSXNativeDrawEvent event(self, selector, rect);
        if (CWidget* widget = WidgetOf(self); widget != nullptr)
        {
            widget->OnDrawRect(event);
            return;
        }
        // An unlinked view, such as one whose creation was abandoned, still behaves like its Cocoa
        // superclass.
        event.CallSuper(SuperclassOf(self));
    }

    static BOOL IsOpaque(id self, SEL selector)
    {
        if (CWidget* widget = WidgetOf(self); widget != nullptr)
        {
            return widget->IsTransparent() ? NO : YES;
        }
        Private::COSXNativeBoolReturnEvent event(self, selector);
        event.CallSuper(SuperclassOf(self));
        return event.GetResult() ? YES : NO;
    }

    // While linked, the view also takes the click that activates its window, instead of losing it
    // to the activation.
    static BOOL AcceptsFirstMouse(id self, SEL, NSEvent*) { return WidgetOf(self) != nullptr ? YES : NO; }
};

CWidget::CWidget() : m_EventsHandler(*this), m_MouseTarget(*this), m_KeyboardTarget(*this)
{
    CCursor arrow(OSXGUIUtils::GetRetainedSystemCursor(0));
    SetCursor(&arrow);
}

CWidget::~CWidget() = default;

bool CWidget::CreateInLightWidget(ILightWidget* parent)
{
    // The host is checked before anything is changed, so a failed call leaves an existing view and
    // its logical parent as they were.
    IWidget* host = parent != nullptr ? parent->GetHostWidget() : nullptr;
    if (host == nullptr)
    {
        return false;
    }
    // An existing view goes first: its destruction forgets the logical parent.
    DestroyNative();
    SetLogicalParent(parent);
    return CreateNative(host);
}

bool CWidget::CreateInWindow(IWindow* window)
{
    if (window == nullptr)
    {
        return false;
    }
    bool created = false;
    if (IWidget* content = window->GetContentWidget(); content != nullptr)
    {
        // The position is set before the creation because CreateNativeView computes the view's
        // frame from it.
        SetPosition(Core::C2DPoint(0, 0));
        created = CreateNative(content);
    }
    // Runs whatever the creation returned, so the result tells whether a view exists, not whether
    // the window took the widget.
    window->SetContentWidget(this, false);
    return created;
}

bool CWidget::AcceptsMouseAt(const Core::C2DPoint& point)
{
    if (!IsMouseEnabled())
    {
        return false;
    }
    // An opaque widget owns its whole area. A transparent one owns only the points its drawer
    // reports as hit, or its whole area when it has no drawer.
    if (IsTransparent())
    {
        const Graphics::I2DDrawer* drawer = GetDrawer();
        return drawer == nullptr || drawer->HitTest(point);
    }
    return true;
}

bool CWidget::OnCreate(IWindowCreateEvent& event)
{
    return GetEventsTarget()->OnCreate(event);
}

bool CWidget::CreatePlainView(void* parentView)
{
    return CreateNativeView(parentView, NSView::class_(), "CWidget");
}

bool CWidget::CreatePlainView(IWidget* parent)
{
    return CreatePlainView(parent != nullptr ? parent->GetNativeHandle() : nullptr);
}

// Needs a parent view to leave a lasting view behind. The order matters: link, apply the cached
// state, attach to the parent, bind, then notify, so that listeners meet a finished view.
bool CWidget::CreateNativeView(void* parentView, Class superclass, const char* kindName)
{
    if (IsCreated())
    {
        DestroyNative();
    }
    const Core::C2DRectangle rect(GetAbsolutePosition(), GetSize());
    Class viewClass = FindNativeClass(superclass, kindName);
    if (viewClass == nil)
    {
        // Without a class nothing has been allocated or announced yet, so no notification is sent.
        return false;
    }
    NSView* parent = OSXGUIUtils::AsNSView(static_cast<id>(parentView));
    NSView* view = static_cast<NSView*>(class_createInstance(viewClass, 0))
                       ->initWithFrame(OSXGUIUtils::ViewRectToNSRect(rect, parent));
    // The link comes before the state changes and addSubview, so callbacks those calls cause can
    // already resolve the widget. It is stored as CWidgetRoot, the type FromNativeView hands back,
    // to keep the later casts valid.
    OSXGUIUtils::SetViewWidget(view, static_cast<CWidgetRoot*>(this));
    view->setHidden(IsVisible() ? NO : YES);
    OSXGUIUtils::SetViewEnabled(view, IsEnabled());
    if (parent != nil)
    {
        parent->addSubview(view);
    }
    else
    {
        // Without a parent there is no view, but the creation notifications still happen. The view
        // is unlinked first: its dealloc must not reach a widget that never took it.
        OSXGUIUtils::SetViewWidget(view, nullptr);
        view->release();
        view = nil;
    }
    // May store nil, in the case without a parent; the steps below then run without a view.
    SetNativeView(view);
    RememberWindow();
    // Looks redundant, but reapplies the remembered opacity now that there is a view to receive
    // it.
    SetOpacity(GetOpacity());
    BindNative();
    SetLastSize(GetSize());
    ProcessFrameChange();
    m_SizeChangedEvent.Notify();
    Private::COSXOpenEvent open(rect);
    const bool accepted = OnCreate(open);
    // Sent even when the events target refused; such a widget is destroyed just afterwards.
    m_CreatedEvent.Notify();
    if (!accepted)
    {
        DestroyNative();
    }
    if (view != nil)
    {
        // The superview keeps the view.
        view->release();
    }
    // Asked afresh because a refusal has destroyed the view by now, and a listener may have done
    // so too.
    return IsCreated();
}

// Decides in order: opacity below 1 always means transparent, say 0.5 over an opaque graphic; then
// the graphic answers; only without a graphic is the Cocoa class asked.
bool CWidget::IsTransparent() const
{
    if (GetOpacity() < 1.0F)
    {
        return true;
    }
    if (const Graphics::I2DGraphics* graphics = GetGraphics(); graphics != nullptr)
    {
        return graphics->IsTransparent();
    }
    NSView* view = ViewOf(GetNativeView());
    if (view == nil || GetNativeSuperclass() == nil)
    {
        return CWidgetRoot::IsTransparent();
    }
    // The superclass's isOpaque is called on purpose. The view's own isOpaque is answered by this
    // very method, so sending the plain message would recurse without end.
    objc_super super{view, NativeAncestorOf(GetNativeSuperclass())};
    return objc_msgSendSuper<BOOL>(&super, sel_registerName("isOpaque")) == NO;
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    // Sizes the graphic here only while there is no view; after creation this method leaves it
    // alone.
    if (Graphics::I2DGraphics* graphics = GetGraphics(); graphics != nullptr && !IsCreated())
    {
        graphics->SetSize(size);
    }
    CWidgetRoot::SetSize(size);
}

void CWidget::SetDrawingMode(int mode)
{
    if (mode != m_DrawingMode)
    {
        m_DrawingMode = mode;
    }
    // Any mode but the buffered one frees the buffer, and OnDrawRect likewise paints directly for
    // any other value. GetBackBuffer makes a new one when buffered drawing next needs it.
    if (mode != kDrawBuffered)
    {
        m_BackBuffer.reset();
    }
}

Graphics::I2DDrawer* CWidget::GetDrawer() const
{
    return GetGraphics();
}

Class CWidget::CreateNativeClass(Class superclass, const char* name)
{
    // The base makes the class with its own callbacks first; a nil result is handed on so that
    // CreateNativeView can give up.
    Class made = CWidgetBase::CreateNativeClass(superclass, name);
    if (made == nil)
    {
        return nil;
    }
    // The encoding must match the C function's signature: v for the void result, @ for self, : for
    // the selector, then the rectangle as two structs of two floats each.
    class_addMethod(made, sel_registerName("drawRect:"), &CWidgetNative::DrawRect,
                    "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    class_addMethod(made, sel_registerName("isOpaque"), &CWidgetNative::IsOpaque, "c@:");
    class_addMethod(made, sel_registerName("acceptsFirstMouse:"), &CWidgetNative::AcceptsFirstMouse, "c@:@");
    // Holds the pointer from the view back to its widget. Objective-C accepts new instance
    // variables only until a class is registered, so this belongs to building the class, not to
    // creating a view.
    OSXGUIUtils::AddObjCPointerIvar(made, GetNativeMemberName(), "^{CWidgetBase=}");
    return made;
}

bool CWidget::UsesBuiltInTargets()
{
    // The getters are virtual, so a derived widget may supply its own targets. Replacing just one
    // of the two is enough to make this false.
    return GetKeyboardTarget() == &m_KeyboardTarget && GetMouseTarget() == &m_MouseTarget;
}

void CWidget::ResetMouseButtons()
{
    // Called when a drag starts, since Cocoa's drag session can consume the button's release. With
    // the flags cleared, a late release produces no click and later events do not report a button
    // as held.
    m_LeftButtonDown = false;
    m_RightButtonDown = false;
    m_OtherButtonDown = false;
}

Private::SMouseButtons CWidget::GetButtonsDown() const
{
    return {.left = m_LeftButtonDown, .other = m_OtherButtonDown, .right = m_RightButtonDown};
}

// A left double click arrives as counts 1, 1, 2, 2 and becomes down, up, click, up, double click.
// A third press has count 3 and starts again with a down.
void CWidget::OnNativeMouseEvent(Private::COSXNativeNSEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    const NSInteger clicks = nsEvent->clickCount();
    IMouseTarget* mouse = GetMouseTarget();
    IKeyboardTarget* keyboard = GetKeyboardTarget();
    switch (nsEvent->type())
    {
        case NSLeftMouseDown:
        {
            m_LeftButtonDown = true;
            // The press reports its own button as down; the release further on leaves it out, so
            // it reads as up.
            Private::COSXMouseEvent press(
                event, {.left = true, .other = m_OtherButtonDown, .right = m_RightButtonDown});
            // The second press of a double click is no press of its own.
            if (IsOdd(clicks))
            {
                mouse->OnLeftButtonDown(press);
            }
            break;
        }
        case NSLeftMouseUp:
        {
            // Remembered before clearing, because a click needs a press seen by this widget. A
            // release whose press went elsewhere still gives OnLeftButtonUp but no click.
            const bool wasDown = m_LeftButtonDown;
            m_LeftButtonDown = false;
            Private::COSXMouseEvent release(event, {.other = m_OtherButtonDown, .right = m_RightButtonDown});
            mouse->OnLeftButtonUp(release);
            if (wasDown)
            {
                if (IsOdd(clicks))
                {
                    mouse->OnLeftClick(release);
                }
                else if (clicks != 0)
                {
                    // Takes every other non-zero count, so a fourth quick click is a second double
                    // click. A count of 0 gives only the button-up call.
                    mouse->OnLeftDoubleClick(release);
                }
            }
            break;
        }
        case NSRightMouseDown:
        {
            // The event shows the right button as it was before this press.
            Private::COSXMouseEvent press(event, GetButtonsDown());
            m_RightButtonDown = true;
            if (IsOdd(clicks))
            {
                mouse->OnRightButtonDown(press);
            }
            break;
        }
        case NSRightMouseUp:
        {
            // Same pairing of press and release as for the left button. A count of 4 gives only
            // the button-up call here.
            const bool wasDown = m_RightButtonDown;
            m_RightButtonDown = false;
            Private::COSXMouseEvent release(event, {.left = m_LeftButtonDown, .other = m_OtherButtonDown});
            mouse->OnRightButtonUp(release);
            if (wasDown)
            {
                // Unlike the left button, only a count of exactly 2 is a right double click.
                if (IsOdd(clicks))
                {
                    mouse->OnRightClick(release);
                }
                else if (clicks == 2)
                {
                    mouse->OnRightDoubleClick(release);
                }
            }
            break;
        }
        case NSLeftMouseDragged:
        case NSRightMouseDragged:
        case NSOtherMouseDragged:
        {
            Private::COSXMouseEvent drag(event, GetButtonsDown());
            // The target has first say: returning true from OnMouseDrag claims the movement, and
            // StartDrag is then not tried. The button flags are reset only if a drag really began.
            if (!mouse->OnMouseDrag(drag) && GetDragDropHelper().StartDrag(drag))
            {
                OnDragStarted();
            }
            break;
        }
        case NSKeyDown:
        case NSKeyUp:
        {
            Private::COSXKeyEvent key(event);
            if (!keyboard->AcceptsKeyEvent(key))
            {
                // A key the target declines goes to the base handler rather than being swallowed.
                CWidgetBase::OnNativeMouseEvent(event);
            }
            else if (nsEvent->type() == NSKeyDown)
            {
                keyboard->OnKeyDown(key);
            }
            else
            {
                keyboard->OnKeyUp(key);
            }
            break;
        }
        case NSFlagsChanged:
        {
            const NSUInteger flags = nsEvent->modifierFlags();
            // Only Option and Shift are keys of their own, in this order.
            for (const auto& [bit, code] :
                 {std::pair{kOptionFlag, kKeyOption}, std::pair{kShiftFlag, kKeyShift}})
            {
                // The exclusive or leaves only bits that changed. With old flags 0x20000 and new
                // flags 0xA0000 it gives 0x80000, so Shift is skipped and Option, now set, is
                // reported as a key down.
                if (((flags ^ m_ModifierFlags) & bit) == 0)
                {
                    continue;
                }
                Private::COSXModifierKeyEvent key(event, code);
                if (keyboard->AcceptsKeyEvent(key))
                {
                    if ((flags & bit) != 0)
                    {
                        keyboard->OnKeyDown(key);
                    }
                    else
                    {
                        keyboard->OnKeyUp(key);
                    }
                }
            }
            // Stored only after the loop, which still needs the previous value. The base sees the
            // event whether or not the target accepted a key.
            m_ModifierFlags = static_cast<unsigned int>(flags);
            CWidgetBase::OnNativeMouseEvent(event);
            break;
        }
        case NSScrollWheel:
        {
            Private::COSXMouseWheelEvent wheel(event);
            mouse->OnMouseWheel(wheel);
            break;
        }
        default:
            if (IsCreated())
            {
                // Event types without a case of their own go to the base, but only while the
                // widget has a view.
                CWidgetBase::OnNativeMouseEvent(event);
            }
            break;
    }
}

void CWidget::SetMouseOverAndNotify(bool over)
{
    SetMouseOver(over);
    m_MouseOverChangedEvent.Notify();
}

void CWidget::OnNativeTrackingEvent(Private::COSXNativeNSEvent& event)
{
    IMouseTarget* mouse = GetMouseTarget();
    switch (event.GetNSEvent()->type())
    {
        case NSMouseExited:
            // The pointer may already have left by moving onto a part the widget does not own; the
            // test prevents a second leave.
            if (IsMouseOver())
            {
                SetMouseOver(false);
                mouse->OnMouseLeave(event);
                m_MouseOverChangedEvent.Notify();
            }
            break;
        case NSMouseMoved:
        {
            Private::COSXMouseEvent move(event, GetButtonsDown());
            // Enter and leave follow AcceptsMouseAt, not the view's frame, so crossing a hole in a
            // transparent widget gives a leave and later a new enter.
            if (AcceptsMouseAt(move.GetPosition()))
            {
                if (!IsMouseOver())
                {
                    // The state changes before the target is called, so a handler asking
                    // IsMouseOver gets the new answer. Enter always precedes the first move.
                    SetMouseOver(true);
                    mouse->OnMouseEnter(move);
                    m_MouseOverChangedEvent.Notify();
                }
                mouse->OnMouseMove(move);
            }
            else if (IsMouseOver())
            {
                SetMouseOver(false);
                mouse->OnMouseLeave(move);
                m_MouseOverChangedEvent.Notify();
            }
            break;
        }
        default:
            break;
    }
}

void CWidget::OnNativeDestroy(IEvent& event)
{
    // The events target hears of the destruction before the base does its own part.
    GetEventsTarget()->OnDestroy(event);
    CWidgetBase::OnNativeDestroy(event);
}

void CWidget::OnNativeFrameChanged()
{
    // Size and position are both reported, size first, even if only one of them changed. Without a
    // view the position is reported as 0, 0.
    Private::COSXSizeEvent size(GetSize());
    GetEventsTarget()->OnSize(size);
    NSView* view = ViewOf(GetNativeView());
    const NSPoint origin = view != nil ? view->frame().origin : NSPoint{0, 0};
    Private::COSXPositionEvent position(
        Core::C2DPoint(OSXGUIUtils::TruncateCoordinate(origin.x), OSXGUIUtils::TruncateCoordinate(origin.y)));
    GetEventsTarget()->OnMove(position);
}

void CWidget::OnNativeHitTest(Private::COSXNativeHitTestEvent& event)
{
    CWidgetBase::OnNativeHitTest(event);
    NSView* view = ViewOf(GetNativeView());
    // Only a hit on this very view is narrowed; a subview's hit, or no hit at all, stands as the
    // base decided.
    if (view == nil || event.GetResult() != view)
    {
        return;
    }
    // Cocoa passes a hit-test point in the superview's coordinates. Without a superview it is
    // converted from the window's coordinates instead.
    const NSPoint asked = *static_cast<NSPoint*>(event.GetArgument());
    NSView* superview = view->superview();
    const NSPoint local = superview != nil ? superview->convertPoint_toView(asked, view)
                                           : view->convertPoint_fromView(asked, nil);
    // Clicks fall through the parts of the widget that are not its own.
    if (!AcceptsMouseAt(OSXGUIUtils::NSPointToViewPoint(local, view)))
    {
        event.SetResult(nil);
    }
}

void CWidget::OnNativeAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    if (UsesBuiltInTargets())
    {
        CallDefaultHandler(&event);
        return;
    }
    // A widget with a target of its own can take the focus whatever its Cocoa superclass would
    // answer.
    event.SetResult(true);
}

void CWidget::OnNativeBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    // The built-in keyboard target lets Cocoa answer; any other target's widget takes the focus.
    const bool builtIn = UsesBuiltInTargets();
    // The targets were examined before this call because the handler may replace them; the answer
    // then still fits the target that was notified.
    GetKeyboardTarget()->OnFocus(event);
    if (!builtIn)
    {
        event.SetResult(true);
    }
}

void CWidget::OnNativeResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
    const bool builtIn = UsesBuiltInTargets();
    GetKeyboardTarget()->OnLoseFocus(event);
    if (!builtIn)
    {
        // With a custom target, giving up the focus is always granted.
        event.SetResult(true);
    }
}

void CWidget::OnNativeSetEnabled(Private::COSXNativeBoolEvent& event)
{
    Private::COSXEnableEvent enable(event);
    GetEventsTarget()->OnEnable(enable);
}

void CWidget::OnNativeWindowChanged(IEvent& event)
{
    GetEventsTarget()->OnWindowChanged(event);
}

namespace
{

// The rectangles Cocoa is drawing in the view, in the view's top-left coordinates, as one path.
void AddRectsBeingDrawn(NSView* view, Graphics::IDrawSurface& surface)
{
    // The array belongs to Cocoa and describes the drawing in progress, so this helper is to be
    // called only from within drawRect: handling.
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    view->getRectsBeingDrawn_count(&rects, &count);
    Graphics::IDrawPath& path = surface.GetPath();
    // Shapes left over in the path would otherwise widen the clip.
    path.Clear();
    for (NSInteger index = 0; index < count; ++index)
    {
        const Core::C2DRectangle rect = OSXGUIUtils::NSRectToViewRect(rects[index], view);
        path.Rectangle(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
    }
    surface.ClipWithPath();
}

} // namespace

// Paints the graphic in top-left coordinates, clipped to the areas Cocoa asks for. Once the
// graphics state is saved there must be no early return, or the restore at the end would be
// missed.
void CWidget::OnDrawRect(INativeEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    NSView* view = ViewOf(GetNativeView());
    if (graphics == nullptr || view == nil)
    {
        // With nothing of its own to paint, the widget leaves the drawing to the default handler.
        CallDefaultHandler(&event);
        return;
    }
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    if (context == nil)
    {
        return;
    }
    NSGraphicsContext::saveGraphicsState();
    auto* port = static_cast<CGContextRef>(context->graphicsPort());
    // Kept by hand because Core Graphics does not include the text matrix in the saved graphics
    // state.
    const CGAffineTransform textMatrix = port != nullptr ? CGContextGetTextMatrix(port) : CGAffineTransform{};
    const NSRect bounds = view->bounds();
    if (port != nullptr && view->isFlipped() == NO)
    {
        // Framework drawing is top-left based, y growing downwards; text is flipped back upright.
        CGContextSetTextMatrix(port, CGAffineTransform{1, 0, 0, -1, 0, 0});
        // Moves the origin to the top edge, then mirrors y. In a view 100 high, y = 10 becomes -10
        // and then 90, which is 10 below the top. A flipped view already counts that way.
        CGContextTranslateCTM(port, 0, bounds.size.height);
        CGContextScaleCTM(port, 1, -1);
    }
    std::unique_ptr<Graphics::IAdaptedDrawSurface> surface(
        port != nullptr ? Graphics::CreateDrawSurfaceOnNativeContext(
                              port, static_cast<int>(bounds.size.width), static_cast<int>(bounds.size.height))
                        : nullptr);
    if (surface != nullptr)
    {
        AddRectsBeingDrawn(view, *surface);
        if (m_DrawingMode == kDrawBuffered)
        {
            if (Graphics::CDIBBitmap* buffer = GetBackBuffer(); buffer != nullptr)
            {
                const Core::C2DRectangle rect = GetNativeRect();
                const Core::C2DSize bufferSize = buffer->GetSize();
                if (IsTransparent())
                {
                    // The buffer is reused between draws, so old pixels would show through a
                    // transparent widget.
                    buffer->Clear();
                }
                std::unique_ptr<Graphics::IDrawSurface> bufferSurface(
                    buffer->CreateDrawSurface(surface.get()));
                // The extents are divisors below, so an empty rectangle must be kept out.
                if (bufferSurface != nullptr && rect.GetWidth() > 0 && rect.GetHeight() > 0)
                {
                    // Lets the graphic draw in view units at full resolution: a 100 by 50 view
                    // with a 200 by 100 buffer gets a scale of 2 on both axes.
                    bufferSurface->GetTransform().Scale(
                        static_cast<double>(bufferSize.GetWidth()) / rect.GetWidth(),
                        static_cast<double>(bufferSize.GetHeight()) / rect.GetHeight());
                    // Added after the scaling, since the rectangles are in view units too.
                    AddRectsBeingDrawn(view, *bufferSurface);
                    graphics->Draw(*bufferSurface);
                }
                // Ends drawing into the buffer before its pixels are read below.
                bufferSurface.reset();
                Graphics::DrawStretchedBitmap(*surface, *buffer,
                                              Core::C2DRectangle(Core::C2DPoint(0, 0), bufferSize), rect,
                                              Graphics::kFilterBilinear, 1.0);
            }
        }
        else
        {
            graphics->Draw(*surface);
        }
        // Flushes the pending drawing and ends the cairo context before the context goes back.
        surface->Detach();
        surface.reset();
    }
    NSGraphicsContext::restoreGraphicsState();
    if (port != nullptr)
    {
        // Done after the restore, which does not bring the text matrix back.
        CGContextSetTextMatrix(port, textMatrix);
    }
}

// The widget keeps ownership; the pointer is good until the backing size changes or the drawing
// mode leaves buffered.
Graphics::CDIBBitmap* CWidget::GetBackBuffer()
{
    NSView* view = ViewOf(GetNativeView());
    const Core::C2DSize size = GetSize();
    NSSize backing{static_cast<CGFloat>(size.GetWidth()), static_cast<CGFloat>(size.GetHeight())};
    if (view != nil)
    {
        backing = view->convertSizeToBacking(backing);
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: 150.5 becomes 151, 100.4 becomes
    // 100.
    const Core::C2DSize bufferSize(static_cast<int>(backing.width + 0.5),
                                   static_cast<int>(backing.height + 0.5));
    // Checked before the test for an empty size, so a view shrunk to nothing also gives up its old
    // buffer.
    if (m_BackBuffer != nullptr && m_BackBuffer->GetSize() != bufferSize)
    {
        m_BackBuffer.reset();
    }
    if (bufferSize.GetWidth() == 0 || bufferSize.GetHeight() == 0)
    {
        return nullptr;
    }
    if (m_BackBuffer == nullptr)
    {
        m_BackBuffer = std::make_unique<Graphics::CDIBBitmap>(bufferSize, Graphics::k32Bits);
    }
    return m_BackBuffer.get();
}

} // namespace Morvane::GUI
