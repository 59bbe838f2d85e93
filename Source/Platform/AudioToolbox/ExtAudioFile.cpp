/*
 * Reads audio files through libsndfile behind the ExtAudioFile calls. Opening stores the
 * libsndfile handle and the SF_INFO it filled in one heap object, which the other calls work from
 * until disposal frees both. The format properties are computed from that SF_INFO on request, and
 * setting the client format stores nothing: it only checks that the caller asks for the one form
 * on offer. Reads advance the handle's position, so successive calls return consecutive frames.
 */
#include "Platform/AudioToolbox/AudioToolbox.h"

#include <sndfile.h>

#include <cstring>
#include <new>

using namespace MvPlatform;

// Owns the handle. An object is handed out only after a successful open, so the other functions
// use m_File without testing it.
struct MvPlatform::OpaqueExtAudioFile
{
    SNDFILE* m_File = nullptr;
    SF_INFO m_Info{};
};

namespace
{

// The bits of one stored sample; 0 for compressed formats whose depth is not fixed.
UInt32 BitsPerSample(int format)
{
    // The mask drops the container and byte order bits, so 16-bit samples give 16 in a WAV as in
    // an AIFF file.
    switch (format & SF_FORMAT_SUBMASK)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return 8;
        case SF_FORMAT_PCM_16:
            return 16;
        case SF_FORMAT_PCM_24:
            return 24;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return 32;
        case SF_FORMAT_DOUBLE:
            return 64;
        default:
            return 0;
    }
}

AudioStreamBasicDescription FileFormat(const SF_INFO& info)
{
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool isFloat = subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
    const UInt32 bits = BitsPerSample(info.format);
    const UInt32 channels = static_cast<UInt32>(info.channels);
    AudioStreamBasicDescription format{};
    format.mSampleRate = info.samplerate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = (isFloat ? kAudioFormatFlagIsFloat : kAudioFormatFlagIsSignedInteger) |
                          (bits != 0 ? kAudioFormatFlagIsPacked : 0u);
    format.mFramesPerPacket = 1;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = bits;
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame. Where the depth is 0, the byte sizes are
    // 0 as well and the packed flag above is left out.
    format.mBytesPerFrame = bits / 8 * channels;
    format.mBytesPerPacket = format.mBytesPerFrame;
    return format;
}

// The one client format a file reads in: packed interleaved floats at the file's rate.
AudioStreamBasicDescription ClientFormat(const SF_INFO& info)
{
    const UInt32 channels = static_cast<UInt32>(info.channels);
    AudioStreamBasicDescription format{};
    format.mSampleRate = info.samplerate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
    format.mFramesPerPacket = 1;
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = 32;
    // Each sample is a 4-byte float whatever the file stores, so stereo takes 8 bytes per frame.
    // ExtAudioFileRead computes its buffer sizes by the same rule.
    format.mBytesPerFrame = 4 * channels;
    format.mBytesPerPacket = format.mBytesPerFrame;
    return format;
}

template <class T>
OSStatus CopyProperty(const T& value, UInt32* ioPropertyDataSize, void* outPropertyData)
{
    // Checked before anything is written, so a buffer that is too small stays untouched along with
    // its size. A larger one is accepted, and the size then drops to the bytes really used.
    if (*ioPropertyDataSize < sizeof(T))
    {
        return kExtAudioFileError_InvalidPropertySize;
    }
    std::memcpy(outPropertyData, &value, sizeof(T));
    *ioPropertyDataSize = sizeof(T);
    return noErr;
}

} // namespace

OSStatus MvPlatform::ExtAudioFileOpenURL(CFURLRef inURL, ExtAudioFileRef* outExtAudioFile)
{
    if (outExtAudioFile == nullptr)
    {
        return paramErr;
    }
    *outExtAudioFile = nullptr;
    // The output is already null here, so the failures below leave the caller with a null
    // reference.
    if (inURL == nullptr)
    {
        return paramErr;
    }
    CFStringRef path = CFURLCopyFileSystemPath(inURL, kCFURLPOSIXPathStyle);
    if (path == nullptr)
    {
        return kAudioFileUnsupportedFileTypeError;
    }
    // libsndfile expects the format field to be 0 when it opens a file for reading, hence the
    // zeroed struct.
    SF_INFO info{};
    SNDFILE* file = sf_open(CFStringGetCStringPtr(path, kCFStringEncodingUTF8), SFM_READ, &info);
    // The path came from a Copy function and is ours to release; sf_open no longer needs it, and
    // releasing here covers success and failure alike.
    CFRelease(path);
    if (file == nullptr)
    {
        return kAudioFileUnsupportedFileTypeError;
    }
    // Later code casts the channel count to unsigned and derives frame sizes from it, so it has to
    // be positive.
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        sf_close(file);
        return kAudioFileUnsupportedFileTypeError;
    }
    // Integer files read as x / 2^(bits - 1), float files as stored.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    // The nothrow form turns lack of memory into a result code and leaves the chance to close the
    // handle.
    auto* object = new (std::nothrow) OpaqueExtAudioFile;
    if (object == nullptr)
    {
        sf_close(file);
        return kAudioFileInvalidFileError;
    }
    object->m_File = file;
    object->m_Info = info;
    *outExtAudioFile = object;
    return noErr;
}

OSStatus MvPlatform::ExtAudioFileDispose(ExtAudioFileRef inExtAudioFile)
{
    if (inExtAudioFile == nullptr)
    {
        return paramErr;
    }
    // The handle is reachable only through the object, so it is closed first. The caller's
    // reference is invalid afterwards.
    sf_close(inExtAudioFile->m_File);
    delete inExtAudioFile;
    return noErr;
}

OSStatus MvPlatform::ExtAudioFileGetProperty(ExtAudioFileRef inExtAudioFile,
                                             ExtAudioFilePropertyID inPropertyID, UInt32* ioPropertyDataSize,
                                             void* outPropertyData)
{
    if (inExtAudioFile == nullptr || ioPropertyDataSize == nullptr || outPropertyData == nullptr)
    {
        return paramErr;
    }
    const SF_INFO& info = inExtAudioFile->m_Info;
    switch (inPropertyID)
    {
        case kExtAudioFileProperty_FileDataFormat:
            return CopyProperty(FileFormat(info), ioPropertyDataSize, outPropertyData);
        case kExtAudioFileProperty_ClientDataFormat:
            return CopyProperty(ClientFormat(info), ioPropertyDataSize, outPropertyData);
        case kExtAudioFileProperty_FileLengthFrames:
            // The cast fixes the property's type, and with it the 8 bytes that CopyProperty
            // demands.
            return CopyProperty(static_cast<SInt64>(info.frames), ioPropertyDataSize, outPropertyData);
        default:
            return kExtAudioFileError_InvalidProperty;
    }
}

OSStatus MvPlatform::ExtAudioFileSetProperty(ExtAudioFileRef inExtAudioFile,
                                             ExtAudioFilePropertyID inPropertyID, UInt32 inPropertyDataSize,
                                             const void* inPropertyData)
{
    if (inExtAudioFile == nullptr || inPropertyData == nullptr)
    {
        return paramErr;
    }
    // Read-only properties are sorted out first, so that they get a different code from unknown
    // ones.
    if (inPropertyID == kExtAudioFileProperty_FileDataFormat ||
        inPropertyID == kExtAudioFileProperty_FileLengthFrames)
    {
        return kExtAudioFileError_InvalidOperation;
    }
    if (inPropertyID != kExtAudioFileProperty_ClientDataFormat)
    {
        return kExtAudioFileError_InvalidProperty;
    }
    // The size must match exactly here, while reading a property also accepts a larger buffer.
    if (inPropertyDataSize != sizeof(AudioStreamBasicDescription))
    {
        return kExtAudioFileError_InvalidPropertySize;
    }
    AudioStreamBasicDescription asked;
    std::memcpy(&asked, inPropertyData, sizeof(asked));
    const AudioStreamBasicDescription offered = ClientFormat(inExtAudioFile->m_Info);
    // Compared field by field, leaving mReserved out. Asking for 48000 Hz from a 44100 Hz file
    // fails, since nothing here resamples, and so does any additional format flag.
    const bool same =
        asked.mSampleRate == offered.mSampleRate && asked.mFormatID == offered.mFormatID &&
        asked.mFormatFlags == offered.mFormatFlags && asked.mChannelsPerFrame == offered.mChannelsPerFrame &&
        asked.mBitsPerChannel == offered.mBitsPerChannel && asked.mBytesPerFrame == offered.mBytesPerFrame &&
        asked.mFramesPerPacket == offered.mFramesPerPacket &&
        asked.mBytesPerPacket == offered.mBytesPerPacket;
    return same ? noErr : kExtAudioFileError_InvalidDataFormat;
}

OSStatus MvPlatform::ExtAudioFileRead(ExtAudioFileRef inExtAudioFile, UInt32* ioNumberFrames,
                                      AudioBufferList* ioData)
{
    if (inExtAudioFile == nullptr || ioNumberFrames == nullptr || ioData == nullptr ||
        ioData->mNumberBuffers != 1)
    {
        return paramErr;
    }
    AudioBuffer& buffer = ioData->mBuffers[0];
    const UInt32 channels = static_cast<UInt32>(inExtAudioFile->m_Info.channels);
    // 64 bits keep the size check below from wrapping: 2^29 stereo frames need 2^32 bytes, which
    // would be 0 in 32 bits and pass with any buffer.
    const uint64_t bytesPerFrame = 4ull * channels;
    if (buffer.mData == nullptr || buffer.mNumberChannels != channels ||
        buffer.mDataByteSize < bytesPerFrame * *ioNumberFrames)
    {
        return paramErr;
    }
    // Counts frames, not samples. Fewer than asked, down to 0 at the end of the file, is still a
    // success.
    const sf_count_t read =
        sf_readf_float(inExtAudioFile->m_File, static_cast<float*>(buffer.mData), *ioNumberFrames);
    // A read can break off with a count that is not negative, so the handle's error state is
    // checked too. Both outputs then become 0, and frames already placed in the buffer are not
    // reported.
    if (read < 0 || sf_error(inExtAudioFile->m_File) != SF_ERR_NO_ERROR)
    {
        *ioNumberFrames = 0;
        buffer.mDataByteSize = 0;
        return kAudioFileInvalidFileError;
    }
    *ioNumberFrames = static_cast<UInt32>(read);
    // Fits in 32 bits, because no more frames are read than the buffer was checked to hold. If 512
    // stereo frames are asked for and 100 remain, the caller gets 100 frames and 800 bytes. The
    // caller must set the byte size back to the full capacity before reusing the buffer for a
    // larger read.
    buffer.mDataByteSize = static_cast<UInt32>(bytesPerFrame * static_cast<uint64_t>(read));
    return noErr;
}
