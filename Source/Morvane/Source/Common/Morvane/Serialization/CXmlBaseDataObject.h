#pragma once

// A data stream over one element of a tinyxml2 document: the carrier of the host chunk, preset
// files, "global.pref", the DSP state text and the clipboard. The XML text it produces is read by
// other installations and stored files, so every value form is fixed: bool as 1 or 0, integers in
// decimal, Float32 with 11 and Float64 with 20 significant digits in the classic locale, strings as
// they are, byte blocks in Base64. Used by one thread at a time.

#include "Morvane/Serialization/IReadWriteDataStream.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace tinyxml2
{
class XMLAttribute;
class XMLElement;
}

namespace Morvane::Serialization
{

class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    // How values are stored in an element. Every data object of the system uses the attribute
    // layout; the other two exist for readers of other element shapes.
    enum Layout : std::int32_t
    {
        // Scalars are attributes of the element, objects child elements named after the field.
        kAttributeLayout = 0,
        // Scalars are child elements named after the field, holding the value as text.
        kNamedElementLayout = 1,
        // Scalars are "BOOL", "INTEGER", ... children whose "name" attribute holds the field name;
        // objects are "OBJECT" children.
        kTypedElementLayout = 2,
    };

    CXmlBaseDataObject(tinyxml2::XMLElement* element, std::int32_t layout,
                       const Containers::IConstNamedAttributes* namedAttributes, bool incremental);

    bool IsIncremental() const override;
    // Typed reads never report a type mismatch: any text present yields a number (0 for a text
    // without one, clamped when out of range); an empty or blank text leaves the value as it was.
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, std::int32_t& value) const override;
    bool ReadInt64(const char* name, std::int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override;
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override;

    // Every write removes the old value of the name first, so a rewritten field moves to the end.
    // In the attribute and named-element layouts a name that is not an XML name is refused: the
    // document would print but never parse again.
    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override;
    // The child stays in the document even when the object's Serialize fails.
    bool WriteObject(const char* name, const ISerialize& object) override;

    bool Exists(const char* name) const;
    // Deletes the attribute of that name (attribute layout) and the first child found for it.
    bool Remove(const char* name);
    // Deletes every attribute (attribute layout) and every child of the current element.
    void Clear();
    // The current element's name, or null without an element.
    const char* GetElementName() const;

protected:
    tinyxml2::XMLElement* m_Element;
    std::int32_t m_Layout;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
    bool m_Incremental;

private:
    bool AcceptsName(const char* name) const;
    tinyxml2::XMLElement* FindChild(const char* name) const;
    // The text a read of the name sees, or null when there is none.
    const char* FindText(const char* name) const;
    bool WriteText(const char* name, const char* typedElementName, const char* text);
    enum class BytesResult
    {
        kAbsent,
        kNoText,
        kMalformed,
        kDecoded,
    };
    // Hands out the decoded block; data and size are set (to null and 0 unless decoded) whenever
    // the name is present.
    BytesResult DecodeBytes(const char* name, void*& data, std::int32_t& size) const;

    // Set on the level that WriteObject makes for its new, empty child, which only that level writes
    // to: the names written so far. Writing a name not among them searches the element for no old
    // value, so that a list of n items does not cost n searches of up to n entries.
    bool m_TracksNames = false;
    std::unordered_set<std::string> m_WrittenNames;
    // On such a level, the element's last attribute, after which the next new one is linked; null
    // when unknown (at first, and after a removal), and then found again.
    tinyxml2::XMLAttribute* m_LastAttribute = nullptr;
};

} // namespace Morvane::Serialization
