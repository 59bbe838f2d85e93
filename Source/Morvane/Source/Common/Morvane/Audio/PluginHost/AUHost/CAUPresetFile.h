#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <string>

namespace Morvane::Audio::AUHost
{

// Reads and writes the ".aupreset" files of one hosted Audio Unit: the unit's class information as a
// property-list file, passed through whole in both directions. Load takes XML and binary lists; Save
// writes XML at exactly the given path, through a temporary file renamed into place. Preset files are
// shared between users: a file that does not read as a property list never reaches the unit. Every
// failure answers false, changes nothing and leaves its reason; the caller reports it. Main thread
// only.
class CAUPresetFile : public System::IFileLoader, public System::IFileSaver
{
public:
    static constexpr const char* kFileTypes = "*.aupreset";

    // The unit is not owned (the plug-in adapter's processor owns it) and must outlive the file.
    explicit CAUPresetFile(MvPlatform::AudioUnit unit);
    CAUPresetFile(const CAUPresetFile&) = delete;
    CAUPresetFile& operator=(const CAUPresetFile&) = delete;
    ~CAUPresetFile() override = default;

    const char* GetFileTypes() const override { return kFileTypes; }
    // <Library>/Audio/Presets when it exists, else <Library>/Audio; computed at construction.
    const char* GetDefaultFolder() const override { return m_DefaultFolder.GetString(); }
    // True exactly when the file held a property list and the unit took it as its class information.
    bool Load(const char* path) override;
    // True exactly when the unit gave its class information and the whole XML list was written.
    bool Save(const char* path) override;
    // Why the last Load or Save failed, one line without the path; empty after a success.
    const char* GetFailureReason() const override { return m_FailureReason.c_str(); }

private:
    MvPlatform::AudioUnit m_Unit;
    Core::CCharString m_DefaultFolder;
    std::string m_FailureReason;
};

} // namespace Morvane::Audio::AUHost
