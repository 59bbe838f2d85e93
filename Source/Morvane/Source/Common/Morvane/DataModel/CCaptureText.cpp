/*
 * Stores into m_Text from both writers, but only SetValue notifies, and it does so after storing,
 * so that listeners read the new text.
 */
#include "Morvane/DataModel/CCaptureText.h"

namespace Morvane::DataModel
{

CCaptureText::CCaptureText(const CCaptureText& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Core::CCapture(),
      m_Text(other.m_Text)
{
}

CCaptureText& CCaptureText::operator=(const char* text)
{
    m_Text = text;
    return *this;
}

void CCaptureText::SetValue(const char* text)
{
    m_Text = text;
    m_ValueChangedEvent.Notify();
}

} // namespace Morvane::DataModel
