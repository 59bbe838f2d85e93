#include "Morvane/Audio/PluginHost/AUHost/CAUEditorAdapter.h"

#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AUCocoaUIBase.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/Foundation/NSBundle.h"

#include <algorithm>
#include <vector>

namespace Morvane::Audio::AUHost
{

using namespace MvPlatform;

namespace
{

// Open and Close call Cocoa; each runs inside a pool of its own.
class CAutoreleasePool
{
public:
    CAutoreleasePool() { GUI::OSXGUIUtils::CreateAutoreleasePool(m_Pool); }
    ~CAutoreleasePool() { GUI::OSXGUIUtils::ReleaseAutoreleasePool(m_Pool); }
    CAutoreleasePool(const CAutoreleasePool&) = delete;
    CAutoreleasePool& operator=(const CAutoreleasePool&) = delete;

private:
    NSAutoreleasePool* m_Pool = nullptr;
};

// The unit's Cocoa UI description: the bundle URL and the factory class names, one reference each
// that the reader owns and releases. Only what the unit wrote is looked at, so a unit that answers
// less than it announced is never read past its answer.
class CCocoaViewInfo
{
public:
    explicit CCocoaViewInfo(AudioUnit unit)
    {
        UInt32 size = 0;
        // A size too small for the URL cannot be a description.
        if (AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, &size, nullptr) !=
                noErr ||
            size < sizeof(CFURLRef))
        {
            return;
        }
        m_Buffer.assign((size + sizeof(CFTypeRef) - 1) / sizeof(CFTypeRef), nullptr);
        UInt32 written = size;
        if (AudioUnitGetProperty(unit, kAudioUnitProperty_CocoaUI, kAudioUnitScope_Global, 0, m_Buffer.data(),
                                 &written) != noErr)
        {
            return;
        }
        m_Read = true;
        written = std::min(written, size);
        m_HasURL = written >= sizeof(CFURLRef);
        m_ClassCount = m_HasURL ? (written - sizeof(CFURLRef)) / sizeof(CFStringRef) : 0;
    }
    CCocoaViewInfo(const CCocoaViewInfo&) = delete;
    CCocoaViewInfo& operator=(const CCocoaViewInfo&) = delete;
    ~CCocoaViewInfo()
    {
        for (std::size_t i = 0; i < m_ClassCount; ++i)
        {
            if (ClassName(i) != nullptr)
            {
                CFRelease(ClassName(i));
            }
        }
        if (m_HasURL && URL() != nullptr)
        {
            CFRelease(URL());
        }
    }

    bool IsRead() const { return m_Read; }
    std::size_t ClassCount() const { return m_ClassCount; }
    CFURLRef URL() const { return static_cast<CFURLRef>(m_Buffer[0]); }
    CFStringRef ClassName(std::size_t i) const { return static_cast<CFStringRef>(m_Buffer[1 + i]); }

private:
    std::vector<CFTypeRef> m_Buffer;
    std::size_t m_ClassCount = 0;
    bool m_HasURL = false;
    bool m_Read = false;
};

// The unit's list of view components, whole 20-byte descriptions only; empty when it has none.
std::vector<AudioComponentDescription> ReadViewComponents(AudioUnit unit)
{
    UInt32 size = 0;
    if (AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_GetUIComponentList, kAudioUnitScope_Global, 0, &size,
                                 nullptr) != noErr)
    {
        return {};
    }
    std::vector<AudioComponentDescription> list(size / sizeof(AudioComponentDescription));
    if (list.empty())
    {
        return {};
    }
    auto written = static_cast<UInt32>(list.size() * sizeof(AudioComponentDescription));
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_GetUIComponentList, kAudioUnitScope_Global, 0, list.data(),
                             &written) != noErr)
    {
        return {};
    }
    list.resize(std::min<std::size_t>(list.size(), written / sizeof(AudioComponentDescription)));
    return list;
}

// The bundle a Cocoa description's URL names (autoreleased); the URL's path may hold percent escapes.
NSBundle* BundleOf(CFURLRef url)
{
    CFStringRef escaped = url != nullptr ? CFURLCopyPath(url) : nullptr;
    if (escaped == nullptr)
    {
        return nil;
    }
    CFStringRef path = CFURLCreateStringByReplacingPercentEscapes(kCFAllocatorDefault, escaped, MV_NSSTR(""));
    CFRelease(escaped);
    if (path == nullptr)
    {
        return nil;
    }
    NSBundle* bundle = NSBundle::bundleWithPath(const_cast<NSString*>(path));
    CFRelease(path);
    return bundle;
}

bool IsUsableFactory(Class cls)
{
    return cls != nullptr && class_conformsToProtocol(cls, AUCocoaUIBaseProtocol()) &&
           class_respondsToSelector(cls, sel_registerName(kAUCocoaUIBaseInterfaceVersionSelector)) &&
           class_respondsToSelector(cls, sel_registerName(kAUCocoaUIBaseViewSelector));
}

Core::C2DSize SizeOf(ControlRef view)
{
    HIRect frame{};
    HIViewGetFrame(view, &frame);
    return Core::C2DSize(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
}

} // namespace

bool CAUEditorAdapter::HasEditor(AudioUnit unit)
{
    if (unit == nullptr)
    {
        return false;
    }
    if (CCocoaViewInfo(unit).IsRead())
    {
        return true;
    }
    return !ReadViewComponents(unit).empty();
}

CAUEditorAdapter::CAUEditorAdapter(AudioUnit unit) : m_Unit(unit)
{
    m_WindowNotifier.GetVisibilityChangedEvent().Connect(&m_VisibilityCommand);
}

CAUEditorAdapter::~CAUEditorAdapter()
{
    m_WindowNotifier.GetVisibilityChangedEvent().DisconnectAll(&m_VisibilityCommand);
    Close();
}

bool CAUEditorAdapter::Open(void* parentView)
{
    Close();
    CAutoreleasePool pool;
    m_ParentView = parentView;
    if (m_Unit == nullptr || parentView == nullptr)
    {
        return false;
    }
    return OpenCocoaView() || OpenCarbonView();
}

bool CAUEditorAdapter::OpenCocoaView()
{
    {
        const CCocoaViewInfo info(m_Unit);
        const NSSize preferred{static_cast<float>(m_Size.GetWidth()), static_cast<float>(m_Size.GetHeight())};
        for (std::size_t i = 0; i < info.ClassCount() && m_CocoaView == nullptr; ++i)
        {
            NSBundle* bundle = BundleOf(info.URL());
            Class cls = bundle != nil && info.ClassName(i) != nullptr
                            ? bundle->classNamed(const_cast<NSString*>(info.ClassName(i)))
                            : nullptr;
            if (!IsUsableFactory(cls))
            {
                continue;
            }
            id factory = static_cast<NSObject*>(class_createInstance(cls, 0))->init();
            NSView* view = objc_msgSend<NSView*>(factory, sel_registerName(kAUCocoaUIBaseViewSelector), m_Unit,
                                                 preferred);
            factory->release();
            // The answer is autoreleased and the pool ends with Open: the editor keeps a reference of
            // its own until Close.
            if (view != nil)
            {
                view->retain();
                m_CocoaView = view;
            }
        }
    }
    if (m_CocoaView == nullptr)
    {
        return false;
    }
    SetSize(GUI::NativeGUIUtils::GetSize(m_CocoaView));
    static_cast<NSView*>(m_ParentView)->addSubview(static_cast<NSView*>(m_CocoaView));
    return true;
}

bool CAUEditorAdapter::OpenCarbonView()
{
    const std::vector<AudioComponentDescription> list = ReadViewComponents(m_Unit);
    if (list.empty())
    {
        return false;
    }
    AudioComponent component = AudioComponentFindNext(nullptr, &list[0]);
    if (component == nullptr || AudioComponentInstanceNew(component, &m_ViewComponent) != noErr)
    {
        if (m_ViewComponent != nullptr)
        {
            AudioComponentInstanceDispose(m_ViewComponent);
        }
        m_ViewComponent = nullptr;
        return false;
    }
    if (m_ViewComponent == nullptr)
    {
        return false;
    }
    // Open starts from 0 x 0, and a Carbon window cannot be made empty: it starts at the size asked of
    // the view and is placed over the parent view right away.
    const Core::C2DSize initial = m_Size.GetWidth() > 0 && m_Size.GetHeight() > 0
                                      ? m_Size
                                      : Core::C2DSize(static_cast<int>(kCarbonViewWidth), static_cast<int>(kCarbonViewHeight));
    m_CarbonWindow = GUI::OSXGUIUtils::CreateCarbonChildWindow(m_ParentView, initial);
    auto* windowRef =
        static_cast<WindowRef>(m_CarbonWindow != nullptr ? GUI::OSXGUIUtils::GetWindowRef(m_CarbonWindow) : nullptr);
    if (m_CarbonWindow != nullptr)
    {
        GUI::OSXGUIUtils::PlaceCarbonWindowOverView(m_CarbonWindow, m_ParentView);
    }
    m_WindowNotifier.SetWindow(GUI::NativeGUIUtils::GetWindow(m_ParentView));
    const Float32Point location{0, 0};
    const Float32Point size{kCarbonViewWidth, kCarbonViewHeight};
    ControlRef view = nullptr;
    if (windowRef == nullptr || AudioUnitCarbonViewCreate(m_ViewComponent, m_Unit, windowRef,
                                                          HIViewGetRoot(windowRef), &location, &size, &view) != noErr)
    {
        view = nullptr;
    }
    m_CarbonView = view;
    if (view != nullptr)
    {
        SetSize(SizeOf(view));
        HIViewSetVisible(view, true);
    }
    OnWindowVisibilityChanged();
    return view != nullptr;
}

void CAUEditorAdapter::Close()
{
    CAutoreleasePool pool;
    m_ParentView = nullptr;
    if (m_CocoaView != nullptr)
    {
        auto* view = static_cast<NSView*>(m_CocoaView);
        m_CocoaView = nullptr;
        view->removeFromSuperview();
        view->release();
    }
    if (m_ViewComponent != nullptr)
    {
        AudioComponentInstanceDispose(m_ViewComponent);
        m_ViewComponent = nullptr;
    }
    m_CarbonView = nullptr;
    m_WindowNotifier.SetWindow(nullptr);
    if (m_CarbonWindow != nullptr)
    {
        GUI::NativeGUIUtils::CloseWindow(m_CarbonWindow);
        m_CarbonWindow = nullptr;
    }
    SetSize(Core::C2DSize(0, 0));
}

void CAUEditorAdapter::UpdateSize()
{
    if (m_CocoaView != nullptr)
    {
        // The unit's view sizes itself; the parent must not size it back. Views that do not know the
        // message are not sent it.
        const SEL autoresizes = sel_registerName("setAutoresizesSubviews:");
        auto* parent = static_cast<id>(m_ParentView);
        if (parent != nil && class_respondsToSelector(object_getClass(parent), autoresizes))
        {
            objc_msgSend<void>(parent, autoresizes, static_cast<BOOL>(NO));
        }
        SetSize(GUI::NativeGUIUtils::GetSize(m_CocoaView));
    }
    else if (m_CarbonView != nullptr)
    {
        SetSize(SizeOf(static_cast<ControlRef>(m_CarbonView)));
    }
}

void CAUEditorAdapter::SetSize(const Core::C2DSize& size)
{
    if (size == m_Size)
    {
        return;
    }
    m_Size = size;
    m_SizeChangedEvent.Notify();
    if (m_CarbonWindow != nullptr && m_ParentView != nullptr)
    {
        GUI::OSXGUIUtils::PlaceCarbonWindowOverView(m_CarbonWindow, m_ParentView);
    }
}

void CAUEditorAdapter::OnWindowVisibilityChanged()
{
    auto* windowRef =
        static_cast<WindowRef>(m_CarbonWindow != nullptr ? GUI::OSXGUIUtils::GetWindowRef(m_CarbonWindow) : nullptr);
    if (windowRef == nullptr)
    {
        return;
    }
    void* owner = GUI::NativeGUIUtils::GetOwningWindow(m_CarbonWindow);
    if (owner != nullptr && GUI::NativeGUIUtils::IsWindowVisible(owner))
    {
        ShowWindow(windowRef);
    }
    else
    {
        HideWindow(windowRef);
    }
}

} // namespace Morvane::Audio::AUHost
