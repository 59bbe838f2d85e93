#pragma once

// Small helpers shared by the serialization tests: readers given as lambdas, saved text taken over,
// and streams over literal documents.

#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"

#include <functional>
#include <memory>
#include <string>

namespace SerializationTest
{

class LambdaDeSerialize : public Morvane::Serialization::IDeSerialize
{
public:
    explicit LambdaDeSerialize(std::function<bool(const Morvane::Serialization::IReadDataStream&)> read)
        : m_Read(std::move(read))
    {
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        return m_Read(stream);
    }

private:
    std::function<bool(const Morvane::Serialization::IReadDataStream&)> m_Read;
};

inline std::string TakeText(char* text)
{
    std::unique_ptr<char[]> owner(text);
    return text != nullptr ? std::string(text) : std::string("<null>");
}

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace SerializationTest

#include <tinyxml2.h>

namespace SerializationTest
{

// A stream over the root of a literal document, complete or incremental (undo differences are
// incremental streams).
class XmlStream
{
public:
    XmlStream(const char* text, bool incremental)
    {
        m_Document.Parse(text);
        m_Stream = std::make_unique<Morvane::Serialization::CXmlBaseDataObject>(
            m_Document.FirstChildElement(), Morvane::Serialization::CXmlBaseDataObject::kAttributeLayout,
            nullptr, incremental);
    }
    Morvane::Serialization::CXmlBaseDataObject& operator*() { return *m_Stream; }
    Morvane::Serialization::CXmlBaseDataObject* operator->() { return m_Stream.get(); }

private:
    tinyxml2::XMLDocument m_Document;
    std::unique_ptr<Morvane::Serialization::CXmlBaseDataObject> m_Stream;
};

} // namespace SerializationTest
