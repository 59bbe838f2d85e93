// The native widget elements bound to the model and the tooltip elements, through small skins of the
// tests' own, driven as a user would; and one window of every content element, for a person to see.

#include "SkinEngine/SkinContentElementsFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace SkinContentElementsTestSupport;

// Native widgets.

TEST_F(SkinContentElementsTest, AtZoomTwoTheCheckBoxKeepsItsNativeSizeAndTheListDoubles)
{
    m_SkinUI.m_Zoom = 2.0;
    ASSERT_TRUE(LoadWithModel(
        "<ROW><SYSTEM_PARAM_CHECKBOX param_id='flag'/><SYSTEM_PARAM_DROPDOWN_LIST param_id='steps'/>"
        "<SYSTEM_ACTION_BUTTON action_id='run'/>"
        "<SYSTEM_PARAM_CHECKBOX param_id='flag' width='20' height='10'/></ROW>"))
        << ::testing::PrintToString(Errors());
    const std::vector<CGUISysParamCheckBox*> boxes = Natives<CGUISysParamCheckBox>();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(C2DSize(18, 18), boxes[0]->GetSize());
    EXPECT_EQ(C2DSize(40, 20), boxes[1]->GetSize());
    ASSERT_EQ(1u, Natives<CGUISysParamDropDownList>().size());
    EXPECT_EQ(C2DSize(160, 50), Natives<CGUISysParamDropDownList>()[0]->GetSize());
    ASSERT_EQ(1u, Natives<CGUISysActionButton>().size());
    EXPECT_EQ(C2DSize(160, 50), Natives<CGUISysActionButton>()[0]->GetSize());
}

TEST_F(SkinContentElementsTest, TheCheckBoxWritesItsParameterAndCanLookLikeAPushButton)
{
    ASSERT_TRUE(LoadWithModel(
        "<ROW><SYSTEM_PARAM_CHECKBOX param_id='flag'/>"
        "<SYSTEM_PARAM_CHECKBOX param_id='flag' button_style='true' width='60' height='24'/></ROW>"))
        << ::testing::PrintToString(Errors());
    Open();
    const std::vector<CGUISysParamCheckBox*> boxes = Natives<CGUISysParamCheckBox>();
    ASSERT_EQ(2u, boxes.size());
    auto* first = static_cast<MvPlatform::NSButton*>(boxes[0]->GetNativeHandle());
    auto* second = static_cast<MvPlatform::NSButton*>(boxes[1]->GetNativeHandle());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(MvPlatform::NSRoundedBezelStyle, second->bezelStyle());
    EXPECT_TRUE(HasCapture(static_cast<DataModel::Controls::IParamViewer*>(&boxes[0]->GetControl())));

    EXPECT_EQ(0.0, Param("flag")->GetValue());
    Input::Click(first);
    EXPECT_EQ(1.0, Param("flag")->GetValue());
    // Both boxes show the parameter.
    EXPECT_TRUE(boxes[1]->IsChecked());
}

TEST_F(SkinContentElementsTest, TheListShowsTheValueTextsWithTheFormatAndWritesTheChoice)
{
    ASSERT_TRUE(LoadWithModel("<SYSTEM_PARAM_DROPDOWN_LIST param_id='steps' value_format='1.0' content='{value} {unit}'/>"))
        << ::testing::PrintToString(Errors());
    Open();
    const std::vector<CGUISysParamDropDownList*> lists = Natives<CGUISysParamDropDownList>();
    ASSERT_EQ(1u, lists.size());
    auto* native = static_cast<MvPlatform::NSPopUpButton*>(lists[0]->GetNativeHandle());
    ASSERT_NE(nullptr, native);
    Titles titles;
    for (int index = 0; index < lists[0]->GetItemCount(); ++index)
    {
        titles.emplace_back(native->itemAtIndex(index)->title()->UTF8String());
    }
    EXPECT_EQ((Titles{"0 st", "1 st", "2 st", "3 st", "4 st"}), titles);
    Param("steps")->SetValue(3.0);
    EXPECT_EQ(3, lists[0]->GetSelectedIndex());
}

TEST_F(SkinContentElementsTest, TheParameterEditBoxWritesTheClampedValueWhenEditingEnds)
{
    ASSERT_TRUE(
        LoadWithModel("<PARAM_TEXT_EDIT_BOX param_id='freq' value_format='1.0' content='{value} {unit}'/>"))
        << ::testing::PrintToString(Errors());
    Open();
    const std::vector<CGUISysParamTextEditBox*> boxes = Natives<CGUISysParamTextEditBox>();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_FALSE(boxes[0]->GetUpdateWhileTyping());
    EXPECT_STREQ("%1.0f", boxes[0]->GetTextObject().GetNumberFormat());
    EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&boxes[0]->GetTextControl())));
    auto* field = static_cast<MvPlatform::NSTextField*>(boxes[0]->GetNativeHandle());
    EXPECT_STREQ("100 Hz", field->stringValue()->UTF8String());
    Input::Click(field);
    Input::Type("2000");
    EXPECT_EQ(100.0, Param("freq")->GetValue());
    Input::Press(Input::Return);
    EXPECT_EQ(1000.0, Param("freq")->GetValue());
    EXPECT_STREQ("1000 Hz", field->stringValue()->UTF8String());
    m_Window->makeFirstResponder(m_Window);
}

// The content of a window the test made, as a WINDOW element would give it.
class SkinWindowElementsTest : public SkinContentElementsTest
{
protected:
    void SetUp() override
    {
        SkinContentElementsTest::SetUp();
        ASSERT_TRUE(m_GUIWindow.CreateTitledWindow(nullptr));
        m_GUIWindow.SetSize(C2DSize(300, 200));
        m_Factory.AddCustomElementType("IN_WINDOW",
                                       new CBegin(
                                           [this](const Containers::IConstNamedAttributes& attributes)
                                           {
                                               BeginElement(Handler().GetContext(), attributes, false);
                                               Handler().GetContext().PushCell(nullptr);
                                               Handler().GetContext().PushWidgetContext(
                                                   {&m_GUIWindow, nullptr, nullptr, false}, SSiblingRecord());
                                               return true;
                                           }),
                                       true);
    }
    void TearDown() override
    {
        Unload();
        m_GUIWindow.GetDefaultButtonManager()->RemoveAllButtons();
        m_GUIWindow.DestroyNative();
        SkinContentElementsTest::TearDown();
    }

    GUI::CGenericWindow m_GUIWindow{0};
};

TEST_F(SkinWindowElementsTest, TheLastDefaultActionButtonOfAWindowIsItsDefaultButton)
{
    ASSERT_TRUE(LoadWithModel("<IN_WINDOW><SYSTEM_ACTION_BUTTON action_id='run' default_button='true'/>"
                              "<SYSTEM_ACTION_BUTTON action_id='run' default_button='true'/>"
                              "<SYSTEM_ACTION_BUTTON action_id='off'/></IN_WINDOW>"))
        << ::testing::PrintToString(Errors());
    Open();
    const std::vector<CGUISysActionButton*> buttons = Natives<CGUISysActionButton>();
    ASSERT_EQ(3u, buttons.size());
    EXPECT_EQ(buttons[1], m_GUIWindow.GetDefaultButtonManager()->GetDefaultButton());
    // Each follows the enabled state of its action.
    EXPECT_TRUE(buttons[1]->IsEnabled());
    EXPECT_FALSE(buttons[2]->IsEnabled());
    EXPECT_TRUE(HasCapture(&buttons[1]->GetControl()));

    // Return clicks the default button.
    std::vector<int> clicked;
    Morvane::Tests::CFunctionCommand first{[&] { clicked.push_back(0); }};
    Morvane::Tests::CFunctionCommand second{[&] { clicked.push_back(1); }};
    buttons[0]->GetClickEvent().Connect(&first);
    buttons[1]->GetClickEvent().Connect(&second);
    auto* native = static_cast<MvPlatform::NSWindow*>(m_GUIWindow.GetNativeHandle());
    native->makeKeyAndOrderFront(MvPlatform::nil);
    Input::Press(Input::Return);
    EXPECT_EQ(std::vector<int>{1}, clicked);
    buttons[0]->GetClickEvent().DisconnectAll(&first);
    buttons[1]->GetClickEvent().DisconnectAll(&second);

    // The skin goes first: the window's manager no longer knows its buttons.
    Unload();
    EXPECT_EQ(nullptr, m_GUIWindow.GetDefaultButtonManager()->GetDefaultButton());
}

// Tooltips.

TEST_F(SkinContentElementsTest, TooltipsShowTheirStringParameterOrTextAtTheMomentTheyAppear)
{
    ASSERT_TRUE(
        LoadWithModel("<ROW><SWATCH color='#FF0000' width='60' height='40'>"
                      "<TOOLTIP string_id='name' text='ignored'/></SWATCH>"
                      "<SWATCH color='#00FF00' width='60' height='40'>"
                      "<PARAM_TOOLTIP param_id='freq' value_format='1.0' content='{value} {unit}'/></SWATCH>"
                      "<SWATCH color='#0000FF' width='30' height='20' scaling='2'><TOOLTIP text='Fixed' "
                      "show_on_click='true' background_color='#FF0000' font_size='20'/></SWATCH></ROW>"))
        << ::testing::PrintToString(Errors());
    Open();
    // The tooltips pushed nothing: the three swatches are side by side.
    EXPECT_EQ(kRed, Pixel(30, 20));
    EXPECT_EQ(kGreen, Pixel(90, 20));
    EXPECT_EQ(kBlue, Pixel(150, 20));

    String("name")->SetValue("Named");
    EXPECT_EQ("Named", TooltipAfterRest(ViewOf(*m_Adapter), 30, 20));
    Param("freq")->SetValue(250.0);
    EXPECT_EQ("250 Hz", TooltipAfterRest(ViewOf(*m_Adapter), 90, 20));
    EXPECT_EQ("Fixed", TooltipAfterRest(ViewOf(*m_Adapter), 150, 20));

    const std::vector<GUI::Widgets::CTooltipBase*> tooltips = Owned<GUI::Widgets::CTooltipBase>();
    ASSERT_EQ(3u, tooltips.size());
    // The font size is scaled once, by the cell it sits in.
    EXPECT_EQ(40, tooltips[2]->GetFont().GetDescription().GetSize());
    EXPECT_EQ((Graphics::RGBColor{0, 0, 0}), tooltips[2]->GetBackgroundColor());
}

// One of each, for a person to look at.

TEST_F(SkinContentElementsTest, AWindowWithOneOfEachElementIsWrittenForAPersonToSee)
{
    WritePNG("red.png", 10, 8, {255, 0, 0, 255});
    ASSERT_TRUE(LoadWithModel(
        "<COLUMN margin='6' spacing='4'>"
        "<ROW spacing='6'><TEXT value='Plain text'/><TEXT string_id='name' width='60' height='16'/>"
        "<TEXT_FIELD string_id='name' width='60' height='16'/><IMAGE image='red.png'/>"
        "<svg viewBox='0 0 10 10' width='16' height='16'><circle cx='5' cy='5' r='5' "
        "fill='#0000FF'/></svg></ROW>"
        "<ROW spacing='6'><TEXT_EDIT_BOX string_id='name'/><PARAM_TEXT_EDIT_BOX param_id='freq'/>"
        "<SYSTEM_PARAM_CHECKBOX param_id='flag'/></ROW>"
        "<ROW spacing='6'><SYSTEM_PARAM_DROPDOWN_LIST param_id='steps'/><SYSTEM_ACTION_BUTTON "
        "action_id='run'/>"
        "<SWATCH color='#00FF00' width='30' height='20'><TOOLTIP text='Tip'/>"
        "<PARAM_TOOLTIP param_id='freq'/></SWATCH></ROW>"
        "</COLUMN>"))
        << ::testing::PrintToString(Errors());
    Open();
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/content-elements-window.png"));
    EXPECT_TRUE(DrawsIn(6, 6, 40, 14));
}

} // namespace
