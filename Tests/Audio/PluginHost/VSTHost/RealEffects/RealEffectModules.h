#pragma once

// The real Linux VST 2 effects of Debian's packages (dragonfly-reverb-vst, dpf-plugins-vst,
// lsp-plugins-vst; scripts/setup installs them), hosted by these tests as a user's host runs them:
// loaded, opened and processed, nothing of them read but what a host reads. A test whose module is
// missing skips with one line naming the package that brings it. Each module keeps static state, so the
// tests load them one after another in this one process and release each before the next.
// Other packages put their modules into the same folders; the tests load only the modules these three
// packages list as theirs, so that what else a machine holds cannot fail them.

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Containers/IVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

struct CRealEffectModule
{
    const char* package;
    const char* path;
};

namespace RealEffects
{

inline constexpr const char* kDragonflyPackage = "dragonfly-reverb-vst";
inline constexpr const char* kDPFPackage = "dpf-plugins-vst";
inline constexpr const char* kLSPPackage = "lsp-plugins-vst";

inline constexpr CRealEffectModule kDragonflyRoomReverb{kDragonflyPackage,
                                                        "/usr/lib/lxvst/DragonflyRoomReverb-vst.so"};
inline constexpr CRealEffectModule kThreeBandEQ{kDPFPackage, "/usr/lib/vst/3BandEQ-vst.so"};
inline constexpr CRealEffectModule kMaGigaverb{kDPFPackage, "/usr/lib/vst/MaGigaverb-vst.so"};
inline constexpr CRealEffectModule kKars{kDPFPackage, "/usr/lib/vst/Kars-vst.so"};
inline constexpr CRealEffectModule kCompressorMono{kLSPPackage,
                                                   "/usr/lib/vst/lsp-plugins/compressor-mono.so"};
inline constexpr CRealEffectModule kSidechainCompressorStereo{
    kLSPPackage, "/usr/lib/vst/lsp-plugins/sc-compressor-stereo.so"};

// The folders where each package puts its modules (a CRealEffectModule whose path is a folder).
inline constexpr CRealEffectModule kDragonflyFolder{kDragonflyPackage, "/usr/lib/lxvst"};
inline constexpr CRealEffectModule kFolders[] = {
    kDragonflyFolder,
    {kDPFPackage, "/usr/lib/vst"},
    {kLSPPackage, "/usr/lib/vst/lsp-plugins"},
};

inline bool IsInstalled(const CRealEffectModule& module)
{
    std::error_code error;
    return std::filesystem::exists(module.path, error);
}

inline std::string MissingLine(const CRealEffectModule& module)
{
    return std::string(module.path) + " is missing: the Debian package " + module.package +
           " is not installed";
}

// The candidates of a folder as a host lists them: ".so" files and ".vst" folders directly inside it,
// whichever package they came from.
inline std::vector<std::string> ModulesIn(const char* folder)
{
    std::vector<std::string> modules;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    {
        const std::string extension = entry.path().extension().string();
        if ((extension == ".so" && entry.is_regular_file()) || (extension == ".vst" && entry.is_directory()))
        {
            modules.push_back(entry.path().string());
        }
    }
    std::sort(modules.begin(), modules.end());
    return modules;
}

// The files the package installed, as Debian's package database lists them; empty when the package
// is not installed or the machine has no such database.
inline std::vector<std::string> PackageFiles(const char* package)
{
    std::vector<std::string> files;
    const std::string command = std::string("dpkg-query -L ") + package + " 2>/dev/null";
    struct CClose
    {
        void operator()(std::FILE* pipe) const { pclose(pipe); }
    };
    const std::unique_ptr<std::FILE, CClose> pipe(popen(command.c_str(), "r"));
    if (pipe == nullptr)
    {
        return files;
    }
    std::string line;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get()))
    {
        if (c != '\n')
        {
            line += static_cast<char>(c);
        }
        else if (!line.empty())
        {
            files.push_back(std::move(line));
            line.clear();
        }
    }
    return files;
}

// The candidates of the folder (a CRealEffectModule whose path is a folder) that its package lists as
// its own, sorted; the modules of other packages in the same folder are left out.
inline std::vector<std::string> PackageModulesIn(const CRealEffectModule& folder)
{
    std::vector<std::string> files = PackageFiles(folder.package);
    std::sort(files.begin(), files.end());
    std::vector<std::string> modules;
    for (std::string& module : ModulesIn(folder.path))
    {
        if (std::binary_search(files.begin(), files.end(), module))
        {
            modules.push_back(std::move(module));
        }
    }
    return modules;
}

// Said when a package lists no module of its folder (a CRealEffectModule whose path is a folder).
inline std::string NotInstalledLine(const CRealEffectModule& folder)
{
    return std::string("no module of the Debian package ") + folder.package + " in " + folder.path +
           ": it is not installed";
}

} // namespace RealEffects

// Skips the running test, with one line naming the package, when the module (or folder) is missing.
#define MV_SKIP_WITHOUT_REAL_EFFECT(module)                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        if (!::Morvane::Tests::RealEffects::IsInstalled(module))                                             \
        {                                                                                                    \
            GTEST_SKIP() << ::Morvane::Tests::RealEffects::MissingLine(module);                              \
        }                                                                                                    \
    } while (false)

// The channels of one block for a processor: a buffer and a stream per channel, and the block record
// over them (no inputs at all when there are none).
class CRealEffectBlock
{
public:
    CRealEffectBlock(int inputs, int outputs, std::int32_t frames) : m_Frames(frames)
    {
        for (int c = 0; c < inputs; ++c)
        {
            m_Inputs.Add(frames);
        }
        for (int c = 0; c < outputs; ++c)
        {
            m_Outputs.Add(frames);
        }
        context.inputs = inputs > 0 ? &m_Inputs : nullptr;
        context.outputs = &m_Outputs;
        context.samplesCount = frames;
    }

    float* Input(int c) { return m_Inputs.Data(c); }
    const float* Output(int c) const { return m_Outputs.Data(c); }
    int GetInputs() const { return m_Inputs.GetCount(); }
    int GetOutputs() const { return m_Outputs.GetCount(); }

    void ClearInputs()
    {
        for (int c = 0; c < m_Inputs.GetCount(); ++c)
        {
            std::fill(m_Inputs.Data(c), m_Inputs.Data(c) + m_Frames, 0.0f);
        }
    }

    // The first output sample that is not finite, as "channel c, sample n"; empty when all are.
    std::string FirstNonFinite() const
    {
        for (int c = 0; c < m_Outputs.GetCount(); ++c)
        {
            for (std::int32_t n = 0; n < m_Frames; ++n)
            {
                if (!std::isfinite(Output(c)[n]))
                {
                    return "channel " + std::to_string(c) + ", sample " + std::to_string(n);
                }
            }
        }
        return {};
    }

    Audio::DSP::CProcessContext context;

private:
    class CChannels : public Containers::IVector<Audio::DSP::IAudioStream>
    {
    public:
        void Add(std::int32_t frames)
        {
            m_Buffers.push_back(std::make_unique<std::vector<float>>(static_cast<std::size_t>(frames), 0.0f));
            m_Streams.push_back(
                std::make_unique<Audio::DSP::CAudioStream>(m_Buffers.back()->data(), frames, 0, 1, false));
        }
        float* Data(int c) { return m_Buffers[static_cast<std::size_t>(c)]->data(); }
        const float* Data(int c) const { return m_Buffers[static_cast<std::size_t>(c)]->data(); }
        int GetCount() const override { return static_cast<int>(m_Streams.size()); }
        const Audio::DSP::IAudioStream& GetItem(int index) const override
        {
            return *m_Streams[static_cast<std::size_t>(index)];
        }
        Audio::DSP::IAudioStream& GetItem(int index) override
        {
            return *m_Streams[static_cast<std::size_t>(index)];
        }

    private:
        std::vector<std::unique_ptr<std::vector<float>>> m_Buffers;
        std::vector<std::unique_ptr<Audio::DSP::CAudioStream>> m_Streams;
    };

    std::int32_t m_Frames;
    CChannels m_Inputs;
    CChannels m_Outputs;
};

// The channel counts the processor's current configuration asks for.
inline int InputsOf(const Audio::Plugin::IAudioProcessor& processor)
{
    return processor.GetCurrentIOConfiguration().GetInputs().GetCount();
}
inline int OutputsOf(const Audio::Plugin::IAudioProcessor& processor)
{
    return processor.GetCurrentIOConfiguration().GetOutputs().GetCount();
}

} // namespace Morvane::Tests
