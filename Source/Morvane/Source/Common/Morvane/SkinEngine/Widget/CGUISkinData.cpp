/*
 * Keeps the lists of what a loaded skin created and takes them down in stages. Close destroys the
 * native views and tells the close listeners, Disconnect cuts the links to captures, parent list
 * and model objects, and Clear runs both before it deletes anything. A child hooks into its
 * parent's open-changed event and close listeners, so closing a parent runs down through its
 * children. Edit gestures of the connected captures meet in one counter, which decides when the
 * skin's own begin and end events fire.
 */
#include "Morvane/SkinEngine/Widget/CGUISkinData.h"

#include "Morvane/GUI/ILightWidget.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/IWindow.h"
#include "Morvane/Graphics/CFontManager.h"


namespace Morvane::AppEngine
{

CGUISkinData::CGUISkinData(System::ITimerProvider* timers, System::IThreadInvoker* invoker, ISkinUI* parent,
                           CSkinModel::Initializer* initializer, Core::IMessageLog* log)
    : m_Model(timers, invoker, initializer, log), m_ParentOpenListener(this, &CGUISkinData::OnParentOpenChanged),
      m_CaptureBeginListener(this, &CGUISkinData::BeginCapture),
      m_CaptureEndListener(this, &CGUISkinData::EndCapture),
      m_ParentCloseListener(this, &CGUISkinData::OnParentClosed), m_Parent(parent)
{
    if (parent != nullptr)
    {
        parent->GetOpenChangedEvent().Connect(&m_ParentOpenListener);
        parent->AddCloseListener(&m_ParentCloseListener);
        m_GUIThreadInvoker = parent->GetGUIThreadInvoker();
    }
}

CGUISkinData::~CGUISkinData()
{
    Clear();
    // The parent outlives its children; it must not call back into a child that went.
    if (m_Parent != nullptr)
    {
        m_Parent->GetOpenChangedEvent().DisconnectAll(&m_ParentOpenListener);
        m_Parent->RemoveCloseListener(&m_ParentCloseListener);
    }
}

void CGUISkinData::BeginCapture()
{
    // Two overlapping gestures take the count through 1, 2, 1, 0: the begin event fires at the
    // first step and the end event at the last.
    if (++m_CaptureCount == 1)
    {
        m_CaptureBeginEvent.Notify();
    }
}

void CGUISkinData::EndCapture()
{
    // The test for a positive count comes first: a stray end would otherwise leave -1, and the
    // next begin would reach 0 instead of 1 and fire nothing.
    if (m_CaptureCount > 0 && --m_CaptureCount == 0)
    {
        m_CaptureEndEvent.Notify();
    }
}

void CGUISkinData::AddFontFile(const char* path)
{
    if (path != nullptr)
    {
        // Only the path is recorded here, for Clear to unregister.
        m_FontFiles.emplace_back(path);
    }
}

void CGUISkinData::AddCapture(Core::IConstCapture* capture)
{
    if (capture == nullptr)
    {
        return;
    }
    m_Captures.PushBack(capture);
    capture->GetBeginCaptureEvent().Connect(&m_CaptureBeginListener);
    capture->GetEndCaptureEvent().Connect(&m_CaptureEndListener);
}

void CGUISkinData::RemoveCapture(Core::IConstCapture* capture)
{
    if (capture == nullptr)
    {
        return;
    }
    m_Captures.Remove(capture);
    capture->GetBeginCaptureEvent().DisconnectAll(&m_CaptureBeginListener);
    capture->GetEndCaptureEvent().DisconnectAll(&m_CaptureEndListener);
}

void CGUISkinData::SetParentOpenList(ISkinWidgetOpenList* list)
{
    if (list != nullptr)
    {
        // The open state is copied before nesting, so a child added under an open list starts out
        // open.
        m_OpenList.SetOpen(list->IsOpen());
        m_ParentOpenList = list;
        list->AddNestedList(&m_OpenList);
        return;
    }
    m_ParentOpenList = nullptr;
    // Without a parent list, a list already marked open has to open its pending entries itself.
    if (m_OpenList.IsOpen())
    {
        m_OpenList.OpenPending();
    }
}

void CGUISkinData::RemoveCloseListener(Core::ICommand* listener)
{
    m_CloseListeners.Remove(listener);
}

void CGUISkinData::Disconnect()
{
    for (Core::IConstCapture* capture : m_Captures.GetValues())
    {
        capture->GetBeginCaptureEvent().DisconnectAll(&m_CaptureBeginListener);
        capture->GetEndCaptureEvent().DisconnectAll(&m_CaptureEndListener);
    }
    m_Captures.Clear();
    if (m_ParentOpenList != nullptr)
    {
        m_ParentOpenList->RemoveNestedList(&m_OpenList);
        m_ParentOpenList = nullptr;
    }
    m_OpenList.Clear();
    m_Model.RemoveAllObjects();
    SetOpenFlag(false);
    // Two passes, so that every object is detached before the first is released: A, B, C detach as
    // C, B, A and are then released in that order. The entries stay listed, because Clear deletes
    // them.
    for (auto it = m_Detachables.rbegin(); it != m_Detachables.rend(); ++it)
    {
        if (auto* detachable = dynamic_cast<ISkinDetachable*>(*it); detachable != nullptr)
        {
            detachable->Detach(0, 0);
        }
    }
    for (auto it = m_Detachables.rbegin(); it != m_Detachables.rend(); ++it)
    {
        if (auto* detachable = dynamic_cast<ISkinDetachable*>(*it); detachable != nullptr)
        {
            detachable->Release();
        }
    }
    for (auto it = m_TopLevelWidgets.rbegin(); it != m_TopLevelWidgets.rend(); ++it)
    {
        if (*it != nullptr)
        {
            (*it)->SetParent(nullptr, true, nullptr);
        }
    }
    // A command may register another one; each runs once and goes.
    while (!m_DisconnectCommands.empty())
    {
        Core::ICommand* command = m_DisconnectCommands.front();
        // Taken off the list before it runs, so a Disconnect reached from inside the command
        // cannot run it a second time.
        m_DisconnectCommands.pop_front();
        if (command != nullptr)
        {
            command->Execute();
            delete command;
        }
    }
}

bool CGUISkinData::IsOpen() const
{
    return m_OpenFlag && (m_Parent == nullptr || m_Parent->IsOpen());
}

void CGUISkinData::Close()
{
    for (GUI::IWindow* window : m_Windows)
    {
        if (window != nullptr)
        {
            window->Destroy();
        }
    }
    for (GUI::IWidget* widget : m_SystemWidgets)
    {
        if (widget != nullptr)
        {
            widget->Destroy();
        }
    }
    // A listener may remove itself while it runs.
    const std::list<Core::ICommand*> listeners = m_CloseListeners.GetValues();
    for (Core::ICommand* listener : listeners)
    {
        // The loop walks a copy, so a listener that an earlier one removed is still in it; the
        // lookup in the live list skips it, as it may already be deleted.
        if (listener != nullptr && m_CloseListeners.Contains(listener))
        {
            listener->Execute();
        }
    }
}

namespace
{

template <class T>
void DeleteAll(std::list<T*>& objects)
{
    while (!objects.empty())
    {
        T* object = objects.front();
        // Unlinked before the delete, so a destructor that reaches this list does not find the
        // dying object, and anything it adds is deleted too.
        objects.pop_front();
        delete object;
    }
}

} // namespace

void CGUISkinData::ReleaseLayout()
{
    for (Core::IDestroy* object : m_Detachables)
    {
        if (auto* holder = dynamic_cast<ISkinLayoutHolder*>(object); holder != nullptr)
        {
            holder->LeaveLayout();
        }
    }
}

void CGUISkinData::Clear()
{
    Close();
    Disconnect();
    m_Model.Clear();
    DeleteAll(m_Detachables);
    DeleteAll(m_OwnedObjects);
    DeleteAll(m_Windows);
    DeleteAll(m_SystemWidgets);
    DeleteAll(m_TopLevelWidgets);
    for (const Core::CCharString& path : m_FontFiles)
    {
        Graphics::UnregisterFontFile(path.GetString());
    }
    m_FontFiles.clear();
}

void CGUISkinData::SetOpenFlag(bool open)
{
    if (open == m_OpenFlag)
    {
        return;
    }
    const bool wasOpen = IsOpen();
    m_OpenFlag = open;
    // Under a closed parent the flag can change from false to true while IsOpen stays false, so
    // nothing fires; the event then comes from OnParentOpenChanged when the parent opens.
    if (IsOpen() != wasOpen)
    {
        m_OpenChangedEvent.Notify();
    }
}

void CGUISkinData::OnParentOpenChanged()
{
    // With the own flag off the skin is closed whatever the parent does, so its state has not
    // changed.
    if (m_OpenFlag)
    {
        m_OpenChangedEvent.Notify();
    }
}

} // namespace Morvane::AppEngine
