// The image group box: the layout of its nine parts, read back from the graphic and as pixels of
// the window, its transparency and its redraws.

#include "Morvane/DataModel/GUIWidgets/CGUIImageGroupBox.h"

#include "ModelWidgetTestSupport.h"
#include "Support/BitmapPixels.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::Core::C2DSize;
using Morvane::DataModel::GUIWidgets::CGUIImageGroupBox;
using Morvane::DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Morvane::Graphics::CImageGraphics;
using Morvane::Tests::CRedrawCounter;
using Morvane::Tests::Filled;

namespace
{

// Every part of its own size, so that a part taken for another shows.
const std::array<C2DSize, 9> kNatural = {C2DSize(8, 6), C2DSize(3, 6), C2DSize(10, 7),
                                         C2DSize(8, 3), C2DSize(4, 4), C2DSize(10, 3),
                                         C2DSize(9, 5), C2DSize(3, 5), C2DSize(7, 8)};

// Opaque, with the part number told by the green byte: 0x10 for part 0, 0x70 for part 4, 0xD0 for
// part 8. The shift binds tighter than the ors, and a part above 9 would overflow the byte.
constexpr std::uint32_t PartColor(int part) { return 0xFF000000u | std::uint32_t(0x10 + 0x18 * part) << 8 | 0x20; }

class CGUIImageGroupBoxTest : public Morvane::Tests::LightModelWidgetTest
{
protected:
    // Gives an image to the listed parts only. Each call adds one more box at (20, 30), so several
    // boxes made in one test lie on top of each other; read window pixels only where a single box
    // was made.
    CGUIImageGroupBox& Make(std::initializer_list<int> parts)
    {
        CGUIImageGroupBox& box = Add(new CGUIImageGroupBox, C2DPoint(20, 30));
        for (int part : parts)
        {
            box.GetWidgetGraphics().SetPartImage(part, *Filled(kNatural[part], PartColor(part)), nullptr);
        }
        return box;
    }
};

TEST_F(CGUIImageGroupBoxTest, CornersKeepTheirSizeAndTheEdgesAndCentreTakeTheRest)
{
    CGUIImageGroupBox& box = Make({0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(box.IsMouseEnabled());
    // An edge gets what its two corners leave: at 100 x 80 the top one is 100 - 8 - 10 = 82 wide,
    // the bottom one 100 - 9 - 7 = 84, the right one 80 - 7 - 8 = 65 high. The centre shares the
    // top edge's width and the left edge's height. Where the corners need more than there is, as 8
    // + 10 in a width of 10, the edge gets 0 and never a negative length.
    const struct
    {
        C2DSize size;
        std::array<C2DRectangle, 9> parts;
    } cases[] = {
        {C2DSize(100, 80),
         {C2DRectangle(0, 0, 8, 6), C2DRectangle(8, 0, 82, 6), C2DRectangle(90, 0, 10, 7), C2DRectangle(0, 6, 8, 69),
          C2DRectangle(8, 6, 82, 69), C2DRectangle(90, 7, 10, 65), C2DRectangle(0, 75, 9, 5),
          C2DRectangle(9, 75, 84, 5), C2DRectangle(93, 72, 7, 8)}},
        // Undersized: nothing left between the corners, and the right and bottom ones overlap.
        {C2DSize(10, 10),
         {C2DRectangle(0, 0, 8, 6), C2DRectangle(8, 0, 0, 6), C2DRectangle(0, 0, 10, 7), C2DRectangle(0, 6, 8, 0),
          C2DRectangle(8, 6, 0, 0), C2DRectangle(0, 7, 10, 0), C2DRectangle(0, 5, 9, 5), C2DRectangle(9, 5, 0, 5),
          C2DRectangle(3, 2, 7, 8)}},
    };
    for (const auto& c : cases)
    {
        box.SetSize(c.size);
        for (int part = 0; part < 9; ++part)
        {
            EXPECT_EQ(c.parts[part], box.GetWidgetGraphics().GetPartRectangle(part))
                << c.size.GetWidth() << " part " << part;
        }
    }

    // Drawn, each part shows in its rectangle, the tiled ones all over it.
    box.SetSize(C2DSize(100, 80));
    // Right and bottom are exclusive, hence the - 1. Checking the first and the last pixel shows
    // that a small image, such as the 4 x 4 centre, reaches across its whole 82 x 69 area.
    for (int part = 0; part < 9; ++part)
    {
        const C2DRectangle area = box.GetWidgetGraphics().GetPartRectangle(part);
        EXPECT_EQ(PartColor(part), PixelOf(box, area.GetX(), area.GetY())) << part;
        EXPECT_EQ(PartColor(part), PixelOf(box, area.GetRight() - 1, area.GetBottom() - 1)) << part;
    }
}

TEST_F(CGUIImageGroupBoxTest, TransparentWhereEmptyPartsAdjoinFilledOnesOrAnImageHasAlpha)
{
    const struct
    {
        const char* what;
        // Aggregate initialisation keeps the array behind each braced list alive as long as cases
        // itself. Passing the lists through a constructor would leave them dangling by the time
        // the loop runs.
        std::initializer_list<int> parts;
        bool transparent;
    } cases[] = {
        {"nothing", {}, true},
        {"four corners", {0, 2, 6, 8}, true},
        {"the centre alone", {4}, false},
        {"all nine", {0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"all but one edge", {0, 1, 2, 3, 4, 6, 7, 8}, true},
    };
    for (const auto& c : cases)
    {
        CGUIImageGroupBox& box = Make(c.parts);
        box.SetSize(C2DSize(100, 80));
        EXPECT_EQ(c.transparent, box.GetWidgetGraphics().IsTransparent()) << c.what;
    }
    CGUIImageGroupBox& box = Make({0, 1, 2, 3, 4, 5, 6, 7, 8});
    // The bitmap has the same opaque colour as before, so the answer depends on how the image was
    // set and not on its pixels.
    box.GetWidgetGraphics().SetPartImageWithAlpha(4, *Filled(kNatural[4], PartColor(4)), nullptr, 255);
    EXPECT_TRUE(box.GetWidgetGraphics().IsTransparent());
}

TEST_F(CGUIImageGroupBoxTest, AChangeOfDrawModeRedrawsOnceAndTheSameModeNotAtAll)
{
    CGUIImageGroupBox& box = Make({0, 1, 2, 3, 4, 5, 6, 7, 8});
    box.SetSize(C2DSize(100, 80));
    CImageGroupBoxGraphics& graphics = box.GetWidgetGraphics();
    EXPECT_EQ(CImageGraphics::kDrawRepeat, graphics.GetDrawMode());
    // Connected after the images and the size are set, so that their redraws are not counted. The
    // counter is a local and the box outlives it, which is why it is disconnected before the test
    // ends.
    CRedrawCounter redraws;
    graphics.GetRedrawRequestEvent().Connect(&redraws);
    graphics.SetDrawMode(CImageGraphics::kDrawStretch);
    EXPECT_EQ(1, redraws.m_Count);
    graphics.SetDrawMode(CImageGraphics::kDrawStretch);
    EXPECT_EQ(1, redraws.m_Count);
    graphics.GetRedrawRequestEvent().DisconnectAll(&redraws);
    // Stretched, the edges and the centre still cover their rectangles.
    EXPECT_EQ(PartColor(4), PixelOf(box, 89, 74));
    // The last pixel of the top edge: x = 8 + 82 - 1, y = 6 - 1.
    EXPECT_EQ(PartColor(1), PixelOf(box, 89, 5));
}

} // namespace
