// The parameter text control and text widget in a light widget tree in the window: text colours
// read back as pixels, gestures injected.

#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/GUI/NativeGUIUtils.h"

#include <gtest/gtest.h>

#include <cstdint>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIParamTextControl;
using Morvane::DataModel::GUIWidgets::CGUIParamTextWidget;
using Morvane::DataModel::Objects::Real;
using Morvane::Graphics::RGBColor;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::Writes;
namespace PushableWidget = Morvane::DataModel::GUIWidgets::PushableWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

constexpr RGBColor kRedText{255, 0, 0};
constexpr RGBColor kBlueText{0, 0, 255};

std::uint32_t Word(const RGBColor& color)
{
    return 0xFF000000u | std::uint32_t(color.R) << 16 | std::uint32_t(color.G) << 8 | color.B;
}

// The control at (20, 30) of the root, opaque, on a continuous parameter 0..1 whose default is 0,
// its text a row of "8"s so that its strokes are easy to find.
class CGUIParamTextControlTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    static void SetUpTestSuite() { Morvane::Tests::MakeTextFonts(); }

    void SetUp() override
    {
        LightModelWidgetTest::SetUp();
        m_Control = &Add(new CGUIParamTextControl(&m_Param, false), C2DPoint(20, 30));
        m_Control->GetControl().SetPositionsCount(-1);
        m_Control->GetTextViewer().GetTextObject().SetTemplate("88888888");
    }

    // Whether any pixel of the control is in the colour.
    bool Shows(const RGBColor& color)
    {
        const C2DSize size = m_Control->GetSize();
        for (int y = 0; y < size.GetHeight(); ++y)
        {
            for (int x = 0; x < size.GetWidth(); ++x)
            {
                if (PixelOf(*m_Control, x, y) == Word(color))
                {
                    return true;
                }
            }
        }
        return false;
    }

    CLoggingParam m_Param{Real, 0.0, 1.0, 0.5};
    CGUIParamTextControl* m_Control = nullptr;
};

TEST_F(CGUIParamTextControlTest, TheTextTakesTheColourOfTheStateAtOnce)
{
    const RGBColor text = Morvane::GUI::NativeGUIUtils::GetSystemColor(Morvane::GUI::NativeGUIUtils::kSystemColorText);
    ASSERT_GT(m_Control->GetSize().GetWidth(), 0);
    // Without a colour of its own the disabled state draws the system text colour as all do.
    m_Control->SetEnabled(false);
    EXPECT_EQ(PushableWidget::kDisabled, m_Control->GetPushableState().GetValue());
    EXPECT_EQ(text, m_Control->GetWidgetGraphics().GetDrawer().GetTextColor());
    m_Control->GetWidgetGraphics().SetStateTextColor(PushableWidget::kDisabled, kBlueText);
    EXPECT_TRUE(Shows(kBlueText));
    m_Control->SetEnabled(true);
    EXPECT_FALSE(Shows(kBlueText));

    // The hover colour set while the pointer is over the control shows without any other change.
    Input::MouseMove(At(*m_Control, 2, 2));
    ASSERT_EQ(PushableWidget::kHover, m_Control->GetPushableState().GetValue());
    EXPECT_FALSE(Shows(kRedText));
    m_Control->GetWidgetGraphics().SetStateTextColor(PushableWidget::kHover, kRedText);
    EXPECT_TRUE(Shows(kRedText));
}

TEST_F(CGUIParamTextControlTest, ItIsEditedAsAKnobAndTheTextWidgetIsNot)
{
    m_Param.SetValue(0.0);
    m_Param.Take();
    World::Advance(1000);
    Input::MouseDown(At(*m_Control, 2, 2));
    Input::MouseDrag(At(*m_Control, 2, -28));
    Input::MouseUp(At(*m_Control, 2, -28));
    EXPECT_DOUBLE_EQ(0.5, m_Param.GetValue());
    EXPECT_EQ((Writes{"begin", "=0.5", "end"}), m_Param.Take());

    m_Control->SetHorizontal(true);
    m_Control->SetPixelRange(100);
    World::Advance(1000);
    Input::MouseDown(At(*m_Control, 2, 2));
    Input::MouseDrag(At(*m_Control, 27, 2));
    Input::MouseUp(At(*m_Control, 27, 2));
    EXPECT_DOUBLE_EQ(0.75, m_Param.GetValue());
    m_Param.Take();

    World::Advance(1000);
    Input::DoubleClick(At(*m_Control, 2, 2));
    EXPECT_NE(nullptr, m_Control->GetMouseControl().GetEditDialog());
    m_Control->GetMouseControl().DeleteEditDialog();
    m_Param.Take();

    auto& widget = Add(new CGUIParamTextWidget(&m_Param), C2DPoint(20, 100));
    EXPECT_FALSE(widget.IsMouseEnabled());
    World::Advance(1000);
    Input::MouseDown(At(widget, 2, 2));
    Input::MouseDrag(At(widget, 2, -28));
    Input::MouseUp(At(widget, 2, -28));
    Input::Wheel(At(widget, 2, 2), 3);
    EXPECT_EQ(Writes{}, m_Param.Take());
}

} // namespace
