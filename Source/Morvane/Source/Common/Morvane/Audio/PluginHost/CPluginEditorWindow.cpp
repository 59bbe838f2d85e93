#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"

#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/CWidgetRoot.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/System/ITimerProvider.h"

#include <cstring>

namespace Morvane::Audio::PluginHost
{

CPluginEditorWindow::CPluginEditorWindow(GUI::IWidget* owner)
    : m_SizeChangedCommand(this, &CPluginEditorWindow::OnEditorSizeChanged),
      m_EventsTarget(CFrameWindow::GetEventsTarget(), *this),
      m_KeyboardTarget(CFrameWindow::GetKeyboardTarget(), owner)
{
}

CPluginEditorWindow::~CPluginEditorWindow()
{
    DetachEditor();
    m_EventsTarget.RemoveTimer();
}

bool CPluginEditorWindow::Open(Plugin::IPluginEditor* editor, const DataModel::IConstObjectInfo* nameSource,
                               GUI::IWidget* owner)
{
    if (m_Editor != nullptr)
    {
        DetachEditor();
        DestroyNative();
    }
    void* parent = nullptr;
    if (owner != nullptr)
    {
        parent = owner->GetNativeWindow();
        if (parent == nullptr)
        {
            return false;
        }
    }
    return SetEditor(editor, nameSource, parent);
}

bool CPluginEditorWindow::SetEditor(Plugin::IPluginEditor* editor,
                                    const DataModel::IConstObjectInfo* nameSource, void* parentWindow)
{
    if (m_Editor != nullptr)
    {
        // The old editor is closed before the new one opens, and its size changes stop reaching us.
        DetachEditor();
        DestroyNative();
    }
    m_Editor = editor;
    if (editor == nullptr)
    {
        return false;
    }
    const bool visible = IsVisible();
    Show(false);
    editor->GetSizeChangedEvent().Connect(&m_SizeChangedCommand);
    SetTitle(kLoadingTitle);
    CreateNative(parentWindow);
    if (parentWindow != nullptr && IsCreated())
    {
        SetOwner(parentWindow, true);
    }
    const char* name = nameSource != nullptr ? nameSource->GetName() : nullptr;
    m_PluginName = name != nullptr && name[0] != '\0' ? name : kDefaultPluginName;
    ApplyTitle();
    Show(visible);
    return IsCreated();
}

void CPluginEditorWindow::SetTitlePrefix(const char* prefix)
{
    const char* text = prefix != nullptr ? prefix : "";
    if (std::strcmp(text, m_TitlePrefix.GetString()) != 0)
    {
        m_TitlePrefix = text;
        ApplyTitle();
    }
}

void CPluginEditorWindow::DestroyNative()
{
    if (m_Editor != nullptr)
    {
        m_Editor->Close();
    }
    CFrameWindow::DestroyNative();
}

bool CPluginEditorWindow::CreateNative(void* ownerWindow)
{
    return CreateFlaggedWindow(ownerWindow, kStyleFlags);
}

void CPluginEditorWindow::UpdateEditorSize()
{
    if (m_Editor != nullptr)
    {
        m_Editor->UpdateSize();
    }
}

void CPluginEditorWindow::OnEditorSizeChanged()
{
    ResizeContentToEditor();
}

void CPluginEditorWindow::ResizeContentToEditor()
{
    GUI::IWidget* content = GetContentWidget();
    if (content != nullptr && m_Editor != nullptr)
    {
        content->SetSize(m_Editor->GetSize());
    }
}

void CPluginEditorWindow::DetachEditor()
{
    if (m_Editor == nullptr)
    {
        return;
    }
    Core::ICommand* command = &m_SizeChangedCommand;
    m_Editor->GetSizeChangedEvent().Disconnect(command, false);
    m_Editor->Close();
    m_Editor = nullptr;
}

void CPluginEditorWindow::ApplyTitle()
{
    Core::CCharString title(m_TitlePrefix);
    title.Append(m_PluginName);
    SetTitle(title);
}

CPluginEditorWindow::CWindowEvents::~CWindowEvents()
{
    RemoveTimer();
}

bool CPluginEditorWindow::CWindowEvents::OnCreate(GUI::IWindowCreateEvent&)
{
    // The title is applied only after creation; the user sees this one while the editor opens.
    m_Window.SetTitle(kLoadingTitle);
    Plugin::IPluginEditor* editor = m_Window.m_Editor;
    GUI::IWidget* content = m_Window.GetContentWidget();
    if (editor != nullptr && content != nullptr && editor->Open(content->GetNativeHandle()))
    {
        content->SetSize(editor->GetSize());
    }
    RemoveTimer();
    m_UpdateTimer =
        new Core::TCommand<CPluginEditorWindow>(&m_Window, &CPluginEditorWindow::UpdateEditorSize);
    m_Window.GetTimerProvider()->AddTimer(kUpdateIntervalMs, m_UpdateTimer);
    // The window stays, titled and empty, when the editor does not open: refusing the creation here
    // would destroy it.
    return true;
}

void CPluginEditorWindow::CWindowEvents::OnDestroy(GUI::IEvent&)
{
    if (m_Window.m_Editor != nullptr)
    {
        m_Window.m_Editor->Close();
    }
    RemoveTimer();
}

void CPluginEditorWindow::CWindowEvents::RemoveTimer()
{
    if (m_UpdateTimer != nullptr)
    {
        m_Window.GetTimerProvider()->RemoveTimer(m_UpdateTimer, true);
        m_UpdateTimer = nullptr;
    }
}

CPluginEditorWindow::CWindowKeyEvents::CWindowKeyEvents(GUI::IKeyboardTarget* fallback, GUI::IWidget* owner)
    : CKeyboardTarget(fallback), m_Owner(owner), m_OwnerDeletingCommand(this, &CWindowKeyEvents::ForgetOwner)
{
    m_WatchedOwner = dynamic_cast<GUI::CWidgetRoot*>(owner);
    if (m_WatchedOwner != nullptr)
    {
        m_WatchedOwner->GetDeletingEvent().Connect(&m_OwnerDeletingCommand);
    }
}

CPluginEditorWindow::CWindowKeyEvents::~CWindowKeyEvents()
{
    if (m_WatchedOwner != nullptr)
    {
        Core::ICommand* command = &m_OwnerDeletingCommand;
        m_WatchedOwner->GetDeletingEvent().Disconnect(command, false);
    }
}

void CPluginEditorWindow::CWindowKeyEvents::ForgetOwner()
{
    m_Owner = nullptr;
    m_WatchedOwner = nullptr;
}

bool CPluginEditorWindow::CWindowKeyEvents::AcceptsKeyEvent(GUI::IKeyEvent&)
{
    return m_Owner != nullptr;
}

bool CPluginEditorWindow::CWindowKeyEvents::PassKeyDown(GUI::IKeyEvent& event)
{
    if (m_Owner == nullptr)
    {
        CKeyboardTarget::OnKeyDown(event);
        return false;
    }
    return PassOn(event, true, m_KeyDownNesting);
}

bool CPluginEditorWindow::CWindowKeyEvents::PassKeyUp(GUI::IKeyEvent& event)
{
    if (m_Owner == nullptr)
    {
        CKeyboardTarget::OnKeyUp(event);
        return false;
    }
    return PassOn(event, false, m_KeyUpNesting);
}

bool CPluginEditorWindow::CWindowKeyEvents::PassOn(GUI::IKeyEvent& event, bool down, int& nesting)
{
    if (nesting >= kMaxKeyNesting)
    {
        return false;
    }
    ++nesting;
    bool handled = false;
    auto* widget = dynamic_cast<GUI::CWidget*>(m_Owner);
    GUI::IKeyboardTarget* target = widget != nullptr ? widget->GetKeyboardTarget() : nullptr;
    if (target != nullptr && target->AcceptsKeyEvent(event))
    {
        if (down)
        {
            target->OnKeyDown(event);
        }
        else
        {
            target->OnKeyUp(event);
        }
        handled = true;
    }
    --nesting;
    return handled;
}

} // namespace Morvane::Audio::PluginHost
