#include "Morvane/Audio/Plugin/CHostedPluginSkinEditor.h"

#include "Morvane/Graphics/CFontManager.h"
#include "Platform/World/World.h"
#include "Support/FakeParameterPlugin.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Morvane::Tests
{
namespace
{

using Audio::Plugin::CHostedPluginSkinEditor;

class CHostedPluginSkinEditorTest : public NativeWorldTest
{
protected:
    // The default font is made once per process, before the world marks what a test leaves alive.
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        NativeWorldTest::SetUp();
    }
    void TearDown() override
    {
        // Posts the editor object left queued run into its revoked guards.
        MvPlatform::World::RunUntilIdle();
        NativeWorldTest::TearDown();
    }
};

TEST_F(CHostedPluginSkinEditorTest, ConnectsItsEditorObjectToTheHostedPluginsObjects)
{
    CFakeParameterPlugin plugin("Hosted", {{"Gain"}, {"Mix"}, {"Tone"}});
    CHostedPluginSkinEditor editor(&plugin);
    EXPECT_TRUE(editor.GetEditorObject().GetProxyFlag());
    EXPECT_EQ(&plugin, editor.GetPlugin());
    const auto& record = editor.GetEditorObject().GetConnections();
    EXPECT_EQ(&plugin.GetProductInfo(), record.GetProductInfo());
    EXPECT_EQ(&plugin.GetAudioProcessor().GetProcessInfo(), record.GetProcessInfo());
    ASSERT_NE(nullptr, record.GetOutputParams());
    ASSERT_EQ(3, record.GetOutputParams()->GetCount());
    EXPECT_EQ(&plugin.GetAudioProcessor().GetConstParameters().GetItem(1),
              &record.GetOutputParams()->GetItem(1));
    // Nothing else of the plug-in core's record is there.
    EXPECT_EQ(nullptr, record.GetInputParams());
    EXPECT_EQ(nullptr, record.GetPluginModel());
    EXPECT_EQ(nullptr, record.GetHistoryManager());
    EXPECT_EQ(nullptr, record.GetPresetsManager());
}

TEST_F(CHostedPluginSkinEditorTest, AttachingTheSamePluginAgainKeepsTheConnectionAndNullDetaches)
{
    CFakeParameterPlugin first("First", {{"Gain"}});
    CFakeParameterPlugin second("Second", {{"Gain"}, {"Mix"}});
    CHostedPluginSkinEditor editor(&first);
    const auto* before = editor.GetEditorObject().GetConnections().GetProductInfo();
    editor.Attach(&first);
    EXPECT_EQ(before, editor.GetEditorObject().GetConnections().GetProductInfo());

    editor.Attach(&second);
    EXPECT_EQ(&second.GetProductInfo(), editor.GetEditorObject().GetConnections().GetProductInfo());
    EXPECT_EQ(2, editor.GetEditorObject().GetConnections().GetOutputParams()->GetCount());

    editor.Attach(nullptr);
    EXPECT_EQ(nullptr, editor.GetPlugin());
    EXPECT_EQ(nullptr, editor.GetEditorObject().GetConnections().GetProductInfo());
    EXPECT_EQ(nullptr, editor.GetEditorObject().GetConnections().GetOutputParams());
}

TEST_F(CHostedPluginSkinEditorTest, ItsEditorIsTheEmbeddedFaceOfTheEditorObject)
{
    CFakeParameterPlugin plugin("Hosted", {});
    CHostedPluginSkinEditor editor(&plugin);
    editor.SetSkinFile("/skins/generic.xml");
    EXPECT_EQ(std::string("/skins/generic.xml"), editor.GetEditorObject().GetSkinFilePath());
    EXPECT_FALSE(editor.GetEditorObject().GetUseDefault());
    EXPECT_EQ(&editor.GetEditorObject().GetSizeChangedEvent(), &editor.GetEditor().GetSizeChangedEvent());
    EXPECT_EQ(editor.GetEditorObject().GetSize(), editor.GetEditor().GetSize());
}

} // namespace
} // namespace Morvane::Tests
