/*
 * Checks the arguments, confirms by its component's type that the instance is a view component,
 * and has the unit behind it build the control. The caller's pointer is cleared first and filled
 * only on success, so it is null after any later failure.
 */
#include "Platform/AudioUnit/AUCarbonView.h"

#include "Platform/AudioUnit/AUComponent.h"

namespace MvPlatform
{

OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit, WindowRef inWindow,
                                   ControlRef inParentControl, const Float32Point* inLocation,
                                   const Float32Point* inSize, ControlRef* outControl)
{
    if (outControl == nullptr)
    {
        return paramErr;
    }
    *outControl = nullptr;
    if (inView == nullptr || inAudioUnit == nullptr || inWindow == nullptr || inParentControl == nullptr ||
        inLocation == nullptr || inSize == nullptr)
    {
        return paramErr;
    }
    AudioComponentDescription description{};
    AudioUnitInstance* viewUnit = AudioUnitInstanceOf(inView);
    if (viewUnit == nullptr ||
        AudioComponentGetDescription(AudioComponentInstanceGetComponent(inView), &description) != noErr ||
        description.componentType != kAudioUnitCarbonViewComponentType)
    {
        return kAudioUnitErr_NoViewComponent;
    }
    // The unit writes to a local, so a control it leaves behind along with an error code never
    // reaches the caller.
    ControlRef made = nullptr;
    const OSStatus result =
        viewUnit->CreateCarbonView(inAudioUnit, inWindow, inParentControl, *inLocation, *inSize, &made);
    if (result != noErr)
    {
        return result;
    }
    if (made == nullptr)
    {
        return kAudioUnitErr_FailedInitialization;
    }
    *outControl = made;
    return noErr;
}

} // namespace MvPlatform
