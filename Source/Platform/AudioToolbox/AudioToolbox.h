#pragma once

// Stand-in of the platform's audio file service (ExtAudioFile), with host time (HostTime.h): opens an audio file of any format
// libsndfile reads, reports its data format and length, and reads it as interleaved 32-bit floats
// at the file's own rate. Nothing writes files and nothing converts: the only client format a file
// accepts is packed, interleaved 32-bit float linear PCM with the file's channels and rate, which
// is also the client format a file starts with. Integer samples read normalised to [-1, 1): a
// sample x of b bits reads x / 2^(b - 1). The property identifiers and error codes are our own.
// A file object is used by one thread at a time; different files may be used from any thread.

#include "Platform/AudioToolbox/HostTime.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/PlatformAPI.h"

#include <cstdint>

namespace MvPlatform
{

typedef int32_t OSStatus;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef double Float64;

typedef struct OpaqueExtAudioFile* ExtAudioFileRef;
typedef UInt32 ExtAudioFilePropertyID;
typedef UInt32 AudioFormatID;
typedef UInt32 AudioFormatFlags;

// The general result codes, which Carbon shares: whichever header comes first defines them.
// paramErr: a null argument, or a buffer that does not match the file.
#ifndef MV_PLATFORM_GENERAL_RESULT_CODES
#define MV_PLATFORM_GENERAL_RESULT_CODES
enum : OSStatus
{
    noErr = 0,
    paramErr = -50,
};
#endif
constexpr OSStatus kExtAudioFileError_InvalidProperty = -66561;
// A property buffer smaller than the property.
constexpr OSStatus kExtAudioFileError_InvalidPropertySize = -66562;
// A client format other than the one a file reads in.
constexpr OSStatus kExtAudioFileError_InvalidDataFormat = -66566;
// Setting a read-only property.
constexpr OSStatus kExtAudioFileError_InvalidOperation = -66567;
// The file does not exist, cannot be read or holds no format libsndfile knows.
constexpr OSStatus kAudioFileUnsupportedFileTypeError = -66568;
// A read that failed part-way.
constexpr OSStatus kAudioFileInvalidFileError = -66569;

enum : AudioFormatID
{
    kAudioFormatLinearPCM = 0x6C70636D // 'lpcm'
};

enum : AudioFormatFlags
{
    kAudioFormatFlagIsFloat = 1u << 0,
    kAudioFormatFlagIsSignedInteger = 1u << 2,
    kAudioFormatFlagIsPacked = 1u << 3,
    kAudioFormatFlagIsNonInterleaved = 1u << 5
};

// Properties of a file. The file data format is read-only; the client data format can be read and
// set; the length in frames (SInt64) is read-only.
enum : ExtAudioFilePropertyID
{
    kExtAudioFileProperty_FileDataFormat = 0x66666D74,   // 'ffmt'
    kExtAudioFileProperty_ClientDataFormat = 0x63666D74, // 'cfmt'
    kExtAudioFileProperty_FileLengthFrames = 0x2366726D  // '#frm'
};

struct AudioStreamBasicDescription
{
    Float64 mSampleRate;
    AudioFormatID mFormatID;
    AudioFormatFlags mFormatFlags;
    UInt32 mBytesPerPacket;
    UInt32 mFramesPerPacket;
    UInt32 mBytesPerFrame;
    UInt32 mChannelsPerFrame;
    UInt32 mBitsPerChannel;
    UInt32 mReserved;
};

struct AudioBuffer
{
    UInt32 mNumberChannels;
    UInt32 mDataByteSize;
    void* mData;
};

struct AudioBufferList
{
    UInt32 mNumberBuffers;
    AudioBuffer mBuffers[1];
};

// Opens the file of a file URL for reading and stores a new file object (null on failure).
MV_PLATFORM_API OSStatus ExtAudioFileOpenURL(CFURLRef inURL, ExtAudioFileRef* outExtAudioFile);
// Closes the file and frees the object.
MV_PLATFORM_API OSStatus ExtAudioFileDispose(ExtAudioFileRef inExtAudioFile);
// Copies the property into outPropertyData; *ioPropertyDataSize must be at least the property's
// size and receives it.
MV_PLATFORM_API OSStatus ExtAudioFileGetProperty(ExtAudioFileRef inExtAudioFile,
                                                 ExtAudioFilePropertyID inPropertyID,
                                                 UInt32* ioPropertyDataSize, void* outPropertyData);
// Only the client data format can be set, and only to the one form described above.
MV_PLATFORM_API OSStatus ExtAudioFileSetProperty(ExtAudioFileRef inExtAudioFile,
                                                 ExtAudioFilePropertyID inPropertyID,
                                                 UInt32 inPropertyDataSize, const void* inPropertyData);
// Reads up to *ioNumberFrames frames into the one buffer of ioData, which must hold the file's
// channels and room for that many frames. Stores the frames read (0 at the end of the file) and
// sets the buffer's byte size to them.
MV_PLATFORM_API OSStatus ExtAudioFileRead(ExtAudioFileRef inExtAudioFile, UInt32* ioNumberFrames,
                                          AudioBufferList* ioData);

} // namespace MvPlatform
