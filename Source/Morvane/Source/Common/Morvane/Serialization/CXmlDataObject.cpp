#include "Morvane/Serialization/CXmlDataObject.h"

#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace Morvane::Serialization
{

CXmlDocHolder::CXmlDocHolder()
    : m_Document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE))
{
}

CXmlDocHolder::~CXmlDocHolder() = default;

CXmlDataObject::CXmlDataObject(const char* rootName, std::int32_t layout)
    : CXmlBaseDataObject(nullptr, layout, nullptr, false)
{
    CreateRoot(rootName);
}

CXmlDataObject::CXmlDataObject(const CXmlDataObject& other)
    : CXmlDocHolder(),
      CXmlBaseDataObject(nullptr, other.m_Layout, other.GetNamedAttributes(), other.IsIncremental())
{
    char* text = nullptr;
    other.SaveToString(text);
    LoadFromString(text, kTerminatedText);
    delete[] text;
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::SaveToString(char*& text) const
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    m_Document->Print(&printer);
    const std::size_t size = static_cast<std::size_t>(printer.CStrSize());
    text = new char[size > 0 ? size : 1];
    if (size > 0)
    {
        std::memcpy(text, printer.CStr(), size);
    }
    else
    {
        text[0] = 0;
    }
    return true;
}

bool CXmlDataObject::TakeFirstElement(bool loaded)
{
    m_Element = loaded ? m_Document->FirstChildElement() : nullptr;
    if (m_Element == nullptr)
    {
        // Nothing of a failed parse stays behind for a later save or copy.
        m_Document->Clear();
        return false;
    }
    return true;
}

bool CXmlDataObject::LoadFromString(const char* text, std::size_t length)
{
    m_Document->Clear();
    m_Element = nullptr;
    if (text == nullptr)
    {
        return false;
    }
    return TakeFirstElement(m_Document->Parse(text, length) == tinyxml2::XML_SUCCESS);
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    m_Document->Clear();
    m_Element = nullptr;
    if (path == nullptr)
    {
        return false;
    }
    // Only a regular file is read: a FIFO would block the load for ever.
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        return false;
    }
    const bool loaded = m_Document->LoadFile(file) == tinyxml2::XML_SUCCESS;
    std::fclose(file);
    return TakeFirstElement(loaded);
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (path == nullptr)
    {
        return false;
    }
    // Printed in memory first: the document's own file output ignores write errors.
    tinyxml2::XMLPrinter printer(nullptr, false);
    m_Document->Print(&printer);
    const std::size_t size = printer.CStrSize() > 0 ? static_cast<std::size_t>(printer.CStrSize() - 1) : 0;
    std::string reason;
    return Core::SaveFileAtomically(path, printer.CStr(), size, reason);
}

void CXmlDataObject::SetNamedAttributes(const Containers::IConstNamedAttributes* namedAttributes)
{
    m_NamedAttributes = namedAttributes;
}

void CXmlDataObject::CreateRoot(const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    m_Document->InsertEndChild(m_Document->NewDeclaration());
    tinyxml2::XMLElement* root = m_Document->NewElement(name);
    m_Document->InsertEndChild(root);
    m_Element = root;
}

} // namespace Morvane::Serialization
