// Skins whose scripts never end or call ever deeper, as a shared skin may carry them: in a canvas, an
// action, a timer's trigger, and a model on its own thread. Each run is stopped with one message in
// the model's message log (the editor's, for a skin), and the editor goes on drawing and answering
// input. The time budget is measured on a
// stepping clock, so a run that never ends is over it after a few looks of the script watchdog.

#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/SkinEngine/Widget/LoadModelFile.h"
#include "SkinEngine/ModelThreadFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinWidgetFixture.h"
#include "Support/CHangGuard.h"
#include "Support/CSteppingScriptClock.h"
#include "Support/ImageFileWriters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace Morvane::Tests
{
namespace
{

using AngelScriptEngine::CASEngine;
using MvPlatform::World::PixelAt;
namespace World = MvPlatform::World;
namespace Input = MvPlatform::World::Input;

constexpr std::uint32_t kGreen = 0xFF00FF00u;

// How often the text occurs in the whole.
int Occurrences(const std::string& whole, const std::string& text)
{
    int count = 0;
    for (std::size_t at = whole.find(text); at != std::string::npos; at = whole.find(text, at + 1))
    {
        ++count;
    }
    return count;
}

class SkinScriptBudgetTest : public SkinWidgetTest
{
protected:
    void SetUp() override
    {
        SkinWidgetTest::SetUp();
        WriteRGBAPNG(FolderRoot() + "/green.png", 10, 10,
                     TwoBands(10, 10, 4, {0, 255, 0, 255}, {0, 255, 0, 255}));
    }

    // Opens the skin in the window; the gain button sits at (25, 5). Loading must end, however long
    // a loaded machine takes: the budget's clock stands still meanwhile.
    bool Open(const std::string& model, const std::string& row)
    {
        const auto frozen = m_Clock.Frozen();
        return m_Widget->CreateNativeInView(Content()) &&
               m_Widget->LoadSkinIntoWidget(
                   WriteSkin("skin.xml",
                             "<SKIN background_color='#0000FF'><MODEL>"
                             "<PARAM id='gain' type='integer' min='0' max='9' exposed='true'/>" +
                                 model + "</MODEL><ROW>" + row +
                                 "<IMAGE image='green.png'/>"
                                 "<INVISIBLE_PARAM_BUTTON param_id='gain' width='10' height='10'/>"
                                 "</ROW></SKIN>")
                       .c_str(),
                   1.0);
    }

    void Click(int x, int y)
    {
        // Far enough apart that no click makes a double click with the one before.
        World::Advance(1000);
        Input::Click(Input::At(ViewOf(*m_Widget), x, y));
    }

    // The editor still draws what follows the script and answers a click on the gain button.
    void ExpectTheEditorGoesOn()
    {
        World::Display();
        EXPECT_EQ(PixelAt(m_Window, 15, 5), kGreen);
        const double before = Value("gain");
        Click(25, 5);
        EXPECT_EQ(Value("gain"), before + 1);
    }

    // The texts of the editor's message log, one a line; the load emptied it.
    std::string Logged() const
    {
        std::string text;
        const auto& messages = m_Widget->GetMessageLog().GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            text += std::string(messages[i].m_Text.GetString()) + "\n";
        }
        return text;
    }

    // The message of a run stopped in the skin file or in one of its script sections ("skin.xml#1").
    std::string Stopped(const char* text) const
    {
        return std::string(text) + " in " + FolderRoot() + "/skin.xml";
    }

    CSteppingScriptClock m_Clock{100};
    CHangGuard m_Guard{"a skin script budget test"};
};

TEST_F(SkinScriptBudgetTest, ACanvasThatNeverEndsIsStoppedAndTheWindowIsDrawn)
{
    ASSERT_TRUE(Open("", "<CANVAS width='10' height='10' render_script='while (true) {}'/>"));
    World::Display();
    EXPECT_EQ(Occurrences(Logged(), Stopped(CASEngine::kRanTooLongText)), 1) << Logged();
    // The image after the canvas is drawn, and the window's own background beside the skin.
    EXPECT_EQ(PixelAt(m_Window, 15, 5), kGreen);
    EXPECT_EQ(PixelAt(m_Window, 200, 150), 0xFFEDEDEDu);

    ExpectTheEditorGoesOn();
}

TEST_F(SkinScriptBudgetTest, AnActionOrATimerThatNeverEndsIsStoppedAndTheEditorAnswers)
{
    struct Case
    {
        const char* m_What;
        const char* m_Model;
        const char* m_Row;
        bool m_ByTimer;
    } cases[] = {
        {"action", "<ACTION id='spin' type='Script' script='while (true) {}'/>",
         "<INVISIBLE_ACTION_BUTTON action_id='spin' width='10' height='10'/>", false},
        // The timer goes on ticking, and each tick's run is stopped in turn while the editor answers.
        {"timer",
         "<TIMER id='tick' refresh_time_ms='100'/><ACTION_TRIGGER event_id='tick.elapsed' script='for (;;) "
         "{}'/>",
         "<IMAGE image='green.png'/>", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        m_Widget->UnloadSkin();
        // The errors the skin before logged as it ran neither fail this load nor show in its report.
        ASSERT_TRUE(Open(c.m_Model, c.m_Row));
        if (c.m_ByTimer)
        {
            World::Advance(150);
        }
        else
        {
            Click(5, 5);
        }
        EXPECT_EQ(Occurrences(Logged(), Stopped(CASEngine::kRanTooLongText)), 1) << Logged();
        ExpectTheEditorGoesOn();
    }
}

TEST_F(SkinScriptBudgetTest, ARecursionWithoutEndIsStoppedAtTheDepthBudget)
{
    ASSERT_TRUE(Open("<SCRIPT script='int dive(int n) { return dive(n + 1) + 1; }'/>"
                     "<ACTION id='spin' type='Script' script='dive(0);'/>",
                     "<INVISIBLE_ACTION_BUTTON action_id='spin' width='10' height='10'/>"));
    // Only the depth budget is asked here: a deep descent takes long on a loaded machine.
    const auto frozen = m_Clock.Frozen();
    Click(5, 5);
    EXPECT_EQ(Occurrences(Logged(), Stopped(CASEngine::kCallStackTooDeepText)), 1) << Logged();
    EXPECT_EQ(Occurrences(Logged(), "\n"), 1) << Logged();
    ExpectTheEditorGoesOn();
}

// A plug-in's model runs its scripts on the model's own thread, under the same budget.
TEST(ModelScriptBudgetTest, AModelScriptIsStoppedOnTheModelsOwnThread)
{
    CSteppingScriptClock clock(100);
    CHangGuard guard("a model script budget test");
    CoreUtilities::CMemMessageLog log;
    SkinModelFactoryTest::CThreadModel thread(&log);
    bool loaded = false;
    thread.Run(
        [&]
        {
            const auto frozen = clock.Frozen();
            loaded = AppEngine::LoadModelFile(SkinModelFactoryTest::FixturePath("runaway.xml").c_str(),
                                              thread.Model(), log, nullptr);
        });
    ASSERT_TRUE(loaded) << testing::PrintToString(SkinModelFactoryTest::Texts(log));

    thread.Run([&] { log.Clear(); });
    std::thread::id ranOn;
    thread.Run(
        [&]
        {
            SkinModelFactoryTest::WritableParam(thread.Model(), "gain")->SetValue(1);
            ranOn = std::this_thread::get_id();
        });
    // Whatever the change posted to the loop has run too.
    thread.Run([] {});
    // The model's log, read on its thread.
    std::string logged;
    thread.Run(
        [&]
        {
            for (const std::string& text : SkinModelFactoryTest::Texts(log))
            {
                logged += text + "\n";
            }
        });
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(Occurrences(logged, std::string(CASEngine::kRanTooLongText) + " in " +
                                      SkinModelFactoryTest::FixturePath("runaway.xml") + "("),
              1)
        << logged;

    double value = -1;
    thread.Run([&] { value = SkinModelFactoryTest::ReadOnlyParam(thread.Model(), "gain")->GetValue(); });
    EXPECT_EQ(value, 1);
}

} // namespace
} // namespace Morvane::Tests
