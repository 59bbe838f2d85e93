#pragma once

// Where something sits inside a larger box, per direction. The numbers are fixed: skins and settings
// store them.

namespace Morvane::Core::Align
{

enum EHAlign
{
    kLeft = 0,
    kHCenter = 1,
    kRight = 2
};

enum EVAlign
{
    kTop = 0,
    kVCenter = 1,
    kBottom = 2
};

} // namespace Morvane::Core::Align
