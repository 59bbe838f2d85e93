/*
 * Shows the plug-in's editor in a child window above the window that the host hands over as a
 * Carbon port. A size query on a closed helper loads the editor into an off-screen view. Attaching
 * wraps the host's window, creates or re-parents the child window and opens the editor in it. From
 * then on size events resize the child window and notify the host through the effect process, and
 * opacity events set the host window's alpha. The opened flag gates size events, and the last
 * known size stops repeats. Key-downs left over by the editor are re-sent to a host window.
 */
#include "MorvaneExt/RTASPlugin/CRTASPluginViewHelper.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"

#include <algorithm>
#include <cstring>

namespace MorvaneExt::RTASPlugin
{

using namespace MvPlatform;
using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
namespace OSXGUIUtils = Morvane::GUI::OSXGUIUtils;

namespace
{

// The first character lands in the highest byte: "SETV" gives 0x53455456. The array reference
// accepts only four characters plus the terminator, and the cast through uint8_t keeps a character
// above 0x7F from sign-extending over the others.
constexpr std::uint32_t Code(const char (&text)[5])
{
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

// The value the host's resize message carries.
constexpr std::int16_t kResizeMessageValue = 38;

// Brackets Cocoa calls made outside a Cocoa callback.
class CPoolScope
{
public:
    CPoolScope() { OSXGUIUtils::CreateAutoreleasePool(m_Pool); }
    ~CPoolScope() { OSXGUIUtils::ReleaseAutoreleasePool(m_Pool); }
    // A copy would release the same pool a second time.
    CPoolScope(const CPoolScope&) = delete;
    CPoolScope& operator=(const CPoolScope&) = delete;

private:
    NSAutoreleasePool* m_Pool = nullptr;
};

// Whether the key walk passes over the window: its title cannot be read, it is a plug-in window,
// or an AppKit window of ours wraps it at a level not below the plug-in window's.
bool SkipForKeys(WindowRef window, NSInteger pluginLevel)
{
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(window, &title) != noErr || title == nullptr)
    {
        return true;
    }
    // The pointer may refer to the string's own storage, so the comparison is finished before the
    // title is released. The Copy call makes that release our duty.
    const char* text = CFStringGetCStringPtr(title, kCFStringEncodingUTF8);
    const bool ours = text != nullptr && std::strcmp(text, CMyRTASWindow::kTitle) == 0;
    CFRelease(title);
    if (ours)
    {
        return true;
    }
    NSArray* windows = NSApp->windows();
    for (NSUInteger index = 0; index < windows->count(); ++index)
    {
        auto* known = static_cast<NSWindow*>(windows->objectAtIndex(index));
        WindowRef wrapped = known->windowRef();
        // With the plug-in window at level 3, a window wrapped at level 3 or 5 is passed over,
        // while one wrapped at level 0 stays a candidate.
        if (wrapped != nullptr && wrapped->Number() == window->Number() && known->level() >= pluginLevel)
        {
            return true;
        }
    }
    return false;
}

// The host's main window: the front-most document window that is neither ours nor wrapped.
WindowRef FindHostMainWindow(NSInteger pluginLevel)
{
    WindowRef window = FrontNonFloatingWindow();
    // The validity test also ends the walk: no further visible document window means null, which
    // SkipForKeys must not receive because it reads the window's number.
    while (IsValidWindowPtr(window) && SkipForKeys(window, pluginLevel))
    {
        window = GetNextWindowOfClass(window, kDocumentWindowClass, true);
    }
    return IsValidWindowPtr(window) ? window : nullptr;
}

} // namespace

void CMyRTASWindow::OnNativeKeyEvent(Morvane::GUI::Private::COSXNativeNSEvent& event)
{
    NSEvent* native = event.GetNSEvent();
    if (native == nil || native->type() != NSKeyDown)
    {
        CWindow::OnNativeKeyEvent(event);
        return;
    }
    // sendEvent runs synchronously, so a forwarded key-down can come back here before that call
    // returns. Without the flag it would be forwarded again, without end.
    if (m_ForwardingToHost)
    {
        return;
    }
    m_ForwardingToHost = true;
    CPoolScope pool;
    auto* self = static_cast<NSWindow*>(GetNativeHandle());
    const NSInteger level = self != nil ? self->level() : 0;
    if (WindowRef main = FindHostMainWindow(level))
    {
        ActivateWindow(main, true);
        // An NSEvent cannot be re-aimed, so a new one is built with the target's window number.
        // Location, modifiers and characters are taken over; time stamp, repeat flag and key code
        // are fixed values.
        NSEvent* forwarded = NSEvent::
            keyEventWithType_location_modifierFlags_timestamp_windowNumber_context_characters_charactersIgnoringModifiers_isARepeat_keyCode(
                NSKeyDown, native->locationInWindow(), native->modifierFlags(), 0, main->Number(), nullptr,
                native->characters(), native->charactersIgnoringModifiers(), NO, 0);
        NSApp->sendEvent(forwarded);
    }
    m_ForwardingToHost = false;
}

bool CMyRTASWindow::CreateNative(void* parentWindow)
{
    SetTitle(kTitle);
    if (CreateNativeWindow(nullptr, NSWindow::class_(), "CGUIWindow", 0))
    {
        auto* window = static_cast<NSWindow*>(GetNativeHandle());
        window->setExcludedFromWindowsMenu(YES);
        window->setHasShadow(NO);
        if (auto* parent = static_cast<NSWindow*>(parentWindow); parent != nullptr)
        {
            SetOwner(parent, true);
            window->orderWindow_relativeTo(NSWindowAbove, parent->windowNumber());
        }
    }
    return GetNativeHandle() != nullptr;
}

C2DPoint CRTASPluginViewHelper::PortOffset(const Rect& bounds)
{
    // An origin of left -8, top -30 gives the offset (8, 30). Left 5, top -30 gives (0, 0), since
    // one positive side cancels both.
    if (bounds.left <= 0 && bounds.top <= 0)
    {
        return C2DPoint(-bounds.left, -bounds.top);
    }
    return C2DPoint(0, 0);
}

CRTASPluginViewHelper::CRTASPluginViewHelper(Morvane::Audio::Plugin::IPluginGUI* editor,
                                             CRTASEffectProcess* process)
    : m_Editor(editor), m_Process(process), m_Window(std::make_unique<CMyRTASWindow>())
{
    CPoolScope pool;
    // The reference from alloc belongs to the helper until the destructor releases it.
    m_OffscreenView = static_cast<NSView*>(NSView::alloc()->init());
    m_Editor->GetSizeChangedEvent().Connect(&m_SizeChangedCommand);
    m_Editor->GetWindowOpacityChangedEvent().Connect(&m_OpacityCommand);
}

CRTASPluginViewHelper::~CRTASPluginViewHelper()
{
    CPoolScope pool;
    // The editor closes while the window that holds its view still exists.
    if (m_Opened)
    {
        m_Editor->Close();
        m_Opened = false;
    }
    if (m_OffscreenView != nullptr)
    {
        m_OffscreenView->release();
        m_OffscreenView = nullptr;
    }
    m_Window->DestroyNative();
    if (m_HostWindow != nullptr)
    {
        m_HostWindow->release();
        m_HostWindow = nullptr;
    }
    // The commands are members of the helper, so they must leave the editor's events before they
    // are destroyed. The editor is only borrowed and has to be alive here.
    m_Editor->GetSizeChangedEvent().DisconnectAll(&m_SizeChangedCommand);
    m_Editor->GetWindowOpacityChangedEvent().DisconnectAll(&m_OpacityCommand);
    m_Window.reset();
}

Rect CRTASPluginViewHelper::EditorRect(const C2DSize& size)
{
    // A plain cast would turn a width of 40000 into -25536; clamping reports 16384, and an extent
    // of 0 becomes 1.
    const auto side = [](int extent)
    { return static_cast<short>(std::clamp(extent, kMinEditorExtent, kMaxEditorExtent)); };
    return Rect{0, 0, side(size.GetHeight()), side(size.GetWidth())};
}

std::int32_t CRTASPluginViewHelper::GetEditorRect(Rect* rect)
{
    // m_Opened stays false during this load, so a size event raised by it ends early in
    // OnEditorSizeChanged and sends the host nothing.
    if (!m_Opened)
    {
        // Loads and sizes the editor; the helper stays closed.
        m_Editor->Open(m_OffscreenView);
    }
    *rect = EditorRect(m_Editor->GetSize());
    return 0;
}

void CRTASPluginViewHelper::AttachHostWindow(void* port)
{
    CPoolScope pool;
    if (port == nullptr)
    {
        m_Editor->Close();
        m_Window->DestroyNative();
        if (m_HostWindow != nullptr)
        {
            m_HostWindow->release();
            m_HostWindow = nullptr;
        }
        m_Opened = false;
        return;
    }
    // Resolved before anything is released, so a port without a window leaves an existing
    // attachment intact.
    WindowRef carbonWindow = GetWindowFromPort(static_cast<CGrafPtr>(port));
    if (carbonWindow == nullptr)
    {
        return;
    }
    auto* child = static_cast<NSWindow*>(m_Window->GetNativeHandle());
    if (m_HostWindow != nullptr)
    {
        // The child window survives a change of host window: it leaves the old wrapper here and
        // joins the new one below.
        if (child != nullptr)
        {
            m_HostWindow->removeChildWindow(child);
        }
        m_HostWindow->release();
        m_HostWindow = nullptr;
    }
    // The wrapper takes over this reference and releases it when it goes.
    RetainWindow(carbonWindow);
    m_HostWindow = NSWindow::alloc()->initWithWindowRef(carbonWindow);
    if (m_HostWindow == nullptr)
    {
        return;
    }
    if (child == nullptr)
    {
        // Starts empty and hidden, so nothing shows before position and size are known; the window
        // is shown near the end.
        m_Window->SetSize(C2DSize(0, 0));
        m_Window->Show(false);
        m_Window->Create(static_cast<void*>(m_HostWindow));
        child = static_cast<NSWindow*>(m_Window->GetNativeHandle());
    }
    else
    {
        m_HostWindow->addChildWindow_ordered(child, NSWindowAbove);
    }
    NSView* content = child != nullptr ? child->contentView() : nullptr;
    if (content == nullptr)
    {
        return;
    }
    // An editor already loaded off-screen keeps its top-left place when it moves into the content
    // view, so the view must have the editor's height first: a content view that grows afterwards
    // leaves the editor hanging below its bottom edge.
    if (const C2DSize loaded = m_Editor->GetSize(); loaded.GetWidth() > 0 && loaded.GetHeight() > 0)
    {
        SizeContentView(loaded);
    }
    m_Editor->Open(content);
    m_Opened = true;
    Rect bounds{0, 0, 0, 0};
    GetPortBounds(static_cast<CGrafPtr>(port), &bounds);
    const C2DPoint origin = Morvane::GUI::NativeGUIUtils::GetScreenPosition(m_HostWindow->contentView());
    const C2DPoint offset = PortOffset(bounds);
    // Opening may have changed the size, so it is read again. Recording it before Show lets
    // OnEditorSizeChanged drop an event that reports the same size.
    m_LastSize = m_Editor->GetSize();
    // With the host's content at (200, 150) and a port origin of left -8, top -30, the window goes
    // to (208, 180).
    m_Window->SetPosition(C2DPoint(origin.GetX() + offset.GetX(), origin.GetY() + offset.GetY()));
    m_Editor->Show(true);
    SizeContentView(m_LastSize);
    m_Window->Show(true);
    ApplyOpacity();
}

void CRTASPluginViewHelper::SizeContentView(const C2DSize& size)
{
    if (auto* child = static_cast<NSWindow*>(m_Window->GetNativeHandle()); child != nullptr)
    {
        child->setContentSize(NSSize{CGFloat(size.GetWidth()), CGFloat(size.GetHeight())});
        // The content view grows and shrinks at its bottom edge, which would leave the editor's view
        // where it was: it goes back to the top-left corner.
        if (void* editorView = m_Editor->GetNativeView(); editorView != nullptr && child->contentView() != nullptr &&
                                                          Morvane::GUI::NativeGUIUtils::GetParent(editorView) == child->contentView())
        {
            // Only a direct child of the content view is moved. During the early call from
            // AttachHostWindow the editor may still sit in the off-screen view and is left alone.
            Morvane::GUI::OSXGUIUtils::SetViewPosition(static_cast<MvPlatform::id>(editorView), C2DPoint(0, 0));
        }
    }
}

void CRTASPluginViewHelper::ApplyOpacity()
{
    if (m_HostWindow != nullptr)
    {
        // Going through 0 makes the next call a real change even when the opacity equals the
        // current alpha, as in 1, 0, 1.
        m_HostWindow->setAlphaValue(0);
        m_HostWindow->setAlphaValue(m_Editor->GetWindowOpacity());
    }
}

void CRTASPluginViewHelper::OnEditorSizeChanged()
{
    CCustomView* view = m_Process->GetEditorView();
    if (view == nullptr || !m_Opened)
    {
        return;
    }
    const C2DSize size = m_Editor->GetSize();
    if (size == m_LastSize)
    {
        return;
    }
    // Stored before the calls below, so an event they raise for the same size stops at the
    // comparison above.
    m_LastSize = size;
    // The kit's view gets the clamped rectangle, the native window the full size.
    view->SetRect(EditorRect(size));
    SizeContentView(size);

    const std::uint32_t reference = m_Process->GetHostReference();
    const std::uint32_t words[] = {
        reference, Code("SETV"), Code("WNRS"), Code("DGDN"), Code("Proc"), reference, 0, 0};
    // Eight 32-bit words and one 16-bit value make 34 bytes. A struct of these fields would be
    // padded to 36, hence the copy into a byte array.
    unsigned char message[sizeof(words) + sizeof(kResizeMessageValue)];
    std::memcpy(message, words, sizeof(words));
    std::memcpy(message + sizeof(words), &kResizeMessageValue, sizeof(kResizeMessageValue));
    m_Process->SendHostMessage(message, static_cast<std::int32_t>(sizeof(message)));
}

void CRTASPluginViewHelper::OnOpacityChanged()
{
    ApplyOpacity();
}

} // namespace MorvaneExt::RTASPlugin
