#pragma once

// A provider and a receiver that carry one serialisable model object through a clipboard under the
// object clipboard's format name for its category and type name: drag sources and drop targets of
// the skin layer register them for their model objects. The object is not owned. Main thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/IClipboardDataProvider.h"

namespace Morvane::Serialization
{
class ISerializable;
}

namespace Morvane::GUI
{

// What the provider and the receiver share: the names and the object.
class CObjectClipboardFormat
{
public:
    // An empty category or type name leaves that part out of the format name.
    CObjectClipboardFormat(Serialization::ISerializable* object, const char* category, const char* typeName);

    const char* GetFormatName() const { return m_FormatName; }

protected:
    Containers::IConstValueIterator<const char*>* NewFormatIterator() const;
    const char* GetCategory() const;
    const char* GetTypeName() const;

    Core::CCharString m_Category;
    Core::CCharString m_TypeName;
    Core::CCharString m_FormatName;
    Serialization::ISerializable* m_Object;
};

class CObjectClipboardProvider : public CObjectClipboardFormat, public virtual IClipboardDataProvider
{
public:
    using CObjectClipboardFormat::CObjectClipboardFormat;

    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override { return NewFormatIterator(); }
    // Writes the object; the format asked for is its own, the only one it offers.
    bool SaveDataForType(System::IClipboard& clipboard, const char* format) const override;
};

class CObjectClipboardReceiver : public CObjectClipboardFormat, public virtual IClipboardDataReceiver
{
public:
    using CObjectClipboardFormat::CObjectClipboardFormat;

    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override { return NewFormatIterator(); }
    bool CanReceiveData(System::IClipboard& clipboard) override;
    // Reads the clipboard's data into the object.
    bool LoadData(System::IClipboard& clipboard) override;
};

} // namespace Morvane::GUI
