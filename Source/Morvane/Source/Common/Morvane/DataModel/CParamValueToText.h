#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/IParamValueToText.h"

namespace Morvane::DataModel::Objects
{

// The general value-to-text object: a template in which "{value}" stands for the number ("{{" gives
// one "{"), a printf number format for one double, optional rounding to significant digits, an
// optional SI prefix that scales by powers of 1000, trailing-zero removal and an optional space before
// the prefix. Numbers are printed and read in the C locale whatever the host sets. Skins configure it
// through "value_format", "content", "value_suffix", "drop_trailing_zeros", "significant_digits" and
// "add_space_after_value"; each setter fires the changed event only when it changes something.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // Used whenever the number format is not one safe printf conversion of a double.
    static constexpr const char* kFallbackNumberFormat = "%.1f";
    static constexpr int kTextBufferSize = 512;

    CParamValueToText(const char* numberFormat, bool valueSuffix, const char* templateText);
    // Copies every setting except the value-format part, which starts empty; no listeners.
    CParamValueToText(const CParamValueToText& other);
    CParamValueToText& operator=(const CParamValueToText&) = delete;
    ~CParamValueToText() override = default;

    void ValueToText(double value, char*& text) const override;
    // Reads a double from the start of the text, then applies the SI prefix letter that follows the
    // number when the value suffix is set.
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    void SetTemplate(const char* templateText);
    // Also derives the value-format part: the flags, width and precision between "%" and the letter.
    void SetNumberFormat(const char* numberFormat);
    // A valid, non-empty part gives the number format "%" + part + "f"; anything else "%.1f".
    void SetValueFormat(const char* valueFormat);
    void SetValueSuffix(bool valueSuffix);
    // Below 1: no rounding.
    void SetSignificantDigits(int significantDigits);
    void SetDropTrailingZeros(bool dropTrailingZeros);
    void SetAddSpaceAfterValue(bool addSpaceAfterValue);

    const char* GetTemplate() const { return m_Template.GetString(); }
    const char* GetNumberFormat() const { return m_NumberFormat.GetString(); }
    const char* GetValueFormat() const { return m_ValueFormat.GetString(); }
    bool GetValueSuffix() const { return m_ValueSuffix; }
    Core::IEventProvider& GetChangedEvent() const { return m_ChangedEvent; }

    // True for the empty text and for flags from "-+ #0", at most 3 width digits, then optionally "."
    // and at most 3 precision digits, nothing else.
    static bool IsValidValueFormat(const char* valueFormat);
    // True when the format holds exactly one f, F, e, E, g or G conversion with valid flags, width and precision
    // and no other "%" than "%%".
    static bool IsValidNumberFormat(const char* numberFormat);

protected:
    // Scans the template, replacing each placeholder through AppendPlaceholder.
    void ExpandTemplate(double value, Core::CCharString& out) const;
    // Appends the text of a placeholder (braces included in its text); false copies it unchanged.
    virtual bool AppendPlaceholder(const Core::CCharString& placeholder, double value,
                                   Core::CCharString& out) const;
    // Appends the number as "{value}" shows it: rounding, prefix scaling, format, zeros, space, prefix.
    void AppendNumber(double value, Core::CCharString& out) const;
    void NotifyChanged() const { m_ChangedEvent.Notify(); }
    // Hands the text to a caller of ValueToText as a new array, "" included.
    static char* HandOut(Core::CCharString& text);

private:
    Core::CCharString m_Template;
    Core::CCharString m_NumberFormat;
    Core::CCharString m_ValueFormat;
    bool m_ValueSuffix;
    mutable Core::CEventProvider m_ChangedEvent;
    int m_SignificantDigits = -1;
    bool m_DropTrailingZeros = false;
    bool m_AddSpaceAfterValue = false;
};

// Shows a fixed off text for every value at or below the threshold; typing the off text gives the
// threshold. A value that is not a number is shown as a number.
class CParamValueToTextWithOffThreshold : public CParamValueToText
{
public:
    CParamValueToTextWithOffThreshold(double threshold, const char* numberFormat, const char* offText,
                                      bool valueSuffix, const char* templateText);
    CParamValueToTextWithOffThreshold(const CParamValueToTextWithOffThreshold& other) = default;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

private:
    Core::CCharString m_OffText;
    double m_Threshold;
};

// Shows a fixed off text for every value at or above the ceiling and for a value that is not a
// number; typing the off text gives the ceiling.
class CParamValueToTextWithOffCeiling : public CParamValueToText
{
public:
    CParamValueToTextWithOffCeiling(double ceiling, const char* numberFormat, const char* offText,
                                    bool valueSuffix, const char* templateText);
    CParamValueToTextWithOffCeiling(const CParamValueToTextWithOffCeiling& other) = default;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

private:
    Core::CCharString m_OffText;
    double m_Ceiling;
};

} // namespace Morvane::DataModel::Objects
