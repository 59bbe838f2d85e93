#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamViewerConfig.h"

namespace Morvane::DataModel::Controls
{

// The events of a curve or surface viewer and the listeners behind them: the axis configurations'
// changes, reverse and zoom switches are relayed for the viewer's whole life; the connected object's
// value changes (which run the viewer's Update) and gestures only while it is attached. Lives on the GUI
// thread.
class CViewerEvents
{
public:
    explicit CViewerEvents(Core::IUpdate& viewer);
    CViewerEvents(const CViewerEvents&) = delete;
    CViewerEvents& operator=(const CViewerEvents&) = delete;
    ~CViewerEvents();

    // Relays the configuration's events until RemoveConfig.
    void AddConfig(CParamViewerConfig& config);
    void RemoveConfig(CParamViewerConfig& config);

    // Listens to the object's value changes and gestures; replaces the previous object. Fires nothing.
    void Attach(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture);
    // Fires nothing; nothing when no object is attached.
    void Detach();

    // Fires configuration-changed, then changed.
    void NotifyConfigChanged();
    void NotifyChanged() { m_ChangedEvent.Notify(); }

    Core::IEventProvider& GetChangedEvent() const { return m_ChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() const { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const { return m_EndCaptureEvent; }
    Core::IEventProvider& GetConfigChangedEvent() const { return m_ConfigChangedEvent; }
    Core::IEventProvider& GetReverseChangedEvent() const { return m_ReverseChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const { return m_ZoomChangedEvent; }

private:
    void OnReverseChanged() { m_ReverseChangedEvent.Notify(); }
    void OnZoomChanged() { m_ZoomChangedEvent.Notify(); }
    void OnBeginCapture() { m_BeginCaptureEvent.Notify(); }
    void OnEndCapture() { m_EndCaptureEvent.Notify(); }

    Core::IUpdate& m_Viewer;
    mutable Core::CEventProvider m_ChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    mutable Core::CEventProvider m_ConfigChangedEvent;
    mutable Core::CEventProvider m_ReverseChangedEvent;
    mutable Core::CEventProvider m_ZoomChangedEvent;
    Core::IValueChangedEventProvider* m_Value = nullptr;
    Core::IConstCapture* m_Capture = nullptr;
    Core::ICommand* m_ValueListener = nullptr;
    Core::ICommand* m_BeginListener = nullptr;
    Core::ICommand* m_EndListener = nullptr;
    Core::TCommand<CViewerEvents> m_ConfigListener;
    Core::TCommand<CViewerEvents> m_ReverseListener;
    Core::TCommand<CViewerEvents> m_ZoomListener;
};

} // namespace Morvane::DataModel::Controls
