// The phaser's own skins as the deliverables install them: the images their generator draws, and the
// About skin. The factory skin is tested in the product's editor, hosted (PhaserEditorInHostTest).

#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/GUIWidgets/CGUIImageParamButton.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Support/BitmapPixels.h"
#include "SkinEngine/SkinWidgetFixture.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace Input = MvPlatform::World::Input;
namespace Widgets = DataModel::GUIWidgets;
using Log = std::vector<std::string>;

struct SDeliverable
{
    const char* m_Library;
};

const SDeliverable kDeliverables[] = {{MV_PHASER_STEREO_LIBRARY}, {MV_PHASER_MONO_LIBRARY}};

// <bundle>/Contents/MacOS/<name>.so has its data folder in <bundle>/Contents/Resources/"<name> data".
std::string DataFolder(const SDeliverable& deliverable)
{
    const std::filesystem::path library(deliverable.m_Library);
    return (library.parent_path().parent_path() / "Resources" / (library.stem().string() + " data")).string();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(PhaserSkinImagesTest, EveryRunOfTheGeneratorDrawsTheInstalledImages)
{
    const TemporaryFolder folder;
    const std::string command = std::string("'") + MV_PHASER_SKIN_IMAGES_TOOL + "' '" + folder.Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const SDeliverable& deliverable : kDeliverables)
    {
        for (const char* subfolder : {"Skins", "About"})
        {
            const std::filesystem::path installed = std::filesystem::path(DataFolder(deliverable)) / subfolder;
            for (const auto& entry : std::filesystem::directory_iterator(installed))
            {
                if (entry.path().extension() != ".png")
                {
                    continue;
                }
                const std::string drawn = ReadFile(std::filesystem::path(folder.Path()) / entry.path().filename());
                EXPECT_FALSE(drawn.empty()) << entry.path();
                EXPECT_TRUE(drawn == ReadFile(entry.path())) << entry.path();
                ++compared;
            }
        }
    }
    // The default skin's images (three knob strips, the switch, the modified mark, the panel and seven
    // buttons of two states) and the About box's close button, in both deliverables.
    EXPECT_EQ(compared, 2 * (20 + 2));
}

TEST(PhaserSkinImagesTest, TheBipolarKnobLightsNothingAtItsMiddleFrameAndOneSideEachWay)
{
    // 65 frames of 48 x 48: frame 32 is the neutral middle, the knob's top. The lit arc is the
    // skin's orange (#FA9E2E); the pointer and the cap are greys.
    const std::string path = DataFolder(kDeliverables[0]) + "/Skins/knob_bipolar.png";
    std::unique_ptr<Graphics::IBitmap> strip(Graphics::LoadBitmapFromPNGFile(path.c_str()));
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetSize(), Core::C2DSize(48, 65 * 48));
    struct SLit
    {
        int count = 0;
        int left = 48;
        int right = -1;
    };
    const auto litIn = [&](int frame)
    {
        SLit lit;
        for (int y = 0; y < 48; ++y)
        {
            for (int x = 0; x < 48; ++x)
            {
                const std::uint32_t pixel = PixelAt(*strip, x, frame * 48 + y);
                const int r = int(pixel >> 16 & 0xFF);
                const int g = int(pixel >> 8 & 0xFF);
                const int b = int(pixel & 0xFF);
                if (r >= 200 && r - g >= 50 && g - b >= 50)
                {
                    ++lit.count;
                    lit.left = std::min(lit.left, x);
                    lit.right = std::max(lit.right, x);
                }
            }
        }
        return lit;
    };
    EXPECT_EQ(litIn(32).count, 0);
    for (const int frame : {40, 64})
    {
        const SLit lit = litIn(frame);
        EXPECT_GT(lit.count, 20) << frame;
        EXPECT_GE(lit.left, 22) << frame << ": right of the middle only";
    }
    for (const int frame : {24, 0})
    {
        const SLit lit = litIn(frame);
        EXPECT_GT(lit.count, 20) << frame;
        EXPECT_LE(lit.right, 25) << frame << ": left of the middle only";
    }
}

// The About box's skin, with the constants and the action the About window gives it.
class PhaserAboutSkinTest : public SkinWidgetTest
{
};

TEST_F(PhaserAboutSkinTest, ShowsTheProductAndClosesThroughItsButton)
{
    const std::string path = DataFolder(kDeliverables[1]) + "/About/about.xml";
    AppEngine::CSkinModelFactory& factory = m_Widget->GetModelFactory();
    factory.SetConstant("SOFTWARE_NAME", "Quendrix's Phaser 3");
    factory.SetConstant("SOFTWARE_VERSION", "3.3");
    factory.SetConstant("SOFTWARE_COPYRIGHT", "Copyright (c) Quendrix Audio");
    factory.SetConstant("SKIN_NAME", "Phaser 3 Default");
    factory.SetConstant("SKIN_AUTHOR", "Quendrix Audio");
    m_Widget->SetReportLoadingMessages(true);
    m_Widget->SetShowWarnings(true);
    ASSERT_NE(m_Widget->PreParseSkin(path.c_str()), nullptr);
    int closes = 0;
    ASSERT_TRUE(Model().AddAction(
        "CloseWindow",
        std::make_unique<DataModel::Objects::CAction>(new CFunctionCommand([&closes] { ++closes; })),
        nullptr));
    ASSERT_TRUE(m_Widget->LoadSkinIntoWidget(path.c_str(), 1.0));
    EXPECT_TRUE(MvPlatform::World::Shown().empty());
    ASSERT_TRUE(m_Widget->CreateNativeInView(Content()));
    MvPlatform::World::Advance(100);

    std::vector<std::string> texts;
    GUI::ILightWidget* close = nullptr;
    const std::function<void(GUI::ILightWidget&)> walk = [&](GUI::ILightWidget& widget)
    {
        if (auto* text = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&widget))
        {
            texts.push_back(text->GetText().GetValue());
        }
        if (dynamic_cast<Widgets::CGUIImageActionButton*>(&widget) != nullptr)
        {
            close = &widget;
        }
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.CreateChildrenIterator());
        for (children->Start(); !children->IsEnd(); children->Next())
        {
            walk(children->GetCurrent());
        }
    };
    walk(*m_Widget->GetRootLightWidget());
    EXPECT_EQ(texts, (Log{"Quendrix's Phaser 3", "Version 3.3", "Copyright (c) Quendrix Audio",
                          "Skin: Phaser 3 Default by Quendrix Audio"}));
    ASSERT_NE(close, nullptr);
    const Core::C2DPoint origin = close->GetAbsolutePosition();
    Input::Click(Input::At(ViewOf(*m_Widget), origin.GetX() + 10, origin.GetY() + 10));
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace Morvane::Tests
