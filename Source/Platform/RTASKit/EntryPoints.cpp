// The three names a plug-in image exports. The host looks them up, checks the routine descriptor,
// opens the plug-in with NewMachOPlugIn and closes it with CloseMachOPlugIn.

#include "Platform/RTASKit/CKitPlugIn.h"

#define MV_RTAS_ENTRY __attribute__((visibility("default")))

extern "C"
{
    MV_RTAS_ENTRY extern const MvPlatform::SRTASRoutineDescriptor PI_GetRoutineDescriptor;
    MV_RTAS_ENTRY int32_t NewMachOPlugIn(uint32_t hostInterfaceVersion, MvPlatform::IRTASPlugIn** plugIn);
    MV_RTAS_ENTRY int32_t CloseMachOPlugIn(MvPlatform::IRTASPlugIn* plugIn);

    const MvPlatform::SRTASRoutineDescriptor PI_GetRoutineDescriptor = {MvPlatform::kRTASRoutineMagic,
                                                                        MvPlatform::kRTASInterfaceVersion};

    int32_t NewMachOPlugIn(uint32_t hostInterfaceVersion, MvPlatform::IRTASPlugIn** plugIn)
    {
        using namespace MvPlatform;
        if (plugIn == nullptr)
        {
            return kRTASBadArgument;
        }
        *plugIn = nullptr;
        if (hostInterfaceVersion != kRTASInterfaceVersion)
        {
            return kRTASBadArgument;
        }
        CEffectGroupMIDI* group = CreateProductProcessGroup();
        if (group == nullptr)
        {
            return kRTASNoProcessGroup;
        }
        CKitPlugIn* opened = new CKitPlugIn(group);
        group->DeclareEffectTypes();
        *plugIn = opened;
        return kRTASNoError;
    }

    int32_t CloseMachOPlugIn(MvPlatform::IRTASPlugIn* plugIn)
    {
        using namespace MvPlatform;
        if (plugIn == nullptr)
        {
            return kRTASBadArgument;
        }
        // Only this image's NewMachOPlugIn made the object the host hands back.
        CKitPlugIn* opened = static_cast<CKitPlugIn*>(plugIn);
        if (opened->GetLiveInstanceCount() > 0)
        {
            return kRTASBadState;
        }
        delete opened;
        return kRTASNoError;
    }
}
