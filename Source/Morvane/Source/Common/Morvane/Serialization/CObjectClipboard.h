#pragma once

// The object clipboard over any IClipboard. An object's format name is kFormatPrefix + category +
// kCategoryEnd + type part; within a name the category ends at the first kCategoryEnd. The data under
// it is the compact XML document "ClipboardData" holding the object as its "Data" sub-object (and, for
// typed copies, the class identifier as "DataType"), followed by one zero byte. Every document written
// or read carries the caller's named attributes, so that the objects see the caller's context.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/IObjectClipboard.h"

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::System
{
class IClipboard;
}

namespace Morvane::Serialization
{
class CXmlDataObject;

class CObjectClipboard : public virtual IObjectClipboard
{
public:
    // Texts of the clipboard format, read by other installations: kept as they are.
    static constexpr const char* kFormatPrefix = "_QuendrixAudio_-[";
    static constexpr const char* kCategoryEnd = "]-";
    static constexpr const char* kRootName = "ClipboardData";
    static constexpr const char* kDataName = "Data";
    static constexpr const char* kDataTypeName = "DataType";

    // The clipboard is not owned.
    explicit CObjectClipboard(System::IClipboard* clipboard);

    // Not owned; null after construction.
    void SetNamedAttributes(const Containers::IConstNamedAttributes* namedAttributes);

    bool Clear() override;
    bool CopyTyped(const ITypeSerializable& object, const char* typeName, const char* category) override;
    bool Copy(const ISerialize& object, const char* typeName, const char* category) override;
    bool CanPaste(const char* typeName, const char* category) const override;
    bool CanPasteAs(const char* interfaceId, const char* category) const override;
    bool Paste(IDeSerialize& object, const char* typeName, const char* category) const override;
    void* CreatePastedObject(const char* interfaceId, const char* category) const override;

private:
    bool CopyWithDataType(const ISerialize& object, const char* dataType, const char* typeName,
                          const char* category);
    // The first format, in the clipboard's order, for which accept says yes; empty when there is none.
    template <class Accept>
    Core::CCharString FindFormat(Accept accept) const;
    // Loads the document held under the format, up to its first zero byte or the end of the data.
    bool LoadDocument(const char* format, CXmlDataObject& document) const;
    // The class identifier stored as "DataType" under the format; empty when there is none.
    Core::CCharString ReadDataType(const char* format) const;

    System::IClipboard* m_Clipboard;
    const Containers::IConstNamedAttributes* m_NamedAttributes;
};

// The object format name of the type name and the category (either may be null, which adds nothing).
void MakeObjectClipboardFormatName(const char* typeName, const char* category, Core::CCharString& name);

} // namespace Morvane::Serialization
