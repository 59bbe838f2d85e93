/*
 * Opens the editor of a test effect through CVSTEditorAdapter and checks the opcodes the effect
 * receives, the windows or pixels that appear and the number of size events. The effect's answer
 * to one canDo question decides whether the editor gets a Carbon window over the parent view or a
 * view inside it. Sizes reach the adapter in two ways: it reads the effect's rectangle, or the
 * effect sends a request that the fixture's route passes on. An answer or rectangle meant for Open
 * has to be set before that call.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTEditorAdapter.h"

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/World/World.h"
#include "Support/AudioPluginConformance.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VSTHost::CVSTEditorAdapter;

// A host window whose content holds the parent view at (20, 30), 200 x 100, the test effect and its
// editor adapter.
class CVSTEditorAdapterTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 400, 300), 3, 2,
                                                                                  NO);
        // TearDown both closes and releases the window. If closing released it too, that later
        // release would be one too many.
        m_Window->setReleasedWhenClosed(NO);
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(20, 30, 200, 100));
        m_Window->contentView()->addSubview(m_View);
        // The content view retains its subview, so this gives up the reference from alloc. From
        // here m_View is a plain pointer that lives as long as the window's content keeps the
        // view.
        m_View->release();
        m_Window->orderFront(nil);
        m_Host = std::make_unique<CTestVST2Host>();
        m_Editor = std::make_unique<CVSTEditorAdapter>(m_Host->Effect());
        m_Editor->GetSizeChangedEvent().Connect(&m_SizeChanged);
        // The size requests, routed as the plug-in adapter routes them.
        m_Host->SetRoute([this](std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr, float,
                                std::intptr_t& answer) {
            if (opcode == audioMasterSizeWindow)
            {
                // The request itself counts as proof that the effect reports its sizes, so the
                // adapter is told so before it gets the size. Index carries the width and value
                // the height: 320 and 240 become a 320 x 240 editor.
                m_Editor->SetSizeNotified(true);
                m_Editor->SetSizeFromPlugin(index, static_cast<int>(value));
                answer = 1;
                return true;
            }
            // Other canDo questions fall through to the final return and leave the answer
            // untouched.
            if (opcode == audioMasterCanDo && ptr != nullptr && std::string(static_cast<const char*>(ptr)) == "sizeWindow")
            {
                m_Editor->SetSizeNotified(true);
                answer = 1;
                return true;
            }
            return false;
        });
        // An ERect lists top, left, bottom, right, so these numbers mean 400 wide and 300 high.
        Control().SetEditorRect(Effect(), true, ERect{0, 0, 300, 400});
    }
    void TearDown() override
    {
        // The counter leaves the event while the adapter still exists, and the adapter goes before
        // the host that owns the effect it was built on.
        m_Editor->GetSizeChangedEvent().DisconnectAll(&m_SizeChanged);
        m_Editor.reset();
        m_Host.reset();
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    AEffect* Effect() { return m_Host->Effect(); }
    MvTestVST2::IControl& Control() { return m_Host->Control(); }
    // The record of the editor's Carbon window in the window server.
    const CGWindowRecord* EditorRecord()
    {
        auto* carbon = static_cast<WindowRef>(GUI::OSXGUIUtils::GetWindowRef(m_Editor->GetEditorWindow()));
        // Static, so that the returned pointer outlives the call. The next call overwrites the
        // list, so a record must not be kept across two calls; the tests fetch it again after each
        // change.
        static std::vector<CGWindowRecord> windows;
        windows = World::Windows();
        for (const CGWindowRecord& record : windows)
        {
            if (carbon != nullptr && record.number == carbon->Number())
            {
                return &record;
            }
        }
        return nullptr;
    }

    NSWindow* m_Window = nil;
    NSView* m_View = nil;
    std::unique_ptr<CTestVST2Host> m_Host;
    std::unique_ptr<CVSTEditorAdapter> m_Editor;
    CCountingCommand m_SizeChanged;
};

TEST_F(CVSTEditorAdapterTest, CarbonModePlacesAHiddenChildWindowOverTheViewAndOpensInIt)
{
    Control().ClearCalls(Effect());
    EXPECT_TRUE(m_Editor->Open(m_View));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(400, 300));
    // The rectangle is read twice, before and after effEditOpen, but the second reading gives the
    // same size and fires no second event.
    EXPECT_EQ(m_SizeChanged.m_Count, 1);
    ASSERT_NE(m_Editor->GetEditorWindow(), nullptr);
    const auto opens = m_Host->Calls(effEditOpen);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].ptr, GUI::OSXGUIUtils::GetWindowRef(m_Editor->GetEditorWindow()));
    const std::vector<std::int32_t> order = {effEditGetRect, effCanDo, effEditOpen, effEditGetRect};
    EXPECT_EQ(m_Host->Opcodes(), order);
    EXPECT_STREQ(m_Host->Calls(effCanDo)[0].text, "hasCockosViewAsConfig");

    const CGWindowRecord* record = EditorRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->parent, m_Window->windowNumber());
    EXPECT_EQ(record->carbonClass, 6u) << "the class of the parent view's window";
    EXPECT_TRUE(record->visible) << "shown, as the host window is visible";
    // Over the view: its top-left corner at (100 + 20, 280 + 300 - 130) on the screen, y down.
    Rect bounds{};
    // The view's top edge is 30 + 100 = 130 above the bottom of the content, thus 500 + 130 = 630
    // up the screen. With y down that is 450, so the expected numbers rest on a screen 1080 high.
    ASSERT_EQ(GetWindowContentBounds(static_cast<WindowRef>(GUI::OSXGUIUtils::GetWindowRef(m_Editor->GetEditorWindow())),
                                     &bounds),
              noErr);
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 450);
}

TEST_F(CVSTEditorAdapterTest, TheCarbonWindowHidesAndShowsWithTheHostWindow)
{
    m_Editor->Open(m_View);
    m_Window->orderOut(nil);
    // A hidden window must still have its record; hiding changes the visible flag and does not
    // remove the window.
    ASSERT_NE(EditorRecord(), nullptr);
    EXPECT_FALSE(EditorRecord()->visible);
    m_Window->orderFront(nil);
    EXPECT_TRUE(EditorRecord()->visible);
}

TEST_F(CVSTEditorAdapterTest, CocoaViewModeOpensInTheParentViewWithoutAWindow)
{
    // Set before Open, which asks this question to choose the mode.
    Control().SetCanDo(Effect(), "hasCockosViewAsConfig", CVSTEditorAdapter::kCocoaViewAnswer);
    const std::size_t windows = World::Windows().size();
    Control().ClearCalls(Effect());
    m_Editor->Open(m_View);
    ASSERT_EQ(m_Host->Calls(effEditOpen).size(), 1u);
    EXPECT_EQ(m_Host->Calls(effEditOpen)[0].ptr, m_View);
    EXPECT_EQ(m_Editor->GetEditorWindow(), nullptr);
    EXPECT_EQ(World::Windows().size(), windows);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(400, 300));
    // The effect's own view paints inside the parent view: the view's top-left corner is at (20, 170)
    // of the window's content, which is 300 high, and its 200 x 100 bounds clip the editor.
    World::Display();
    const std::uint32_t editor = 0xFF000000u | MvTestVST2::kEditorColor;
    // The clipped area covers x 20 to 219 and y 170 to 269, where 170 is 300 - 30 - 100. These two
    // pixels are its opposite corners; the next three lie one pixel outside. The editor is 400 x
    // 300, so without clipping it would also cover (220, 269).
    EXPECT_EQ(World::PixelAt(m_Window, 20, 170), editor);
    EXPECT_EQ(World::PixelAt(m_Window, 219, 269), editor);
    EXPECT_NE(World::PixelAt(m_Window, 19, 170), editor);
    EXPECT_NE(World::PixelAt(m_Window, 220, 269), editor);
    EXPECT_NE(World::PixelAt(m_Window, 20, 169), editor);
    // Closing takes the effect's view away.
    m_Editor->Close();
    World::Display();
    EXPECT_NE(World::PixelAt(m_Window, 20, 170), editor);
}

TEST_F(CVSTEditorAdapterTest, IdlePollsTheRectangleUntilTheEffectReportsItsSize)
{
    m_Editor->Open(m_View);
    Control().ClearCalls(Effect());
    Control().SetEditorRect(Effect(), true, ERect{10, 20, 110, 220});
    m_Editor->UpdateSize();
    // Both idle opcodes come before the rectangle is read, so the effect can still change its size
    // while idling.
    EXPECT_EQ(m_Host->Opcodes(), (std::vector<std::int32_t>{effIdle, effEditIdle, effEditGetRect}));
    // Width is right minus left, 220 - 20, and height is bottom minus top, 110 - 10. An origin
    // other than zero must not leak into the size.
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(200, 100));
    EXPECT_EQ(m_SizeChanged.m_Count, 2);

    // The effect asks whether the host follows its size requests: polling stops for good.
    EXPECT_EQ(Control().CallHost(Effect(), audioMasterCanDo, 0, 0, const_cast<char*>("sizeWindow"), 0.0f), 1);
    Control().ClearCalls(Effect());
    // A rectangle that differs from the current size: had the adapter still polled, the size would
    // turn into 50 x 50.
    Control().SetEditorRect(Effect(), true, ERect{0, 0, 50, 50});
    m_Editor->UpdateSize();
    EXPECT_EQ(m_Host->Opcodes(), (std::vector<std::int32_t>{effIdle, effEditIdle}));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(200, 100));
    Control().CallHost(Effect(), audioMasterSizeWindow, 320, 240, nullptr, 0.0f);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(320, 240));
    EXPECT_EQ(m_SizeChanged.m_Count, 3);
    // Repeating the size already held must not fire the event again.
    Control().CallHost(Effect(), audioMasterSizeWindow, 320, 240, nullptr, 0.0f);
    EXPECT_EQ(m_SizeChanged.m_Count, 3);
    // The Carbon window follows the new size over the view.
    Rect bounds{};
    ASSERT_EQ(GetWindowContentBounds(static_cast<WindowRef>(GUI::OSXGUIUtils::GetWindowRef(m_Editor->GetEditorWindow())),
                                     &bounds),
              noErr);
    EXPECT_EQ(bounds.left, 120);
}

TEST_F(CVSTEditorAdapterTest, NoRectangleKeepsTheSizeAndFiresNothing)
{
    // The effect now reports no rectangle, so neither Open nor the later poll has a size to take
    // over.
    Control().SetEditorRect(Effect(), false, ERect{});
    m_Editor->Open(m_View);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(m_SizeChanged.m_Count, 0);
    m_Editor->UpdateSize();
    EXPECT_EQ(m_SizeChanged.m_Count, 0);
}

TEST_F(CVSTEditorAdapterTest, CloseSendsNothingUnlessOpenAndThenClosesTheWindow)
{
    Control().ClearCalls(Effect());
    m_Editor->Close();
    // Closing an editor that was never opened must not reach the effect, which has had no
    // effEditOpen to match.
    EXPECT_EQ(Control().GetCallCount(Effect()), 0);
    EXPECT_EQ(m_SizeChanged.m_Count, 0);
    EXPECT_FALSE(m_Editor->SetZoom(2.0));

    const std::size_t windows = World::Windows().size();
    m_Editor->Open(m_View);
    EXPECT_EQ(World::Windows().size(), windows + 1);
    Control().ClearCalls(Effect());
    m_Editor->Close();
    EXPECT_EQ(m_Host->Opcodes(), (std::vector<std::int32_t>{effEditClose}));
    EXPECT_EQ(m_Editor->GetEditorWindow(), nullptr);
    EXPECT_EQ(World::Windows().size(), windows);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
    // One event came from Open, going to 400 x 300, and one from Close, going back to 0 x 0. The
    // second Close finds the size already zero and adds none.
    EXPECT_EQ(m_SizeChanged.m_Count, 2);
    m_Editor->Close();
    EXPECT_EQ(m_SizeChanged.m_Count, 2);
}

} // namespace
} // namespace Morvane::Tests
