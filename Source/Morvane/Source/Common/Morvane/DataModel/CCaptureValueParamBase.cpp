/*
 * Combines up to three inputs into one object with a single set of events. Value changes of all
 * inputs arrive at one shared listener, while each input has its own begin and end listeners,
 * which maintain its captured flag. The merged state is not stored: IsCaptured derives it from
 * those flags, and comparing it before and after a flag changes decides whether an event fires.
 */
#include "Morvane/DataModel/CCaptureValueParamBase.h"

namespace Morvane::DataModel::Objects
{

CCaptureValueParamBase::CCaptureValueParamBase()
    : m_ValueListener(this, &CCaptureValueParamBase::OnValueChanged)
{
}

CCaptureValueParamBase::~CCaptureValueParamBase() = default;

bool CCaptureValueParamBase::IsCaptured() const
{
    for (int i = 0; i < m_InputsCount; ++i)
    {
        if (m_Inputs[i]->IsCaptured())
        {
            return true;
        }
    }
    return false;
}

void CCaptureValueParamBase::AddInput(CInput& input)
{
    // An input beyond kMaxInputs is not registered, so neither IsCaptured nor the sharing test
    // would see it.
    if (m_InputsCount < kMaxInputs)
    {
        m_Inputs[m_InputsCount++] = &input;
    }
}

bool CCaptureValueParamBase::CInput::SharesItsValueWithAnotherInput() const
{
    // Compares the addresses of the events, since the listener is connected to the event. Needs
    // m_Value set; detached inputs have a null one and do not count.
    const Core::IEventProvider& event = m_Value->GetValueChangedEvent();
    for (int i = 0; i < m_Owner->m_InputsCount; ++i)
    {
        const CInput& other = *m_Owner->m_Inputs[i];
        if (&other != this && other.m_Value != nullptr && &other.m_Value->GetValueChangedEvent() == &event)
        {
            return true;
        }
    }
    return false;
}

void CCaptureValueParamBase::CInput::Attach(Core::IValueChangedEventProvider* value,
                                            Core::IConstCapture* capture)
{
    Detach();
    if (value == nullptr || capture == nullptr)
    {
        return;
    }
    // Set before the sharing test below, which dereferences m_Value.
    m_Value = value;
    m_Capture = capture;
    // One object given as two inputs (X and Y the same parameter) is listened to once: one change
    // fires once, and replacing one of the two leaves the other connected.
    if (!SharesItsValueWithAnotherInput())
    {
        m_Value->GetValueChangedEvent().Connect(&m_Owner->m_ValueListener);
    }
    m_BeginListener = new Core::TCommand<CInput>(this, &CInput::OnBeginCapture);
    m_Capture->GetBeginCaptureEvent().Connect(m_BeginListener);
    m_EndListener = new Core::TCommand<CInput>(this, &CInput::OnEndCapture);
    m_Capture->GetEndCaptureEvent().Connect(m_EndListener);
}

void CCaptureValueParamBase::CInput::Detach()
{
    if (m_Value == nullptr)
    {
        return;
    }
    // With one parameter as both X and Y, detaching X finds Y on the same event and keeps the
    // connection; detaching Y then finds no other and removes it. The test needs m_Value, so the
    // pointers are cleared later.
    if (!SharesItsValueWithAnotherInput())
    {
        m_Value->GetValueChangedEvent().DisconnectAll(&m_Owner->m_ValueListener);
    }
    m_Capture->GetBeginCaptureEvent().Disconnect(m_BeginListener, true);
    m_Capture->GetEndCaptureEvent().Disconnect(m_EndListener, true);
    m_Value = nullptr;
    m_Capture = nullptr;
    if (m_Captured)
    {
        OnEndCapture();
    }
}

void CCaptureValueParamBase::CInput::OnBeginCapture()
{
    // Read before the flag is set, or the input would count itself. If X begins and then Y, only X
    // finds false here and fires. The flag is set before the event, so listeners see IsCaptured as
    // true.
    const bool wasCaptured = m_Owner->IsCaptured();
    m_Captured = true;
    if (!wasCaptured)
    {
        m_Owner->m_BeginCaptureEvent.Notify();
    }
}

void CCaptureValueParamBase::CInput::OnEndCapture()
{
    const bool wasCaptured = m_Owner->IsCaptured();
    m_Captured = false;
    // If X ends while Y is still held, IsCaptured stays true and nothing fires; when Y ends it
    // turns false and the event goes out. An end without a begin finds wasCaptured false unless
    // another input is held, and fires nothing either way.
    if (wasCaptured && !m_Owner->IsCaptured())
    {
        m_Owner->m_EndCaptureEvent.Notify();
    }
}

} // namespace Morvane::DataModel::Objects
