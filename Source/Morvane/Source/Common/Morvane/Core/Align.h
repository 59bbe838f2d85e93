#pragma once

// Where something sits inside a larger box, per direction. The numbers are fixed: skins and settings
// store them. The int underlying type keeps any stored or scripted number a valid value of the
// enumeration, whatever the layout then makes of it.

namespace Morvane::Core::Align
{

enum EHAlign : int
{
    kLeft = 0,
    kHCenter = 1,
    kRight = 2
};

enum EVAlign : int
{
    kTop = 0,
    kVCenter = 1,
    kBottom = 2
};

} // namespace Morvane::Core::Align
