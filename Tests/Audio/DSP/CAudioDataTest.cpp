/*
 * Tests how audio data is copied, written to a stream and read back, both with a buffer per
 * channel and with all channels interleaved in one block. One helper stream records the written
 * names and raw blocks; another forwards reads but reports itself as incremental. The record tests
 * build data, write it, pass it through XML text, sometimes change a field, and read it again.
 * ReadAudioData hands back a new object that the test owns, or null when a needed field is absent
 * or out of range.
 */
#include "Morvane/Audio/DSP/CAudioData.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Serialization/CXmlDataObject.h"

#include "AudioDataFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Audio::DSP;
using Morvane::Serialization::CXmlDataObject;
using Morvane::Serialization::IReadDataStream;
using Morvane::Serialization::IWriteDataStream;
using Morvane::Tests::AllChannelSamples;
using Morvane::Tests::MakeInterleavedData;
using Morvane::Tests::MakeSeparateData;

namespace
{

using Channels = std::vector<std::vector<float>>;

// Two channels of three samples. The values are exact in binary, so they can be compared for
// equality after the round trip through text, and all six differ, so a swapped sample or channel
// shows up.
const Channels kStereo = {{0.5f, -0.25f, 1.0f}, {-1.0f, 0.125f, 0.75f}};

// Remembers the names written, in order, with the bytes of every block.
class CRecordingStream : public IWriteDataStream
{
public:
    bool WriteBool(const char* name, bool) override { return Record(name); }
    bool WriteInt(const char* name, std::int32_t) override { return Record(name); }
    bool WriteInt64(const char* name, std::int64_t) override { return Record(name); }
    bool WriteFloat(const char* name, float) override { return Record(name); }
    bool WriteDouble(const char* name, double) override { return Record(name); }
    bool WriteString(const char* name, const char*) override { return Record(name); }
    bool WriteBytes(const char* name, const void* data, std::int32_t size) override
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The bytes are copied because the writer's buffer may be gone after the call. A repeated
        // name would replace its earlier block here but be listed twice in m_Names.
        m_Blocks[name] = std::vector<unsigned char>(bytes, bytes + size);
        return Record(name);
    }
    bool WriteObject(const char* name, const Morvane::Serialization::ISerialize&) override
    {
        return Record(name);
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

    std::vector<float> Floats(const std::string& name) const
    {
        // A name that was never written as bytes makes at() throw, which fails the test instead of
        // giving an empty channel.
        const std::vector<unsigned char>& bytes = m_Blocks.at(name);
        // Integer division drops trailing bytes that do not fill a float, and memcpy avoids
        // reading the byte storage through a float pointer.
        std::vector<float> floats(bytes.size() / sizeof(float));
        std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
        return floats;
    }

    std::vector<std::string> m_Names;
    std::map<std::string, std::vector<unsigned char>> m_Blocks;

private:
    bool Record(const char* name)
    {
        m_Names.emplace_back(name);
        // Success is reported each time, so the writer under test goes on to its last field.
        return true;
    }
};

// Reads another stream and says it holds only changes, as an undo snapshot does.
class CIncrementalStream : public IReadDataStream
{
public:
    // Only a reference is kept, so the source must outlive this object; the tests declare the
    // record before the stream for that reason.
    explicit CIncrementalStream(const IReadDataStream& source) : m_Source(source) {}

    // This answer lets ReadAudioData take absent fields from the current data. The forwarded reads
    // still fail for them, which is how the reader notices that they are absent.
    bool IsIncremental() const override { return true; }
    bool ReadBool(const char* name, bool& value) const override { return m_Source.ReadBool(name, value); }
    bool ReadInt(const char* name, std::int32_t& value) const override
    {
        return m_Source.ReadInt(name, value);
    }
    bool ReadInt64(const char* name, std::int64_t& value) const override
    {
        return m_Source.ReadInt64(name, value);
    }
    bool ReadFloat(const char* name, float& value) const override { return m_Source.ReadFloat(name, value); }
    bool ReadDouble(const char* name, double& value) const override
    {
        return m_Source.ReadDouble(name, value);
    }
    bool ReadString(const char* name, char*& value) const override
    {
        return m_Source.ReadString(name, value);
    }
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override
    {
        return m_Source.ReadBytes(name, data, size);
    }
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override
    {
        return m_Source.ReadBytes(name, data, size);
    }
    bool ReadObject(const char* name, Morvane::Serialization::IDeSerialize& object) const override
    {
        return m_Source.ReadObject(name, object);
    }
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override
    {
        return m_Source.ReadBytesInto(name, buffer, size);
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override { return nullptr; }

private:
    const IReadDataStream& m_Source;
};

// Written() makes both the record it saves and the one it loads here, so their name and layout
// agree.
CXmlDataObject NewRecord()
{
    return CXmlDataObject("audioData", CXmlDataObject::kAttributeLayout);
}

// A record written from the data, then passed through its XML text.
std::unique_ptr<CXmlDataObject> Written(const IAudioData& data)
{
    CXmlDataObject record = NewRecord();
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(WriteAudioData(record, data));
    // SaveToString hands back a new[] array through this pointer, and this function must release
    // it after the load.
    char* text = nullptr;
    record.SaveToString(text);
    auto loaded = std::make_unique<CXmlDataObject>(NewRecord());
    EXPECT_TRUE(loaded->LoadFromString(text, CXmlDataObject::kTerminatedText));
    delete[] text;
    return loaded;
}

bool IsInterleaved(CAudioData& data)
{
    // The lookup yields null for channels that do not share one interleaved block, so the pointer
    // itself is the answer.
    return GetInterleavedBuffer(data.GetStreams()) != nullptr;
}

} // namespace

TEST(CAudioDataTest, StartsEmptyAndAnswersOneChannelViewAndItsTypeInfo)
{
    CAudioData data;
    const CAudioData& constant = data;
    EXPECT_EQ(0.0, data.GetSampleRate());
    EXPECT_EQ(0, data.GetSamplesCount());
    EXPECT_EQ(0, data.GetStreams().GetCount());
    // Both getters must give the same object, not a copy for the const case. The casts compare
    // plain addresses, whatever the two return types are.
    EXPECT_EQ(static_cast<const void*>(&data.GetStreams()), static_cast<const void*>(&constant.GetStreams()));

    using Info = Morvane::Runtime::TTypeInfo<IAudioData>;
    EXPECT_STREQ("IAudioData", Info::GetInstance().GetName());
    EXPECT_STREQ("{629F8BB5-C3C2-4F6E-8C12-F93F8A275F4F}", Info::GetInstance().GetGUID());
}

TEST(CAudioDataTest, ConvertingCopyGivesEveryChannelItsOwnContiguousBuffer)
{
    auto source = MakeInterleavedData(kStereo, 44100.0);
    // The cast selects the converting constructor. Without it the copy constructor would be
    // chosen, which keeps an interleaved layout, and the increments below would be 2.
    CAudioData copy(static_cast<const IAudioData&>(*source));
    // The source is freed before the checks, so samples that are still right must be held by the
    // copy.
    source.reset();

    EXPECT_EQ(44100.0, copy.GetSampleRate());
    EXPECT_EQ(3, copy.GetSamplesCount());
    ASSERT_EQ(2, copy.GetStreams().GetCount());
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_EQ(1, copy.GetStreams().GetItem(k).GetIncrement());
        EXPECT_EQ(3, copy.GetStreams().GetItem(k).GetSamplesCount());
    }
    EXPECT_EQ(kStereo, AllChannelSamples(copy));

    CAudioData none;
    none.m_SampleRate = 48000.0;
    // Two channels without buffers: the copy must keep the channel count and leave the sample
    // pointers null instead of reading from them.
    none.m_Channels.SetCount(2);
    CAudioData empty(static_cast<const IAudioData&>(none));
    ASSERT_EQ(2, empty.GetStreams().GetCount());
    EXPECT_EQ(nullptr, empty.GetStreams().GetItem(1).GetSamples());
}

TEST(CAudioDataTest, CopiesAreSelfContainedForSeparateAndInterleavedChannels)
{
    for (bool interleaved : {false, true})
    {
        SCOPED_TRACE(interleaved ? "interleaved" : "separate");
        auto source =
            interleaved ? MakeInterleavedData(kStereo, 96000.0) : MakeSeparateData(kStereo, 96000.0);
        auto copy = std::make_unique<CAudioData>(*source);
        source.reset();

        EXPECT_EQ(96000.0, copy->GetSampleRate());
        EXPECT_EQ(3, copy->GetSamplesCount());
        // Unlike the converting copy, the copy constructor keeps the layout: interleaved data
        // stays in one shared block.
        EXPECT_EQ(interleaved, IsInterleaved(*copy));
        EXPECT_EQ(kStereo, AllChannelSamples(*copy));
        // A second copy of the copy must free its block exactly once too.
        CAudioData again(*copy);
        // The first copy goes away before the second is read, so the second cannot be leaning on
        // its block.
        copy.reset();
        EXPECT_EQ(kStereo, AllChannelSamples(again));
    }
}

TEST(CAudioDataTest, SeparateChannelsWriteIncrementThenSamplesForEachChannel)
{
    auto data = MakeSeparateData(kStereo, 44100.0);
    CRecordingStream stream;
    ASSERT_TRUE(WriteAudioData(stream, *data));

    const std::vector<std::string> expected = {"channelsCount",
                                               "samplesCount",
                                               "sampleRate",
                                               "interleaved",
                                               "audioChannel0Increment",
                                               "audioChannel0Samples",
                                               "audioChannel1Increment",
                                               "audioChannel1Samples"};
    // Comparing the whole list fixes the order as well as the names. The separate form has no
    // shared block and no offsets; the increment comes before the samples it applies to.
    EXPECT_EQ(expected, stream.m_Names);
    EXPECT_EQ(kStereo[0], stream.Floats("audioChannel0Samples"));
    EXPECT_EQ(kStereo[1], stream.Floats("audioChannel1Samples"));
}

TEST(CAudioDataTest, InterleavedChannelsWriteTheSharedBlockAndEachIncrementAndOffset)
{
    auto data = MakeInterleavedData(kStereo, 44100.0);
    CRecordingStream stream;
    ASSERT_TRUE(WriteAudioData(stream, *data));

    const std::vector<std::string> expected = {"channelsCount",
                                               "samplesCount",
                                               "sampleRate",
                                               "interleaved",
                                               "samples",
                                               "audioChannel0Increment",
                                               "audioChannel0Offset",
                                               "audioChannel1Increment",
                                               "audioChannel1Offset"};
    EXPECT_EQ(expected, stream.m_Names);
    // Sample i of channel c lies at index c + 2 * i, so the last sample of channel 1 is at 1 + 2 *
    // 2 = 5 and reads 0.75.
    EXPECT_EQ((std::vector<float>{0.5f, -1.0f, -0.25f, 0.125f, 1.0f, 0.75f}), stream.Floats("samples"));
}

TEST(CAudioDataTest, StridedSeparateChannelWritesItsSpanPaddedWithZeros)
{
    // Each buffer ends at the channel's last sample, so reading further would leave it.
    auto left = std::make_unique<float[]>(5);
    auto right = std::make_unique<float[]>(5);
    for (int i = 0; i < 5; ++i)
    {
        left[i] = static_cast<float>(i + 1);
        right[i] = static_cast<float>(-(i + 1));
    }
    CAudioData data;
    data.m_SampleRate = 8000.0;
    data.m_SamplesCount = 3;
    data.m_Channels.SetCount(2);
    // Three samples at increment 2 sit at indices 0, 2 and 4, which is why five floats are enough.
    // The last argument leaves the buffer with its unique_ptr; passing true would free it twice.
    data.SetChannel(0, left.get(), 3, 0, 2, false);
    data.SetChannel(1, right.get(), 3, 0, 2, false);

    CRecordingStream stream;
    ASSERT_TRUE(WriteAudioData(stream, data));
    // The block covers count times increment, 3 * 2 = 6 floats: the five up to the last sample,
    // those between samples included, then one zero for the place the buffer does not have.
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 0}), stream.Floats("audioChannel0Samples"));
    EXPECT_EQ((std::vector<float>{-1, -2, -3, -4, -5, 0}), stream.Floats("audioChannel1Samples"));
}

TEST(CAudioDataTest, BothFormsRoundTripThroughAnXmlRecord)
{
    for (bool interleaved : {false, true})
    {
        SCOPED_TRACE(interleaved ? "interleaved" : "separate");
        // The fraction in the rate would be lost if it passed through an integer on the way.
        auto data = interleaved ? MakeInterleavedData(kStereo, 22050.5) : MakeSeparateData(kStereo, 22050.5);
        auto record = Written(*data);

        std::unique_ptr<CAudioData> read(ReadAudioData(*record, nullptr));
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(22050.5, read->GetSampleRate());
        EXPECT_EQ(3, read->GetSamplesCount());
        EXPECT_EQ(interleaved, IsInterleaved(*read));
        EXPECT_EQ(kStereo, AllChannelSamples(*read));
        // The stride survives the trip: 2 for two channels sharing a block, 1 for a channel with a
        // buffer of its own.
        EXPECT_EQ(interleaved ? 2 : 1, read->GetStreams().GetItem(1).GetIncrement());
    }
}

TEST(CAudioDataTest, PlainRecordNeedsItsRateAndMayHoldNoSamples)
{
    auto data = MakeSeparateData(kStereo, 44100.0);
    auto record = Written(*data);
    // The record does not report itself as incremental, so an absent rate has no fallback and the
    // read gives null.
    record->Remove("sampleRate");
    EXPECT_EQ(nullptr, ReadAudioData(*record, nullptr));
    // A plain stream ignores the current data.
    EXPECT_EQ(nullptr, ReadAudioData(*record, data.get()));

    // Neither the interleaved flag nor any channel field is written. With zero samples the reader
    // needs none of them and still answers two channels, with null sample pointers.
    CXmlDataObject empty = NewRecord();
    empty.WriteInt("channelsCount", 2);
    empty.WriteInt64("samplesCount", 0);
    empty.WriteDouble("sampleRate", 48000.0);
    std::unique_ptr<CAudioData> read(ReadAudioData(empty, nullptr));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(48000.0, read->GetSampleRate());
    ASSERT_EQ(2, read->GetStreams().GetCount());
    EXPECT_EQ(nullptr, read->GetStreams().GetItem(0).GetSamples());
}

TEST(CAudioDataTest, HostileRecordsReadAsNull)
{
    // Each case changes a valid record and expects null, so the refusal can be put down to that
    // change. The test relies on a later write of a name replacing the stored value.
    struct Case
    {
        const char* name;
        bool interleaved;
        std::function<void(CXmlDataObject&)> tamper;
    };
    // The interleaved block holds six floats, indices 0 to 5. Offset 2 puts the last sample of
    // channel 1 at 2 + 2 * 2 = 6, increment 3 puts that of channel 0 at 2 * 3 = 6, and a count of
    // four puts it at 3 * 2 = 6. Each lands on the first index past the block. For the separate
    // form, 1ll << 31 is one more than the largest 32-bit signed count.
    const Case cases[] = {
        {"negative channels", false, [](CXmlDataObject& r) { r.WriteInt("channelsCount", -1); }},
        {"too many channels", false, [](CXmlDataObject& r) { r.WriteInt("channelsCount", 1025); }},
        {"negative samples", false, [](CXmlDataObject& r) { r.WriteInt64("samplesCount", -3); }},
        {"samples beyond 32 bits", false, [](CXmlDataObject& r) { r.WriteInt64("samplesCount", 1ll << 31); }},
        {"negative increment", false, [](CXmlDataObject& r) { r.WriteInt("audioChannel1Increment", -1); }},
        {"huge channel", false,
         [](CXmlDataObject& r)
         {
             // Each number fits in 32 bits alone, but together they ask for 2^20 * 2^12 = 2^32
             // floats, so a check on either one by itself would let the record through.
             r.WriteInt64("samplesCount", 1 << 20);
             r.WriteInt("audioChannel0Increment", 1 << 12);
         }},
        {"more channels than stored", false, [](CXmlDataObject& r) { r.WriteInt("channelsCount", 3); }},
        {"negative offset", true, [](CXmlDataObject& r) { r.WriteInt("audioChannel1Offset", -1); }},
        {"offset past the block", true, [](CXmlDataObject& r) { r.WriteInt("audioChannel1Offset", 2); }},
        {"increment past the block", true,
         [](CXmlDataObject& r) { r.WriteInt("audioChannel0Increment", 3); }},
        {"count past the block", true, [](CXmlDataObject& r) { r.WriteInt64("samplesCount", 4); }},
        {"missing offset", true, [](CXmlDataObject& r) { r.Remove("audioChannel1Offset"); }},
        {"missing samples", true, [](CXmlDataObject& r) { r.Remove("samples"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto data =
            c.interleaved ? MakeInterleavedData(kStereo, 44100.0) : MakeSeparateData(kStereo, 44100.0);
        // A fresh record is written for each case, so no change carries over to the next.
        auto record = Written(*data);
        c.tamper(*record);
        EXPECT_EQ(nullptr, ReadAudioData(*record, nullptr));
    }
}

TEST(CAudioDataTest, ShortSamplesBlockLeavesZerosAfterIt)
{
    auto data = MakeSeparateData(kStereo, 44100.0);
    auto record = Written(*data);
    // One and a half floats: the half is dropped and the rest of the channel reads zero.
    const float block[] = {0.5f, 7.0f};
    record->WriteBytes("audioChannel1Samples", block, sizeof(float) + 2);

    std::unique_ptr<CAudioData> read(ReadAudioData(*record, nullptr));
    ASSERT_NE(nullptr, read);
    // The length still comes from samplesCount, not from the size of the block, so three samples
    // are returned.
    EXPECT_EQ((std::vector<float>{0.5f, 0.0f, 0.0f}), AllChannelSamples(*read)[1]);
}

TEST(CAudioDataTest, IncrementalReadFallsBackToTheCurrentData)
{
    for (bool interleaved : {false, true})
    {
        SCOPED_TRACE(interleaved ? "interleaved" : "separate");
        auto current =
            interleaved ? MakeInterleavedData(kStereo, 44100.0) : MakeSeparateData(kStereo, 44100.0);
        CXmlDataObject changes = NewRecord();
        // The rate is the only stored field, so the channel count, the sample count, the layout
        // and the samples must all come from the current data.
        changes.WriteDouble("sampleRate", 48000.0);
        CIncrementalStream stream(changes);

        std::unique_ptr<CAudioData> read(ReadAudioData(stream, current.get()));
        // The current data is freed before the checks, so whatever the result took over must have
        // been copied.
        current.reset();
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(48000.0, read->GetSampleRate());
        EXPECT_EQ(3, read->GetSamplesCount());
        EXPECT_EQ(interleaved, IsInterleaved(*read));
        EXPECT_EQ(kStereo, AllChannelSamples(*read));
    }
}

TEST(CAudioDataTest, IncrementalReadMixesStoredAndCurrentFields)
{
    auto current = MakeSeparateData(kStereo, 44100.0);
    CXmlDataObject changes = NewRecord();
    // The count grows from 3 to 4, so the current channels are one sample shorter than the result.
    changes.WriteInt64("samplesCount", 4);
    const float right[] = {9.0f, 8.0f, 7.0f, 6.0f};
    changes.WriteBytes("audioChannel1Samples", right, sizeof(right));
    CIncrementalStream stream(changes);

    std::unique_ptr<CAudioData> read(ReadAudioData(stream, current.get()));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(4, read->GetSamplesCount());
    // Channel 0 has no stored block: its three current samples are kept and a zero fills the
    // fourth place. Channel 1 has one, and its four values replace the current samples completely.
    const Channels expected = {{0.5f, -0.25f, 1.0f, 0.0f}, {9.0f, 8.0f, 7.0f, 6.0f}};
    EXPECT_EQ(expected, AllChannelSamples(*read));
}

TEST(CAudioDataTest, IncrementalReadFailsWithoutTheCurrentChannelItNeeds)
{
    struct Case
    {
        const char* name;
        bool interleaved;
        std::function<void(CXmlDataObject&)> write;
    };
    // Raising the count to 3 over two current channels leaves channel 2 with nothing to fall back
    // on. Each case supplies the fields read before the one it is named after, so the read gets as
    // far as that field and then gives null.
    const Case cases[] = {
        {"increment of a new channel", false, [](CXmlDataObject& r) { r.WriteInt("channelsCount", 3); }},
        {"offset of a new channel", true,
         [](CXmlDataObject& r)
         {
             r.WriteInt("channelsCount", 3);
             // With the increment stored, the offset is the first field of channel 2 that cannot
             // be found.
             r.WriteInt("audioChannel2Increment", 3);
         }},
        {"samples of a new channel", false,
         [](CXmlDataObject& r)
         {
             r.WriteInt("channelsCount", 3);
             r.WriteInt("audioChannel2Increment", 1);
         }},
        {"offset into separate channels", false,
         [](CXmlDataObject& r)
         {
             // The block is large enough for both channels, and the increments can come from the
             // current data, but channels in separate buffers have no offset into a shared block
             // to offer.
             const float block[] = {1, 2, 3, 4, 5, 6};
             r.WriteBool("interleaved", true);
             r.WriteBytes("samples", block, sizeof(block));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto current =
            c.interleaved ? MakeInterleavedData(kStereo, 44100.0) : MakeSeparateData(kStereo, 44100.0);
        CXmlDataObject changes = NewRecord();
        c.write(changes);
        CIncrementalStream stream(changes);
        EXPECT_EQ(nullptr, ReadAudioData(stream, current.get()));
    }
}
