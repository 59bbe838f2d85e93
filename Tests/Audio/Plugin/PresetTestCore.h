#pragma once

// A plug-in core over preset folders of the test's choice. Its state writer and reader only record the
// applicative context of the stream they get, so that preset tests see what the presets manager asks
// of the state document without depending on its fields.

#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/DummyFilter.h"
#include "Support/ManualTimerProvider.h"

#include <functional>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// File paths whose preset folders are given; every other path is empty.
class CPresetFolderPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CPresetFolderPaths(const std::string& factoryPresets, const std::string& userPresets)
    {
        m_FactoryPresetsFolder = factoryPresets.c_str();
        m_UserPresetsFolder = userPresets.c_str();
    }
};

using CPresetFolderSettings = Audio::Plugin::TAudioPluginConfig<CPresetFolderPaths>;

inline std::string ContextOf(const Containers::IConstNamedAttributes* attributes)
{
    const char* context = attributes != nullptr ? attributes->GetValue("ApplicativeContext") : nullptr;
    return context != nullptr ? context : "(none)";
}

class CPresetTestCore : public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    CPresetTestCore(const Audio::Plugin::AudioPluginCreationInfo& info, IStaticSettings* settings,
                    System::ITimerProvider* timers)
        : CAudioPluginInternalsBase(info, settings, timers)
    {
    }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        m_Writes.push_back(ContextOf(stream.GetNamedAttributes()));
        return m_WriteSucceeds && stream.WriteInt("writes", static_cast<int>(m_Writes.size()));
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        m_Reads.push_back(ContextOf(stream.GetNamedAttributes()));
        if (m_OnRead)
        {
            m_OnRead();
        }
        return true;
    }

    std::string Name() const
    {
        char* text = GetCurrentPresetName();
        std::string name(text);
        delete[] text;
        return name;
    }
    std::string Path() const
    {
        char* text = GetCurrentPresetFilePath();
        std::string path(text);
        delete[] text;
        return path;
    }

    mutable std::vector<std::string> m_Writes;
    std::vector<std::string> m_Reads;
    bool m_WriteSucceeds = true;
    std::function<void()> m_OnRead;

    using CAudioPluginInternalsBase::m_Bank;
    using CAudioPluginInternalsBase::m_BankStarts;
    using CAudioPluginInternalsBase::m_DefaultPreset;
    using CAudioPluginInternalsBase::m_FactoryPresets;
    using CAudioPluginInternalsBase::m_PresetLock;
    using CAudioPluginInternalsBase::m_PresetLoadLock;
    using CAudioPluginInternalsBase::m_ProgramChangeTimer;
    using CAudioPluginInternalsBase::m_UserPresets;
};

} // namespace Morvane::Tests
