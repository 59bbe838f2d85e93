#pragma once

// The visual states of a pushable (button-like) widget. Image catalogs of pushable widgets are
// indexed by them, so the numbers are slot indexes and must not change.

#include <cstdint>

namespace Morvane::DataModel::GUIWidgets::PushableWidget
{

enum EStateValue : int32_t
{
    kDisabled = 0,
    kNormal = 1,
    kFocused = 2,
    kHover = 3,
    kPushed = 4,
};

// The number of states, and of the slots of a pushable widget's catalog.
constexpr int kStateCount = 5;

} // namespace Morvane::DataModel::GUIWidgets::PushableWidget
