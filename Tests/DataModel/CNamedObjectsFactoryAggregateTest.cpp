/*
 * Tests a factory that holds clones of other factories and answers by asking them in the order
 * they were added. A fake factory logs each request with its tag, so the tests can tell which
 * members were asked and where the search stopped. Clones write to the same log, which is how
 * requests to them become visible to the test. The fakes also share one count of live instances,
 * reset before each test and expected to be zero after it, which catches a clone that is leaked or
 * deleted twice.
 */
#include "Morvane/DataModel/CNamedObjectsFactoryAggregate.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/CCharString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::DataModel::Objects::CNamedObjectsFactoryAggregate;
using namespace Morvane;

namespace
{

// A factory that knows a few names and answers each with its own tag; every call is logged with the
// factory's tag so tests see who was asked. Clones share the log and count as live instances.
class CFakeFactory : public Runtime::IClonableNamedObjectsFactory
{
public:
    static inline int s_Alive = 0;

    CFakeFactory(int tag, std::vector<std::string> names, std::vector<std::string>* log)
        : m_Tag(tag), m_Log(log)
    {
        for (const auto& name : names)
        {
            m_Names.emplace_back(name.c_str());
        }
        ++s_Alive;
    }
    // Written out because the implicit copy would not raise s_Alive, while the destructor lowers
    // it. The log is copied as a pointer, so a clone writes to the test's own log.
    CFakeFactory(const CFakeFactory& other)
        : m_Tag(other.m_Tag), m_Names(other.m_Names), m_Log(other.m_Log), m_Destroys(other.m_Destroys),
          m_ReportsNames(other.m_ReportsNames), m_CloneFails(other.m_CloneFails)
    {
        ++s_Alive;
    }
    ~CFakeFactory() override { --s_Alive; }

    void* Create(const char* name, const char*, System::IThreadInvoker*) const override
    {
        // Logged before the lookup, so a factory that does not know the name shows up as asked
        // too.
        m_Log->push_back("create " + std::to_string(m_Tag));
        for (const auto& known : m_Names)
        {
            if (known == name)
            {
                // The product is the factory's own m_Tag, not a new object: it can be read only
                // while that factory lives and must not be deleted.
                return const_cast<int*>(&m_Tag);
            }
        }
        return nullptr;
    }

    bool Destroy(void*, const char*) const override
    {
        m_Log->push_back("destroy " + std::to_string(m_Tag));
        return m_Destroys;
    }

    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        if (!m_ReportsNames)
        {
            return nullptr;
        }
        return new Containers::TStdConstValueIterator<const char*, std::vector<Core::CCharString>>(m_Names);
    }

    IClonableNamedObjectsFactory* Clone() const override
    {
        return m_CloneFails ? nullptr : new CFakeFactory(*this);
    }

    int m_Tag;
    std::vector<Core::CCharString> m_Names;
    std::vector<std::string>* m_Log;
    bool m_Destroys = false;
    bool m_ReportsNames = true;
    bool m_CloneFails = false;
};

int TagOf(void* object)
{
    return object != nullptr ? *static_cast<int*>(object) : -1;
}

std::vector<std::string> NamesOf(const Runtime::INamedObjectsFactory& factory)
{
    std::vector<std::string> names;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(
        factory.CreateNamesIterator());
    if (iterator != nullptr)
    {
        for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
        {
            names.emplace_back(iterator->GetCurrent());
        }
    }
    return names;
}

class NamedObjectsFactoryAggregateTest : public ::testing::Test
{
protected:
    void SetUp() override { CFakeFactory::s_Alive = 0; }
    // Runs after the locals of the test body are gone, so a count above zero is a leaked clone and
    // one below zero a double deletion.
    void TearDown() override { EXPECT_EQ(CFakeFactory::s_Alive, 0); }

    std::vector<std::string> m_Log;
};

} // namespace

TEST_F(NamedObjectsFactoryAggregateTest, EmptyAggregateAnswersNothing)
{
    const CNamedObjectsFactoryAggregate aggregate;
    EXPECT_EQ(aggregate.Create("a", "{I}"), nullptr);
    EXPECT_FALSE(aggregate.Destroy(nullptr, "{I}"));
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
        aggregate.CreateNamesIterator());
    // An empty aggregate still returns an iterator, one that is at its end after Start().
    ASSERT_NE(names, nullptr);
    names->Start();
    EXPECT_TRUE(names->IsEnd());
}

TEST_F(NamedObjectsFactoryAggregateTest, FirstFactoryAddedWinsAndLaterOnesAreNotAsked)
{
    CNamedObjectsFactoryAggregate aggregate;
    // The factories passed in are temporaries that end with each statement, so the answers below
    // come from clones.
    aggregate.AddFactory(CFakeFactory(1, {"shared"}, &m_Log));
    aggregate.AddFactory(CFakeFactory(2, {"shared", "second"}, &m_Log));
    aggregate.AddFactory(CFakeFactory(3, {"shared"}, &m_Log));

    EXPECT_EQ(TagOf(aggregate.Create("shared", "{I}")), 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"create 1"}));
    m_Log.clear();
    EXPECT_EQ(TagOf(aggregate.Create("second", "{I}")), 2);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"create 1", "create 2"}));
    EXPECT_EQ(aggregate.Create("unknown", "{I}"), nullptr);
}

TEST_F(NamedObjectsFactoryAggregateTest, DestroyStopsAtTheFirstFactoryThatDestroys)
{
    CFakeFactory first(1, {}, &m_Log);
    CFakeFactory second(2, {}, &m_Log);
    // Set before AddFactory, which clones the factory as it is at that moment; a later change
    // would not reach the clone.
    second.m_Destroys = true;
    CFakeFactory third(3, {}, &m_Log);
    third.m_Destroys = true;
    CNamedObjectsFactoryAggregate aggregate;
    aggregate.AddFactory(first);
    aggregate.AddFactory(second);
    aggregate.AddFactory(third);

    int object = 0;
    EXPECT_TRUE(aggregate.Destroy(&object, "{I}"));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"destroy 1", "destroy 2"}));
}

TEST_F(NamedObjectsFactoryAggregateTest, NullArgumentsAndNullEntriesAreRefusedOrSkipped)
{
    CFakeFactory unclonable(1, {"a"}, &m_Log);
    unclonable.m_CloneFails = true;
    CFakeFactory second(2, {"a"}, &m_Log);
    second.m_Destroys = true;
    CNamedObjectsFactoryAggregate aggregate;
    // The failed clone leaves factory 1 out of the answers below: the tag is 2 and the name a
    // appears once, although both factories know it.
    aggregate.AddFactory(unclonable);
    aggregate.AddFactory(second);

    EXPECT_EQ(aggregate.Create(nullptr, "{I}"), nullptr);
    EXPECT_EQ(aggregate.Create("a", nullptr), nullptr);
    // second would answer true, so the false comes from the null identifier, and the empty log
    // shows that no factory was asked.
    EXPECT_FALSE(aggregate.Destroy(&m_Log, nullptr));
    EXPECT_TRUE(m_Log.empty());

    EXPECT_EQ(TagOf(aggregate.Create("a", "{I}")), 2);
    EXPECT_TRUE(aggregate.Destroy(&m_Log, "{I}"));
    EXPECT_EQ(NamesOf(aggregate), (std::vector<std::string>{"a"}));
}

TEST_F(NamedObjectsFactoryAggregateTest, NamesRunThroughTheFactoriesInOrder)
{
    CFakeFactory silent(2, {"hidden"}, &m_Log);
    silent.m_ReportsNames = false;
    CNamedObjectsFactoryAggregate aggregate;
    aggregate.AddFactory(CFakeFactory(1, {"a", "b"}, &m_Log));
    aggregate.AddFactory(CFakeFactory(3, {}, &m_Log));
    aggregate.AddFactory(silent);
    // Follows a factory without names and one that returns a null iterator; neither may end the
    // walk before c is reached.
    aggregate.AddFactory(CFakeFactory(4, {"c"}, &m_Log));

    EXPECT_EQ(NamesOf(aggregate), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NamedObjectsFactoryAggregateTest, CloneIsDeep)
{
    CFakeFactory source(1, {"a"}, &m_Log);
    auto aggregate = std::make_unique<CNamedObjectsFactoryAggregate>();
    aggregate->AddFactory(source);
    // The aggregate holds its own clone, not the caller's factory.
    EXPECT_EQ(CFakeFactory::s_Alive, 2);

    std::unique_ptr<Runtime::IClonableNamedObjectsFactory> clone(aggregate->Clone());
    // source, the aggregate's clone of it and the new aggregate's own clone make three; sharing
    // the members would leave the count at 2.
    EXPECT_EQ(CFakeFactory::s_Alive, 3);
    EXPECT_EQ(TagOf(clone->Create("a", "{I}")), 1);

    clone.reset();
    EXPECT_EQ(CFakeFactory::s_Alive, 2);
    EXPECT_EQ(TagOf(aggregate->Create("a", "{I}")), 1);
    EXPECT_EQ(NamesOf(*aggregate), (std::vector<std::string>{"a"}));
}
