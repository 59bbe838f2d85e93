#include "Morvane/Containers/TVectorAdapter.h"
#include "Morvane/Containers/TVectorMapper.h"
#include "Morvane/Containers/TVectorMux.h"
#include "Morvane/Core/TDynamicVector.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include <gtest/gtest.h>

using namespace Morvane;
using namespace Morvane::Containers;

namespace
{

using Ints = CoreUtilities::TDynamicCollection<int, int>;

void Fill(Ints& collection, std::initializer_list<int> values)
{
    collection.GetVector().Resize(static_cast<int>(values.size()), true);
    int index = 0;
    for (int value : values)
    {
        collection.GetItem(index++) = value;
    }
}

} // namespace

TEST(TVectorAdapterTest, WholeCountFollowsTheSourceAndExplicitCountStays)
{
    Core::TDynamicVector<int> source(3);
    for (int index = 0; index < 3; ++index)
    {
        source[index] = 10 + index;
    }
    TVectorAdapter<int, int, Core::TDynamicVector<int>> whole(0, -1, &source);
    TVectorAdapter<int, int, Core::TDynamicVector<int>> window(1, 2, &source);
    EXPECT_EQ(whole.GetCount(), 3);
    EXPECT_EQ(window.GetCount(), 2);
    EXPECT_EQ(window.GetItem(0), 11);
    window.GetItem(1) = 99;
    EXPECT_EQ(source[2], 99);

    source.Resize(5, false);
    EXPECT_EQ(whole.GetCount(), 5);
    EXPECT_EQ(window.GetCount(), 2);

    TConstVectorAdapter<int, int, IConstVector<int>> overInterface(0, -1, nullptr);
    EXPECT_EQ(overInterface.GetCount(), 0);
}

TEST(TVectorMuxTest, JoinsTwoSourcesAndSwapsThem)
{
    Ints first;
    Ints second;
    Fill(first, {1, 2});
    Fill(second, {30, 31, 32});

    TConstVectorMux<int> mux(&first, &second);
    EXPECT_EQ(mux.GetCount(), 5);
    EXPECT_EQ(mux.GetItem(1), 2);
    EXPECT_EQ(mux.GetItem(2), 30);
    mux.Swap();
    EXPECT_EQ(mux.GetItem(0), 30);
    EXPECT_EQ(mux.GetItem(3), 1);

    TVectorMux<int> writable(&first, &second);
    writable.Swap();
    writable.GetItem(0) = 77;
    const IConstVector<int>& readOnly = writable;
    EXPECT_EQ(second.GetItem(0), 77);
    EXPECT_EQ(readOnly.GetItem(0), 77);
    EXPECT_EQ(readOnly.GetItem(3), 1);
}

TEST(TVectorMapperTest, ItemKIsTheMappedItemOfItsSource)
{
    Ints first;
    Ints second;
    Fill(first, {1, 2});
    Fill(second, {30, 31, 32});
    TVectorMapper<int> mapper;
    mapper.Add(&second, 2);
    mapper.Add(&first, 0);
    ASSERT_EQ(mapper.GetCount(), 2);
    EXPECT_EQ(mapper.GetItem(0), 32);
    mapper.GetItem(1) = 5;
    EXPECT_EQ(first.GetItem(0), 5);
}
