/*
 * Checks that CPluginEditor passes its calls on to the editor object behind it, by comparing the
 * calls that CRecordingGUI has logged.
 */
#include "Morvane/Audio/Plugin/CPluginEditor.h"

#include "RecordingGUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

TEST(CPluginEditorTest, OpenShowsTheEditorWhateverTheResult)
{
    for (const bool opens : {true, false})
    {
        CRecordingGUI gui;
        gui.m_OpenResult = opens;
        Audio::Plugin::CPluginEditor editor(&gui);
        int view = 0;
        EXPECT_EQ(editor.Open(&view), opens);
        // "show" is expected after a failed open too, while Open still returns the failure.
        EXPECT_EQ(gui.m_Calls, (std::vector<std::string>{"open view", "show"}));
    }
}

TEST(CPluginEditorTest, PassesSizeZoomAndCloseToTheEditorObjectAndIgnoresUpdateSize)
{
    CRecordingGUI gui;
    {
        Audio::Plugin::CPluginEditor editor(&gui);
        Audio::Plugin::IPluginEditor& face = editor;
        EXPECT_EQ(face.GetSize().GetWidth(), 320);
        EXPECT_EQ(face.GetSize().GetHeight(), 200);
        EXPECT_EQ(&face.GetSizeChangedEvent(), &gui.m_SizeChanged);
        // The factor 1.5 reaches the object as a percentage, "zoom 150".
        EXPECT_TRUE(face.SetZoom(1.5));
        // Must add nothing to m_Calls, as the exact comparison below shows.
        face.UpdateSize();
        face.Close();
    }
    // The editor object outlived its editor face.
    EXPECT_EQ(gui.m_Calls, (std::vector<std::string>{"zoom 150", "close"}));
}

} // namespace
} // namespace Morvane::Tests
