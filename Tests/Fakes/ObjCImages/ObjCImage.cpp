// A test image that holds the GUI layer's run-time class code, built twice; tests load both copies
// with RTLD_LOCAL, as a host loads the stereo and mono builds side by side.

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/System/CCodeModule.h"

using namespace MvPlatform;
using namespace Morvane::GUI;

namespace
{

int Answer(id, SEL)
{
    return MV_OBJC_IMAGE_ANSWER;
}

} // namespace

// Builds this image's COSXActionTarget, whose "answer" method says which image built it.
extern "C" __attribute__((visibility("default"))) Class MvObjCImageBuildActionTarget()
{
    Morvane::Core::CCharString name;
    name.Attach(OSXGUIUtils::MakeObjCClassName("COSXActionTarget"));
    if (Class found = OSXGUIUtils::FindObjCClass(name.GetString()))
    {
        return found;
    }
    Class made = OSXGUIUtils::AllocateObjCClass(name.GetString(), nullptr);
    class_addMethod(made, sel_registerName("answer"), &Answer, "i@:");
    OSXGUIUtils::RegisterObjCClass(made);
    return OSXGUIUtils::FindObjCClass(name.GetString());
}

extern "C" __attribute__((visibility("default"))) Class MvObjCImageAllocate(const char* name)
{
    return OSXGUIUtils::AllocateObjCClass(name, nullptr);
}

extern "C" __attribute__((visibility("default"))) const void* MvObjCImageBase()
{
    return Morvane::System::CCodeModule::OfAddress(nullptr).GetBaseAddress();
}
