/*
 * Writes real audio files with libsndfile and libFLAC, loads them through the functions under test
 * and compares the samples channel by channel. The writers take interleaved frames while the
 * loaded data is read back as one vector per channel, so one comparison checks both deinterleaving
 * and scaling. Saving is also checked from the raw bytes with a small chunk parser, so an error
 * shared by saver and loader can't hide. Loading and resampling report failure as a null pointer,
 * saving as false.
 */
#include "Morvane/Audio/DSP/AudioFiles.h"

#include "AudioDataFixtures.h"
#include "Support/TemporaryFolder.h"

#include <FLAC/stream_encoder.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Audio::DSP;
using Morvane::Tests::AllChannelSamples;
using Morvane::Tests::ChannelSamples;
using Morvane::Tests::MakeInterleavedData;
using Morvane::Tests::MakeSeparateData;
using Morvane::Tests::TemporaryFolder;

namespace
{

using Channels = std::vector<std::vector<float>>;

// Interleaved 16-bit frames of two channels and what they read as.
const std::vector<short> kPcm16 = {16384, -32768, 8192, 0, -16384, 32767, 0, 4096};
const Channels kPcm16Read = {{0.5f, 0.25f, -0.5f, 0.0f}, {-1.0f, 0.0f, 32767.0f / 32768.0f, 0.125f}};

// Writes frames with libsndfile: 16-bit samples in the given format.
void WriteSoundFile(const std::string& path, int format, int channels, int rate,
                    const std::vector<short>& samples)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(nullptr, file) << sf_strerror(nullptr);
    // The count is in single samples over all channels, not in frames. With no samples the file
    // gets a header and no audio.
    EXPECT_EQ(static_cast<sf_count_t>(samples.size()), sf_write_short(file, samples.data(), samples.size()));
    sf_close(file);
}

void WriteFloatWav(const std::string& path, int channels, int rate, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(nullptr, file) << sf_strerror(nullptr);
    EXPECT_EQ(static_cast<sf_count_t>(samples.size()), sf_write_float(file, samples.data(), samples.size()));
    sf_close(file);
}

// Encodes 16-bit frames with libFLAC, natively or in an Ogg container.
void WriteFlac(const std::string& path, bool ogg, int channels, int rate, const std::vector<short>& samples)
{
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    ASSERT_NE(nullptr, encoder);
    FLAC__stream_encoder_set_channels(encoder, static_cast<unsigned>(channels));
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, static_cast<unsigned>(rate));
    const FLAC__StreamEncoderInitStatus status =
        ogg ? FLAC__stream_encoder_init_ogg_file(encoder, path.c_str(), nullptr, nullptr)
            : FLAC__stream_encoder_init_file(encoder, path.c_str(), nullptr, nullptr);
    ASSERT_EQ(FLAC__STREAM_ENCODER_INIT_STATUS_OK, status);
    std::vector<FLAC__int32> wide(samples.begin(), samples.end());
    // The length is counted per channel: 8 samples in 2 channels are 4.
    EXPECT_TRUE(FLAC__stream_encoder_process_interleaved(encoder, wide.data(),
                                                         static_cast<unsigned>(samples.size() / channels)));
    // Finishing writes the last frames and closes the file; calling it separately from the delete
    // lets the test check its result.
    EXPECT_TRUE(FLAC__stream_encoder_finish(encoder));
    FLAC__stream_encoder_delete(encoder);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Counts this process's open descriptors through Linux's /proc. The directory being listed is
// itself open and counted, so just the difference between two calls has a meaning.
int OpenFiles()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Takes the bytes in host order, so it needs a little-endian machine. memcpy copes with an
// unaligned offset; the caller makes sure that 4 bytes follow it.
uint32_t Little32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

uint16_t Little16(const std::string& bytes, size_t at)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

// The chunks of a RIFF/WAVE file by identifier: offset of the contents and their size.
struct Chunk
{
    std::string id;
    size_t at;
    uint32_t size;
};

// Walks the chunks from offset 12, after the RIFF identifier, the size and WAVE. It uses EXPECT_
// since it returns a value, so parsing goes on after a mismatch.
std::vector<Chunk> ParseWave(const std::string& bytes)
{
    std::vector<Chunk> chunks;
    EXPECT_GE(bytes.size(), 12u);
    EXPECT_EQ("RIFF", bytes.substr(0, 4));
    EXPECT_EQ("WAVE", bytes.substr(8, 4));
    EXPECT_EQ(bytes.size() - 8, Little32(bytes, 4));
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t size = Little32(bytes, at + 4);
        chunks.push_back({bytes.substr(at, 4), at + 8, size});
        // Contents of odd size are followed by a pad byte that the size doesn't count: a size of 5
        // advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// Points into the given vector, so the vector must outlive the result. Gives the first match, or
// null.
const Chunk* FindChunk(const std::vector<Chunk>& chunks, const std::string& id)
{
    for (const Chunk& chunk : chunks)
        if (chunk.id == id)
            return &chunk;
    return nullptr;
}

} // namespace

TEST(AudioFilesTest, WavLoadsDeinterleavedAndNormalisedWhateverTheExtensionCase)
{
    TemporaryFolder folder;
    for (const char* name : {"a.wav", "b.WAV", "c.Wav"})
    {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, kPcm16);

        std::unique_ptr<CAudioData> data(LoadAudioFile(path.c_str(), 0.0));
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(44100.0, data->GetSampleRate());
        EXPECT_EQ(4, data->GetSamplesCount());
        ASSERT_EQ(2, data->GetStreams().GetCount());
        // Different start addresses would also fit one interleaved buffer; the increment of 1
        // below rules that out.
        EXPECT_NE(data->GetStreams().GetItem(0).GetSamples(), data->GetStreams().GetItem(1).GetSamples());
        for (int k = 0; k < 2; ++k)
        {
            EXPECT_EQ(1, data->GetStreams().GetItem(k).GetIncrement());
            EXPECT_EQ(4, data->GetStreams().GetItem(k).GetSamplesCount());
        }
        EXPECT_EQ(kPcm16Read, AllChannelSamples(*data));
    }
}

TEST(AudioFilesTest, FloatWavReadsBitExact)
{
    TemporaryFolder folder;
    const std::string path = folder / "float.wav";
    // Values beyond 1, a tiny one, the float next below 1 and a negative zero would show up
    // clipping, rounding to integers or a lost sign.
    const std::vector<float> samples = {0.1f, -3.5f, 1e-30f, 0.99999994f, -0.0f, 7.25f};
    WriteFloatWav(path, 3, 96000, samples);

    // A negative rate keeps the file's own rate, as 0 does.
    std::unique_ptr<CAudioData> data(LoadAudioFile(path.c_str(), -1.0));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(96000.0, data->GetSampleRate());
    const Channels expected = {{0.1f, 0.99999994f}, {-3.5f, -0.0f}, {1e-30f, 7.25f}};
    const Channels read = AllChannelSamples(*data);
    ASSERT_EQ(expected.size(), read.size());
    // Bytes are compared because == takes -0 and 0 as equal.
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(0, std::memcmp(expected[k].data(), read[k].data(), expected[k].size() * sizeof(float)))
            << k;
}

TEST(AudioFilesTest, FlacLoadsNativeAndInOggAsNormalisedFloats)
{
    TemporaryFolder folder;
    for (bool ogg : {false, true})
    {
        SCOPED_TRACE(ogg ? "ogg" : "native");
        // Both names have the same extension but for its case, so the container has to be
        // recognised from the contents.
        const std::string path = folder / (ogg ? "ogg.FLAC" : "native.flac");
        WriteFlac(path, ogg, 2, 48000, kPcm16);

        std::unique_ptr<CAudioData> data(LoadAudioFile(path.c_str(), 0.0));
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(48000.0, data->GetSampleRate());
        EXPECT_EQ(4, data->GetSamplesCount());
        EXPECT_EQ(kPcm16Read, AllChannelSamples(*data));
    }
}

TEST(AudioFilesTest, RequestedRateConvertsOnlyWhenItDiffers)
{
    TemporaryFolder folder;
    const std::string path = folder / "tone.wav";
    std::vector<short> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<short>(std::lround(8000.0 * std::sin(0.05 * static_cast<double>(i))));
    WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, tone);

    std::unique_ptr<CAudioData> same(LoadAudioFile(path.c_str(), 44100.0));
    ASSERT_NE(nullptr, same);
    EXPECT_EQ(4410, same->GetSamplesCount());
    EXPECT_FLOAT_EQ(tone[100] / 32768.0f, ChannelSamples(*same, 0)[100]);

    std::unique_ptr<CAudioData> converted(LoadAudioFile(path.c_str(), 88200.0));
    ASSERT_NE(nullptr, converted);
    EXPECT_EQ(88200.0, converted->GetSampleRate());
    // 4410 frames at twice the rate make 8820 at most. The converter may deliver a little less, so
    // the test takes a range.
    EXPECT_LE(converted->GetSamplesCount(), 8820);
    EXPECT_GT(converted->GetSamplesCount(), 8700);
}

TEST(AudioFilesTest, BadFilesGiveNullAndLeaveNoFileOpen)
{
    TemporaryFolder folder;
    const std::string empty = folder / "empty.wav";
    WriteSoundFile(empty, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {});
    const std::string aiffAsWav = folder / "aiff.wav";
    // Valid audio of another format under this extension has to be refused, not passed to a
    // different reader.
    WriteSoundFile(aiffAsWav, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 44100, kPcm16);
    const std::string wavAsFlac = folder / "wav.flac";
    WriteSoundFile(wavAsFlac, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, kPcm16);
    const std::string cutFlac = folder / "cut.flac";
    WriteFlac(cutFlac, false, 2, 44100, kPcm16);
    // 20 bytes end inside the first metadata block, before the stream's format is fully known.
    std::filesystem::resize_file(cutFlac, 20);
    const std::string cutOgg = folder / "cut-ogg.flac";
    WriteFlac(cutOgg, true, 2, 44100, kPcm16);
    // Cutting the tail leaves whole headers and an incomplete last Ogg page, so the damage lies
    // further into the file than in the case above.
    std::filesystem::resize_file(cutOgg, std::filesystem::file_size(cutOgg) - 10);

    const std::string paths[] = {folder / "missing.wav",
                                 folder / "missing.flac",
                                 folder / "missing.aiff",
                                 folder.WriteFile("text.wav", "RIFF"),
                                 folder.WriteFile("text.flac", "fLaC and then nothing of use"),
                                 folder.WriteFile("text.aiff", "no audio"),
                                 empty,
                                 aiffAsWav,
                                 wavAsFlac,
                                 cutFlac,
                                 cutOgg};
    // Counted after the files above are written, so a difference can come from the loads alone.
    const int openBefore = OpenFiles();
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        EXPECT_EQ(nullptr, LoadAudioFile(path.c_str(), 0.0));
        EXPECT_EQ(nullptr, LoadAudioFile(path.c_str(), 48000.0));
    }
    EXPECT_EQ(openBefore, OpenFiles());
    EXPECT_EQ(nullptr, LoadAudioFile(nullptr, 0.0));
}

TEST(AudioFilesTest, OtherExtensionsGoToTheSystemLoader)
{
    TemporaryFolder folder;
    // A dot in a folder name makes the whole rest of the path the extension.
    folder.MakeFolder("takes.wav");
    // The extension may start at a dot anywhere in the path: takes.wav/sound gives wav/sound,
    // which isn't wav. The contents are AIFF, which is refused under a .wav name, so a load that
    // works shows which loader was used.
    for (const char* name : {"sound.aiff", "sound", "takes.wav/sound"})
    {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        WriteSoundFile(path, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 32000, kPcm16);
        std::unique_ptr<CAudioData> data(LoadAudioFile(path.c_str(), 0.0));
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(32000.0, data->GetSampleRate());
        EXPECT_EQ(kPcm16Read, AllChannelSamples(*data));
    }
}

TEST(AudioFilesTest, SystemLoaderReadsChannelsAndRateAndConvertsOnRequest)
{
    TemporaryFolder folder;
    const std::string path = folder / "three.aif";
    std::vector<short> frames(3 * 1000);
    // Sample i belongs to channel i % 3, so channel 2 holds 2000 throughout and its last frame,
    // 999, must read 2000 / 32768.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<short>((i % 3) * 1000);
    WriteSoundFile(path, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 3, 22050, frames);

    std::unique_ptr<CAudioData> data(LoadSystemAudioFile(path.c_str(), 0.0));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(22050.0, data->GetSampleRate());
    EXPECT_EQ(1000, data->GetSamplesCount());
    ASSERT_EQ(3, data->GetStreams().GetCount());
    EXPECT_EQ(2000.0f / 32768.0f, ChannelSamples(*data, 2)[999]);

    std::unique_ptr<CAudioData> converted(LoadSystemAudioFile(path.c_str(), 44100.0));
    ASSERT_NE(nullptr, converted);
    EXPECT_EQ(44100.0, converted->GetSampleRate());
    EXPECT_LE(converted->GetSamplesCount(), 2000);
    EXPECT_GT(converted->GetSamplesCount(), 1900);
    EXPECT_EQ(3, converted->GetStreams().GetCount());

    EXPECT_EQ(nullptr, LoadSystemAudioFile((folder / "missing").c_str(), 0.0));
}

TEST(AudioFilesTest, ResampleCountsTheFramesProduced)
{
    std::vector<float> ramp(44100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = std::sin(0.01f * static_cast<float>(i));
    auto source = MakeSeparateData({ramp, ramp}, 44100.0);

    std::unique_ptr<CAudioData> result(ResampleAudioData(*source, 48000.0));
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(48000.0, result->GetSampleRate());
    EXPECT_LE(result->GetSamplesCount(), 48000);
    EXPECT_GT(result->GetSamplesCount(), 47000);
    ASSERT_EQ(2, result->GetStreams().GetCount());
    for (int k = 0; k < 2; ++k)
    {
        // The streams must report the frames really produced, the same number as the whole, not an
        // estimate from the rates.
        EXPECT_EQ(result->GetSamplesCount(), result->GetStreams().GetItem(k).GetSamplesCount());
        EXPECT_EQ(1, result->GetStreams().GetItem(k).GetIncrement());
    }

    // Interleaved channels are converted through a contiguous copy, to the same result.
    auto interleaved = MakeInterleavedData({ramp, ramp}, 44100.0);
    std::unique_ptr<CAudioData> fromInterleaved(ResampleAudioData(*interleaved, 48000.0));
    ASSERT_NE(nullptr, fromInterleaved);
    EXPECT_EQ(AllChannelSamples(*result), AllChannelSamples(*fromInterleaved));
}

TEST(AudioFilesTest, ResampleRefusesMissingRatesAndChannels)
{
    // NaN fails each ordered comparison, so a test such as rate <= 0 alone would let it through.
    const double nan = std::nan("");
    struct Case
    {
        double from;
        double to;
        bool channels;
    };
    const Case cases[] = {{0.0, 48000.0, true},
                          {nan, 48000.0, true},
                          {44100.0, 0.0, true},
                          {44100.0, nan, true},
                          {44100.0, 48000.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.from << " to " << c.to << (c.channels ? "" : " without channels"));
        // The case without channels has two good rates, so the missing channels are the sole
        // reason for refusal.
        auto source = c.channels ? MakeSeparateData({{1, 2, 3}}, c.from) : MakeSeparateData({}, c.from);
        EXPECT_EQ(nullptr, ResampleAudioData(*source, c.to));
    }
}

TEST(AudioFilesTest, SavedWavIsFloatFormatAndReadsBackBitExact)
{
    TemporaryFolder folder;
    const std::string path = folder / "saved.wav";
    const Channels channels = {{0.1f, -0.7f, 1e-20f}, {2.5f, -0.0f, 0.333f}};
    // The WAV header holds a whole number, and 44100.9 is cut down to 44100, not rounded up.
    auto data = MakeInterleavedData(channels, 44100.9);
    ASSERT_TRUE(SaveWavFile(path.c_str(), *data));

    const std::string bytes = ReadBytes(path);
    const std::vector<Chunk> chunks = ParseWave(bytes);
    const Chunk* format = FindChunk(chunks, "fmt ");
    ASSERT_NE(nullptr, format);
    // Offsets in the format chunk: the tag at 0, with 3 for IEEE float, the channel count at 2,
    // the rate at 4 and the bits per sample at 14.
    EXPECT_EQ(3, Little16(bytes, format->at));
    EXPECT_EQ(2, Little16(bytes, format->at + 2));
    EXPECT_EQ(44100u, Little32(bytes, format->at + 4));
    EXPECT_EQ(32, Little16(bytes, format->at + 14));
    // libsndfile puts a PEAK chunk into float WAV files by default; the saved file must be without
    // one.
    EXPECT_EQ(nullptr, FindChunk(chunks, "PEAK"));
    const Chunk* samples = FindChunk(chunks, "data");
    ASSERT_NE(nullptr, samples);
    EXPECT_EQ(2u * 3u * sizeof(float), samples->size);

    std::unique_ptr<CAudioData> read(LoadAudioFile(path.c_str(), 0.0));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(44100.0, read->GetSampleRate());
    const Channels back = AllChannelSamples(*read);
    ASSERT_EQ(2u, back.size());
    for (size_t k = 0; k < 2; ++k)
        EXPECT_EQ(0, std::memcmp(channels[k].data(), back[k].data(), 3 * sizeof(float))) << k;
}

TEST(AudioFilesTest, SavingNothingOrNowhereAnswersFalse)
{
    TemporaryFolder folder;
    const std::string path = folder / "nothing.wav";
    CAudioData none;
    none.m_SampleRate = 48000.0;
    // One channel without samples: saving answers false and still leaves a file whose format chunk
    // is there and whose data chunk is empty.
    none.m_Channels.SetCount(1);
    EXPECT_FALSE(SaveWavFile(path.c_str(), none));
    const std::string bytes = ReadBytes(path);
    const std::vector<Chunk> chunks = ParseWave(bytes);
    ASSERT_NE(nullptr, FindChunk(chunks, "fmt "));
    const Chunk* samples = FindChunk(chunks, "data");
    ASSERT_NE(nullptr, samples);
    EXPECT_EQ(0u, samples->size);

    // There is a sample to save here, so the false comes from the folder that doesn't exist;
    // saving doesn't create it.
    auto data = MakeSeparateData({{1.0f}}, 48000.0);
    EXPECT_FALSE(SaveWavFile((folder / "no/such/folder.wav").c_str(), *data));
}
