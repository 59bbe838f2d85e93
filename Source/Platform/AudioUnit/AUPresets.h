#pragma once

// The elements of a unit's factory preset array. On the platform the array holds AUPreset records;
// arrays hold runtime objects here, so a unit fills it with AUPresetObject elements and a host reads
// each element's record with AUPresetFromArrayValue. Immutable; any thread.

#include "Platform/AudioUnit/AUTypes.h"

namespace MvPlatform
{

class MV_PLATFORM_API AUPresetObject : public NSObject
{
    MV_BUILTIN_CLASS(AUPresetObject)

public:
    // A new element (one reference) holding the number and a reference to the name.
    static AUPresetObject* Make(SInt32 number, CFStringRef name);
    const AUPreset& Preset() const { return m_Preset; }

private:
    AUPresetObject() = default;
    ~AUPresetObject() override;

    AUPreset m_Preset{};
};

// The record of an element of a factory preset array, valid while the array lives; null for any other
// value.
MV_PLATFORM_API const AUPreset* AUPresetFromArrayValue(const void* value);

} // namespace MvPlatform
