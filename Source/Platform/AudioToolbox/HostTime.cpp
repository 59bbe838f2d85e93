/*
 * Turns World's millisecond clock into whole nanoseconds, with 0 for any time not above zero; 1.5
 * ms gives 1500000.
 */
#include "Platform/AudioToolbox/HostTime.h"

#include "Platform/World/World.h"

using namespace MvPlatform;

uint64_t MvPlatform::AudioGetCurrentHostTime()
{
    const double ms = World::Now();
    return ms <= 0 ? 0 : uint64_t(ms * 1e6);
}

uint64_t MvPlatform::AudioConvertHostTimeToNanos(uint64_t inHostTime)
{
    return inHostTime;
}
