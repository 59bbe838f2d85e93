#pragma once

#include "Morvane/DataModel/CConstantToCaptureParamAdapter.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"

namespace Morvane::AppEngine
{

// The read-only parameter of a FORMULA_PARAM (and of a trigger's condition): a formula of no variable
// whose names are bound to model parameters, curves and surfaces. It is evaluated afresh at every read.
// The bound objects' capture gestures come through as its events, but it never reports itself captured.
using CFormulaParam = TParametrizedCaptureObject<
    Math::IConstant, DataModel::Objects::CConstantToCaptureParamAdapter,
    DataModel::TIConstCaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo>>;

} // namespace Morvane::AppEngine
