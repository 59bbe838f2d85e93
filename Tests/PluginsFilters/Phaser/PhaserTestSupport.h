#pragma once

#include "Morvane/Audio/DSP/CAudioStream.h"
#include "Morvane/Audio/DSP/CDynamicParamsValues.h"
#include "Morvane/Audio/DSP/CFilterProperties.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/IFilter.h"

#include "Support/TestAudioStreams.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// Drives phasers in the tests: parameter sets, block variations with any number of ramp entries, and
// blocks run through IFilter::Process or IFilter::ProcessWithoutInput.
namespace PhaserTests
{

using namespace Morvane;
using namespace Morvane::Audio::DSP;

constexpr double kSampleRate = 48000.0;

// One value per input parameter, in index order, starting from the phaser's defaults.
using CParams = std::array<double, 9>;
inline CParams DefaultParams()
{
    return {0.0, 100.0, 0.0, 0.0, 4.0, 50.0, static_cast<double>(0.4f), 0.0, 0.0};
}
inline CParams With(CParams params, std::initializer_list<std::pair<int, double>> changes)
{
    for (const auto& [index, value] : changes)
    {
        params[static_cast<size_t>(index)] = value;
    }
    return params;
}

// Properties sized to a filter with every parameter of the set flagged.
inline void Fill(CFilterProperties& properties, const IFilter& filter, const CParams& params)
{
    properties.Resize(filter);
    for (int i = 0; i < properties.GetParams().GetCount() && i < static_cast<int>(params.size()); ++i)
    {
        properties.GetParams().SetValue(i, params[static_cast<size_t>(i)]);
        properties.GetDirty(kFilterInputParams).GetItem(i).SetDirty();
    }
}

inline void Push(IFilter& filter, const CParams& params)
{
    CFilterProperties properties;
    Fill(properties, filter, params);
    filter.SetInputValues(properties);
}

inline void Initialize(IFilter& filter, const CParams& params, double sampleRate = kSampleRate)
{
    filter.Initialize(sampleRate, CProcessSetup());
    Push(filter, params);
}

// A block's variations with ramp entries of the test's choice (the framework gives at most one).
class CTestVariations : public IConstFilterPropertiesVariations
{
public:
    // First-order ramps from start to end over samplesCount samples, the reciprocal formed once.
    CTestVariations(const IFilter& filter, const CParams& start, const CParams& end, int32_t samplesCount)
    {
        Fill(m_Start, filter, start);
        Fill(m_End, filter, end);
        const double reciprocal = samplesCount > 0 ? 1.0 / samplesCount : 0.0;
        std::vector<double> differences(start.size());
        for (size_t i = 0; i < start.size(); ++i)
        {
            differences[i] = (end[i] - start[i]) * reciprocal;
        }
        AddEntry(differences);
    }

    void AddEntry(const std::vector<double>& values)
    {
        m_Entries.emplace_back(static_cast<int32_t>(values.size()), values.data());
    }
    void ClearEntries() { m_Entries.clear(); }

    const IConstFilterProperties& GetStartValues() const override { return m_Start; }
    const IConstFilterProperties& GetEndValues() const override { return m_End; }
    const Containers::IConstVector<Containers::IConstValueVector<double>>&
    GetVariations(int32_t kind) const override
    {
        return kind == kFilterInputParams ? m_View : m_NoEntries;
    }

    CFilterProperties& Start() { return m_Start; }
    CFilterProperties& End() { return m_End; }

private:
    class CEntries : public Containers::IConstVector<Containers::IConstValueVector<double>>
    {
    public:
        explicit CEntries(const std::vector<CDynamicParamsValues>* entries) : m_Entries(entries) {}
        int GetCount() const override
        {
            return m_Entries != nullptr ? static_cast<int>(m_Entries->size()) : 0;
        }
        const Containers::IConstValueVector<double>& GetItem(int index) const override
        {
            return (*m_Entries)[static_cast<size_t>(index)];
        }

    private:
        const std::vector<CDynamicParamsValues>* m_Entries;
    };

    CFilterProperties m_Start;
    CFilterProperties m_End;
    std::vector<CDynamicParamsValues> m_Entries;
    CEntries m_View{&m_Entries};
    // A member rather than a function-local static: the first use of a static registers its
    // destructor, an allocation inside the block under test.
    CEntries m_NoEntries{nullptr};
};

// One channel's block: input and output buffers, their streams and the context over them. The output
// starts from a marker value so that unwritten samples show.
struct CBlock
{
    CBlock(const std::vector<float>& input, const IConstFilterPropertiesVariations* variations = nullptr)
        : in(input), out(input.size(), -12345.0f)
    {
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.samplesCount = static_cast<int32_t>(input.size());
        context.inputChanges = variations;
    }
    CBlock(const CBlock&) = delete;
    CBlock& operator=(const CBlock&) = delete;

    std::vector<float> in;
    std::vector<float> out;
    CAudioStream inStream{in.data(), static_cast<int32_t>(in.size()), 0, 1, false};
    CAudioStream outStream{out.data(), static_cast<int32_t>(out.size()), 0, 1, false};
    Tests::CTestStreamVector inputs{&inStream};
    Tests::CTestStreamVector outputs{&outStream};
    CProcessContext context;
};

// A two-channel block over separate buffers.
struct CStereoBlock
{
    CStereoBlock(const std::vector<float>& left, const std::vector<float>& right,
                 const IConstFilterPropertiesVariations* variations = nullptr)
        : inLeft(left), inRight(right), outLeft(left.size(), -1.0f), outRight(right.size(), -1.0f)
    {
        context.inputs = &inputs;
        context.outputs = &outputs;
        context.samplesCount = static_cast<int32_t>(left.size());
        context.inputChanges = variations;
    }
    CStereoBlock(const CStereoBlock&) = delete;
    CStereoBlock& operator=(const CStereoBlock&) = delete;

    std::vector<float> inLeft;
    std::vector<float> inRight;
    std::vector<float> outLeft;
    std::vector<float> outRight;
    CAudioStream inLeftStream{inLeft.data(), static_cast<int32_t>(inLeft.size()), 0, 1, false};
    CAudioStream inRightStream{inRight.data(), static_cast<int32_t>(inRight.size()), 0, 1, false};
    CAudioStream outLeftStream{outLeft.data(), static_cast<int32_t>(outLeft.size()), 0, 1, false};
    CAudioStream outRightStream{outRight.data(), static_cast<int32_t>(outRight.size()), 0, 1, false};
    Tests::CTestStreamVector inputs{&inLeftStream, &inRightStream};
    Tests::CTestStreamVector outputs{&outLeftStream, &outRightStream};
    CProcessContext context;
};

// Runs one channel through a filter; answers the output samples.
inline std::vector<float> RunBlock(IFilter& filter, const std::vector<float>& input,
                                   const IConstFilterPropertiesVariations* variations = nullptr)
{
    CBlock block(input, variations);
    filter.Process(&block.context);
    return block.out;
}

// A block without input; answers the output samples.
inline std::vector<float> RunWithoutInput(IFilter& filter, int32_t count,
                                          const IConstFilterPropertiesVariations* variations = nullptr)
{
    std::vector<float> out(static_cast<size_t>(count), -12345.0f);
    CAudioStream outStream(out.data(), count, 0, 1, false);
    Tests::CTestStreamVector outputs{&outStream};
    CProcessContext context;
    context.outputs = &outputs;
    context.samplesCount = count;
    context.inputChanges = variations;
    filter.ProcessWithoutInput(&context);
    return out;
}

inline std::vector<float> Impulse(size_t length)
{
    std::vector<float> samples(length, 0.0f);
    samples[0] = 1.0f;
    return samples;
}

// A fixed, non-silent signal: a few partials that are not harmonics of each other.
inline std::vector<float> Signal(size_t length, size_t offset = 0)
{
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i)
    {
        const double n = static_cast<double>(i + offset);
        samples[i] = static_cast<float>(0.5 * std::sin(n * 0.031) + 0.3 * std::sin(n * 0.2171 + 1.0) +
                                        0.1 * std::sin(n * 1.3));
    }
    return samples;
}

inline bool AllFinite(const std::vector<float>& samples)
{
    for (float sample : samples)
    {
        if (!std::isfinite(sample))
        {
            return false;
        }
    }
    return true;
}

} // namespace PhaserTests
