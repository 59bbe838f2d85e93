#pragma once

#include "Morvane/Audio/DSP/CAudioData.h"

namespace Morvane::Audio::DSP
{

// Audio files in and out of memory. Every function answers new data owned by the caller, or
// null (false) on failure; none throws, and none leaves a file open.

// Loads a file chosen by its extension, compared without letter case: ".wav" and ".flac"
// (native or in an Ogg container) are decoded here, everything else, no extension included,
// goes to LoadSystemAudioFile. Integer samples read normalised (x / 2^(bits - 1)). A
// sampleRate above 0 that differs from the file's converts the data to it; 0 or below keeps
// the file's rate. Null for a file that is missing, unreadable, rejected or without samples.
CAudioData* LoadAudioFile(const char* path, double sampleRate);

// Converts every channel to the rate with libsamplerate's medium-quality sinc converter; the
// samples count becomes the frames the converter produced. Null when either rate is 0 or not a
// number, when the source has no channels, or when a conversion fails.
CAudioData* ResampleAudioData(const IAudioData& source, double sampleRate);

// Writes a RIFF/WAVE file of 32-bit IEEE floats with the data's channels and its rate truncated
// to an integer. True when every sample was written; data without samples leaves a WAV file
// without samples and answers false, as does a path that cannot be written; a failed save leaves the
// previous file as it was.
bool SaveWavFile(const char* path, const IAudioData& data);

// Reads any file the platform's audio-file service opens, at the file's rate, converted to
// sampleRate when that is above 0 and differs. One owned contiguous buffer per channel; null
// when the file cannot be opened or read.
CAudioData* LoadSystemAudioFile(const char* path, double sampleRate);

} // namespace Morvane::Audio::DSP
