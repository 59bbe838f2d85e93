#pragma once

// How one list item or named value of type T is written and read: objects with WriteObject and
// ReadObject, 32-bit integers, doubles and texts with the scalar operations. Shared by the list
// serializers and the named-value wrappers.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstdint>

namespace Morvane::Serialization
{

// Stored counts come from presets, chunks and clipboard texts: a count above this (or below 0) is a
// failed read, never an allocation.
constexpr std::int32_t kMaxStoredItemCount = 1048576;

// Objects: anything that serializes itself.
template <class T>
struct TStreamItem
{
    static bool Write(IWriteDataStream& stream, const char* name, const T& item)
    {
        return stream.WriteObject(name, item);
    }
    static bool Read(const IReadDataStream& stream, const char* name, T& item)
    {
        return stream.ReadObject(name, item);
    }
};

template <>
struct TStreamItem<std::int32_t>
{
    static bool Write(IWriteDataStream& stream, const char* name, std::int32_t item)
    {
        return stream.WriteInt(name, item);
    }
    static bool Read(const IReadDataStream& stream, const char* name, std::int32_t& item)
    {
        return stream.ReadInt(name, item);
    }
};

template <>
struct TStreamItem<double>
{
    static bool Write(IWriteDataStream& stream, const char* name, double item)
    {
        return stream.WriteDouble(name, item);
    }
    static bool Read(const IReadDataStream& stream, const char* name, double& item)
    {
        return stream.ReadDouble(name, item);
    }
};

template <>
struct TStreamItem<Core::CCharString>
{
    static bool Write(IWriteDataStream& stream, const char* name, const Core::CCharString& item)
    {
        return stream.WriteString(name, item);
    }
    // The text is replaced only when read.
    static bool Read(const IReadDataStream& stream, const char* name, Core::CCharString& item)
    {
        char* text = nullptr;
        if (!stream.ReadString(name, text))
        {
            return false;
        }
        item.Attach(text);
        return true;
    }
};

// Plain texts: the element receives the newly read array-new text; the list's owner frees the texts
// it holds (the previous one is not freed here, since the template cannot know who owns it).
template <>
struct TStreamItem<const char*>
{
    static bool Write(IWriteDataStream& stream, const char* name, const char* item)
    {
        return stream.WriteString(name, item);
    }
    static bool Read(const IReadDataStream& stream, const char* name, const char*& item)
    {
        char* text = nullptr;
        if (!stream.ReadString(name, text))
        {
            return false;
        }
        item = text;
        return true;
    }
};

// The field names of a list: prefix + "Count" and prefix + decimal index.
inline void MakeListCountName(const char* prefix, Core::CCharString& name)
{
    name = prefix;
    name.Append("Count");
}

inline void MakeListItemName(const char* prefix, int index, Core::CCharString& name)
{
    Core::CCharString number;
    Core::IntToString(index, number);
    name = prefix;
    name.Append(number);
}

} // namespace Morvane::Serialization
