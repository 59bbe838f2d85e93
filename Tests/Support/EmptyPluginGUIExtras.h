#pragma once

#include "Morvane/Audio/Plugin/IPluginGUI.h"

namespace Morvane::Tests
{

// The editor operations that the tests' stand-in editors have no use for, each doing nothing and
// taking nothing over.
class CEmptyPluginGUIExtras : public virtual Audio::Plugin::IPluginGUI
{
public:
    bool RegisterSkinObject(const char*, Runtime::IDynamicObject*, bool) override { return false; }
    bool RegisterActionFactory(const char*, AppEngine::ICustomActionFactory*, bool) override { return false; }
    bool SetConstant(const char*, const char*) override { return false; }
    void ShowAboutBox() override {}
    void OpenSkinsWebPage() override {}
    void OpenHomeWebPage() override {}
    void OpenUserManual() override {}
    void OpenMainMenu() override {}
    void OpenPresetsMenu() override {}
    void OpenLegalInformation() override {}
    void WriteSettings(Serialization::IWriteDataStream&) const override {}
    void ReadSettingsAndSkin(const Serialization::IReadDataStream&) override {}
    void SuspendModel() override {}
    void ResumeModel() override {}
};

} // namespace Morvane::Tests
