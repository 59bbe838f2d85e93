/*
 * Tests the ExtAudioFile calls against real sound files that libsndfile writes into a temporary
 * folder. One test opens a three-frame stereo AIFF, checks the formats and length it reports, then
 * reads it in pieces as floats until nothing is left. The other goes through the refusals: files
 * that can't be opened, properties that can't be set or fetched, and buffers that don't fit the
 * request. Each opened file is disposed at the end of its test, while its temporary folder still
 * exists.
 */
#include "Platform/AudioToolbox/AudioToolbox.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

using namespace MvPlatform;
using Morvane::Tests::TemporaryFolder;

namespace
{

// Writes interleaved 16-bit samples into a file of the given libsndfile format.
void WriteFile(const std::string& path, int format, int channels, int rate, const std::vector<short>& samples)
{
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on and meets
    // the failure again when it asserts on the opened file. With no handle yet, sf_strerror takes
    // null and gives the error of the failed open.
    ASSERT_NE(nullptr, file) << sf_strerror(nullptr);
    // libsndfile counts single samples here, not frames, so six values in stereo make three
    // frames. The vector's length must be a multiple of the channel count.
    EXPECT_EQ(static_cast<sf_count_t>(samples.size()), sf_write_short(file, samples.data(), samples.size()));
    sf_close(file);
}

// Returns whatever the open call left in the handle, null on failure, and hands the status out
// only when asked. The caller must dispose of a non-null result.
ExtAudioFileRef Open(const std::string& path, OSStatus* status = nullptr)
{
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    CFRelease(text);
    // The handle starts as a bogus non-null value, so a null result proves that a failed open
    // clears it.
    ExtAudioFileRef file = reinterpret_cast<ExtAudioFileRef>(1);
    OSStatus result = ExtAudioFileOpenURL(url, &file);
    CFRelease(url);
    if (status != nullptr)
        *status = result;
    return file;
}

// Describes the vector as one interleaved buffer without copying it. The list points into the
// vector's storage, so the vector must outlive it and must not be resized while the list is in
// use.
AudioBufferList BufferList(std::vector<float>& samples, UInt32 channels)
{
    AudioBufferList list{};
    list.mNumberBuffers = 1;
    list.mBuffers[0].mNumberChannels = channels;
    list.mBuffers[0].mDataByteSize = static_cast<UInt32>(samples.size() * sizeof(float));
    list.mBuffers[0].mData = samples.data();
    return list;
}

} // namespace

TEST(ExtAudioFileTest, ReportsTheFormatAndReadsNormalisedFloatsInPieces)
{
    TemporaryFolder folder;
    const std::string path = folder / "three.aiff";
    // Three stereo frames. Dividing by 32768 gives the floats expected below: 16384 becomes 0.5,
    // -32768 becomes -1.0 and 8192 becomes 0.25.
    WriteFile(path, SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 22050, {16384, -32768, 8192, 0, -16384, 32767});

    ExtAudioFileRef file = Open(path);
    ASSERT_NE(nullptr, file);

    AudioStreamBasicDescription format{};
    UInt32 size = sizeof(format);
    ASSERT_EQ(noErr, ExtAudioFileGetProperty(file, kExtAudioFileProperty_FileDataFormat, &size, &format));
    EXPECT_EQ(sizeof(format), size);
    EXPECT_EQ(22050.0, format.mSampleRate);
    EXPECT_EQ(kAudioFormatLinearPCM, format.mFormatID);
    EXPECT_EQ(2u, format.mChannelsPerFrame);
    EXPECT_EQ(16u, format.mBitsPerChannel);
    EXPECT_EQ(0u, format.mFormatFlags & kAudioFormatFlagIsFloat);

    SInt64 frames = 0;
    size = sizeof(frames);
    ASSERT_EQ(noErr, ExtAudioFileGetProperty(file, kExtAudioFileProperty_FileLengthFrames, &size, &frames));
    EXPECT_EQ(3, frames);

    // Until one is set, the client format is packed 32-bit float at the file's own rate. Setting
    // that same format back is accepted.
    AudioStreamBasicDescription client{};
    size = sizeof(client);
    ASSERT_EQ(noErr, ExtAudioFileGetProperty(file, kExtAudioFileProperty_ClientDataFormat, &size, &client));
    EXPECT_EQ(22050.0, client.mSampleRate);
    EXPECT_EQ(kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked, client.mFormatFlags);
    EXPECT_EQ(32u, client.mBitsPerChannel);
    EXPECT_EQ(noErr,
              ExtAudioFileSetProperty(file, kExtAudioFileProperty_ClientDataFormat, sizeof(client), &client));

    // The filler value 99 can't come from the file, so a sample the read leaves unwritten shows up
    // in the comparison.
    std::vector<float> samples(4, 99.0f);
    AudioBufferList list = BufferList(samples, 2);
    UInt32 count = 2;
    ASSERT_EQ(noErr, ExtAudioFileRead(file, &count, &list));
    EXPECT_EQ(2u, count);
    // Two frames of two 4-byte floats make 16 bytes; the single frame left for the next read makes
    // 8.
    EXPECT_EQ(16u, list.mBuffers[0].mDataByteSize);
    EXPECT_EQ((std::vector<float>{0.5f, -1.0f, 0.25f, 0.0f}), samples);

    // A read sets the buffer's byte size to what it delivered, so the list is rebuilt before each
    // call. After the short read it would say 8 bytes, too few for the two frames asked for next.
    list = BufferList(samples, 2);
    count = 2;
    ASSERT_EQ(noErr, ExtAudioFileRead(file, &count, &list));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(8u, list.mBuffers[0].mDataByteSize);
    EXPECT_EQ(-0.5f, samples[0]);
    EXPECT_FLOAT_EQ(32767.0f / 32768.0f, samples[1]);

    // The end of the file is no error: the read succeeds and sets the count to 0.
    list = BufferList(samples, 2);
    count = 2;
    ASSERT_EQ(noErr, ExtAudioFileRead(file, &count, &list));
    EXPECT_EQ(0u, count);

    EXPECT_EQ(noErr, ExtAudioFileDispose(file));
}

TEST(ExtAudioFileTest, RefusesWhatItCannotOpenConvertOrHold)
{
    TemporaryFolder folder;
    OSStatus status = noErr;
    EXPECT_EQ(nullptr, Open(folder / "missing.aiff", &status));
    EXPECT_EQ(kAudioFileUnsupportedFileTypeError, status);
    EXPECT_EQ(nullptr, Open(folder.WriteFile("text.aiff", "not audio at all"), &status));
    EXPECT_EQ(kAudioFileUnsupportedFileTypeError, status);
    ExtAudioFileRef none = reinterpret_cast<ExtAudioFileRef>(1);
    EXPECT_EQ(paramErr, ExtAudioFileOpenURL(nullptr, &none));
    EXPECT_EQ(nullptr, none);

    const std::string path = folder / "mono.wav";
    WriteFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1, 2, 3, 4});
    ExtAudioFileRef file = Open(path);
    ASSERT_NE(nullptr, file);

    AudioStreamBasicDescription client{};
    UInt32 size = sizeof(client);
    ASSERT_EQ(noErr, ExtAudioFileGetProperty(file, kExtAudioFileProperty_ClientDataFormat, &size, &client));
    // Only the rate differs from the accepted client format, so the refusal shows that rates are
    // not converted.
    AudioStreamBasicDescription otherRate = client;
    otherRate.mSampleRate = 48000.0;
    EXPECT_EQ(
        kExtAudioFileError_InvalidDataFormat,
        ExtAudioFileSetProperty(file, kExtAudioFileProperty_ClientDataFormat, sizeof(otherRate), &otherRate));
    EXPECT_EQ(kExtAudioFileError_InvalidOperation,
              ExtAudioFileSetProperty(file, kExtAudioFileProperty_FileDataFormat, sizeof(client), &client));
    size = sizeof(client) - 1;
    EXPECT_EQ(kExtAudioFileError_InvalidPropertySize,
              ExtAudioFileGetProperty(file, kExtAudioFileProperty_FileDataFormat, &size, &client));

    // A buffer of the wrong channel count, or too small for the frames asked, reads nothing.
    std::vector<float> samples(2);
    // Two floats are room enough for one stereo frame, so only the channel count is wrong for this
    // mono file.
    AudioBufferList list = BufferList(samples, 2);
    UInt32 count = 1;
    EXPECT_EQ(paramErr, ExtAudioFileRead(file, &count, &list));
    list = BufferList(samples, 1);
    // Now the channel count fits, but three mono frames need 12 bytes and the buffer has 8.
    count = 3;
    EXPECT_EQ(paramErr, ExtAudioFileRead(file, &count, &list));

    EXPECT_EQ(noErr, ExtAudioFileDispose(file));
}
