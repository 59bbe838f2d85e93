/*
 * Keeps the clamped position of one connected parameter up to date and repeats that parameter's
 * capture begin and end on a mirror object. Value changes and configuration changes both end in
 * UpdatePosition, which fires only when the position moved. Connect takes the commands off the old
 * parameter before it puts them on the new one.
 */
#include "Morvane/DataModel/CParamViewer.h"

namespace Morvane::DataModel::Controls
{

CBaseParamViewer::CBaseParamViewer(IConstParamCapture* param)
    : m_UpdateCommand(this, &CBaseParamViewer::Update),
      m_MirrorBeginCommand(&m_CaptureMirror, &Core::CCapture::BeginCapture),
      m_MirrorEndCommand(&m_CaptureMirror, &Core::CCapture::EndCapture),
      m_ConfigCommand(this, &CBaseParamViewer::UpdatePosition)
{
    // Connected before the parameter, so the changed event fired while connecting already reaches
    // UpdatePosition.
    GetChangedEvent().Connect(&m_ConfigCommand);
    Connect(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
    Connect(nullptr);
    GetChangedEvent().DisconnectAll(&m_ConfigCommand);
}

void CBaseParamViewer::UpdatePosition()
{
    if (m_Param == nullptr)
    {
        return;
    }
    const double position = ValueToPosition(m_Param->GetValue(), true);
    // Clamping turns NaN into 0, so an unchanged position compares equal and stays silent.
    if (position != m_Position)
    {
        m_Position = position;
        m_PositionChangedEvent.Notify();
    }
}

void CBaseParamViewer::Connect(IConstParamCapture* param)
{
    if (m_Param != nullptr)
    {
        m_Param->GetValueChangedEvent().DisconnectAll(&m_UpdateCommand);
        m_Param->GetBeginCaptureEvent().DisconnectAll(&m_MirrorBeginCommand);
        m_Param->GetEndCaptureEvent().DisconnectAll(&m_MirrorEndCommand);
    }
    m_Param = param;
    if (m_Param == nullptr)
    {
        SetParamInfo(nullptr);
        return;
    }
    m_Param->GetValueChangedEvent().Connect(&m_UpdateCommand);
    m_Param->GetBeginCaptureEvent().Connect(&m_MirrorBeginCommand);
    m_Param->GetEndCaptureEvent().Connect(&m_MirrorEndCommand);
    // The changed event of the new information already updates the position; the second update covers
    // an information whose range gave the same settings.
    SetParamInfo(&m_Param->GetInfo());
    UpdatePosition();
}

bool CBaseParamViewer::SetCaptured(bool captured)
{
    if (captured == m_Captured)
    {
        return false;
    }
    // Stored before the event fires, so listeners that ask IsCaptured see the new state.
    m_Captured = captured;
    (captured ? m_BeginCaptureEvent : m_EndCaptureEvent).Notify();
    return true;
}

} // namespace Morvane::DataModel::Controls
