#pragma once

#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <functional>
#include <string>
#include <utility>

namespace Morvane::Tests
{

// An object whose Serialize runs a test's function: writes hand-made records, hostile ones included.
class CFunctionSerializer : public virtual Serialization::ISerialize
{
public:
    using Write = std::function<bool(Serialization::IWriteDataStream&)>;

    explicit CFunctionSerializer(Write write) : m_Write(std::move(write)) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override { return m_Write(stream); }

private:
    Write m_Write;
};

// Reads a stored object through a test's function, to look into nested levels of any stream.
class CFunctionDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    using Read = std::function<bool(const Serialization::IReadDataStream&)>;

    explicit CFunctionDeSerializer(Read read) : m_Read(std::move(read)) {}
    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return m_Read(stream); }

private:
    Read m_Read;
};

// The document of an XML data object as compact text.
inline std::string CompactText(const Serialization::CXmlDataObject& object)
{
    char* text = nullptr;
    object.SaveToString(text);
    const std::string saved(text != nullptr ? text : "");
    delete[] text;
    return saved;
}

// An XML data object in attribute layout that can answer as an undo snapshot (an incremental stream)
// does.
class CTestXmlDataObject : public Serialization::CXmlDataObject
{
public:
    explicit CTestXmlDataObject(bool incremental = false) : CXmlDataObject("state", kAttributeLayout)
    {
        m_Incremental = incremental;
    }

    // The document as compact text.
    std::string Text() const { return CompactText(*this); }
};

} // namespace Morvane::Tests
