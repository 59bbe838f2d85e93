#pragma once

#include "Morvane/Audio/DSP/CParamsValues.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Support/DummyFilter.h"

#include <memory>
#include <string>
#include <vector>

// A filter for the host wrapper's tests: real input parameters "param i" (0 to 10), optional input
// strings, output parameters "out j", a chosen process information and latency. It records every
// Initialize and counts its live instances.

namespace MorvaneExt::RTASPlugin::Tests
{

struct FakeFilterShape
{
    int params = 3;
    int strings = 0;
    int outputParams = 0;
    // Name of every output parameter; "out j" when empty.
    std::string outputName;
    int32_t latency = 0;
    Morvane::Audio::DSP::CProcessInfo processInfo{2, 2};
};

struct InitializeCall
{
    double sampleRate;
    Morvane::Audio::DSP::CProcessSetup setup;
};

class CFakeFilter : public Morvane::Tests::CDummyFilter
{
public:
    static inline int s_Alive = 0;
    // Every Initialize of every fake filter, in order.
    static inline std::vector<InitializeCall> s_Initializations;

    explicit CFakeFilter(const FakeFilterShape& shape = FakeFilterShape())
        : CDummyFilter(shape.params, shape.strings, 0, 0, 0), m_Shape(shape),
          m_OutputValues(shape.outputParams)
    {
        using namespace Morvane::DataModel::Objects;
        for (int j = 0; j < shape.outputParams; ++j)
        {
            const std::string name = shape.outputName.empty() ? "out " + std::to_string(j) : shape.outputName;
            m_OutputParams.m_Items.push_back(
                std::make_unique<CParamInfo>(Real, 0.0, 1.0, 0.5, name.c_str(), "", ""));
        }
        ++s_Alive;
    }
    ~CFakeFilter() override { --s_Alive; }

    IFilter* Clone() const override { return new CFakeFilter(m_Shape); }
    void Initialize(double sampleRate, const Morvane::Audio::DSP::CProcessSetup& setup) override
    {
        s_Initializations.push_back({sampleRate, setup});
    }
    const Morvane::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_Shape.processInfo; }
    const Morvane::Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override
    {
        return m_Shape.processInfo;
    }
    int32_t GetLatencySamples() const override { return m_Shape.latency; }
    const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_OutputParams;
    }
    const Morvane::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputValues;
    }

private:
    FakeFilterShape m_Shape;
    Morvane::Tests::CTestInfos<Morvane::DataModel::Objects::CParamInfo,
                               Morvane::DataModel::Objects::IConstParamInfo>
        m_OutputParams;
    Morvane::Audio::DSP::CParamsValues m_OutputValues;
};

} // namespace MorvaneExt::RTASPlugin::Tests
