#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"

#include <cstdint>

namespace MvPlatform
{
struct AEffect;
}

namespace Morvane::Audio::VSTHost
{

// Reads and writes the VST 2 preset files of one hosted effect: ".fxp" programs and ".fxb" banks, as
// chunks when the effect keeps its state in chunks, else as parameter values. The plug-in menu asks it
// for the dialog's file types and start folder and loads or saves the chosen path. Preset files are
// shared between users: a file is refused whole (the effect untouched) unless every record it needs
// lies inside it, and nothing is read outside it. Main thread only.
class CVSTPresetFile : public System::IFileLoader, public System::IFileSaver
{
public:
    static constexpr const char* kFileTypes = "*.fxp;*.fxb";
    static constexpr const char* kBankExtension = ".fxb";
    // Larger files are refused rather than read into memory.
    static constexpr std::int64_t kMaxFileSize = std::int64_t{256} << 20;

    // Offsets and sizes of the published format.
    static constexpr int kCountOffset = 24;
    static constexpr int kNameOffset = 28;
    static constexpr int kNameSize = 28;
    static constexpr int kProgramHeaderSize = 56;
    static constexpr int kProgramChunkHeaderSize = 60;
    static constexpr int kBankHeaderSize = 156;
    static constexpr int kBankChunkHeaderSize = 160;

    explicit CVSTPresetFile(MvPlatform::AEffect* effect);
    CVSTPresetFile(const CVSTPresetFile&) = delete;
    CVSTPresetFile& operator=(const CVSTPresetFile&) = delete;
    ~CVSTPresetFile() override = default;

    const char* GetFileTypes() const override { return kFileTypes; }
    // <Library>/Audio/Presets when it exists, else <Library>/Audio; computed at construction.
    const char* GetDefaultFolder() const override { return m_DefaultFolder.GetString(); }
    // True when the file's content was applied; a refused file changes nothing in the effect.
    bool Load(const char* path) override;
    // A bank for the extension ".fxb" exactly, else a program. False when the file could not be written
    // whole. After a bank the effect is on its former program with its former values.
    bool Save(const char* path) override;

private:
    MvPlatform::AEffect* m_Effect;
    Core::CCharString m_DefaultFolder;
};

} // namespace Morvane::Audio::VSTHost
