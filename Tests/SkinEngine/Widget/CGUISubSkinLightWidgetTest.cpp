// Sub-skins inside a skin widget on the platform stand-ins: building from a file, from inner text and
// nested, drawing inside the container, the containing model's objects, rebuilds when the source
// changes, failures and fall-backs, and the sub-skin's saved state.

#include "Morvane/SkinEngine/Widget/CGUISubSkinLightWidget.h"

#include "GUI/WidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"
#include "Morvane/SkinEngine/Widget/CSubSkinPersistentData.h"
#include "Morvane/SkinEngine/UI/CSubSkinPersistentWrapper.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinEngine/SkinWidgetFixture.h"
#include "Support/BitmapPixels.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDataStreams.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace Morvane::Tests
{
namespace
{

using AppEngine::CGUISkinWidget;
using AppEngine::CGUISubSkinLightWidget;
using AppEngine::CSubSkinPersistentData;
using MvPlatform::World::PixelAt;
namespace World = MvPlatform::World;
namespace Input = MvPlatform::World::Input;

using Morvane::Tests::kRed;
using Morvane::Tests::kGreen;
using Morvane::Tests::kBlue;

// A sub-skin of 30 x 20 in the colour, named, with a persistent "level".
std::string SubSkin(const std::string& name, const std::string& color = "#00FF00",
                    const std::string& body = "")
{
    // The level is declared before the extra body and runs from 0 to 10 starting at 0, so a test
    // that reads back 5 or 7 knows that the value was written or restored. The attributes are
    // single-quoted, so neither the name nor the colour may contain a single quote.
    return "<SKIN name='" + name + "' background_color='" + color +
           "' width='30' height='20'><PARAM id='level' min='0' max='10' default='0' persistent='true'/>" +
           body + "</SKIN>";
}

// A blue host: the sub-skin element, then 20 x 20 of the host's own background beside it.
std::string Host(const std::string& attributes, const std::string& body = "")
{
    // The body comes before the row, so the objects it declares stand ahead of the sub-skin that
    // may name them. The id "q" is what the saved-state tests look up as "q.persistent_data", and
    // the text must begin with exactly "<SKIN" because one test splices an id in after those five
    // characters.
    return "<SKIN background_color='#0000FF'>" + body + "<ROW><QSML_WIDGET id='q' " + attributes +
           "/><WIDGET width='20' height='20'/></ROW></SKIN>";
}

// Refuses every post, as a queue that is being flushed does.
class CRefusingInvoker : public System::IThreadInvoker
{
public:
    // Runs the command at once on the calling thread, and deletes it afterwards only if ownership
    // was handed over.
    bool Invoke(Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
        {
            delete command;
        }
        return true;
    }
    // The command is never executed. An owned one is still deleted although the result is false,
    // so the caller must not touch or delete it after a refusal.
    bool Post(Core::ICommand* command, bool owned) override
    {
        if (owned)
        {
            delete command;
        }
        return false;
    }
    bool IsCurrentThread() const override { return true; }
};

// Helpers that take a widget use the fixture's own when given null, so the same checks work on a
// second widget, as in the saved-state test. Sub-skins and parameters are looked up afresh on each
// call, because a rebuild may replace the objects behind a pointer obtained earlier.
class CGUISubSkinLightWidgetTest : public SkinWidgetTest
{
protected:
    // The host skin, loaded into the widget with its view.
    bool Open(const std::string& text, CGUISkinWidget* widget = nullptr)
    {
        // The host file is written again on every call, so a loop of cases can reuse one name. The
        // native view is created only if the load succeeded.
        widget = widget != nullptr ? widget : m_Widget.get();
        return widget->LoadSkinIntoWidget(WriteSkin("host.xml", text).c_str(), 1.0) &&
               widget->CreateNativeInView(Content());
    }

    // The sub-skin at that depth of nesting, found in the light widget tree.
    static CGUISubSkinLightWidget* Find(GUI::ILightWidget& widget, int depth)
    {
        // The depth is reduced only when the widget is a sub-skin, because the && stops before it
        // for other widgets. With depth 1, the outer sub-skin compares 1 with 0, fails and leaves
        // 0, so the first sub-skin found below it is returned. Each call has its own copy, so
        // siblings don't disturb each other's count.
        if (auto* sub = dynamic_cast<CGUISubSkinLightWidget*>(&widget); sub != nullptr && depth-- == 0)
        {
            return sub;
        }
        // The iterator is created for the caller, and the unique_ptr releases it on the early
        // return as well.
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(
            widget.CreateChildrenIterator());
        for (children->Start(); children != nullptr && !children->IsEnd(); children->Next())
        {
            if (CGUISubSkinLightWidget* found = Find(children->GetCurrent(), depth))
            {
                return found;
            }
        }
        return nullptr;
    }
    CGUISubSkinLightWidget* Sub(int depth = 0, CGUISkinWidget* widget = nullptr)
    {
        // The root is dereferenced without a check, so a skin must be loaded before this is
        // called.
        return Find(*(widget != nullptr ? widget : m_Widget.get())->GetRootLightWidget(), depth);
    }
    // The sub-skin's name, or "(none)".
    std::string Name(CGUISkinWidget* widget = nullptr)
    {
        CGUISubSkinLightWidget* sub = Sub(0, widget);
        // A missing sub-skin and one without a name give the same text, so comparing with a real
        // name also fails cleanly in both cases.
        return sub != nullptr && sub->GetSkinName() != nullptr ? sub->GetSkinName() : "(none)";
    }
    static ModelDynamicObjects::Param* ParamOf(AppEngine::CSkinModel& model, const char* id)
    {
        return SkinModelFactoryTest::WritableParam(model, id);
    }
    ModelDynamicObjects::Param* Level(CGUISkinWidget* widget = nullptr)
    {
        // Null stands for either no sub-skin or no "level" in its model; tests use this to see
        // that a model is empty.
        CGUISubSkinLightWidget* sub = Sub(0, widget);
        return sub != nullptr ? ParamOf(sub->GetSkinData().GetSkinModel(), "level") : nullptr;
    }
    std::uint32_t Pixel(int x, int y)
    {
        // The display step comes before the read, so that the pixel is taken after pending drawing
        // rather than before it.
        World::Display();
        return PixelAt(m_Window, x, y);
    }

    // The texts of the message boxes shown, for failure messages.
    static std::string Shown()
    {
        std::string texts;
        for (const auto& shown : World::Shown())
        {
            texts += shown.loop.title + ": " + shown.loop.detail + "\n";
        }
        return texts;
    }
};

// The three ways of giving a sub-skin are put through the same checks: size, pixels on both sides
// of its right edge, and its life alongside the host.
TEST_F(CGUISubSkinLightWidgetTest, ASubSkinDrawsInsideItsContainerFromAFileTextOrNested)
{
    WriteSkin("a.xml", SubSkin("a"));
    // The outer sub-skin is 30 for the nested one plus 10 for the plain widget, so 40 wide. Its
    // left part shows the red of b.xml and its last 10 columns its own green.
    WriteSkin("outer.xml", "<SKIN name='outer' background_color='#00FF00'><ROW><QSML_WIDGET src='b.xml'/>"
                           "<WIDGET width='10' height='20'/></ROW></SKIN>");
    WriteSkin("b.xml", SubSkin("b", "#FF0000"));
    struct Case
    {
        const char* m_What;
        std::string m_Attributes;
        int m_Width;
        std::uint32_t m_Left;
    } cases[] = {
        {"a file", "src='a.xml'", 30, kGreen},
        {"inner text",
         "innerQSML=\"&lt;SKIN name='text' background_color='#00FF00' width='30' height='20'/&gt;\"", 30,
         kGreen},
        {"nested twice", "src='outer.xml'", 40, kRed},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an unloaded widget, as the fixture's widget is shared by the whole
        // loop.
        m_Widget->UnloadSkin();
        ASSERT_TRUE(Open(Host(c.m_Attributes))) << c.m_What;
        CGUISubSkinLightWidget* sub = Sub();
        ASSERT_NE(nullptr, sub) << c.m_What;
        EXPECT_TRUE(sub->IsOpen()) << c.m_What;
        EXPECT_EQ(Core::C2DSize(c.m_Width, 20), sub->GetSize()) << c.m_What;
        EXPECT_EQ(c.m_Left, Pixel(2, 2)) << c.m_What;
        // The last column and row that belong to the sub-skin: (29, 19) for a width of 30 and (39,
        // 19) for 40. The blue check that follows is just past that edge.
        EXPECT_EQ(kGreen, Pixel(c.m_Width - 1, 19)) << c.m_What;
        EXPECT_EQ(kBlue, Pixel(c.m_Width + 1, 10)) << c.m_What << ": the host beside it";
        // The index in the file name comes from the address of the case, which works only because
        // the loop takes the cases by reference.
        World::WriteWindowPNG(m_Window, std::string(MV_TEST_OUTPUT_DIR) + "/CGUISubSkinLightWidget-" +
                                            std::to_string(&c - cases) + ".png");
        // The sub-skin's model runs exactly while the containing one does.
        EXPECT_TRUE(sub->GetSkinData().GetSkinModel().IsEnabled()) << c.m_What;
        // Only the native view goes here; the skin stays loaded, so the sub-skin pointer can still
        // be used for the checks after it.
        m_Widget->DestroyNative();
        EXPECT_FALSE(sub->GetSkinData().GetSkinModel().IsEnabled()) << c.m_What;
        EXPECT_FALSE(sub->IsOpen()) << c.m_What << ": closed with the containing skin";
    }
}

// Checks by object identity which names reach through to the host's model and which stay private
// to the sub-skin, then that a click inside the sub-skin changes the host's value.
TEST_F(CGUISubSkinLightWidgetTest, ASubSkinSeesTheContainingObjectsItNamesButHasItsOwnLoadedAndAlive)
{
    // Both skins refer to their "alive" and "window.loaded", and each has an "alive.count" of its own.
    const std::string own = "<PARAM id='alive.count' exposed='true'/>"
                            "<INVISIBLE_PARAM_BUTTON param_id='alive' width='1' height='1'/>"
                            "<INVISIBLE_PARAM_BUTTON param_id='alive.count' width='1' height='1'/>"
                            "<PARAM_TEXT param_id='window.loaded' width='1' height='1'/>";
    const std::string hostModel = "<PARAM id='gain' type='integer' min='0' max='1' persistent='true'/>" + own;
    struct Case
    {
        const char* m_Name;
        const char* m_Gain;
    } cases[] = {{"", "gain"}, {"main", "main.gain"}};
    for (const Case& c : cases)
    {
        // The sub-skin doesn't declare the gain itself, so its button can only work through the
        // host's object. The button's 20 x 20 area covers the click made at (10, 10).
        WriteSkin("a.xml", SubSkin("a", "#00FF00",
                                   std::string("<INVISIBLE_PARAM_BUTTON param_id='") + c.m_Gain +
                                       "' width='20' height='20'/>" + own));
        const std::string host = Host("src='a.xml'", hostModel);
        m_Widget->UnloadSkin();
        // The first five characters, "<SKIN", are cut off and put back with an id. A host with the
        // id "main" is addressed from inside as "main.gain", one without an id as plain "gain".
        ASSERT_TRUE(Open(*c.m_Name != 0 ? "<SKIN id='main'" + host.substr(5) : host)) << c.m_Name << Shown();
        ASSERT_TRUE(Sub()->IsOpen()) << c.m_Name;
        AppEngine::CSkinModel& inner = Sub()->GetSkinData().GetSkinModel();
        // The pointers are compared, not the values: the sub-skin must hold the very same object,
        // not a copy that happens to be equal.
        EXPECT_EQ(Model().GetAllObjects()->Find("gain"), inner.GetAllObjects()->Find(c.m_Gain)) << c.m_Name;
        for (const char* id : {"alive", "alive.count", "window.loaded"})
        {
            ASSERT_NE(nullptr, inner.GetAllObjects()->Find(id)) << c.m_Name << " " << id;
            EXPECT_NE(Model().GetAllObjects()->Find(id), inner.GetAllObjects()->Find(id))
                << c.m_Name << " " << id;
        }

        // A click on the sub-skin's button is one gesture of the containing skin.
        Log snapshots;
        CCountingHistory history(snapshots);
        m_Widget->SetHistoryManager(&history);
        World::Advance(1000);
        // The value the last case left is kept across the unload.
        const double before = ParamOf(Model(), "gain")->GetValue();
        Input::Click(Input::At(ViewOf(*m_Widget), 10, 10), Input::Left);
        // The button flips between 0 and 1, so the expected value is worked out from the one
        // before: 0 becomes 1, and a 1 kept from the previous case becomes 0.
        EXPECT_EQ(1.0 - before, ParamOf(Model(), "gain")->GetValue()) << c.m_Name;
        EXPECT_EQ(1, history.m_Snapshots) << c.m_Name;
        // The history lives only for this pass of the loop, so the widget must let go of it before
        // it is destroyed.
        m_Widget->SetHistoryManager(nullptr);
        m_Widget->DestroyNative();
    }
}

// Follows one change of text through its two stages: the event comes from the setter at once,
// while the new skin appears only when the queue runs.
TEST_F(CGUISubSkinLightWidgetTest, WritingTheTextRebuildsAtTheNextTurnKeepingTheValues)
{
    // The markup is escaped because it sits inside an attribute. Both texts declare the id
    // "level", which is what lets the 7 set below be found again in the second skin.
    ASSERT_TRUE(Open(Host("innerQSML=\"&lt;SKIN name='first'&gt;&lt;PARAM id='level' max='10' "
                          "persistent='true'/&gt;&lt;/SKIN&gt;\"")));
    CGUISubSkinLightWidget* sub = Sub();
    ASSERT_NE(nullptr, sub);
    Level()->SetValue(7);
    CEventLog events;
    events.Watch(sub->GetTextChangedEvent(), "text");
    events.Watch(sub->GetSourceChangedEvent(), "source");
    sub->SetInnerQSML(SubSkin("second").c_str());
    // Both events are watched, so this also shows that changing the text does not raise the source
    // event.
    EXPECT_EQ(events.Take(), Log{"text"});
    EXPECT_EQ("first", Name()) << "not inside the setter";
    World::RunUntilIdle();
    EXPECT_EQ("second", Name());
    EXPECT_TRUE(sub->IsOpen());
    // The parameter is looked up again, since the rebuilt model may hold a different object from
    // the one that was set.
    ASSERT_NE(nullptr, Level());
    EXPECT_EQ(7.0, Level()->GetValue());
    EXPECT_EQ(kGreen, Pixel(5, 5));
}

// A source that names the file already loaded must leave the model in place and apply only the
// state passed with it; a really different file must still build, even when it can't be queued.
TEST_F(CGUISubSkinLightWidgetTest, TheSameFileSpelledDifferentlyOnlyAppliesTheState)
{
    WriteSkin("a.xml", SubSkin("a"));
    WriteSkin("b.xml", SubSkin("b"));
    ASSERT_TRUE(Open(Host("src='" + FolderRoot() + "/a.xml'")));
    CGUISubSkinLightWidget* sub = Sub();
    // Kept on purpose across the calls below: finding the same address again is the proof that the
    // model was not built anew.
    ModelDynamicObjects::Param* level = Level();
    CEventLog events;
    events.Watch(sub->GetSourceChangedEvent(), "source");
    AppEngine::CModelState state;
    state.GetParams().emplace_back("level", 5.0);
    for (const std::string& same : {FolderRoot() + "/./a.xml", FolderRoot() + "//a.xml"})
    {
        // The state is passed by address and outlives the queue run that follows, so it stays
        // valid whenever it is read.
        sub->SetSource(same.c_str(), AppEngine::ISubSkin::kFile, &state);
        World::RunUntilIdle();
        EXPECT_EQ(level, Level()) << same << ": not rebuilt";
        EXPECT_EQ(5.0, level->GetValue()) << same;
        EXPECT_TRUE(events.Take().empty()) << same;
        // Back to 0, so the second spelling has to apply the 5 itself instead of finding the one
        // left by the first.
        level->SetValue(0);
    }

    // Another file with the posts refused: built at once.
    CRefusingInvoker refusing;
    System::IThreadInvoker* invoker = sub->GetSkinData().GetGUIThreadInvoker();
    sub->GetSkinData().SetGUIThreadInvoker(&refusing);
    sub->SetSrc("b.xml");
    // The queue is not run in between, so the new name can only come from a build made inside the
    // setter.
    EXPECT_EQ("b", Name());
    EXPECT_EQ(events.Take(), Log{"source"});
    // The refusing invoker is a local of this test while the widget belongs to the fixture, so the
    // former invoker is put back before the local goes.
    sub->GetSkinData().SetGUIThreadInvoker(invoker);
}

// An empty source counts as a successful load, unlike a failed one: the sub-skin is loaded and
// open but has no objects and draws nothing.
TEST_F(CGUISubSkinLightWidgetTest, AnEmptySourceIsLoadedAndItsAreaStillTakesTheMouse)
{
    WriteSkin("a.xml", SubSkin("a"));
    // The size is given on the element, so 30 x 20 still holds once a.xml, which had the same size
    // of its own, is gone.
    ASSERT_TRUE(Open(Host("src='a.xml' width='30' height='20'")));
    CGUISubSkinLightWidget* sub = Sub();
    sub->SetSrc("");
    World::RunUntilIdle();
    EXPECT_TRUE(sub->IsLoaded());
    EXPECT_TRUE(sub->IsOpen());
    EXPECT_EQ(nullptr, Level());
    EXPECT_EQ(Core::C2DSize(30, 20), sub->GetSize());
    EXPECT_EQ(Core::C2DSize(30, 20), sub->GetGraphics()->GetSize());
    EXPECT_EQ(kBlue, Pixel(5, 5)) << "nothing drawn";

    // The empty background takes the mouse over the whole area.
    EXPECT_TRUE(sub->GetGraphics()->HitTest(Core::C2DPoint(29, 19)));
}

TEST_F(CGUISubSkinLightWidgetTest, FailuresAreReportedAndFallBackToTheElementsOwnFile)
{
    WriteSkin("a.xml", SubSkin("a"));
    WriteSkin("broken.xml", "<SKIN><PARAM");
    // The id "x" is declared twice. This is reported but doesn't stop the load, so the skin
    // "twice" is the one shown and no fall-back takes place.
    WriteSkin("twice.xml",
              SubSkin("twice", "#00FF00", "<PARAM id='x' exposed='true'/><STRING id='x' exposed='true'/>"));
    struct Case
    {
        // A null report means that no message box may appear, and a null shown name means that the
        // name is not checked. A missing file falls back to "a" silently, a broken file does so
        // with a report, and broken text is reported without any fall-back.
        const char* m_What;
        int m_Type;
        std::string m_Source;
        const char* m_Report;
        const char* m_Shown;
        bool m_Loaded;
    } cases[] = {
        {"a missing file", AppEngine::ISubSkin::kFile, "missing.xml", nullptr, "a", true},
        {"a broken file", AppEngine::ISubSkin::kFile, "broken.xml", "broken.xml", "a", true},
        {"broken text", AppEngine::ISubSkin::kString, "<SKIN><PARAM", "innerQSML", nullptr, false},
        {"an error logged", AppEngine::ISubSkin::kFile, "twice.xml", "twice.xml", "twice", true},
    };
    for (const Case& c : cases)
    {
        m_Widget->UnloadSkin();
        ASSERT_TRUE(Open(Host("src='a.xml'"))) << c.m_What;
        // The list of shown boxes keeps growing over the cases, so each case compares with the
        // count taken before it.
        const std::size_t shown = World::Shown().size();
        if (c.m_Report != nullptr)
        {
            // The answer is set up before the source changes, as the box appears while the queue
            // is being run.
            World::Expect::Alert().Choose(0);
        }
        CGUISubSkinLightWidget* sub = Sub();
        sub->SetSource(c.m_Source.c_str(), c.m_Type, nullptr);
        World::RunUntilIdle();
        ASSERT_EQ(shown + (c.m_Report != nullptr ? 1 : 0), World::Shown().size()) << c.m_What;
        if (c.m_Report != nullptr)
        {
            EXPECT_NE(std::string::npos, World::Shown().back().loop.detail.find(c.m_Report))
                << c.m_What << ": " << World::Shown().back().loop.detail;
        }
        if (c.m_Shown != nullptr)
        {
            EXPECT_EQ(c.m_Shown, Name()) << c.m_What;
        }
        EXPECT_EQ(c.m_Loaded, sub->IsLoaded()) << c.m_What;
        EXPECT_EQ(c.m_Loaded, sub->IsOpen()) << c.m_What;
        // Both "a" and "twice" declare a level, so its presence must match the loaded flag
        // exactly; a failed load leaves no objects behind.
        EXPECT_EQ(c.m_Loaded, ParamOf(sub->GetSkinData().GetSkinModel(), "level") != nullptr) << c.m_What;
        m_Widget->DestroyNative();
    }

    // The element's own file failing too: empty, not loaded, reported once for the file that exists.
    m_Widget->UnloadSkin();
    ASSERT_TRUE(Open(Host("src='a.xml'")));
    // The file is broken only after the sub-skin was built from it, so the first load succeeds and
    // it is the fall-back that fails.
    WriteSkin("a.xml", "<SKIN><PARAM");
    World::Expect::Alert().Choose(0);
    CGUISubSkinLightWidget* sub = Sub();
    const std::size_t shown = World::Shown().size();
    sub->SetSrc("missing.xml");
    World::RunUntilIdle();
    // Exactly one more box: the missing file adds none, and the broken a.xml, tried next, adds
    // one.
    ASSERT_EQ(shown + 1, World::Shown().size());
    EXPECT_NE(std::string::npos, World::Shown().back().loop.detail.find("a.xml"));
    EXPECT_FALSE(sub->IsLoaded());
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_EQ(nullptr, ParamOf(sub->GetSkinData().GetSkinModel(), "level"));
    EXPECT_EQ(kBlue, Pixel(5, 5));
}

// Covers a rebuild that is still queued when its surroundings go away, first the containing
// model's objects and then the whole widget.
TEST_F(CGUISubSkinLightWidgetTest, APendingRebuildDoesNothingOnceDisconnectedAndGoesWithTheSkin)
{
    WriteSkin("a.xml", SubSkin("a"));
    WriteSkin("b.xml", SubSkin("b"));
    ASSERT_TRUE(Open(Host("src='a.xml'")));
    Sub()->SetSrc("b.xml");
    CGUISubSkinLightWidget* sub = Sub();
    // Emptying the containing model before the queue runs disconnects the sub-skin, so the queued
    // change to b.xml must find nothing to do. The name stays "a" although the sub-skin's own
    // objects are gone.
    Model().RemoveAllObjects();
    World::RunUntilIdle();
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_EQ(nullptr, ParamOf(sub->GetSkinData().GetSkinModel(), "level"));
    EXPECT_EQ("a", Name()) << "not built again";

    m_Widget->UnloadSkin();
    ASSERT_TRUE(Open(Host("src='a.xml'")));
    Sub()->SetSrc("b.xml");
    Sub()->SetInnerQSML(SubSkin("c").c_str());
    // The widget is destroyed with changes of both file and text outstanding. There is nothing
    // left to inspect, so the check is that running the queue doesn't reach the destroyed
    // sub-skin.
    m_Widget.reset();
    World::RunUntilIdle();
}

// The sub-skin state saved with the containing skin's "skin" record.
TEST_F(CGUISubSkinLightWidgetTest, ThePersistentDataBringsTheSourceAndValuesIntoAFreshWidget)
{
    WriteSkin("a.xml", SubSkin("a"));
    WriteSkin("b.xml", SubSkin("b"));
    const std::string host = Host("src='a.xml' persistent='true'");
    ASSERT_TRUE(Open(host));
    // The source now differs from the element's own a.xml, so finding "b" later can only come from
    // the saved data.
    Sub()->SetSrc("b.xml");
    World::RunUntilIdle();
    ASSERT_EQ("b", Name());
    Level()->SetValue(7);
    CTestXmlDataObject stored;
    ASSERT_TRUE(m_Widget->Serialize(stored));

    CGUISkinWidget fresh(nullptr);
    ASSERT_TRUE(fresh.DeSerialize(stored)) << stored.Text();
    const AppEngine::CPropertyValue* entry = nullptr;
    // The loop goes by reference because the address of the matching entry is kept after it ends.
    for (const auto& property : fresh.GetKeptState().GetProperties())
    {
        entry = property.m_Name == "q.persistent_data" ? &property : entry;
    }
    ASSERT_NE(nullptr, entry) << stored.Text();
    ASSERT_NE(nullptr, entry->GetValue());
    // The interface comes back as an untyped pointer, so the cast is right only because the
    // identifier asked for belongs to the same class.
    const auto* data = static_cast<const CSubSkinPersistentData*>(
        entry->GetValue()->GetInterface(Runtime::TTypeInfo<CSubSkinPersistentData>::GetInstance().GetGUID()));
    ASSERT_NE(nullptr, data) << "made by the objects factory from its class identifier";
    EXPECT_EQ(CSubSkinPersistentData::kFile, data->GetSourceType());
    EXPECT_STREQ("b.xml", data->GetSource());

    // The host text still names a.xml; the state kept by the fresh widget from before the load
    // must win over it, bringing both the file and the level of 7.
    ASSERT_TRUE(Open(host, &fresh));
    EXPECT_EQ("b", Name(&fresh));
    ASSERT_NE(nullptr, Level(&fresh));
    EXPECT_EQ(7.0, Level(&fresh)->GetValue());
    fresh.UnloadSkin();
}

// A saved source is refused when the skin did not choose it, yet the parameter values saved beside
// it are still applied to the sub-skin that stays.
TEST_F(CGUISubSkinLightWidgetTest, ASavedSourceTheSkinDidNotChooseIsNotLoaded)
{
    WriteSkin("a.xml", SubSkin("a"));
    TemporaryFolder elsewhere;
    const std::string outside = elsewhere.Path();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything tries to read it.
    std::ofstream(outside + "/c.xml") << SubSkin("c");
    struct Case
    {
        const char* m_What;
        int m_Type;
        std::string m_Source;
    } cases[] = {
        {"a file outside the skin folders", CSubSkinPersistentData::kFile, outside + "/c.xml"},
        {"other text", CSubSkinPersistentData::kString, SubSkin("c")},
    };
    ASSERT_TRUE(Open(Host("src='a.xml' persistent='true'"))) << Shown();
    auto* property = SkinModelFactoryTest::Interface<ModelDynamicObjects::CustomProperty>(
        Model(), "q.persistent_data", Runtime::TypeIds::DataModel::ICaptureCustomProperty::GUID);
    ASSERT_NE(nullptr, property);
    const auto warnings = [this]
    {
        int count = 0;
        const auto& messages = m_Widget->GetMessageLog().GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            // The condition adds 1 or 0, so only warnings that contain the refusal text are
            // counted and other messages are ignored.
            count += messages[i].m_Type == Core::IMessageLog::kWarning &&
                     std::string(messages[i].m_Text.GetString())
                             .find(AppEngine::CSubSkinPersistentWrapper::kRefusedSourceWarning) !=
                         std::string::npos;
        }
        return count;
    };
    double level = 0;
    for (const Case& c : cases)
    {
        // The log is not emptied between cases, so the check is for one more warning than before
        // rather than for a total.
        const int before = warnings();
        CSubSkinPersistentData saved;
        saved.SetSourceType(c.m_Type);
        saved.SetSource(c.m_Source.c_str());
        // The value goes up with each case, 1 and then 2, so neither the default of 0 nor the
        // value left by the first case can pass for the new one.
        saved.GetState().GetParams().emplace_back("level", ++level);
        property->SetValue(saved);
        World::RunUntilIdle();
        EXPECT_EQ("a", Name()) << c.m_What;
        EXPECT_EQ(level, Level()->GetValue()) << c.m_What << ": the values are applied";
        EXPECT_EQ(before + 1, warnings()) << c.m_What;
    }
}

} // namespace
} // namespace Morvane::Tests
