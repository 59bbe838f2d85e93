// The small Audio Unit bundles beside the test module: "MvTestAUEmpty.component" carries the module
// identity and declares no unit; "MvTestAUOutput.component" declares one output unit, which is
// silent. Built from this one source, the output unit's factory only where MV_AU_OUTPUT_UNIT is set.

#include "Platform/AudioUnit/AudioUnit.h"

#include <cstring>

using namespace MvPlatform;

MV_AU_EXPORT_MODULE_IDENTITY();

#ifdef MV_AU_OUTPUT_UNIT
namespace
{

class COutputUnit final : public AudioUnitInstance
{
public:
    OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32*, Boolean*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*, UInt32*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp*, UInt32, UInt32,
                    AudioBufferList* data) override
    {
        for (UInt32 i = 0; data != nullptr && i < data->mNumberBuffers; ++i)
        {
            std::memset(data->mBuffers[i].mData, 0, data->mBuffers[i].mDataByteSize);
        }
        if (flags != nullptr)
        {
            *flags |= kAudioUnitRenderAction_OutputIsSilence;
        }
        return noErr;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) AudioUnitInstance* MvTestAUOutputFactory(
    const AudioComponentDescription*)
{
    return new COutputUnit;
}
#endif
