#pragma once

// The attribute groups that many MODEL elements share ("enabled", "reverse", refresh times, value
// formats, metadata, link ends, persistence and exposure), the MODEL root's own attributes, and the
// parameters that elements derive from their objects. Each reads into the object and the build context;
// a bool result says whether the element may still be built, and a prefix may be null.

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/CObjectInfo.h"

namespace Morvane::Core
{
class IRefreshTime;
}

namespace Morvane::DataModel
{
class IReverse;
}

namespace Morvane::DataModel::Objects
{
class CParamValueToText;
class CMTSharedMetadata;
class CCurveFromParamOverTime;
class CCaptureSurfaceFromCurveOverTime;
} // namespace Morvane::DataModel::Objects

namespace Morvane::AppEngine
{

class CForEachSkinCollection;
class CSkinCollection;
class CSkinModelBuildContext;

bool ReadLinkEnds(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                  Core::CCharString& from, Core::CCharString& to);
bool ReadConnectionEnds(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                        Core::CCharString& id1, Core::CCharString& id2);
bool SetUpEnabledState(CSkinModelBuildContext& context, Core::IEnable& object,
                       const Containers::IConstNamedAttributes& attributes, const char* prefix);
bool SetUpReverse(CSkinModelBuildContext& context, DataModel::IReverse& object,
                  const Containers::IConstNamedAttributes& attributes, const char* prefix);
bool SetUpRefreshTime(CSkinModelBuildContext& context, Core::IRefreshTime& object,
                      const Containers::IConstNamedAttributes& attributes,
                      const char* attributeName = nullptr);
void RegisterPersistenceAndExposure(CSkinModelBuildContext& context, const char* id,
                                    const Containers::IConstNamedAttributes& attributes);
void AddPersistentId(CSkinModelBuildContext& context, const char* id);
// Always true.
bool ReadValueFormat(CSkinModelBuildContext& context, DataModel::Objects::CParamValueToText& valueToText,
                     const Containers::IConstNamedAttributes& attributes);
bool SetUpObjectMetadata(CSkinModelBuildContext& context, DataModel::CObjectInfo& info,
                         const Containers::IConstNamedAttributes& attributes, const char* prefix);
void AddFileLoaderDefinition(DataModel::Objects::CMTSharedMetadata& metadata, const char* name,
                             const char* classId);
// Always true; the flag is kept for the build (true while a collection builds its provisional item).
bool SetUpModelRoot(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                    bool preCompiling);

// The derived parameters of elements, each published under id + "." + its word only when the id is not
// empty and the skin refers to the derived id; true when nothing had to be published.
bool PublishPausedParam(CSkinModelBuildContext& context, const char* id,
                        DataModel::Objects::CCurveFromParamOverTime& recorder);
bool PublishPausedParam(CSkinModelBuildContext& context, const char* id,
                        DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder);
// The count of a COLLECTION, its range and initial count from "min_count", "max_count" and "count";
// initialCount receives the clamped count that the collection's count command sets. The collection also
// gets the range its restored counts are limited to.
bool PublishCountParam(CSkinModelBuildContext& context, const char* id, CSkinCollection& collection,
                       const Containers::IConstNamedAttributes& attributes, int& initialCount);
// The read-only count of a FOREACH.
bool PublishCountParam(CSkinModelBuildContext& context, const char* id, CForEachSkinCollection& collection);
// The value format of a parameter as a writable string.
bool PublishValueFormatString(CSkinModelBuildContext& context, const char* id, const char* prefix,
                              DataModel::Objects::CParamValueToText& valueToText);

// The text goes to out as an array-new buffer ending in a zero byte, or null for an empty file.
bool LoadTextFile(const char* path, char*& out, Core::IMessageLog* log);

} // namespace Morvane::AppEngine
