// The text, image and svg elements, the native widget elements bound to the model and the tooltip
// elements, through small skins of the tests' own, driven as a user would.

#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/GUI/Widgets/CTooltipBase.h"
#include "Morvane/Graphics/SVGGraphics.h"
#include "Platform/AppKit/AppKit.h"

#include "Support/FunctionCommand.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
using namespace DataModel::GUIWidgets;
using GUI::LightWidgets::CBitmapLightWidget;
using GUI::LightWidgets::CTextLightWidget;
namespace Input = MvPlatform::World::Input;
using Titles = std::vector<std::string>;

// Skins built around one small model are loaded from a file, and the widgets they create are then
// clicked, typed into and hovered over with simulated input. Results are read from three sides:
// the model's objects, the native AppKit views and the window's pixels. LoadWithModel comes first
// in each test; Children, Child, Natives and Owned then find the created widgets in the root or in
// the skin UI's lists. These helpers return plain pointers into the loaded skin, so they have to
// be fetched again after Unload and the next load.
constexpr const char* kContentModel =
    "<MODEL><PARAM id='freq' min='20' max='1000' default='100' unit='Hz'/>"
    "<PARAM id='steps' type='integer' min='0' max='4' unit='st'/><PARAM id='flag' type='boolean'/>"
    "<STRING id='name' default='Hello'/><ACTION id='run' type='OpenUrl' url='https://example.org/'/>"
    "<ACTION id='off' type='Script' script='freq = 500;' requires='freq' enabled='false'/></MODEL>";

// Notes each value of a string.
class CStringObserver : public Core::ICommand
{
public:
    explicit CStringObserver(ModelDynamicObjects::String& string) : m_String(string)
    {
        // Connected for exactly the observer's lifetime. The string must outlive it, because the
        // destructor disconnects through the same reference; end the observer's scope before
        // unloading the skin.
        m_String.GetValueChangedEvent().Connect(this);
    }
    ~CStringObserver() override { m_String.GetValueChangedEvent().DisconnectAll(this); }
    // Stores a copy of the text, so earlier entries stay as they were when the string changes
    // again.
    void Execute() override { m_Values.emplace_back(m_String.GetValue()); }

    ModelDynamicObjects::String& m_String;
    std::vector<std::string> m_Values;
};

class SkinContentElementsTest : public SkinLayoutTest
{
protected:
    // Loads the elements after the model, every model object referenced, from a file in the test's
    // folder so that images resolve against it.
    bool LoadWithModel(const std::string& elements, std::initializer_list<const char*> referenced = {})
    {
        // The model goes before the elements, which name its objects by id. "off" is disabled from
        // the start and "name" starts as "Hello"; several tests count on both.
        const std::string skin = std::string("<SKIN>") + kContentModel + elements + "</SKIN>";
        const std::string path = m_Folder.WriteFile("skin.xml", skin);
        m_Log.Clear();
        // Parsing happens in two passes over the same file, and the references are added between
        // them. A failure in this first pass ends the load with nothing referenced.
        if (!m_Factory.PreParseSkinFile(path.c_str()))
        {
            return false;
        }
        for (const char* id : {"freq", "steps", "flag", "name", "run", "off"})
        {
            Referenced().AddId(id);
        }
        // Extra ids are for values that elements publish when something refers to them, such as
        // "t.width".
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    // The light widgets of the skin's root, in order.
    std::vector<GUI::ILightWidget*> Children()
    {
        // Layout elements don't show up here: an svg and a swatch inside a ROW are the root's
        // first and second child.
        std::vector<GUI::ILightWidget*> children;
        // The caller owns the iterator, hence the smart pointer; the widgets it visits stay the
        // skin's.
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(
            m_Root->CreateChildrenIterator());
        for (it->Start(); !it->IsEnd(); it->Next())
        {
            children.push_back(&it->GetCurrent());
        }
        return children;
    }
    template <class T>
    T* Child(std::size_t index = 0)
    {
        // The index counts all children, not just those of the type. An image after a swatch is
        // Child 1, and asking for it as Child 0 gives null, as does an index past the end.
        const std::vector<GUI::ILightWidget*> children = Children();
        return index < children.size() ? dynamic_cast<T*>(children[index]) : nullptr;
    }
    // The native widgets the skin took, of the type, in order.
    template <class T>
    std::vector<T*> Natives()
    {
        // Unlike Child, positions in this list count widgets of the one type: a list box between
        // two check boxes doesn't shift the second check box.
        std::vector<T*> found;
        for (GUI::IWidget* widget : m_SkinUI.m_SystemWidgets)
        {
            if (auto* typed = dynamic_cast<T*>(widget))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <class T>
    std::vector<T*> Owned()
    {
        std::vector<T*> found;
        for (Core::IDestroy* object : m_SkinUI.m_Owned)
        {
            // Owned objects are held through adapters, so two casts are needed: first to the
            // tooltip adapter, then from the tooltip inside it to the wanted type. Objects held in
            // another way are passed over.
            if (auto* adapter =
                    dynamic_cast<CoreUtilities::TDestroyAdapter<GUI::Widgets::CTooltipBase>*>(object))
            {
                if (auto* typed = dynamic_cast<T*>(adapter->Get()))
                {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    // Compares bare addresses. With several base classes, the address of an object can differ from
    // that of its capture base, so callers convert to the right base before passing the pointer;
    // without that a registered capture might not be found.
    bool HasCapture(const void* capture) const
    {
        for (Core::IConstCapture* each : m_SkinUI.m_Captures)
        {
            if (static_cast<const void*>(each) == capture)
            {
                return true;
            }
        }
        return false;
    }
    ModelDynamicObjects::String* String(const char* id)
    {
        // Null if the model has no string under the id.
        return Interface<ModelDynamicObjects::String>(m_SkinUI.m_Model, id,
                                                      Ids::DataModel::ICaptureString::GUID);
    }
    static MvPlatform::NSView* ViewOf(GUI::IWidget& widget)
    {
        // The handle is untyped, so the cast relies on the widget having a view as its native
        // object; a window's handle must not go through here.
        return static_cast<MvPlatform::NSView*>(widget.GetNativeHandle());
    }
    // Rests the pointer on the point of the view; the tooltip shows after the rest.
    static std::string TooltipAfterRest(MvPlatform::NSView* view, double x, double y)
    {
        // Leaves the view first, so that the second move enters it afresh and the tooltip of an
        // earlier call isn't taken for the new one.
        Input::MouseMove(MvPlatform::NSPoint{1, 1});
        Input::MouseMove(Input::At(view, x, y));
        MvPlatform::World::Advance(1000);
        const auto shown = MvPlatform::World::CurrentTooltip();
        // The marker text separates no tooltip from one with empty text.
        return shown ? shown->text : "<none>";
    }
    void WritePNG(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba)
    {
        // The same colour goes to both bands, which makes the picture uniform.
        Morvane::Tests::WriteRGBAPNG(m_Folder / name, width, height,
                                     Morvane::Tests::TwoBands(width, height, 4, rgba, rgba));
    }
    // Whether some pixel of the area differs from the background grey.
    bool DrawsIn(int x, int y, int width, int height)
    {
        // Stops at the first pixel that isn't grey. Something drawn in exactly the background's
        // grey goes unnoticed, and an empty area counts as not drawn.
        for (int row = y; row < y + height; ++row)
        {
            for (int column = x; column < x + width; ++column)
            {
                if (Pixel(column, row) != kGrey)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Holds the skin file and the pictures side by side, which is why a skin can name "red.png"
    // without a path.
    Morvane::Tests::TemporaryFolder m_Folder;
};

// Texts.

TEST_F(SkinContentElementsTest, ATextWithoutSizeIsItsTextsSizeAndNeverWraps)
{
    ASSERT_TRUE(LoadWithModel("<ROW><TEXT value='Some words to wrap' word_break='true'/></ROW>"))
        << ::testing::PrintToString(Errors());
    auto* text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    // The break asked for is dropped, since without a width there is nothing to wrap at.
    EXPECT_EQ(0, text->GetDrawer().GetTextFormat().m_WordBreak);
    const C2DSize line = text->GetDrawer().ComputeTextSize(0, nullptr);
    // Makes the next part meaningful: there the text gets 60 pixels, so it must be wider than that
    // on one line to need wrapping.
    EXPECT_GT(line.GetWidth(), 60);
    EXPECT_EQ(line, text->GetSize());
    Unload();

    // With a width it wraps at that width times the scale.
    m_SkinUI.m_Zoom = 2.0;
    ASSERT_TRUE(LoadWithModel(
        "<ROW><TEXT value='Some words to wrap' word_break='true' multiline='true' width='30'/></ROW>"));
    text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    // 30 skin units at a zoom of 2 are 60 pixels.
    EXPECT_EQ(60, text->GetSize().GetWidth());
    EXPECT_EQ(1, text->GetDrawer().GetTextFormat().m_WordBreak);
    Unload();

    // At a zoom of 2 a text without size keeps its pixel size: its cell is half of it in skin units.
    ASSERT_TRUE(LoadWithModel("<ROW><TEXT id='t' value='Some words to wrap'/></ROW>", {"t.width", "t.height"}));
    text = Child<CTextLightWidget>();
    ASSERT_NE(nullptr, text);
    // The same pixel size as at zoom 1: the zoom enlarges sizes given in the skin, not a text that
    // measures itself.
    EXPECT_EQ(line, text->GetSize());
    ASSERT_NE(nullptr, Param("t.width"));
    // Published in skin units, so half the pixels. An odd width gives a half, which is why both
    // sides are rounded.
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
    // An empty string leaves the area grey, which shows that the pixels found before came from the
    // text and not from a background.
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
    // Measured before the string changes, as the reference for the size of both elements and for
    // the growth checked at the end.
    const C2DSize hello = viewer->GetDrawer().ComputeTextSize(0, nullptr);
    EXPECT_GT(hello.GetWidth(), 0);
    EXPECT_EQ(hello, viewer->GetSize());
    EXPECT_EQ(hello, field->GetSize());
    // The field starts where the first text ends, so the row was laid out with the bound string's
    // width and not with an empty one.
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
    // The same element with the mouse turned off, to show that the attribute and not the type
    // decides.
    EXPECT_FALSE(Child<CGUIStringEditableViewer>(1)->IsMouseEnabled());
    // Registered captures are how the skin learns that a gesture begins and ends on the field.
    EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&field->GetControl())));
    EXPECT_STREQ("Hello", field->GetControl().GetValue());

    // A click opens the string's dialog, which writes every keystroke and whose gesture the skin sees.
    MvPlatform::World::Advance(1000);
    // The first field is 120 by 20 at the top left, so (60, 10) is its centre. The click goes to
    // the skin's view, because a light widget has no view of its own.
    Input::Click(Input::At(ViewOf(*m_Adapter), 60, 10));
    ASSERT_NE(nullptr, field->GetEditDialog());
    EXPECT_TRUE(field->GetControl().IsCaptured());
    Input::Type("ab");
    // Read before Return: the text is already in the model while the dialog is open.
    EXPECT_STREQ("ab", String("name")->GetValue());
    Input::Press(Input::Return);
    // Return ends the gesture. A capture left open here would look to the skin like an edit that
    // never finished.
    EXPECT_FALSE(field->GetControl().IsCaptured());

    // A right press resets the string to its default.
    String("name")->SetValue("Other");
    // "Other" differs from the default, so reading "Hello" afterwards proves a reset.
    Input::MouseDown(Input::At(ViewOf(*m_Adapter), 60, 10), Input::Right);
    Input::MouseUp(Input::At(ViewOf(*m_Adapter), 60, 10), Input::Right);
    EXPECT_STREQ("Hello", String("name")->GetValue());
}

TEST_F(SkinContentElementsTest, ATextEditBoxWritesAtEveryKeystrokeOnlyWithChangeOnType)
{
    for (const char* changeOnType : {"true", "false"})
    {
        // Names the attribute's value in a failure message, as both rounds run the same lines.
        SCOPED_TRACE(changeOnType);
        ASSERT_TRUE(LoadWithModel(std::string("<TEXT_EDIT_BOX string_id='name' change_on_type='") +
                                  changeOnType + "'/>"))
            << ::testing::PrintToString(Errors());
        Open();
        const std::vector<CGUISysStringEditBox*> boxes = Natives<CGUISysStringEditBox>();
        ASSERT_EQ(1u, boxes.size());
        // No size is given in the skin, so this is the element's default.
        EXPECT_EQ(C2DSize(100, 20), boxes[0]->GetSize());
        EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&boxes[0]->GetStringControl())));
        {
            // Lives in an inner block so that it disconnects before Unload takes the string away.
            CStringObserver observer(*String("name"));
            Input::Click(ViewOf(*boxes[0]));
            // The click selects the text: typing replaces it.
            Input::Type("abc");
            // Expected before Return: one value per key when writing on type, none at all
            // otherwise. After Return both variants must have written "abc".
            const std::vector<std::string> typed = changeOnType[0] == 't'
                                                       ? std::vector<std::string>{"a", "ab", "abc"}
                                                       : std::vector<std::string>{};
            EXPECT_EQ(typed, observer.m_Values);
            Input::Press(Input::Return);
            EXPECT_STREQ("abc", String("name")->GetValue());
            // Takes the keyboard focus from the box, which ends its editing while the box still
            // exists; Unload follows.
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
    // Stretching wins when both attributes are given, and only the exact text "true" turns one on:
    // repeat='yes' still draws the image once.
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
    // Near two opposite corners of the 40 by 30 area; the picture is 10 by 8, so without
    // stretching the second point would be empty.
    EXPECT_EQ(kRed, Pixel(1, 1));
    EXPECT_EQ(kRed, Pixel(38, 28));
    EXPECT_NE(kRed, Pixel(41, 10));
    Unload();

    // Drawn once, it keeps its own size.
    ASSERT_TRUE(LoadWithModel("<ROW><IMAGE image='red.png'/></ROW>"));
    // No size in the skin, so the picture's own pixels count: columns 0 to 9 and rows 0 to 7, with
    // (9, 7) the last one drawn.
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
    // Three tiles across and two down, 3 x 10 by 2 x 8.
    EXPECT_EQ(C2DSize(30, 16), image->GetSize());
    // Column 25 is in the third tile. Row 1 is in the red half, row 6 in the green half (rows 4 to
    // 7), and row 9 is row 1 of the second tile, so red again.
    EXPECT_EQ(kRed, Pixel(25, 1));
    EXPECT_EQ(kGreen, Pixel(25, 6));
    EXPECT_EQ(kRed, Pixel(25, 9));
    Unload();

    // Without a width it takes the room the layout gives it.
    ASSERT_TRUE(LoadWithModel("<ROW width='100' height='20'><SWATCH color='#0000FF' width='30' height='20'/>"
                              "<IMAGE image='bands.png' repeat='true' flex='1' height='20'/></ROW>"))
        << ::testing::PrintToString(Errors());
    // Child 0 is the swatch. It takes 30 of the row's 100 pixels and the flexible image gets the
    // other 70.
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
    // Reached through the widget's graphics, so the recorded text can be checked apart from what
    // was drawn.
    auto* svg = dynamic_cast<const Graphics::CSVGSourceGraphics*>(children[0]->GetGraphics());
    ASSERT_NE(nullptr, svg);
    const std::string& document = svg->GetDocumentText();
    EXPECT_NE(std::string::npos, document.find("<rect")) << document;
    EXPECT_NE(std::string::npos, document.find("viewBox")) << document;
    // The width belongs to the widget and isn't repeated in the document, whereas the viewBox has
    // to stay because it maps the drawing onto the area.
    EXPECT_EQ(std::string::npos, document.find("width=\"50\"")) << document;
    EXPECT_EQ(C2DSize(50, 40), children[0]->GetSize());
    // Both points depend on the aspect ratio being ignored. If it were kept, the 10 by 10 drawing
    // would be 40 by 40, centred in columns 5 to 44, and columns 2 and 47 would stay grey.
    EXPECT_EQ(kGreen, Pixel(2, 2));
    EXPECT_EQ(kGreen, Pixel(47, 37));
    // The element ended: the swatch after it is its sibling, not its child.
    EXPECT_EQ(m_Root, children[1]->GetParent());
    // Right after the 50 pixels of the svg, and centred in the row's height of 40: (40 - 10) / 2 =
    // 15.
    EXPECT_EQ(C2DPoint(50, 15), children[1]->GetPosition());
    Unload();

    // With neither a viewBox nor content the load as a whole fails, and no widget is left in the
    // root.
    EXPECT_FALSE(LoadWithModel("<ROW><svg width='50' height='40'></svg></ROW>"));
    EXPECT_TRUE(Children().empty());
}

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
    // Without a size the check box keeps that of the native control, whatever the zoom. A size
    // from the skin does scale: 20 by 10 becomes 40 by 20.
    EXPECT_EQ(C2DSize(18, 18), boxes[0]->GetSize());
    EXPECT_EQ(C2DSize(40, 20), boxes[1]->GetSize());
    ASSERT_EQ(1u, Natives<CGUISysParamDropDownList>().size());
    // The defaults of the list and the button are in skin units, 80 by 25, so they do follow the
    // zoom.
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
    // The native button is what gets clicked, so the path from AppKit through the control to the
    // parameter is covered.
    auto* first = static_cast<MvPlatform::NSButton*>(boxes[0]->GetNativeHandle());
    auto* second = static_cast<MvPlatform::NSButton*>(boxes[1]->GetNativeHandle());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(MvPlatform::NSRoundedBezelStyle, second->bezelStyle());
    // The conversion picks the base whose address the skin's list holds, as HasCapture compares
    // addresses.
    EXPECT_TRUE(HasCapture(static_cast<DataModel::Controls::IParamViewer*>(&boxes[0]->GetControl())));

    EXPECT_EQ(0.0, Param("flag")->GetValue());
    Input::Click(first);
    // One click moves the boolean from 0 to 1. The second box was not touched; it gets its state
    // from the shared parameter.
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
    // The titles are read from the native list, so this checks what a user sees and not just what
    // the widget stores.
    for (int index = 0; index < lists[0]->GetItemCount(); ++index)
    {
        titles.emplace_back(native->itemAtIndex(index)->title()->UTF8String());
    }
    // One entry per integer from 0 to 4. The format leaves out decimals, and the content pattern
    // puts the unit after the number.
    EXPECT_EQ((Titles{"0 st", "1 st", "2 st", "3 st", "4 st"}), titles);
    Param("steps")->SetValue(3.0);
    // The parameter starts at 0, so its value 3 is also the index of the entry.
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
    // The skin's "1.0" becomes a printf format: at least one character, no decimals.
    EXPECT_STREQ("%1.0f", boxes[0]->GetTextObject().GetNumberFormat());
    EXPECT_TRUE(HasCapture(static_cast<Core::IConstCapture*>(&boxes[0]->GetTextControl())));
    auto* field = static_cast<MvPlatform::NSTextField*>(boxes[0]->GetNativeHandle());
    EXPECT_STREQ("100 Hz", field->stringValue()->UTF8String());
    Input::Click(field);
    Input::Type("2000");
    // Typing alone changes nothing; the parameter keeps its 100 until the edit ends.
    EXPECT_EQ(100.0, Param("freq")->GetValue());
    Input::Press(Input::Return);
    // 2000 lies above the maximum of 1000 and is clamped, and the field then shows the value kept,
    // with its unit, in place of the text typed.
    EXPECT_EQ(1000.0, Param("freq")->GetValue());
    EXPECT_STREQ("1000 Hz", field->stringValue()->UTF8String());
    m_Window->makeFirstResponder(m_Window);
}

// The content of a window the test made, as a WINDOW element would give it.
class SkinWindowElementsTest : public SkinContentElementsTest
{
protected:
    // The base goes first, as the factory and handler it prepares are used here. The titled window
    // is separate from the one the fixture opens, so it has a default button manager of its own.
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
                                               // Elements nested in IN_WINDOW take this context, so
                                               // their native widgets go into m_GUIWindow. Without
                                               // it a default button would have no such window to
                                               // register with.
                                               Handler().GetContext().PushWidgetContext(
                                                   {&m_GUIWindow, nullptr, nullptr, false}, SSiblingRecord());
                                               return true;
                                           }),
                                       true);
    }
    void TearDown() override
    {
        // The skin goes while the window still exists, because its buttons are in that window and
        // in its manager. The native window is destroyed next, and the base's own teardown comes
        // last.
        Unload();
        m_GUIWindow.GetDefaultButtonManager()->RemoveAllButtons();
        m_GUIWindow.DestroyNative();
        SkinContentElementsTest::TearDown();
    }

    // Belongs to the fixture and not to the skin, so it survives Unload; its native window exists
    // from SetUp to TearDown.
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
    // Two buttons ask to be the default and the later one replaces the earlier. The third doesn't
    // ask, so coming last doesn't make it the default.
    EXPECT_EQ(buttons[1], m_GUIWindow.GetDefaultButtonManager()->GetDefaultButton());
    // Each follows the enabled state of its action.
    EXPECT_TRUE(buttons[1]->IsEnabled());
    // Its action is declared with enabled='false' in the model.
    EXPECT_FALSE(buttons[2]->IsEnabled());
    EXPECT_TRUE(HasCapture(&buttons[1]->GetControl()));

    // Return clicks the default button.
    std::vector<int> clicked;
    // Both buttons are watched, so a click that reaches the wrong one shows up as a 0 in the list.
    // The commands are local and have to be disconnected before the test ends.
    Morvane::Tests::CFunctionCommand first{[&] { clicked.push_back(0); }};
    Morvane::Tests::CFunctionCommand second{[&] { clicked.push_back(1); }};
    buttons[0]->GetClickEvent().Connect(&first);
    buttons[1]->GetClickEvent().Connect(&second);
    auto* native = static_cast<MvPlatform::NSWindow*>(m_GUIWindow.GetNativeHandle());
    // Key presses go to the key window, so this window must become it before Return is pressed.
    native->makeKeyAndOrderFront(MvPlatform::nil);
    Input::Press(Input::Return);
    EXPECT_EQ(std::vector<int>{1}, clicked);
    buttons[0]->GetClickEvent().DisconnectAll(&first);
    buttons[1]->GetClickEvent().DisconnectAll(&second);

    // The skin goes first: the window's manager no longer knows its buttons.
    Unload();
    // The window is still there, so the manager must have let go of the button; otherwise it would
    // hold a pointer to a destroyed widget.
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
    // The three swatches are 60 pixels wide, the last as 30 x 2, so 30, 90 and 150 are their
    // centres. A tooltip that took a cell of its own would shift them.
    EXPECT_EQ(kGreen, Pixel(90, 20));
    EXPECT_EQ(kBlue, Pixel(150, 20));

    // Changed after the load and before the pointer rests, so "Named" shows that the text is read
    // when the tooltip appears. It also shows that the string wins over the text attribute.
    String("name")->SetValue("Named");
    EXPECT_EQ("Named", TooltipAfterRest(ViewOf(*m_Adapter), 30, 20));
    Param("freq")->SetValue(250.0);
    EXPECT_EQ("250 Hz", TooltipAfterRest(ViewOf(*m_Adapter), 90, 20));
    EXPECT_EQ("Fixed", TooltipAfterRest(ViewOf(*m_Adapter), 150, 20));

    // Tooltips are not children of the root, so they are looked up among the objects the skin
    // owns, in the order of the elements.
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
    // Does nothing if the folder is already there, so repeated runs simply write the picture
    // again.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/content-elements-window.png"));
    // The column's margin of 6 puts the first text at (6, 6). The picture is meant for the eye;
    // this merely makes sure that the window isn't blank there.
    EXPECT_TRUE(DrawsIn(6, 6, 40, 14));
}

} // namespace
