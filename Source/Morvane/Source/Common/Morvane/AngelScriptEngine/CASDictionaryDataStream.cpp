/*
 * Translates between the framework's named-field serialisation calls and the entries of a script
 * dictionary. 32-bit ints pass through the 64-bit methods, floats through the double ones, and
 * bytes through the text entry as Base64. A nested object gets a dictionary and a stream of its
 * own, which its Serialize or DeSerialize then fills or reads, so nesting goes as deep as the
 * objects do. Value reads fetch into a local and assign the output once the fetch has succeeded,
 * which keeps a caller's default for an absent field.
 */
#include "Morvane/AngelScriptEngine/CASDictionaryDataStream.h"

#include "Morvane/Core/BaseEncoding.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

#include <angelscript.h>
#include <angelscript/scriptdictionary.h>

#include <cstring>
#include <memory>

namespace Morvane::AngelScriptEngine
{

using AngelScript::asINT64;
using AngelScript::CScriptDictionary;

namespace
{
// Null names all map to one shared key, so of two unnamed fields written to the same dictionary
// the later replaces the earlier.
const char* KeyOf(const char* name)
{
    return name == nullptr ? "" : name;
}
} // namespace

// Both type ids are looked up by declaration here, so the engine must already have its string and
// dictionary types registered.
CASDictionaryWriteDataStream::CASDictionaryWriteDataStream(AngelScript::asIScriptEngine& engine,
                                                           CScriptDictionary& dictionary)
    : m_ScriptEngine(&engine), m_Dictionary(&dictionary), m_StringTypeId(engine.GetTypeIdByDecl("string")),
      m_DictionaryHandleTypeId(engine.GetTypeIdByDecl("dictionary@"))
{
}

bool CASDictionaryWriteDataStream::WriteBool(const char* name, bool value)
{
    m_Dictionary->Set(KeyOf(name), &value, AngelScript::asTYPEID_BOOL);
    return true;
}

bool CASDictionaryWriteDataStream::WriteInt(const char* name, std::int32_t value)
{
    return WriteInt64(name, value);
}

bool CASDictionaryWriteDataStream::WriteInt64(const char* name, std::int64_t value)
{
    m_Dictionary->Set(KeyOf(name), asINT64(value));
    return true;
}

bool CASDictionaryWriteDataStream::WriteFloat(const char* name, float value)
{
    return WriteDouble(name, double(value));
}

bool CASDictionaryWriteDataStream::WriteDouble(const char* name, double value)
{
    m_Dictionary->Set(KeyOf(name), value);
    return true;
}

bool CASDictionaryWriteDataStream::WriteString(const char* name, const char* text)
{
    std::string value = text == nullptr ? std::string() : std::string(text);
    // The type id tells the dictionary what the pointer refers to; it stores a copy, since the
    // local string ends with this call.
    m_Dictionary->Set(KeyOf(name), &value, m_StringTypeId);
    return true;
}

bool CASDictionaryWriteDataStream::WriteBytes(const char* name, const void* data, std::int32_t size)
{
    // A negative size is encoded as no bytes. The encoded text is freed on return, after
    // WriteString has copied it.
    const std::unique_ptr<char[]> encoded(
        Core::Base64Encode(static_cast<const unsigned char*>(data), size < 0 ? 0U : unsigned(size)));
    return WriteString(name, encoded.get());
}

bool CASDictionaryWriteDataStream::WriteObject(const char* name, const Serialization::ISerialize& object)
{
    CScriptDictionary* nested = CScriptDictionary::Create(m_ScriptEngine);
    if (nested == nullptr)
    {
        return false;
    }
    CASDictionaryWriteDataStream nestedStream(*m_ScriptEngine, *nested);
    const bool result = object.Serialize(nestedStream);
    if (result)
    {
        // The dictionary takes its own reference of the handle.
        m_Dictionary->Set(KeyOf(name), &nested, m_DictionaryHandleTypeId);
    }
    // Drops the reference that Create gave. After a successful write the parent's handle keeps the
    // nested dictionary alive; after a failed one this frees it, and the parent's entry stays as
    // it was.
    nested->Release();
    return result;
}

CASDictionaryReadDataStream::CASDictionaryReadDataStream(AngelScript::asIScriptEngine& engine,
                                                         const CScriptDictionary& dictionary)
    : m_ScriptEngine(&engine), m_Dictionary(&dictionary), m_StringTypeId(engine.GetTypeIdByDecl("string")),
      m_DictionaryHandleTypeId(engine.GetTypeIdByDecl("dictionary@"))
{
}

bool CASDictionaryReadDataStream::ReadBool(const char* name, bool& value) const
{
    bool read = value;
    if (!m_Dictionary->Get(KeyOf(name), &read, AngelScript::asTYPEID_BOOL))
    {
        return false;
    }
    value = read;
    return true;
}

bool CASDictionaryReadDataStream::ReadInt(const char* name, std::int32_t& value) const
{
    std::int64_t wide = value;
    if (!ReadInt64(name, wide))
    {
        return false;
    }
    // Keeps the low 32 bits, so a stored 4294967301 (2^32 + 5) reads as 5 and every value written
    // by WriteInt comes back unchanged.
    value = std::int32_t(std::uint32_t(std::uint64_t(wide)));
    return true;
}

bool CASDictionaryReadDataStream::ReadInt64(const char* name, std::int64_t& value) const
{
    // The dictionary takes its own 64-bit type by reference, which need not be the same type as
    // std::int64_t, hence the local.
    asINT64 read = value;
    if (!m_Dictionary->Get(KeyOf(name), read))
    {
        return false;
    }
    value = read;
    return true;
}

bool CASDictionaryReadDataStream::ReadFloat(const char* name, float& value) const
{
    double wide = value;
    if (!ReadDouble(name, wide))
    {
        return false;
    }
    value = float(wide);
    return true;
}

// The dictionary converts between its number types, so a field that a script set to the integer 3
// reads here as 3.0.
bool CASDictionaryReadDataStream::ReadDouble(const char* name, double& value) const
{
    double read = value;
    if (!m_Dictionary->Get(KeyOf(name), read))
    {
        return false;
    }
    value = read;
    return true;
}

// Byte fields are stored as plain text too, so this serves both kinds, and ReadString on a byte
// field gives its Base64 form.
bool CASDictionaryReadDataStream::GetText(const char* name, std::string& text) const
{
    return m_Dictionary->Get(KeyOf(name), &text, m_StringTypeId);
}

bool CASDictionaryReadDataStream::ReadString(const char* name, char*& value) const
{
    std::string text;
    if (!GetText(name, text))
    {
        return false;
    }
    // The caller owns the array and must free it with delete[]; the extra character holds the
    // terminator.
    value = new char[text.size() + 1];
    std::memcpy(value, text.c_str(), text.size() + 1);
    return true;
}

bool CASDictionaryReadDataStream::ReadBytes(const char* name, void*& data, std::uint32_t& size) const
{
    std::string text;
    if (!GetText(name, text))
    {
        return false;
    }
    int decodedSize = 0;
    data = Core::Base64DecodeBuffer(text.c_str(), &decodedSize);
    // Counts decoded bytes, not characters: four Base64 characters without padding give 3.
    size = std::uint32_t(decodedSize);
    return true;
}

bool CASDictionaryReadDataStream::ReadBytes(const char* name, void*& data, std::int32_t& size) const
{
    std::string text;
    if (!GetText(name, text))
    {
        return false;
    }
    int decodedSize = 0;
    data = Core::Base64Decode(text.c_str(), &decodedSize);
    // The size goes out with every buffer, a null one included, so that no caller pairs a stale size
    // with a null buffer.
    size = data == nullptr ? 0 : std::int32_t(decodedSize);
    return true;
}

bool CASDictionaryReadDataStream::ReadObject(const char* name, Serialization::IDeSerialize& object) const
{
    CScriptDictionary* nested = nullptr;
    // A stored null handle is treated like an absent field. A successful Get adds a reference to
    // the nested dictionary, which the Release below gives back.
    if (!m_Dictionary->Get(KeyOf(name), &nested, m_DictionaryHandleTypeId) || nested == nullptr)
    {
        return false;
    }
    CASDictionaryReadDataStream nestedStream(*m_ScriptEngine, *nested);
    const bool result = object.DeSerialize(nestedStream);
    nested->Release();
    return result;
}

// Meant for two calls: one with a null buffer to learn the size, then one with a buffer of at
// least that size. On entry size is the buffer's capacity, on success the number of bytes written.
bool CASDictionaryReadDataStream::ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const
{
    std::string text;
    if (!GetText(name, text))
    {
        return false;
    }
    const int needed = Core::GetBase64DecodedSize(text.c_str(), unsigned(text.size()));
    if (buffer == nullptr)
    {
        size = std::uint32_t(needed);
        return true;
    }
    if (size < std::uint32_t(needed))
    {
        // Reports the needed size along with the failure: a 2-byte buffer for 3 bytes of data
        // gives false and size 3, whereas an absent name leaves size alone.
        size = std::uint32_t(needed);
        return false;
    }
    size = std::uint32_t(Core::Base64DecodeInto(static_cast<unsigned char*>(buffer), text.c_str()));
    return true;
}

} // namespace Morvane::AngelScriptEngine
