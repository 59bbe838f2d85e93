#include "Platform/RTASHost/HostAudio.h"

#include "Morvane/Audio/DSP/AudioFiles.h"
#include "Morvane/Core/AtomicFileSave.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <strings.h>

namespace MvPlatform
{

namespace
{

constexpr double kTestSignalRate = 48000.0;
constexpr int64_t kTestSignalFrames = 3 * 48000;
constexpr double kTestSignalFrequency = 110.0;
constexpr double kTestSignalPeak = 0.25118864315095801; // -12 dBFS
constexpr uint64_t kTestSignalSeed = 0x9E3779B97F4A7C15ull;

// A small generator of our own, so that the noise is the same with any standard library.
class CNoise
{
public:
    explicit CNoise(uint64_t seed) : m_State(seed) {}
    // Uniform in [-1, 1).
    double Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        return static_cast<double>(m_State >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    uint64_t m_State;
};

bool EndsWithFlac(const std::string& path)
{
    return path.size() >= 5 && strcasecmp(path.c_str() + path.size() - 5, ".flac") == 0;
}

class CSoundFileCloser
{
public:
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// Writes through libsndfile in the format given; PCM formats clip, counting the samples clipped.
bool WriteSoundFile(const std::string& path, const SHostAudio& audio, int format, int64_t& clipped,
                    std::string& reason)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(audio.sampleRate);
    info.channels = static_cast<int>(audio.channels.size());
    info.format = format;
    const bool clips = (format & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT;
    const int64_t frames = audio.GetFrames();
    std::vector<float> interleaved(static_cast<size_t>(frames) * audio.channels.size());
    for (size_t channel = 0; channel < audio.channels.size(); ++channel)
    {
        for (int64_t i = 0; i < frames; ++i)
        {
            float sample = audio.channels[channel][static_cast<size_t>(i)];
            if (clips && (sample > 1.0f || sample < -1.0f))
            {
                ++clipped;
                sample = std::clamp(sample, -1.0f, 1.0f);
            }
            interleaved[static_cast<size_t>(i) * audio.channels.size() + channel] = sample;
        }
    }
    std::string writeReason;
    const bool saved = Morvane::Core::SaveFileAtomically(
        path.c_str(),
        [&info, &interleaved, frames, &writeReason](const char* temporaryPath)
        {
            std::unique_ptr<SNDFILE, CSoundFileCloser> file(sf_open(temporaryPath, SFM_WRITE, &info));
            if (file == nullptr)
            {
                writeReason = sf_strerror(nullptr);
                return false;
            }
            if (sf_writef_float(file.get(), interleaved.data(), frames) != frames)
            {
                writeReason = sf_strerror(file.get());
                return false;
            }
            // Closing writes the rest of the stream; its failure is a failed save.
            return sf_close(file.release()) == 0;
        },
        reason);
    if (!saved && !writeReason.empty())
    {
        reason = writeReason;
    }
    return saved;
}

// libsndfile writes a FLAC stream's header with its first samples, so a stream without any is
// written here: the marker and the one metadata block a FLAC file needs, its stream information,
// saying 24-bit samples at the rate and channels of the audio and a total of 0 samples.
bool WriteEmptyFlac(const std::string& path, const SHostAudio& audio, std::string& reason)
{
    constexpr uint32_t kBlockSize = 4096;
    const uint32_t rate = static_cast<uint32_t>(audio.sampleRate);
    const uint32_t channels = static_cast<uint32_t>(audio.channels.size());
    std::vector<uint8_t> bytes = {'f', 'L', 'a', 'C', 0x80, 0, 0, 34};
    const auto put = [&bytes](uint64_t value, int count)
    {
        for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    };
    put(kBlockSize, 2); // the smallest and largest block
    put(kBlockSize, 2);
    put(0, 3); // frame sizes unknown
    put(0, 3);
    // 20 bits of rate, 3 of channels - 1, 5 of bits per sample - 1, 36 of total samples (0).
    put((static_cast<uint64_t>(rate) << 44) | (static_cast<uint64_t>(channels - 1) << 41) |
            (uint64_t{23} << 36),
        8);
    put(0, 8); // no MD5 signature
    put(0, 8);
    return Morvane::Core::SaveFileAtomically(path.c_str(), bytes.data(), bytes.size(), reason);
}

} // namespace

SHostAudio MakeTestSignal(int channelCount)
{
    SHostAudio audio;
    audio.sampleRate = kTestSignalRate;
    audio.channels.assign(static_cast<size_t>(std::max(channelCount, 1)),
                          std::vector<float>(static_cast<size_t>(kTestSignalFrames)));
    for (size_t channel = 0; channel < audio.channels.size(); ++channel)
    {
        CNoise noise(kTestSignalSeed + channel);
        for (int64_t i = 0; i < kTestSignalFrames; ++i)
        {
            const double phase =
                std::fmod(static_cast<double>(i) * kTestSignalFrequency / kTestSignalRate, 1.0);
            const double saw = 2.0 * phase - 1.0;
            audio.channels[channel][static_cast<size_t>(i)] =
                static_cast<float>(kTestSignalPeak * 0.5 * (saw + noise.Next()));
        }
    }
    return audio;
}

bool ReadAudioFile(const std::string& path, SHostAudio& audio, std::string& reason)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        reason = std::filesystem::exists(path, error) ? "not a file" : "no such file";
        return false;
    }
    std::unique_ptr<Morvane::Audio::DSP::CAudioData> data(
        Morvane::Audio::DSP::LoadAudioFile(path.c_str(), 0.0));
    if (data == nullptr)
    {
        // The framework's reader takes a file without samples for a broken one; such a file is a
        // valid, empty recording, and renders to an empty one.
        SF_INFO info{};
        std::unique_ptr<SNDFILE, CSoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
        const int major = info.format & SF_FORMAT_TYPEMASK;
        // A FLAC stream without samples states its length as unknown; reading tells.
        std::vector<float> frame(static_cast<size_t>(std::max(info.channels, 1)));
        if (file != nullptr && info.channels > 0 && info.samplerate > 0 &&
            (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_FLAC) &&
            sf_readf_float(file.get(), frame.data(), 1) == 0)
        {
            audio.sampleRate = info.samplerate;
            audio.channels.assign(static_cast<size_t>(info.channels), std::vector<float>());
            return true;
        }
        reason = "not a readable WAV or FLAC file";
        return false;
    }
    audio.sampleRate = data->GetSampleRate();
    audio.channels.assign(static_cast<size_t>(data->m_Channels.GetCount()),
                          std::vector<float>(static_cast<size_t>(data->GetSamplesCount())));
    for (int channel = 0; channel < data->m_Channels.GetCount(); ++channel)
    {
        const Morvane::Audio::DSP::CAudioStream& stream = data->m_Channels[channel];
        const float* samples = stream.GetSamples();
        for (int64_t i = 0; i < data->GetSamplesCount(); ++i)
        {
            audio.channels[static_cast<size_t>(channel)][static_cast<size_t>(i)] =
                samples[i * stream.GetIncrement()];
        }
    }
    return true;
}

bool WriteAudioFile(const std::string& path, const SHostAudio& audio, int64_t& clipped, std::string& reason)
{
    clipped = 0;
    if (EndsWithFlac(path) && audio.GetFrames() == 0)
    {
        return WriteEmptyFlac(path, audio, reason);
    }
    if (EndsWithFlac(path))
    {
        return WriteSoundFile(path, audio, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, clipped, reason);
    }
    // The framework's writer refuses a file without samples, which is still a valid recording.
    if (audio.GetFrames() == 0)
    {
        return WriteSoundFile(path, audio, SF_FORMAT_WAV | SF_FORMAT_FLOAT, clipped, reason);
    }
    Morvane::Audio::DSP::CAudioData data;
    data.m_SampleRate = audio.sampleRate;
    data.m_SamplesCount = audio.GetFrames();
    data.m_Channels.SetCount(static_cast<int>(audio.channels.size()));
    for (size_t channel = 0; channel < audio.channels.size(); ++channel)
    {
        const size_t frames = static_cast<size_t>(audio.GetFrames());
        float* samples = new float[frames > 0 ? frames : 1];
        data.SetChannel(static_cast<int>(channel), samples, static_cast<int32_t>(frames), 0, 1, true);
        std::copy(audio.channels[channel].begin(), audio.channels[channel].end(), samples);
    }
    if (!Morvane::Audio::DSP::SaveWavFile(path.c_str(), data))
    {
        reason = "cannot write the file";
        return false;
    }
    return true;
}

double PeakDecibels(const std::vector<float>& samples)
{
    double peak = 0.0;
    for (float sample : samples)
    {
        if (std::isfinite(sample))
        {
            peak = std::max(peak, std::fabs(static_cast<double>(sample)));
        }
    }
    return peak > 0.0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double RMSDecibels(const std::vector<float>& samples)
{
    double sum = 0.0;
    int64_t count = 0;
    for (float sample : samples)
    {
        if (std::isfinite(sample))
        {
            sum += static_cast<double>(sample) * sample;
            ++count;
        }
    }
    if (count == 0 || sum <= 0.0)
    {
        return -std::numeric_limits<double>::infinity();
    }
    return 10.0 * std::log10(sum / static_cast<double>(count));
}

} // namespace MvPlatform
