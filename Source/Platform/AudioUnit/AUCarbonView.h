#pragma once

// The Carbon view of a unit: a view component (a component of type kAudioUnitCarbonViewComponentType,
// registered like any other) is opened with AudioComponentInstanceNew, and its instance makes the
// view in a window through AudioUnitCarbonViewCreate. Main thread, as Carbon views are.

#include "Platform/AudioUnit/AudioUnitInstance.h"

namespace MvPlatform
{

typedef AudioComponentInstance AudioUnitCarbonView;

// Asks the view component's unit for the view of inAudioUnit in inWindow under inParentControl;
// *outControl receives it (borrowed: the view tree holds it) or null. paramErr for a null argument;
// kAudioUnitErr_NoViewComponent when the instance is no view component; otherwise the view
// component's answer. A view component that answers noErr without a view gives
// kAudioUnitErr_FailedInitialization.
MV_PLATFORM_API OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit,
                                                   WindowRef inWindow, ControlRef inParentControl,
                                                   const Float32Point* inLocation, const Float32Point* inSize,
                                                   ControlRef* outControl);

} // namespace MvPlatform
