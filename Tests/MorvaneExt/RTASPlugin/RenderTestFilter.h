/*
 * Gives block-rendering tests a filter whose layout, output values and MIDI output they control,
 * and whose view of each block they can inspect afterwards. Process and ProcessWithoutInput both
 * end in Record, which looks at the streams, fills the outputs, sends MIDI through Send and
 * appends the finished entry to m_Blocks. The constructor builds the channel layout once and keeps
 * the output infos, values and dirty flags at matching lengths. A test sets the public switches
 * before the block they should affect.
 */
#pragma once

#include "Support/DummyFilter.h"

#include "Morvane/Audio/DSP/CBusInfo.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Morvane/Audio/DSP/ITransportInfo.h"

#include <vector>

// A filter for the tests of block rendering: an I/O configuration of the test's choosing (optionally a
// main and a side-chain input bus), two output parameters whose values the test sets, and a record of
// every block it saw. Process writes 10 + i into output stream i.

namespace MorvaneExt::RTASPlugin::Tests
{

struct SStreamSeen
{
    // -1 stands for a stream with no sample pointer or no samples, so a test should feed other
    // values when it needs to tell the two apart.
    float firstSample;
    // The address is kept for comparing buffers between blocks or with the test's own; nothing is
    // copied, so the samples behind it may have changed since.
    const float* samples;
    int32_t increment;
    bool silent;
};

// Record fills this by position in a braced list, so a field added or moved here has to be added
// or moved there too.
struct SBlockSeen
{
    bool withInput;
    int32_t samplesCount;
    std::vector<SStreamSeen> inputs;
    std::vector<SStreamSeen> outputs;
    std::vector<Morvane::Audio::MIDI::CMIDIEvent> midi;
    bool hadMIDIOutput;
    bool hadTransport;
    // Stays 0.0 when the block came without transport info; hadTransport tells that apart from a
    // real value.
    double tempo;
    bool hadInputChanges;
};

class CRenderTestFilter : public Morvane::Tests::CDummyFilter
{
public:
    // inputs and outputs channels; with sideChainChannels > 0 the inputs form a main bus of
    // mainChannels and a side-chain bus of sideChainChannels.
    CRenderTestFilter(int32_t inputs, int32_t outputs, int32_t mainChannels = 0,
                      int32_t sideChainChannels = 0)
        : CDummyFilter(2, 0, 0, 0, 0), m_Info(MakeInfo(inputs, outputs, mainChannels, sideChainChannels))
    {
        using Morvane::DataModel::Objects::CParamInfo;
        // The order here fixes the indexes: Level is 0 and Meter is 1, matching the two slots of
        // m_OutputValues.
        m_Outputs.m_Items.push_back(
            std::make_unique<CParamInfo>(Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0, "Level", "", ""));
        m_Outputs.m_Items.push_back(
            std::make_unique<CParamInfo>(Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0, "Meter", "", ""));
        // One output string, so that the core has output objects to copy under its output lock.
        m_OutputStrings.m_Items.push_back(
            std::make_unique<Morvane::DataModel::Objects::CStringInfo>("Status"));
        m_OutputStringValues.SetCount(1);
        m_OutputStringValues.SetValue(0, "idle");
        // One flag for the one string, so infos, values and flags can be walked with the same
        // index.
        m_OutputStringsDirty.GetVector().Resize(1, true);
    }

    std::vector<SBlockSeen> m_Blocks;
    Morvane::Audio::DSP::CParamsValues m_OutputValues{2};
    int m_Refreshes = 0;
    // Set: each block sends a note-on to its MIDI output.
    bool m_SendMIDI = false;
    // Clear: blocks are processed but not recorded, so that a block allocates nothing.
    bool m_Record = true;

    IFilter* Clone() const override { return nullptr; }
    const Morvane::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_Info; }
    const Morvane::Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Info; }
    void Process(const Morvane::Audio::DSP::CProcessContext* context) override { Record(*context, true); }
    // Takes the same path as Process, so the outputs are written here too; the record differs in
    // withInput.
    bool ProcessWithoutInput(const Morvane::Audio::DSP::CProcessContext* context) override
    {
        Record(*context, false);
        return false;
    }
    // Counts the request and leaves m_OutputValues as the test set them.
    void RefreshOutputParams() override { ++m_Refreshes; }
    const InfoVector<Morvane::DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_Outputs;
    }
    const Morvane::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputValues;
    }
    const InfoVector<Morvane::DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return m_OutputStrings;
    }
    const Morvane::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_OutputStringValues;
    }
    Morvane::Containers::IVector<Morvane::Core::IDirty>& GetOutputStringsDirty() override
    {
        return m_OutputStringsDirty;
    }

private:
    static Morvane::Audio::DSP::CProcessInfo MakeInfo(int32_t inputs, int32_t outputs, int32_t mainChannels,
                                                      int32_t sideChainChannels)
    {
        using Morvane::Audio::DSP::CBusInfo;
        if (sideChainChannels <= 0)
            return Morvane::Audio::DSP::CProcessInfo(inputs, outputs);
        // The side chain starts where the main bus ends: with mainChannels 2 and sideChainChannels
        // 1, Main takes channels 0 and 1 and Side takes channel 2. inputs is expected to be their
        // sum, 3 here.
        const CBusInfo inputBusses[] = {CBusInfo("Main", 0, mainChannels),
                                        CBusInfo("Side", mainChannels, sideChainChannels)};
        const CBusInfo outputBus[] = {CBusInfo("Main", 0, outputs)};
        return Morvane::Audio::DSP::CProcessInfo(inputs, outputs, nullptr, nullptr, 2, 1, inputBusses,
                                                 outputBus);
    }

    static SStreamSeen See(const Morvane::Audio::DSP::IAudioStream& stream)
    {
        const float* samples = stream.GetSamples();
        return {samples != nullptr && stream.GetSamplesCount() > 0 ? samples[0] : -1.0f, samples,
                stream.GetIncrement(), stream.IsSilent()};
    }

    void Record(const Morvane::Audio::DSP::CProcessContext& context, bool withInput)
    {
        // This path ends before the loops below, so the output samples keep what the caller put in
        // them and MIDI is all that goes out.
        if (!m_Record)
        {
            Send(context);
            return;
        }
        SBlockSeen block{withInput,
                         context.samplesCount,
                         {},
                         {},
                         {},
                         context.midiOutput != nullptr,
                         context.transportInfo != nullptr,
                         0.0,
                         context.inputChanges != nullptr};
        for (int i = 0; context.inputs != nullptr && i < context.inputs->GetCount(); ++i)
            block.inputs.push_back(See(context.inputs->GetItem(i)));
        for (int i = 0; context.outputs != nullptr && i < context.outputs->GetCount(); ++i)
        {
            Morvane::Audio::DSP::IAudioStream& output = context.outputs->GetItem(i);
            // The stream is looked at before it is overwritten, so firstSample shows what the
            // buffer held on arrival.
            block.outputs.push_back(See(output));
            float* samples = output.GetSamplesForWrite();
            // k counts samples and the increment spaces them: with an increment of 2, sample 3 of
            // stream 1 is written as 11 at index 6. A null pointer skips the stream.
            for (int32_t k = 0; samples != nullptr && k < output.GetSamplesCount(); ++k)
                samples[k * output.GetIncrement()] = 10.0f + static_cast<float>(i);
        }
        for (int i = 0; context.midiInput != nullptr && i < context.midiInput->GetCount(); ++i)
            block.midi.emplace_back(context.midiInput->GetItem(i));
        if (context.transportInfo != nullptr)
            block.tempo = context.transportInfo->GetTempo();
        Send(context);
        m_Blocks.push_back(std::move(block));
    }

    void Send(const Morvane::Audio::DSP::CProcessContext& context)
    {
        // The bytes are a MIDI note-on for channel 1, key 60, velocity 100; a block without a MIDI
        // output sends nothing.
        if (m_SendMIDI && context.midiOutput != nullptr)
        {
            Morvane::Audio::MIDI::CMIDIEvent event;
            event.GetData()[0] = 0x90;
            event.GetData()[1] = 60;
            event.GetData()[2] = 100;
            event.SetTime(5.0);
            context.midiOutput->ReceiveEvent(event);
        }
    }

    Morvane::Audio::DSP::CProcessInfo m_Info;
    Morvane::Tests::CTestInfos<Morvane::DataModel::Objects::CParamInfo,
                               Morvane::DataModel::Objects::IConstParamInfo>
        m_Outputs;
    Morvane::Tests::CTestInfos<Morvane::DataModel::Objects::CStringInfo,
                               Morvane::DataModel::Objects::IConstStringInfo>
        m_OutputStrings;
    Morvane::Containers::ValueVector<const char*, Morvane::Core::CCharString> m_OutputStringValues;
    Morvane::CoreUtilities::TDynamicCollection<Morvane::Core::CDirty, Morvane::Core::IDirty>
        m_OutputStringsDirty;
};

} // namespace MorvaneExt::RTASPlugin::Tests
