#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/World/World.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MvPlatform;

namespace
{

class CGWindowServerTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        for (int number : m_Made)
        {
            CGWindowServer::Destroy(number);
        }
        NativeWorldTest::TearDown();
    }

    int Window(CGWindowLevel level = 0)
    {
        const int number = CGWindowServer::Create(NSMakeRect(0, 0, 10, 10), NSMakeRect(0, 0, 10, 10), 0);
        CGWindowServer::Find(number)->level = level;
        m_Made.push_back(number);
        return number;
    }

    std::vector<int> m_Made;
};

std::vector<int> NumbersOfWorldWindows()
{
    std::vector<int> numbers;
    for (const CGWindowRecord& record : World::Windows())
    {
        numbers.push_back(record.number);
    }
    return numbers;
}

TEST_F(CGWindowServerTest, LevelsComeFirstThenTheWindowLastOrderedIn)
{
    const int a = Window();
    const int high = Window(3);
    const int b = Window();
    const int hidden = Window();
    EXPECT_EQ(a, 1) << "numbers start at 1 after a reset";
    CGWindowServer::Order(high, 1, 0);
    CGWindowServer::Order(a, 1, 0);
    CGWindowServer::Order(b, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    // Raising again within the level; the higher level stays in front.
    CGWindowServer::Order(a, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, a, b}));
    // Directly below and above another window, by number; an unknown number means the front.
    CGWindowServer::Order(a, -1, b);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    CGWindowServer::Order(a, 1, 999);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, a, b}));
    // Against a window of another level the levels hold: as near to it as the own level allows.
    CGWindowServer::Order(b, -1, high);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    EXPECT_GT(CGWindowServer::StackPosition(b), CGWindowServer::StackPosition(a));
    CGWindowServer::Order(high, -1, b);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{high, b, a}));
    EXPECT_EQ(CGWindowServer::StackPosition(hidden), 0u);

    CGWindowServer::Order(b, 0, 0);
    EXPECT_FALSE(CGWindowServer::Find(b)->visible);
    EXPECT_TRUE(CGWindowServer::Find(a)->visible);
    // World::Windows lists every record: the ordered-in ones front to back, then the rest by number.
    EXPECT_EQ(NumbersOfWorldWindows(), (std::vector<int>{high, a, b, hidden}));
}

TEST_F(CGWindowServerTest, ChildrenStayDirectlyAboveTheirParent)
{
    const int parent = Window();
    const int child = Window();
    const int grandchild = Window();
    const int other = Window();
    CGWindowServer::SetParent(child, parent);
    CGWindowServer::SetParent(grandchild, child);
    CGWindowServer::Order(grandchild, 1, 0);
    CGWindowServer::Order(child, 1, 0);
    CGWindowServer::Order(parent, 1, 0);
    CGWindowServer::Order(other, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{other, grandchild, child, parent}));
    // Raising the parent brings its children along, even at a lower level than theirs.
    CGWindowServer::Find(child)->level = -5;
    CGWindowServer::Order(parent, 1, 0);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{grandchild, child, parent, other}));
    EXPECT_EQ(CGWindowServer::Find(parent)->children, std::vector<int>{child});

    // No cycles, and unknown numbers change nothing.
    CGWindowServer::SetParent(parent, grandchild);
    CGWindowServer::SetParent(child, 999);
    EXPECT_EQ(CGWindowServer::Find(parent)->parent, 0);
    EXPECT_EQ(CGWindowServer::Find(child)->parent, parent);

    // A destroyed parent leaves its children standing on their own.
    CGWindowServer::Destroy(parent);
    EXPECT_EQ(CGWindowServer::Find(parent), nullptr);
    EXPECT_EQ(CGWindowServer::Find(child)->parent, 0);
    EXPECT_EQ(CGWindowServer::Find(grandchild)->parent, child);
    EXPECT_EQ(CGWindowServer::Stacking(), (std::vector<int>{other, grandchild, child}));
}

TEST_F(CGWindowServerTest, NumberingRestartsAfterAResetBehindSurvivingWindows)
{
    const int first = Window();
    const int second = Window();
    World::Reset();
    // The survivor keeps its number, which a new window never takes.
    CGWindowServer::Destroy(first);
    EXPECT_EQ(Window(), second + 1);
    CGWindowServer::Destroy(second);
    for (int number : m_Made)
    {
        CGWindowServer::Destroy(number);
    }
    World::Reset();
    EXPECT_EQ(Window(), 1);
}

TEST_F(CGWindowServerTest, LevelTableHasTheScreenSaverOnTop)
{
    for (CGWindowLevelKey key = 0; key < 22; ++key)
    {
        if (key != 13)
        {
            EXPECT_LT(CGWindowLevelForKey(key), CGWindowLevelForKey(13)) << key;
        }
    }
    EXPECT_EQ(CGWindowLevelForKey(4), 0) << "normal";
    EXPECT_EQ(CGWindowLevelForKey(-1), 0);
    EXPECT_EQ(CGWindowLevelForKey(22), 0);
}

} // namespace
