/*
 * Opens, resizes, closes and detaches an editor adapter over the test module's view and follows it
 * by three traces: the module's log of view calls, the pixels in the window and the number of size
 * events. Open attaches the view to the window's content view and takes over its size, and Close
 * removes it and sets the size to 0 x 0. Detach also gives up the view for good, after which Open
 * fails. The adapter is reference counted and is the view's frame as well, so a plug-in that keeps
 * the frame can make it outlive its owner.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3EditorAdapter.h"

#include "Audio/PluginHost/VST3Host/TestVST3Host.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/World/World.h"
#include "Support/AudioPluginConformance.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VST3Host::CVST3EditorAdapter;

// A host window with a 400 x 300 content view, the test module's delay with its controller, and an
// editor adapter over the controller's "editor" view, which the adapter alone holds.
class CVST3EditorAdapterTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 400, 300), 3, 2,
                                                                                  NO);
        // By default closing an NSWindow also releases it, and the release in TearDown would then
        // be one too many.
        m_Window->setReleasedWhenClosed(NO);
        m_Window->orderFront(nil);
        m_Plugin.Create();
        // Taken with the plug-in made but no view yet, so a later return to this number means that
        // the view is gone.
        m_Baseline = Control().liveObjects;
    }
    void TearDown() override
    {
        // A test that gives up the adapter itself sets the pointer to null, and this block is then
        // skipped.
        if (m_Editor != nullptr)
        {
            // Detaching an open editor still fires a size event, and the adapter may outlive the
            // release below if a frame reference is left. The counter belongs to the fixture, so
            // it is disconnected first.
            m_Editor->GetSizeChangedEvent().DisconnectAll(&m_SizeChanged);
            m_Editor->Detach();
            m_Editor->release();
        }
        // The view came from this plug-in's controller, so the adapter has let go of it before the
        // plug-in is released.
        m_Plugin.Release();
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    // The adapter over a new view; the view's creator reference is given to the adapter.
    void MakeEditor()
    {
        IPlugView* view = m_Plugin.Controller()->createView("editor");
        ASSERT_NE(nullptr, view);
        m_Editor = new CVST3EditorAdapter(view);
        m_View = view;
        // The adapter took a reference of its own when it was made, so the view survives this
        // release and m_View stays usable until Detach.
        view->release();
        m_Editor->GetSizeChangedEvent().Connect(&m_SizeChanged);
        // Drops what making the view and the adapter logged, so that a test sees only its own
        // calls.
        Control().log.clear();
    }

    MvTestVST3::Control& Control() { return m_Plugin.Control(); }
    void* Parent() { return m_Window->contentView(); }
    // Counts y downwards from the top of the content. The alpha bits are added because the pixel
    // is compared as an opaque one.
    bool Painted(int x, int y) { return World::PixelAt(m_Window, x, y) == (0xFF000000u | MvTestVST3::kEditorColor); }

    CTestVST3Plugin m_Plugin;
    NSWindow* m_Window = nil;
    CVST3EditorAdapter* m_Editor = nullptr;
    // The adapter's view, borrowed.
    IPlugView* m_View = nullptr;
    CCountingCommand m_SizeChanged;
    int32 m_Baseline = 0;
};

TEST_F(CVST3EditorAdapterTest, OpenAttachesTheViewWhichPaintsInTheWindowAndCloseRemovesIt)
{
    MakeEditor();
    EXPECT_EQ(Core::C2DSize(0, 0), m_Editor->GetSize());
    ASSERT_TRUE(m_Editor->Open(Parent()));
    // The whole log is compared, so an extra call fails too. Support for NSView is asked before
    // anything else, and the size is read both before and after attaching.
    const std::vector<std::string> order = {"view isPlatformTypeSupported NSView", "view getSize",
                                            "view attached parent NSView", "view getSize"};
    EXPECT_EQ(order, Control().log);
    EXPECT_EQ(Core::C2DSize(300, 200), m_Editor->GetSize());
    // The size is read twice, but going from 0 x 0 to 300 x 200 counts as one change.
    EXPECT_EQ(1, m_SizeChanged.m_Count);

    // The view sits at the bottom left of the unflipped 400 x 300 content: pixels x 0..299, y 100..299.
    World::Display();
    EXPECT_TRUE(Painted(0, 100));
    EXPECT_TRUE(Painted(299, 299));
    // These two pixels lie one step outside the painted corners: x 300 is past the width of 300,
    // and y 99 is above the top edge at 300 - 200 = 100.
    EXPECT_FALSE(Painted(300, 299));
    EXPECT_FALSE(Painted(0, 99));

    Control().log.clear();
    m_Editor->Close();
    EXPECT_EQ(std::vector<std::string>{"view removed"}, Control().log);
    EXPECT_EQ(Core::C2DSize(0, 0), m_Editor->GetSize());
    EXPECT_EQ(2, m_SizeChanged.m_Count);
    m_Editor->Close();
    EXPECT_EQ(2, m_SizeChanged.m_Count) << "the size was 0 x 0 already";
    EXPECT_EQ(std::vector<std::string>{"view removed"}, Control().log) << "the view is no longer attached";
    World::Display();
    EXPECT_FALSE(Painted(0, 100));

    // Opened again, the same view comes back; opened while open, it is removed before it is attached
    // again, so that it never shows twice.
    ASSERT_TRUE(m_Editor->Open(Parent()));
    Control().log.clear();
    ASSERT_TRUE(m_Editor->Open(Parent()));
    const auto removed = std::find(Control().log.begin(), Control().log.end(), "view removed");
    const auto attached = std::find(Control().log.begin(), Control().log.end(), "view attached parent NSView");
    // Iterators into one log compare by position. If "view removed" were not found, its iterator
    // would be the end, which is less than nothing, and the check would fail.
    EXPECT_LT(removed, attached);
    World::Display();
    EXPECT_TRUE(Painted(0, 100));
}

TEST_F(CVST3EditorAdapterTest, AFailedOpenIsStillClosedAndAViewWithoutNSViewIsNeverAttached)
{
    MakeEditor();
    Control().failAttached = true;
    EXPECT_FALSE(m_Editor->Open(Parent()));
    // An attach that failed is still undone: the view was told to attach, so it is also told that
    // it is removed.
    m_Editor->Close();
    EXPECT_EQ("view removed", Control().log.back());

    Control().failAttached = false;
    Control().viewNSView = false;
    Control().log.clear();
    EXPECT_FALSE(m_Editor->Open(Parent()));
    m_Editor->Close();
    // The refusal comes before getSize and attached, so Close has nothing to undo and the log
    // keeps its one entry.
    EXPECT_EQ(std::vector<std::string>{"view isPlatformTypeSupported NSView"}, Control().log);
    EXPECT_EQ(Core::C2DSize(0, 0), m_Editor->GetSize());

    // Without a view there is nothing to open.
    auto* empty = new CVST3EditorAdapter(nullptr);
    EXPECT_FALSE(empty->Open(Parent()));
    empty->Close();
    EXPECT_EQ(0u, empty->release());
}

TEST_F(CVST3EditorAdapterTest, ResizeRequestsOfItsOwnViewChangeTheSize)
{
    MakeEditor();
    ASSERT_TRUE(m_Editor->Open(Parent()));
    Control().log.clear();
    // Opening has already fired an event, so the checks below count from here.
    const int opened = m_SizeChanged.m_Count;
    EXPECT_EQ(kResultOk, Control().requestResize(300, 200));
    EXPECT_EQ(opened, m_SizeChanged.m_Count) << "the current size";
    EXPECT_EQ(kResultOk, Control().requestResize(350, 250));
    EXPECT_EQ(Core::C2DSize(350, 250), m_Editor->GetSize());
    EXPECT_EQ(opened + 1, m_SizeChanged.m_Count);
    EXPECT_EQ((std::vector<std::string>{"view resizeView 300 200 0", "view resizeView 350 250 0"}), Control().log)
        << "the view is not called back";

    // The rectangle is a valid one, so the calls with a wrong view can fail only because of the
    // view. Had one been accepted, the size would now be 50 x 60.
    ViewRect rect{0, 0, 50, 60};
    EXPECT_EQ(kInvalidArgument, m_Editor->resizeView(m_View, nullptr));
    IPlugView* other = m_Plugin.Controller()->createView("editor");
    EXPECT_EQ(kInvalidArgument, m_Editor->resizeView(other, &rect));
    EXPECT_EQ(kInvalidArgument, m_Editor->resizeView(nullptr, &rect));
    other->release();
    EXPECT_EQ(Core::C2DSize(350, 250), m_Editor->GetSize());
    EXPECT_EQ(opened + 1, m_SizeChanged.m_Count);
}

TEST_F(CVST3EditorAdapterTest, AllFacesShareOneCountAndThePlugInsLastReleaseDeletesIt)
{
    // Set before MakeEditor because the view receives its frame while the adapter is made, without
    // any Open.
    Control().viewHoldsFrame = true;
    MakeEditor();
    void* face = nullptr;
    EXPECT_EQ(kNoInterface, m_Editor->queryInterface(IPlugView::iid, &face));
    EXPECT_EQ(nullptr, face);
    ASSERT_EQ(kResultOk, m_Editor->queryInterface(IPlugFrame::iid, &face));
    auto* frame = static_cast<IPlugFrame*>(face);
    // The adapter has several bases, so the query must return the address of its IPlugFrame part.
    EXPECT_EQ(static_cast<IPlugFrame*>(m_Editor), frame);
    ASSERT_EQ(kResultOk, m_Editor->queryInterface(FUnknown::iid, &face));
    auto* unknown = static_cast<FUnknown*>(face);
    // The creator's, the view's, and the two asked for.
    EXPECT_EQ(5u, frame->addRef());
    // Releases through different interfaces lower the same count, from 5 to 3. What remains is the
    // creator's reference, the view's, and the one that frame keeps to the end.
    EXPECT_EQ(4u, unknown->release());
    EXPECT_EQ(3u, m_Editor->release());

    // The owner detaches and goes; the frame reference the plug-in keeps is then the last.
    m_Editor->GetSizeChangedEvent().DisconnectAll(&m_SizeChanged);
    m_Editor->Detach();
    // Letting go of the view makes it drop the frame, which takes the count from 3 to 2.
    EXPECT_EQ("view releases frame 2", Control().log.back());
    EXPECT_EQ(m_Baseline, Control().liveObjects) << "the adapter held the view's last reference";
    EXPECT_EQ(1u, m_Editor->release());
    // The creator's reference is spent, so TearDown must not use the pointer again.
    m_Editor = nullptr;
    EXPECT_EQ(0u, frame->release());
}

TEST_F(CVST3EditorAdapterTest, DetachRemovesAnOpenViewAndZoomAndUpdateDoNothing)
{
    MakeEditor();
    EXPECT_FALSE(m_Editor->SetZoom(2.0));
    ASSERT_TRUE(m_Editor->Open(Parent()));
    Control().log.clear();
    const int opened = m_SizeChanged.m_Count;
    // Neither asks the view for its size nor fires an event, even while the editor is open.
    m_Editor->UpdateSize();
    EXPECT_TRUE(Control().log.empty());
    EXPECT_EQ(opened, m_SizeChanged.m_Count);

    m_Editor->Detach();
    // The view is removed from its parent before it loses its frame. The size falls to 0 x 0 on
    // the way, which is the one further event.
    EXPECT_EQ((std::vector<std::string>{"view removed", "view setFrame null"}), Control().log);
    EXPECT_EQ(opened + 1, m_SizeChanged.m_Count);
    // The view goes at Detach already, while the adapter still has its creator's reference.
    EXPECT_EQ(m_Baseline, Control().liveObjects);
    World::Display();
    EXPECT_FALSE(Painted(0, 100));
    EXPECT_FALSE(m_Editor->Open(Parent())) << "no view any more";
}

} // namespace
} // namespace Morvane::Tests
