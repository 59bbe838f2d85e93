#pragma once

// Whether a display-only widget shows its normal images or its "_disabled" ones. Image catalogs of
// such widgets are indexed by the value, so the numbers are slot indexes and must not change.

#include <cstdint>

namespace Morvane::DataModel::GUIWidgets::InactiveWidget
{

enum EStateValue : int32_t
{
    kInactive = 0,
    kActive = 1,
};

// The number of states, and of the slots a display-only widget's catalog needs per picture.
constexpr int kStateCount = 2;

} // namespace Morvane::DataModel::GUIWidgets::InactiveWidget
