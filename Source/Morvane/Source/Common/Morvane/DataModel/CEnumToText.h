#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/DataModel/IParamValueToText.h"

namespace Morvane::DataModel::Objects
{

// The value-to-text object of enumerated parameters: the value first + i names item i of a list given
// as one text with ";" between the items ("Sine;Triangle", "Off;On"). Other values show
// "Out Of Bounds". Typed text matches the item names, without regard to case unless set otherwise,
// and a typed integer is taken as the value itself.
class CEnumToText : public virtual IParamValueToText
{
public:
    static constexpr const char* kOutOfBoundsText = "Out Of Bounds";

    explicit CEnumToText(const char* items, int firstValue = 0);
    CEnumToText(const CEnumToText& other) = default;
    CEnumToText& operator=(const CEnumToText&) = delete;
    ~CEnumToText() override = default;

    void ValueToText(double value, char*& text) const override;
    bool TextToValue(const char* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Splits at every ";": adjacent, leading and trailing separators give empty items, and an empty
    // text gives no items.
    void SetItems(const char* items, int firstValue);
    void SetCaseSensitive(bool caseSensitive) { m_CaseSensitive = caseSensitive; }
    int GetFirstValue() const { return m_FirstValue; }
    int GetItemsCount() const { return m_Items.GetCount(); }

private:
    Core::TDynamicVector<Core::CCharString> m_Items;
    int m_FirstValue = 0;
    bool m_CaseSensitive = false;
};

} // namespace Morvane::DataModel::Objects
