#pragma once

// The views of the Audio Unit test module "MvTestAU.component", and the record through which tests
// choose what its units offer (the module's exported MvFakeViewControl). Both units answer:
// - kAudioUnitProperty_CocoaUI: the module's own bundle and the factory classes listed in
//   cocoaClasses. The module registers, as it loads, a class that does not conform to AUCocoaUIBase,
//   one that conforms but cannot make a view, and a usable factory whose view is
//   kCocoaViewWidth × kCocoaViewHeight and paints itself in kCocoaViewColour;
// - kAudioUnitProperty_GetUIComponentList: kCarbonViewDescription, the module's Carbon view
//   component, which tests register with the world (factory kCarbonViewFactoryName). Its view takes
//   the size it is asked for and is plain (nothing is drawn).
// One record serves every instance; tests reset it. Main thread, as views are.

#include "Platform/AudioUnit/AudioUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MvTestAU
{

using namespace MvPlatform;

inline constexpr const char* kNotConformingViewClass = "MvTestAUCocoaNotConforming";
inline constexpr const char* kViewlessViewClass = "MvTestAUCocoaWithoutView";
inline constexpr const char* kViewFactoryClass = "MvTestAUCocoaViewFactory";
inline constexpr int kCocoaViewWidth = 200;
inline constexpr int kCocoaViewHeight = 100;
// Pure blue, as World::PixelAt answers it.
inline constexpr std::uint32_t kCocoaViewColour = 0xFF0000FF;

inline constexpr AudioComponentDescription kCarbonViewDescription = {kAudioUnitCarbonViewComponentType,
                                                                     MvFourCC("Tvew"), MvFourCC("MvTs"), 0, 0};
inline constexpr const char* kCarbonViewName = "Morvane Tests: Test View";
inline constexpr const char* kCarbonViewFactoryName = "MvTestAUCarbonViewFactory";

struct Views
{
    // Whether the units answer kAudioUnitProperty_CocoaUI, and the class names they give.
    bool cocoa = true;
    std::vector<std::string> cocoaClasses{kViewlessViewClass, kViewFactoryClass};
    // Whether the units answer kAudioUnitProperty_GetUIComponentList.
    bool carbon = true;
    // The view component answers without making a view.
    bool carbonViewFails = false;
    // The Carbon views made, and the size the last one was asked for.
    int carbonViewsMade = 0;
    Float32Point carbonViewSize{0, 0};

    void Reset() { *this = Views(); }
};

using FakeViewControlProc = Views* (*)();
inline constexpr const char* kFakeViewControlName = "MvFakeViewControl";

// The module's side: the units' answers to the two view properties; kAudioUnitErr_InvalidProperty for
// any other property.
OSStatus ViewPropertyInfo(AudioUnitPropertyID id, UInt32& size, bool& writable);
OSStatus ViewProperty(AudioUnitPropertyID id, void* data, UInt32& size);

} // namespace MvTestAU
