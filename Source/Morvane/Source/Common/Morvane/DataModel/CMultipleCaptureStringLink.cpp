#include "Morvane/DataModel/CMultipleCaptureStringLink.h"

namespace Morvane::DataModel::Objects
{

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
    if (m_Separator == (separator != nullptr ? separator : ""))
    {
        return;
    }
    m_Separator = separator;
    if (IsEnabled() && !m_ModifyOnly)
    {
        UpdateTargets(nullptr);
    }
}

void CMultipleCaptureStringLink::UpdateTargets(ISource*)
{
    Core::CCharString text;
    for (std::size_t i = 0; i < GetSourceCount(); ++i)
    {
        if (i > 0)
        {
            text.Append(m_Separator);
        }
        text.Append(GetSource(i)->GetValue());
    }
    // The origin gets the joined text too: its own text is only one part of it.
    for (std::size_t i = 0; i < GetTargetCount(); ++i)
    {
        GetTarget(i)->SetValue(text.GetString());
    }
}

} // namespace Morvane::DataModel::Objects
