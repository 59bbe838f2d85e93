// The script-drawn canvas: its compiled render script draws on the widget's surface, scaled, as the
// current surface of the script drawing interface; a disconnected canvas draws nothing; hit testing,
// opacity and what a click over it reaches.

#include "Morvane/DataModel/GUIWidgets/CScriptCanvasGraphics.h"

#include "GUI/LightWidgetTestSupport.h"
#include "GUI/WidgetTestSupport.h"
#include "Morvane/AngelScriptEngine/CASCommand.h"
#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/CurrentDrawSurface.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using DataModel::GUIWidgets::CScriptCanvasGraphics;
using GUI::LightWidgets::CGraphicsLightWidget;

// A red 10 x 10 square at the origin, drawn through the current context of the drawing interface.
constexpr const char* kRedSquare = "Mv::Graphics::Context@ c = Mv::Graphics::GetCurrentContext();"
                                   "c.path.Rectangle(0, 0, 10, 10); c.source.SetRGB(1, 0, 0); c.FillPath();";

// A script engine with the drawing interface, compiling render scripts into commands.
class CanvasScripts
{
public:
    CanvasScripts()
    {
        EXPECT_TRUE(m_Engine.Setup(&m_Log));
        EXPECT_TRUE(m_Engine.RegisterGraphicsAPI("Mv::Graphics"));
    }
    ~CanvasScripts() { m_Engine.Release(); }

    std::unique_ptr<AngelScriptEngine::CASCommand> Command(const char* code)
    {
        AngelScriptEngine::IASScript* script = m_Engine.CompileScript(code, &m_Log, "render_script", 0);
        EXPECT_NE(script, nullptr) << Messages();
        return std::make_unique<AngelScriptEngine::CASCommand>(script, true, &m_Log);
    }

    std::string Messages() const
    {
        std::string text;
        for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
        {
            text += std::string(m_Log.GetMessages()[i].m_Text.GetString()) + "\n";
        }
        return text;
    }

private:
    CoreUtilities::CMemMessageLog m_Log;
    AngelScriptEngine::CASEngine m_Engine;
};

class CScriptCanvasGraphicsTest : public ::testing::Test
{
protected:
    CanvasScripts m_Scripts;
};

TEST_F(CScriptCanvasGraphicsTest, TheScriptDrawsOnTheScaledSurfaceWhichIsCurrentOnlyMeanwhile)
{
    const auto command = m_Scripts.Command(kRedSquare);
    CScriptCanvasGraphics canvas(false, false, 2.0, command.get());
    CWhiteCanvas target(C2DSize(40, 40));
    CWhiteCanvas outer(C2DSize(1, 1));
    Graphics::IDrawSurface* before = Graphics::SetCurrentDrawSurface(&outer.Surface());

    canvas.Draw(target.Surface());
    EXPECT_EQ(Graphics::GetCurrentDrawSurface(), &outer.Surface()) << "the previous surface is back";
    Graphics::SetCurrentDrawSurface(before);
    EXPECT_EQ(target.At(0, 0), kRed);
    EXPECT_EQ(target.At(19, 19), kRed) << "10 units of the script are 20 of the widget";
    EXPECT_EQ(target.At(20, 19), kWhite);
    EXPECT_EQ(target.At(19, 20), kWhite);
    EXPECT_EQ(outer.At(0, 0), kWhite);

    // The surface's own transform is back too.
    target.Surface().GetPath().Rectangle(30, 30, 1, 1);
    target.Surface().GetSource().SetRGB(0, 0, 1);
    target.Surface().FillPath();
    EXPECT_EQ(target.At(30, 30), kBlue);
    EXPECT_EQ(target.At(31, 31), kWhite);
}

TEST_F(CScriptCanvasGraphicsTest, ADisconnectedCanvasRunsNothingAndKeepsItsSize)
{
    int runs = 0;
    CFunctionCommand command([&] { ++runs; });
    CScriptCanvasGraphics canvas(true, false, 1.0, &command);
    canvas.SetSize(C2DSize(30, 20));
    CWhiteCanvas target(C2DSize(4, 4));
    canvas.Draw(target.Surface());
    EXPECT_EQ(runs, 1);

    canvas.Disconnect();
    EXPECT_EQ(canvas.GetRenderCommand(), nullptr);
    canvas.Draw(target.Surface());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(canvas.GetSize(), C2DSize(30, 20));
    EXPECT_EQ(Graphics::GetCurrentDrawSurface(), nullptr);
}

TEST_F(CScriptCanvasGraphicsTest, HitsOpacityAndTransparencyAreTheSettingsAnswers)
{
    for (const bool flag : {false, true})
    {
        CScriptCanvasGraphics sensitive(flag, !flag, 1.0, nullptr);
        EXPECT_EQ(sensitive.HitTest(C2DPoint(0, 0)), flag);
        EXPECT_EQ(sensitive.HitTest(C2DPoint(-500, 9000)), flag) << "wherever the point is";
        EXPECT_EQ(sensitive.SetOpacity(0.5), !flag);
        EXPECT_TRUE(sensitive.IsTransparent());
    }
}

// The canvas in a light widget at half opacity: the widget composites the script's drawing at half
// strength, unless the script handles the opacity, which this one ignores.
TEST_F(CScriptCanvasGraphicsTest, AScriptThatHandlesTheOpacityIsDrawnAsItDraws)
{
    const auto command = m_Scripts.Command(kRedSquare);
    for (const bool scriptHandlesOpacity : {false, true})
    {
        CGraphicsLightWidget widget(
            new CScriptCanvasGraphics(false, scriptHandlesOpacity, 1.0, command.get()),
            CGraphicsLightWidget::kOwned);
        widget.SetSize(C2DSize(20, 20));
        widget.SetOpacity(0.5f);
        CWhiteCanvas target(C2DSize(20, 20));
        widget.GetRecursiveGraphics().Draw(target.Surface());
        const std::uint32_t pixel = target.At(5, 5);
        if (scriptHandlesOpacity)
        {
            EXPECT_EQ(pixel, kRed);
        }
        else
        {
            EXPECT_EQ(Channel(pixel, 16), 255);
            EXPECT_NEAR(Channel(pixel, 8), 128, 1) << "half of the white beneath";
        }
    }
}

// A canvas over a red widget, in a view of the window: a click on the canvas reaches the widget
// beneath unless the canvas is mouse sensitive.
class CScriptCanvasClickTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        m_Adapter.reset();
        WidgetTest::TearDown();
    }

    void Build(bool mouseSensitive)
    {
        m_Adapter.reset();
        auto* root = new CTestLightWidget(m_Log, "root", C2DRectangle(0, 0, 100, 100), kWhite);
        root->m_Graphic.m_Hits = false;
        root->AddChild(new CTestLightWidget(m_Log, "below", C2DRectangle(10, 10, 50, 50)), true, nullptr);
        auto* canvas = new CGraphicsLightWidget(
            new CScriptCanvasGraphics(mouseSensitive, false, 1.0, nullptr), CGraphicsLightWidget::kOwned);
        canvas->SetSize(C2DSize(100, 100));
        root->AddChild(canvas, true, nullptr);
        m_Adapter = std::make_unique<GUI::CLightWidgetAdapter>(root, true);
        ASSERT_TRUE(m_Adapter->CreatePlainView(Content()));
        m_Log.clear();
    }

    LightLog m_Log;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_Adapter;
};

TEST_F(CScriptCanvasClickTest, AClickReachesWhatLiesBelowAnInsensitiveCanvas)
{
    Build(false);
    Input::Click(Input::At(ViewOf(*m_Adapter), 20, 20));
    EXPECT_EQ(m_Log, (LightLog{"below focus", "below down 10,10", "below up 10,10", "below click 10,10"}));

    World::Advance(1000);
    Build(true);
    Input::Click(Input::At(ViewOf(*m_Adapter), 20, 20));
    EXPECT_TRUE(m_Log.empty()) << "the canvas takes it";
}

} // namespace
} // namespace Morvane::Tests
