// The hook through which the host kit's entry point asks the deliverable for its process group. Only
// the deliverables compile it: they link the host wrapper, the hooks' test modules do not.

#include "MorvaneExt/RTASPlugin/CRTASProcessGroup.h"

namespace MvPlatform
{

CEffectGroupMIDI* CreateProductProcessGroup()
{
    return MorvaneExt::RTASPlugin::CreateProcessGroup();
}

} // namespace MvPlatform
