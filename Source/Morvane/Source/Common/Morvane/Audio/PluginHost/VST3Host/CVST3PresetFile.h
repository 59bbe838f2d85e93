#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"
#include "Platform/VST3/VST3Base.h"

#include <string>

namespace MvPlatform
{
class IComponent;
class IEditController;
} // namespace MvPlatform

namespace Morvane::Audio::VST3Host
{

// Reads and writes the ".vstpreset" files of one hosted VST 3 class: the component's state and, with a
// controller, the controller's, under the class id the file must carry (the record layout of the
// stand-in's PresetFile). The plug-in menu asks it for the dialog's file types and start folder and
// loads or saves the chosen path. Preset files are shared between users: a damaged file, or one of
// another class, is refused whole before any state reaches the plug-in. The plug-in adapter makes it
// forget the plug-in (Detach) before it releases component and controller. Main thread only.
class CVST3PresetFile : public System::IFileLoader, public System::IFileSaver
{
public:
    static constexpr const char* kFileTypes = "*.vstpreset";

    // Neither object is owned; either may be null.
    CVST3PresetFile(const MvPlatform::TUID classId, MvPlatform::IComponent* component,
                    MvPlatform::IEditController* controller);
    CVST3PresetFile(const CVST3PresetFile&) = delete;
    CVST3PresetFile& operator=(const CVST3PresetFile&) = delete;
    ~CVST3PresetFile() override = default;

    const char* GetFileTypes() const override { return kFileTypes; }
    // <Library>/Audio/Presets when it exists, else <Library>/Audio; computed at construction.
    const char* GetDefaultFolder() const override { return m_DefaultFolder.GetString(); }
    // True when the file was a regular file, sound, of this class, and the plug-in took its states.
    // False without a component (after Detach), the file then only opened and closed again.
    bool Load(const char* path) override;
    // The states are asked and the file made whole in memory, then written through a temporary file
    // renamed into place: a plug-in that fails them, a detached file, a short write or a full disk
    // leaves an existing file as it was. True only when the whole file was written.
    bool Save(const char* path) override;
    // Why the last Load or Save failed, one line without the path; empty after a success.
    const char* GetFailureReason() const override { return m_FailureReason.c_str(); }

    // Forgets component and controller; both operations answer false from then on.
    void Detach();

private:
    MvPlatform::IComponent* m_Component;
    MvPlatform::IEditController* m_Controller;
    MvPlatform::TUID m_ClassId;
    Core::CCharString m_DefaultFolder;
    std::string m_FailureReason;
};

} // namespace Morvane::Audio::VST3Host
