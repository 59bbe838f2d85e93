/*
 * Builds preset elements that each own a reference to their name, and checks an element's class
 * before giving out a pointer to the record inside it.
 */
#include "Platform/AudioUnit/AUPresets.h"

namespace MvPlatform
{
namespace
{
const Class registered = AUPresetObject::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(AUPresetObject, "AUPresetObject", NSObject::class_())

void AUPresetObject::AddMethods(Class) {}

AUPresetObject* AUPresetObject::Make(SInt32 number, CFStringRef name)
{
    AUPresetObject* preset = alloc();
    preset->m_Preset.presetNumber = number;
    preset->m_Preset.presetName = name != nullptr ? static_cast<CFStringRef>(CFRetain(name)) : nullptr;
    return preset;
}

// Balances the CFRetain in Make, which is skipped for a null name.
AUPresetObject::~AUPresetObject()
{
    if (m_Preset.presetName != nullptr)
    {
        CFRelease(m_Preset.presetName);
    }
}

// The value must be null or a runtime object, because its class is asked for before anything else
// is known.
const AUPreset* AUPresetFromArrayValue(const void* value)
{
    if (value == nullptr || !ObjectOfReference(value)->isKindOfClass(AUPresetObject::class_()))
    {
        return nullptr;
    }
    return &static_cast<const AUPresetObject*>(value)->Preset();
}

} // namespace MvPlatform
