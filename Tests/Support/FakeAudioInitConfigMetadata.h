#pragma once

// A metadata object that publishes an "AudioInitConfig": on request it creates a set-up adjustment that
// answers a fixed set-up whatever the host gives, and notes the host set-ups it was asked about.
// CFakeMetadata creates nothing; this one is for the hosted-plug-in values that look the name up.

#include "Morvane/Audio/DSP/IAudioInitConfig.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Morvane::Tests
{

class CAudioInitConfigMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    explicit CAudioInitConfigMetadata(const Audio::DSP::AudioInitInfo& answer)
        : m_Answer(answer), m_Asked(std::make_shared<std::vector<Audio::DSP::AudioInitInfo>>())
    {
    }

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const override
    {
        if (name == nullptr || interfaceId == nullptr || std::strcmp(name, "AudioInitConfig") != 0 ||
            std::strcmp(interfaceId,
                        Runtime::TTypeInfo<Audio::DSP::IAudioInitConfig>::GetInstance().GetGUID()) != 0)
        {
            return nullptr;
        }
        Audio::DSP::IAudioInitConfig* config = new CConfig(m_Answer, m_Asked);
        return config;
    }
    bool Destroy(void*, const char*) const override { return false; }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new CAudioInitConfigMetadata(*this); }

    // The host set-ups every adjustment made by this object or its clones was asked about, in order.
    const std::vector<Audio::DSP::AudioInitInfo>& Asked() const { return *m_Asked; }

private:
    class CConfig : public Audio::DSP::IAudioInitConfig
    {
    public:
        CConfig(const Audio::DSP::AudioInitInfo& answer,
                std::shared_ptr<std::vector<Audio::DSP::AudioInitInfo>> asked)
            : m_Answer(answer), m_Asked(std::move(asked))
        {
        }
        Audio::DSP::AudioInitInfo Adjust(const Audio::DSP::IProcessInfo&,
                                         const Audio::DSP::AudioInitInfo& hostInfo) const override
        {
            m_Asked->push_back(hostInfo);
            return m_Answer;
        }

    private:
        Audio::DSP::AudioInitInfo m_Answer;
        std::shared_ptr<std::vector<Audio::DSP::AudioInitInfo>> m_Asked;
    };

    Audio::DSP::AudioInitInfo m_Answer;
    std::shared_ptr<std::vector<Audio::DSP::AudioInitInfo>> m_Asked;
};

} // namespace Morvane::Tests
