/*
 * Checks how a map between processor ports and host channels is edited, compared, stored and
 * applied to a block. The editing tests read a whole direction back as a list of channels, where
 * -1 stands for unmapped. The storage tests build records field by field and look at what a
 * missing or refused field leaves behind. The processing tests pass a recording processor and host
 * buffers of known values to ProcessMapped, then compare the stream addresses the processor was
 * given and the samples left in the host buffers. Host streams must outlive that call, since a
 * context carries bare pointers.
 */
#include "Morvane/Audio/DSP/CProcessorIOMap.h"

#include "Morvane/Audio/DSP/CAudioStream.h"

#include "Support/AllocationCounter.h"
#include "Support/FakeAudioProcessor.h"
#include "Support/TestAudioStreams.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Audio::DSP::CAudioStream;
using Morvane::Audio::DSP::CProcessContext;
using Morvane::Audio::DSP::CProcessorIOMap;
using Morvane::Audio::DSP::IAudioStream;
using Morvane::Serialization::IWriteDataStream;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CTestBuffer;
using Morvane::Tests::CTestStreamVector;
using Morvane::Tests::CTestXmlDataObject;

namespace
{

// Host, shared and spare buffers all have this length, so a whole channel can be compared with
// Filled(value).
constexpr int32_t kBlock = 4;

// A processor that writes 10 + i into every sample of output i, then records what its inputs hold (so a
// shared host buffer it wrote shows in the input it reads afterwards) and which streams it was given
// (the map's silent input lives only during the call: compare its address, never use it afterwards).
class CFakeProcessor : public Morvane::Tests::CFakeAudioProcessor
{
public:
    CFakeProcessor(int32_t inputs, int32_t outputs) : CFakeAudioProcessor(inputs, outputs)
    {
        // Room is taken here so that push_back inside Process finds capacity ready.
        // ProcessingAllocatesNothing counts allocations during Process, so a test handing over
        // more than 16 streams would count the fake's own growth.
        m_Inputs.reserve(16);
        m_Outputs.reserve(16);
        m_InputValues.reserve(16);
        m_InputsSilent.reserve(16);
        m_InputLengths.reserve(16);
        m_OutputsSilentBefore.reserve(16);
    }

    void Process(const CProcessContext& context) override
    {
        // clear() keeps the reserved capacity, and it makes the records describe the latest call
        // only, which tests running two blocks rely on.
        m_Inputs.clear();
        m_Outputs.clear();
        m_InputValues.clear();
        m_InputsSilent.clear();
        m_InputLengths.clear();
        m_OutputsSilentBefore.clear();
        m_SamplesCount = context.samplesCount;
        // A null list counts as no streams.
        const int outputs = context.outputs != nullptr ? context.outputs->GetCount() : 0;
        for (int output = 0; output < outputs; ++output)
        {
            IAudioStream& stream = context.outputs->GetItem(output);
            m_Outputs.push_back(&stream);
            // Read before this method writes a sample, so it tells in which state the map handed
            // the stream over.
            m_OutputsSilentBefore.push_back(stream.IsSilent());
            float* samples = stream.GetSamplesForWrite();
            const int32_t step = stream.GetIncrement();
            // With an increment of 0 all samples share one address, so a single write fills the
            // stream. Otherwise sample s lies at s * step: with a step of 2, sample 3 is at offset
            // 6.
            for (int32_t sample = 0; sample < (step == 0 ? 1 : context.samplesCount); ++sample)
            {
                samples[sample * step] = 10.0f + static_cast<float>(output);
            }
        }
        const int inputs = context.inputs != nullptr ? context.inputs->GetCount() : 0;
        for (int input = 0; input < inputs; ++input)
        {
            const IAudioStream& stream = context.inputs->GetItem(input);
            m_Inputs.push_back(&stream);
            m_InputsSilent.push_back(stream.IsSilent());
            // The first sample is enough, because the buffers used here hold one value throughout.
            // The value is copied now, as the stream may be gone after the call.
            m_InputValues.push_back(stream.GetSamples()[0]);
            m_InputLengths.push_back(stream.GetSamplesCount());
        }
    }

    std::vector<const IAudioStream*> m_Inputs;
    std::vector<IAudioStream*> m_Outputs;
    std::vector<float> m_InputValues;
    std::vector<bool> m_InputsSilent;
    std::vector<int32_t> m_InputLengths;
    std::vector<bool> m_OutputsSilentBefore;
    int32_t m_SamplesCount = -1;
};

// Host channels in separate buffers: input c holds 1 + c, output c starts at -1.
struct CHost
{
    explicit CHost(int channels)
    {
        // All buffers are built before a stream is taken from one of them. A growing vector moves
        // its elements, so a stream taken in this loop could be left referring to a buffer that
        // has moved.
        for (int channel = 0; channel < channels; ++channel)
        {
            inputBuffers.emplace_back(kBlock, 1.0f + static_cast<float>(channel));
            outputBuffers.emplace_back(kBlock, -1.0f);
        }
        for (int channel = 0; channel < channels; ++channel)
        {
            inputs.push_back(inputBuffers[channel].Stream());
            outputs.push_back(outputBuffers[channel].Stream());
        }
    }

    // The lists belong to the host and the returned context only points at them. Calling this
    // again replaces both lists, so an earlier context must not be used afterwards. Samples and
    // stream states are not reset: a second block starts from what the first one left.
    CProcessContext Block()
    {
        inputList = std::make_unique<StreamList>(inputs);
        outputList = std::make_unique<StreamList>(outputs);
        CProcessContext block;
        block.inputs = inputList.get();
        block.outputs = outputList.get();
        block.samplesCount = kBlock;
        return block;
    }

    std::vector<float> Output(int channel) const { return outputBuffers[channel].Values(); }

    // Refers to the host's own stream vectors instead of copying them. The addresses a processor
    // records can therefore be compared with &host.inputs[i] and &host.outputs[i].
    class StreamList : public Morvane::Containers::IVector<IAudioStream>
    {
    public:
        explicit StreamList(std::vector<CAudioStream>& streams) : m_Streams(streams) {}
        int GetCount() const override { return static_cast<int>(m_Streams.size()); }
        const IAudioStream& GetItem(int index) const override { return m_Streams[index]; }
        IAudioStream& GetItem(int index) override { return m_Streams[index]; }

    private:
        std::vector<CAudioStream>& m_Streams;
    };

    std::vector<CTestBuffer> inputBuffers;
    std::vector<CTestBuffer> outputBuffers;
    std::vector<CAudioStream> inputs;
    std::vector<CAudioStream> outputs;
    std::unique_ptr<StreamList> inputList;
    std::unique_ptr<StreamList> outputList;
};

std::vector<float> Filled(float value)
{
    return std::vector<float>(kBlock, value);
}

// Goes through the getters, so a whole direction compares with one expected list. The count is the
// caller's and is not checked against the map.
std::vector<int> Channels(const CProcessorIOMap& map, bool inputs, int count)
{
    std::vector<int> channels;
    for (int index = 0; index < count; ++index)
    {
        channels.push_back(inputs ? map.GetInputChannel(index) : map.GetOutputChannel(index));
    }
    return channels;
}

// A map record written field by field; a null count or channel list leaves that field out.
struct Record
{
    // A pointer tells a field left out (null) from one stored with whatever value, -1 included. It
    // refers to a local of the test, which has to live until Write has run.
    const int* inputsCount = nullptr;
    const int* inCount = nullptr;
    // Written as in0, in1 and so on, independently of inCount. Count and entries may thus
    // disagree, as in a record that claims 5000 entries and holds none.
    std::vector<int> in;
    bool withInputsMap = true;
    const int* outputsCount = nullptr;
    bool withMute = true;
};

void Write(CTestXmlDataObject& xml, const Record& record)
{
    if (record.inputsCount != nullptr)
    {
        xml.WriteInt("inputsCount", *record.inputsCount);
    }
    if (record.outputsCount != nullptr)
    {
        xml.WriteInt("outputsCount", *record.outputsCount);
    }
    if (record.withInputsMap)
    {
        // The lambda holds references to the record and runs within this function, so nothing has
        // to be copied.
        const CFunctionSerializer map(
            [&](IWriteDataStream& stream)
            {
                if (record.inCount != nullptr)
                {
                    stream.WriteInt("inCount", *record.inCount);
                }
                for (size_t index = 0; index < record.in.size(); ++index)
                {
                    stream.WriteInt(("in" + std::to_string(index)).c_str(), record.in[index]);
                }
                return true;
            });
        xml.WriteObject("inputsMap", map);
    }
    // The flag is stored only as true. A false result after loading therefore comes from the field
    // being absent. No outputs map is written here either, so the records keep outputsCount at -1
    // or leave it out.
    if (record.withMute)
    {
        xml.WriteBool("muteUnusedChannels", true);
    }
}

} // namespace

TEST(CProcessorIOMapTest, NewMapWritesCountsOfMinusOneAndNoMaps)
{
    const CProcessorIOMap map;
    EXPECT_FALSE(map.IsConfigured());
    CTestXmlDataObject xml;
    ASSERT_TRUE(map.Serialize(xml));
    const std::string text = xml.Text();
    EXPECT_NE(std::string::npos, text.find("inputsCount=\"-1\" outputsCount=\"-1\"")) << text;
    // "Map" is part of both object names, inputsMap and outputsMap, so one search rules out both.
    EXPECT_EQ(std::string::npos, text.find("Map")) << text;
    // Starts as false, so the true checked below can only come from the stream.
    bool mute = false;
    EXPECT_TRUE(xml.ReadBool("muteUnusedChannels", mute));
    EXPECT_TRUE(mute);
}

// Identity applies only when a direction goes from not configured to a count. Growing an existing
// direction keeps its entries and adds unmapped ones: 3 to 5 inputs gives 0, 1, 2, -1, -1 and not
// 0 to 4.
TEST(CProcessorIOMapTest, CountsStartFromTheIdentityWiring)
{
    CProcessorIOMap map;
    map.SetInputsCount(3);
    EXPECT_TRUE(map.IsConfigured());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Channels(map, true, 3));
    // Channel 3 is read by no input, so its reverse lookup gives -1.
    EXPECT_EQ((std::vector<int>{0, 1, 2, -1}),
              (std::vector<int>{map.GetInputForChannel(0), map.GetInputForChannel(1),
                                map.GetInputForChannel(2), map.GetInputForChannel(3)}));
    map.SetInputsCount(5);
    EXPECT_EQ((std::vector<int>{0, 1, 2, -1, -1}), Channels(map, true, 5));

    // Back to not configured, then again from the identity.
    map.SetInputChannel(0, 2);
    map.SetInputsCount(-1);
    // A count of -1 drops the entries. The channel 2 just set for input 0 does not return with the
    // next count, where input 0 reads channel 0 again.
    EXPECT_EQ(-1, map.GetInputChannel(0));
    map.SetInputsCount(2);
    EXPECT_EQ((std::vector<int>{0, 1}), Channels(map, true, 2));

    map.SetOutputsCount(2);
    map.SetOutputChannel(1, 0);
    map.SetOutputsCount(3);
    // The edited entry survives the growth: output 1 still goes to channel 0, and the added output
    // 2 is unmapped.
    EXPECT_EQ((std::vector<int>{0, 0, -1}), Channels(map, false, 3));
    // Outputs 0 and 1 both feed channel 0 and the higher one is reported. Channel 1 lost its only
    // output when output 1 was moved.
    EXPECT_EQ(1, map.GetOutputForChannel(0));
    EXPECT_EQ(-1, map.GetOutputForChannel(1));
}

TEST(CProcessorIOMapTest, ChannelsAndTheirReverseLookups)
{
    CProcessorIOMap map;
    EXPECT_EQ(-1, map.GetInputChannel(0));
    map.SetInputsCount(2);
    // Input 1 already reads channel 1 by identity, so two inputs now share it and channel 0 has no
    // reader.
    map.SetInputChannel(0, 1);
    // The highest processor input reading a channel wins.
    EXPECT_EQ(1, map.GetInputForChannel(1));
    EXPECT_EQ(-1, map.GetInputForChannel(0));

    map.SetInputsCount(3);
    // A channel number may exceed the number of processor inputs, so the reverse lookup has to
    // cover channels up to 7 here. Channel 6 lies in the gap below it and channel 8 just past it;
    // both give -1.
    map.SetInputChannel(0, 7);
    EXPECT_EQ(0, map.GetInputForChannel(7));
    EXPECT_EQ(1, map.GetInputForChannel(1));
    EXPECT_EQ(-1, map.GetInputForChannel(6));
    EXPECT_EQ(-1, map.GetInputForChannel(8));

    // With three inputs the valid indexes are 0 to 2. Setting index 3 or -1 must change nothing
    // and must not grow the map, which the comparison with this copy shows.
    const CProcessorIOMap before = map;
    map.SetInputChannel(3, 0);
    map.SetInputChannel(-1, 0);
    EXPECT_TRUE(map.IsEqual(before));
    EXPECT_EQ(-1, map.GetInputChannel(3));
    EXPECT_EQ(-1, map.GetInputChannel(-1));
}

TEST(CProcessorIOMapTest, EqualityComparesCountsMapsAndTheMuteFlagOnly)
{
    CProcessorIOMap a;
    a.SetInputsCount(2);
    a.SetOutputsCount(1);
    CProcessorIOMap b = a;
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.Differs(b));

    b.SetMuteUnusedChannels(false);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.Differs(b));

    b = a;
    // The counts stay equal and only the channel differs, 1 instead of 0, so the entries
    // themselves have to be compared.
    b.SetOutputChannel(0, 1);
    EXPECT_TRUE(a.Differs(b));

    // Running a block fills the stream wiring, which takes no part.
    b = a;
    CHost host(2);
    CFakeProcessor processor(2, 2);
    b.ProcessMapped(processor, host.Block(), nullptr, -1, -1);
    EXPECT_TRUE(a.IsEqual(b));

    // Zero is a configured count, unlike -1, and one configured direction is enough for the whole
    // map.
    CProcessorIOMap outputsOnly;
    outputsOnly.SetOutputsCount(0);
    EXPECT_TRUE(outputsOnly.IsConfigured());
}

// The map stored here has an unmapped input, two outputs on one channel and the flag off, so no
// checked value could be mistaken for a default or plain identity.
TEST(CProcessorIOMapTest, RecordRoundTripsThroughXml)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    map.SetInputChannel(1, -1);
    map.SetOutputsCount(3);
    map.SetOutputChannel(1, 2);
    map.SetMuteUnusedChannels(false);

    CTestXmlDataObject xml;
    ASSERT_TRUE(map.Serialize(xml));
    const std::string text = xml.Text();
    // The search text fixes the field names and their order: the count comes first, then the
    // entries.
    EXPECT_NE(std::string::npos, text.find("<inputsMap inCount=\"2\" in0=\"0\" in1=\"-1\"")) << text;
    EXPECT_NE(std::string::npos, text.find("<outputsMap outCount=\"3\" out0=\"0\" out1=\"2\" out2=\"2\""))
        << text;

    CTestXmlDataObject loaded;
    // Loads the saved text into a fresh object, so the values pass through writing and parsing and
    // are not merely read back from memory.
    ASSERT_TRUE(loaded.LoadFromString(text.c_str(), CTestXmlDataObject::kTerminatedText));
    CProcessorIOMap read;
    EXPECT_TRUE(read.DeSerialize(loaded));
    EXPECT_TRUE(read.IsEqual(map));
    // Reverse lookups must work on a map that was read, too. Outputs 1 and 2 both feed channel 2,
    // so 2 is reported, and channel 1 is fed by none.
    EXPECT_EQ(2, read.GetOutputForChannel(2));
    EXPECT_EQ(-1, read.GetOutputForChannel(1));
    EXPECT_EQ(0, read.GetInputForChannel(0));
}

TEST(CProcessorIOMapTest, MissingFieldsFailOnFullStreamsOnly)
{
    const int two = 2;
    const int minusOne = -1;
    struct Case
    {
        const char* what;
        Record record;
        bool full;
        bool incremental;
    };
    // The stored outputsCount of -1 means that direction is not configured, so the "complete"
    // record passes without an outputs map. An absent mute flag does not fail the read on either
    // kind of stream.
    const Case cases[] = {
        {"complete", {&two, &two, {1, 0}, true, &minusOne, true}, true, true},
        {"no inputs count", {nullptr, &two, {1, 0}, true, &minusOne, true}, false, true},
        {"no outputs count", {&two, &two, {1, 0}, true, nullptr, true}, false, true},
        {"no inputs map", {&two, nullptr, {}, false, &minusOne, true}, false, true},
        {"no map count", {&two, nullptr, {1, 0}, true, &minusOne, true}, false, true},
        {"no mute flag", {&two, &two, {1, 0}, true, &minusOne, false}, true, true},
    };
    for (const Case& c : cases)
    {
        for (const bool incremental : {false, true})
        {
            CProcessorIOMap map;
            map.SetInputsCount(2);
            CTestXmlDataObject xml(incremental);
            Write(xml, c.record);
            EXPECT_EQ(incremental ? c.incremental : c.full, map.DeSerialize(xml))
                << c.what << " " << incremental;
            // A missing mute flag clears it from a full stream and keeps it from an incremental one.
            EXPECT_EQ(c.record.withMute || incremental, map.GetMuteUnusedChannels()) << c.what;
        }
    }

    // Without "inCount" an incremental stream still refreshes the current entries; a full one keeps them.
    for (const bool incremental : {false, true})
    {
        CProcessorIOMap map;
        map.SetInputsCount(2);
        CTestXmlDataObject xml(incremental);
        // Only in0 is stored, with no count. The incremental read takes 5 for input 0 and leaves
        // input 1 at 1, giving 5, 1; the full read refuses the map and stays at 0, 1.
        Write(xml, {&two, nullptr, {5}, true, &minusOne, true});
        map.DeSerialize(xml);
        EXPECT_EQ((std::vector<int>{incremental ? 5 : 0, 1}), Channels(map, true, 2)) << incremental;
    }
}

TEST(CProcessorIOMapTest, HostileRecordsKeepThePreviousValues)
{
    const int two = 2;
    const int three = 3;
    const int minusOne = -1;
    const int minusThree = -3;
    const int huge = 5000;
    const int largest = 2147483647;
    struct Case
    {
        const char* what;
        Record record;
        bool ok;
        int inputsCount;
        std::vector<int> channels;
    };
    // Fields are judged one by one: a refused processor count of 5000 leaves 2, yet the valid map
    // beside it is still applied and gives 1, 1. A channel number over the limit is no failure:
    // 1023 is kept, while 1024 and 2147483647 are read as unmapped.
    const Case cases[] = {
        {"negative map count", {&two, &minusThree, {}, true, &minusOne, true}, false, 2, {0, 1}},
        {"huge map count", {&two, &huge, {}, true, &minusOne, true}, false, 2, {0, 1}},
        {"huge processor count", {&huge, &two, {1, 1}, true, &minusOne, true}, false, 2, {1, 1}},
        {"channels beyond the limit",
         {&three, &three, {1023, 1024, largest}, true, &minusOne, true},
         true,
         3,
         {1023, -1, -1}},
    };
    for (const Case& c : cases)
    {
        CProcessorIOMap map;
        // Two inputs wired as identity are the values that a refused field has to leave in place.
        map.SetInputsCount(2);
        CTestXmlDataObject xml;
        Write(xml, c.record);
        EXPECT_EQ(c.ok, map.DeSerialize(xml)) << c.what;
        EXPECT_EQ(c.inputsCount, map.GetInputsCount()) << c.what;
        EXPECT_EQ(c.channels, Channels(map, true, c.inputsCount)) << c.what;
    }

    // A huge stored outputs count sizes nothing.
    CProcessorIOMap map;
    map.SetOutputsCount(1);
    CTestXmlDataObject xml;
    // No maps follow in this record. The read has to refuse the outputs count itself and keep the
    // 1 set above.
    xml.WriteInt("inputsCount", -1);
    xml.WriteInt("outputsCount", largest);
    EXPECT_FALSE(map.DeSerialize(xml));
    EXPECT_EQ(1, map.GetOutputsCount());
}

// Only outputs are configured, so the processor still gets the host inputs directly. Its output 0
// goes to host output 1, and host output 0 is fed by nothing: it becomes 0 when muting, or takes
// the 1.0 of host input 0 otherwise.
TEST(CProcessorIOMapTest, UnfedHostOutputsPassTheInputThroughOrAreMuted)
{
    for (const bool mute : {false, true})
    {
        CProcessorIOMap map;
        map.SetOutputsCount(1);
        map.SetOutputChannel(0, 1);
        map.SetMuteUnusedChannels(mute);
        CHost host(2);
        CFakeProcessor processor(2, 2);
        map.ProcessMapped(processor, host.Block(), nullptr, -1, -1);

        ASSERT_EQ(2u, processor.m_Inputs.size());
        EXPECT_EQ(&host.inputs[0], processor.m_Inputs[0]);
        EXPECT_EQ(&host.inputs[1], processor.m_Inputs[1]);
        // The map's count decides, not the processor's: one output is passed although the fake was
        // built with two.
        ASSERT_EQ(1u, processor.m_Outputs.size());
        EXPECT_EQ(&host.outputs[1], processor.m_Outputs[0]);
        EXPECT_EQ(Filled(10.0f), host.Output(1));
        EXPECT_EQ(Filled(mute ? 0.0f : 1.0f), host.Output(0)) << mute;
        // Muting marks the stream silent besides clearing its samples, while passing the input
        // through leaves the mark off.
        EXPECT_EQ(mute, host.outputs[0].IsSilent());
    }
}

TEST(CProcessorIOMapTest, UnmappedInputsReadSilenceAndUnmappedOutputsWriteDiscardStreams)
{
    CProcessorIOMap map;
    map.SetInputsCount(2);
    map.SetInputChannel(1, -1);
    map.SetOutputsCount(2);
    map.SetOutputChannel(1, -1);
    CHost host(2);
    CFakeProcessor processor(2, 2);
    map.ProcessMapped(processor, host.Block(), nullptr, -1, -1);

    ASSERT_EQ(2u, processor.m_Inputs.size());
    EXPECT_EQ(&host.inputs[0], processor.m_Inputs[0]);
    EXPECT_TRUE(processor.m_InputsSilent[1]);
    EXPECT_EQ(0.0f, processor.m_InputValues[1]);
    // The length was recorded during the call, because the silent input does not live long enough
    // to be asked here. It must span the block like a real input.
    EXPECT_EQ(kBlock, processor.m_InputLengths[1]);

    ASSERT_EQ(2u, processor.m_Outputs.size());
    EXPECT_EQ(&host.outputs[0], processor.m_Outputs[0]);
    // This stream is still called after ProcessMapped has returned, so the test relies on the map
    // keeping its discard streams alive between blocks.
    IAudioStream* discard = processor.m_Outputs[1];
    EXPECT_NE(&host.outputs[1], discard);
    EXPECT_TRUE(processor.m_OutputsSilentBefore[1]);
    EXPECT_EQ(kBlock, discard->GetSamplesCount());
    EXPECT_EQ(Filled(10.0f), host.Output(0));
    // Host output 1 is fed by no processor output: muted.
    EXPECT_EQ(Filled(0.0f), host.Output(1));

    // The next block starts from a silent discard stream again.
    map.ProcessMapped(processor, host.Block(), nullptr, -1, -1);
    // The fake wrote 11 into the discard stream during the first block. Without a reset between
    // blocks it would arrive here unsilenced.
    EXPECT_TRUE(processor.m_OutputsSilentBefore[1]);
}

TEST(CProcessorIOMapTest, SharedHostBuffersGoThroughSpareOutputs)
{
    // Host input c and output c share one buffer; both processor inputs read channel 0.
    struct Case
    {
        std::vector<int> outputChannels;
        bool withSpares;
        // 0 and 1: host output 0 and 1, 2: spare output 0.
        std::vector<int> written;
        float inputOneReads;
        float channel0;
        float channel1;
    };
    // Row one: output 0 written in place would destroy the 1.0 that input 1 still has to read, so
    // it goes to spare 0 and is copied to channel 0 later. Row two has no spares, so input 1 reads
    // the 10 just written. Row three swaps the outputs: output 1 writes 11 in place and input 1
    // reads 11.
    const Case cases[] = {
        // Output 0 writes channel 0, which processor input 1 reads.
        {{0, 1}, true, {2, 1}, 1.0f, 10.0f, 11.0f},
        {{0, 1}, false, {0, 1}, 10.0f, 10.0f, 11.0f},
        // Output 1 writes channel 0, read by processor input 1 itself: in place.
        {{1, 0}, true, {1, 0}, 11.0f, 11.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        CTestBuffer shared0(kBlock, 1.0f);
        CTestBuffer shared1(kBlock, 2.0f);
        // Input and output are separate stream objects over the same samples. Their addresses
        // differ, so the overlap shows only in the sample memory.
        CAudioStream in0 = shared0.Stream(), out0 = shared0.Stream(), in1 = shared1.Stream(),
                     out1 = shared1.Stream();
        CTestStreamVector inputs{&in0, &in1};
        CTestStreamVector outputs{&out0, &out1};
        // The spares start at -5, a value expected nowhere, so a copy taken from an unwritten
        // spare would show.
        CTestBuffer spareBuffer0(kBlock, -5.0f), spareBuffer1(kBlock, -5.0f);
        CAudioStream spare0 = spareBuffer0.Stream(), spare1 = spareBuffer1.Stream();
        CTestStreamVector spares{&spare0, &spare1};
        // The order matches the numbering used by written: 0 and 1 are the host outputs, 2 is the
        // first spare.
        const IAudioStream* streams[] = {&out0, &out1, &spare0};

        CProcessorIOMap map;
        map.SetInputsCount(2);
        map.SetInputChannel(1, 0);
        map.SetOutputsCount(2);
        map.SetOutputChannel(0, c.outputChannels[0]);
        map.SetOutputChannel(1, c.outputChannels[1]);
        CFakeProcessor processor(2, 2);
        CProcessContext block;
        block.inputs = &inputs;
        block.outputs = &outputs;
        block.samplesCount = kBlock;
        map.ProcessMapped(processor, block, c.withSpares ? &spares : nullptr, -1, -1);

        ASSERT_EQ(2u, processor.m_Outputs.size());
        EXPECT_EQ(streams[c.written[0]], processor.m_Outputs[0]) << c.withSpares;
        EXPECT_EQ(streams[c.written[1]], processor.m_Outputs[1]) << c.withSpares;
        EXPECT_EQ(c.inputOneReads, processor.m_InputValues[1]) << c.withSpares;
        // Afterwards a spare output is copied to its host output.
        EXPECT_EQ(Filled(c.channel0), shared0.Values()) << c.withSpares;
        EXPECT_EQ(Filled(c.channel1), shared1.Values()) << c.withSpares;
    }
}

TEST(CProcessorIOMapTest, UnconfiguredDirectionsFeedTheProcessorsOwnCountsCappedByTheHost)
{
    struct Case
    {
        int processorInputs;
        int processorOutputs;
        int maxInputs;
        int maxOutputs;
        size_t inputs;
        size_t outputs;
    };
    // The count passed is the smallest of the processor's, the host's 2 and the limit, where -1
    // means no limit. A processor with 3 inputs gets 2; a limit of 5 does not raise 2; a limit of
    // 0 passes no outputs, and both host outputs are then muted.
    for (const Case& c : {Case{3, 1, -1, -1, 2, 1}, Case{1, 3, -1, -1, 1, 2}, Case{2, 2, 1, -1, 1, 2},
                          Case{2, 2, 5, 0, 2, 0}})
    {
        CProcessorIOMap map;
        CHost host(2);
        CFakeProcessor processor(c.processorInputs, c.processorOutputs);
        map.ProcessMapped(processor, host.Block(), nullptr, c.maxInputs, c.maxOutputs);
        // Asserted, because the loop below uses these counts to index the recorded streams.
        ASSERT_EQ(c.inputs, processor.m_Inputs.size()) << c.processorInputs << " " << c.maxInputs;
        ASSERT_EQ(c.outputs, processor.m_Outputs.size()) << c.processorOutputs << " " << c.maxOutputs;
        for (size_t output = 0; output < c.outputs; ++output)
        {
            EXPECT_EQ(&host.outputs[output], processor.m_Outputs[output]);
            EXPECT_EQ(Filled(10.0f + static_cast<float>(output)), host.Output(static_cast<int>(output)));
        }
        // Host outputs beyond the processor's are muted (the flag is on by default).
        for (size_t output = c.outputs; output < 2; ++output)
        {
            EXPECT_EQ(Filled(0.0f), host.Output(static_cast<int>(output)));
        }
    }
}

TEST(CProcessorIOMapTest, ProcessingAllocatesNothing)
{
    if (!Morvane::Tests::CAllocationCounter::IsAvailable())
    {
        GTEST_SKIP() << "allocation hooks need the sanitizer build";
    }
    CProcessorIOMap map;
    // This wiring needs a silent input and a discard stream in the same block, the two cases in
    // which the map has to supply streams of its own.
    map.SetInputsCount(2);
    map.SetInputChannel(1, -1);
    map.SetOutputsCount(3);
    map.SetOutputChannel(2, -1);
    map.SetMuteUnusedChannels(false);
    CHost host(2);
    CFakeProcessor processor(2, 2);
    // Block() allocates the stream lists, so it has to run before the counter starts.
    const CProcessContext block = host.Block();
    Morvane::Tests::CAllocationCounter counter;
    counter.Start();
    map.ProcessMapped(processor, block, nullptr, -1, -1);
    // This is the map's first block, so the count covers setting up the wiring as well as running
    // it.
    EXPECT_EQ(0, counter.Stop());
    EXPECT_EQ(3u, processor.m_Outputs.size());
}
