/*
 * Checks how CDynamicObject stores holders under identifiers, answers queries and releases what it
 * holds. Each test wraps CCountingItem objects in TOwnership holders and reads
 * CCountingItem::Alive() to learn whether an item was deleted. That count is shared by all the
 * tests, so the fixture resets it before each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Support/CountingItem.h"

using Morvane::Core::TOwnership;
using Morvane::Runtime::CDynamicObject;
using Morvane::Runtime::IDynamicObject;
using Morvane::Tests::CCountingItem;

namespace
{

const char* const kFunction = Morvane::Runtime::TypeIds::Math::IFunction::GUID;
const char* const kRefresh = Morvane::Runtime::TypeIds::Core::IRefreshTime::GUID;

// Writes the new item's address to the caller's variable before wrapping it, so a test can still
// compare addresses once the holder has been given away. The flag true makes the holder delete the
// item, so after a refused add that variable dangles and must not be dereferenced.
TOwnership<CCountingItem>* Owned(CCountingItem*& item, int value)
{
    item = new CCountingItem(value);
    return new TOwnership<CCountingItem>(item, true);
}

class CDynamicObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { CCountingItem::ResetCounts(); }
};

} // namespace

TEST_F(CDynamicObjectTest, RefusedIdentifiersDeleteTheHolderAtOnce)
{
    CDynamicObject object;
    CCountingItem* item = nullptr;
    EXPECT_FALSE(object.AddInterface(Owned(item, 1), nullptr));
    EXPECT_FALSE(object.AddInterface(Owned(item, 2), ""));
    EXPECT_EQ(CCountingItem::Alive(), 0);
    EXPECT_FALSE(object.AddInterface(nullptr, kFunction));
    EXPECT_EQ(object.GetInterface(kFunction), nullptr);
}

TEST_F(CDynamicObjectTest, TheFirstHolderOfAnIdentifierStays)
{
    CDynamicObject object(4);
    CCountingItem* first = nullptr;
    CCountingItem* second = nullptr;
    ASSERT_TRUE(object.AddInterface(Owned(first, 1), kFunction));
    EXPECT_FALSE(object.AddInterface(Owned(second, 2), kFunction));
    EXPECT_EQ(CCountingItem::Alive(), 1);
    EXPECT_EQ(object.GetInterface(kFunction), first);
    EXPECT_EQ(static_cast<CCountingItem*>(object.GetInterface(kFunction))->m_Value, 1);
}

TEST_F(CDynamicObjectTest, BothQueriesAnswerTheHeldObjectByExactIdentifier)
{
    CDynamicObject object;
    CCountingItem* item = nullptr;
    ASSERT_TRUE(object.AddInterface(Owned(item, 7), kFunction));
    const IDynamicObject& readOnly = object;
    IDynamicObject& writable = object;

    std::string upper = kFunction;
    // The brace, eight digits, a dash, four digits, a dash and four digits take indexes 0 to 18,
    // so this is the last digit of the third group. Only its letter case changes, which is enough
    // to miss the entry.
    upper[18] = 'C';
    const char* const queries[] = {kFunction, upper.c_str(), kRefresh, nullptr, ""};
    for (const char* query : queries)
    {
        EXPECT_EQ(writable.GetInterface(query), readOnly.GetInterface(query)) << (query ? query : "null");
    }
    EXPECT_EQ(writable.GetInterface(kFunction), item);
    EXPECT_EQ(writable.GetInterface(upper.c_str()), nullptr);
    EXPECT_EQ(writable.GetInterface(nullptr), nullptr);
}

TEST_F(CDynamicObjectTest, RemoveAndDestructionDeleteOnlyOwnedObjects)
{
    CCountingItem borrowed(5);
    CCountingItem* owned = nullptr;
    {
        CDynamicObject object;
        ASSERT_TRUE(object.AddInterface(new TOwnership<CCountingItem>(&borrowed, false), kRefresh));
        ASSERT_TRUE(object.AddInterface(Owned(owned, 1), kFunction));
        object.RemoveInterface("{00000000-0000-0000-0000-000000000000}");
        object.RemoveInterface(nullptr);
        // Two are alive, borrowed on the stack and the owned item: removing an absent or a null
        // identifier touched neither.
        EXPECT_EQ(CCountingItem::Alive(), 2);

        object.RemoveInterface(kFunction);
        EXPECT_EQ(CCountingItem::Alive(), 1);
        EXPECT_EQ(object.GetInterface(kFunction), nullptr);
        ASSERT_TRUE(object.AddInterface(Owned(owned, 2), kFunction));
        EXPECT_EQ(object.GetInterface(kFunction), owned);
    }
    // Leaving the scope destroyed the object and with it the second owned item, so only borrowed
    // is left.
    EXPECT_EQ(CCountingItem::Alive(), 1);
    EXPECT_EQ(borrowed.m_Value, 5);
}
