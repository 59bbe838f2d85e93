#include "Morvane/GUI/CObjectClipboardExchange.h"

#include "Morvane/Containers/TConstValueIteratorCArrayAdapter.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/IClipboard.h"

namespace Morvane::GUI
{

namespace
{

const char* NullWhenEmpty(const Core::CCharString& text)
{
    return text.GetLength() == 0 ? nullptr : static_cast<const char*>(text);
}

} // namespace

CObjectClipboardFormat::CObjectClipboardFormat(Serialization::ISerializable* object, const char* category,
                                               const char* typeName)
    : m_Category(category), m_TypeName(typeName), m_Object(object)
{
    Serialization::MakeObjectClipboardFormatName(NullWhenEmpty(m_TypeName), NullWhenEmpty(m_Category),
                                                 m_FormatName);
}

Containers::IConstValueIterator<const char*>* CObjectClipboardFormat::NewFormatIterator() const
{
    return new Containers::TConstValueIteratorCArrayAdapter<const char*, Core::CCharString>(&m_FormatName, 1);
}

const char* CObjectClipboardFormat::GetCategory() const
{
    return NullWhenEmpty(m_Category);
}

const char* CObjectClipboardFormat::GetTypeName() const
{
    return NullWhenEmpty(m_TypeName);
}

bool CObjectClipboardProvider::SaveDataForType(System::IClipboard& clipboard, const char*) const
{
    if (m_Object == nullptr)
    {
        return false;
    }
    Serialization::CObjectClipboard objectClipboard(&clipboard);
    return objectClipboard.Copy(*m_Object, GetTypeName(), GetCategory());
}

bool CObjectClipboardReceiver::CanReceiveData(System::IClipboard& clipboard)
{
    return clipboard.HasFormat(m_FormatName);
}

bool CObjectClipboardReceiver::LoadData(System::IClipboard& clipboard)
{
    if (m_Object == nullptr)
    {
        return false;
    }
    Serialization::CObjectClipboard objectClipboard(&clipboard);
    return objectClipboard.Paste(*m_Object, GetTypeName(), GetCategory());
}

} // namespace Morvane::GUI
