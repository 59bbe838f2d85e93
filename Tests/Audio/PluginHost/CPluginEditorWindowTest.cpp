/*
 * Drives the plug-in editor window in a simulated AppKit world, where the clock, the keys and the
 * pixels are under the test's control. Fake editors write their open and close calls to a log held
 * by the fixture, which shows the order across several editors, and a hook inside Open lets a test
 * look at the window halfway through its creation. A derived fixture adds a host window with an
 * owner widget for the parent and key-forwarding tests. The last fixture loads a VST 2 test bundle
 * and shows its effect's own view in the window.
 */
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTEditorAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/System/Bundles.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/AppKit/WindowPixels.h"
#include "Platform/CoreFoundation/CFRunLoop.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::PluginHost::CPluginEditorWindow;
using Core::C2DSize;

// An editor that records its calls in a log shared with other editors, so that tests see their order.
class CFakeEditor : public Audio::Plugin::IPluginEditor
{
public:
    // The log is kept by reference and must outlive the editor; the tests pass the fixture's
    // member.
    CFakeEditor(std::string name, std::vector<std::string>& log, C2DSize size = C2DSize(320, 180))
        : m_Name(std::move(name)), m_Log(log), m_Size(size)
    {
    }

    C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    // Logs the call and keeps the parent before running the hook, and does so even when the answer
    // will be false. An editor that refuses to open therefore still counts as having a parent
    // until Close.
    bool Open(void* parentView) override
    {
        m_Log.push_back(m_Name + " open");
        m_Parent = parentView;
        if (m_OnOpen)
        {
            m_OnOpen();
        }
        return m_Opens;
    }
    void Close() override
    {
        // Logs a close only while a parent is set, so a repeated Close, or one without an Open,
        // adds nothing to the log.
        if (m_Parent != nullptr)
        {
            m_Log.push_back(m_Name + " close");
        }
        m_Parent = nullptr;
    }
    bool SetZoom(double) override { return false; }
    void UpdateSize() override { ++m_Updates; }

    // The plug-in asks for a new size.
    void Resize(C2DSize size)
    {
        // The size is stored before the event goes out, because a listener that asks GetSize
        // during the notification must get the new one.
        m_Size = size;
        m_SizeChanged.Notify();
    }
    void* Parent() const { return m_Parent; }
    int Updates() const { return m_Updates; }
    void OnOpen(std::function<void()> action) { m_OnOpen = std::move(action); }
    void SetOpens(bool opens) { m_Opens = opens; }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
    C2DSize m_Size;
    Core::CEventProvider m_SizeChanged;
    void* m_Parent = nullptr;
    int m_Updates = 0;
    bool m_Opens = true;
    std::function<void()> m_OnOpen;
};

// Gives an empty string when there is no native window or no title, so it can be called at any
// stage of the window's life.
std::string NativeTitle(CPluginEditorWindow& window)
{
    auto* native = static_cast<NSWindow*>(window.GetNativeHandle());
    return native != nil && native->title() != nil ? native->title()->UTF8String() : "";
}

// Counts the timers of the whole simulated run loop, so a test has to compare with a count taken
// before its window existed.
size_t TimerCount()
{
    return World::RunLoopState().timers.size();
}

class CPluginEditorWindowTest : public NativeWorldTest
{
protected:
    // As a fixture member the log outlives the editors and windows that are local to a test body.
    std::vector<std::string> m_Log;
};

TEST_F(CPluginEditorWindowTest, TitleReadsLoadingWhileCreatedThenPrefixAndPluginName)
{
    struct Case
    {
        const char* name;
        bool withSource;
        std::string title;
    };
    // An empty plug-in name and a missing info object both fall back to the same generic name, and
    // the prefix is put in front either way.
    for (const Case& c : {Case{"Echo Box", true, "Slot 1: Echo Box"}, Case{"", true, "Slot 1: Plug-In"},
                          Case{nullptr, false, "Slot 1: Plug-In"}})
    {
        CFakeEditor editor("a", m_Log);
        CPluginEditorWindow window(nullptr);
        window.SetTitlePrefix("Slot 1: ");
        std::string whileCreated;
        // Runs inside the editor's Open, when the native window already exists but the final title
        // is not yet set.
        editor.OnOpen([&] { whileCreated = NativeTitle(window); });
        const DataModel::CObjectInfo info(c.name);
        ASSERT_TRUE(window.SetEditor(&editor, c.withSource ? &info : nullptr, nullptr));
        EXPECT_EQ("Loading...", whileCreated);
        EXPECT_EQ(c.title, NativeTitle(window));
    }
}

TEST_F(CPluginEditorWindowTest, IsTitledClosableAndMinimisableButNeitherResizableNorZoomable)
{
    EXPECT_EQ(35u, CPluginEditorWindow::kStyleFlags);
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(nullptr);
    ASSERT_TRUE(window.SetEditor(&editor, nullptr, nullptr));
    auto* native = static_cast<NSWindow*>(window.GetNativeHandle());
    EXPECT_EQ(NSTitledWindowMask | NSClosableWindowMask | NSMiniaturizableWindowMask, native->styleMask());
    // The button is still there but disabled, so the test asks for its state and not for its
    // absence.
    NSButton* zoom = native->standardWindowButton(NSWindowZoomButton);
    ASSERT_NE(nil, zoom);
    EXPECT_FALSE(zoom->isEnabled());
}

TEST_F(CPluginEditorWindowTest, TheSamePrefixLeavesTheTitleAlone)
{
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(nullptr);
    window.SetTitlePrefix("A - ");
    const DataModel::CObjectInfo info("Gate");
    ASSERT_TRUE(window.SetEditor(&editor, &info, nullptr));
    // A title set by hand serves as a marker: it survives only if setting an equal prefix does not
    // rebuild the title.
    window.SetTitle("set by hand");
    window.SetTitlePrefix("A - ");
    EXPECT_EQ("set by hand", NativeTitle(window));
    // A changed prefix rebuilds the title from the prefix and the plug-in name, which replaces the
    // one set by hand.
    window.SetTitlePrefix("B - ");
    EXPECT_EQ("B - Gate", NativeTitle(window));
}

TEST_F(CPluginEditorWindowTest, ContentTakesTheEditorSizeAtOnceAndOnEachRequest)
{
    CFakeEditor editor("a", m_Log, C2DSize(320, 180));
    CPluginEditorWindow window(nullptr);
    ASSERT_TRUE(window.SetEditor(&editor, nullptr, nullptr));
    EXPECT_EQ(C2DSize(320, 180), window.GetContentWidget()->GetSize());
    editor.Resize(C2DSize(500, 240));
    EXPECT_EQ(C2DSize(500, 240), window.GetContentWidget()->GetSize());
    // No simulated time has passed, so the new size came through the size event and not through a
    // periodic update.
    EXPECT_EQ(0, editor.Updates());
}

TEST_F(CPluginEditorWindowTest, IdlesTheEditorEvery50MsWhileTheNativeWindowLives)
{
    const size_t timers = TimerCount();
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(nullptr);
    ASSERT_TRUE(window.SetEditor(&editor, nullptr, nullptr));
    // Exactly one timer is added for the window.
    EXPECT_EQ(timers + 1, TimerCount());
    // The steps meet the period at its edge: nothing at 49 ms, one call at 50 ms, and two more by
    // 150 ms.
    World::Advance(49);
    EXPECT_EQ(0, editor.Updates());
    World::Advance(1);
    EXPECT_EQ(1, editor.Updates());
    World::Advance(100);
    EXPECT_EQ(3, editor.Updates());

    // Destroying the native window closes the editor and removes the timer, although the window
    // object and the editor object both live on.
    window.DestroyNative();
    EXPECT_EQ((std::vector<std::string>{"a open", "a close"}), m_Log);
    EXPECT_EQ(timers, TimerCount());
    // At the old period this would bring four more calls, so an unchanged count shows that the
    // updates have ended.
    World::Advance(200);
    EXPECT_EQ(3, editor.Updates());
}

TEST_F(CPluginEditorWindowTest, AnEditorThatDoesNotOpenLeavesATitledEmptyWindow)
{
    CFakeEditor editor("a", m_Log);
    editor.SetOpens(false);
    CPluginEditorWindow window(nullptr);
    const DataModel::CObjectInfo info("Broken");
    // SetEditor still answers true when the editor's Open answers false; the window stays, with
    // its title.
    EXPECT_TRUE(window.SetEditor(&editor, &info, nullptr));
    EXPECT_EQ("Broken", NativeTitle(window));
    // The periodic update runs for this editor as well, whether or not it opened.
    World::Advance(50);
    EXPECT_EQ(1, editor.Updates());
}

TEST_F(CPluginEditorWindowTest, ReplacingTheEditorClosesTheOldOneFirstAndStopsItsRequests)
{
    CFakeEditor first("a", m_Log, C2DSize(100, 100));
    CFakeEditor second("b", m_Log, C2DSize(200, 150));
    CPluginEditorWindow window(nullptr);
    ASSERT_TRUE(window.SetEditor(&first, nullptr, nullptr));
    ASSERT_TRUE(window.SetEditor(&second, nullptr, nullptr));
    // The old editor is closed before the new one opens, so the two are never open in the window
    // together.
    EXPECT_EQ((std::vector<std::string>{"a open", "a close", "b open"}), m_Log);
    EXPECT_EQ(&second, window.GetEditor());
    // The replaced editor still exists and can still send its size event, but the content must
    // keep the second editor's 200 by 150.
    first.Resize(C2DSize(640, 480));
    EXPECT_EQ(C2DSize(200, 150), window.GetContentWidget()->GetSize());

    // A null editor closes the window and answers false.
    EXPECT_FALSE(window.SetEditor(nullptr, nullptr, nullptr));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_EQ("b close", m_Log.back());
}

TEST_F(CPluginEditorWindowTest, KeepsTheVisibilityItHadBeforeTheEditorWasSet)
{
    for (const bool visible : {false, true})
    {
        CFakeEditor editor("a", m_Log);
        CPluginEditorWindow window(nullptr);
        // Show comes before SetEditor, so the wanted visibility has to carry over to the window
        // that shows the editor.
        window.Show(visible);
        ASSERT_TRUE(window.SetEditor(&editor, nullptr, nullptr));
        EXPECT_EQ(visible, window.IsVisible());
        // The native window is asked as well, so the window object's own record cannot hide a
        // mismatch.
        EXPECT_EQ(visible, static_cast<bool>(static_cast<NSWindow*>(window.GetNativeHandle())->isVisible()));
    }
}

// The widget that hosts a plug-in slot, in a window of its own, with a keyboard target the test gives.
class COwnerWidget : public GUI::CWidget
{
public:
    bool CreateNative(GUI::IWidget* parent) override { return CreatePlainView(parent); }
    // Uses the base widget's target until a test supplies one.
    GUI::IKeyboardTarget* GetKeyboardTarget() override
    {
        return m_Keys != nullptr ? m_Keys : CWidget::GetKeyboardTarget();
    }
    void SetKeys(GUI::IKeyboardTarget* keys) { m_Keys = keys; }

private:
    // A borrowed pointer; the widget does not free it.
    GUI::IKeyboardTarget* m_Keys = nullptr;
};

// Sends every key back to the editor window, as an owner that forwards keys to its window would.
class CBouncingKeys : public GUI::IKeyboardTarget
{
public:
    explicit CBouncingKeys(CPluginEditorWindow& window) : m_Window(window) {}
    void OnKeyDown(GUI::IKeyEvent& event) override
    {
        ++downs;
        // PassKeyDown is used because it reports whether the key was taken, which OnKeyDown,
        // returning nothing, cannot. The call re-enters this method while the window still
        // forwards, and an answer is added only once the nested call has returned.
        answers.push_back(m_Window.GetKeyboardTarget() != nullptr &&
                          dynamic_cast<CPluginEditorWindow::CWindowKeyEvents*>(m_Window.GetKeyboardTarget())
                              ->PassKeyDown(event));
    }
    void OnKeyUp(GUI::IKeyEvent& event) override
    {
        ++ups;
        // Key-up goes back through the plain interface, so only the number of passes can be
        // checked for it.
        m_Window.GetKeyboardTarget()->OnKeyUp(event);
    }
    void OnKeyOther(GUI::IKeyEvent&) override {}
    bool AcceptsKeyEvent(GUI::IKeyEvent&) override { return true; }
    void OnFocus(GUI::IEvent&) override {}
    void OnLoseFocus(GUI::IEvent&) override {}

    int downs = 0;
    int ups = 0;
    // What each nested pass back into the window answered, innermost first.
    std::vector<bool> answers;

private:
    CPluginEditorWindow& m_Window;
};

class CPluginEditorWindowOwnerTest : public CPluginEditorWindowTest
{
protected:
    void SetUp() override
    {
        // The world is set up first, then the host window, and then the owner, which needs a
        // created window to be placed in.
        CPluginEditorWindowTest::SetUp();
        m_Host = std::make_unique<GUI::CGenericWindow>(GUI::CWindow::kStyleTitleBar);
        ASSERT_TRUE(m_Host->Create(static_cast<void*>(nullptr)));
        m_Owner = std::make_unique<COwnerWidget>();
        ASSERT_TRUE(m_Owner->CreateInWindow(m_Host.get()));
    }
    void TearDown() override
    {
        // Goes in the reverse order: the widget before its window, and both before the world ends.
        // A test may already have deleted the owner; resetting an empty pointer does nothing.
        m_Owner.reset();
        m_Host.reset();
        CPluginEditorWindowTest::TearDown();
    }

    std::unique_ptr<GUI::CGenericWindow> m_Host;
    std::unique_ptr<COwnerWidget> m_Owner;
};

TEST_F(CPluginEditorWindowOwnerTest, OpensAsAChildOfTheOwnersWindow)
{
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(m_Owner.get());
    ASSERT_TRUE(window.Open(&editor, nullptr, m_Owner.get()));
    // The editor window's native parent is the window the owner sits in, found through the owner
    // widget.
    EXPECT_EQ(m_Host->GetNativeHandle(),
              static_cast<void*>(static_cast<NSWindow*>(window.GetNativeHandle())->parentWindow()));
    // The editor gets the content widget's native view as its parent, not the window itself.
    EXPECT_EQ(window.GetContentWidget()->GetNativeHandle(), editor.Parent());
}

TEST_F(CPluginEditorWindowOwnerTest, AnOwnerInNoNativeWindowCreatesNothing)
{
    COwnerWidget loose;
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(&loose);
    // The widget was never created in a window, so Open fails early: no window is made, and the
    // empty log shows that the editor was not asked to open.
    EXPECT_FALSE(window.Open(&editor, nullptr, &loose));
    EXPECT_FALSE(window.IsCreated());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CPluginEditorWindowOwnerTest, KeysReachTheOwnerAtMostTwoPassesDeep)
{
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(m_Owner.get());
    CBouncingKeys keys(window);
    m_Owner->SetKeys(&keys);
    ASSERT_TRUE(window.Open(&editor, nullptr, m_Owner.get()));
    window.SetFocus(true);

    // The window forwards the key to the owner (1), the owner sends it back and receives it again
    // (2), and the next return is refused, which ends what would otherwise be endless recursion.
    World::Input::KeyDown(U'k');
    EXPECT_EQ(2, keys.downs);
    // The third pass back was refused; the second, which reached the owner, answered true.
    EXPECT_EQ((std::vector<bool>{false, true}), keys.answers);
    World::Input::KeyUp(U'k');
    EXPECT_EQ(2, keys.ups);
    // Key-down and key-up count apart: the counters are back at rest.
    World::Input::KeyDown(U'k');
    // Two more deliveries on top of the first two. A depth count left raised by the earlier
    // key-down or key-up would have cut this short.
    EXPECT_EQ(4, keys.downs);
}

TEST_F(CPluginEditorWindowOwnerTest, KeysStopReachingAnOwnerThatWasDeleted)
{
    CFakeEditor editor("a", m_Log);
    CPluginEditorWindow window(m_Owner.get());
    CBouncingKeys keys(window);
    m_Owner->SetKeys(&keys);
    ASSERT_TRUE(window.Open(&editor, nullptr, m_Owner.get()));
    window.SetFocus(true);
    // The owner goes while the window is still open and was built with a plain pointer to it. The
    // key target is a separate object that lives on, so its counters can be read afterwards.
    m_Owner.reset();
    World::Input::KeyDown(U'k');
    World::Input::KeyUp(U'k');
    EXPECT_EQ(0, keys.downs);
    EXPECT_EQ(0, keys.ups);
}

// Loading keeps the bundle object for the life of the process: it is made before the world marks
// what the test leaves alive.
class CPluginEditorWindowVST2Test : public CPluginEditorWindowTest
{
protected:
    void SetUp() override
    {
        // Done before the base SetUp, so the bundle object is already there when the world takes
        // stock of what is alive.
        System::ReleaseBundle(System::LoadBundle(MV_TEST_VST2_BUNDLE));
        CPluginEditorWindowTest::SetUp();
    }
};

// The VST 2 test effect's own editor in Cocoa-view mode, through its loaded adapter.
TEST_F(CPluginEditorWindowVST2Test, ShowsTheTestEffectsViewAtItsSize)
{
    // Opening the module here gives access to its control function. The loader shares one image
    // per library, so settings made through it reach the effect that the adapter created.
    void* module = dlopen(TestVST2Module(MV_TEST_VST2_BUNDLE).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, module) << dlerror();
    auto control = reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"));
    Core::CCharString reason;
    auto adapter = Audio::VSTHost::CreateVSTPluginAdapter(MV_TEST_VST2_BUNDLE, 0, &reason);
    ASSERT_NE(nullptr, adapter) << reason.GetString();
    // The answer and the rectangle are set before the window asks for the editor, which is when
    // they take effect.
    control()->SetCanDo(adapter->GetEffect(), "hasCockosViewAsConfig",
                        Audio::VSTHost::CVSTEditorAdapter::kCocoaViewAnswer);
    // The rectangle lists top, left, bottom and right, so 120 is the height and 200 the width, and
    // the content size below reads 200 by 120.
    control()->SetEditorRect(adapter->GetEffect(), true, ERect{0, 0, 120, 200});
    {
        // The inner scope ends the window before the adapter is released, because the window shows
        // an editor that belongs to the adapter.
        CPluginEditorWindow window(nullptr);
        ASSERT_TRUE(window.SetEditor(adapter->GetEditor(), nullptr, nullptr));
        EXPECT_EQ(C2DSize(200, 120), window.GetContentWidget()->GetSize());
        // The view has to be drawn before its pixels can be read.
        World::Display();
        auto* native = static_cast<NSWindow*>(window.GetNativeHandle());
        const std::uint32_t colour = 0xFF000000u | MvTestVST2::kEditorColor;
        EXPECT_EQ(colour, World::PixelAt(native, 0, 0));
        // The first and the last pixel of a 200 by 120 area; both in the editor's colour show that
        // the view reaches the opposite corners.
        EXPECT_EQ(colour, World::PixelAt(native, 199, 119));
    }
    // The adapter goes before the module handle is closed, since the effect's code lives in that
    // module.
    adapter.reset();
    dlclose(module);
}

} // namespace
} // namespace Morvane::Tests
