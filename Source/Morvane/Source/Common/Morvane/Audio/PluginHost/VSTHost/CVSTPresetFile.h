#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/System/IFileLoader.h"
#include "Morvane/System/IFileSaver.h"

#include <cstdint>
#include <string>

namespace MvPlatform
{
struct AEffect;
}

namespace Morvane::Audio::VSTHost
{

// Reads and writes the VST 2 preset files of one hosted effect: ".fxp" programs and ".fxb" banks, as
// chunks when the effect keeps its state in chunks, else as parameter values. The plug-in menu asks it
// for the dialog's file types and start folder and loads or saves the chosen path, and shows the
// failure's reason. Preset files are shared between users: a file is refused whole (the effect
// untouched) unless it is a regular file made for this effect and every record it needs lies inside
// it, and nothing is read outside it. A file is saved whole or not at all. Main thread only.
class CVSTPresetFile : public System::IFileLoader, public System::IFileSaver
{
public:
    static constexpr const char* kFileTypes = "*.fxp;*.fxb";
    static constexpr const char* kBankExtension = ".fxb";
    // Larger files are refused rather than read into memory.
    static constexpr std::int64_t kMaxFileSize = std::int64_t{256} << 20;

    // Offsets and sizes of the published format.
    static constexpr int kVersionOffset = 12;
    static constexpr int kPluginIDOffset = 16;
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
    // True when the file's content was applied; a refused file changes nothing in the effect. A file
    // whose plug-in id is not the effect's unique id is refused.
    bool Load(const char* path) override;
    // A bank for the extension ".fxb" exactly, else a program. The file is made whole in memory (the
    // chunk read from the effect's own memory) and written through a temporary file renamed into
    // place: false, with the previous file left as it was, when the effect refuses its chunk, gives a
    // size without data, or the file cannot be written whole. After a bank the effect is on its former
    // program with its former values.
    bool Save(const char* path) override;
    // Why the last Load or Save failed, one line without the path; empty after a success.
    const char* GetFailureReason() const override { return m_FailureReason.c_str(); }

private:
    MvPlatform::AEffect* m_Effect;
    Core::CCharString m_DefaultFolder;
    std::string m_FailureReason;
};

} // namespace Morvane::Audio::VSTHost
