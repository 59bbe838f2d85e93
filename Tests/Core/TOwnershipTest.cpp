#include "Morvane/Core/TOwnership.h"
#include "Morvane/Core/THolder.h"

#include "Support/CountingItem.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::Core::IVoid;
using Morvane::Core::THolder;
using Morvane::Core::TOwnership;
using Morvane::Core::TOwnershipWithClone;
using Morvane::Tests::CCountingItem;

class Ownership : public ::testing::Test
{
protected:
    void SetUp() override { CCountingItem::ResetCounts(); }
};

TEST_F(Ownership, EmptyHolderIsNullAndOwned)
{
    TOwnership<CCountingItem> holder;
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_TRUE(holder.IsOwned());
}

TEST_F(Ownership, SetDeletesAnOwnedPredecessorButNotTheSameObject)
{
    TOwnership<CCountingItem> holder(new CCountingItem(1), true);
    CCountingItem* held = holder.Get();
    holder.Set(held, true);
    EXPECT_EQ(CCountingItem::s_Destroyed, 0);
    holder.Set(new CCountingItem(2), true);
    EXPECT_EQ(CCountingItem::s_Destroyed, 1);
    EXPECT_EQ(holder->m_Value, 2);
}

TEST_F(Ownership, BorrowedObjectIsNeverDeleted)
{
    CCountingItem borrowed(3);
    {
        TOwnership<CCountingItem> holder(&borrowed, false);
        holder.Set(nullptr, true);
        holder.Set(&borrowed, false);
    }
    EXPECT_EQ(CCountingItem::s_Destroyed, 0);
}

TEST_F(Ownership, DestructorDeletesOnlyAnOwnedObject)
{
    {
        TOwnership<CCountingItem> owned(new CCountingItem(4), true);
    }
    EXPECT_EQ(CCountingItem::Alive(), 0);
}

TEST_F(Ownership, UntypedAccessGivesTheHeldObject)
{
    CCountingItem item;
    TOwnership<CCountingItem> holder(&item, false);
    IVoid& untyped = holder;
    EXPECT_EQ(untyped.GetVoid(), &item);
}

TEST_F(Ownership, CloningHolderCopiesTheObject)
{
    TOwnershipWithClone<CCountingItem> empty;
    TOwnershipWithClone<CCountingItem> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.Get(), nullptr);

    auto* original = new TOwnershipWithClone<CCountingItem>(new CCountingItem(5), true);
    TOwnershipWithClone<CCountingItem> copy(*original);
    EXPECT_NE(copy.Get(), original->Get());
    EXPECT_TRUE(copy.IsOwned());
    delete original;
    EXPECT_EQ(copy->m_Value, 5);
    EXPECT_EQ(CCountingItem::Alive(), 1);

    TOwnershipWithClone<CCountingItem> assigned;
    assigned = copy;
    copy.Set(nullptr, true);
    EXPECT_EQ(assigned->m_Value, 5);
}

TEST_F(Ownership, CloningHolderOfConstObjects)
{
    TOwnershipWithClone<const CCountingItem> holder(new CCountingItem(6), true);
    TOwnershipWithClone<const CCountingItem> copy(holder);
    EXPECT_EQ(copy->m_Value, 6);
    EXPECT_EQ(CCountingItem::Alive(), 2);
}

namespace
{
std::string g_Order;

struct CRecorder
{
    CRecorder() { g_Order += "held+ "; }
    ~CRecorder() { g_Order += "held- "; }
};

struct COtherBase
{
    COtherBase() { g_Order += "other+ "; }
    virtual ~COtherBase() { g_Order += "other- "; }
};

struct CUser : public THolder<CRecorder>, public COtherBase
{
};
} // namespace

TEST(Holder, EmbeddedObjectOutlivesTheLaterBases)
{
    g_Order.clear();
    {
        CUser user;
    }
    EXPECT_EQ(g_Order, "held+ other+ other- held- ");
}
