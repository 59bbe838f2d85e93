// The image buttons, the toggle switch and the action buttons in a light widget tree in the window:
// what they show, read from the window's pixels, and what clicks do to their parameter or action.

#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageActionButton;
using Morvane::DataModel::GUIWidgets::CGUIImageParamButton;
using Morvane::DataModel::GUIWidgets::CGUIImageParamKnob;
using Morvane::DataModel::GUIWidgets::CGUIImageParamToggleSwitch;
using Morvane::DataModel::GUIWidgets::CGUIInvisibleActionButton;
using Morvane::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
using Morvane::DataModel::Objects::CAction;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Strip;
using Morvane::Tests::StripColor;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// Image slots of the widget states, used both to set the images and to look up the expected
// colour. The loops fill five slots; slot 2 gets an image too, but no test here expects it to
// show.
constexpr int kDisabled = 0;
constexpr int kNormal = 1;
constexpr int kHover = 3;
constexpr int kPushed = 4;

// The buttons go to (20, 30); their images are 20 x 20 frames.
class ImageButtonTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    template <class Widget>
    Widget& AddAt20x30(Widget* widget)
    {
        return Add(widget, C2DPoint(20, 30));
    }

    // One image per state, as a skin gives them, and the graphic sized to them.
    static void SetImages(CPushableImageWidgetGraphics& graphics)
    {
        // A strip of one frame per slot, so the colour expected later is always that of frame 0.
        // The images come before the fit, which takes the widget's size from them.
        for (int slot = 0; slot < 5; ++slot)
        {
            graphics.SetImage(slot, *Strip(slot, 1, C2DSize(20, 20)), nullptr);
        }
        graphics.FitSizeToImages();
    }

    // The coordinates are the widget's own, by default the middle of a 20 x 20 image. Time is
    // moved on first to keep successive clicks on one spot apart. The pointer stays where it
    // clicked, so a widget is expected to show its hover image afterwards.
    void Click(const Morvane::GUI::ILightWidget& widget, int x = 10, int y = 10)
    {
        World::Advance(1000);
        Input::Click(At(widget, x, y));
    }

    // Outlive the widgets.
    CLoggingParam m_Param{Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.0};
    // The order of these members matters: the command's function counts in m_Runs and the action
    // holds the command's address. Members are destroyed in reverse, so the action goes before the
    // command it points to.
    int m_Runs = 0;
    CFunctionCommand m_Command{[this] { ++m_Runs; }};
    CAction m_Action{&m_Command, false};
};

TEST_F(ImageButtonTest, AParamButtonStepsThroughItsFramesAndLoops)
{
    auto& button = AddAt20x30(new CGUIImageParamButton(&m_Param));
    // As the element does: the frames count first, then a strip per state, then the size.
    button.GetWidgetGraphics().SetFramesCount(3);
    for (int slot = 0; slot < 5; ++slot)
    {
        button.GetWidgetGraphics().SetStateImage(slot, *Strip(slot, 3, C2DSize(20, 20)), nullptr);
    }
    button.GetWidgetGraphics().UpdateSize();
    // The size of one frame, not of the whole strip of three.
    EXPECT_EQ(C2DSize(20, 20), button.GetSize());
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(button, 10, 10));

    // Three frames give the positions 0, 0.5 and 1. The press changes only the state, still on
    // frame 0; the value moves on at the release. Three clicks go 0 to 0.5 to 1 and then wrap
    // round to 0.
    World::Advance(1000);
    Input::MouseDown(At(button, 10, 10));
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(button, 10, 10));
    Input::MouseUp(At(button, 10, 10));
    EXPECT_EQ(0.5, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 1), PixelOf(button, 10, 10));
    Click(button);
    EXPECT_EQ(1.0, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 2), PixelOf(button, 10, 10));
    Click(button);
    EXPECT_EQ(0.0, m_Param.GetValue());
    EXPECT_EQ(StripColor(kHover, 0), PixelOf(button, 10, 10));
    EXPECT_TRUE(button.IsLoop());
}

TEST_F(ImageButtonTest, AToggleSwitchSendsTheMaximumWhileHeldAndTheMinimumOnReleaseForAnyRange)
{
    // The start value 0 is neither end of the range, so both the write of 10 and that of -10 are
    // real changes. A range other than 0 to 1 shows that the parameter's own limits are sent.
    CLoggingParam param(Morvane::DataModel::Objects::Real, -10.0, 10.0, 0.0);
    auto& toggle = AddAt20x30(new CGUIImageParamToggleSwitch(&param));
    SetImages(toggle.GetWidgetGraphics());
    EXPECT_EQ(C2DSize(20, 20), toggle.GetSize());

    Input::MouseDown(At(toggle, 10, 10));
    // One gesture spans the whole hold: it begins with the press and ends only after the release
    // has written the minimum. The extra parentheses keep the macro from splitting the braced list
    // at its comma.
    EXPECT_EQ((Writes{"begin", "=10"}), param.Take());
    EXPECT_EQ(StripColor(kPushed, 0), PixelOf(toggle, 10, 10));
    Input::MouseUp(At(toggle, 10, 10));
    EXPECT_EQ((Writes{"=-10", "end"}), param.Take());
    EXPECT_EQ(StripColor(kHover, 0), PixelOf(toggle, 10, 10));
    // The parameter goes before the switch: the switch must let go of it first.
    toggle.GetControl().Disconnect();
}

TEST_F(ImageButtonTest, AnActionButtonIsEnabledExactlyWhileItsActionIs)
{
    // Without an action there is nothing to run, so the button starts disabled; connecting an
    // enabled action is enough to enable it.
    auto& unbound = AddAt20x30(new CGUIImageActionButton());
    EXPECT_FALSE(unbound.IsEnabled());
    unbound.GetControl().Connect(&m_Action);
    EXPECT_TRUE(unbound.IsEnabled());
    SetImages(unbound.GetWidgetGraphics());
    EXPECT_EQ(StripColor(kNormal, 0), PixelOf(unbound, 10, 10));

    m_Action.SetEnabled(false);
    EXPECT_FALSE(unbound.IsEnabled());
    EXPECT_EQ(StripColor(kDisabled, 0), PixelOf(unbound, 10, 10));
    // A click on the disabled button must not reach the command, nor be remembered: after the
    // action is enabled again, one click makes one run, not two.
    Click(unbound);
    EXPECT_EQ(0, m_Runs);

    m_Action.SetEnabled(true);
    Click(unbound);
    EXPECT_EQ(1, m_Runs);
}

TEST_F(ImageButtonTest, AnInvisibleActionButtonDrawsNothingAndReactsAnywhereInItsArea)
{
    auto& button = AddAt20x30(new CGUIInvisibleActionButton(&m_Action));
    // There are no images to take a size from, so it is set by hand. The points lie just inside
    // two opposite corners and in the middle.
    button.SetSize(C2DSize(40, 30));
    for (const C2DPoint& point : {C2DPoint(1, 1), C2DPoint(38, 28), C2DPoint(20, 15)})
    {
        EXPECT_EQ(Morvane::Tests::kWhite, PixelOf(button, point.GetX(), point.GetY()));
        const int runs = m_Runs;
        Click(button, point.GetX(), point.GetY());
        EXPECT_EQ(runs + 1, m_Runs) << point.GetX() << "," << point.GetY();
    }
    EXPECT_EQ(3, m_Runs);
    // The area covers x from 0 to 39, so 41 is just past its right side.
    Click(button, 41, 15);
    EXPECT_EQ(3, m_Runs) << "beside the area is the root's";
}

// Pictures a person would recognise: a knob strip of discs with a pointer from -135 to +135 degrees,
// and button strips of rounded plates in a colour per state, with a dot per frame.
struct SRGB
{
    int red;
    int green;
    int blue;
};
// Indexed by image slot, so the order must follow the state constants: slot 0 is the disabled
// grey, slot 3 the hover colour 119,170,238, slot 4 the pushed colour 26,51,128. The picture test
// compares against these decimals.
constexpr SRGB kStateColors[] = {
    {0xCC, 0xCC, 0xCC}, {0x40, 0x70, 0xCC}, {0x33, 0x99, 0x99}, {0x77, 0xAA, 0xEE}, {0x1A, 0x33, 0x80}};

void SelectColor(Morvane::Graphics::IDrawSurface& surface, int slot)
{
    const SRGB color = kStateColors[slot];
    // The surface takes parts from 0 to 1. Dividing by 255.0 keeps the fraction; a division by the
    // integer 255 would turn every value below 255 into 0.
    surface.GetSource().SetRGB(color.red / 255.0, color.green / 255.0, color.blue / 255.0);
}

// Frames are stacked downwards in one bitmap, 60 x 1860 for 31 frames of 60. At least 2 frames are
// needed, because the sweep is divided by frames - 1.
std::unique_ptr<Morvane::Graphics::CDIBBitmap> KnobStrip(int slot, int frames, int side)
{
    auto strip = Morvane::Tests::Filled(C2DSize(side, side * frames), 0);
    std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(strip->CreateDrawSurface(nullptr));
    for (int frame = 0; frame < frames; ++frame)
    {
        const double centre = side / 2.0;
        const double top = frame * side;
        surface->GetPath().Clear();
        surface->GetPath().Arc(centre, top + centre, centre - 2, 0, 360);
        // Chosen anew for each frame, since the pointer of the frame before left the source white.
        SelectColor(*surface, slot);
        surface->FillPath();
        // Of 31 frames, frame 0 points to -135 degrees, frame 15 to 0 and frame 30 to +135. Zero
        // is straight up: x goes with the sine, and y with minus the cosine because rows grow
        // downwards.
        const double angle = (-135.0 + 270.0 * frame / (frames - 1)) * M_PI / 180.0;
        surface->GetPath().Clear();
        surface->GetPath().MoveTo(centre, top + centre);
        surface->GetPath().LineTo(centre + std::sin(angle) * (centre - 5),
                                  top + centre - std::cos(angle) * (centre - 5));
        surface->GetSettings().SetLineWidth(3);
        surface->GetSource().SetRGB(1, 1, 1);
        surface->StrokePath();
    }
    // Finishes the drawing into the bitmap before the caller gets it.
    surface->Flush();
    return strip;
}

std::unique_ptr<Morvane::Graphics::CDIBBitmap> ButtonStrip(int slot, int frames, const C2DSize& size)
{
    auto strip = Morvane::Tests::Filled(C2DSize(size.GetWidth(), size.GetHeight() * frames), 0);
    std::unique_ptr<Morvane::Graphics::IDrawSurface> surface(strip->CreateDrawSurface(nullptr));
    for (int frame = 0; frame < frames; ++frame)
    {
        // Already includes the 2 pixel margin, which the dots below rely on: in a frame 30 high
        // they start at 2 + 15 - 4 = 13 and end at 17, centred on row 15.
        const double top = frame * size.GetHeight() + 2;
        surface->GetPath().Clear();
        surface->GetPath().Rectangle(2, top, size.GetWidth() - 4, size.GetHeight() - 4);
        SelectColor(*surface, slot);
        surface->FillPath();
        // Frame 0 has one dot and frame 2 has three, at x = 8, 16 and 24.
        for (int dot = 0; dot <= frame; ++dot)
        {
            surface->GetPath().Clear();
            surface->GetPath().Rectangle(8 + dot * 8, top + size.GetHeight() / 2.0 - 4, 4, 4);
            surface->GetSource().SetRGB(1, 1, 1);
            surface->FillPath();
        }
    }
    surface->Flush();
    return strip;
}

TEST_F(ImageButtonTest, WritesAWindowOfAKnobAndButtonsInTheirStates)
{
    // A local shared by the first knob and the three buttons, while the held knob uses the
    // fixture's parameter, so that pressing it leaves the others alone.
    CLoggingParam level(Morvane::DataModel::Objects::Real, 0.0, 1.0, 0.25);
    auto& knob = Add(new CGUIImageParamKnob(&level), C2DPoint(20, 20));
    knob.GetWidgetGraphics().SetFramesCount(31);
    auto& pushedKnob = Add(new CGUIImageParamKnob(&m_Param), C2DPoint(100, 20));
    pushedKnob.GetWidgetGraphics().SetFramesCount(31);
    for (CGUIImageParamKnob* each : {&knob, &pushedKnob})
    {
        for (int slot = 0; slot < 5; ++slot)
        {
            each->GetWidgetGraphics().SetStateImage(slot, *KnobStrip(slot, 31, 60), nullptr);
        }
        each->GetWidgetGraphics().UpdateSize();
    }

    CGUIImageParamButton* buttons[3];
    for (int index = 0; index < 3; ++index)
    {
        buttons[index] = &Add(new CGUIImageParamButton(&level), C2DPoint(20 + index * 90, 120));
        buttons[index]->GetWidgetGraphics().SetFramesCount(3);
        for (int slot = 0; slot < 5; ++slot)
        {
            buttons[index]->GetWidgetGraphics().SetStateImage(slot, *ButtonStrip(slot, 3, C2DSize(70, 30)),
                                                              nullptr);
        }
        buttons[index]->GetWidgetGraphics().UpdateSize();
    }
    buttons[2]->SetEnabled(false);
    auto& action = Add(new CGUIImageActionButton(), C2DPoint(290, 120));
    for (int slot = 0; slot < 5; ++slot)
    {
        action.GetWidgetGraphics().SetImage(slot, *ButtonStrip(slot, 1, C2DSize(70, 30)), nullptr);
    }
    action.GetWidgetGraphics().FitSizeToImages();

    // The first button hovered, the second knob held while the picture is taken.
    Input::MouseMove(At(*buttons[0], 30, 15));
    // The press comes without a mouse move to the knob, and the first button is still expected to
    // show its hover image after the release.
    Input::MouseDown(At(pushedKnob, 30, 30));
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/DataModelWidgets";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(World::WriteWindowPNG(m_Window, folder + "/knobs-and-buttons.png"));
    const auto rgb = [](std::uint32_t word)
    {
        return std::to_string(word >> 16 & 0xFF) + "," + std::to_string(word >> 8 & 0xFF) + "," +
               std::to_string(word & 0xFF);
    };
    // The pointer never sweeps the quarter below the centre, so (30, 50) has the disc's colour in
    // any frame. On the buttons, (60, 25) likewise lies right of and below all dots.
    EXPECT_EQ("26,51,128", rgb(PixelOf(pushedKnob, 30, 50))) << "the held knob";
    Input::MouseUp(At(pushedKnob, 30, 30));
    EXPECT_EQ("119,170,238", rgb(PixelOf(*buttons[0], 60, 25))) << "the hovered button";
    EXPECT_EQ("204,204,204", rgb(PixelOf(*buttons[2], 60, 25))) << "the disabled button";
    EXPECT_EQ("204,204,204", rgb(PixelOf(action, 60, 25))) << "the action button without action";
    // These widgets outlive the local parameter and must let go of it first. The held knob needs
    // no such call, being bound to the fixture's parameter.
    for (CGUIImageParamButton* button : buttons)
    {
        button->GetControl().Disconnect();
    }
    knob.GetControl().Disconnect();
}

} // namespace
