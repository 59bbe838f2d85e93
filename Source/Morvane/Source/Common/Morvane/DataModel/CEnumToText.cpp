/*
 * Converts between the numbers of an enumerated parameter and their item names. SetItems splits
 * the list once, and both directions then work on the same items offset by the first value. Typed
 * text is tried as a name first and as an integer second.
 */
#include "Morvane/DataModel/CEnumToText.h"

#include "Morvane/DataModel/ParamType.h"

#include <cmath>

namespace Morvane::DataModel::Objects
{

CEnumToText::CEnumToText(const char* items, int firstValue)
{
    SetItems(items, firstValue);
}

void CEnumToText::ValueToText(double value, char*& text) const
{
    // Halves away from zero, then truncated: -0.5 gives -1. The index stays a double until it is known
    // to lie among the items, so NaN, infinities and huge values show the out-of-bounds text.
    const double rounded = std::trunc(value < 0.0 ? value - 0.5 : value + 0.5);
    const double index = rounded - m_FirstValue;
    // With "Off;On" and first value 1, 2.4 rounds to 2 and gives index 1, "On"; 3 gives index 2
    // and fails the test.
    if (index >= 0.0 && index < m_Items.GetCount())
    {
        text = m_Items[static_cast<int>(index)].CreateCopy();
        return;
    }
    text = Core::CCharString(kOutOfBoundsText).CreateCopy();
}

bool CEnumToText::TextToValue(const char* text, double& value) const
{
    if (text != nullptr && m_Items.GetCount() > 0)
    {
        Core::CCharString typed(text);
        if (!m_CaseSensitive)
        {
            typed.MakeUpper();
        }
        for (int i = 0; i < m_Items.GetCount(); ++i)
        {
            // Works on a copy, so the stored spelling that ValueToText shows is kept.
            Core::CCharString item(m_Items[i]);
            if (!m_CaseSensitive)
            {
                item.MakeUpper();
            }
            if (item == typed)
            {
                // The first match wins: in "A;B;A" a typed "a" gives the first value plus 0.
                value = static_cast<double>(m_FirstValue) + i;
                return true;
            }
        }
    }
    // Also reached with null text or an empty list.
    return ParseParamValueText(text, value, Integer);
}

IParamValueToText* CEnumToText::Clone() const
{
    return new CEnumToText(*this);
}

void CEnumToText::SetItems(const char* items, int firstValue)
{
    const Core::CCharString source(items);
    Core::CCharStringTokenizer tokenizer(source, ';');
    int count = 0;
    for (tokenizer.Start(); !tokenizer.IsEnd(); tokenizer.Next())
    {
        ++count;
    }
    // The first pass only counts, so the vector is sized once before the second pass fills it.
    m_Items.Resize(count, true);
    int index = 0;
    for (tokenizer.Start(); !tokenizer.IsEnd(); tokenizer.Next())
    {
        m_Items[index++] = tokenizer.GetToken();
    }
    m_FirstValue = firstValue;
}

} // namespace Morvane::DataModel::Objects
