#include "Morvane/DataModel/CParamTextViewer.h"

#include <cmath>

namespace Morvane::DataModel::Controls
{

namespace
{

bool IsWholeNumberType(Objects::ParamType type)
{
    return type == Objects::Boolean || type == Objects::Integer || type == Objects::TwoState;
}

} // namespace

CBaseParamTextViewer::CBaseParamTextViewer(IConstParamCapture* param)
    : m_TextObject(kRealNumberFormat, false, kDefaultTemplate),
      m_UpdateCommand(this, &CBaseParamTextViewer::UpdateText),
      m_BeginRelay(this, &CBaseParamTextViewer::OnBeginCapture),
      m_EndRelay(this, &CBaseParamTextViewer::OnEndCapture),
      m_InfoCommand(this, &CBaseParamTextViewer::OnInfoChanged)
{
    Connect(param);
    if (param != nullptr && IsWholeNumberType(param->GetInfo().GetType()))
    {
        m_TextObject.SetNumberFormat(kWholeNumberFormat);
    }
    // From now on every change of the format settings re-formats.
    m_TextObject.GetChangedEvent().Connect(&m_UpdateCommand);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    Connect(nullptr);
    m_TextObject.GetChangedEvent().DisconnectAll(&m_UpdateCommand);
}

bool CBaseParamTextViewer::IsCaptured() const
{
    return m_Param != nullptr && m_Param->IsCaptured();
}

void CBaseParamTextViewer::UpdateText()
{
    if (m_Param == nullptr)
    {
        return;
    }
    char* formatted = nullptr;
    m_TextObject.ValueToText(m_Param->GetValue(), formatted);
    Core::CCharString text(formatted, true);
    if (text != m_Text)
    {
        m_Text.Assign(text);
        m_TextChangedEvent.Notify();
    }
}

void CBaseParamTextViewer::Connect(IConstParamCapture* param)
{
    if (m_Param != nullptr)
    {
        m_Param->GetValueChangedEvent().DisconnectAll(&m_UpdateCommand);
        m_Param->GetBeginCaptureEvent().DisconnectAll(&m_BeginRelay);
        m_Param->GetEndCaptureEvent().DisconnectAll(&m_EndRelay);
        m_Param->GetInfo().GetChangedEvent().DisconnectAll(&m_InfoCommand);
    }
    m_Param = param;
    if (m_Param == nullptr)
    {
        return;
    }
    m_Param->GetValueChangedEvent().Connect(&m_UpdateCommand);
    m_Param->GetBeginCaptureEvent().Connect(&m_BeginRelay);
    m_Param->GetEndCaptureEvent().Connect(&m_EndRelay);
    m_Param->GetInfo().GetChangedEvent().Connect(&m_InfoCommand);
    m_TextObject.SetParamInfo(m_Param->GetInfo());
    UpdateText();
}

void CBaseParamTextViewer::OnInfoChanged()
{
    m_TextObject.SetParamInfo(m_Param->GetInfo());
    UpdateText();
}

CParamTextControl::CParamTextControl(IParamCapture* param)
    : CBaseParamTextViewer(param), m_WritableParam(param)
{
}

void CParamTextControl::Connect(IParamCapture* param)
{
    m_WritableParam = param;
    CBaseParamTextViewer::Connect(param);
}

void CParamTextControl::Disconnect()
{
    m_WritableParam = nullptr;
    CBaseParamTextViewer::Disconnect();
}

void CParamTextControl::BeginCapture()
{
    if (m_WritableParam != nullptr)
    {
        m_WritableParam->BeginCapture();
    }
}

void CParamTextControl::EndCapture()
{
    if (m_WritableParam != nullptr)
    {
        m_WritableParam->EndCapture();
    }
}

void CParamTextControl::SetText(const char* text)
{
    // A copy first: the caller may pass the control's own text.
    const Core::CCharString typed(text);
    StoreText(typed.GetString());
    double value = 0.0;
    // The plain parse reads "nan"; a NaN is no value a parameter may take. Infinities clamp.
    const bool parsed = GetTextObject().TextToValue(typed.GetString(), value) && !std::isnan(value);
    if (parsed && m_WritableParam != nullptr)
    {
        const Objects::IConstParamInfo& info = m_WritableParam->GetInfo();
        value = value < info.GetMin() ? info.GetMin() : (value > info.GetMax() ? info.GetMax() : value);
        m_WritableParam->SetValue(value);
    }
    // Announced even when the write above has re-formatted the text already: one typed text gives two
    // text-changed events, the second one for the formatted value when it differs.
    NotifyTextChanged();
    UpdateText();
}

} // namespace Morvane::DataModel::Controls
