#include "Morvane/Serialization/CXmlBaseDataObject.h"

#include "Morvane/Core/BaseEncoding.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

#include <tinyxml2.h>

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <memory>

namespace Morvane::Serialization
{

namespace
{

// The shortest XML names tinyxml2 parses back; anything else prints but never loads again.
bool IsNameStartChar(unsigned char c)
{
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool IsNameChar(unsigned char c)
{
    return IsNameStartChar(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool IsXmlName(const char* name)
{
    if (name == nullptr || !IsNameStartChar(static_cast<unsigned char>(name[0])))
    {
        return false;
    }
    for (const char* c = name + 1; *c != 0; ++c)
    {
        if (!IsNameChar(static_cast<unsigned char>(*c)))
        {
            return false;
        }
    }
    return true;
}

// tinyxml2 adds an attribute only after walking the element's whole attribute list, and its API has
// no append: a list of n numbers written as attributes would cost n walks of up to n entries. A level
// that alone writes its fresh element keeps the list's last attribute and links each new one after
// it. The two links are private members of tinyxml2; explicit instantiation may name them, because
// access is not checked there, and a renamed member fails to compile rather than misbehave.
struct SRootAttributeLink
{
    using Type = tinyxml2::XMLAttribute* tinyxml2::XMLElement::*;
    friend Type Member(SRootAttributeLink);
};

struct SNextAttributeLink
{
    using Type = tinyxml2::XMLAttribute* tinyxml2::XMLAttribute::*;
    friend Type Member(SNextAttributeLink);
};

template <class Link, typename Link::Type member>
struct TExposedMember
{
    friend typename Link::Type Member(Link) { return member; }
};

template struct TExposedMember<SRootAttributeLink, &tinyxml2::XMLElement::_rootAttribute>;
template struct TExposedMember<SNextAttributeLink, &tinyxml2::XMLAttribute::_next>;

tinyxml2::XMLAttribute* LastAttributeOf(tinyxml2::XMLElement* element)
{
    tinyxml2::XMLAttribute* last = nullptr;
    for (tinyxml2::XMLAttribute* attribute = element->*Member(SRootAttributeLink{}); attribute != nullptr;
         attribute = attribute->*Member(SNextAttributeLink{}))
    {
        last = attribute;
    }
    return last;
}

// Appends an attribute of a name the element does not have after its last one (null when it has
// none) and answers the new last attribute. SetAttribute makes the attribute on a list that is
// empty for the moment, so it searches nothing.
tinyxml2::XMLAttribute* AppendNewAttribute(tinyxml2::XMLElement* element, tinyxml2::XMLAttribute* last,
                                           const char* name, const char* text)
{
    tinyxml2::XMLAttribute*& root = element->*Member(SRootAttributeLink{});
    tinyxml2::XMLAttribute* const first = root;
    root = nullptr;
    element->SetAttribute(name, text);
    tinyxml2::XMLAttribute* const made = root;
    if (first != nullptr)
    {
        root = first;
        last->*Member(SNextAttributeLink{}) = made;
    }
    return made;
}

bool IsBlank(const char* text)
{
    for (; *text != 0; ++text)
    {
        if (std::strchr(" \t\n\v\f\r", *text) == nullptr)
        {
            return false;
        }
    }
    return true;
}

// Numbers are read the same whatever locale the host process has set.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::int64_t ParseInt64(const char* text)
{
    // strtoll skips white space, takes a sign and the digits as far as they go, gives 0 without
    // digits and saturates out of range.
    return strtoll_l(text, nullptr, 10, ClassicLocale());
}

std::int32_t ParseInt32(const char* text)
{
    const std::int64_t value = ParseInt64(text);
    if (value > std::numeric_limits<std::int32_t>::max())
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min())
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

template <class T>
bool FormatGeneral(T value, int precision, char* buffer, int bufferSize)
{
    if (buffer == nullptr || bufferSize < 1)
    {
        return false;
    }
    // %g style in the classic locale: fixed unless the exponent is below -4 or at least the
    // precision, trailing zeros dropped, exponent with a sign and at least two digits.
    const auto result =
        std::to_chars(buffer, buffer + bufferSize - 1, value, std::chars_format::general, precision);
    if (result.ec != std::errc())
    {
        return false;
    }
    *result.ptr = 0;
    return true;
}

template <class T>
bool FormatInteger(T value, char* buffer, int bufferSize)
{
    const auto result = std::to_chars(buffer, buffer + bufferSize - 1, value);
    if (result.ec != std::errc())
    {
        return false;
    }
    *result.ptr = 0;
    return true;
}

// A typed read of a text: none fails; an empty or blank one leaves the value as it was; any other
// gives the parsed value, whether or not the text held a number.
template <class T, class Parse>
bool ReadNumber(const char* text, T& value, Parse parse)
{
    if (text == nullptr)
    {
        return false;
    }
    if (!IsBlank(text))
    {
        value = parse(text);
    }
    return true;
}

char* CopyText(const char* text)
{
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

constexpr int kNumberBufferSize = 64;
// Significant digits of the written forms; stored files depend on them.
constexpr int kFloatDigits = 11;
constexpr int kDoubleDigits = 20;

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(tinyxml2::XMLElement* element, std::int32_t layout,
                                       const Containers::IConstNamedAttributes* namedAttributes,
                                       bool incremental)
    : m_Element(element), m_Layout(layout), m_NamedAttributes(namedAttributes), m_Incremental(incremental)
{
}

bool CXmlBaseDataObject::IsIncremental() const
{
    return m_Incremental;
}

const Containers::IConstNamedAttributes* CXmlBaseDataObject::GetNamedAttributes() const
{
    return m_NamedAttributes;
}

bool CXmlBaseDataObject::AcceptsName(const char* name) const
{
    if (name == nullptr)
    {
        return false;
    }
    // The typed-element layout keeps the name in an attribute value, where any text is safe.
    return m_Layout == kTypedElementLayout || IsXmlName(name);
}

tinyxml2::XMLElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (tinyxml2::XMLElement* child = m_Element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        if (m_Layout == kTypedElementLayout)
        {
            const char* childName = child->Attribute("name");
            if (childName != nullptr && std::strcmp(childName, name) == 0)
            {
                return child;
            }
        }
        else if (std::strcmp(child->Name(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

const char* CXmlBaseDataObject::FindText(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
    {
        return nullptr;
    }
    if (m_Layout == kAttributeLayout)
    {
        return m_Element->Attribute(name);
    }
    const tinyxml2::XMLElement* child = FindChild(name);
    return child != nullptr ? child->GetText() : nullptr;
}

bool CXmlBaseDataObject::Exists(const char* name) const
{
    if (m_Element == nullptr || name == nullptr)
    {
        return false;
    }
    if (m_Layout == kAttributeLayout && m_Element->FindAttribute(name) != nullptr)
    {
        return true;
    }
    return FindChild(name) != nullptr;
}

bool CXmlBaseDataObject::Remove(const char* name)
{
    if (m_Element == nullptr)
    {
        return false;
    }
    if (name == nullptr)
    {
        return true;
    }
    if (m_TracksNames && m_WrittenNames.erase(name) == 0)
    {
        return true;
    }
    if (m_Layout == kAttributeLayout)
    {
        m_Element->DeleteAttribute(name);
        m_LastAttribute = nullptr;
    }
    if (tinyxml2::XMLElement* child = FindChild(name))
    {
        m_Element->DeleteChild(child);
    }
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (m_Element == nullptr)
    {
        return;
    }
    if (m_Layout == kAttributeLayout)
    {
        while (const tinyxml2::XMLAttribute* attribute = m_Element->FirstAttribute())
        {
            m_Element->DeleteAttribute(attribute->Name());
        }
    }
    m_Element->DeleteChildren();
    m_WrittenNames.clear();
    m_LastAttribute = nullptr;
}

const char* CXmlBaseDataObject::GetElementName() const
{
    return m_Element != nullptr ? m_Element->Name() : nullptr;
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    return ReadNumber(FindText(name), value, [](const char* text) { return ParseInt64(text) != 0; });
}

bool CXmlBaseDataObject::ReadInt(const char* name, std::int32_t& value) const
{
    return ReadNumber(FindText(name), value, ParseInt32);
}

bool CXmlBaseDataObject::ReadInt64(const char* name, std::int64_t& value) const
{
    return ReadNumber(FindText(name), value, ParseInt64);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    return ReadNumber(FindText(name), value,
                      [](const char* text) { return strtof_l(text, nullptr, ClassicLocale()); });
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    return ReadNumber(FindText(name), value,
                      [](const char* text) { return strtod_l(text, nullptr, ClassicLocale()); });
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& value) const
{
    if (!Exists(name))
    {
        return false;
    }
    const char* text = FindText(name);
    value = CopyText(text != nullptr ? text : "");
    return true;
}

CXmlBaseDataObject::BytesResult CXmlBaseDataObject::DecodeBytes(const char* name, void*& data,
                                                                std::int32_t& size) const
{
    if (!Exists(name))
    {
        return BytesResult::kAbsent;
    }
    data = nullptr;
    size = 0;
    const char* text = FindText(name);
    if (text == nullptr)
    {
        return BytesResult::kNoText;
    }
    int count = 0;
    unsigned char* block = Core::Base64Decode(text, &count);
    if (block == nullptr)
    {
        return BytesResult::kMalformed;
    }
    data = block;
    size = count;
    return BytesResult::kDecoded;
}

bool CXmlBaseDataObject::ReadBytes(const char* name, void*& data, std::int32_t& size) const
{
    // A name present without text reads as an empty block; a text that does not decode fails, so
    // that no caller reads a count of bytes from a null block.
    const BytesResult result = DecodeBytes(name, data, size);
    return result == BytesResult::kDecoded || result == BytesResult::kNoText;
}

bool CXmlBaseDataObject::ReadBytes(const char* name, void*& data, std::uint32_t& size) const
{
    std::int32_t count = 0;
    const BytesResult result = DecodeBytes(name, data, count);
    if (result == BytesResult::kAbsent)
    {
        return false;
    }
    size = static_cast<std::uint32_t>(count);
    return result == BytesResult::kDecoded || result == BytesResult::kNoText;
}

bool CXmlBaseDataObject::ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const
{
    if (!Exists(name))
    {
        return false;
    }
    const char* text = FindText(name);
    if (text == nullptr)
    {
        size = 0;
        return true;
    }
    int count = 0;
    const std::unique_ptr<unsigned char[]> block(Core::Base64Decode(text, &count));
    if (block == nullptr)
    {
        return false;
    }
    const auto needed = static_cast<std::uint32_t>(count);
    if (buffer == nullptr)
    {
        size = needed;
        return true;
    }
    if (size < needed)
    {
        size = needed;
        return false;
    }
    std::memcpy(buffer, block.get(), needed);
    size = needed;
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    tinyxml2::XMLElement* child = FindChild(name);
    if (child == nullptr)
    {
        return false;
    }
    CXmlBaseDataObject level(child, m_Layout, m_NamedAttributes, m_Incremental);
    return object.DeSerialize(level);
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* typedElementName, const char* text)
{
    if (m_Element == nullptr || !AcceptsName(name))
    {
        return false;
    }
    Remove(name);
    if (m_TracksNames)
    {
        m_WrittenNames.insert(name);
    }
    if (m_Layout == kAttributeLayout)
    {
        if (!m_TracksNames)
        {
            m_Element->SetAttribute(name, text);
            return true;
        }
        // The name is new to the element: Remove took away an old value of it.
        if (m_LastAttribute == nullptr)
        {
            m_LastAttribute = LastAttributeOf(m_Element);
        }
        m_LastAttribute = AppendNewAttribute(m_Element, m_LastAttribute, name, text);
        return true;
    }
    tinyxml2::XMLElement* child =
        m_Element->GetDocument()->NewElement(m_Layout == kTypedElementLayout ? typedElementName : name);
    if (m_Layout == kTypedElementLayout)
    {
        child->SetAttribute("name", name);
    }
    child->InsertNewText(text);
    m_Element->InsertEndChild(child);
    return true;
}

bool CXmlBaseDataObject::WriteBool(const char* name, bool value)
{
    return WriteText(name, "BOOL", value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, std::int32_t value)
{
    char text[kNumberBufferSize];
    return FormatInteger(value, text, kNumberBufferSize) && WriteText(name, "INTEGER", text);
}

bool CXmlBaseDataObject::WriteInt64(const char* name, std::int64_t value)
{
    char text[kNumberBufferSize];
    return FormatInteger(value, text, kNumberBufferSize) && WriteText(name, "INTEGER64", text);
}

bool CXmlBaseDataObject::WriteFloat(const char* name, float value)
{
    char text[kNumberBufferSize];
    return FormatGeneral(value, kFloatDigits, text, kNumberBufferSize) && WriteText(name, "FLOAT", text);
}

bool CXmlBaseDataObject::WriteDouble(const char* name, double value)
{
    char text[kNumberBufferSize];
    return FormatGeneral(value, kDoubleDigits, text, kNumberBufferSize) && WriteText(name, "DOUBLE", text);
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text)
{
    return WriteText(name, "STRING", text != nullptr ? text : "");
}

bool CXmlBaseDataObject::WriteBytes(const char* name, const void* data, std::int32_t size)
{
    if (size < 0 || (size > 0 && data == nullptr))
    {
        return false;
    }
    if (size == 0)
    {
        return WriteText(name, "DATA", "");
    }
    const std::unique_ptr<char[]> text(
        Core::Base64Encode(static_cast<const unsigned char*>(data), static_cast<unsigned>(size)));
    return text != nullptr && WriteText(name, "DATA", text.get());
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (m_Element == nullptr || !AcceptsName(name))
    {
        return false;
    }
    Remove(name);
    tinyxml2::XMLElement* child =
        m_Element->GetDocument()->NewElement(m_Layout == kTypedElementLayout ? "OBJECT" : name);
    if (m_Layout == kTypedElementLayout)
    {
        child->SetAttribute("name", name);
    }
    m_Element->InsertEndChild(child);
    if (m_TracksNames)
    {
        m_WrittenNames.insert(name);
    }
    CXmlBaseDataObject level(child, m_Layout, m_NamedAttributes, m_Incremental);
    level.m_TracksNames = true;
    return object.Serialize(level);
}

} // namespace Morvane::Serialization
