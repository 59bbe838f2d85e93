#include "Morvane/Audio/PluginHost/AUHost/CAUEditorAdapter.h"

#include "Audio/PluginHost/AUHost/TestAUHost.h"
#include "Fakes/AudioUnit/MvTestAUViews.h"
#include "Morvane/GUI/OSXGUIUtilsCarbonWindows.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/Carbon/Carbon.h"
#include "Platform/World/World.h"
#include "Support/AudioPluginConformance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::AUHost::CAUEditorAdapter;

MvTestAU::Views& TestAUViews()
{
    auto control = reinterpret_cast<MvTestAU::FakeViewControlProc>(
        System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kFakeViewControlName));
    return *control();
}

// A host window whose 400 x 300 content holds the parent view at (20, 30), 300 x 200; the delay unit,
// its view component registered, and its editor adapter.
class CAUEditorAdapterTest : public TestAUFixture
{
protected:
    void SetUp() override
    {
        TestAUFixture::SetUp();
        Views().Reset();
        if (m_RegisterViewComponent)
        {
            auto factory = reinterpret_cast<AudioComponentFactoryFunction>(
                System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kCarbonViewFactoryName));
            World::AU().Register(MvTestAU::kCarbonViewDescription, MvTestAU::kCarbonViewName, factory);
        }
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 500, 400, 300), 3, 2,
                                                                                  NO);
        m_Window->setReleasedWhenClosed(NO);
        m_View = NSView::alloc()->initWithFrame(NSMakeRect(20, 30, 300, 200));
        m_Window->contentView()->addSubview(m_View);
        m_View->release();
        m_Window->orderFront(nil);
        m_Unit = NewUnit();
        m_Editor = std::make_unique<CAUEditorAdapter>(m_Unit);
        m_Editor->GetSizeChangedEvent().Connect(&m_SizeChanged);
    }
    void TearDown() override
    {
        m_Editor->GetSizeChangedEvent().DisconnectAll(&m_SizeChanged);
        m_Editor.reset();
        AudioComponentInstanceDispose(m_Unit);
        m_Window->close();
        m_Window->release();
        TestAUFixture::TearDown();
    }

    static MvTestAU::Views& Views() { return TestAUViews(); }
    std::size_t ParentSubviews() { return m_View->subviews()->count(); }
    WindowRef CarbonWindowRef() const
    {
        return static_cast<WindowRef>(m_Editor->GetCarbonWindow() != nullptr
                                          ? GUI::OSXGUIUtils::GetWindowRef(m_Editor->GetCarbonWindow())
                                          : nullptr);
    }
    // The window server's record of the Carbon window; false when there is none.
    bool CarbonRecord(CGWindowRecord& found) const
    {
        WindowRef carbon = CarbonWindowRef();
        for (const CGWindowRecord& record : World::Windows())
        {
            if (carbon != nullptr && record.number == carbon->Number())
            {
                found = record;
                return true;
            }
        }
        return false;
    }
    // The view the view component made, under the Carbon window's root.
    HIViewRef CarbonView() const
    {
        HIViewRef root = HIViewGetRoot(CarbonWindowRef());
        return root != nullptr && !root->Subviews().empty() ? root->Subviews()[0] : nullptr;
    }

    bool m_RegisterViewComponent = true;
    NSWindow* m_Window = nil;
    NSView* m_View = nil;
    AudioUnit m_Unit = nullptr;
    std::unique_ptr<CAUEditorAdapter> m_Editor;
    CCountingCommand m_SizeChanged;
};

TEST_F(CAUEditorAdapterTest, HasEditorWithACocoaDescriptionOrViewComponents)
{
    const struct
    {
        bool cocoa;
        bool carbon;
        bool expected;
    } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    for (const auto& row : cases)
    {
        Views().cocoa = row.cocoa;
        Views().carbon = row.carbon;
        EXPECT_EQ(CAUEditorAdapter::HasEditor(m_Unit), row.expected) << row.cocoa << row.carbon;
    }
    EXPECT_FALSE(CAUEditorAdapter::HasEditor(nullptr));
}

TEST_F(CAUEditorAdapterTest, ADescriptionOfNoClassesWithoutViewComponentsHasAnEditorThatDoesNotOpen)
{
    Views().cocoaClasses.clear();
    Views().carbon = false;
    EXPECT_TRUE(CAUEditorAdapter::HasEditor(m_Unit));
    const std::size_t windows = World::Windows().size();
    EXPECT_FALSE(m_Editor->Open(m_View));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(m_SizeChanged.m_Count, 0);
    EXPECT_EQ(ParentSubviews(), 0u);
    EXPECT_EQ(World::Windows().size(), windows);
}

TEST_F(CAUEditorAdapterTest, TheFirstUsableFactoryMakesTheViewThatPaintsInTheParent)
{
    const std::size_t windows = World::Windows().size();
    ASSERT_TRUE(m_Editor->Open(m_View));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(MvTestAU::kCocoaViewWidth, MvTestAU::kCocoaViewHeight));
    EXPECT_EQ(m_SizeChanged.m_Count, 1);
    EXPECT_EQ(ParentSubviews(), 1u);
    EXPECT_EQ(World::Windows().size(), windows) << "no Carbon window";
    EXPECT_EQ(Views().carbonViewsMade, 0);

    // The parent's rows 70 to 269 from the content's top; the 200 x 100 view at its bottom-left.
    World::Display();
    EXPECT_EQ(World::PixelAt(m_Window, 20, 170), MvTestAU::kCocoaViewColour);
    EXPECT_EQ(World::PixelAt(m_Window, 219, 269), MvTestAU::kCocoaViewColour);
    EXPECT_NE(World::PixelAt(m_Window, 220, 269), MvTestAU::kCocoaViewColour);
    EXPECT_NE(World::PixelAt(m_Window, 20, 169), MvTestAU::kCocoaViewColour);

    m_Editor->Close();
    EXPECT_EQ(ParentSubviews(), 0u);
    World::Display();
    EXPECT_NE(World::PixelAt(m_Window, 20, 170), MvTestAU::kCocoaViewColour);
}

TEST_F(CAUEditorAdapterTest, UnusableFactoryClassesAreSkipped)
{
    const char* unusable[] = {"MvTestAUNoSuchClass", MvTestAU::kNotConformingViewClass, MvTestAU::kViewlessViewClass,
                              // Registered by the process, not by the description's bundle.
                              "NSView"};
    for (const char* first : unusable)
    {
        Views().cocoaClasses = {first, MvTestAU::kViewFactoryClass};
        EXPECT_TRUE(m_Editor->Open(m_View)) << first;
        EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(MvTestAU::kCocoaViewWidth, MvTestAU::kCocoaViewHeight)) << first;
        EXPECT_EQ(ParentSubviews(), 1u) << first;
        m_Editor->Close();
    }
    EXPECT_EQ(Views().carbonViewsMade, 0);
}

TEST_F(CAUEditorAdapterTest, WithoutACocoaViewTheCarbonViewOpensInAChildWindowOverTheParent)
{
    Views().cocoaClasses = {MvTestAU::kNotConformingViewClass, MvTestAU::kViewlessViewClass};
    ASSERT_TRUE(m_Editor->Open(m_View));
    EXPECT_EQ(Views().carbonViewsMade, 1);
    EXPECT_EQ(Views().carbonViewSize.x, 320);
    EXPECT_EQ(Views().carbonViewSize.y, 200);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(320, 200));
    EXPECT_EQ(m_SizeChanged.m_Count, 1);
    EXPECT_EQ(ParentSubviews(), 0u);
    ASSERT_NE(CarbonView(), nullptr);
    EXPECT_TRUE(CarbonView()->Visible());

    CGWindowRecord record;
    ASSERT_TRUE(CarbonRecord(record));
    EXPECT_EQ(record.parent, m_Window->windowNumber());
    EXPECT_TRUE(record.visible) << "shown, as its owning window is visible";
    // Over the parent view: its top-left corner at (100 + 20, 500 + 300 - 230) up, 230 on the screen down.
    Rect bounds{};
    ASSERT_EQ(GetWindowContentBounds(CarbonWindowRef(), &bounds), noErr);
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.right - bounds.left, 300);
    EXPECT_EQ(bounds.bottom - bounds.top, 200);

    m_Window->orderOut(nil);
    ASSERT_TRUE(CarbonRecord(record));
    EXPECT_FALSE(record.visible);
    m_Window->orderFront(nil);
    ASSERT_TRUE(CarbonRecord(record));
    EXPECT_TRUE(record.visible);
}

TEST_F(CAUEditorAdapterTest, ACarbonViewThatFailsLeavesItsWindowUntilClose)
{
    Views().cocoa = false;
    Views().carbonViewFails = true;
    const std::size_t windows = World::Windows().size();
    EXPECT_FALSE(m_Editor->Open(m_View));
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_NE(m_Editor->GetCarbonWindow(), nullptr);
    EXPECT_EQ(World::Windows().size(), windows + 1);
    m_Editor->Close();
    EXPECT_EQ(m_Editor->GetCarbonWindow(), nullptr);
    EXPECT_EQ(World::Windows().size(), windows);
}

class CAUEditorAdapterWithoutViewComponentTest : public CAUEditorAdapterTest
{
protected:
    CAUEditorAdapterWithoutViewComponentTest() { m_RegisterViewComponent = false; }
};

TEST_F(CAUEditorAdapterWithoutViewComponentTest, AViewComponentThatCannotBeFoundOpensNothing)
{
    Views().cocoa = false;
    const std::size_t windows = World::Windows().size();
    EXPECT_FALSE(m_Editor->Open(m_View));
    EXPECT_EQ(m_Editor->GetCarbonWindow(), nullptr);
    EXPECT_EQ(World::Windows().size(), windows);
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
}

TEST_F(CAUEditorAdapterTest, OpeningTwiceGivesOneViewAndCloseFiresOnceForZero)
{
    ASSERT_TRUE(m_Editor->Open(m_View));
    ASSERT_TRUE(m_Editor->Open(m_View));
    EXPECT_EQ(ParentSubviews(), 1u);
    const int fired = m_SizeChanged.m_Count;
    m_Editor->Close();
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(m_SizeChanged.m_Count, fired + 1);
    m_Editor->Close();
    EXPECT_EQ(m_SizeChanged.m_Count, fired + 1);

    Views().cocoa = false;
    const std::size_t windows = World::Windows().size();
    ASSERT_TRUE(m_Editor->Open(m_View));
    ASSERT_TRUE(m_Editor->Open(m_View));
    EXPECT_EQ(World::Windows().size(), windows + 1);
    EXPECT_EQ(Views().carbonViewsMade, 2);
    m_Editor.reset();
    EXPECT_EQ(World::Windows().size(), windows) << "the editor's end closes its window";
    m_Editor = std::make_unique<CAUEditorAdapter>(m_Unit);
}

TEST_F(CAUEditorAdapterTest, UpdateSizeNoticesACarbonViewThatGrewOnlyInHeight)
{
    Views().cocoa = false;
    ASSERT_TRUE(m_Editor->Open(m_View));
    const int fired = m_SizeChanged.m_Count;
    m_Editor->UpdateSize();
    EXPECT_EQ(m_SizeChanged.m_Count, fired);
    const HIRect taller{{0, 0}, {320, 260}};
    ASSERT_EQ(HIViewSetFrame(CarbonView(), &taller), noErr);
    m_Editor->UpdateSize();
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(320, 260));
    EXPECT_EQ(m_SizeChanged.m_Count, fired + 1);
}

TEST_F(CAUEditorAdapterTest, UpdateSizeFollowsTheCocoaViewAndZoomIsRefused)
{
    ASSERT_TRUE(m_Editor->Open(m_View));
    auto* view = static_cast<NSView*>(m_View->subviews()->objectAtIndex(0));
    view->setFrame(NSMakeRect(0, 0, 250, 150));
    m_Editor->UpdateSize();
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(250, 150));
    for (double factor : {0.5, 1.0, 2.0})
    {
        EXPECT_FALSE(m_Editor->SetZoom(factor));
    }
    EXPECT_EQ(m_Editor->GetSize(), Core::C2DSize(250, 150));
}

} // namespace
} // namespace Morvane::Tests
