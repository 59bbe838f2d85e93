// Checks an impulse capture written by a hosted plug-in, read back with libsndfile as any other
// program would read it:
//   hosting-capture-check [--any] FILE RATE CHANNELS [REFERENCE]
// The test plug-ins delay by 64 samples with a gain of 0.5 on their first output and 0.25 on their
// second, so the capture is 65 frames at RATE: 64 zeros, then 0.5 (and 0.25 on a second channel). With
// --any, the response of an effect no one here wrote (whose exact tail may change with its version):
// finite, not silent, at most the capture's 30 s, and ending where it still sounds, as the capture cuts
// it. With a REFERENCE the file must also equal it sample for sample. Exit status 0 when it does;
// otherwise 1 with one line on stderr saying what differs.

#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr sf_count_t kDelayFrames = 64;
constexpr float kFirstGain = 0.5f;
constexpr float kSecondGain = 0.25f;
// The capture's length and silence rules.
constexpr double kCaptureSeconds = 30.0;
constexpr float kSilenceThreshold = 1e-10f;

struct Capture
{
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

bool ReadCapture(const char* path, Capture& capture)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr)
    {
        std::fprintf(stderr, "%s: %s\n", path, sf_strerror(nullptr));
        return false;
    }
    capture.rate = info.samplerate;
    capture.channels = info.channels;
    capture.samples.assign(static_cast<size_t>(info.frames * info.channels), 0.0f);
    const sf_count_t read = sf_readf_float(file, capture.samples.data(), info.frames);
    sf_close(file);
    if (read != info.frames)
    {
        std::fprintf(stderr, "%s: read %lld of %lld frames\n", path, static_cast<long long>(read),
                     static_cast<long long>(info.frames));
        return false;
    }
    return true;
}

bool CheckFormat(const char* path, const Capture& capture, int rate, int channels)
{
    if (capture.rate != rate || capture.channels != channels)
    {
        std::fprintf(stderr, "%s: %d Hz and %d channels, expected %d Hz and %d channels\n", path, capture.rate,
                     capture.channels, rate, channels);
        return false;
    }
    return true;
}

bool CheckTestResponse(const char* path, const Capture& capture, int channels)
{
    const auto frames = static_cast<sf_count_t>(capture.samples.size()) / channels;
    if (frames != kDelayFrames + 1)
    {
        std::fprintf(stderr, "%s: %lld frames, expected %lld\n", path, static_cast<long long>(frames),
                     static_cast<long long>(kDelayFrames + 1));
        return false;
    }
    for (sf_count_t n = 0; n < frames; ++n)
    {
        for (int c = 0; c < channels; ++c)
        {
            float expected = 0.0f;
            if (n == kDelayFrames)
            {
                expected = c == 0 ? kFirstGain : (c == 1 ? kSecondGain : 0.0f);
            }
            const float actual = capture.samples[static_cast<size_t>(n * channels + c)];
            if (actual != expected)
            {
                std::fprintf(stderr, "%s: frame %lld channel %d is %.9g, expected %.9g\n", path,
                             static_cast<long long>(n), c, static_cast<double>(actual),
                             static_cast<double>(expected));
                return false;
            }
        }
    }
    return true;
}

bool CheckAnyResponse(const char* path, const Capture& capture, int channels)
{
    const auto frames = static_cast<sf_count_t>(capture.samples.size()) / channels;
    const auto maxFrames = static_cast<sf_count_t>(kCaptureSeconds * capture.rate);
    if (frames < 1 || frames > maxFrames)
    {
        std::fprintf(stderr, "%s: %lld frames, expected 1 to %lld\n", path, static_cast<long long>(frames),
                     static_cast<long long>(maxFrames));
        return false;
    }
    for (size_t i = 0; i < capture.samples.size(); ++i)
    {
        if (!std::isfinite(capture.samples[i]))
        {
            std::fprintf(stderr, "%s: frame %zu channel %zu is not finite\n", path,
                         i / static_cast<size_t>(channels), i % static_cast<size_t>(channels));
            return false;
        }
    }
    bool lastSounds = false;
    for (int c = 0; c < channels; ++c)
    {
        lastSounds =
            lastSounds ||
            std::fabs(capture.samples[static_cast<size_t>((frames - 1) * channels + c)]) > kSilenceThreshold;
    }
    if (!lastSounds)
    {
        std::fprintf(stderr, "%s: silent at its end, so not cut where the response stops sounding\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool anyResponse = argc > 1 && std::strcmp(argv[1], "--any") == 0;
    if (anyResponse)
    {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5)
    {
        std::fprintf(stderr, "usage: hosting-capture-check [--any] FILE RATE CHANNELS [REFERENCE]\n");
        return 2;
    }
    const int rate = std::atoi(argv[2]);
    const int channels = std::atoi(argv[3]);
    if (rate <= 0 || channels <= 0)
    {
        std::fprintf(stderr, "hosting-capture-check: RATE and CHANNELS must be above 0\n");
        return 2;
    }
    Capture capture;
    if (!ReadCapture(argv[1], capture) || !CheckFormat(argv[1], capture, rate, channels) ||
        !(anyResponse ? CheckAnyResponse(argv[1], capture, channels)
                      : CheckTestResponse(argv[1], capture, channels)))
    {
        return 1;
    }
    if (argc == 5)
    {
        Capture reference;
        if (!ReadCapture(argv[4], reference))
        {
            return 1;
        }
        if (reference.rate != capture.rate || reference.channels != capture.channels ||
            reference.samples != capture.samples)
        {
            std::fprintf(stderr, "%s differs from %s\n", argv[1], argv[4]);
            return 1;
        }
    }
    return 0;
}
