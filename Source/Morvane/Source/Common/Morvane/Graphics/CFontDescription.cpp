/*
 * Stores the properties of a font and notifies one change event when they change. Single setters
 * compare, store and then notify, so listeners read the new value. Copying a whole description
 * first asks whether both name the same font, and otherwise replaces the fields together with a
 * single notification. That same comparison, with a hash of the family name, lets descriptions
 * serve as hash-map keys.
 */
#include "Morvane/Graphics/CFontDescription.h"

#include "Morvane/CoreUtilities/CCharStringHash.h"

#include <cmath>
#include <cstring>

namespace Morvane::Graphics
{

CFontDescription::CFontDescription(const CFontDescription& other)
    : CFontDescription(static_cast<const IFontDescription&>(other))
{
}

CFontDescription::CFontDescription(const IFontDescription& other)
{
    Copy(other);
}

// Writes the fields directly and leaves the notification to the caller, so a multi-field copy is
// not seen half done.
void CFontDescription::Copy(const IFontDescription& other)
{
    m_Name = other.GetName();
    m_Size = other.GetSize();
    m_SizeMode = other.GetSizeMode();
    m_Italic = other.IsItalic();
    m_Quality = other.GetQuality();
    m_AuxiliaryFlag = other.GetAuxiliaryFlag();
    m_Underline = other.IsUnderline();
    m_Weight = other.GetWeight();
}

void CFontDescription::SetName(const char* family)
{
    // A null family counts as the empty name, so setting null on a new description changes
    // nothing.
    const char* text = family != nullptr ? family : "";
    if (std::strcmp(m_Name.GetString(), text) != 0)
    {
        m_Name = text;
        m_ChangeEvent.Notify();
    }
}

void CFontDescription::SetSize(int size, int mode)
{
    // Size and mode are compared as a pair, so 16 in one mode replaced by 16 in another still
    // notifies.
    if (size != m_Size || mode != m_SizeMode)
    {
        m_Size = size;
        m_SizeMode = mode;
        m_ChangeEvent.Notify();
    }
}

namespace
{
template <class T>
void Store(T& field, T value, const Core::CEventProvider& changed)
{
    if (field != value)
    {
        field = value;
        changed.Notify();
    }
}
} // namespace

void CFontDescription::SetQuality(int quality)
{
    Store(m_Quality, quality, m_ChangeEvent);
}

void CFontDescription::SetWeight(int weight)
{
    Store(m_Weight, weight, m_ChangeEvent);
}

void CFontDescription::SetItalic(bool italic)
{
    Store(m_Italic, italic, m_ChangeEvent);
}

void CFontDescription::SetUnderline(bool underline)
{
    Store(m_Underline, underline, m_ChangeEvent);
}

void CFontDescription::SetAuxiliaryFlag(bool flag)
{
    Store(m_AuxiliaryFlag, flag, m_ChangeEvent);
}

void CFontDescription::CopyFrom(const IFontDescription& other)
{
    if (IsSameFont(*this, other))
    {
        return;
    }
    Copy(other);
    m_ChangeEvent.Notify();
}

void CFontDescription::CopyFrom(const CFontDescription& other)
{
    // The cast selects the interface overload, which does the work; without it this function would
    // call itself.
    CopyFrom(static_cast<const IFontDescription&>(other));
}

std::uint32_t CFontDescription::Hash(const IFontDescription& description)
{
    // Only the family enters the hash. Equal fonts may carry different size numbers in different
    // modes, so hashing the raw size would break lookups; sizes and styles of one family share a
    // hash and are told apart by IsSameFont.
    return CoreUtilities::CCharStringHash::Hash(description.GetName());
}

int CFontDescription::PointSize(int size, int mode)
{
    // Rounds up: 16 becomes 12, and 15 (11.25) also becomes 12. Other modes return the size
    // unchanged.
    return mode == kFontSizeModeNormal ? static_cast<int>(std::ceil(size * 0.75)) : size;
}

bool CFontDescription::IsSameFont(const IFontDescription& first, const IFontDescription& second)
{
    if (std::strcmp(first.GetName(), second.GetName()) != 0 || first.GetWeight() != second.GetWeight() ||
        first.IsItalic() != second.IsItalic())
    {
        return false;
    }
    int firstSize = first.GetSize();
    int secondSize = second.GetSize();
    // Only differing modes convert: two mode-0 sizes compare as given.
    if (first.GetSizeMode() != second.GetSizeMode())
    {
        // Only the side in the normal mode is converted, so 16 there matches 12 in the character
        // mode.
        firstSize = first.GetSizeMode() == kFontSizeModeNormal ? PointSize(firstSize, kFontSizeModeNormal) : firstSize;
        secondSize =
            second.GetSizeMode() == kFontSizeModeNormal ? PointSize(secondSize, kFontSizeModeNormal) : secondSize;
    }
    return firstSize == secondSize;
}

} // namespace Morvane::Graphics
