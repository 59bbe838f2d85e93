#pragma once

// An editor on a phaser core whose factory data, skins, presets and preferences lie in folders of the
// test's own, open in the test's content view with a skin of its own. The tests of the main menu and of
// the About box share it.

#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/Graphics/CFontManager.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include "GUI/WidgetTestSupport.h"
#include "Support/ManualTimerProvider.h"
#include "Support/TemporaryFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// The product's folders inside the test's root: factory data in "data" (its skins in "data/Skins",
// the factory default skin beside them), the user's skins in "user/Skins".
class CSkinMenuPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    explicit CSkinMenuPaths(const std::string& root)
    {
        m_FactoryDataFolder = (root + "/data").c_str();
        m_DefaultSkinFile = (root + "/data/default.xml").c_str();
        m_FactorySkinsFolder = (root + "/data/Skins/").c_str();
        m_ManualFile = (root + "/data/manual.pdf").c_str();
        m_LegalFolder = (root + "/data/Legal/").c_str();
        m_AboutFile = (root + "/data/About/about.xml").c_str();
        m_FactoryPresetsFolder = (root + "/data/Presets/").c_str();
        m_UserDataFolder = (root + "/user/").c_str();
        m_UserPresetsFolder = (root + "/user/Presets/").c_str();
        m_UserSkinsFolder = (root + "/user/Skins/").c_str();
        m_PreferencesFolder = (root + "/prefs/").c_str();
        m_GlobalPreferencesFile = (root + "/prefs/global.pref").c_str();
        m_PluginIdentifier = "Quendrix Audio_Quendrix's Phaser 3_Stereo";
    }
};

using CSkinMenuSettings = Audio::Plugin::TAudioPluginConfig<CSkinMenuPaths>;

// A phaser core that connects its editor at once, without host parameters.
class CSkinMenuCore : public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    CSkinMenuCore(Audio::Plugin::IStaticSettings* settings, System::ITimerProvider* timers,
                  Audio::Plugin::CAudioPluginSkinGUI* editor)
        : CAudioPluginInternalsBase(MakeInfo(editor), settings, timers)
    {
        FillGUIConnections(nullptr, nullptr, nullptr, nullptr);
    }
    ~CSkinMenuCore() override { Shutdown(); }

private:
    static Audio::Plugin::AudioPluginCreationInfo MakeInfo(Audio::Plugin::CAudioPluginSkinGUI* editor)
    {
        Audio::Plugin::AudioPluginCreationInfo info;
        info.filter = new PluginsFilters::CStereoPhaser();
        info.editor = editor;
        info.configuration.saveState = true;
        return info;
    }
};

class SkinMenusTest : public WidgetTest
{
protected:
    static constexpr const char* kOwnSkin = "<SKIN name=\"Own\" author=\"Test Author\" "
                                            "background_color=\"#0000FF\" width=\"100\" height=\"80\"/>";

    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
        for (const char* folder : {"data/Skins", "data/Presets", "user/Skins", "user/Presets", "prefs"})
        {
            m_Root.MakeFolder(folder);
        }
        Write("data/default.xml", kOwnSkin);
        m_OwnSkin = Write("own.xml", kOwnSkin);
    }
    void TearDown() override
    {
        Stop();
        WidgetTest::TearDown();
    }

    std::string Write(const std::string& file, const std::string& text)
    {
        return m_Root.WriteFile(file, text);
    }
    // Builds the core and opens its editor with the test's own skin; the change, when given, alters the
    // connection record the editor then works with.
    Audio::Plugin::CAudioPluginSkinGUI&
    Start(std::function<void(Audio::Plugin::CGUIConnections&)> change = {})
    {
        m_Editor = new Audio::Plugin::CAudioPluginSkinGUI();
        m_Core = std::make_unique<CSkinMenuCore>(&m_Settings, &m_Timers, m_Editor);
        if (change)
        {
            m_Record.Assign(&m_Editor->GetConnections());
            change(m_Record);
            m_Editor->Connect(&m_Record);
        }
        m_Editor->SetSkinFilePath(m_OwnSkin.c_str());
        m_Editor->SetUseDefault(false);
        EXPECT_TRUE(m_Editor->Open(Content()));
        MvPlatform::World::RunUntilIdle();
        return *m_Editor;
    }
    // Closes the editor and lets its core go, with it.
    void Stop()
    {
        if (m_Editor != nullptr)
        {
            m_Editor->Close();
        }
        m_Core.reset();
        m_Editor = nullptr;
        MvPlatform::World::RunUntilIdle();
    }
    Audio::Plugin::IAudioPluginDefaultSettings& Defaults() { return *m_Settings.GetDefaultSettings(); }

    TemporaryFolder m_Root;
    CSkinMenuSettings m_Settings{m_Root.Path()};
    CManualTimerProvider m_Timers;
    Audio::Plugin::CGUIConnections m_Record;
    std::string m_OwnSkin;
    // Owned by the core.
    Audio::Plugin::CAudioPluginSkinGUI* m_Editor = nullptr;
    std::unique_ptr<CSkinMenuCore> m_Core;
};

} // namespace Morvane::Tests
