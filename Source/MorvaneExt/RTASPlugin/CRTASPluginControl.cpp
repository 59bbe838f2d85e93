/*
 * Presents a parameter adapter to the host as a numbered control, with its value, step count, name
 * and texts. The adapter does the value mapping, so host values computed here agree with those it
 * reports itself. Texts are converted by the parameter's own value-to-text object, then shortened
 * to the host's limit. The constructor already reads the adapter's information and mapping, so the
 * adapter has to be bound before the control is built, and has to outlive it.
 */
#include "MorvaneExt/RTASPlugin/CRTASPluginControl.h"

#include "Morvane/Core/StringHelpers.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace MorvaneExt::RTASPlugin
{

namespace
{

// Control names and value texts are shortened letter by letter, punctuation kept.
constexpr bool kControlTextWordMode = false;

void WriteShortened(char* buffer, std::int32_t maxChars, const std::string& text)
{
    if (buffer == nullptr || maxChars < 0)
    {
        return;
    }
    const Morvane::Core::CCharString shortened =
        Morvane::Core::ShortenName(Morvane::Core::CCharString(text.c_str()), maxChars, kControlTextWordMode);
    MvPlatform::CopyControlText(buffer, maxChars, shortened.GetString());
}

} // namespace

CRTASPluginControl::CRTASPluginControl(CRTASParamAdapter* adapter, bool output)
    : m_Adapter(adapter), m_Output(output)
{
    // Starts from the declared default; a different value already held by the adapter is not
    // picked up here.
    StoreValue(m_Adapter->ValueToHost(m_Adapter->GetInfo().GetDefault()));
}

void CRTASPluginControl::SetParamValue(double value)
{
    StoreValue(m_Adapter->ValueToHost(value));
}

std::uint32_t CRTASPluginControl::GetID() const
{
    return static_cast<std::uint32_t>(m_Adapter->GetControlNumber());
}

std::int32_t CRTASPluginControl::GetNumSteps() const
{
    const auto& info = m_Adapter->GetInfo();
    switch (info.GetType())
    {
        case Morvane::DataModel::Objects::Boolean:
        case Morvane::DataModel::Objects::TwoState:
            return 2;
        case Morvane::DataModel::Objects::Integer:
        {
            // Both ends count, so a range of 0 to 10 gives 11 positions, and fabs gives the same
            // for 10 to 0. The comparison that follows is negated so that a NaN also takes the
            // early return and never reaches the cast.
            const double positions = std::fabs(info.GetMax() - info.GetMin()) + 1.0;
            // A range too wide for the host's count is shown as continuous as far as it can count.
            if (!(positions < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
            {
                return std::numeric_limits<std::int32_t>::max();
            }
            return static_cast<std::int32_t>(positions);
        }
        default:
            return kRealSteps;
    }
}

std::int32_t CRTASPluginControl::GetValueFromText(const char* text) const
{
    const auto* valueToText = m_Adapter->GetInfo().GetValueToText();
    double value = 0.0;
    // Text that is missing or cannot be converted leaves the control where it is, because the
    // caller gets the current host value back.
    if (text == nullptr || valueToText == nullptr || !valueToText->TextToValue(text, value))
    {
        return GetValue();
    }
    return m_Adapter->ValueToHost(value);
}

void CRTASPluginControl::GetNameOfLength(char* name, std::int32_t maxChars) const
{
    std::string text = m_Output && maxChars >= kOutputPrefixMinLength ? kOutputPrefix : "";
    const char* parameterName = m_Adapter->GetInfo().GetName();
    text += parameterName != nullptr ? parameterName : "";
    WriteShortened(name, maxChars, text);
}

bool CRTASPluginControl::IsContinuous() const
{
    // These are the same types that GetNumSteps handles as stepped, so the two lists have to
    // change together.
    const auto type = m_Adapter->GetInfo().GetType();
    return type != Morvane::DataModel::Objects::Boolean && type != Morvane::DataModel::Objects::Integer &&
           type != Morvane::DataModel::Objects::TwoState;
}

void CRTASPluginControl::GetValueString(char* text, std::int32_t maxChars, std::int32_t value) const
{
    if (text == nullptr)
    {
        return;
    }
    const auto& info = m_Adapter->GetInfo();
    std::string valueText;
    if (const auto* valueToText = info.GetValueToText())
    {
        char* formatted = nullptr;
        valueToText->ValueToText(m_Adapter->HostToValue(value), formatted);
        // Takes over the array that ValueToText allocated, so it is freed once its text has been
        // copied.
        const std::unique_ptr<char[]> owned(formatted);
        valueText = formatted != nullptr ? formatted : "";
    }
    const char* unit = info.GetUnit();
    if (unit != nullptr && unit[0] != '\0')
    {
        // The unit is added before shortening, so value and unit share the limit: "3.5" with the
        // unit "dB" needs room for "3.5 dB".
        valueText += ' ';
        valueText += unit;
    }
    WriteShortened(text, maxChars, valueText);
}

} // namespace MorvaneExt::RTASPlugin
