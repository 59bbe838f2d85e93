#include "Morvane/DataModel/CParamValueToText.h"

#include "Morvane/DataModel/ParamType.h"

#include <cmath>
#include <cstring>

namespace Morvane::DataModel::Objects
{

namespace
{

const char kValuePlaceholder[] = "{value}";
// Characters that may precede an SI prefix letter in typed text.
const char kNumberCharacters[] = "0123456789.,+- ";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips the flags, width and precision of one printf conversion and returns the first character after
// them. Widths and precisions are bounded so that no conversion can ask for huge output.
const char* SkipConversion(const char* p)
{
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
    {
        ++p;
    }
    for (int digits = 0; digits < 3 && IsDigit(*p); ++digits)
    {
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        for (int digits = 0; digits < 3 && IsDigit(*p); ++digits)
        {
            ++p;
        }
    }
    return p;
}

struct SIPrefix
{
    int m_Group; // the power of 1000
    const char* m_Text;
};

const SIPrefix kPrefixes[] = {{-3, "n"}, {-2, "u"}, {-1, "m"}, {1, "k"}, {2, "M"}, {3, "G"}, {4, "T"}};

struct SIScale
{
    char m_Letter;
    double m_Factor;
};

const SIScale kScales[] = {{'T', 1e12}, {'G', 1e9},  {'M', 1e6}, {'k', 1e3},
                           {'m', 1e-3}, {'u', 1e-6}, {'n', 1e-9}};

} // namespace

CParamValueToText::CParamValueToText(const char* numberFormat, bool valueSuffix, const char* templateText)
    : m_Template(templateText), m_NumberFormat(numberFormat), m_ValueSuffix(valueSuffix)
{
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText(), m_Template(other.m_Template), m_NumberFormat(other.m_NumberFormat),
      m_ValueSuffix(other.m_ValueSuffix), m_SignificantDigits(other.m_SignificantDigits),
      m_DropTrailingZeros(other.m_DropTrailingZeros), m_AddSpaceAfterValue(other.m_AddSpaceAfterValue)
{
}

void CParamValueToText::ValueToText(double value, char*& text) const
{
    Core::CCharString result;
    ExpandTemplate(value, result);
    text = HandOut(result);
}

bool CParamValueToText::TextToValue(const char* text, double& value) const
{
    double parsed = 0.0;
    if (!ParseParamValueText(text, parsed, Real))
    {
        return false;
    }
    if (m_ValueSuffix && text != nullptr && text[0] != '\0')
    {
        // An exponent letter ends the skip, so "1e3k" stays 1000.
        const char letter = text[std::strspn(text, kNumberCharacters)];
        for (const SIScale& scale : kScales)
        {
            if (letter == scale.m_Letter)
            {
                parsed *= scale.m_Factor;
                break;
            }
        }
    }
    value = parsed;
    return true;
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

void CParamValueToText::SetTemplate(const char* templateText)
{
    if (m_Template != (templateText != nullptr ? templateText : ""))
    {
        m_Template = templateText;
        NotifyChanged();
    }
}

void CParamValueToText::SetNumberFormat(const char* numberFormat)
{
    if (m_NumberFormat == (numberFormat != nullptr ? numberFormat : ""))
    {
        return;
    }
    m_NumberFormat = numberFormat;
    const int length = m_NumberFormat.GetLength();
    if (length < 3)
    {
        m_ValueFormat.Empty();
    }
    else
    {
        m_ValueFormat.AssignSubString(m_NumberFormat, 1, length - 2);
        if (!IsValidValueFormat(m_ValueFormat))
        {
            m_ValueFormat.Empty();
        }
    }
    NotifyChanged();
}

void CParamValueToText::SetValueFormat(const char* valueFormat)
{
    const bool usable = valueFormat != nullptr && valueFormat[0] != '\0' && IsValidValueFormat(valueFormat);
    const char* part = usable ? valueFormat : "";
    if (m_ValueFormat == part)
    {
        return;
    }
    m_ValueFormat = part;
    if (usable)
    {
        m_NumberFormat = "%";
        m_NumberFormat.Append(m_ValueFormat);
        m_NumberFormat.Append("f");
    }
    else
    {
        m_NumberFormat = kFallbackNumberFormat;
    }
    NotifyChanged();
}

void CParamValueToText::SetValueSuffix(bool valueSuffix)
{
    if (m_ValueSuffix != valueSuffix)
    {
        m_ValueSuffix = valueSuffix;
        NotifyChanged();
    }
}

void CParamValueToText::SetSignificantDigits(int significantDigits)
{
    if (m_SignificantDigits != significantDigits)
    {
        m_SignificantDigits = significantDigits;
        NotifyChanged();
    }
}

void CParamValueToText::SetDropTrailingZeros(bool dropTrailingZeros)
{
    if (m_DropTrailingZeros != dropTrailingZeros)
    {
        m_DropTrailingZeros = dropTrailingZeros;
        NotifyChanged();
    }
}

void CParamValueToText::SetAddSpaceAfterValue(bool addSpaceAfterValue)
{
    if (m_AddSpaceAfterValue != addSpaceAfterValue)
    {
        m_AddSpaceAfterValue = addSpaceAfterValue;
        NotifyChanged();
    }
}

bool CParamValueToText::IsValidValueFormat(const char* valueFormat)
{
    return valueFormat == nullptr || *SkipConversion(valueFormat) == '\0';
}

bool CParamValueToText::IsValidNumberFormat(const char* numberFormat)
{
    if (numberFormat == nullptr)
    {
        return false;
    }
    int conversions = 0;
    for (const char* p = numberFormat; *p != '\0';)
    {
        if (*p != '%')
        {
            ++p;
            continue;
        }
        if (p[1] == '%')
        {
            p += 2;
            continue;
        }
        p = SkipConversion(p + 1);
        if (*p == '\0' || std::strchr("fFeEgG", *p) == nullptr)
        {
            return false;
        }
        ++conversions;
        ++p;
    }
    return conversions == 1;
}

void CParamValueToText::ExpandTemplate(double value, Core::CCharString& out) const
{
    const char* text = m_Template.GetString();
    const int length = m_Template.GetLength();
    int position = 0;
    while (position < length)
    {
        const char c = text[position];
        if (c != '{')
        {
            out.Append(&text[position], 1);
            ++position;
            continue;
        }
        if (text[position + 1] == '{')
        {
            out.Append("{");
            position += 2;
            continue;
        }
        const int close = m_Template.Find('}', position + 1);
        if (close < 0)
        {
            out.Append("{");
            ++position;
            continue;
        }
        Core::CCharString placeholder;
        placeholder.AssignSubString(m_Template, position, close);
        if (!AppendPlaceholder(placeholder, value, out))
        {
            out.Append(placeholder);
        }
        position = close + 1;
    }
}

bool CParamValueToText::AppendPlaceholder(const Core::CCharString& placeholder, double value,
                                          Core::CCharString& out) const
{
    if (placeholder != kValuePlaceholder)
    {
        return false;
    }
    AppendNumber(value, out);
    return true;
}

void CParamValueToText::AppendNumber(double value, Core::CCharString& out) const
{
    if (m_SignificantDigits >= 1)
    {
        value = RoundToSignificantDigits(value, m_SignificantDigits);
    }
    const char* prefix = "";
    // Zero, negative, infinite and NaN values have no usable logarithm and keep their scale.
    if (m_ValueSuffix && value > 0.0 && std::isfinite(value))
    {
        const int exponent = static_cast<int>(std::log10(value));
        const int group = exponent / 3;
        for (const SIPrefix& candidate : kPrefixes)
        {
            if (candidate.m_Group == group)
            {
                // The scale factor is single precision on purpose: stored texts were made that way.
                const float factor = std::pow(10.0f, static_cast<float>(-3 * group));
                value *= factor;
                prefix = candidate.m_Text;
                break;
            }
        }
    }

    Core::CCharString number;
    number.Format(IsValidNumberFormat(m_NumberFormat) ? m_NumberFormat.GetString() : kFallbackNumberFormat,
                  value);
    number.Truncate(kTextBufferSize - 1);

    if (m_DropTrailingZeros && std::strpbrk(number.GetString(), ".,") != nullptr)
    {
        const int keep = m_SignificantDigits >= 1 ? m_SignificantDigits + 1 : 1;
        int length = number.GetLength();
        const char* digits = number.GetString();
        while (length > keep && digits[length - 1] == '0')
        {
            --length;
        }
        if (length > 0 && (digits[length - 1] == '.' || digits[length - 1] == ','))
        {
            --length;
        }
        number.Truncate(length);
    }

    out.Append(number);
    if (m_AddSpaceAfterValue)
    {
        out.Append(" ");
    }
    out.Append(prefix);
}

char* CParamValueToText::HandOut(Core::CCharString& text)
{
    char* buffer = text.Detach();
    return buffer != nullptr ? buffer : text.CreateCopy();
}

CParamValueToTextWithOffThreshold::CParamValueToTextWithOffThreshold(double threshold,
                                                                     const char* numberFormat,
                                                                     const char* offText, bool valueSuffix,
                                                                     const char* templateText)
    : CParamValueToText(numberFormat, valueSuffix, templateText), m_OffText(offText), m_Threshold(threshold)
{
}

void CParamValueToTextWithOffThreshold::ValueToText(double value, char*& text) const
{
    if (value <= m_Threshold)
    {
        text = m_OffText.CreateCopy();
        return;
    }
    CParamValueToText::ValueToText(value, text);
}

bool CParamValueToTextWithOffThreshold::TextToValue(const char* text, double& value) const
{
    if (text != nullptr && m_OffText == text)
    {
        value = m_Threshold;
        return true;
    }
    return CParamValueToText::TextToValue(text, value);
}

IParamValueToText* CParamValueToTextWithOffThreshold::Clone() const
{
    return new CParamValueToTextWithOffThreshold(*this);
}

CParamValueToTextWithOffCeiling::CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat,
                                                                 const char* offText, bool valueSuffix,
                                                                 const char* templateText)
    : CParamValueToText(numberFormat, valueSuffix, templateText), m_OffText(offText), m_Ceiling(ceiling)
{
}

void CParamValueToTextWithOffCeiling::ValueToText(double value, char*& text) const
{
    if (value >= m_Ceiling || std::isnan(value))
    {
        text = m_OffText.CreateCopy();
        return;
    }
    CParamValueToText::ValueToText(value, text);
}

bool CParamValueToTextWithOffCeiling::TextToValue(const char* text, double& value) const
{
    if (text != nullptr && m_OffText == text)
    {
        value = m_Ceiling;
        return true;
    }
    return CParamValueToText::TextToValue(text, value);
}

IParamValueToText* CParamValueToTextWithOffCeiling::Clone() const
{
    return new CParamValueToTextWithOffCeiling(*this);
}

} // namespace Morvane::DataModel::Objects
