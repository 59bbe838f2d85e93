#include "Morvane/DataModel/CStringControl.h"

namespace Morvane::DataModel::Controls
{

CStringControl::CStringControl(WritableString* string) : CBaseStringViewer(string), m_WritableString(string)
{
}

void CStringControl::SetValue(const char* text)
{
    if (m_WritableString != nullptr)
    {
        m_WritableString->SetValue(text);
    }
}

void CStringControl::BeginCapture()
{
    if (SetCaptured(true) && m_WritableString != nullptr)
    {
        m_WritableString->BeginCapture();
    }
}

void CStringControl::EndCapture()
{
    if (SetCaptured(false) && m_WritableString != nullptr)
    {
        m_WritableString->EndCapture();
    }
}

void CStringControl::Connect(WritableString* string)
{
    m_WritableString = string;
    CBaseStringViewer::Connect(string);
}

void CStringControl::Disconnect()
{
    m_WritableString = nullptr;
    CBaseStringViewer::Connect(nullptr);
}

} // namespace Morvane::DataModel::Controls
