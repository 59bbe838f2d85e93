#pragma once

// A hosted plug-in's processor reduced to its channel counts: the main configuration of its process
// information and the configuration in use, which may differ. It has no parameters, never bypasses,
// and its processing does nothing; tests that look at processing override Process.

#include "Morvane/Audio/DSP/CIOConfiguration.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/IAudioProcessor.h"

#include <cstdint>
#include <cstdlib>

namespace Morvane::Tests
{

class CFakeAudioProcessor : public Audio::Plugin::IAudioProcessor
{
public:
    // The configuration in use has the main configuration's counts.
    CFakeAudioProcessor(std::int32_t inputs, std::int32_t outputs)
        : CFakeAudioProcessor(inputs, outputs, inputs, outputs)
    {
    }
    CFakeAudioProcessor(std::int32_t inputs, std::int32_t outputs, std::int32_t currentInputs,
                        std::int32_t currentOutputs)
        : m_Info(inputs, outputs), m_Current(currentInputs, currentOutputs)
    {
    }

    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_Info; }
    const Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Current; }
    std::int32_t GetTailSamples() const override { return 0; }
    std::int32_t GetLatencySamples() const override { return 0; }
    void Init(double, const Audio::DSP::CProcessSetup&) override {}
    void Start() override {}
    void Process(const Audio::DSP::CProcessContext&) override {}
    void Reset() override {}
    void Stop() override {}
    void SetBypass(bool) override {}
    bool GetBypass() const override { return false; }
    Core::IEventProvider* GetBypassChangedEvent() override { return nullptr; }
    const ConstParameters& GetConstParameters() const override { return m_ConstParameters; }
    Parameters& GetParameters() override { return m_Parameters; }
    void SetParameter(std::int32_t, double) override {}

private:
    // No parameters, in both faces.
    template <class T>
    class CEmptyVector : public Containers::IVector<T>
    {
    public:
        int GetCount() const override { return 0; }
        const T& GetItem(int) const override { std::abort(); }
        T& GetItem(int) override { std::abort(); }
    };

    template <class T>
    class CEmptyConstVector : public Containers::IConstVector<T>
    {
    public:
        int GetCount() const override { return 0; }
        const T& GetItem(int) const override { std::abort(); }
    };

    Audio::DSP::CProcessInfo m_Info;
    Audio::DSP::CIOConfiguration m_Current;
    CEmptyVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>> m_Parameters;
    CEmptyConstVector<DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>
        m_ConstParameters;
};

} // namespace Morvane::Tests
