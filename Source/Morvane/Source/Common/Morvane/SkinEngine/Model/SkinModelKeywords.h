#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/DataModel/ParamType.h"
#include "Morvane/DataModel/ResponseCurve.h"

// The keyword attributes of model and widget elements that select a data-model code: a response curve
// (the mapping a link or a position-mapping widget applies) and a parameter type. Keywords are
// compared with case; anything unknown, and a missing attribute, gives the plain default.

namespace Morvane::AppEngine
{

// The code of the attribute's keyword; 6 (linear) when absent or unknown.
DataModel::Objects::ResponseCurve ReadResponseCurve(const Containers::IConstNamedAttributes& attributes,
                                                    const char* name);

// 0 for "boolean", 1 for "integer" and "enumeration", else 2 (real).
DataModel::Objects::ParamType ReadParamType(const Containers::IConstNamedAttributes& attributes,
                                            const char* name);

} // namespace Morvane::AppEngine
