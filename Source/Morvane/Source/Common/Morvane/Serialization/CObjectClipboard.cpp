/*
 * Carries a serializable object over the clipboard as XML text, under a format name made of a
 * prefix, a category and a type name. Copying builds the document, saves it as text and hands that
 * over. Pasting walks the clipboard's formats, takes the first whose name fits and then loads its
 * document. A class id stored beside the data lets CreatePastedObject choose the class; reading
 * the data into an object is the part of Paste.
 */
#include "Morvane/Serialization/CObjectClipboard.h"

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/ITypeSerializable.h"
#include "Morvane/System/IClipboard.h"

#include <cstring>
#include <memory>

namespace Morvane::Serialization
{
namespace
{
// The root name a document has until a loaded text replaces it.
constexpr const char* kInitialRootName = "Root";

// Points typePart at the type part of the format when the format is an object format of the category
// (any category for null).
bool FindTypePart(const char* format, const char* category, const char*& typePart)
{
    const std::size_t prefixLength = std::strlen(CObjectClipboard::kFormatPrefix);
    if (std::strncmp(format, CObjectClipboard::kFormatPrefix, prefixLength) != 0)
    {
        return false;
    }
    const char* categoryPart = format + prefixLength;
    // The first end mark closes the category, so a category must not contain the mark, while a
    // type part may.
    const char* end = std::strstr(categoryPart, CObjectClipboard::kCategoryEnd);
    if (end == nullptr)
    {
        return false;
    }
    const std::size_t categoryLength = static_cast<std::size_t>(end - categoryPart);
    // The lengths are compared too, because strncmp over the format's part alone would take a
    // format of category "skin" for the category "skinpart": the first 4 characters agree, but 4
    // is not 8. A format written without a category has length 0 here and fits only a null or
    // empty category.
    if (category != nullptr && (std::strlen(category) != categoryLength ||
                                std::strncmp(categoryPart, category, categoryLength) != 0))
    {
        return false;
    }
    typePart = end + std::strlen(CObjectClipboard::kCategoryEnd);
    return true;
}

// The format is an object format of the category whose type part is the type name, or a class that
// the objects factory can create as that interface; without a type name, any object format of the
// category.
bool MatchesFormat(const char* format, const char* typeName, const char* category)
{
    const char* typePart = nullptr;
    if (!FindTypePart(format, category, typePart))
    {
        return false;
    }
    // The plain comparison comes first and spares the factory lookup. The lookup lets a format
    // named after a class serve a paste that asks for one of its interfaces.
    return typeName == nullptr || std::strcmp(typePart, typeName) == 0 ||
           Runtime::IsObjectFactoryRegistered(typePart, typeName);
}
} // namespace

// The counterpart of FindTypePart. A null part is left out but the end mark is always written,
// since without it the name would not be recognised as an object format.
void MakeObjectClipboardFormatName(const char* typeName, const char* category, Core::CCharString& name)
{
    name = CObjectClipboard::kFormatPrefix;
    if (category != nullptr)
    {
        name.Append(category);
    }
    name.Append(CObjectClipboard::kCategoryEnd);
    if (typeName != nullptr)
    {
        name.Append(typeName);
    }
}

CObjectClipboard::CObjectClipboard(System::IClipboard* clipboard)
    : m_Clipboard(clipboard), m_NamedAttributes(nullptr)
{
}

void CObjectClipboard::SetNamedAttributes(const Containers::IConstNamedAttributes* namedAttributes)
{
    m_NamedAttributes = namedAttributes;
}

bool CObjectClipboard::Clear()
{
    return m_Clipboard != nullptr && m_Clipboard->Clear();
}

bool CObjectClipboard::CopyTyped(const ITypeSerializable& object, const char* typeName, const char* category)
{
    return CopyWithDataType(object, object.GetClassId(), typeName, category);
}

bool CObjectClipboard::Copy(const ISerialize& object, const char* typeName, const char* category)
{
    // Without a class id the document has no data type. Paste can still read such a copy into an
    // existing object, but CreatePastedObject gives null for it.
    return CopyWithDataType(object, nullptr, typeName, category);
}

bool CObjectClipboard::CopyWithDataType(const ISerialize& object, const char* dataType, const char* typeName,
                                        const char* category)
{
    if (m_Clipboard == nullptr)
    {
        return false;
    }
    Core::CCharString format;
    // The class id stands in for a missing type name. With neither, the type part is empty, and a
    // paste that gives no type name still finds the format.
    MakeObjectClipboardFormatName(typeName != nullptr ? typeName : dataType, category, format);
    // Paste and ReadDataType build their documents with the same layout; a change here must be
    // made there too.
    CXmlDataObject document(kRootName, CXmlBaseDataObject::kAttributeLayout);
    document.SetNamedAttributes(m_NamedAttributes);
    if (dataType != nullptr && !document.WriteString(kDataTypeName, dataType))
    {
        return false;
    }
    if (!document.WriteObject(kDataName, object))
    {
        return false;
    }
    char* text = nullptr;
    const bool saved = document.SaveToString(text);
    // Takes the text over before the tests, so that it is freed on every way out.
    const std::unique_ptr<char[]> owned(text);
    if (!saved || text == nullptr || text[0] == 0)
    {
        return false;
    }
    // The zero byte goes with the text, so that readers that take the data as a string find its end.
    return m_Clipboard->SetData(text, static_cast<std::int32_t>(std::strlen(text) + 1), format.GetString());
}

// Offers the formats in the clipboard's order and stops at the first one accepted. An empty string
// means none was found, also without a clipboard, so callers test the length.
template <class Accept>
Core::CCharString CObjectClipboard::FindFormat(Accept accept) const
{
    if (m_Clipboard == nullptr)
    {
        return Core::CCharString();
    }
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(
        m_Clipboard->NewFormatsIterator());
    if (formats == nullptr)
    {
        return Core::CCharString();
    }
    for (formats->Start(); !formats->IsEnd(); formats->Next())
    {
        if (accept(formats->GetCurrent()))
        {
            // A copy, because the iterator that lends the text is gone on return.
            return Core::CCharString(formats->GetCurrent());
        }
    }
    return Core::CCharString();
}

bool CObjectClipboard::CanPaste(const char* typeName, const char* category) const
{
    const Core::CCharString format =
        FindFormat([&](const char* candidate) { return MatchesFormat(candidate, typeName, category); });
    return format.GetLength() > 0;
}

bool CObjectClipboard::CanPasteAs(const char* interfaceId, const char* category) const
{
    if (interfaceId == nullptr)
    {
        return false;
    }
    bool answer = false;
    // The returned name is not needed: the result travels in answer, and the callable's own result
    // only says whether to stop. A format with another category or an unrelated type part lets the
    // walk go on.
    FindFormat(
        [&](const char* candidate)
        {
            const char* typePart = nullptr;
            if (!FindTypePart(candidate, category, typePart))
            {
                return false;
            }
            // Asked first because the format name alone settles it, without loading a document.
            if (Runtime::IsObjectFactoryRegistered(typePart, interfaceId))
            {
                answer = true;
                return true;
            }
            if (std::strcmp(typePart, interfaceId) == 0)
            {
                // A format named after the interface is decided by the class its document names.
                const Core::CCharString dataType = ReadDataType(candidate);
                // The walk ends here whatever the answer is, so formats after this one are not
                // looked at.
                answer = dataType.GetLength() > 0 &&
                         Runtime::IsObjectFactoryRegistered(dataType.GetString(), interfaceId);
                return true;
            }
            return false;
        });
    return answer;
}

bool CObjectClipboard::Paste(IDeSerialize& object, const char* typeName, const char* category) const
{
    const Core::CCharString format =
        FindFormat([&](const char* candidate) { return MatchesFormat(candidate, typeName, category); });
    if (format.GetLength() == 0)
    {
        return false;
    }
    CXmlDataObject document(kInitialRootName, CXmlBaseDataObject::kAttributeLayout);
    return LoadDocument(format.GetString(), document) && document.ReadObject(kDataName, object);
}

void* CObjectClipboard::CreatePastedObject(const char* interfaceId, const char* category) const
{
    if (interfaceId == nullptr)
    {
        return nullptr;
    }
    const Core::CCharString format =
        FindFormat([&](const char* candidate) { return MatchesFormat(candidate, interfaceId, category); });
    if (format.GetLength() == 0)
    {
        return nullptr;
    }
    // The class comes from the document and not from the format, whose type part may be just the
    // interface's name.
    const Core::CCharString dataType = ReadDataType(format.GetString());
    return dataType.GetLength() > 0 ? Runtime::CreateObject(dataType.GetString(), interfaceId) : nullptr;
}

bool CObjectClipboard::LoadDocument(const char* format, CXmlDataObject& document) const
{
    // Callers pass a format that FindFormat took from this clipboard, so m_Clipboard is not null
    // here. The buffer must live until the text is loaded, since text points into it.
    const std::unique_ptr<Core::IConstBuffer> data(m_Clipboard->GetData(format));
    if (data == nullptr || data->GetData() == nullptr)
    {
        return false;
    }
    // The text ends at its zero byte, or at the end of the data when another writer left none.
    const char* text = static_cast<const char*>(data->GetData());
    // The search is bounded by the data size; strlen could run past the end. Data of 11 bytes with
    // the zero at index 10 gives length 10, and 10 bytes without a zero also give 10.
    const void* zero = std::memchr(text, 0, data->GetSize());
    const std::size_t length = zero != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(zero) - text)
                                   : static_cast<std::size_t>(data->GetSize());
    document.SetNamedAttributes(m_NamedAttributes);
    return document.LoadFromString(text, length);
}

// An empty result stands for every failure: no data, a text that does not load, or a document
// without a data type.
Core::CCharString CObjectClipboard::ReadDataType(const char* format) const
{
    CXmlDataObject document(kInitialRootName, CXmlBaseDataObject::kAttributeLayout);
    char* dataType = nullptr;
    if (!LoadDocument(format, document) || !document.ReadString(kDataTypeName, dataType) ||
        dataType == nullptr)
    {
        return Core::CCharString();
    }
    return Core::CCharString(dataType, true);
}

} // namespace Morvane::Serialization
