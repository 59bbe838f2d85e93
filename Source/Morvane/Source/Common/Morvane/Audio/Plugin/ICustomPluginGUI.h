#pragma once

#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/SkinEngine/Model/ICustomAppModel.h"

namespace Morvane::Audio::Plugin
{

// The editor object as the product's code customises its skins: the editor's own operations and the
// customisation point of the skins' model factory, reached through either base alike.
class ICustomPluginGUI : public virtual IPluginGUI, public virtual AppEngine::ICustomAppModel
{
public:
    bool RegisterActionFactory(const char* typeName, AppEngine::ICustomActionFactory* factory,
                               bool owned) override = 0;
    bool SetConstant(const char* name, const char* value) override = 0;
};

} // namespace Morvane::Audio::Plugin
