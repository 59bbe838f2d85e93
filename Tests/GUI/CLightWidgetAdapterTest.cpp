// The light widget adapter: mouse routing with capture and clicks, the hit search, keys and focus,
// size and enabling in both directions, and drag and drop, through synthetic events on its targets
// and through injected input on its view.

#include "Morvane/GUI/CLightWidgetAdapter.h"

#include "LightWidgetTestSupport.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/CDragDropTargetBase.h"
#include "Morvane/GUI/CObjectClipboardExchange.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/System/CClipboard.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

// A root of 200 x 100 that hits nothing itself, with A at (10, 10) and B at (100, 10), both 50 x 50,
// in an adapter whose view lies at the top-left corner of the window's content.
class CLightWidgetAdapterTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Build();
    }

    void TearDown() override
    {
        m_Adapter.reset();
        WidgetTest::TearDown();
    }

    void Build()
    {
        m_Adapter.reset();
        m_Log.clear();
        m_Root = new CTestLightWidget(m_Log, "root", C2DRectangle(0, 0, 200, 100), kWhite);
        m_Root->m_Graphic.m_Hits = false;
        m_A = new CTestLightWidget(m_Log, "A", C2DRectangle(10, 10, 50, 50), kRed);
        m_B = new CTestLightWidget(m_Log, "B", C2DRectangle(100, 10, 50, 50), kBlue);
        m_Root->AddChild(m_A, true, nullptr);
        m_Root->AddChild(m_B, true, nullptr);
        m_Adapter = std::make_unique<GUI::CLightWidgetAdapter>(m_Root, true);
        ASSERT_TRUE(m_Adapter->CreatePlainView(Content()));
        m_Log.clear();
    }

    GUI::IMouseTarget& Mouse() { return *m_Adapter->GetMouseTarget(); }
    NSView* View() { return ViewOf(*m_Adapter); }

    void Down(int x, int y)
    {
        CPressMouseEvent event(x, y, true);
        Mouse().OnLeftButtonDown(event);
    }
    void Up(int x, int y)
    {
        CPressMouseEvent event(x, y, false);
        Mouse().OnLeftButtonUp(event);
    }
    void Move(int x, int y)
    {
        CPressMouseEvent event(x, y, false);
        Mouse().OnMouseMove(event);
    }
    void Drag(int x, int y)
    {
        CPressMouseEvent event(x, y, true);
        Mouse().OnMouseDrag(event);
    }

    LightLog m_Log;
    CTestLightWidget* m_Root = nullptr;
    CTestLightWidget* m_A = nullptr;
    CTestLightWidget* m_B = nullptr;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_Adapter;
};

TEST_F(CLightWidgetAdapterTest, TheCapturedWidgetGetsTheDragsTheReleaseAndTheClick)
{
    Move(20, 20);
    Down(20, 20);
    Drag(30, 20);
    Drag(120, 20);
    Up(120, 20);
    EXPECT_EQ(m_Log, (LightLog{"A enter 10,10", "A focus", "A down 10,10", "A drag 20,10", "A drag 110,10",
                               "A leave", "A up 110,10", "A click 110,10"}));
    m_Log.clear();
    Move(121, 20);
    EXPECT_EQ(m_Log, (LightLog{"B enter 21,10"}));
}

TEST_F(CLightWidgetAdapterTest, OnlyAReleaseUnderCaptureClicks)
{
    struct Case
    {
        C2DPoint press;
        C2DPoint release;
        LightLog expected;
    } cases[] = {
        {C2DPoint(5, 5), C2DPoint(20, 20), {"A up 10,10"}},
        {C2DPoint(20, 20), C2DPoint(20, 20), {"A focus", "A down 10,10", "A up 10,10", "A click 10,10"}},
    };
    for (const Case& c : cases)
    {
        Build();
        Down(c.press.GetX(), c.press.GetY());
        Up(c.release.GetX(), c.release.GetY());
        EXPECT_EQ(m_Log, c.expected);
    }
}

TEST_F(CLightWidgetAdapterTest, TheHitSearchPrefersLaterSiblingsAndLeavesEdgeLinesToTheParent)
{
    auto* over = new CTestLightWidget(m_Log, "C", C2DRectangle(40, 10, 40, 40), kGreen);
    m_Root->AddChild(over, true, nullptr);
    m_Root->m_Graphic.m_Hits = true;
    Down(50, 20);
    Up(50, 20);
    Down(10, 20);
    Up(10, 20);
    EXPECT_EQ(m_Log, (LightLog{"C focus", "C down 10,10", "C up 10,10", "C click 10,10", "C lose focus",
                               "root focus", "root down 10,20", "root up 10,20", "root click 10,20"}));
}

TEST_F(CLightWidgetAdapterTest, PointsOverNoLightWidgetFallThroughToTheViewsBeneath)
{
    EXPECT_FALSE(m_Adapter->AcceptsMouseAt(C2DPoint(5, 5)));
    EXPECT_TRUE(m_Adapter->AcceptsMouseAt(C2DPoint(20, 20)));

    Input::Click(Input::At(View(), 5, 5));
    EXPECT_TRUE(m_Log.empty());
    Input::Click(Input::At(View(), 20, 20));
    EXPECT_EQ(m_Log, (LightLog{"A focus", "A down 10,10", "A up 10,10", "A click 10,10"}));
}

TEST_F(CLightWidgetAdapterTest, InjectedInputFollowsThePointerAndTheWheelGoesToTheFocus)
{
    Input::MouseMove(Input::At(View(), 20, 20));
    Input::MouseMove(Input::At(View(), 120, 20));
    Input::MouseMove(Input::At(View(), 5, 5));
    EXPECT_EQ(m_Log, (LightLog{"A enter 10,10", "A move 10,10", "A leave", "B enter 20,10", "B leave"}))
        << "the move that enters B is no move of its own";
    m_Log.clear();

    Input::Click(Input::At(View(), 20, 20));
    m_Log.clear();
    Input::Wheel(Input::At(View(), 120, 20), 1);
    EXPECT_EQ(m_Log, (LightLog{"A wheel"}));
}

TEST_F(CLightWidgetAdapterTest, TheCursorIsTheMouseOverWidgetsAndNoneOverNothing)
{
    EXPECT_EQ(m_Adapter->GetCursor(), nullptr);
    Move(20, 20);
    EXPECT_EQ(m_Adapter->GetCursor(), m_A->GetCursor());
    Move(5, 5);
    EXPECT_EQ(m_Adapter->GetCursor(), nullptr);
}

TEST_F(CLightWidgetAdapterTest, RootAndAdapterFollowEachOtherInSizeAndEnabling)
{
    EXPECT_EQ(m_Adapter->GetSize(), C2DSize(200, 100));
    m_Root->m_Graphic.SetSize(C2DSize(150, 80));
    EXPECT_EQ(m_Adapter->GetSize(), C2DSize(150, 80));
    EXPECT_EQ(View()->frame().size.width, 150);
    m_Adapter->SetSize(C2DSize(120, 60));
    EXPECT_EQ(m_Root->GetSize(), C2DSize(120, 60));

    m_Root->SetEnabled(false);
    EXPECT_FALSE(m_Adapter->IsEnabled());
    m_Adapter->SetEnabled(true);
    EXPECT_TRUE(m_Root->IsEnabled());
}

TEST_F(CLightWidgetAdapterTest, RemovingAllLightWidgetsTellsTheFocusBeforeItGoes)
{
    m_A->SetFocus(true);
    ASSERT_EQ(m_Adapter->GetInputManager().GetFocus(), m_A);
    m_Log.clear();
    m_Adapter->RemoveAllLightWidgets();
    ASSERT_GE(m_Log.size(), 2U);
    EXPECT_EQ(m_Log[0], "A lose focus");
    EXPECT_EQ(m_Log, (LightLog{"A lose focus", "A deleted", "B deleted"}));
    EXPECT_EQ(m_Adapter->GetInputManager().GetFocus(), nullptr);
}

TEST_F(CLightWidgetAdapterTest, LosingTheNativeFocusDropsFocusAndCapture)
{
    Down(20, 20);
    GUI::IInputManager& manager = m_Adapter->GetInputManager();
    ASSERT_EQ(manager.GetFocus(), m_A);
    ASSERT_EQ(manager.GetCapture(), m_A);
    EXPECT_TRUE(m_Adapter->HasFocus());
    m_Window->makeFirstResponder(Content());
    EXPECT_EQ(manager.GetFocus(), nullptr);
    EXPECT_EQ(manager.GetCapture(), nullptr);
    EXPECT_EQ(m_Log.back(), "A lose focus");
}

TEST_F(CLightWidgetAdapterTest, ADropFormatRegisteredTwiceStaysUntilRemovedTwice)
{
    NSString* type = System::PasteboardTypeFromName("x-morvane/light");
    GUI::IInputManager& manager = m_Adapter->GetInputManager();
    manager.RegisterDropFormat("x-morvane/light", true);
    manager.RegisterDropFormat("x-morvane/light", true);
    EXPECT_TRUE(View()->registeredDraggedTypes()->containsObject(type));
    manager.RegisterDropFormat("x-morvane/light", false);
    EXPECT_TRUE(View()->registeredDraggedTypes()->containsObject(type));
    manager.RegisterDropFormat("x-morvane/light", false);
    NSArray* left = View()->registeredDraggedTypes();
    EXPECT_TRUE(left == nil || left->containsObject(type) == NO);
    type->release();
}

// The clipboard retains its pasteboard: it is made and gone inside the test's world.
TEST_F(CLightWidgetAdapterTest, ADropGoesToTheTargetEnteredLastNotToANewLookup)
{
    CNamedDropTarget targetA(m_Log, "a", {"x-morvane/light"});
    CNamedDropTarget targetB(m_Log, "b", {"x-morvane/light"});
    m_A->AddDropTarget(&targetA);
    m_B->AddDropTarget(&targetB);
    {
        System::CClipboard clipboard;
        GUI::CLightWidgetAdapterDropTarget drop(*m_Root);
        CPressMouseEvent overA(20, 20, true);
        CPressMouseEvent overB(120, 20, true);
        EXPECT_TRUE(drop.AcceptsDrop(C2DPoint(120, 20)));
        EXPECT_FALSE(drop.AcceptsDrop(C2DPoint(5, 5)));
        EXPECT_EQ(drop.DragEnter(clipboard, overA, GUI::kDragOperationCopy), GUI::kDragOperationCopy);
        EXPECT_EQ(drop.Drop(clipboard, overB, GUI::kDragOperationCopy), GUI::kDragOperationCopy);
    }
    EXPECT_EQ(m_Log, (LightLog{"a drag enter 10,10", "a drop 110,10"}));
    m_A->RemoveDropTarget(&targetA);
    m_B->RemoveDropTarget(&targetB);
}

class CNumber : public Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("value", m_Value);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("value", m_Value);
    }
    std::int32_t m_Value = 0;
};

TEST_F(CLightWidgetAdapterTest, ADragBetweenTwoLightWidgetsExchangesAModelObject)
{
    CNumber written;
    written.m_Value = 42;
    CNumber read;
    GUI::CObjectClipboardProvider provider(&written, "cat", "T");
    GUI::CObjectClipboardReceiver receiver(&read, "cat", "T");
    GUI::CDragDropSourceBase source;
    GUI::CDragDropTargetBase target;
    source.AddDataProvider(&provider);
    target.AddReceiver(&receiver, GUI::kDragOperationCopy | GUI::kDragOperationMove);
    m_A->AddDragSource(&source);
    m_B->AddDropTarget(&target);
    m_A->m_Mouse.m_HandlesDrags = false;

    // The view is not flipped: (20, 20) from its top-left corner is (20, 80) in its own coordinates.
    World::Drag(View(), NSPoint{20, 80}, View(), NSPoint{120, 80}, 0);
    EXPECT_EQ(read.m_Value, 42);

    m_A->RemoveDragSource(&source);
    m_B->RemoveDropTarget(&target);
}

} // namespace
} // namespace Morvane::Tests
