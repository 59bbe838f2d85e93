/*
 * A stand-alone state object drives a graphic that shows one image per state; the tests check the
 * pixels it draws and the areas it asks to have redrawn. Setting the state notifies the graphic,
 * which reads the value back, switches the slot and passes the inner drawer's redraw request on.
 * Each slot has its own colour, so one pixel identifies the image. The graphic keeps a reference
 * to the state and has to disconnect when it is destroyed, which the last test provokes by
 * destroying it first.
 */
#include "Morvane/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CPushableImageWidgetGraphics;
namespace PushableWidget = Morvane::DataModel::GUIWidgets::PushableWidget;
using namespace Morvane::Graphics;
using Morvane::Tests::FillPixels;
using Morvane::Tests::PixelAt;
using Morvane::Tests::Filled;
using Morvane::Tests::CRedrawRecorder;

namespace
{

// The state as the widget's state object shows it: a value and its change event.
class CState : public CPushableImageWidgetGraphics::State
{
public:
    PushableWidget::EStateValue GetValue() const override { return m_Value; }
    Morvane::Core::IEventProvider& GetValueChangedEvent() const override { return m_Event; }

    void Set(PushableWidget::EStateValue value)
    {
        // The value is stored before the event, since listeners read it back through GetValue. The
        // event is raised even for an unchanged value, so ignoring a repeat is left to the
        // graphic.
        m_Value = value;
        m_Event.Notify();
    }

private:
    PushableWidget::EStateValue m_Value = PushableWidget::kDisabled;
    // Mutable because the const getter hands out a non-const reference to it.
    mutable Morvane::Core::CEventProvider m_Event;
};

// One solid colour per state, slot 2 larger than the others.
class PushableImageGraphicsTest : public ::testing::Test
{
protected:
    PushableImageGraphicsTest()
    {
        for (int slot = 0; slot < PushableWidget::kStateCount; ++slot)
        {
            // Slot 2 is wider but lower than the rest, so the fitted size, 12 x 8, takes its width
            // and height from different images.
            m_Graphics->SetImage(slot, *Filled(slot == 2 ? C2DSize(12, 6) : C2DSize(8, 8), ColorOf(slot)),
                                 nullptr);
        }
        // Connected last, so that loading the images is not recorded.
        m_Graphics->GetRedrawRequestEvent().Connect(&m_Redraws);
    }

    // Opaque, with the blue byte at 0x10 for slot 0 up to 0x50 for slot 4, so no state looks like
    // the cleared target.
    static std::uint32_t ColorOf(int slot) { return 0xFF000000u | std::uint32_t(0x10 * (slot + 1)); }

    std::uint32_t DrawnColor()
    {
        m_Target.Clear();
        m_Graphics->Draw(*m_Surface);
        return PixelAt(m_Target, 0, 0);
    }

    // Declared before the graphic that refers to it, and therefore destroyed after it.
    CState m_State;
    std::unique_ptr<CPushableImageWidgetGraphics> m_Graphics =
        std::make_unique<CPushableImageWidgetGraphics>(m_State);
    CRedrawRecorder m_Redraws;
    CDIBBitmap m_Target{C2DSize(16, 16), k32Bits};
    std::unique_ptr<IDrawSurface> m_Surface{m_Target.CreateDrawSurface(nullptr)};
};

} // namespace

TEST_F(PushableImageGraphicsTest, ShowsTheImageOfTheStateAndPassesOneRedrawOn)
{
    m_Graphics->FitSizeToImages();
    EXPECT_EQ(DrawnColor(), ColorOf(0));

    m_State.Set(PushableWidget::kFocused);
    EXPECT_EQ(DrawnColor(), ColorOf(2));
    // Exactly one area: the drawer's request must not be doubled by the graphic, and fitting the
    // size has recorded none.
    ASSERT_EQ(m_Redraws.m_Areas.size(), 1u);
    EXPECT_EQ(m_Redraws.m_Areas[0], C2DRectangle(0, 0, 12, 8));

    // The same state again changes no image.
    m_State.Set(PushableWidget::kFocused);
    EXPECT_EQ(m_Redraws.m_Areas.size(), 1u);
}

TEST_F(PushableImageGraphicsTest, FitsTheDrawerAndItselfWhileSetSizeMovesOnlyTheOuterSize)
{
    m_Graphics->FitSizeToImages();
    EXPECT_EQ(m_Graphics->GetSize(), C2DSize(12, 8));

    // The drawer keeps its size: it still draws its whole image and asks for its own area.
    m_Graphics->SetSize(C2DSize(2, 2));
    m_State.Set(PushableWidget::kPushed);
    m_Target.Clear();
    m_Graphics->Draw(*m_Surface);
    // (7, 7) is the last corner of the 8 x 8 image and lies far outside the outer size of 2 x 2,
    // so the outer size does not clip the drawing.
    EXPECT_EQ(PixelAt(m_Target, 7, 7), ColorOf(4));
    ASSERT_EQ(m_Redraws.m_Areas.size(), 1u);
    EXPECT_EQ(m_Redraws.m_Areas[0], C2DRectangle(0, 0, 12, 8));
}

TEST_F(PushableImageGraphicsTest, AStateChangeAfterTheGraphicIsGoneReachesNothing)
{
    // Held by pointer in the fixture so that it can go while the state lives on.
    m_Graphics.reset();
    // Under the address sanitizer a listener left connected would be used after its destruction.
    m_State.Set(PushableWidget::kHover);
    EXPECT_TRUE(m_Redraws.m_Areas.empty());
}
