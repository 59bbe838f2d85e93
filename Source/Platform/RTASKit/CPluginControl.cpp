/*
 * Converts between positions, host values and texts, and supplies the default behaviour of a
 * control. The base class keeps one atomic host value and answers the remaining questions with
 * constants or from its constructor arguments; the on/off control replaces the steps, the
 * continuity and both text conversions. Names and value texts leave through CopyControlText, which
 * enforces the buffer limit in one place.
 */
#include "Platform/RTASKit/CPluginControl.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace MvPlatform
{

namespace
{

constexpr double kHostValueSpan = 4294967295.0; // INT32_MAX - INT32_MIN
constexpr double kHostValueMinimum = -2147483648.0;

} // namespace

int32_t NormalizedToHostValue(double position)
{
    // Written as a negated comparison so that NaN also lands here; it would otherwise reach the
    // integer cast below, where its result is undefined.
    if (!(position > 0.0))
    {
        return INT32_MIN;
    }
    if (position >= 1.0)
    {
        return INT32_MAX;
    }
    // Round in the unsigned span first so that both ends are reached exactly.
    const double offset = std::floor(position * kHostValueSpan + 0.5);
    // Position 0.5 gives offset 2147483648 after rounding, and adding the minimum makes it host
    // value 0.
    return static_cast<int32_t>(static_cast<int64_t>(offset + kHostValueMinimum));
}

double HostValueToNormalized(int32_t value)
{
    // Computed in double, since value minus INT32_MIN can exceed the int32_t range. Host value 0
    // gives slightly more than 0.5 and converts back to 0.
    return (static_cast<double>(value) - kHostValueMinimum) / kHostValueSpan;
}

void CopyControlText(char* buffer, int32_t maxChars, const char* text)
{
    if (buffer == nullptr || maxChars < 0)
    {
        return;
    }
    size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length > static_cast<size_t>(maxChars))
    {
        length = static_cast<size_t>(maxChars);
    }
    if (length > 0)
    {
        std::memcpy(buffer, text, length);
    }
    buffer[length] = '\0';
}

std::string SelectNameOfLength(const char* names, int32_t maxChars)
{
    if (names == nullptr || maxChars <= 0)
    {
        return std::string();
    }
    const std::string all(names);
    std::string last;
    size_t start = 0;
    // The comparison includes the end so that a trailing line feed yields an empty last name. For
    // "Frequency\nFreq\nFrq", maxChars 4 returns "Freq", while maxChars 2 fits none and ends with
    // "Fr".
    while (start <= all.size())
    {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
        {
            end = all.size();
        }
        last = all.substr(start, end - start);
        if (last.size() <= static_cast<size_t>(maxChars))
        {
            return last;
        }
        start = end + 1;
    }
    return last.substr(0, static_cast<size_t>(maxChars));
}

CPluginControl::CPluginControl() : CPluginControl(0, "", 0, true) {}

CPluginControl::CPluginControl(uint32_t id, const char* names, int32_t defaultValue, bool automatable)
    : m_Id(id), m_Names(names == nullptr ? "" : names), m_Automatable(automatable), m_Value(defaultValue)
{
}

CPluginControl::~CPluginControl() = default;

uint32_t CPluginControl::GetID() const
{
    return m_Id;
}

int32_t CPluginControl::GetValue() const
{
    // Relaxed order makes the value itself atomic but orders no other data; do not use it to
    // signal that something else is ready.
    return m_Value.load(std::memory_order_relaxed);
}

void CPluginControl::SetValue(int32_t value)
{
    // Stores the value as given, without clamping or rounding to steps. A derived class that
    // overrides this can still store through StoreValue.
    StoreValue(value);
}

int32_t CPluginControl::GetNumSteps() const
{
    return 1024;
}

int32_t CPluginControl::GetValueFromText(const char*) const
{
    // The base control does not parse text, so any entry resolves to the current value.
    return GetValue();
}

bool CPluginControl::IsAutomatable() const
{
    return m_Automatable;
}

void CPluginControl::GetNameOfLength(char* name, int32_t maxChars) const
{
    // The temporary string lives until the end of the full statement, so its characters are still
    // valid while they are copied.
    CopyControlText(name, maxChars, SelectNameOfLength(m_Names.c_str(), maxChars).c_str());
}

int32_t CPluginControl::GetOrientation() const
{
    return 0;
}

int32_t CPluginControl::GetColourGroup() const
{
    return 0;
}

bool CPluginControl::IsContinuous() const
{
    return true;
}

void CPluginControl::GetValueString(char* text, int32_t maxChars, int32_t value) const
{
    // The longest result, "-2147483648", needs 11 characters and the terminating zero.
    char number[16];
    std::snprintf(number, sizeof(number), "%d", value);
    CopyControlText(text, maxChars, number);
}

bool CPluginControl::HasValueText() const
{
    return true;
}

CPluginControl_OnOff::CPluginControl_OnOff(uint32_t id, const char* names, bool defaultOn, bool automatable)
    : CPluginControl(id, names, defaultOn ? INT32_MAX : INT32_MIN, automatable)
{
}

int32_t CPluginControl_OnOff::GetNumSteps() const
{
    return 2;
}

int32_t CPluginControl_OnOff::GetValueFromText(const char* text) const
{
    if (text != nullptr && strcasecmp(text, kOnText) == 0)
    {
        return INT32_MAX;
    }
    if (text != nullptr && strcasecmp(text, kOffText) == 0)
    {
        return INT32_MIN;
    }
    return GetValue();
}

bool CPluginControl_OnOff::IsContinuous() const
{
    return false;
}

void CPluginControl_OnOff::GetValueString(char* text, int32_t maxChars, int32_t value) const
{
    // The middle value 0 counts as off; only values from 1 upwards show "On".
    CopyControlText(text, maxChars, value > 0 ? kOnText : kOffText);
}

} // namespace MvPlatform
