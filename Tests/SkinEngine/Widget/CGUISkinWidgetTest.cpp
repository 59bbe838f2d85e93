// The skin widget on the platform stand-ins: loading, opening with the native view, the published
// objects, the loading report, state kept across closing and reloading, the refresh priorities, the
// "skin" record, undo snapshots at the end of gestures, window opacity and the context click.

#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"

#include "GUI/WidgetTestSupport.h"
#include "Morvane/Core/IRefreshTime.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinWidgetFixture.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/ImageFileWriters.h"
#include "Support/TestDataStreams.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace Morvane::Tests
{
namespace
{

using AppEngine::CGUISkinWidget;
using MvPlatform::World::PixelAt;
namespace World = MvPlatform::World;
namespace Input = MvPlatform::World::Input;

// Drives a real skin widget in a window of the test world: skins are written to files, loaded and
// opened by creating the native view, and the outcome is read from the model's objects, pixels,
// timers, alerts and window records. Loading and creating the view may come in either order, but a
// loaded skin is open only while the view exists. Several tests share this blue skin of 100 by 80.
// Its two values are persistent, gain starting at 3 and mix at 0.5, so a test that sets them to
// something else can tell a kept value from a default.
constexpr const char* kGainSkin =
    "<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\">"
    "<PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"3\" persistent=\"true\"/>"
    "<PARAM id=\"mix\" min=\"0\" max=\"1\" default=\"0.5\" persistent=\"true\"/></SKIN>";

// An open command of a skin window that can open only once the skin's view is in a window.
class COpenWhenInWindow : public virtual Core::TIReturnCommand<bool>
{
public:
    COpenWhenInWindow(Log& log, GUI::IWidget& widget) : m_Log(log), m_Widget(widget) {}
    // Asks the widget anew at each attempt, so the same command fails while the view has no window
    // and succeeds later. Both outcomes are logged, which shows how often the open list asked.
    bool Execute() override
    {
        const bool inWindow = m_Widget.GetNativeWindow() != nullptr;
        m_Log.push_back(inWindow ? "window" : "no window");
        return inWindow;
    }

private:
    Log& m_Log;
    GUI::IWidget& m_Widget;
};

// Adds short forms of the two steps a test combines, loading a skin and creating the view. Each
// returns its result instead of checking it, so a test can choose the order of the steps and also
// expect a failure.
class CGUISkinWidgetTest : public SkinWidgetTest
{
protected:
    // The text goes through a file because the widget loads by path. Calls with the default name
    // write the same file again.
    bool Load(const std::string& text, const std::string& name = "skin.xml", double zoom = 1.0)
    {
        return m_Widget->LoadSkinIntoWidget(WriteSkin(name, text).c_str(), zoom);
    }

    bool Create() { return m_Widget->CreateNativeInView(Content()); }

    // Answers null when no object has the identifier. The cast is unchecked, so T has to be the
    // very type that interfaceId names.
    template <class T>
    T* Published(const char* id, const char* interfaceId)
    {
        Runtime::IDynamicObject* object = Model().GetAllObjects()->Find(id);
        return object != nullptr ? static_cast<T*>(object->GetInterface(interfaceId)) : nullptr;
    }

    // Posts a command to the model's deferred queue that notes the World time it ran at.
    void PostStamp(std::vector<int>& runs)
    {
        // The vector is captured by reference and has to outlive the queued command. The time is
        // noted when the command runs, not when it is posted.
        Model().GetThreadInvoker()->Post(
            new CFunctionCommand([&runs] { runs.push_back(static_cast<int>(World::Now())); }), true);
    }

    // Reads the alpha from the window's record, and so what the screen was given rather than what
    // the widget remembers. The -1 for a missing record matches no alpha a test expects.
    double WindowAlpha()
    {
        for (const auto& record : World::Windows())
        {
            if (record.number == m_Window->windowNumber())
            {
                return record.alpha;
            }
        }
        return -1;
    }
};

TEST_F(CGUISkinWidgetTest, ALoadWithoutViewStaysClosedUntilTheViewIsCreated)
{
    ASSERT_TRUE(Load(kGainSkin));
    EXPECT_FALSE(m_Widget->IsOpen());
    // Without a view the widget is closed and no timer runs on the run loop, so the model's
    // deferred commands have nothing to drive them yet.
    EXPECT_TRUE(World::RunLoopState().timers.empty());

    CEventLog events;
    events.Watch(m_Widget->GetOpenChangedEvent(), "open changed");
    ASSERT_TRUE(Create());
    EXPECT_TRUE(m_Widget->IsOpen());
    EXPECT_EQ(events.Take(), Log{"open changed"});
    // One run-loop timer for the whole model.
    EXPECT_EQ(World::RunLoopState().timers.size(), 1u);

    const int start = static_cast<int>(World::Now());
    std::vector<int> runs;
    PostStamp(runs);
    // The default refresh time is 50: a command posted at the start is still waiting after 49 and
    // runs at exactly 50.
    World::Advance(49);
    EXPECT_TRUE(runs.empty());
    World::Advance(1);
    EXPECT_EQ(runs, std::vector<int>{start + 50});
}

TEST_F(CGUISkinWidgetTest, AnOpenSkinDrawsItsBackgroundIntoTheHostWindow)
{
    // Two colours in one image show that it is drawn in place and the right way round: (5, 2) lies
    // in the red band and (35, 17) in the green one. The expected pixels are written as alpha,
    // red, green, blue, so #0000FF reads 0xFF0000FF.
    WriteRGBAPNG(FolderRoot() + "/back.png", 40, 20, TwoBands(40, 20, 4, {255, 0, 0, 255}, {0, 255, 0, 255}));
    struct Case
    {
        const char* skin;
        int x, y;
        std::uint32_t pixel;
    } cases[] = {
        {"<SKIN background_color=\"#0000FF\" width=\"100\" height=\"80\"/>", 10, 70, 0xFF0000FF},
        {"<SKIN background_image=\"back.png\"/>", 5, 2, 0xFFFF0000},
        {"<SKIN background_image=\"back.png\"/>", 35, 17, 0xFF00FF00},
    };
    // The view is made once and the skins change inside it. The first pass unloads a widget that
    // holds no skin, which is allowed.
    ASSERT_TRUE(Create());
    for (const Case& c : cases)
    {
        m_Widget->UnloadSkin();
        ASSERT_TRUE(Load(c.skin)) << c.skin;
        World::Display();
        EXPECT_EQ(PixelAt(m_Window, c.x, c.y), c.pixel) << c.skin;
        // Beside the skin the window shows its own background.
        EXPECT_EQ(PixelAt(m_Window, 200, 150), 0xFFEDEDEDu) << c.skin;
    }
    World::WriteWindowPNG(m_Window, std::string(MV_TEST_OUTPUT_DIR) + "/CGUISkinWidget.png");
}

TEST_F(CGUISkinWidgetTest, TheWidgetPublishesItsModelThreadAndItselfToTheSkin)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(kGainSkin));
    auto* refresh = Published<Core::IRefreshTime>(CGUISkinWidget::kModelThreadId,
                                                  Runtime::TypeIds::Core::IRefreshTime::GUID);
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->GetRefreshTime(), 50);
    EXPECT_EQ(Published<GUI::IWidget>(CGUISkinWidget::kWidgetId, Runtime::TypeIds::GUI::IWidget::GUID),
              static_cast<GUI::IWidget*>(m_Widget.get()));
    for (const char* id : {CGUISkinWidget::kModelThreadId, CGUISkinWidget::kWidgetId})
    {
        // The two objects can be found in the model but are in neither of the other collections:
        // they belong to the running widget, not to the values a skin keeps or exposes.
        EXPECT_EQ(Model().GetPersistentObjects()->Find(id), nullptr) << id;
        EXPECT_EQ(Model().GetExposedObjects()->Find(id), nullptr) << id;
    }

    // The new refresh time applies to the running timer. The first command runs within 20; the
    // second, posted right after that tick, is still waiting at 19 and runs at 20.
    refresh->SetRefreshTime(20);
    std::vector<int> runs;
    PostStamp(runs);
    World::Advance(20);
    ASSERT_EQ(runs.size(), 1u);
    PostStamp(runs);
    World::Advance(19);
    EXPECT_EQ(runs.size(), 1u);
    World::Advance(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1] - runs[0], 20);
}

TEST_F(CGUISkinWidgetTest, ASkinThatLogsAnErrorFailsAndLeavesTheWidgetEmpty)
{
    ASSERT_TRUE(Create());
    // The second object under one identifier is refused with an error; the rest of the skin builds.
    World::Expect::Alert().Choose(0);
    // The alert comes up during the load, so its answer had to be arranged before this line.
    EXPECT_FALSE(Load("<SKIN><PARAM id=\"twice\" exposed=\"true\"/><STRING id=\"twice\" exposed=\"true\"/></SKIN>"));
    ASSERT_EQ(World::Shown().size(), 1u);
    EXPECT_EQ(World::Shown()[0].loop.detail, "There were errors while loading skin.xml:\n- error: 'twice' : this object "
                                             "identifier already exists, use another identifier.");
    // A failed load is undone as a whole: the widget's own two objects are gone, and so is the
    // first "twice", although that one had been accepted.
    EXPECT_FALSE(m_Widget->IsSkinLoaded((FolderRoot() + "/skin.xml").c_str(), 1.0));
    EXPECT_EQ(Model().GetAllObjects()->Find(CGUISkinWidget::kModelThreadId), nullptr);
    EXPECT_EQ(Model().GetAllObjects()->Find(CGUISkinWidget::kWidgetId), nullptr);
    EXPECT_EQ(Model().GetAllObjects()->Find("twice"), nullptr);
    // The widget can take another skin.
    EXPECT_TRUE(Load(kGainSkin));
}

TEST_F(CGUISkinWidgetTest, APreParseNamesWhatTheSkinRefersToBeforeTheLoad)
{
    const std::string path = WriteSkin("skin.xml", kGainSkin);
    // Parsing ahead needs neither a view nor a loaded skin, and the same file can be loaded
    // afterwards. For a file that cannot be read the answer is null, and the user gets one alert.
    const AppEngine::ISkinModelExposure* ids = m_Widget->PreParseSkin(path.c_str());
    ASSERT_NE(ids, nullptr);
    EXPECT_TRUE(ids->IsExposed("gain"));
    EXPECT_FALSE(ids->IsExposed("nothing"));
    EXPECT_TRUE(m_Widget->LoadSkinIntoWidget(path.c_str(), 1.0));
    m_Widget->UnloadSkin();

    World::Expect::Alert().Choose(0);
    EXPECT_EQ(m_Widget->PreParseSkin((FolderRoot() + "/missing.xml").c_str()), nullptr);
    EXPECT_EQ(World::Shown().size(), 1u);
}

TEST_F(CGUISkinWidgetTest, ALoadedSkinIsKnownByItsPathAndItsExactZoom)
{
    const std::string path = WriteSkin("skin.xml", kGainSkin);
    ASSERT_TRUE(m_Widget->LoadSkinIntoWidget(path.c_str(), 1.5));
    EXPECT_TRUE(m_Widget->IsSkinLoaded(path.c_str(), 1.5));
    // The nearest doubles above and below 1.5 are already other zooms: the comparison is exact and
    // has no tolerance.
    EXPECT_FALSE(m_Widget->IsSkinLoaded(path.c_str(), std::nextafter(1.5, 2.0)));
    EXPECT_FALSE(m_Widget->IsSkinLoaded(path.c_str(), std::nextafter(1.5, 1.0)));
    EXPECT_FALSE(m_Widget->IsSkinLoaded(nullptr, 1.5));
    EXPECT_EQ(m_Widget->GetSkinUI()->GetZoom(), 1.5);
    m_Widget->UnloadSkin();
    EXPECT_FALSE(m_Widget->IsSkinLoaded(path.c_str(), 1.5));
    // The empty widget answers to a null path with zoom 0, so a host can ask whether no skin is
    // loaded in the same way as it asks for a skin.
    EXPECT_TRUE(m_Widget->IsSkinLoaded(nullptr, 0.0));
}

TEST_F(CGUISkinWidgetTest, PersistentValuesSurviveTheViewAndCarryOverToTheNextSkin)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(kGainSkin));
    Param("gain")->SetValue(7);
    Param("mix")->SetValue(0.25);
    // Only the view goes; the skin stays loaded. The values 7 and 0.25 differ from the defaults 3
    // and 0.5, so a skin that started afresh on reopening would be noticed.
    m_Widget->DestroyNative();
    EXPECT_FALSE(m_Widget->IsOpen());
    ASSERT_TRUE(Create());
    EXPECT_TRUE(m_Widget->IsOpen());
    EXPECT_EQ(Value("gain"), 7);
    EXPECT_EQ(Value("mix"), 0.25);

    m_Widget->UnloadSkin();
    // The values are matched by identifier and not by file. The other skin's gain takes the kept 7
    // instead of its default 3, while "other" has no kept value and starts at 4.
    ASSERT_TRUE(Load("<SKIN><PARAM id=\"gain\" min=\"0\" max=\"10\" default=\"3\" persistent=\"true\"/>"
                     "<PARAM id=\"other\" min=\"0\" max=\"10\" default=\"4\" persistent=\"true\"/></SKIN>",
                     "other.xml"));
    EXPECT_EQ(Value("gain"), 7);
    EXPECT_EQ(Value("other"), 4);
}

TEST_F(CGUISkinWidgetTest, RefreshPrioritiesMoveTheModelTimersOntoTheThreadedTimer)
{
    struct Case
    {
        const char* attribute;
        // The number of timers on the main run loop: one without the attribute, none when the
        // ticks come from the threaded timer.
        std::size_t runLoopTimers;
    } cases[] = {{"", 1u}, {" refresh_priority=\"normal\"", 0u}, {" refresh_priority=\"high\"", 0u}};
    ASSERT_TRUE(Create());
    for (const Case& c : cases)
    {
        m_Widget->UnloadSkin();
        ASSERT_TRUE(Load(std::string("<SKIN") + c.attribute + "/>")) << c.attribute;
        EXPECT_EQ(World::RunLoopState().timers.size(), c.runLoopTimers) << c.attribute;
        // Deferred commands still run, on the main thread.
        bool ranOnMain = false;
        // Plain variables are enough although a timer thread is involved, because the command
        // itself runs on the main thread, the one that waits for it here.
        bool ran = false;
        Model().GetThreadInvoker()->Post(new CFunctionCommand([&] {
                                             ran = true;
                                             ranOnMain = World::IsMainThread();
                                         }),
                                         true);
        // The run-loop timer follows the test world's clock, so moving that by 50 makes it fire.
        // The threaded timer does not, so the test lets the main loop run until the command has
        // arrived, with 5000 as the limit.
        if (c.runLoopTimers == 1u)
        {
            World::Advance(50);
        }
        else
        {
            EXPECT_TRUE(World::RunUntil([&ran] { return ran; }, 5000)) << c.attribute;
        }
        EXPECT_TRUE(ran) << c.attribute;
        EXPECT_TRUE(ranOnMain) << c.attribute;
    }

    // Switching while open keeps the timers going.
    m_Widget->SetRefreshPriority(0);
    // The last case left the threaded timer in use. Priority 0 brings the single run-loop timer
    // back, and priority 1 takes it away again, with a command running after each change to show
    // that the ticks go on.
    EXPECT_EQ(World::RunLoopState().timers.size(), 1u);
    std::vector<int> runs;
    PostStamp(runs);
    World::Advance(50);
    EXPECT_EQ(runs.size(), 1u);
    m_Widget->SetRefreshPriority(1);
    EXPECT_TRUE(World::RunLoopState().timers.empty());
    PostStamp(runs);
    EXPECT_TRUE(World::RunUntil([&runs] { return runs.size() == 2u; }, 5000));

    // The view came first: the empty widget is open already when the skin asks for the threaded timer,
    // which must run all the same.
    m_Widget = std::make_unique<CGUISkinWidget>(nullptr);
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load("<SKIN refresh_priority=\"normal\"/>"));
    bool ran = false;
    Model().GetThreadInvoker()->Post(new CFunctionCommand([&ran] { ran = true; }), true);
    EXPECT_TRUE(World::RunUntil([&ran] { return ran; }, 5000));
}

TEST_F(CGUISkinWidgetTest, TheSkinRecordRoundTripsThePersistentValues)
{
    {
        // The record of a widget that never had a skin is compared with one written by hand:
        // version 2, then an empty state. This fixes the names, their order and the version
        // number, so a change of the format shows up here.
        CTestXmlDataObject fresh;
        ASSERT_TRUE(m_Widget->Serialize(fresh));
        CGUISkinWidget empty(nullptr);
        CTestXmlDataObject expected;
        AppEngine::CModelState none;
        expected.WriteInt("version", 2);
        expected.WriteObject("state", none);
        EXPECT_EQ(fresh.Text(), expected.Text());
    }
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(kGainSkin));
    Param("gain")->SetValue(7);
    CTestXmlDataObject record;
    ASSERT_TRUE(m_Widget->Serialize(record));
    // The record holds gain 7 and mix at its default 0.5. Both are now moved to 1, so reading the
    // record has to bring back the untouched default as well as the edited value.
    Param("gain")->SetValue(1);
    Param("mix")->SetValue(1);

    Log log;
    CCountingHistory history(log);
    m_Widget->SetHistoryManager(&history);
    auto& data = m_Widget->GetSkinData();
    // The state is read in the middle of a gesture on purpose. Values change between the begin and
    // the end, which for a user's edit would record a snapshot, and the count must still be 0
    // afterwards.
    data.BeginCapture();
    CTestXmlDataObject reading(false);
    char* text = nullptr;
    record.SaveToString(text);
    ASSERT_TRUE(reading.LoadFromString(text, CTestXmlDataObject::kTerminatedText));
    // SaveToString() allocated the text as an array and left it to the caller.
    delete[] text;
    EXPECT_TRUE(m_Widget->DeSerialize(reading));
    data.EndCapture();
    EXPECT_EQ(Value("gain"), 7);
    EXPECT_EQ(Value("mix"), 0.5);
    // Applying a state is no edit of the user's.
    EXPECT_EQ(history.m_Snapshots, 0);
    // The history is a local, while the widget belongs to the fixture and lives longer.
    m_Widget->SetHistoryManager(nullptr);
}

TEST_F(CGUISkinWidgetTest, AStateThatCannotBeReadKeepsTheCurrentValues)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(kGainSkin));
    Param("gain")->SetValue(7);
    struct Case
    {
        const char* what;
        bool incremental;
        const char* text;
    } cases[] = {
        {"full, no state", false, "<state version=\"2\"/>"},
        {"incremental, no state", true, "<state version=\"2\"/>"},
        {"full, damaged state", false, "<state version=\"2\"><state version=\"x\"><params>oops</params></state></state>"},
    };
    for (const Case& c : cases)
    {
        CTestXmlDataObject stream(c.incremental);
        ASSERT_TRUE(stream.LoadFromString(c.text, CTestXmlDataObject::kTerminatedText)) << c.what;
        // The kept state is compared as text, taken before and after, so a change to any part that
        // is written out would be seen and not just one to gain.
        const std::string kept = [&] {
            CTestXmlDataObject before;
            m_Widget->GetKeptState().Serialize(before);
            return before.Text();
        }();
        // An unreadable state does not fail the call. The widget keeps what it has and leaves one
        // message in its log, which the next load shows to the user.
        EXPECT_TRUE(m_Widget->DeSerialize(stream)) << c.what;
        EXPECT_EQ(Value("gain"), 7) << c.what;
        CTestXmlDataObject after;
        m_Widget->GetKeptState().Serialize(after);
        EXPECT_EQ(after.Text(), kept) << c.what;
        const auto& messages = m_Widget->GetMessageLog().GetMessages();
        // Stops the test if there is not exactly one message, so the element read next exists. It
        // holds in each pass, so the unload and load in between also emptied the log.
        ASSERT_EQ(m_Widget->GetMessageLog().GetMessagesCount(), 1) << c.what;
        EXPECT_EQ(messages[0].m_Type, 1) << c.what;
        EXPECT_EQ(messages[0].m_Level, 0u) << c.what;
        EXPECT_STREQ(messages[0].m_Text.GetString(), CGUISkinWidget::kStateNotRead) << c.what;

        // The next load reports the warning and still loads.
        m_Widget->UnloadSkin();
        World::Expect::Alert().Choose(0);
        // A warning is reported but does not stop the load, unlike the error of a repeated
        // identifier. The kept gain of 7 goes into the newly loaded skin.
        ASSERT_TRUE(Load(kGainSkin)) << c.what;
        ASSERT_EQ(World::Shown().size(), 1u) << c.what;
        EXPECT_NE(World::Shown()[0].loop.detail.find(CGUISkinWidget::kStateNotRead), std::string::npos) << c.what;
        // Forgets the alert just shown, so the next case can again expect exactly one.
        World::Reset();
        EXPECT_EQ(Value("gain"), 7) << c.what;
    }
}

TEST_F(CGUISkinWidgetTest, APersistentChangeOnAnotherThreadIsAnnouncedOnTheMainThread)
{
    ASSERT_TRUE(Load(kGainSkin));
    // A plain counter is enough because the listener is expected on the main thread, the one that
    // reads it.
    int fired = 0;
    bool onMain = false;
    CFunctionCommand listener([&] {
        ++fired;
        onMain = World::IsMainThread();
    });
    m_Widget->GetStateChangedEvent().Connect(&listener);
    // Without the view nothing is announced.
    std::thread([this] { Param("gain")->SetValue(5); }).join();
    World::RunUntilIdle();
    EXPECT_EQ(fired, 0);

    ASSERT_TRUE(Create());
    // Once the thread is joined the change has certainly been made, yet the listener has not run:
    // the announcement waits in the main loop's queue until RunUntilIdle() delivers it.
    std::thread([this] { Param("gain")->SetValue(6); }).join();
    EXPECT_EQ(fired, 0);
    World::RunUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(onMain);

    // A notification still queued when the widget goes does not reach it.
    std::thread([this] { Param("gain")->SetValue(7); }).join();
    // The listener is a local and leaves the event while the widget still exists. The queue then
    // runs with a notification whose widget is gone.
    m_Widget->GetStateChangedEvent().DisconnectAll(&listener);
    m_Widget.reset();
    World::RunUntilIdle();
    EXPECT_EQ(fired, 1);
}

TEST_F(CGUISkinWidgetTest, AGestureThatChangedATrackedValueRecordsOneSnapshot)
{
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(kGainSkin));
    Log log;
    CCountingHistory history(log);
    m_Widget->SetHistoryManager(&history);
    CFunctionCommand gesture([&log] { log.push_back("gesture"); });
    m_Widget->GetGestureChangeEvent().Connect(&gesture);
    auto* gain = Param("gain");
    // This skin has no control that could make a gesture, so the value itself is registered as a
    // capture and its begin and end become the skin's.
    m_Widget->GetSkinData().AddCapture(gain);

    // A snapshot needs both a changed value and a history that is not restoring, since undoing
    // must not itself become a new step to undo. The gesture event follows the same rule and fires
    // before the snapshot is taken.
    struct Case
    {
        const char* what;
        bool restoring;
        bool change;
        Log expected;
    } cases[] = {
        {"a change", false, true, {"gesture", "snapshot"}},
        {"while restoring", true, true, {}},
        {"no change", false, false, {}},
    };
    double value = 3;
    for (const Case& c : cases)
    {
        history.m_Restoring = c.restoring;
        gain->BeginCapture();
        if (c.change)
        {
            // Counts up from the default 3, so the cases write 4 and then 5. Each is a real
            // change, even after the case before it.
            gain->SetValue(++value);
        }
        gain->EndCapture();
        EXPECT_EQ(log, c.expected) << c.what;
        log.clear();
    }
    m_Widget->GetSkinData().RemoveCapture(gain);
    m_Widget->GetGestureChangeEvent().DisconnectAll(&gesture);
    m_Widget->SetHistoryManager(nullptr);
}

TEST_F(CGUISkinWidgetTest, TheWindowOpacityBecomesTheWindowsAlpha)
{
    // Without a window the value is only stored.
    int changes = 0;
    CFunctionCommand counter([&changes] { ++changes; });
    m_Widget->GetOpacityChangedEvent().Connect(&counter);
    // There is no window yet, so the value is stored without an event and the alpha stays at 1.
    m_Widget->SetWindowOpacity(0.3);
    EXPECT_EQ(m_Widget->GetWindowOpacity(), 0.3);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(WindowAlpha(), 1.0);

    ASSERT_TRUE(Create());
    // Creating the view in a window takes over that window's full opacity in place of the stored
    // 0.3.
    EXPECT_EQ(m_Widget->GetWindowOpacity(), 1.0);
    m_Widget->SetWindowOpacity(0.5);
    // The opacity is mapped onto the 255 steps of an alpha: 0.5 * 220 + 35.5 = 145.5, and 145.5 /
    // 255 is about 0.57. The expectation repeats the float steps, so the results can be compared
    // exactly.
    EXPECT_EQ(WindowAlpha(), static_cast<float>(0.5 * 220 + 35.5) * (1.0f / 255.0f));
    EXPECT_EQ(changes, 1);
    // Setting the value it already has fires no second event.
    m_Widget->SetWindowOpacity(0.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_Widget->GetWindowOpacity(), 0.5);

    // Values that would give an alpha outside [0, 1] are clamped; a NaN is ignored.
    m_Widget->SetWindowOpacity(1.0);
    EXPECT_EQ(WindowAlpha(), 1.0);
    EXPECT_EQ(m_Widget->GetWindowOpacity(), 1.0);
    // By the same formula 1.0 gives 255.5 / 255, just above 1, and -5 gives -1064.5 / 255, far
    // below 0. Only the window's alpha is clamped: the widget still reports -5, also after the
    // ignored NaN.
    m_Widget->SetWindowOpacity(-5.0);
    EXPECT_EQ(WindowAlpha(), 0.0);
    m_Widget->SetWindowOpacity(std::nan(""));
    EXPECT_EQ(WindowAlpha(), 0.0);
    EXPECT_EQ(m_Widget->GetWindowOpacity(), -5.0);
    m_Widget->GetOpacityChangedEvent().DisconnectAll(&counter);
}

TEST_F(CGUISkinWidgetTest, AViewThatReachesAWindowGetsTheOpacityAndOpensWhatWaitedForIt)
{
    // The host's view is not in a window yet when the skin loads, so its windows cannot open.
    MvPlatform::NSView* host = MvPlatform::NSView::alloc()->initWithFrame(MvPlatform::NSMakeRect(0, 0, 200, 100));
    ASSERT_TRUE(m_Widget->CreateNativeInView(host));
    ASSERT_TRUE(Load(kGainSkin));
    Log log;
    auto& openList = m_Widget->GetSkinUI()->GetOpenList();
    openList.AddOpenCommand(new COpenWhenInWindow(log, *m_Widget));
    // The command answers false and stays in the list, waiting for another check.
    EXPECT_FALSE(openList.CheckAllOpen());
    EXPECT_EQ(log, Log{"no window"});
    // The view exists but has no window to apply this to, so the value is kept and the test's own
    // window remains opaque.
    m_Widget->SetWindowOpacity(0.5);
    EXPECT_EQ(WindowAlpha(), 1.0);

    // Adding the host to the window is all the test does. The widget's view notices that it has
    // reached a window, applies the stored opacity and has the open list checked again, which runs
    // the waiting command a second time.
    Content()->addSubview(host);
    EXPECT_EQ(WindowAlpha(), static_cast<float>(0.5 * 220 + 35.5) * (1.0f / 255.0f));
    EXPECT_EQ(log, (Log{"no window", "window"}));
    host->removeFromSuperview();
    // Gives up the reference from alloc(). The superview held its own and dropped it when the view
    // was removed.
    host->release();
}

TEST_F(CGUISkinWidgetTest, AContextClickOnTheBackgroundRunsTheContextAction)
{
    // The widget's own action comes before the default one, which runs if there is no other. A
    // left click with the control key counts as a context click, as usual on the Mac, and a plain
    // left click runs neither action.
    struct Case
    {
        const char* what;
        bool first;
        bool fallback;
        int button;
        MvPlatform::NSUInteger modifiers;
        Log expected;
    } cases[] = {
        {"right, both", true, true, Input::Right, 0, {"first"}},
        {"right, default only", false, true, Input::Right, 0, {"default"}},
        {"right, none", false, false, Input::Right, 0, {}},
        {"control left", true, true, Input::Left, MvPlatform::NSControlKeyMask, {"first"}},
        {"plain left", true, true, Input::Left, 0, {}},
    };
    m_Widget->SetSize(Core::C2DSize(100, 80));
    ASSERT_TRUE(Create());
    // A background that takes the mouse, sized to the widget.
    m_Widget->SetBackgroundGraphics(new Graphics::CColorDrawer({128, 128, 128}, true));
    Log log;
    for (const Case& c : cases)
    {
        auto* first = new DataModel::Objects::CAction(new CFunctionCommand([&log] { log.push_back("first"); }), true);
        DataModel::Objects::CAction fallback(new CFunctionCommand([&log] { log.push_back("default"); }), true);
        // With true the widget takes the action over. In the cases that pass null it is given
        // nothing, so the test deletes the unused action itself.
        m_Widget->SetContextAction(c.first ? first : nullptr, true);
        if (!c.first)
        {
            delete first;
        }
        m_Widget->SetDefaultContextAction(c.fallback ? &fallback : nullptr);
        // Far enough apart that no click makes a double click with the one before.
        World::Advance(1000);
        Input::SetModifiers(c.modifiers);
        Input::Click(Input::At(ViewOf(*m_Widget), 20, 20), c.button);
        // The modifiers stay set in the test world until changed, so they are cleared before the
        // next case.
        Input::SetModifiers(0);
        EXPECT_EQ(log, c.expected) << c.what;
        log.clear();
        // The fallback action lives for one pass of the loop, so the widget must forget it before
        // the pass ends.
        m_Widget->SetDefaultContextAction(nullptr);
    }
    // The last case left an action with the widget. It is released here, while the log its command
    // refers to still exists.
    m_Widget->SetContextAction(nullptr);
}

// Widget items are skin datas of their own, registered with the skin: their gestures are the skin's.
TEST_F(CGUISkinWidgetTest, ACollectionOfThreeBuildsItemsSideBySideInTheRow)
{
    // Each item: its image, then an invisible button over the skin's blue.
    WriteRGBAPNG(FolderRoot() + "/c0.png", 20, 10, TwoBands(20, 10, 4, {255, 0, 0, 255}, {255, 0, 0, 255}));
    WriteRGBAPNG(FolderRoot() + "/c1.png", 20, 10, TwoBands(20, 10, 4, {0, 255, 0, 255}, {0, 255, 0, 255}));
    WriteRGBAPNG(FolderRoot() + "/c2.png", 20, 10, TwoBands(20, 10, 4, {255, 0, 0, 255}, {255, 0, 0, 255}));
    ASSERT_TRUE(Create());
    // The item's index picks its image, c0.png to c2.png. The tiny PARAM_TEXT at the end refers to
    // c.count, the value through which the test later changes the number of items.
    ASSERT_TRUE(
        Load("<SKIN background_color='#0000FF'><PARAM id='gain' type='integer' min='0' max='9'/>"
             "<ROW><COLLECTION id='c' count='3'><IMAGE image='c$item_index$.png'/>"
             "<INVISIBLE_PARAM_BUTTON param_id='gain' width='10' height='10'/></COLLECTION>"
             "<IMAGE image='c1.png'/><PARAM_TEXT param_id='c.count' width='1' height='1'/></ROW></SKIN>"));
    World::Display();
    World::WriteWindowPNG(m_Window, std::string(MV_TEST_OUTPUT_DIR) + "/CGUISkinWidgetCollection.png");
    struct Column
    {
        int x;
        std::uint32_t pixel;
    } columns[] = {{0, 0xFFFF0000},  {19, 0xFFFF0000}, {20, 0xFF0000FF}, {30, 0xFF00FF00}, {49, 0xFF00FF00},
                   {50, 0xFF0000FF}, {60, 0xFFFF0000}, {79, 0xFFFF0000}, {80, 0xFF0000FF}, {90, 0xFF00FF00}};
    // An item is a 20 wide image and a 10 wide button, so the three items start at 0, 30 and 60
    // and the closing image at 90. The columns lie at the edges of these pieces: 19 is the last
    // red pixel of the first image, and 20 is already the blue seen through its button.
    for (const Column& c : columns)
    {
        EXPECT_EQ(PixelAt(m_Window, c.x, 5), c.pixel) << c.x;
    }

    // A press on the last item's button opens a gesture of the skin.
    World::Advance(1000);
    // The third item's button covers x = 80 to 89. The click raises gain from its minimum 0 to 1,
    // and a later click on another item's button takes it to 2.
    Input::MouseDown(Input::At(ViewOf(*m_Widget), 85, 5));
    EXPECT_TRUE(m_Widget->GetSkinData().IsCaptured());
    Input::MouseUp(Input::At(ViewOf(*m_Widget), 85, 5));
    EXPECT_FALSE(m_Widget->GetSkinData().IsCaptured());
    EXPECT_EQ(Value("gain"), 1);

    // Items taken away leave the skin: the row closes up and a gesture of the first still counts.
    Param("c.count")->SetValue(1);
    World::Display();
    EXPECT_EQ(PixelAt(m_Window, 30, 5), 0xFF00FF00u);
    World::Advance(1000);
    Input::MouseDown(Input::At(ViewOf(*m_Widget), 25, 5));
    EXPECT_TRUE(m_Widget->GetSkinData().IsCaptured());
    Input::MouseUp(Input::At(ViewOf(*m_Widget), 25, 5));
    EXPECT_EQ(Value("gain"), 2);
    m_Widget->UnloadSkin();
}

// The cells an item puts into the skin's layout hold the cells of the collections inside the item: an
// inner collection's items, and its sample item, go before the outer item's cells do.
TEST_F(CGUISkinWidgetTest, ACollectionInsideACollectionLoadsShrinksAndCloses)
{
    // The smallest form: both collections empty, only their sample items are built and released.
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Load(
        "<SKIN><COLLECTION id='o'><ROW><COLLECTION id='i'><ROW/></COLLECTION></ROW></COLLECTION></SKIN>"));
    m_Widget->UnloadSkin();

    WriteRGBAPNG(FolderRoot() + "/0.png", 10, 10, TwoBands(10, 10, 4, {255, 0, 0, 255}, {255, 0, 0, 255}));
    WriteRGBAPNG(FolderRoot() + "/1.png", 10, 10, TwoBands(10, 10, 4, {0, 255, 0, 255}, {0, 255, 0, 255}));
    WriteRGBAPNG(FolderRoot() + "/end.png", 10, 10,
                 TwoBands(10, 10, 4, {255, 255, 255, 255}, {255, 255, 255, 255}));
    // Each outer item is a row of two images of its own index (the item's replay resolves the inner
    // content's variables), and the row of items ends in a white image.
    ASSERT_TRUE(
        Load("<SKIN background_color='#0000FF'><ROW><COLLECTION id='outer' count='2'><ROW>"
             "<COLLECTION id='$item_id$.inner' count='2'><IMAGE image='$item_index$.png'/></COLLECTION>"
             "</ROW></COLLECTION><IMAGE image='end.png'/><PARAM_TEXT param_id='outer.count' width='1' "
             "height='1'/><PARAM_TEXT param_id='outer[0].inner.count' width='1' height='1'/></ROW></SKIN>"));
    constexpr std::uint32_t red = 0xFFFF0000;
    constexpr std::uint32_t green = 0xFF00FF00;
    constexpr std::uint32_t white = 0xFFFFFFFF;
    const auto row = [this](int images)
    {
        // Time for the items taken away to be deleted, as the model's invoker deletes them.
        World::Advance(100);
        World::Display();
        std::vector<std::uint32_t> pixels;
        for (int image = 0; image < images; ++image)
        {
            // Each image is 10 wide and is sampled in its middle: the fifth one, index 4, at x =
            // 45.
            pixels.push_back(PixelAt(m_Window, 10 * image + 5, 5));
        }
        return pixels;
    };
    // The colour tells which outer item an image belongs to: two red ones from item 0, two green
    // ones from item 1, then the white end.
    EXPECT_EQ(row(5), (std::vector<std::uint32_t>{red, red, green, green, white}));

    // The outer collection shrinks while its items hold inner items, then an inner one shrinks, then
    // the outer one grows again.
    Param("outer.count")->SetValue(1);
    EXPECT_EQ(row(3), (std::vector<std::uint32_t>{red, red, white}));
    Param("outer[0].inner.count")->SetValue(1);
    EXPECT_EQ(row(2), (std::vector<std::uint32_t>{red, white}));
    Param("outer.count")->SetValue(2);
    // The first item keeps the inner count of 1 it was given, whereas the second is built anew
    // from the skin text and starts with its count of 2: one red, two green and the white end.
    EXPECT_EQ(row(4), (std::vector<std::uint32_t>{red, green, green, white}));
    // The skin is unloaded while both outer items still hold inner ones, so closing has to take
    // the nested items apart as well.
    m_Widget->UnloadSkin();
}

} // namespace
} // namespace Morvane::Tests
