// The text light widget, drawn on pixels, and a small light widget tree written as a picture.

#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"

#include "../LightWidgetTestSupport.h"
#include "../WidgetTestSupport.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Core::C2DRectangle;
using Core::C2DSize;

std::uint32_t Word(const Graphics::RGBColor& colour)
{
    return 0xFF000000U | std::uint32_t(colour.R) << 16 | std::uint32_t(colour.G) << 8 | colour.B;
}

class CTextLightWidgetTest : public WidgetTest
{
protected:
    // The graphics layer keeps its default font for the process: made here, before any test's
    // count of the objects it leaves alive.
    static void SetUpTestSuite()
    {
        GUI::LightWidgets::CTextLightWidget warm(false);
        warm.GetText().SetValue("warm");
        auto bitmap = Filled(warm.GetSize(), kWhite);
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap->CreateDrawSurface(nullptr));
        warm.GetRecursiveGraphics().Draw(*surface);
    }
};

TEST_F(CTextLightWidgetTest, AnOpaqueTextFillsTheControlBackgroundAndDrawsInTheTextColour)
{
    GUI::LightWidgets::CTextLightWidget text(false);
    text.GetText().SetValue("HHHH");
    const C2DSize size = text.GetSize();
    ASSERT_GT(size.GetWidth(), 0);
    ASSERT_GT(size.GetHeight(), 0);

    auto bitmap = Filled(size, kGreen);
    std::unique_ptr<Graphics::IDrawSurface> surface(bitmap->CreateDrawSurface(nullptr));
    text.GetRecursiveGraphics().Draw(*surface);
    surface->Flush();
    const std::uint32_t background = Word(GUI::NativeGUIUtils::GetSystemColor(3));
    const std::uint32_t ink = Word(GUI::NativeGUIUtils::GetSystemColor(0));
    ASSERT_NE(background, ink);
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), background);
    int inked = 0;
    int other = 0;
    for (int y = 0; y < size.GetHeight(); ++y)
    {
        for (int x = 0; x < size.GetWidth(); ++x)
        {
            const std::uint32_t pixel = PixelAt(*bitmap, x, y);
            inked += pixel == ink ? 1 : 0;
            other += pixel == kGreen ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0) << "the strokes of the text are drawn in the text colour";
    EXPECT_EQ(other, 0) << "nothing of what lay beneath shows through";
}

// A text, a colour area and a half-opaque group over an opaque root, in an adapter in the window:
// written into the build tree for a person to look at.
TEST_F(CTextLightWidgetTest, ASmallTreeIsWrittenAsAPictureForAPerson)
{
    LightLog log;
    auto* root = new CTestLightWidget(log, "root", C2DRectangle(0, 0, 240, 120), kWhite);
    auto* text = new GUI::LightWidgets::CTextLightWidget(false);
    text->GetText().SetValue("Light widgets");
    text->SetPosition(Core::C2DPoint(10, 10));
    root->AddChild(text, true, nullptr);
    root->AddChild(new CTestLightWidget(log, "area", C2DRectangle(10, 50, 60, 60), kBlue), true, nullptr);
    auto* group = new CTestLightWidget(log, "group", C2DRectangle(100, 50, 100, 60), kRed);
    group->AddChild(new CTestLightWidget(log, "inner", C2DRectangle(20, 10, 40, 40), kGreen), true, nullptr);
    group->SetOpacity(0.5F);
    root->AddChild(group, true, nullptr);
    GUI::CLightWidgetAdapter adapter(root, true);
    ASSERT_TRUE(adapter.CreatePlainView(Content()));

    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/GUI";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(World::WriteWindowPNG(m_Window, folder + "/light-widgets.png"));
    EXPECT_EQ(World::PixelAt(m_Window, 40, 80), kBlue);
    const std::uint32_t halfGreen = World::PixelAt(m_Window, 140, 80);
    EXPECT_NEAR(Channel(halfGreen, 8), 255, 2);
    EXPECT_NEAR(Channel(halfGreen, 16), 128, 2) << "the group shows half of its inner green over white";
}

} // namespace
} // namespace Morvane::Tests
