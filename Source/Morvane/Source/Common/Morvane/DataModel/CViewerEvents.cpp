#include "Morvane/DataModel/CViewerEvents.h"

namespace Morvane::DataModel::Controls
{

CViewerEvents::CViewerEvents(Core::IUpdate& viewer)
    : m_Viewer(viewer), m_ConfigListener(this, &CViewerEvents::NotifyConfigChanged),
      m_ReverseListener(this, &CViewerEvents::OnReverseChanged),
      m_ZoomListener(this, &CViewerEvents::OnZoomChanged)
{
}

CViewerEvents::~CViewerEvents()
{
    Detach();
}

void CViewerEvents::AddConfig(CParamViewerConfig& config)
{
    config.GetChangedEvent().Connect(&m_ConfigListener);
    config.GetReverseChangedEvent().Connect(&m_ReverseListener);
    config.GetZoomChangedEvent().Connect(&m_ZoomListener);
}

void CViewerEvents::RemoveConfig(CParamViewerConfig& config)
{
    config.GetChangedEvent().DisconnectAll(&m_ConfigListener);
    config.GetReverseChangedEvent().DisconnectAll(&m_ReverseListener);
    config.GetZoomChangedEvent().DisconnectAll(&m_ZoomListener);
}

void CViewerEvents::Attach(Core::IValueChangedEventProvider& value, Core::IConstCapture& capture)
{
    Detach();
    m_Value = &value;
    m_Capture = &capture;
    m_ValueListener = new Core::TCommand<Core::IUpdate>(&m_Viewer, &Core::IUpdate::Update);
    m_Value->GetValueChangedEvent().Connect(m_ValueListener);
    m_BeginListener = new Core::TCommand<CViewerEvents>(this, &CViewerEvents::OnBeginCapture);
    m_Capture->GetBeginCaptureEvent().Connect(m_BeginListener);
    m_EndListener = new Core::TCommand<CViewerEvents>(this, &CViewerEvents::OnEndCapture);
    m_Capture->GetEndCaptureEvent().Connect(m_EndListener);
}

void CViewerEvents::Detach()
{
    if (m_Value == nullptr)
    {
        return;
    }
    m_Value->GetValueChangedEvent().Disconnect(m_ValueListener, true);
    m_Capture->GetBeginCaptureEvent().Disconnect(m_BeginListener, true);
    m_Capture->GetEndCaptureEvent().Disconnect(m_EndListener, true);
    m_Value = nullptr;
    m_Capture = nullptr;
}

void CViewerEvents::NotifyConfigChanged()
{
    m_ConfigChangedEvent.Notify();
    m_ChangedEvent.Notify();
}

} // namespace Morvane::DataModel::Controls
