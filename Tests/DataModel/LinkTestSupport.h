#pragma once

#include "Morvane/DataModel/CCaptureParam.h"

#include "Support/TRecorder.h"

// Fixtures for the link tests: parameters with a range and a recorder of everything a parameter's
// value goes through.

namespace LinkTest
{

using Morvane::DataModel::Objects::CCaptureParam;

// Sets the range first, so that the value is clamped into the new range.
inline void Configure(CCaptureParam& param, double min, double max, double value)
{
    param.GetInfo().SetMin(min);
    param.GetInfo().SetMax(max);
    param.SetValue(value);
}

using CParamRecorder = Morvane::Tests::TRecorder<CCaptureParam>;

} // namespace LinkTest
