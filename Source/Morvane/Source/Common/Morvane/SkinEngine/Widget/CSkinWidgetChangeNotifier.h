#pragma once

// The change notifications of a skin widget. Its listeners, which the widget connects to the skin
// model's persistent and tracked change events and to the skin's gestures, fire the widget's
// state-changed event while the native view exists, and, at the end of a gesture that changed a
// tracked value, the gesture-change event and an undo snapshot of the history manager. Owned by one
// skin widget.
//
// Threads: the persistent-change listener may run on any thread and posts the state-changed event to
// the widget's GUI thread; everything else runs on the GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"

namespace Morvane::GUI
{
class CWidgetBase;
}

namespace Morvane::Serialization
{
class IHistoryManager;
}

namespace Morvane::AppEngine
{

class CSkinWidgetChangeNotifier
{
public:
    // The widget outlives its notifier.
    explicit CSkinWidgetChangeNotifier(GUI::CWidgetBase& widget);
    CSkinWidgetChangeNotifier(const CSkinWidgetChangeNotifier&) = delete;
    CSkinWidgetChangeNotifier& operator=(const CSkinWidgetChangeNotifier&) = delete;

    Core::ICommand& GetPersistentChangeListener() { return m_PersistentChangeListener; }
    Core::ICommand& GetTrackedChangeListener() { return m_TrackedChangeListener; }
    Core::ICommand& GetCaptureBeginListener() { return m_CaptureBeginListener; }
    Core::ICommand& GetCaptureEndListener() { return m_CaptureEndListener; }
    Core::IEventProvider& GetStateChangedEvent() { return m_StateChangedEvent; }
    Core::IEventProvider& GetGestureChangeEvent() { return m_GestureChangeEvent; }
    // Not owned; null for none.
    void SetHistoryManager(Serialization::IHistoryManager* history) { m_HistoryManager = history; }
    // A state-changed notification still queued reaches nothing from now on.
    void RevokePostedStateChanged() { m_PostedStateChanged.Revoke(); }

private:
    void OnPersistentChanged();
    void OnTrackedChanged() { m_TrackedChangePending = true; }
    void OnCaptureBegin() { m_TrackedChangePending = false; }
    void OnCaptureEnd();
    void FireStateChanged() { m_StateChangedEvent.Notify(); }

    GUI::CWidgetBase& m_Widget;
    Core::TCommand<CSkinWidgetChangeNotifier> m_PersistentChangeListener;
    Core::TCommand<CSkinWidgetChangeNotifier> m_TrackedChangeListener;
    Core::TCommand<CSkinWidgetChangeNotifier> m_CaptureBeginListener;
    Core::TCommand<CSkinWidgetChangeNotifier> m_CaptureEndListener;
    bool m_TrackedChangePending = false;
    Core::CEventProvider m_StateChangedEvent;
    Serialization::IHistoryManager* m_HistoryManager = nullptr;
    Core::CEventProvider m_GestureChangeEvent;
    // The state-changed notifications posted from other threads; revoked before the widget goes.
    Core::TCommand<CSkinWidgetChangeNotifier> m_StateChangedCommand;
    DataModel::CPostedCommandGuard m_PostedStateChanged;
};

} // namespace Morvane::AppEngine
