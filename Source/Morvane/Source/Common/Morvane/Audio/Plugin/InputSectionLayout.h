#pragma once

// The layout shared by the five input sections of the plug-in state ("inputParams", "inputStrings",
// "inputCurves", "inputSurfaces", "inputCustomProperties"): "count", then for each object i its
// metadata record (prefix + i + ".meta") and its value under prefix + i, each only when the persistency
// policy lets the object through in the stream's applicative context. An empty collection writes
// nothing. Readers walk the plug-in's own objects and never the stored count, which is informative.

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/IObjectInfo.h"
#include "Morvane/DataModel/ModelValueSerialization.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TStreamItem.h"

#include <cstdint>

namespace Morvane::Audio::Plugin::InputSection
{

constexpr const char* kCountName = "count";
constexpr const char* kParamPrefix = "p";
constexpr const char* kStringPrefix = "s";
constexpr const char* kObjectPrefix = "obj";

// getInfo(i) gives object i's information; writeValue(name, i) writes its value and answers the write's
// result. True when "count" and every value written succeeded; the metadata writes do not count.
template <class GetInfo, class WriteValue>
bool Write(Serialization::IWriteDataStream& stream, const char* prefix, int count, GetInfo getInfo,
           WriteValue writeValue)
{
    if (count < 1)
    {
        return true;
    }
    bool ok = stream.WriteInt(kCountName, count);
    Core::CCharString name;
    for (int index = 0; index < count; ++index)
    {
        Serialization::MakeListItemName(prefix, index, name);
        const DataModel::IConstObjectInfo& info = getInfo(index);
        if (DataModel::SerializeObjectMetadata(stream, name, &info,
                                               &DataModel::CDataModelPersistencyPolicy::GetInstance()))
        {
            ok = writeValue(name.GetString(), index) && ok;
        }
    }
    return ok;
}

// readValue(name, i) reads object i's value, or handles its absence. True, unless "count" is missing:
// then the stream's incremental flag.
template <class GetInfo, class ReadValue>
bool Read(const Serialization::IReadDataStream& stream, const char* prefix, int count, GetInfo getInfo,
          ReadValue readValue)
{
    if (count < 1)
    {
        return true;
    }
    std::int32_t storedCount = 0;
    const bool hasCount = stream.ReadInt(kCountName, storedCount);
    Core::CCharString name;
    for (int index = 0; index < count; ++index)
    {
        Serialization::MakeListItemName(prefix, index, name);
        const DataModel::IConstObjectInfo& info = getInfo(index);
        if (DataModel::DeSerializeObjectMetadata(stream, name, &info,
                                                 &DataModel::CDataModelPersistencyPolicy::GetInstance()))
        {
            readValue(name.GetString(), index);
        }
    }
    return hasCount || stream.IsIncremental();
}

} // namespace Morvane::Audio::Plugin::InputSection
