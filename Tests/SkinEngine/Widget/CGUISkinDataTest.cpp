// The skin data: the aggregated capture of a skin's controls, open state through the parent, the open
// list nesting, and the order in which a skin closes, disconnects and clears what it registered.

#include "Morvane/SkinEngine/Widget/CGUISkinData.h"

#include "GUI/WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/SkinEngine/Widget/GraphicsWrapper.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/RedrawCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using AppEngine::CGUISkinData;
using DataModel::Objects::CCaptureParam;

// An open command that answers what the test says and counts its runs.
class COpenCommand : public virtual Core::TIReturnCommand<bool>
{
public:
    // The answer is fixed for the command's life: one that answers false stays pending in its open
    // list and is asked again at each check. The log is held by reference and has to outlive the
    // list that holds the command.
    COpenCommand(Log& log, std::string name, bool answer) : m_Log(log), m_Name(std::move(name)), m_Answer(answer) {}
    bool Execute() override
    {
        m_Log.push_back("open " + m_Name);
        return m_Answer;
    }

private:
    Log& m_Log;
    std::string m_Name;
    bool m_Answer;
};

// Follows the count of running gestures: the knob takes it from 0 to 1 and fires "begin", the
// fader takes it to 2, the knob's end brings it back to 1, and the fader's end reaches 0 and fires
// "end". The two steps in the middle fire nothing.
TEST(CGUISkinDataTest, NestedGesturesOfTheSkinsControlsMakeOneGesture)
{
    // The captures outlive their registration, as the controls' do.
    CCaptureParam knob;
    CCaptureParam fader;
    CGUISkinData data(nullptr, nullptr, nullptr, nullptr, nullptr);
    data.AddCapture(&knob);
    data.AddCapture(&fader);
    CEventLog events;
    events.Watch(data.GetBeginCaptureEvent(), "begin");
    events.Watch(data.GetEndCaptureEvent(), "end");

    knob.BeginCapture();
    fader.BeginCapture();
    EXPECT_TRUE(data.IsCaptured());
    knob.EndCapture();
    fader.EndCapture();
    EXPECT_EQ(events.Take(), (Log{"begin", "end"}));
    // An end without its begin is ignored: the count never goes below 0.
    data.EndCapture();
    EXPECT_TRUE(events.Take().empty());
    // This begin is the proof: had the stray end left the count at -1, the begin would merely
    // bring it to 0 and no event would fire.
    data.BeginCapture();
    EXPECT_EQ(events.Take(), Log{"begin"});
    data.EndCapture();

    // A capture removed (every copy of it) no longer counts.
    data.AddCapture(&knob);
    data.RemoveCapture(&knob);
    knob.BeginCapture();
    knob.EndCapture();
    EXPECT_EQ(events.Take(), Log{"end"});
}

// A skin data counts as open when its own flag is set and its parent, if it has one, is open. The
// event follows this combined state and not the flag: setting the child's flag under a closed
// parent fires nothing, and opening the parent then fires the child's event.
TEST(CGUISkinDataTest, AChildIsOpenOnlyWhileItsParentIs)
{
    CGUISkinData parent(nullptr, nullptr, nullptr, nullptr, nullptr);
    CGUISkinData child(nullptr, nullptr, &parent, nullptr, nullptr);
    CEventLog events;
    events.Watch(child.GetOpenChangedEvent(), "child");

    child.SetOpenFlag(true);
    EXPECT_FALSE(child.IsOpen());
    EXPECT_TRUE(events.Take().empty());
    parent.SetOpenFlag(true);
    EXPECT_TRUE(child.IsOpen());
    EXPECT_EQ(events.Take(), Log{"child"});
    parent.SetOpenFlag(false);
    EXPECT_FALSE(child.IsOpen());
    EXPECT_EQ(events.Take(), Log{"child"});

    // With its own flag clear the child does not follow.
    child.SetOpenFlag(false);
    parent.SetOpenFlag(true);
    EXPECT_TRUE(events.Take().empty());
}

TEST(CGUISkinDataTest, AChildsOpenListNestsInItsParentsUntilDisconnected)
{
    // The log is declared before the skin datas, so it outlives the commands that write to it.
    Log log;
    CGUISkinData parent(nullptr, nullptr, nullptr, nullptr, nullptr);
    CGUISkinData child(nullptr, nullptr, &parent, nullptr, nullptr);
    child.GetOpenList().AddOpenCommand(new COpenCommand(log, "late", false));
    child.GetOpenList().AddOpenCommand(new COpenCommand(log, "window", true));

    // The parent's list is closed before the child's is attached, so the child's list closes with
    // it and no command runs yet.
    parent.GetOpenList().SetOpen(false);
    child.SetParentOpenList(&parent.GetOpenList());
    EXPECT_FALSE(child.GetOpenList().IsOpen());
    EXPECT_TRUE(log.empty());
    // Opening the parent opens the child; what opened is not asked again.
    parent.GetOpenList().SetOpen(true);
    // The first check runs both commands, "late" and then "window". The second asks "late" alone,
    // because "window" has opened. As "late" keeps answering false, both checks answer false for
    // the parent as well.
    EXPECT_FALSE(parent.GetOpenList().CheckAllOpen());
    EXPECT_FALSE(parent.GetOpenList().CheckAllOpen());
    EXPECT_EQ(log, (Log{"open late", "open window", "open late"}));
    log.clear();

    child.Disconnect();
    // With the child disconnected its pending "late" no longer holds the parent back, so the check
    // succeeds and nothing is run.
    EXPECT_TRUE(parent.GetOpenList().CheckAllOpen());
    EXPECT_TRUE(log.empty());
}

// Notes what the skin does to an object into one shared log, under the object's name; its deletion
// too.
class CNoted
{
public:
    // The log must outlive the object, since the destructor writes to it. Copying is ruled out
    // because a copy would note a second deletion under the same name.
    CNoted(Log& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    CNoted(const CNoted&) = delete;
    CNoted& operator=(const CNoted&) = delete;
    ~CNoted() { Note("delete"); }
    void Note(const std::string& what, const std::string& detail = "") const
    {
        m_Log.push_back(what + " " + m_Name + detail);
    }

private:
    Log& m_Log;
    std::string m_Name;
};

// Objects of every role a skin registers.
class CRecordingWindow : public CFakeWindow, private CNoted
{
public:
    CRecordingWindow(Log& log, std::string name) : CFakeWindow(nullptr), CNoted(log, std::move(name)) {}
    // Notes the call and deletes nothing, so closing and deleting appear as separate entries and
    // the window can be closed more than once.
    void Destroy() override { Note("close"); }
};

class CRecordingWidget : public CTestWidget, private CNoted
{
public:
    CRecordingWidget(Log& log, std::string name) : CNoted(log, std::move(name)) {}
    void Destroy() override { Note("close"); }
};

class CRecordingLightWidget : public GUI::CLightWidget, private CNoted
{
public:
    CRecordingLightWidget(Log& log, std::string name) : CNoted(log, std::move(name)) {}
    Graphics::I2DGraphics* GetGraphics() const override { return nullptr; }
    // A null parent means the widget is being taken out of the tree. The base class still does the
    // real work after the note, so the parent's child list stays right while the order is
    // recorded.
    void SetParent(GUI::ILightWidget* parent, bool owned, GUI::ILightWidget* before) override
    {
        Note(parent == nullptr ? "detach" : "attach");
        CLightWidget::SetParent(parent, owned, before);
    }
};

class CRecordingDetachable : public AppEngine::ISkinDetachable, private CNoted
{
public:
    CRecordingDetachable(Log& log, std::string name) : CNoted(log, std::move(name)) {}
    // The position goes into the log as well, which lets the test see that the skin detaches at
    // 0,0. Release() below merely notes its call, so a later "delete" entry comes from the skin
    // data itself.
    void Detach(int x, int y) override { Note("detach", " " + std::to_string(x) + "," + std::to_string(y)); }
    void Release() override { Note("release"); }
};

class CRecordingObject : public Core::IDestroy, private CNoted
{
public:
    CRecordingObject(Log& log, std::string name) : CNoted(log, std::move(name)) {}
};

class CGUISkinDataLifecycleTest : public NativeWorldTest
{
};

// Registers one or two objects of each role and reads the order of the whole shutdown from one
// shared log. Two of a kind are used where the direction matters: some steps go from first to
// last, others from last to first.
TEST_F(CGUISkinDataLifecycleTest, CloseDisconnectAndClearRunInTheirOrder)
{
    Log log;
    CCaptureParam knob;
    CGUISkinData data(nullptr, nullptr, nullptr, nullptr, nullptr);
    data.AddCapture(&knob);
    data.AddWindow(new CRecordingWindow(log, "w1"));
    data.AddWindow(new CRecordingWindow(log, "w2"));
    data.AddSystemWidget(new CRecordingWidget(log, "n1"));
    CFunctionCommand closeListener([&log] { log.push_back("close listener"); });
    data.AddCloseListener(&closeListener);
    data.AddDetachable(new CRecordingDetachable(log, "d1"));
    data.AddDetachable(new CRecordingDetachable(log, "d2"));
    data.AddOwnedObject(new CRecordingObject(log, "o1"));
    CRecordingLightWidget parent(log, "root");
    auto* top1 = new CRecordingLightWidget(log, "t1");
    auto* top2 = new CRecordingLightWidget(log, "t2");
    // The top-level widgets need a parent to be detached from. They are not handed over to it: the
    // skin data deletes them, as "delete t1" and "delete t2" show below.
    parent.AddChild(top1, false, nullptr);
    parent.AddChild(top2, false, nullptr);
    data.AddTopLevelWidget(top1);
    data.AddTopLevelWidget(top2);
    data.AddDisconnectCommand(new CFunctionCommand([&log] { log.push_back("disconnect 1"); }));
    data.AddDisconnectCommand(new CFunctionCommand([&log] { log.push_back("disconnect 2"); }));
    data.SetOpenFlag(true);
    CEventLog events;
    // The watch begins after the open flag was set, so the single "open changed" expected later is
    // the closing, although the skin is closed twice.
    events.Watch(data.GetOpenChangedEvent(), "open changed");
    // Drops the "attach" notes of the preparation.
    log.clear();

    // Closing deletes and forgets nothing, so Clear() can close again and its log begins with the
    // same four entries.
    data.Close();
    EXPECT_EQ(log, (Log{"close w1", "close w2", "close n1", "close listener"}));
    log.clear();

    data.Clear();
    // Detachables and top-level widgets leave in reverse order, and both detachables are detached
    // before either is released. The disconnect commands and the deletions go in the order of
    // registration. Deletion comes last, so the objects still exist while the steps before it use
    // them.
    EXPECT_EQ(log, (Log{// close
                        "close w1", "close w2", "close n1", "close listener",
                        // disconnect
                        "detach d2 0,0", "detach d1 0,0", "release d2", "release d1", "detach t2", "detach t1",
                        "disconnect 1", "disconnect 2",
                        // destroy
                        "delete d1", "delete d2", "delete o1", "delete w1", "delete w2", "delete n1", "delete t1",
                        "delete t2"}));
    EXPECT_EQ(events.Take(), Log{"open changed"});
    EXPECT_FALSE(data.GetOpenFlag());
    // The capture was left.
    knob.BeginCapture();
    EXPECT_FALSE(data.IsCaptured());
    knob.EndCapture();
    // The commands ran once and went; the close listener stays.
    log.clear();
    data.Clear();
    EXPECT_EQ(log, Log{"close listener"});
    // The listener is declared after the skin data and is therefore destroyed first, so it has to
    // be taken out before the test ends.
    data.RemoveCloseListener(&closeListener);
    log.clear();
}

// Close runs the listeners in the order they came, each entry once, and skips a listener that one
// before it removed; removing a listener takes all its entries and leaves the others in their order.
TEST_F(CGUISkinDataLifecycleTest, CloseListenersRunInOrderAndGoWithAllTheirEntries)
{
    Log log;
    CGUISkinData data(nullptr, nullptr, nullptr, nullptr, nullptr);
    CFunctionCommand first([&log] { log.push_back("first"); });
    CFunctionCommand twice([&log] { log.push_back("twice"); });
    CFunctionCommand removed([&log] { log.push_back("removed"); });
    CFunctionCommand remover([&log, &data, &removed] {
        log.push_back("remover");
        data.RemoveCloseListener(&removed);
    });
    for (Core::ICommand* listener :
         std::initializer_list<Core::ICommand*>{&first, &twice, &remover, &twice, &removed, &first})
    {
        data.AddCloseListener(listener);
    }
    // Of the six entries the third, the remover, takes out the fifth while Close() is still
    // walking the list. The walk goes on with the second "twice", passes over the removed entry
    // and reaches the last "first", five runs in all.
    data.Close();
    EXPECT_EQ(log, (Log{"first", "twice", "remover", "twice", "first"}));

    log.clear();
    // Takes both entries of "twice" at once. The call after it asks for a listener that is already
    // gone and changes nothing, as does the remover when it runs again in the next Close().
    data.RemoveCloseListener(&twice);
    data.RemoveCloseListener(&removed);
    data.Close();
    EXPECT_EQ(log, (Log{"first", "remover", "first"}));
    log.clear();
    data.RemoveCloseListener(&first);
    data.RemoveCloseListener(&remover);
    data.Close();
    EXPECT_TRUE(log.empty());
}

TEST_F(CGUISkinDataLifecycleTest, ClearUnregistersEachFontFileOncePerRegistration)
{
    const std::string font = FolderRoot() + "/Skin.ttf";
    std::filesystem::copy_file(MvPlatform::World::Fonts().faces.front(), font);
    CGUISkinData data(nullptr, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 2; ++i)
    {
        // Two registrations of one file leave a single entry in the list of application fonts. It
        // takes two unregistrations to remove it, so the empty list after Clear() shows that the
        // skin data gave back both.
        ASSERT_TRUE(Graphics::RegisterFontFile(font.c_str()));
        data.AddFontFile(font.c_str());
    }
    ASSERT_EQ(MvPlatform::World::Fonts().applicationFonts, Log{font});
    data.Clear();
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());
}

// A graphic whose redraw requests the test makes.
class CRequestingGraphic : public Graphics::C2DEmptyGraphics
{
public:
    explicit CRequestingGraphic(bool transparent) : C2DEmptyGraphics(transparent, true) {}
    void Request() const { RequestFullRedraw(); }
};

// The background wrapper of a skin host: empty without graphic, and deaf to a graphic it replaced.
TEST(GraphicsWrapperTest, WithoutGraphicItIsEmptyAndAReplacedGraphicIsNoLongerHeard)
{
    // Without a graphic there is nothing to hold a size, so SetSize(5, 5) leaves it at 0 by 0,
    // while SetOpacity() still answers true.
    AppEngine::GraphicsWrapper wrapper;
    EXPECT_EQ(wrapper.GetSize(), Core::C2DSize(0, 0));
    EXPECT_FALSE(wrapper.HitTest(Core::C2DPoint(0, 0)));
    EXPECT_TRUE(wrapper.IsTransparent());
    EXPECT_TRUE(wrapper.SetOpacity(0.5));
    wrapper.SetSize(Core::C2DSize(5, 5));
    EXPECT_EQ(wrapper.GetSize(), Core::C2DSize(0, 0));

    CEventLog events;
    events.Watch(wrapper.GetSizeChangedEvent(), "size");
    CRedrawCounter redraws;
    wrapper.GetRedrawRequestEvent().Connect(&redraws);

    CRequestingGraphic first(false);
    CRequestingGraphic second(true);
    // SetGraphics() hands back the graphic it replaces, null the first time and &first the second,
    // and leaves it undeleted: both graphics here are locals.
    EXPECT_EQ(wrapper.SetGraphics(&first), nullptr);
    wrapper.SetSize(Core::C2DSize(10, 10));
    EXPECT_EQ(events.Take(), Log{"size"});
    EXPECT_TRUE(wrapper.HitTest(Core::C2DPoint(5, 5)));
    EXPECT_FALSE(wrapper.IsTransparent());
    EXPECT_EQ(wrapper.SetGraphics(&second), &first);
    // Replacing fires nothing itself.
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(redraws.m_Count, 0);

    // The replaced graphic still changes and asks for a redraw, but the wrapper has left its
    // events, so neither reaches the wrapper's listeners. The same two calls on the second graphic
    // then arrive once each.
    first.SetSize(Core::C2DSize(20, 20));
    first.Request();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(redraws.m_Count, 0);
    second.SetSize(Core::C2DSize(20, 20));
    second.Request();
    EXPECT_EQ(events.Take(), Log{"size"});
    EXPECT_EQ(redraws.m_Count, 1);
    EXPECT_TRUE(wrapper.IsTransparent());
    // The wrapper was declared first and so outlives the graphics and the counter. It lets go of
    // both while they still exist.
    wrapper.SetGraphics(nullptr);
    wrapper.GetRedrawRequestEvent().DisconnectAll(&redraws);
}

} // namespace
} // namespace Morvane::Tests
