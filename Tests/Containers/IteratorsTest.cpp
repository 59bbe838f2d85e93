#include "Morvane/Containers/TConstValueIteratorCArrayAdapter.h"
#include "Morvane/Containers/TIteratorMux.h"
#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/CCharString.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::Containers;

namespace
{

template <class Iterator>
std::vector<int> Walk(Iterator& iterator)
{
    std::vector<int> seen;
    for (iterator.Start(); !iterator.IsEnd(); iterator.Next())
    {
        seen.push_back(iterator.GetCurrent());
    }
    return seen;
}

// Counts its deletions, so that a mux can be seen deleting its sources.
class CCountedIterator : public TStdConstIterator<int, std::list<int>>
{
public:
    CCountedIterator(const std::list<int>& list, int* deletions)
        : TStdConstIterator<int, std::list<int>>(list), m_Deletions(deletions)
    {
    }
    ~CCountedIterator() override { ++*m_Deletions; }

private:
    int* m_Deletions;
};

} // namespace

TEST(TConstValueIteratorCArrayAdapterTest, NullArrayAndFinishStayAtTheEnd)
{
    TConstValueIteratorCArrayAdapter<const char*, Core::CCharString> none(nullptr, 3);
    EXPECT_TRUE(none.Start().IsEnd());

    Core::CCharString texts[2] = {"a", "b"};
    TConstValueIteratorCArrayAdapter<const char*, Core::CCharString> iterator(texts, 2);
    std::string joined;
    for (iterator.Start(); !iterator.IsEnd(); iterator.Next())
    {
        joined += iterator.GetCurrent();
    }
    EXPECT_EQ(joined, "ab");
    EXPECT_TRUE(iterator.Finish().IsEnd());
    EXPECT_TRUE(iterator.Next().IsEnd());
}

// The data type lists of the clipboard and drag-and-drop providers: one string, read after a Start.
TEST(TConstValueIteratorCArrayAdapterTest, OneStringIsReadOnlyAfterStartAndOnce)
{
    const Core::CCharString type("com.quendrix.phaser.state");
    TConstValueIteratorCArrayAdapter<const char*, Core::CCharString> iterator(&type, 1);
    EXPECT_TRUE(iterator.IsEnd()) << "a new iterator";
    ASSERT_FALSE(iterator.Start().IsEnd());
    EXPECT_STREQ(iterator.GetCurrent(), "com.quendrix.phaser.state");
    EXPECT_TRUE(iterator.Next().IsEnd());
    EXPECT_TRUE(iterator.Next().IsEnd()) << "past the end stays there";
    // Parked at -1, Next does not move it onto the string.
    EXPECT_TRUE(iterator.Finish().Next().IsEnd());
    EXPECT_FALSE(iterator.Start().IsEnd());
}

TEST(TStdIteratorTest, TwoWaysAndReverseWalks)
{
    std::list<int> empty;
    TStd2WaysIterator<int, std::list<int>> onEmpty(empty);
    EXPECT_TRUE(onEmpty.Start().IsEnd());
    EXPECT_TRUE(onEmpty.StartFromEnd().IsEnd());

    std::list<int> list{1, 2, 3};
    TStd2WaysIterator<int, std::list<int>> twoWays(list);
    std::vector<int> backwards;
    for (twoWays.StartFromEnd(); !twoWays.IsEnd(); twoWays.Previous())
    {
        backwards.push_back(twoWays.GetCurrent());
    }
    EXPECT_EQ(backwards, (std::vector<int>{3, 2, 1}));

    TStdReverseIterator<int, std::list<int>> reverse(list);
    EXPECT_EQ(Walk(reverse), (std::vector<int>{3, 2, 1}));
    TStdIterator<int, std::list<int>> forward(list);
    EXPECT_EQ(Walk(forward), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(forward.Next().IsEnd());
}

TEST(TIteratorMuxTest, SkipsEmptyAndNullSourcesAndDeletesItsSources)
{
    std::list<int> empty;
    std::list<int> two{4, 5};
    std::list<int> one{6};
    int deletions = 0;
    {
        TConstIteratorMux<int> mux(new CCountedIterator(empty, &deletions),
                                   new CCountedIterator(two, &deletions));
        EXPECT_EQ(Walk(mux), (std::vector<int>{4, 5}));
        mux.Finish();
        EXPECT_TRUE(mux.Next().IsEnd());
    }
    EXPECT_EQ(deletions, 2);

    {
        TConstIteratorMux<int> trailingEmpty(new CCountedIterator(two, &deletions),
                                             new CCountedIterator(empty, &deletions));
        EXPECT_EQ(Walk(trailingEmpty), (std::vector<int>{4, 5}));
    }
    EXPECT_EQ(deletions, 4);

    std::list<Core::CCharString> names{"x"};
    std::list<Core::CCharString> noNames;
    std::list<Core::CCharString> moreNames{"y", "z"};
    using Names = TStdConstValueIterator<const char*, std::list<Core::CCharString>>;
    TConstValueIteratorStdMux<const char*> list;
    list.AddIterator(nullptr);
    list.AddIterator(new Names(names));
    list.AddIterator(new Names(noNames));
    list.AddIterator(nullptr);
    list.AddIterator(new Names(moreNames));
    std::string joined;
    for (list.Start(); !list.IsEnd(); list.Next())
    {
        joined += list.GetCurrent();
    }
    EXPECT_EQ(joined, "xyz");
}
