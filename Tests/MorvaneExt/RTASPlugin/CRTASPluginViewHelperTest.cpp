// The editor in the host's window: the view helper's lifetime, the size query, the kit's views,
// attaching to a host window, re-attaching and detaching, following the editor's size and opacity, and
// passing unhandled keys on to the host's main window.

#include "FakeEditor.h"
#include "FakeProduct.h"
#include "HostedProcess.h"

#include "MorvaneExt/RTASPlugin/CRTASPluginViewHelper.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/Input.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Core::C2DSize;
using namespace MvPlatform;

// The instance is driven through the host interface and the results are read back from window
// records. Teardown order matters: the instance goes first, then the host windows its child may
// still be attached to, then the product state.
class RTASPluginViewHelperTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // A fresh product state has no editor factory, so a test that sets none gets a process
        // without a view helper.
        FakeProduct() = FakeProductState();
    }
    void TearDown() override
    {
        m_Hosted.reset();
        for (WindowRef window : m_HostWindows)
        {
            ReleaseWindow(window);
        }
        // The editor factory captures the fixture, so it is dropped before the fixture dies; left
        // in the shared state it would hold a dangling pointer.
        FakeProduct() = FakeProductState();
        NativeWorldTest::TearDown();
    }

    // An instance whose core has the fake editor, at the given size.
    void MakeWithEditor(const C2DSize& size)
    {
        // The size is captured by value because the factory runs after this lambda is stored, when
        // the process is built. m_Editor only observes the editor, to steer and inspect it.
        FakeProduct().createEditor = [this, size]
        {
            m_Editor = new CFakeEditor();
            m_Editor->m_Size = size;
            return m_Editor;
        };
        // The factory must be in place by now, since the process asks for its editor while it is
        // being made.
        m_Hosted = std::make_unique<CHostedProcess>();
    }

    // A shown host document window with its content at (left, top) of the screen, 400 x 300.
    WindowRef NewHostWindow(short left, short top)
    {
        // Rect runs top, left, bottom, right, so (100, 100) becomes {100, 100, 400, 500}. The sums
        // are promoted to int, and the braces refuse to narrow them without the casts.
        const Rect bounds{top, left, static_cast<short>(top + 300), static_cast<short>(left + 400)};
        WindowRef window = nullptr;
        EXPECT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window), noErr);
        ShowWindow(window);
        m_HostWindows.push_back(window);
        return window;
    }

    // Dereferences without a check, so it may only be called while an instance with an editor is
    // alive.
    CRTASPluginViewHelper& Helper() { return *m_Hosted->Process().GetViewHelper(); }
    // Looked up on each call, since a detach leaves nil here and the next attach makes a different
    // native window.
    NSWindow* Child() { return static_cast<NSWindow*>(Helper().GetWindow().GetNativeHandle()); }

    std::unique_ptr<CHostedProcess> m_Hosted;
    // Stale once m_Hosted is reset, because the editor goes with its process; the next
    // MakeWithEditor sets it again.
    CFakeEditor* m_Editor = nullptr;
    std::vector<WindowRef> m_HostWindows;
};

TEST_F(RTASPluginViewHelperTest, OnlyACoreWithAnEditorGetsAViewHelperAndItsEventsGoWithIt)
{
    m_Hosted = std::make_unique<CHostedProcess>();
    EXPECT_EQ(m_Hosted->Process().GetViewHelper(), nullptr);
    m_Hosted.reset();

    // The events outlive the editor here, so they can be fired once the process is gone.
    CFakeEditor::CEvents events;
    FakeProduct().createEditor = [this, &events]
    {
        m_Editor = new CFakeEditor(&events);
        return m_Editor;
    };
    m_Hosted = std::make_unique<CHostedProcess>();
    ASSERT_NE(m_Hosted->Process().GetViewHelper(), nullptr);
    WindowRef host = NewHostWindow(100, 100);
    // A closed helper ignores size changes, so the editor is attached first; otherwise a handler
    // left connected could go unnoticed below.
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    m_Hosted.reset();
    // Under ASan a command left connected would be a use after free here.
    events.sizeChanged.Notify();
    events.opacityChanged.Notify();
}

TEST_F(RTASPluginViewHelperTest, TheSizeQueryOpensTheEditorOffScreenAndStaysClosed)
{
    MakeWithEditor(C2DSize(320, 200));
    // Starting from -1 makes a zero in top or left proof that the query wrote it.
    Rect size{-1, -1, -1, -1};
    ASSERT_EQ(m_Hosted->Host().GetEditorSize(&size), kRTASNoError);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.bottom, 200);
    EXPECT_EQ(size.right, 320);
    // One opening is recorded although the helper reports closed afterwards: the editor is opened
    // to be measured and then closed again.
    ASSERT_EQ(m_Editor->m_OpenedIn.size(), 1U);
    auto* offscreen = static_cast<NSView*>(m_Editor->m_OpenedIn[0]);
    EXPECT_EQ(offscreen, Helper().GetOffscreenView());
    EXPECT_EQ(offscreen->window(), nil) << "the off-screen view has no window";
    EXPECT_FALSE(Helper().IsOpened());

    // A later attach opens it again, in the child window.
    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    ASSERT_EQ(m_Editor->m_OpenedIn.size(), 2U);
    ASSERT_NE(Child(), nil);
    EXPECT_EQ(m_Editor->m_OpenedIn[1], Child()->contentView());
    EXPECT_TRUE(Helper().IsOpened());
}

// Each side is held within 1 to 16384, which fits the signed 16-bit fields of Rect. A width of
// 40000 comes back as 16384, a height of 16385 loses one pixel, 16384 passes unchanged, and 0 and
// -5 both become 1.
TEST_F(RTASPluginViewHelperTest, TheSizeQueryLimitsEachSideToWhatTheHostsRectangleHolds)
{
    // Cast to 16 bits, 40,000 pixels came out as -25,536 and 70,000 as 4,464.
    struct SCase
    {
        C2DSize m_Editor;
        short m_Bottom;
        short m_Right;
    };
    // Sizes are given as width by height but the expectations as bottom, then right, so 40000 x
    // 300 expects 300 first and 16384 second.
    for (const SCase& test : {SCase{C2DSize(40000, 300), 300, 16384}, SCase{C2DSize(200, 70000), 16384, 200},
                              SCase{C2DSize(16384, 16385), 16384, 16384}, SCase{C2DSize(0, -5), 1, 1}})
    {
        MakeWithEditor(test.m_Editor);
        Rect size{-1, -1, -1, -1};
        ASSERT_EQ(m_Hosted->Host().GetEditorSize(&size), kRTASNoError);
        EXPECT_EQ(size.top, 0);
        EXPECT_EQ(size.left, 0);
        EXPECT_EQ(size.bottom, test.m_Bottom)
            << test.m_Editor.GetWidth() << " x " << test.m_Editor.GetHeight();
        EXPECT_EQ(size.right, test.m_Right) << test.m_Editor.GetWidth() << " x " << test.m_Editor.GetHeight();
        // Assigning a new process over the old one would build the second before destroying the
        // first; the reset keeps one alive at a time.
        m_Hosted.reset();
    }
}

TEST_F(RTASPluginViewHelperTest, WithoutAnEditorTheKitAnswersItsOwnEmptyView)
{
    m_Hosted = std::make_unique<CHostedProcess>();
    Rect size{-1, -1, -1, -1};
    // Without an editor the answer is 0 x 0, not the 1 x 1 that an editor of size (0, -5) gets.
    ASSERT_EQ(m_Hosted->Host().GetEditorSize(&size), kRTASNoError);
    EXPECT_EQ(size.top, 0);
    EXPECT_EQ(size.left, 0);
    EXPECT_EQ(size.bottom, 0);
    EXPECT_EQ(size.right, 0);
    EXPECT_EQ(m_Hosted->Host().GetEditorSize(nullptr), kRTASBadArgument);
}

TEST_F(RTASPluginViewHelperTest, TheKitViewKeepsTheEditorAndIsAttachedToThePortFirst)
{
    MakeWithEditor(C2DSize(50, 40));
    WindowRef host = NewHostWindow(100, 100);
    CGrafPtr port = GetWindowPort(host);
    m_Hosted->Host().AttachEditorWindow(port);
    // The kit hands back its own view type, so the cast proves that the plug-in's view class was
    // created.
    auto* view = dynamic_cast<CRTASPluginView*>(m_Hosted->Process().GetEditorView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetEditor(), m_Editor);
    EXPECT_EQ(view->GetPort(), port);
    // No expectation follows; the call just has to return without crashing.
    view->Draw();
}

TEST_F(RTASPluginViewHelperTest, AttachingPutsTheBorderlessChildAboveTheWrappedHostWindow)
{
    MakeWithEditor(C2DSize(120, 80));
    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));

    NSWindow* wrapper = Helper().GetHostWindow();
    ASSERT_NE(wrapper, nil);
    EXPECT_EQ(wrapper->windowRef(), host);
    NSWindow* child = Child();
    ASSERT_NE(child, nil);
    // The checks read the window server's record, so they cover what was applied and not just what
    // the NSWindow object was told.
    const CGWindowRecord* record = CGWindowServer::Find(static_cast<int>(child->windowNumber()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, CMyRTASWindow::kTitle);
    EXPECT_EQ(record->styleMask, 0U);
    EXPECT_FALSE(record->hasShadow);
    EXPECT_TRUE(record->excludedFromWindowsMenu);
    EXPECT_EQ(record->parent, host->Number());
    EXPECT_TRUE(record->visible);
    EXPECT_EQ(record->content.size.width, 120);
    EXPECT_EQ(record->content.size.height, 80);
    // The comparison includes the order: the editor is opened before it is shown.
    EXPECT_EQ(m_Editor->m_Calls, (std::vector<std::string>{"open", "show"}));
    EXPECT_EQ(CGWindowServer::Find(host->Number())->alpha, 1.0);
    const std::string className = class_getName(object_getClass(child));
    // With position 0, rfind can match only at the start, so a result of 0 means the class name
    // begins with this prefix.
    EXPECT_EQ(className.rfind("CGUIWindow_", 0), 0U) << className;

    // Front to back: the child's record lies directly above the host's.
    const std::vector<CGWindowRecord> windows = World::Windows();
    auto at = [&](int number)
    {
        return std::find_if(windows.begin(), windows.end(),
                            [number](const CGWindowRecord& r) { return r.number == number; }) -
               windows.begin();
    };
    // The child's index plus one must be the host's, which leaves no room for a window between
    // them.
    EXPECT_EQ(at(static_cast<int>(child->windowNumber())) + 1, at(host->Number()));
}

TEST_F(RTASPluginViewHelperTest, TheChildSitsAtTheHostContentMovedByTheNegativePortOrigin)
{
    const struct
    {
        short top, left;
        // dx is the move to the right and dy the move down. An origin of top -20, left -10 shifts
        // the child 10 right and 20 down; the positive origin 5, 3 shifts nothing.
        double dx, dy;
    } cases[] = {{-20, -10, 10, 20}, {5, 3, 0, 0}};
    MakeWithEditor(C2DSize(120, 80));
    WindowRef host = NewHostWindow(100, 100);
    const CGRect hostContent = CGWindowServer::Find(host->Number())->content;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.top << ", " << c.left);
        const Rect bounds{c.top, c.left, static_cast<short>(c.top + 300), static_cast<short>(c.left + 400)};
        // The bounds must change before the attach, which takes the port's origin to place the
        // child.
        SetPortBounds(GetWindowPort(host), &bounds);
        m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
        const CGRect content = CGWindowServer::Find(static_cast<int>(Child()->windowNumber()))->content;
        // The records keep bottom-left screen coordinates: a move down lowers the top edge.
        EXPECT_EQ(content.origin.x, hostContent.origin.x + c.dx);
        // Top edges are compared, as origin plus height, because the child is 80 high and the host
        // 300. With dy 20 the child's top lies 20 lower than the host's.
        EXPECT_EQ(content.origin.y + content.size.height,
                  hostContent.origin.y + hostContent.size.height - c.dy);
        // Detaching ends each case, so the next attach places a new child from the changed bounds.
        m_Hosted->Host().AttachEditorWindow(nullptr);
    }
}

TEST_F(RTASPluginViewHelperTest, APortOfNoWindowChangesNothingAndANullPortDetaches)
{
    MakeWithEditor(C2DSize(120, 80));
    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    const NSInteger first = Child()->windowNumber();

    // The address of a plain int is no window's port, so the attach must leave the current child
    // and its open editor as they were.
    int notAPort = 0;
    m_Hosted->Host().AttachEditorWindow(&notAPort);
    EXPECT_EQ(Child()->windowNumber(), first);
    EXPECT_TRUE(Helper().IsOpened());

    m_Hosted->Host().AttachEditorWindow(nullptr);
    EXPECT_EQ(Child(), nil);
    EXPECT_EQ(Helper().GetHostWindow(), nil);
    EXPECT_FALSE(Helper().IsOpened());
    // No record is left at all, so the child was destroyed and not merely hidden.
    EXPECT_EQ(CGWindowServer::Find(static_cast<int>(first)), nullptr);

    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    ASSERT_NE(Child(), nil);
    EXPECT_NE(Child()->windowNumber(), first) << "a new native window";
}

TEST_F(RTASPluginViewHelperTest, ReattachingMovesTheChildToTheNewHostWindow)
{
    MakeWithEditor(C2DSize(120, 80));
    WindowRef first = NewHostWindow(100, 100);
    WindowRef second = NewHostWindow(300, 200);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(first));
    const NSInteger number = Child()->windowNumber();
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(second));
    // The unchanged number shows that a direct move to another host keeps the native child and
    // changes its parent, whereas a detach in between yields a new window.
    EXPECT_EQ(Child()->windowNumber(), number);
    EXPECT_EQ(Helper().GetHostWindow()->windowRef(), second);
    EXPECT_EQ(CGWindowServer::Find(static_cast<int>(number))->parent, second->Number());
}

TEST_F(RTASPluginViewHelperTest, ThePortOffsetCountsOnlyForANonPositiveOrigin)
{
    const struct
    {
        short top, left;
        // dx is -left and dy is -top, but only when both are zero or less. In {5, -10} the
        // positive top also cancels the left part, so the offset is 0, 0 and not 10, 0.
        int dx, dy;
    } cases[] = {{-20, -10, 10, 20}, {0, 0, 0, 0}, {5, -10, 0, 0}, {-20, 3, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.top << ", " << c.left);
        const Morvane::Core::C2DPoint offset =
            CRTASPluginViewHelper::PortOffset(Rect{c.top, c.left, 100, 100});
        EXPECT_EQ(offset.GetX(), c.dx);
        EXPECT_EQ(offset.GetY(), c.dy);
    }
}

TEST_F(RTASPluginViewHelperTest, SizeChangesWhileAttachedReachTheKitViewAndTheHost)
{
    MakeWithEditor(C2DSize(120, 80));
    // A change while closed is not forwarded, but it is not lost either: the attach below reads
    // the editor's current 130 x 90.
    m_Editor->Resize(C2DSize(130, 90));
    EXPECT_EQ(m_Hosted->Host().GetHostLogSize(), 0) << "closed: nothing";

    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    // The pointer is kept across the resize below, where the same record must show the new size.
    const CGWindowRecord* record = CGWindowServer::Find(static_cast<int>(Child()->windowNumber()));
    EXPECT_EQ(record->content.size.width, 130) << "the attach takes the current size";

    m_Editor->Resize(C2DSize(130, 90));
    EXPECT_EQ(m_Hosted->Host().GetHostLogSize(), 0) << "unchanged: nothing";

    m_Editor->Resize(C2DSize(250, 150));
    const Rect rect = m_Hosted->Process().GetEditorView()->GetRect();
    EXPECT_EQ(rect.bottom, 150);
    EXPECT_EQ(rect.right, 250);
    EXPECT_EQ(record->content.size.width, 250);
    EXPECT_EQ(record->content.size.height, 150);
    ASSERT_EQ(m_Hosted->Host().GetHostLogSize(), 1);
    SRTASHostMessage message{};
    ASSERT_EQ(m_Hosted->Host().GetHostLogEntry(0, &message), kRTASNoError);
    // Eight 32-bit words take 32 bytes, and a 16-bit value at offset 32 brings the message to 34.
    ASSERT_EQ(message.size, 34);
    std::uint32_t words[8];
    // Copying avoids relying on the alignment of the byte buffer. Comparing the words with integer
    // constants means they are expected in the machine's own byte order.
    std::memcpy(words, message.bytes, sizeof(words));
    const std::uint32_t reference = m_Hosted->Process().GetHostReference();
    EXPECT_EQ(words[0], reference);
    EXPECT_EQ(words[1], 0x53455456U); // 'SETV'
    EXPECT_EQ(words[2], 0x574E5253U); // 'WNRS'
    EXPECT_EQ(words[3], 0x4447444EU); // 'DGDN'
    EXPECT_EQ(words[4], 0x50726F63U); // 'Proc'
    EXPECT_EQ(words[5], reference);
    EXPECT_EQ(words[6], 0U);
    EXPECT_EQ(words[7], 0U);
    std::int16_t value = 0;
    std::memcpy(&value, message.bytes + 32, sizeof(value));
    EXPECT_EQ(value, 38);
}

// Global because the method implementation below is a plain function that can capture nothing; the
// test clears it before the calls it counts.
std::vector<CGFloat> alphaCalls;

void RecordAlpha(id self, SEL selector, CGFloat alpha)
{
    alphaCalls.push_back(alpha);
    // Starting the lookup at NSWindow runs the real setter. Without this the alpha would be
    // recorded but not applied, and sending the message to self would come back here without end.
    objc_super super{self, NSWindow::class_()};
    objc_msgSendSuper<void>(&super, selector, alpha);
}

TEST_F(RTASPluginViewHelperTest, OpacityChangesSetTheHostWindowAlphaThroughZero)
{
    MakeWithEditor(C2DSize(120, 80));
    WindowRef host = NewHostWindow(100, 100);
    // Set directly, with no change event, so the attach itself has to pick the opacity up.
    m_Editor->m_Opacity = 0.5;
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    EXPECT_EQ(CGWindowServer::Find(host->Number())->alpha, 0.5);

    // A subclass that only adds a method may be put on the wrapper in place.
    Class recording = objc_allocateClassPair(NSWindow::class_(), "MvAlphaRecordingWindow", 0);
    class_addMethod(recording, sel_registerName("setAlphaValue:"), &RecordAlpha, "");
    objc_registerClassPair(recording);
    NSWindow* wrapper = Helper().GetHostWindow();
    object_setClass(wrapper, recording);
    alphaCalls.clear();
    m_Editor->ChangeOpacity(0.25);
    // One change makes two calls, first 0 and then the new value; the window record alone would
    // show just the final 0.25.
    EXPECT_EQ(alphaCalls, (std::vector<CGFloat>{0, 0.25}));
    EXPECT_EQ(CGWindowServer::Find(host->Number())->alpha, 0.25);
    // The wrapper gets its class back before the pair is disposed, since a live object must not
    // refer to a freed class.
    object_setClass(wrapper, NSWindow::class_());
    objc_disposeClassPair(recording);
}

TEST_F(RTASPluginViewHelperTest, UnhandledKeyDownsGoToTheHostsMainCarbonWindow)
{
    MakeWithEditor(C2DSize(120, 80));
    // The host's main window, shown first so that it lies behind the editor's host window.
    WindowRef main = NewHostWindow(20, 20);
    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    // Key events go to the key window, so the child must be key before the key is pressed.
    Child()->makeKeyWindow();
    ASSERT_EQ(NSApp->keyWindow(), Child());

    World::Input::KeyDown(U'a');
    EXPECT_EQ(ActiveCarbonWindowNumber(), main->Number());
    EXPECT_EQ(NSApp->keyWindow(), nil);
    const std::vector<World::CarbonKey> keys = World::CarbonKeyLog();
    ASSERT_EQ(keys.size(), 1U) << "handled once, by the main window only";
    EXPECT_EQ(keys[0].window, main->Number());
    EXPECT_EQ(keys[0].characters, "a");

    // A key-up takes the window's own handling, which leaves the main window alone.
    Child()->makeKeyWindow();
    World::Input::KeyUp(U'a');
    EXPECT_EQ(ActiveCarbonWindowNumber(), 0);
    // The log is not cleared in between, so the one entry is still that of the key-down above.
    EXPECT_EQ(World::CarbonKeyLog().size(), 1U);
}

TEST_F(RTASPluginViewHelperTest, WithoutAShownMainWindowAKeyDownIsDropped)
{
    MakeWithEditor(C2DSize(120, 80));
    const Rect bounds{20, 20, 220, 320};
    WindowRef hiddenMain = nullptr;
    // Created directly because NewHostWindow would also show it; it is added to the list by hand
    // so that TearDown still releases it.
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &hiddenMain), noErr);
    m_HostWindows.push_back(hiddenMain);
    WindowRef host = NewHostWindow(100, 100);
    m_Hosted->Host().AttachEditorWindow(GetWindowPort(host));
    Child()->makeKeyWindow();

    World::Input::KeyDown(U'a');
    EXPECT_TRUE(World::CarbonKeyLog().empty());
    EXPECT_EQ(ActiveCarbonWindowNumber(), 0);
    EXPECT_EQ(NSApp->keyWindow(), Child()) << "the wrapped host window was not activated";
    EXPECT_TRUE(World::Beeps().empty()) << "dropped, not handled by the framework window";
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
