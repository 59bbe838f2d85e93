/*
 * Drives a hosted effect's editor through dispatcher opcodes. Open settles which kind of parent
 * the effect gets, Close undoes what Open set up, and UpdateSize is the periodic tick. Sizes
 * polled from the effect and sizes pushed by it both end in SetSize, which notifies listeners and
 * moves the Carbon window. A non-null m_ParentView marks the editor as open, and m_EditorWindow is
 * set only for the Carbon path.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTEditorAdapter.h"

#include "Morvane/Audio/PluginHost/detail/VST2GuestCalls.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/VST2/VST2.h"

namespace Morvane::Audio::VSTHost
{

namespace
{

// Every operation that calls Cocoa runs inside a pool of its own.
class CPool
{
public:
    CPool() { GUI::OSXGUIUtils::CreateAutoreleasePool(m_Pool); }
    ~CPool() { GUI::OSXGUIUtils::ReleaseAutoreleasePool(m_Pool); }
    CPool(const CPool&) = delete;
    CPool& operator=(const CPool&) = delete;

private:
    MvPlatform::NSAutoreleasePool* m_Pool = nullptr;
};

} // namespace

CVSTEditorAdapter::CVSTEditorAdapter(MvPlatform::AEffect* effect) : m_Effect(effect)
{
    m_VisibilityNotifier.GetVisibilityChangedEvent().Connect(&m_VisibilityCommand);
}

CVSTEditorAdapter::~CVSTEditorAdapter()
{
    // Disconnected first, so that nothing Close does to the notifier can call back into an object
    // being destroyed.
    m_VisibilityNotifier.GetVisibilityChangedEvent().DisconnectAll(&m_VisibilityCommand);
    Close();
}

std::intptr_t CVSTEditorAdapter::Dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr) const
{
    return PluginHost::detail::GuestDispatch(m_Effect, opcode, index, value, ptr, 0.0f);
}

void CVSTEditorAdapter::ReadRect()
{
    // Stays null when the effect supplies no rectangle, and the last size is then kept. Otherwise
    // only the differences count: left 10, right 650, top 0, bottom 480 gives 640 by 480.
    MvPlatform::ERect* rect = nullptr;
    Dispatch(MvPlatform::effEditGetRect, 0, 0, &rect);
    if (rect != nullptr)
    {
        // The fields are 16-bit and signed.
        SetSize(Core::C2DSize(static_cast<int>(rect->right) - static_cast<int>(rect->left),
                              static_cast<int>(rect->bottom) - static_cast<int>(rect->top)));
    }
}

void CVSTEditorAdapter::SetSize(const Core::C2DSize& size)
{
    // Keeps the polling at every idle from notifying listeners when nothing moved.
    if (size == m_Size)
    {
        return;
    }
    // Stored before the notification, so a listener that calls GetSize already gets the new size.
    m_Size = size;
    m_SizeChangedEvent.Notify();
    if (m_EditorWindow != nullptr && m_ParentView != nullptr)
    {
        GUI::OSXGUIUtils::PlaceCarbonWindowOverView(m_EditorWindow, m_ParentView);
    }
}

bool CVSTEditorAdapter::Open(void* parentView)
{
    CPool pool;
    Close();
    ReadRect();
    m_ParentView = parentView;
    // Asked before effEditOpen, because the answer decides whether that call carries the parent
    // view or a Carbon WindowRef.
    const bool cocoaView = Dispatch(MvPlatform::effCanDo, 0, 0, const_cast<char*>(kCocoaViewCapability)) ==
                           kCocoaViewAnswer;
    void* pointer = parentView;
    if (!cocoaView)
    {
        m_EditorWindow = GUI::OSXGUIUtils::CreateCarbonChildWindow(parentView, m_Size);
        pointer = m_EditorWindow != nullptr ? GUI::OSXGUIUtils::GetWindowRef(m_EditorWindow) : nullptr;
        if (m_EditorWindow != nullptr)
        {
            GUI::OSXGUIUtils::PlaceCarbonWindowOverView(m_EditorWindow, parentView);
        }
        m_VisibilityNotifier.SetWindow(GUI::NativeGUIUtils::GetWindow(parentView));
    }
    Dispatch(MvPlatform::effEditOpen, 0, 0, pointer);
    // Read again because the rectangle may change once the editor is open.
    ReadRect();
    if (m_EditorWindow != nullptr && GUI::OSXGUIUtils::GetWindowRef(m_EditorWindow) != nullptr)
    {
        // SetSize places the window only when the size changed, so it is placed here in either
        // case.
        GUI::OSXGUIUtils::PlaceCarbonWindowOverView(m_EditorWindow, parentView);
        ShowOrHide();
    }
    return true;
}

void CVSTEditorAdapter::Close()
{
    CPool pool;
    // Lets Close run on an editor that is not open, as Open and the destructor both do.
    if (m_ParentView != nullptr)
    {
        // Sent while the Carbon window still exists, since the effect's editor lives in it.
        Dispatch(MvPlatform::effEditClose, 0, 0, nullptr);
        m_ParentView = nullptr;
    }
    m_VisibilityNotifier.SetWindow(nullptr);
    if (m_EditorWindow != nullptr)
    {
        GUI::OSXGUIUtils::CloseWindow(static_cast<MvPlatform::id>(m_EditorWindow));
        m_EditorWindow = nullptr;
    }
    SetSize(Core::C2DSize(0, 0));
}

void CVSTEditorAdapter::UpdateSize()
{
    CPool pool;
    Dispatch(MvPlatform::effIdle, 0, 0, nullptr);
    Dispatch(MvPlatform::effEditIdle, 0, 0, nullptr);
    if (m_SizePolling)
    {
        ReadRect();
    }
}

void CVSTEditorAdapter::SetSizeNotified(bool notified)
{
    // False does not restart polling; the switch goes one way.
    if (notified)
    {
        m_SizePolling = false;
    }
}

void CVSTEditorAdapter::SetSizeFromPlugin(int width, int height)
{
    CPool pool;
    // Leaves m_SizePolling as it is: until SetSizeNotified(true), the next idle reads the
    // rectangle again and may replace this size.
    SetSize(Core::C2DSize(width, height));
}

void CVSTEditorAdapter::ShowOrHide()
{
    auto* windowRef = static_cast<MvPlatform::WindowRef>(GUI::OSXGUIUtils::GetWindowRef(m_EditorWindow));
    if (windowRef == nullptr)
    {
        return;
    }
    // A missing owner counts as hidden.
    void* owner = GUI::NativeGUIUtils::GetOwningWindow(m_EditorWindow);
    if (owner != nullptr && GUI::NativeGUIUtils::IsWindowVisible(owner))
    {
        MvPlatform::ShowWindow(windowRef);
    }
    else
    {
        MvPlatform::HideWindow(windowRef);
    }
}

void CVSTEditorAdapter::OnHostWindowVisibility()
{
    if (m_EditorWindow != nullptr)
    {
        CPool pool;
        ShowOrHide();
    }
}

} // namespace Morvane::Audio::VSTHost
