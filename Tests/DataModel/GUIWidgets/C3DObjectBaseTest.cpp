// The shared behaviour of 3D objects: drawing order inside each object's translation, the order of
// children, change notification through visible branches only, and ownership of the children.

#include "Morvane/DataModel/GUIWidgets/C3DCompositeObject.h"

#include "Object3DTestSupport.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using DataModel::GUIWidgets::C3DCompositeObject;
using Log = std::vector<std::string>;

class C3DObjectBaseTest : public Object3DTest
{
protected:
    // The caller must add the result to a parent, which then deletes it. The object writes to
    // m_Log even while it is being deleted.
    CLoggingObject* Make(const std::string& name) { return new CLoggingObject(m_Log, name); }

    void Render(DataModel::GUIWidgets::I3DObject& object)
    {
        // Leaves only the entries of this one drawing in the log.
        m_Log.clear();
        object.Render();
    }

    // As a member of the fixture it outlives the objects local to a test, whose children still
    // write to it when they are deleted.
    Log m_Log;
};

TEST_F(C3DObjectBaseTest, ChildrenDrawAfterTheirParentInsideItsTranslationAndHiddenBranchesAreSkipped)
{
    // Declared outside the block because the objects write to it as they are destroyed at the
    // block's end, and it is read after that.
    Log log;
    {
        CLoggingObject root(log, "root");
        root.SetPosition(1, 0, 0);
        CLoggingObject* a = new CLoggingObject(log, "a");
        CLoggingObject* a1 = new CLoggingObject(log, "a1");
        CLoggingObject* b = new CLoggingObject(log, "b");
        CLoggingObject* b1 = new CLoggingObject(log, "b1");
        CLoggingObject* c = new CLoggingObject(log, "c");
        root.AddChild(a, nullptr);
        a->AddChild(a1, nullptr);
        root.AddChild(b, nullptr);
        b->AddChild(b1, nullptr);
        root.AddChild(c, nullptr);
        // Translations add up along a branch: a1 ends at (1, 0, 0) + (0, 2, 0) + (0, 0, -1) = (1,
        // 2, -1). The next sibling c is at 1 + 3 = 4 with y back at 0, so a's translation must be
        // undone before c is drawn.
        a->SetPosition(0, 2, 0);
        a1->SetPosition(0, 0, -1);
        // Hides b1 too, although b1 itself stays visible.
        b->SetVisible(false);
        c->SetPosition(3, 0, 0);

        root.Render();
        EXPECT_EQ(log, (Log{"root at 1,0,0", "a at 1,2,0", "a1 at 1,2,-1", "c at 4,0,0"}));
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        for (int i = 0; i < 16; ++i)
        {
            // Elements 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix, so this expects the
            // identity.
            EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << "left as found, element " << i;
        }
        // Drops the drawing entries, so that the log read after the block holds only deletions.
        // The hidden b and b1 are among them.
        log.clear();
    }
    // The children go with their parent, each no longer listened to by it.
    EXPECT_EQ(log, (Log{"root deleted", "a deleted", "a1 deleted", "b deleted", "b1 deleted", "c deleted"}));
}

TEST_F(C3DObjectBaseTest, AChildGoesInFrontOfTheGivenOneOrAtTheEnd)
{
    C3DCompositeObject root;
    CLoggingObject* a = Make("a");
    CLoggingObject* b = Make("b");
    CLoggingObject* c = Make("c");
    CLoggingObject* d = Make("d");
    C3DCompositeObject stranger;
    // The order grows as a; then b, a; then b, a, c, since the stranger is no child of the root
    // and c goes to the end; then b, a, d, c. The null child is ignored.
    root.AddChild(a, nullptr);
    root.AddChild(b, a);
    root.AddChild(c, &stranger);
    root.AddChild(d, c);
    root.AddChild(nullptr, nullptr);
    Render(root);
    EXPECT_EQ(m_Log, (Log{"b at 0,0,0", "a at 0,0,0", "d at 0,0,0", "c at 0,0,0"}));
    m_Log.clear();
}

// Which operations on a child reach the root's changed event.
TEST_F(C3DObjectBaseTest, ChangesTravelUpThroughVisibleObjectsOnly)
{
    C3DCompositeObject root;
    C3DCompositeObject* child = new C3DCompositeObject;
    C3DCompositeObject* grandchild = new C3DCompositeObject;
    CEventLog events;
    events.Watch(root.GetChangedEvent(), "root");
    root.AddChild(child, nullptr);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"root"})) << "adding";
    child->AddChild(grandchild, nullptr);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"root"})) << "adding below";

    struct Step
    {
        const char* what;
        std::function<void()> run;
        int expected;
    };
    // The steps build on each other, so their order matters. Setting the same opacity is silent,
    // but setting the same position still notifies. Hiding and showing each raise one event, and
    // while child is hidden it also holds back what the visible grandchild reports. Showing it
    // again does not replay the changes made meanwhile.
    const Step steps[] = {
        {"opacity", [&] { grandchild->SetOpacity(0.5f); }, 1},
        {"same opacity", [&] { grandchild->SetOpacity(0.5f); }, 0},
        {"data", [&] { grandchild->NotifyChanged(); }, 1},
        {"same position", [&] { grandchild->SetPosition(0, 0, 0); }, 1},
        {"hiding", [&] { child->SetVisible(false); }, 1},
        {"hiding again", [&] { child->SetVisible(false); }, 0},
        {"opacity while hidden", [&] { child->SetOpacity(0.25f); }, 0},
        {"data while hidden", [&] { child->NotifyChanged(); }, 0},
        {"data below the hidden one", [&] { grandchild->NotifyChanged(); }, 0},
        {"opacity below the hidden one", [&] { grandchild->SetOpacity(0.75f); }, 0},
        {"showing", [&] { child->SetVisible(true); }, 1},
        {"data once shown", [&] { grandchild->NotifyChanged(); }, 1},
    };
    for (const Step& step : steps)
    {
        step.run();
        EXPECT_EQ(static_cast<int>(events.Take().size()), step.expected) << step.what;
    }
    // Hiding holds back only the notification: both opacities set during that time have been kept.
    EXPECT_EQ(child->GetOpacity(), 0.25f) << "stored while hidden";
    EXPECT_EQ(grandchild->GetOpacity(), 0.75f);
}

} // namespace
} // namespace Morvane::Tests
