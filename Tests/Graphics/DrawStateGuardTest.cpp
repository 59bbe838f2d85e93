/*
 * Checks that a CDrawStateGuard gives back the transform, source and clip of a surface when its
 * scope ends, while the pixels drawn meanwhile stay. The tests draw small squares through the
 * surface into a cairo image and read single pixels back to see where and in which colour they
 * landed.
 */
#include "Morvane/Graphics/DrawStateGuard.h"

#include "Morvane/Graphics/CairoDrawSurface.h"

#include "Support/CairoPixels.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <memory>

using namespace Morvane::Graphics;
using Morvane::Tests::CairoPixelAt;

namespace
{

class DrawStateGuardTest : public ::testing::Test
{
protected:
    // Opaque premultiplied pixels.
    static constexpr std::uint32_t kRed = 0xFFFF0000u;
    static constexpr std::uint32_t kGreen = 0xFF00FF00u;
    static constexpr std::uint32_t kBlue = 0xFF0000FFu;

    ~DrawStateGuardTest() override
    {
        // Members are destroyed after this body, so without the reset the surface would outlast
        // the fixture's references to the context and the image.
        m_Surface.reset();
        cairo_destroy(m_Context);
        cairo_surface_destroy(m_Image);
    }

    // A 4 x 4 square at (x, y) in user space, in the current source.
    void Square(double x, double y)
    {
        // Clearing first keeps anything still in the path, such as a clip rectangle, out of the
        // fill.
        m_Surface->GetPath().Clear();
        m_Surface->GetPath().Rectangle(x, y, 4, 4);
        m_Surface->FillPath();
        m_Surface->GetPath().Clear();
    }

    std::uint32_t At(int x, int y) const { return CairoPixelAt(m_Image, x, y); }

    // Initialisers run in declaration order, and each of these three needs the one before it.
    cairo_surface_t* m_Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* m_Context = cairo_create(m_Image);
    std::unique_ptr<IDrawSurface> m_Surface = std::make_unique<CairoDrawSurface>(m_Context);
};

TEST_F(DrawStateGuardTest, WhatTheBlockChangesEndsWithItAndWhatItDrewStays)
{
    m_Surface->GetSource().SetRGB(1, 0, 0);
    {
        const CDrawStateGuard savedState(*m_Surface);
        m_Surface->GetTransform().Translate(20, 20);
        m_Surface->GetSource().SetRGB(0, 1, 0);
        // Translated, this clip covers device pixels 20 and 21 on both axes. The square would
        // reach 23, so (22, 22) stays blank only because of the clip.
        m_Surface->GetPath().Rectangle(0, 0, 2, 2);
        m_Surface->ClipWithPath();
        Square(0, 0);
    }
    EXPECT_EQ(At(21, 21), kGreen) << "drawn translated, in the block's source";
    EXPECT_EQ(At(22, 22), 0u) << "and inside the block's clip";

    Square(0, 0);
    EXPECT_EQ(At(1, 1), kRed) << "the translation, the source and the clip are back";
    EXPECT_EQ(At(21, 21), kGreen);
}

TEST_F(DrawStateGuardTest, NestedGuardsRestoreInnermostFirstAndOnAnEarlyReturn)
{
    m_Surface->GetSource().SetRGB(1, 0, 0);
    const auto drawShifted = [this](bool leaveEarly)
    {
        const CDrawStateGuard savedState(*m_Surface);
        m_Surface->GetTransform().Translate(0, 8);
        m_Surface->GetSource().SetRGB(0, 0, 1);
        if (leaveEarly)
        {
            return;
        }
        Square(0, 0);
    };
    {
        const CDrawStateGuard savedState(*m_Surface);
        m_Surface->GetTransform().Translate(8, 0);
        // Draws nothing itself. Had the early return kept its state, the next square would be blue
        // and 8 lower, not red at (8, 0).
        drawShifted(true);
        Square(0, 0);
        drawShifted(false);
    }
    Square(0, 0);

    EXPECT_EQ(At(9, 1), kRed) << "the early return gave back the outer block's state";
    EXPECT_EQ(At(9, 9), kBlue) << "the inner block drew on top of the outer one's translation";
    EXPECT_EQ(At(1, 1), kRed) << "the outer block gave back the original state";
    EXPECT_EQ(At(1, 9), 0u);
}

} // namespace
