#include "KitTestPlugIn.h"

namespace MvPlatform
{

CEffectGroupMIDI* CreateProductProcessGroup()
{
    return KitTest::hooks.giveGroup ? new KitTest::CTestGroup() : nullptr;
}

} // namespace MvPlatform
