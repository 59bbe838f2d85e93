#pragma once

// Host time, on World's clock: one host time unit is one nanosecond of World::Now, so tests that
// advance the virtual clock see host time follow it.

#include "Platform/PlatformAPI.h"

#include <cstdint>

namespace MvPlatform
{

MV_PLATFORM_API uint64_t AudioGetCurrentHostTime();
MV_PLATFORM_API uint64_t AudioConvertHostTimeToNanos(uint64_t inHostTime);

} // namespace MvPlatform
