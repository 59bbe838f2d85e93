#pragma once

#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Core/CCharString.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Audio::AUHost
{

class CAUPluginAdapter;

// The identity of a hosted Audio Unit: the first three fields of its component description. All zero
// means no plug-in.
struct AUPluginID
{
    std::uint32_t type = 0;
    std::uint32_t subType = 0;
    std::uint32_t manufacturer = 0;

    bool IsNone() const { return type == 0 && subType == 0 && manufacturer == 0; }
    friend bool operator==(const AUPluginID&, const AUPluginID&) = default;
};

// One unit a component bundle declares, with the display name the registry gives it (the product part
// of a "Maker: Product" name). The name is empty when the registry could not tell it.
struct AUComponentEntry
{
    std::uint32_t type = 0;
    std::uint32_t subType = 0;
    std::uint32_t manufacturer = 0;
    Core::CCharString name;
};

// The folder the plug-in menu's file dialog opens on, as the platform names it (the literal text; the
// folder mapping places it on disk), and the extension of component bundles.
const char* GetAUPluginsDefaultFolder();
const char* GetAUPluginFileExtension();

// The units of the six accepted types that the bundle at the path declares and the registry knows, in
// declaration order; empty for an absent path, a path that is no bundle, or a bundle declaring none.
// Main thread only: the legacy resource path changes the process's current resource file.
std::vector<AUComponentEntry> ListAUComponentsInBundle(const char* bundlePath);

// The first four characters of the string as a four-character code, the first in the most significant
// byte, zeros below a shorter text; a null string leaves the code unchanged.
void ReadFourCharCode(MvPlatform::CFStringRef string, std::uint32_t& code);

// Opens an instance of the registered unit of that identity and builds its adapter, which takes the
// instance over. Null for the zero identity, an unregistered one, or a unit that fails to open.
// Main thread only.
std::unique_ptr<CAUPluginAdapter> CreateAUPluginFromDescription(const AUPluginID& id);

// One factory preset of a hosted unit as a preset of the plug-in menu. It owns nothing: the unit
// belongs to the adapter that lists it. Main thread only.
class CAUPreset final : public Plugin::IPreset
{
public:
    CAUPreset() = default;

    void Set(MvPlatform::AudioUnit unit, std::int32_t presetNumber);

    // The name the unit gives this preset number now, else the one it gave last (empty at first);
    // valid until the next call.
    const char* GetName() const override;
    // Makes this factory preset the unit's present preset; the unit's answer is not checked.
    void Load() override;

    std::int32_t GetPresetNumber() const { return m_PresetNumber; }

private:
    std::int32_t m_PresetNumber = 0;
    MvPlatform::AudioUnit m_Unit = nullptr;
    mutable Core::CCharString m_Name;
};

} // namespace Morvane::Audio::AUHost
