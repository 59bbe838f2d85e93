#include "KitTestPlugIn.h"

namespace Morvane::Audio::Plugin
{

MvPlatform::CEffectGroupMIDI* CreateProductProcessGroup()
{
    return KitTest::hooks.giveGroup ? new KitTest::CTestGroup() : nullptr;
}

} // namespace Morvane::Audio::Plugin
