#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"

namespace Morvane::DataModel::Objects
{
class CParamInfo;
}

namespace Morvane::AppEngine
{

class CSkinModelBuildContext;

// Fills a parameter's or an axis's information from the attributes read with the prefix (null for
// none): type, range, default, unit, metadata, the number format and the enumeration items, and
// publishes id + "." + prefix + "enum_values" and "value_format" when referenced. False when the
// metadata or a publication failed; the information is filled in any case.
bool ReadParamInfo(CSkinModelBuildContext& context, DataModel::Objects::CParamInfo& info,
                   const Containers::IConstNamedAttributes& attributes, const char* prefix);

} // namespace Morvane::AppEngine
