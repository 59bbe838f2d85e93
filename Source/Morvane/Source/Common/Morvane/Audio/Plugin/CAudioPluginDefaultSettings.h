#pragma once

#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CMTEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Morvane::Audio::Plugin
{

// The process's global settings (see IAudioPluginDefaultSettings), read from and written to the
// "global.pref" file that the data path names. A skin file inside the factory data folder is stored
// relative to it, so the file survives a move of the installation.
//
// Threads: the input lock guards the input CC settings and descriptions, the output lock the output
// ones, the skin lock the skin file; they are recursive, short, and never held together. The CC
// settings events are notified while the setter still holds its lock, so a listener may read the
// settings back on the same thread. The refresh rates and the program change channel are atomic
// values taken without a lock: the audio thread reads the channel while the editor may set it.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
    static constexpr std::int32_t kVersion = 4;
    static constexpr const char* kRootName = "GlobalSettings";
    static constexpr double kDefaultRefreshRate = 50.0;
    // The rates a stored file may set: beyond them the output timer's period in samples is no
    // workable (or no representable) number.
    static constexpr double kMinStoredRefreshRate = 1.0;
    static constexpr double kMaxStoredRefreshRate = 1000.0;

    // The data path is not owned and must outlive the settings; null leaves every path empty.
    explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath* dataPath);
    CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
    CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
    ~CAudioPluginDefaultSettings() override;

    // The "global.pref" record; the result is the AND of every write.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the record into the current values and notifies nothing. Fields of older versions
    // take their defaults: the refresh rate below version 3, the program change channel below 4.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Does nothing without a preferences file path. The program change channel is not reset.
    void Load() override;
    // Does nothing without a preferences file path or when its folder cannot be created; a failed
    // write is not reported.
    void Save() override;
    void SetSkinFile(const char* path) override;
    void SetInputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputCCSettings(const Containers::IConstVector<IMIDICCSetting>& settings) override;
    void SetOutputRefreshRate(double rate) override;
    void SetProgramChangeChannel(std::int32_t channel) override;
    void GetSkinFile(char*& path) const override;
    void CopyInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void CopyOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    double GetOutputRefreshRate() const override;
    std::int32_t GetProgramChangeChannel() const override;
    void GetDefaultSkinFile(char*& path) const override;
    // Over the first min(given, described) entries. Fewer than 128 inputs get channel 0 and numbers
    // 0, 1, ...; more run from channel 1, number 0, as the outputs do from channel 1, number 1: the
    // number wraps from 128 to 0 onto the next channel, and channel 17 wraps to 1. Minimum and
    // maximum come from the parameter's position mapper at 0 and 1; curve and type stay.
    void GetDefaultInputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void GetDefaultOutputCCSettings(Containers::IVector<IMIDICCSetting>& settings) const override;
    void SetDefaultOutputRefreshRate(double rate);
    double GetDefaultOutputRefreshRate() const override;
    Core::IEventProvider* GetInputCCSettingsChangedEvent() override { return &m_InputCCSettingsChangedEvent; }
    Core::IEventProvider* GetOutputCCSettingsChangedEvent() override
    {
        return &m_OutputCCSettingsChangedEvent;
    }
    Core::IEventProvider* GetOtherChangedEvent() override { return &m_OtherChangedEvent; }
    Core::IEventProvider* GetOutputRefreshRateChangedEvent() override
    {
        return &m_OutputRefreshRateChangedEvent;
    }

    // Copies the parameter descriptions and gives one CC setting per description, in the default
    // assignment.
    void InitCCSettings(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                        const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs);

private:
    using CSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
    using CDescriptions = Core::TDynamicVector<DataModel::Objects::CParamInfo>;

    static void InitSide(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& source,
                         CDescriptions& descriptions, CSettings& settings);
    void SetSettings(const Containers::IConstVector<IMIDICCSetting>& source, CSettings& settings,
                     System::CCriticalSection& lock, const System::CMTEventProvider& changedEvent);
    const char* GetDataPathText(const char* (IAudioPluginDataPath::*getter)() const) const;

    CSettings m_InputCCSettings;
    CSettings m_OutputCCSettings;
    Core::CCharString m_SkinFile;
    const IAudioPluginDataPath* m_DataPath;
    std::atomic<std::int32_t> m_ProgramChangeChannel{-1};
    System::CMTEventProvider m_InputCCSettingsChangedEvent;
    System::CMTEventProvider m_OutputCCSettingsChangedEvent;
    System::CMTEventProvider m_OtherChangedEvent;
    System::CMTEventProvider m_OutputRefreshRateChangedEvent;
    CDescriptions m_InputDescriptions;
    CDescriptions m_OutputDescriptions;
    mutable System::CCriticalSection m_InputLock;
    mutable System::CCriticalSection m_OutputLock;
    mutable System::CCriticalSection m_SkinLock;
    Core::CCharString m_FactoryDataFolder;
    std::atomic<double> m_OutputRefreshRate{kDefaultRefreshRate};
    std::atomic<double> m_DefaultOutputRefreshRate{kDefaultRefreshRate};
};

} // namespace Morvane::Audio::Plugin
