// The text, image and svg elements, through small skins of the tests' own, driven as a user would.

#include "SkinEngine/SkinContentElementsFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkinContentElementsTestSupport;

// Texts.

TEST_F(SkinContentElementsTest, ATextWithoutSizeIsItsTextsSizeAndNeverWraps)
{
    ASSERT_TRUE(LoadWithModel("<ROW><TEXT value='Some words to wrap' word_break='true'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto* text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, text->GetDrawer().GetTextFormat().m_WordBreak);
    const C2DSize line = text->GetDrawer().ComputeTextSize(0, nullptr);
    EXPECT_GT(line.GetWidth(), 60);
    EXPECT_EQ(line, text->GetSize());
    Unload();

    // With a width it wraps at that width times the scale.
    m_SkinUI.m_Zoom = 2.0;
    ASSERT_TRUE(LoadWithModel(
        "<ROW><TEXT value='Some words to wrap' word_break='true' multiline='true' width='30'/></ROW>"));
    text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(60, text->GetSize().GetWidth());
    EXPECT_EQ(1, text->GetDrawer().GetTextFormat().m_WordBreak);
    Unload();

    // At a zoom of 2 a text without size keeps its pixel size: its cell is half of it in skin units.
    ASSERT_TRUE(LoadWithModel("<ROW><TEXT id='t' value='Some words to wrap'/></ROW>", {"t.width", "t.height"}));
    text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(line, text->GetSize());
    ASSERT_NE(nullptr, Param("t.width"));
    EXPECT_EQ(std::lround(line.GetWidth() / 2.0), std::lround(Param("t.width")->GetValue()));
    EXPECT_EQ(line.GetHeight() / 2, std::lround(Param("t.height")->GetValue()));
}

TEST_F(SkinContentElementsTest, ATextOnAStringShowsItAndFollowsIt)
{
    ASSERT_TRUE(LoadWithModel("<TEXT string_id='name' width='200' height='30' text_h_align='left'/>"))
        << ::testing::PrintToString(Errors());
    auto* viewer = Child<CGUIStringViewer>();
    ASSERT_NE(nullptr, viewer);
    EXPECT_FALSE(viewer->IsMouseEnabled());
    EXPECT_STREQ("Hello", viewer->GetViewer().GetValue());
    EXPECT_TRUE(DrawsIn(0, 0, 200, 30));
    String("name")->SetValue("");
    EXPECT_FALSE(DrawsIn(0, 0, 200, 30));
    String("name")->SetValue("Changed");
    EXPECT_STREQ("Changed", viewer->GetViewer().GetValue());
    Unload();

    // Without a size the text takes the room of the string it is bound to once the model is built,
    // and follows it.
    ASSERT_TRUE(LoadWithModel("<ROW><TEXT string_id='name'/><TEXT_FIELD string_id='name'/></ROW>"));
    viewer = Child<CGUIStringViewer>(0);
    auto* field = Child<CGUIStringEditableViewer>(1);
    ASSERT_NE(nullptr, viewer);
    ASSERT_NE(nullptr, field);
    const C2DSize hello = viewer->GetDrawer().ComputeTextSize(0, nullptr);
    EXPECT_GT(hello.GetWidth(), 0);
    EXPECT_EQ(hello, viewer->GetSize());
    EXPECT_EQ(hello, field->GetSize());
    EXPECT_EQ(C2DPoint(hello.GetWidth(), 0), field->GetPosition());
    String("name")->SetValue("Hello again");
    EXPECT_GT(viewer->GetSize().GetWidth(), hello.GetWidth());
}

TEST_F(SkinContentElementsTest, ATextFieldIsAnEditableViewerWhoseGesturesTheSkinFollows)
{
    ASSERT_TRUE(
        LoadWithModel("<TEXT_FIELD string_id='name' width='120' height='20'/>"
                      "<TEXT_FIELD string_id='name' width='120' height='20' mouse_sensitive='false'/>"))
        << ::testing::PrintToString(Errors());
    auto* field = Child<CGUIStringEditableViewer>(0);
    ASSERT_NE(nullptr, field);
    EXPECT_TRUE(field->IsMouseEnabled());
    EXPECT_FALSE(Child<CGUIStringEditableViewer>(1)->IsMouseEnabled());
    EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&field->GetControl())));
    EXPECT_STREQ("Hello", field->GetControl().GetValue());

    // A click opens the string's dialog, which writes every keystroke and whose gesture the skin sees.
    MvPlatform::World::Advance(1000);
    Input::Click(Input::At(ViewOf(*m_Adapter), 60, 10));
    ASSERT_NE(nullptr, field->GetEditDialog());
    EXPECT_TRUE(field->GetControl().IsCaptured());
    Input::Type("ab");
    EXPECT_STREQ("ab", String("name")->GetValue());
    Input::Press(Input::Return);
    EXPECT_FALSE(field->GetControl().IsCaptured());

    // A right press resets the string to its default.
    String("name")->SetValue("Other");
    Input::MouseDown(Input::At(ViewOf(*m_Adapter), 60, 10), Input::Right);
    Input::MouseUp(Input::At(ViewOf(*m_Adapter), 60, 10), Input::Right);
    EXPECT_STREQ("Hello", String("name")->GetValue());
}

TEST_F(SkinContentElementsTest, ATextEditBoxWritesAtEveryKeystrokeOnlyWithChangeOnType)
{
    for (const char* changeOnType : {"true", "false"})
    {
        SCOPED_TRACE(changeOnType);
        ASSERT_TRUE(LoadWithModel(std::string("<TEXT_EDIT_BOX string_id='name' change_on_type='") +
                                  changeOnType + "'/>"))
            << ::testing::PrintToString(Errors());
        Open();
        const std::vector<CGUISysStringEditBox*> boxes = Natives<CGUISysStringEditBox>();
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(C2DSize(100, 20), boxes[0]->GetSize());
        EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&boxes[0]->GetStringControl())));
        {
            CStringObserver observer(*String("name"));
            Input::Click(ViewOf(*boxes[0]));
            // The click selects the text: typing replaces it.
            Input::Type("abc");
            const std::vector<std::string> typed = changeOnType[0] == 't'
                                                       ? std::vector<std::string>{"a", "ab", "abc"}
                                                       : std::vector<std::string>{};
            EXPECT_EQ(typed, observer.m_Values);
            Input::Press(Input::Return);
            EXPECT_STREQ("abc", String("name")->GetValue());
            m_Window->makeFirstResponder(m_Window);
        }
        Unload();
    }
}

// Images and drawings.

TEST_F(SkinContentElementsTest, AnImageIsDrawnOnceTiledOrStretched)
{
    WritePNG("red.png", 10, 8, {255, 0, 0, 255});
    struct SCase
    {
        const char* m_Attributes;
        int m_Mode;
    };
    const SCase cases[] = {{"", 0},
                           {"repeat='true'", 1},
                           {"stretch='true'", 2},
                           {"repeat='true' stretch='true'", 2},
                           {"repeat='yes'", 0}};
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(
            LoadWithModel(std::string("<ROW><IMAGE image='red.png' ") + row.m_Attributes + "/></ROW>"))
            << row.m_Attributes << ::testing::PrintToString(Errors());
        auto* image = Child<CBitmapLightWidget>();
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(row.m_Mode, image->GetImageGraphics().GetDrawMode()) << row.m_Attributes;
        EXPECT_FALSE(image->IsMouseEnabled());
        Unload();
    }

    // Stretched over a given size, the picture fills it.
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE image='red.png' stretch='true' width='40' height='30'/></ROW>"));
    EXPECT_EQ(kRed, Pixel(1, 1));
    EXPECT_EQ(kRed, Pixel(38, 28));
    EXPECT_NE(kRed, Pixel(41, 10));
    Unload();

    // Drawn once, it keeps its own size.
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE image='red.png'/></ROW>"));
    EXPECT_EQ(C2DSize(10, 8), Child<CBitmapLightWidget>()->GetSize());
    EXPECT_EQ(kRed, Pixel(9, 7));
    EXPECT_NE(kRed, Pixel(11, 7));
}

TEST_F(SkinContentElementsTest, ATiledImageRepeatsOverItsArea)
{
    // Red over green halves: the second tile starts red again at row 8.
    Morvane::Tests::WriteRGBAPNG(m_Folder / "bands.png", 10, 8,
                                 Morvane::Tests::TwoBands(10, 8, 4, {255, 0, 0, 255}, {0, 255, 0, 255}));
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE image='bands.png' repeat='true' width='30' height='16'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto* image = Child<CBitmapLightWidget>();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(C2DSize(30, 16), image->GetSize());
    EXPECT_EQ(kRed, Pixel(25, 1));
    EXPECT_EQ(kGreen, Pixel(25, 6));
    EXPECT_EQ(kRed, Pixel(25, 9));
    Unload();

    // Without a width it takes the room the layout gives it.
    ASSERT_TRUE(LoadWithModel("<ROW width='100' height='20'><SWATCH color='#0000FF' width='30' height='20'/>"
                              "<IMAGE image='bands.png' repeat='true' flex='1' height='20'/></ROW>"))
        << ::testing::PrintToString(Errors());
    image = Child<CBitmapLightWidget>(1);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(C2DSize(70, 20), image->GetSize());
    EXPECT_EQ(kRed, Pixel(95, 1));
}

TEST_F(SkinContentElementsTest, AnSvgDrawsItsRecordedContentInTheGivenArea)
{
    ASSERT_TRUE(
        LoadWithModel("<ROW><svg viewBox='0 0 10 10' width='50' height='40' preserveAspectRatio='none'>"
                      "<rect x='0' y='0' width='10' height='10' fill='#00FF00'/></svg>"
                      "<SWATCH color='#0000FF' width='10' height='10'/></ROW>"))
        << ::testing::PrintToString(Errors());
    const std::vector<GUI::ILightWidget*> children = Children();
    ASSERT_EQ(2u, children.size());
    auto* svg = dynamic_cast<const Graphics::CSVGSourceGraphics*>(children[0]->GetGraphics());
    ASSERT_NE(nullptr, svg);
    const std::string& document = svg->GetDocumentText();
    EXPECT_NE(std::string::npos, document.find("<rect")) << document;
    EXPECT_NE(std::string::npos, document.find("viewBox")) << document;
    EXPECT_EQ(std::string::npos, document.find("width=\"50\"")) << document;
    EXPECT_EQ(C2DSize(50, 40), children[0]->GetSize());
    EXPECT_EQ(kGreen, Pixel(2, 2));
    EXPECT_EQ(kGreen, Pixel(47, 37));
    // The element ended: the swatch after it is its sibling, not its child.
    EXPECT_EQ(m_Root, children[1]->GetParent());
    EXPECT_EQ(C2DPoint(50, 15), children[1]->GetPosition());
    Unload();

    EXPECT_FALSE(LoadWithModel("<ROW><svg width='50' height='40'></svg></ROW>"));
    EXPECT_TRUE(Children().empty());
}

} // namespace
