/*
 * Gives a widget's view an OpenGL context of its own and runs the subclass's SetupGL and RenderGL
 * with that context current. CreateNative stores the widget in an instance variable of the view,
 * where the added lockFocus method finds it again. OnCreate makes the context, and the first
 * lockFocus attaches it to the view and sets GL up. MakeCurrent and ClearCurrent bracket the GL
 * calls, so the callbacks here leave no context current behind them. When no context could be
 * made, m_Context stays null and the GL steps are skipped.
 */
#include "Morvane/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/Private/COSXNativeEvent.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

using namespace MvPlatform;

namespace Morvane::GUI::OpenGL
{
namespace
{
constexpr const char* kMemberName = "m_COpenGLWidgetBaseMember";
constexpr const char* kKindName = "COpenGLWidgetBase";

// The pixel formats tried in turn: with 4 and then 2 samples, then without multisampling.
constexpr NSOpenGLPixelFormatAttribute kMultisampleFormat[] = {NSOpenGLPFAAccelerated,
                                                               NSOpenGLPFADoubleBuffer,
                                                               NSOpenGLPFANoRecovery,
                                                               NSOpenGLPFADepthSize,
                                                               32,
                                                               NSOpenGLPFASampleBuffers,
                                                               1,
                                                               NSOpenGLPFASamples,
                                                               0,
                                                               0};
// Position of the value after NSOpenGLPFASamples, which MakePixelFormat overwrites with 4 and then
// 2. An attribute inserted before it shifts this index.
constexpr int kSamplesIndex = 8;
constexpr NSOpenGLPixelFormatAttribute kSampleCounts[] = {4, 2};
constexpr NSOpenGLPixelFormatAttribute kPlainFormat[] = {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer,
                                                         NSOpenGLPFADepthSize, 32, 0};

// The caller owns the returned format and releases it. The result is nil when the plain format is
// refused as well.
NSOpenGLPixelFormat* MakePixelFormat()
{
    for (const NSOpenGLPixelFormatAttribute samples : kSampleCounts)
    {
        NSOpenGLPixelFormatAttribute attributes[std::size(kMultisampleFormat)];
        std::copy(std::begin(kMultisampleFormat), std::end(kMultisampleFormat), attributes);
        attributes[kSamplesIndex] = samples;
        if (NSOpenGLPixelFormat* format = NSOpenGLPixelFormat::alloc()->initWithAttributes(attributes);
            format != nil)
        {
            return format;
        }
    }
    return NSOpenGLPixelFormat::alloc()->initWithAttributes(kPlainFormat);
}

// The context to ask has to be current. A null answer from glGetString becomes the empty text.
void ReadText(GLenum name, Core::CCharString& text)
{
    const GLubyte* value = glGetString(name);
    text.Assign(value != nullptr ? reinterpret_cast<const char*>(value) : "");
}
} // namespace

// The method the OpenGL widget's view classes add to the drawing widget's.
struct COpenGLWidgetBaseNative
{
    static COpenGLWidgetBase* WidgetOf(id view)
    {
        void* widget = nullptr;
        object_getInstanceVariable(view, kMemberName, &widget);
        return static_cast<COpenGLWidgetBase*>(widget);
    }

    // The superclass's lockFocus runs first, so the view has focus when the context is attached.
    // The widget is null before CreateNative stores it and after the destructor clears it; then
    // only the superclass part runs.
    static void LockFocus(id self, SEL selector)
    {
        Private::COSXNativeEvent event(self, selector);
        event.CallSuper(CWidgetBase::NativeAncestorOf(class_getSuperclass(object_getClass(self))));
        if (COpenGLWidgetBase* widget = WidgetOf(self); widget != nullptr)
        {
            widget->OnLockFocus();
        }
    }
};

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    if (void* view = GetNativeView(); view != nullptr)
    {
        // A lockFocus that still reaches the view after this finds no widget and so does not call
        // into the destroyed object.
        object_setInstanceVariable(static_cast<id>(view), kMemberName, nullptr);
    }
    if (m_Context != nullptr)
    {
        // The drawable goes before the context, so the context never draws into a view that is going.
        m_Context->clearDrawable();
        m_Context->release();
        m_Context = nullptr;
    }
}

void COpenGLWidgetBase::MakeCurrent()
{
    if (m_Context != nullptr)
    {
        m_Context->makeCurrentContext();
    }
}

void COpenGLWidgetBase::ClearCurrent()
{
    if (m_Context != nullptr)
    {
        // Clears whichever context is current on the thread, not just this widget's, and restores
        // no earlier one.
        NSOpenGLContext::clearCurrentContext();
    }
}

void* COpenGLWidgetBase::GetNativeContext() const
{
    return m_Context;
}

bool COpenGLWidgetBase::CreateNative(IWidget* parent)
{
    if (!CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr, NSView::class_(),
                          kKindName))
    {
        return false;
    }
    object_setInstanceVariable(static_cast<id>(GetNativeView()), kMemberName, static_cast<void*>(this));
    return true;
}

Class COpenGLWidgetBase::CreateNativeClass(Class superclass, const char* name)
{
    Class made = CWidget::CreateNativeClass(superclass, name);
    if (made == nil)
    {
        return nil;
    }
    // The Objective-C runtime accepts instance variables only until a class is registered, so this
    // has to come before registration. The name must be the one WidgetOf looks up.
    OSXGUIUtils::AddObjCPointerIvar(made, kMemberName, "^{COpenGLWidgetBase=}");
    // The encoding v@: describes a void method that takes just the receiver and the selector,
    // matching LockFocus.
    class_addMethod(made, sel_registerName("lockFocus"), &COpenGLWidgetBaseNative::LockFocus, "v@:");
    return made;
}

bool COpenGLWidgetBase::OnCreate(IWindowCreateEvent& event)
{
    // A context that exists already is kept, so a repeated creation reuses it.
    if (m_Context == nullptr)
    {
        CreateContext();
    }
    return CWidget::OnCreate(event);
}

void COpenGLWidgetBase::CreateContext()
{
    NSOpenGLPixelFormat* format = MakePixelFormat();
    if (format == nil)
    {
        return;
    }
    m_Context = NSOpenGLContext::alloc()->initWithFormat_shareContext(format, nil);
    // The context keeps what it needs of the format, so the reference from MakePixelFormat ends
    // here, ahead of the failure check, and both paths release it.
    format->release();
    if (m_Context == nil)
    {
        return;
    }
    m_Context->clearDrawable();
    MakeCurrent();
    ReadText(GL_VENDOR, m_Vendor);
    ReadText(GL_VERSION, m_Version);
    ReadText(GL_RENDERER, m_Renderer);
    ClearCurrent();
}

void COpenGLWidgetBase::OnLockFocus()
{
    if (m_Context == nullptr)
    {
        return;
    }
    NSView* view = static_cast<NSView*>(GetNativeView());
    // Holds for a view the context is not attached to yet; later calls go straight to the update.
    // The view is set before SetupGL so that the setup applies to its drawable.
    if (m_Context->view() != view)
    {
        m_Context->setView(view);
        MakeCurrent();
        SetupGL();
        ClearCurrent();
    }
    m_Context->update();
}

void COpenGLWidgetBase::OnDrawRect(INativeEvent&)
{
    if (m_Context == nullptr)
    {
        return;
    }
    MakeCurrent();
    RenderGL();
    // The pixel formats are double buffered, so the drawing shows only once the buffers are
    // swapped here.
    m_Context->flushBuffer();
    ClearCurrent();
}

void COpenGLWidgetBase::OnNativeFrameChanged()
{
    CWidget::OnNativeFrameChanged();
    if (m_Context == nullptr)
    {
        return;
    }
    // The context has to take in the view's new size before SetupGL sets the viewport for it.
    m_Context->update();
    MakeCurrent();
    SetupGL();
    ClearCurrent();
}

void COpenGLWidgetBase::OnNativeDestroy(IEvent& event)
{
    if (m_Context != nullptr)
    {
        // Detaching leaves the context alive until the destructor. As it then has no view, the
        // next view to lock focus is attached and set up anew.
        m_Context->clearDrawable();
    }
    CWidget::OnNativeDestroy(event);
}

void COpenGLWidgetBase::OnNativeWindowChanged(IEvent& event)
{
    CWidget::OnNativeWindowChanged(event);
    if (m_Context != nullptr)
    {
        // Another window can mean another surface to draw on, which the context takes in on an
        // update.
        m_Context->update();
    }
}

} // namespace Morvane::GUI::OpenGL
