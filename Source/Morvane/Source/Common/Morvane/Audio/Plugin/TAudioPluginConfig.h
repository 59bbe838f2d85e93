#pragma once

#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/IStaticSettings.h"
#include "Morvane/DataModel/IPackageInfo.h"

#include <mutex>
#include <utility>

namespace Morvane::Audio::Plugin
{

// The process-wide static settings over a file paths class: the paths, then the default settings
// built on them. GetInstance makes the one object of the image on its first call, from that call's
// package information, under the thread-safe initialisation of a local static; it lives until the
// image unloads. LoadGlobalSettings loads once per object; concurrent callers return when that load is
// over.
template <class TFilePaths>
class TAudioPluginConfig : public virtual IStaticSettings
{
public:
    // The arguments build the file paths.
    template <class... Arguments>
    explicit TAudioPluginConfig(Arguments&&... arguments)
        : m_Paths(std::forward<Arguments>(arguments)...), m_DefaultSettings(&m_Paths)
    {
    }
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;
    ~TAudioPluginConfig() override = default;

    // Later calls return the same object whatever package information they give.
    static TAudioPluginConfig& GetInstance(const IPackageInfo* packageInfo)
    {
        static TAudioPluginConfig instance(packageInfo);
        return instance;
    }

    void
    LoadGlobalSettings(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        // Done only once the load is over: an instance created meanwhile on another thread waits for
        // it rather than reading settings half loaded.
        std::call_once(m_Loaded,
                       [this, &inputs, &outputs]
                       {
                           m_DefaultSettings.InitCCSettings(inputs, outputs);
                           m_DefaultSettings.Load();
                       });
    }

    CAudioPluginDefaultSettings* GetDefaultSettings() override { return &m_DefaultSettings; }
    const IAudioPluginDataPath* GetDataPath() const override { return &m_Paths; }

private:
    std::once_flag m_Loaded;
    TFilePaths m_Paths;
    CAudioPluginDefaultSettings m_DefaultSettings;
};

} // namespace Morvane::Audio::Plugin
