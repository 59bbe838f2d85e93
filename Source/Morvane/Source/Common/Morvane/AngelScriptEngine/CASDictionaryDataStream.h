#pragma once

// Named-field streams over a script dictionary: any framework object that serialises itself can be
// written into a script "dictionary" and read back from one, so that scripts see the object as named
// fields. The script proxies of custom properties use them. Numbers are stored as the dictionary's own
// types (32-bit ints as 64-bit, floats as doubles), texts as "string", bytes as their Base64 text and a
// nested object as a "dictionary@" holding its fields. A stream is a short-lived value built around
// one serialisation call, on the thread that runs the engine's scripts; it neither adds nor releases a
// reference to its dictionary.

#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <string>

namespace AngelScript
{
class asIScriptEngine;
class CScriptDictionary;
} // namespace AngelScript

namespace Morvane::AngelScriptEngine
{

class CASDictionaryWriteDataStream : public Serialization::IWriteDataStream
{
public:
    CASDictionaryWriteDataStream(AngelScript::asIScriptEngine& engine,
                                 AngelScript::CScriptDictionary& dictionary);

    // Every write replaces the value stored under the same name.
    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override;
    bool WriteObject(const char* name, const Serialization::ISerialize& object) override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

private:
    AngelScript::asIScriptEngine* m_ScriptEngine;
    AngelScript::CScriptDictionary* m_Dictionary;
    int m_StringTypeId;
    int m_DictionaryHandleTypeId;
};

class CASDictionaryReadDataStream : public Serialization::IReadDataStream
{
public:
    CASDictionaryReadDataStream(AngelScript::asIScriptEngine& engine,
                                const AngelScript::CScriptDictionary& dictionary);

    bool IsIncremental() const override { return false; }
    // A read of an absent name, or of a value the dictionary cannot give in the asked type, answers
    // false and leaves the output as it was.
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, std::int32_t& value) const override;
    bool ReadInt64(const char* name, std::int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& value) const override;
    // Both allocating byte reads answer true for any stored text; a text that is no Base64 gives a null
    // buffer, and then the size is 0 too.
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override;
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override;
    bool ReadObject(const char* name, Serialization::IDeSerialize& object) const override;
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override;
    const Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

private:
    bool GetText(const char* name, std::string& text) const;

    AngelScript::asIScriptEngine* m_ScriptEngine;
    const AngelScript::CScriptDictionary* m_Dictionary;
    int m_StringTypeId;
    int m_DictionaryHandleTypeId;
};

} // namespace Morvane::AngelScriptEngine
