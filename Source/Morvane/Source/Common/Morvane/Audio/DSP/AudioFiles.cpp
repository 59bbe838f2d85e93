/*
 * Loads audio files into planar float data, converts sample rates and saves float WAV files.
 * LoadAudioFile picks libsndfile, libFLAC or the system's audio service by file extension; each
 * path gathers interleaved floats in small reads and hands them to Deinterleave, and a rate that
 * differs from the requested one then goes through ResampleAudioData. Loaders and the resampler
 * return a new object that the caller owns, or null on failure, and a partly decoded file counts
 * as a failure. SaveWavFile goes the other way, interleaving the channels and writing them through
 * an atomic file save.
 */
#include "Morvane/Audio/DSP/AudioFiles.h"

#include "Morvane/Audio/DSP/AudioStreamUtils.h"
#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/CFilePath.h"
#include "Platform/AudioToolbox/AudioToolbox.h"

#include <FLAC/stream_decoder.h>
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace Morvane::Audio::DSP
{

namespace
{

// Frames asked of a decoder at a time: files are read as their data arrives, never in one
// block sized by what a header claims.
constexpr int64_t kFramesPerRead = 4096;

// Data with one owned contiguous buffer per channel, de-interleaved from whole frames.
CAudioData* Deinterleave(const std::vector<float>& interleaved, int64_t channels, double sampleRate)
{
    // Guards the division below; the FLAC path can arrive here with 0 channels when no stream
    // header or frame was seen.
    if (channels <= 0)
    {
        return nullptr;
    }
    // Integer division drops an incomplete last frame: 7 values in 2 channels give 3 frames.
    const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
    // Stream lengths are passed as 32-bit counts, so longer data is refused. A file without
    // samples also ends here and loads as null.
    if (frames <= 0 || frames > INT32_MAX)
    {
        return nullptr;
    }
    auto data = std::make_unique<CAudioData>();
    data->m_SampleRate = sampleRate;
    data->m_SamplesCount = frames;
    data->m_Channels.SetCount(static_cast<int>(channels));
    for (int k = 0; k < data->m_Channels.GetCount(); ++k)
    {
        // Start offset 0 and step 1 describe a plain buffer; the final true hands its ownership to
        // the channel.
        data->SetChannel(k, new float[static_cast<size_t>(frames)], static_cast<int32_t>(frames), 0, 1, true);
        float* samples = data->m_Channels[k].GetSamplesForWrite();
        for (int64_t i = 0; i < frames; ++i)
        {
            // With 2 channels, frame 3 of channel 1 comes from element 3 * 2 + 1 = 7.
            samples[i] = interleaved[static_cast<size_t>(i * channels + k)];
        }
    }
    return data.release();
}

// Lets unique_ptr close the file on every return path of the loader.
struct SoundFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};

bool IsWavContainer(int format)
{
    // The mask removes the sample encoding and byte order bits and leaves the container.
    // libsndfile opens many other formats, so a file merely named .wav is caught by this test.
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64 ||
           container == SF_FORMAT_W64;
}

CAudioData* LoadWavFile(const char* path)
{
    // Must be zeroed: libsndfile reads the format field on opening and expects 0 unless the file
    // is raw.
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path, SFM_READ, &info));
    if (file == nullptr || !IsWavContainer(info.format) || info.channels <= 0)
    {
        return nullptr;
    }
    // Integer files read as x / 2^(bits - 1), float files as stored.
    sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::vector<float> samples;
    std::vector<float> chunk(static_cast<size_t>(kFramesPerRead * info.channels));
    for (;;)
    {
        // Counts frames, not values: for stereo, a full read of 4096 frames fills 8192 floats. The
        // last read is usually shorter, so only the part actually read is appended.
        const sf_count_t read = sf_readf_float(file.get(), chunk.data(), kFramesPerRead);
        if (read <= 0)
        {
            break;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
    }
    // A read of 0 frames can mean the end or an error; the handle's error state tells them apart,
    // and a damaged file is dropped whole.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
    {
        return nullptr;
    }
    return Deinterleave(samples, info.channels, info.samplerate);
}

// What the FLAC decoder's callbacks collect.
struct FlacDecoding
{
    std::vector<float> m_Samples;
    uint32_t m_Channels = 0;
    uint32_t m_SampleRate = 0;
    // Stays set once raised: libFLAC may carry on after an error and still report success at the
    // end.
    bool m_Failed = false;
};

// Called by libFLAC for each decoded frame. The decoder delivers one integer buffer per channel;
// this interleaves them as scaled floats, so that FLAC data leaves through Deinterleave like the
// other formats.
FLAC__StreamDecoderWriteStatus WriteFlacFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                              const FLAC__int32* const buffer[], void* client)
{
    auto& decoding = *static_cast<FlacDecoding*>(client);
    const uint32_t channels = frame->header.channels;
    const uint32_t bits = frame->header.bits_per_sample;
    // Normally ReadFlacMetadata has set the count already; without a stream header, the first
    // frame decides.
    if (decoding.m_Channels == 0)
    {
        decoding.m_Channels = channels;
    }
    // The collected samples share one interleaved layout, so a channel count that changes midway
    // cannot be represented. The bit depth limits keep the scale below meaningful.
    if (channels != decoding.m_Channels || bits < 4 || bits > 32)
    {
        decoding.m_Failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    if (decoding.m_SampleRate == 0)
    {
        decoding.m_SampleRate = frame->header.sample_rate;
    }
    // Maps full scale to 1: at 16 bits the factor is 1/32768, so -32768 becomes -1.0 and 16384
    // becomes 0.5.
    const double scale = std::ldexp(1.0, -static_cast<int>(bits - 1));
    for (uint32_t i = 0; i < frame->header.blocksize; ++i)
    {
        for (uint32_t k = 0; k < channels; ++k)
        {
            decoding.m_Samples.push_back(static_cast<float>(buffer[k][i] * scale));
        }
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// The stream header arrives before the audio frames, so its channel count is what WriteFlacFrame
// checks each frame against.
void ReadFlacMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
{
    auto& decoding = *static_cast<FlacDecoding*>(client);
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
    {
        decoding.m_Channels = metadata->data.stream_info.channels;
        decoding.m_SampleRate = metadata->data.stream_info.sample_rate;
    }
}

void ReportFlacError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* client)
{
    // The decoder tries to resynchronise after an error, which would leave a gap in the samples;
    // the flag makes LoadFlacFile refuse the result.
    static_cast<FlacDecoding*>(client)->m_Failed = true;
}

struct FlacDecoderDeleter
{
    void operator()(FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete(decoder); }
};

// The container from the first bytes: native FLAC or FLAC in Ogg; anything else is refused.
bool ReadFlacContainer(const char* path, bool& ogg)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return false;
    }
    char magic[4] = {};
    // A file shorter than four bytes matches neither signature and is refused.
    const bool whole = std::fread(magic, 1, sizeof(magic), file) == sizeof(magic);
    std::fclose(file);
    ogg = whole && std::memcmp(magic, "OggS", 4) == 0;
    return whole && (ogg || std::memcmp(magic, "fLaC", 4) == 0);
}

CAudioData* LoadFlacFile(const char* path)
{
    bool ogg = false;
    if (!ReadFlacContainer(path, ogg))
    {
        return nullptr;
    }
    std::unique_ptr<FLAC__StreamDecoder, FlacDecoderDeleter> decoder(FLAC__stream_decoder_new());
    if (decoder == nullptr)
    {
        return nullptr;
    }
    FlacDecoding decoding;
    // The address of decoding is the client pointer that all three callbacks cast back, so it must
    // stay in place until the decoder has finished.
    const FLAC__StreamDecoderInitStatus status =
        ogg ? FLAC__stream_decoder_init_ogg_file(decoder.get(), path, WriteFlacFrame, ReadFlacMetadata,
                                                 ReportFlacError, &decoding)
            : FLAC__stream_decoder_init_file(decoder.get(), path, WriteFlacFrame, ReadFlacMetadata,
                                             ReportFlacError, &decoding);
    if (status != FLAC__STREAM_DECODER_INIT_STATUS_OK)
    {
        return nullptr;
    }
    const bool decoded = FLAC__stream_decoder_process_until_end_of_stream(decoder.get()) != 0;
    // Finishing closes the file, whatever the decoding gave.
    FLAC__stream_decoder_finish(decoder.get());
    // Both tests are needed: the call can succeed although an error was reported through the
    // callback.
    if (!decoded || decoding.m_Failed)
    {
        return nullptr;
    }
    return Deinterleave(decoding.m_Samples, decoding.m_Channels, decoding.m_SampleRate);
}

// The integer rate of a WAV header: the rate truncated toward zero, its low 32 bits.
int WavSampleRate(double sampleRate)
{
    // Written as a negated comparison so that NaN also gives 0. The bound lies just under 2^63,
    // which keeps the conversion to int64_t defined; 44100.7 then becomes 44100.
    if (!(std::fabs(sampleRate) < 9.2e18))
    {
        return 0;
    }
    return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(sampleRate)));
}

// The converter reads neighbouring floats, so ResampleAudioData can use a channel's memory
// directly only if its step is 1.
bool AllContiguous(const ConstAudioStreams& channels)
{
    for (int k = 0; k < channels.GetCount(); ++k)
    {
        if (channels.GetItem(k).GetIncrement() != 1)
        {
            return false;
        }
    }
    return true;
}

} // namespace

CAudioData* LoadAudioFile(const char* path, double sampleRate)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    Core::CCharString extension(Core::CFilePath::GetExtension(path), true);
    // Makes the comparison independent of case, so ".WAV" also takes the libsndfile path.
    extension.MakeLower();
    std::unique_ptr<CAudioData> loaded;
    if (std::strcmp(extension.GetString(), ".wav") == 0)
    {
        loaded.reset(LoadWavFile(path));
    }
    else if (std::strcmp(extension.GetString(), ".flac") == 0)
    {
        loaded.reset(LoadFlacFile(path));
    }
    else
    {
        // This path already converts to the requested rate, so the rate check below finds nothing
        // left to do for it.
        loaded.reset(LoadSystemAudioFile(path, sampleRate));
    }
    // A requested rate of 0 or less keeps the file's own rate. After a conversion, the loaded
    // original is freed on return.
    if (loaded != nullptr && sampleRate > 0.0 && loaded->m_SampleRate > 0.0 &&
        loaded->m_SampleRate != sampleRate)
    {
        return ResampleAudioData(*loaded, sampleRate);
    }
    return loaded.release();
}

CAudioData* ResampleAudioData(const IAudioData& source, double sampleRate)
{
    const double sourceRate = source.GetSampleRate();
    const ConstAudioStreams& sourceChannels = source.GetStreams();
    const int channelsCount = sourceChannels.GetCount();
    if (sourceRate == 0.0 || std::isnan(sourceRate) || sampleRate == 0.0 || std::isnan(sampleRate) ||
        channelsCount == 0)
    {
        return nullptr;
    }
    const double ratio = sampleRate / sourceRate;
    // Half a frame is added so that the later truncation rounds to nearest: 1000 frames from 48000
    // to 44100 Hz give 918.75 + 0.5 = 919.25, hence 919.
    const double wanted = static_cast<double>(source.GetSamplesCount()) * ratio + 0.5;
    // A negative or unbounded ratio is refused as the converter refuses it; a result a stream
    // cannot count is refused rather than cut short.
    if (!(ratio > 0.0) || !std::isfinite(ratio) || !(wanted >= 0.0) ||
        wanted > static_cast<double>(INT32_MAX))
    {
        return nullptr;
    }
    const auto capacity = static_cast<long>(wanted);

    std::unique_ptr<CAudioData> contiguous;
    const IAudioData* input = &source;
    // Channels with another step are first copied into a CAudioData; contiguous keeps that copy
    // alive while input points to it.
    if (!AllContiguous(sourceChannels))
    {
        contiguous = std::make_unique<CAudioData>(source);
        input = contiguous.get();
    }

    // Falls to the smallest count any channel yields, because the result has one length for all
    // channels: 919 and 918 frames would give 918.
    long produced = capacity;
    std::vector<std::unique_ptr<float[]>> outputs(static_cast<size_t>(channelsCount));
    for (int k = 0; k < channelsCount; ++k)
    {
        const IAudioStream& channel = input->GetStreams().GetItem(k);
        // Counts travel in the converter's own long, so no count is cut to 32 bits.
        const long inputFrames =
            static_cast<long>(std::min<int64_t>(source.GetSamplesCount(), channel.GetSamplesCount()));
        outputs[static_cast<size_t>(k)].reset(capacity > 0 ? new float[static_cast<size_t>(capacity)]()
                                                           : nullptr);
        // One empty channel makes the whole result empty. This is not a failure: the caller gets
        // data with its channels and rate but 0 samples.
        if (inputFrames <= 0 || capacity <= 0)
        {
            produced = 0;
            continue;
        }
        SRC_DATA conversion{};
        conversion.data_in = channel.GetSamples();
        conversion.input_frames = inputFrames;
        conversion.data_out = outputs[static_cast<size_t>(k)].get();
        conversion.output_frames = capacity;
        conversion.src_ratio = ratio;
        conversion.end_of_input = 1;
        // Each channel is converted by itself as a mono signal because the data is planar. On an
        // error, the buffers made so far are freed by their unique_ptrs.
        if (src_simple(&conversion, SRC_SINC_MEDIUM_QUALITY, 1) != 0)
        {
            return nullptr;
        }
        produced = std::min(produced, conversion.output_frames_gen);
    }

    auto result = std::make_unique<CAudioData>();
    result->m_SampleRate = sampleRate;
    result->m_SamplesCount = produced;
    result->m_Channels.SetCount(channelsCount);
    for (int k = 0; k < channelsCount; ++k)
    {
        // The buffer may be larger than produced; only the first produced frames are exposed.
        // Ownership moves from outputs to the channel.
        result->SetChannel(k, outputs[static_cast<size_t>(k)].release(), static_cast<int32_t>(produced), 0, 1,
                           true);
    }
    return result.release();
}

namespace
{

// True when the file is complete; samplesWritten tells whether it holds any samples.
bool WriteWavFile(const char* path, const IAudioData& data, bool& samplesWritten)
{
    const ConstAudioStreams& channels = data.GetStreams();
    SF_INFO info{};
    info.channels = channels.GetCount();
    info.samplerate = WavSampleRate(data.GetSampleRate());
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    // Held as a plain pointer because the result of sf_close decides below whether the file is
    // complete.
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    if (file == nullptr)
    {
        return false;
    }
    // The file holds the format, the fact chunk and the samples; no peak chunk.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);

    samplesWritten = false;
    const int64_t samplesCount = data.GetSamplesCount();
    // Data longer than a 32-bit count is not written at all, and the return expression then
    // reports the file as incomplete.
    if (samplesCount > 0 && samplesCount <= INT32_MAX)
    {
        const auto frames = static_cast<int32_t>(samplesCount);
        std::vector<float> interleaved(static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
        // These channels are views into the one interleaved buffer: channel k starts at element k
        // and steps by the channel count. Copying into them interleaves the data; in stereo,
        // sample 3 of channel 1 lands at element 7. The views do not own the buffer.
        CAudioData views;
        views.m_SamplesCount = samplesCount;
        views.m_Channels.SetCount(info.channels);
        for (int k = 0; k < info.channels; ++k)
        {
            views.SetChannel(k, interleaved.data(), frames, k, info.channels, false);
        }
        CopyAudioStreams(channels, views.GetStreams(), frames);
        // A short write, as on a full disk, counts as failure even if some frames were stored.
        samplesWritten = sf_writef_float(file, interleaved.data(), frames) == frames;
    }
    // Closing completes the header's chunk sizes. Samples that did not all reach the file make it
    // incomplete.
    const bool closed = sf_close(file) == 0;
    return closed && (samplesWritten || samplesCount <= 0);
}

} // namespace

bool SaveWavFile(const char* path, const IAudioData& data)
{
    if (path == nullptr)
    {
        return false;
    }
    // Data without samples still leaves a complete file without samples, and answers false.
    bool samplesWritten = false;
    std::string reason;
    // The writer receives a temporary path rather than the final one, and reports through the
    // captured samplesWritten whether there was anything to store. The reason text is not passed
    // on.
    const bool saved = Core::SaveFileAtomically(
        path, [&data, &samplesWritten](const char* temporaryPath)
        { return WriteWavFile(temporaryPath, data, samplesWritten); }, reason);
    return saved && samplesWritten;
}

CAudioData* LoadSystemAudioFile(const char* path, double sampleRate)
{
    using namespace MvPlatform;

    if (path == nullptr)
    {
        return nullptr;
    }
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    if (text == nullptr)
    {
        return nullptr;
    }
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    // The path string is needed only to build the URL, so it is released before the null check and
    // neither outcome leaks it.
    CFRelease(text);
    if (url == nullptr)
    {
        return nullptr;
    }
    ExtAudioFileRef file = nullptr;
    const OSStatus opened = ExtAudioFileOpenURL(url, &file);
    CFRelease(url);
    if (opened != noErr)
    {
        return nullptr;
    }

    AudioStreamBasicDescription format{};
    UInt32 size = sizeof(format);
    // From here on, failures clear read instead of returning, so that the single
    // ExtAudioFileDispose below runs on all paths. The channel count must be positive for the read
    // buffer to hold anything.
    bool read =
        ExtAudioFileGetProperty(file, kExtAudioFileProperty_FileDataFormat, &size, &format) == noErr &&
        format.mChannelsPerFrame > 0;
    const UInt32 channels = format.mChannelsPerFrame;
    if (read)
    {
        // The service reads packed interleaved floats at the file's rate; the conversion to
        // the requested rate follows with the rest of the framework's resampling.
        AudioStreamBasicDescription client{};
        client.mSampleRate = format.mSampleRate;
        client.mFormatID = kAudioFormatLinearPCM;
        client.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
        client.mFramesPerPacket = 1;
        client.mChannelsPerFrame = channels;
        client.mBitsPerChannel = 32;
        // Packed 32-bit floats take 4 bytes per channel, so a stereo frame has 8 bytes; with one
        // frame per packet, the packet size is the same.
        client.mBytesPerFrame = 4 * channels;
        client.mBytesPerPacket = client.mBytesPerFrame;
        read = ExtAudioFileSetProperty(file, kExtAudioFileProperty_ClientDataFormat, sizeof(client),
                                       &client) == noErr;
    }
    std::vector<float> samples;
    if (read)
    {
        std::vector<float> chunk(static_cast<size_t>(kFramesPerRead) * channels);
        for (;;)
        {
            // Rebuilt for each read because the call overwrites the byte size with what it
            // delivered. The one built-in buffer is enough, as the client format is interleaved.
            AudioBufferList list{};
            list.mNumberBuffers = 1;
            list.mBuffers[0].mNumberChannels = channels;
            list.mBuffers[0].mDataByteSize = static_cast<UInt32>(chunk.size() * sizeof(float));
            list.mBuffers[0].mData = chunk.data();
            // Goes in as the capacity in frames and comes back as the number read; 0 without an
            // error marks the end of the file.
            UInt32 frames = kFramesPerRead;
            if (ExtAudioFileRead(file, &frames, &list) != noErr)
            {
                read = false;
                break;
            }
            if (frames == 0)
            {
                break;
            }
            samples.insert(samples.end(), chunk.begin(),
                           chunk.begin() + static_cast<ptrdiff_t>(frames) * channels);
        }
    }
    ExtAudioFileDispose(file);
    if (!read)
    {
        return nullptr;
    }
    // Deinterleave gives null for a file without samples, which is why data is tested before its
    // rate is compared.
    std::unique_ptr<CAudioData> data(Deinterleave(samples, channels, format.mSampleRate));
    if (data != nullptr && sampleRate > 0.0 && sampleRate != data->m_SampleRate)
    {
        return ResampleAudioData(*data, sampleRate);
    }
    return data.release();
}

} // namespace Morvane::Audio::DSP
