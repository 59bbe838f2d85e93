#include "Morvane/DataModel/CParamTextEnumValueBuilderString.h"

#include <climits>
#include <cmath>

namespace Morvane::DataModel::Objects
{

namespace
{

// Half away from zero; a minimum beyond the int range or no number at all gives the nearest end, or 0.
int RoundedFirstValue(double min)
{
    if (std::isnan(min))
    {
        return 0;
    }
    const double rounded = std::round(min);
    if (rounded >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* info,
                                                                   IParamValueToText* fallback)
    : m_Enum("", 0), m_Fallback(fallback, true), m_Info(info),
      m_InfoListener(this, &CParamTextEnumValueBuilderString::OnInfoChanged)
{
    if (m_Info == nullptr)
    {
        return;
    }
    if (m_Fallback.Get() != nullptr)
    {
        Install(m_Fallback.Get());
    }
    m_Info->GetChangedEvent().Connect(&m_InfoListener);
}

CParamTextEnumValueBuilderString::~CParamTextEnumValueBuilderString()
{
    Disconnect();
}

void CParamTextEnumValueBuilderString::ChangeValue(const char* text)
{
    CCaptureString::ChangeValue(text);
    Update();
}

void CParamTextEnumValueBuilderString::Update()
{
    if (m_Info == nullptr)
    {
        return;
    }
    const char* text = GetValue();
    m_Enum.SetItems(text, RoundedFirstValue(m_Info->GetMin()));
    const bool empty = text == nullptr || *text == '\0';
    Install(empty && m_Fallback.Get() != nullptr ? m_Fallback.Get() : &m_Enum);
}

void CParamTextEnumValueBuilderString::Disconnect()
{
    if (m_Info == nullptr)
    {
        return;
    }
    m_Info->GetChangedEvent().DisconnectAll(&m_InfoListener);
    if (IsInstalled())
    {
        // Null gives the information its default object.
        m_Info->SetValueToText(m_Previous.release(), true);
    }
    m_Previous.reset();
    m_Info = nullptr;
}

void CParamTextEnumValueBuilderString::OnInfoChanged()
{
    // Installing fires this event again, now with the same first value: no loop.
    if (RoundedFirstValue(m_Info->GetMin()) != m_Enum.GetFirstValue())
    {
        Update();
    }
}

void CParamTextEnumValueBuilderString::Install(IParamValueToText* valueToText)
{
    if (!IsInstalled())
    {
        // The information deletes an object it owns when it is replaced: keep a copy to hand back.
        m_Previous.reset(m_Info->GetValueToText()->Clone());
    }
    m_Info->SetValueToText(valueToText, false);
}

bool CParamTextEnumValueBuilderString::IsInstalled() const
{
    const IParamValueToText* current = m_Info->GetValueToText();
    return current == &m_Enum || (current != nullptr && current == m_Fallback.Get());
}

} // namespace Morvane::DataModel::Objects
