/*
 * Drives one plug-in through a single session in a fixed order: Init, Start, three blocks, Stop,
 * then the parameter, bypass, preset and state checks. The parameter values read after Stop are
 * the baseline for the later steps, so a step that changes something also puts it back. The checks
 * use exact equality of doubles, not a tolerance.
 */
#pragma once

// What every plug-in owes the hosting side, checked through the hosted-plug-in interfaces alone, so
// that the framework's own plug-in and every format adapter can run the same checks.

#include "Morvane/Audio/DSP/CDynamicAudioStream.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Morvane::Tests
{

// The count is a plain int read straight after SetBypass, so the bypass check expects the event to
// run its commands before SetBypass returns, on the calling thread.
class CCountingCommand : public virtual Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// Copies the values out in index order, so a snapshot stays as it was while the processor changes.
// Two snapshots are equal only if they have the same length and the same value at each index.
inline std::vector<double> ParameterValues(const Audio::Plugin::IAudioProcessor& processor)
{
    std::vector<double> values;
    const auto& parameters = processor.GetConstParameters();
    for (int index = 0; index < parameters.GetCount(); ++index)
    {
        values.push_back(parameters.GetItem(index).GetValue());
    }
    return values;
}

// Runs the life of a hosted plug-in: set-up, a few blocks with only the output streams given,
// parameters, bypass, presets and a state round trip.
inline void CheckAudioPluginConformance(Audio::Plugin::IAudioPlugin& plugin, double sampleRate,
                                        std::int32_t blockSize)
{
    Audio::Plugin::IAudioProcessor& processor = plugin.GetAudioProcessor();
    Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    setup.maxBlockSize = blockSize;
    processor.Init(sampleRate, setup);

    // Every pointer of the block but the outputs is null.
    const int outputs = processor.GetCurrentIOConfiguration().GetOutputs().GetCount();
    CoreUtilities::TDynamicCollection<Audio::DSP::CDynamicAudioStream, Audio::DSP::IAudioStream> streams;
    streams.GetVector().Resize(outputs, true);
    for (int index = 0; index < outputs; ++index)
    {
        streams.GetVector()[index].SetCount(blockSize);
        // NaN marks a sample as unwritten: the isfinite check after the blocks fails on any sample
        // that Process left alone.
        std::fill_n(streams.GetVector()[index].GetSamplesForWrite(), blockSize, NAN);
    }
    Audio::DSP::CProcessContext block;
    block.outputs = &streams;
    block.samplesCount = blockSize;
    processor.Start();
    for (int run = 0; run < 3; ++run)
    {
        processor.Process(block);
    }
    for (int index = 0; index < outputs; ++index)
    {
        const auto& stream = streams.GetItem(index);
        for (int sample = 0; sample < blockSize; ++sample)
        {
            // A failed ASSERT returns from this function at once, so the first bad sample ends the
            // run and the later checks do not flood the output.
            ASSERT_TRUE(std::isfinite(stream.GetSamples()[sample * stream.GetIncrement()]))
                << "output " << index << " sample " << sample << " was not written";
        }
    }
    EXPECT_GE(processor.GetLatencySamples(), 0);
    processor.Stop();

    const int count = processor.GetParameters().GetCount();
    EXPECT_EQ(processor.GetConstParameters().GetCount(), count);
    const std::vector<double> before = ParameterValues(processor);
    // One past the last index and one before the first: both must be ignored and leave each value
    // as it was. With no parameters these are 0 and -1, still out of range.
    processor.SetParameter(count, 1.0);
    processor.SetParameter(-1, 1.0);
    EXPECT_EQ(ParameterValues(processor), before);

    CCountingCommand bypassChanged;
    Core::IEventProvider* bypassEvent = processor.GetBypassChangedEvent();
    if (bypassEvent != nullptr)
    {
        bypassEvent->Connect(&bypassChanged);
    }
    const bool bypass = processor.GetBypass();
    // Setting the value it already has must not raise the event. The two real changes below, there
    // and back, make the count 2.
    processor.SetBypass(bypass);
    EXPECT_EQ(bypassChanged.m_Count, 0);
    processor.SetBypass(!bypass);
    EXPECT_EQ(processor.GetBypass(), !bypass);
    processor.SetBypass(bypass);
    EXPECT_EQ(processor.GetBypass(), bypass);
    if (bypassEvent != nullptr)
    {
        EXPECT_EQ(bypassChanged.m_Count, 2);
        // The command lives on this stack frame, so it is disconnected before the function ends.
        // No ASSERT stands between Connect and here that could skip this.
        bypassEvent->DisconnectAll(&bypassChanged);
    }

    auto& presets = plugin.GetPresets();
    for (int index = 0; index < presets.GetCount(); ++index)
    {
        EXPECT_NE(presets.GetItem(index).GetName(), nullptr);
    }

    // The state restores a parameter moved after it was saved.
    Serialization::CXmlDataObject state("State", Serialization::CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(plugin.Serialize(state));
    if (count > 0)
    {
        const int moved = count > 1 ? 1 : 0;
        const auto& info = processor.GetConstParameters().GetItem(moved).GetInfo();
        // Moves to the maximum, or to the minimum if it is already there, so the value changes
        // whenever the range is not empty. In a range of 0 to 10, 0.3 goes to 10 and 10 goes to 0.
        processor.SetParameter(moved, before[moved] == info.GetMax() ? info.GetMin() : info.GetMax());
        EXPECT_NE(ParameterValues(processor), before);
    }
    EXPECT_TRUE(plugin.DeSerialize(state));
    EXPECT_EQ(ParameterValues(processor), before);
}

} // namespace Morvane::Tests
