#pragma once

// The audio that rtas-host renders: planar float channels at a rate, read from WAV or FLAC files,
// synthesised as the built-in test signal, measured, and written as 32-bit float WAV or 24-bit FLAC.

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

struct SHostAudio
{
    double sampleRate = 0.0;
    std::vector<std::vector<float>> channels;

    int64_t GetFrames() const { return channels.empty() ? 0 : static_cast<int64_t>(channels[0].size()); }
};

// The built-in test signal, the same on every run: 3 seconds at 48 kHz of a 110 Hz sawtooth plus
// white noise from a fixed seed (its own per channel), half each, peaking at -12 dBFS.
SHostAudio MakeTestSignal(int channelCount);

// Reads a WAV or FLAC file at its own rate, one without samples too; false with the reason on failure.
bool ReadAudioFile(const std::string& path, SHostAudio& audio, std::string& reason);

// Writes 24-bit FLAC when the path ends in ".flac" (any letter case), clipping samples beyond +-1 and
// counting them in clipped, else 32-bit float WAV (clipped stays 0). False with the reason on failure.
bool WriteAudioFile(const std::string& path, const SHostAudio& audio, int64_t& clipped, std::string& reason);

// Peak and RMS of a channel's finite samples in dBFS; -infinity for silence. NaN and infinite samples
// are left out: the render counts them apart.
double PeakDecibels(const std::vector<float>& samples);
double RMSDecibels(const std::vector<float>& samples);

} // namespace MvPlatform
