/*
 * Drives a dictionary that maps string identifiers to dynamic objects, and a mux that shows two
 * such dictionaries as one. Ownership is observed through a static deletion counter and change
 * events through a recorder that appends the name of each entry it is handed. The counter is
 * shared by the whole process, so a test zeroes it right before the step it measures. The mux
 * tests share a fixture that owns the objects itself and registers them as not owned.
 */
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Support/CountingItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CAppObjectsDictionary;
using AppEngine::CConstObjectsDictionaryMux;
using Runtime::IConstDynamicObjectsDictionary;

namespace
{
// An object that counts its deletions.
class CTestObject : public Runtime::IDynamicObject
{
public:
    static inline int s_Deleted = 0;
    ~CTestObject() override { ++s_Deleted; }
    void* GetInterface(const char*) override { return nullptr; }
    const void* GetInterface(const char*) const override { return nullptr; }
};

std::vector<std::string> Errors(const CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> texts;
    for (int index = 0; index < log.GetMessages().GetCount(); ++index)
    {
        const auto& message = log.GetMessages().GetItems()[index];
        // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        // A message of another kind therefore fails the test, yet its text is still returned.
        EXPECT_EQ(message.m_Type, Core::IMessageLog::kError);
        texts.emplace_back(message.m_Text.GetString());
    }
    return texts;
}

// Records the names an entry event carries.
class CEntryRecorder
{
public:
    // The name is copied into a string, so the record stays readable after the entry it came from
    // is gone.
    void OnEntry(IConstDynamicObjectsDictionary::Entry& entry) { m_Names.emplace_back(entry.name); }

    std::vector<std::string> m_Names;
    // The command is bound to this very object, so a connected recorder must stay at its address
    // and must not be copied or moved.
    Core::TArgCommand<CEntryRecorder, IConstDynamicObjectsDictionary::Entry&> m_Command{
        this, &CEntryRecorder::OnEntry};
};
} // namespace

TEST(CAppObjectsDictionary, DuplicateIdentifierIsRefusedAndLogged)
{
    CoreUtilities::CMemMessageLog log;
    CAppObjectsDictionary dictionary(&log);
    CTestObject first;
    EXPECT_TRUE(dictionary.Add("gain", &first, false));
    CTestObject::s_Deleted = 0;
    // Ownership passes with the call even when the identifier is refused: the new object is
    // deleted inside Add, which takes the counter from 0 to 1. The caller must not use or delete
    // it afterwards.
    EXPECT_FALSE(dictionary.Add("gain", new CTestObject(), true));
    EXPECT_EQ(CTestObject::s_Deleted, 1);
    EXPECT_EQ(dictionary.Find("gain"), &first);
    EXPECT_EQ(Errors(log), std::vector<std::string>{
                               "'gain' : this object identifier already exists, use another identifier."});
    EXPECT_EQ(log.GetMessages().GetItems()[0].m_Level, 0u);

    // Without a log, a refusal shows only in the return value. Attaching the log later does not
    // replay it, so the count below stays at the one message of the first dictionary.
    CAppObjectsDictionary silent;
    EXPECT_TRUE(silent.Add("gain", &first, false));
    CTestObject second;
    EXPECT_FALSE(silent.Add("gain", &second, false));
    EXPECT_EQ(silent.GetMessageLog(), nullptr);
    // SetMessageLog returns the log that was set before, here none.
    EXPECT_EQ(silent.SetMessageLog(&log), nullptr);
    EXPECT_EQ(silent.GetMessageLog(), &log);
    EXPECT_EQ(log.GetMessages().GetCount(), 1);
}

TEST(CAppObjectsDictionary, IdentifiersDifferingInCaseAreTwoEntriesAndDetachKeepsTheObject)
{
    CAppObjectsDictionary dictionary;
    EXPECT_TRUE(dictionary.Add("Gain", new CTestObject(), true));
    CTestObject lower;
    EXPECT_TRUE(dictionary.Add("gain", &lower, false));
    EXPECT_EQ(dictionary.Find("gain"), &lower);
    EXPECT_NE(dictionary.Find("Gain"), &lower);
    // A null identifier is a legal lookup that finds nothing.
    EXPECT_EQ(dictionary.Find(nullptr), nullptr);

    CTestObject::s_Deleted = 0;
    bool owned = false;
    // Detach takes the entry out without deleting the object and reports through the flag whether
    // the dictionary owned it. It did, so the duty to delete moves to the caller, hence the
    // unique_ptr.
    const std::unique_ptr<Runtime::IDynamicObject> detached(dictionary.Detach("Gain", &owned));
    EXPECT_NE(detached, nullptr);
    EXPECT_TRUE(owned);
    EXPECT_EQ(CTestObject::s_Deleted, 0);
    EXPECT_EQ(dictionary.Find("Gain"), nullptr);
    EXPECT_EQ(dictionary.Detach("Gain", &owned), nullptr);
}

// The entries of one object go together, under whichever identifiers the object stands now: a name it
// lost to another object, or that was taken out, stays as it is.
TEST(CAppObjectsDictionary, RemovingTheEntriesOfAnObjectTakesEveryIdentifierItHasNow)
{
    CAppObjectsDictionary dictionary;
    CEntryRecorder removed;
    dictionary.GetEntryRemovedEventProvider().Connect(&removed.m_Command);
    CTestObject gain;
    CTestObject mix;
    for (const char* name : {"a", "b", "d"})
    {
        ASSERT_TRUE(dictionary.Add(name, &gain, false));
    }
    ASSERT_TRUE(dictionary.Add("c", &mix, false));
    // The next steps give "b" to the other object, take "d" out and add "e". That leaves gain
    // under "a" and "e", and mix under "b" and "c".
    dictionary.Remove("b");
    ASSERT_TRUE(dictionary.Add("b", &mix, false));
    // The ownership flag is optional; null means the caller does not ask for it.
    EXPECT_EQ(dictionary.Detach("d", nullptr), &gain);
    ASSERT_TRUE(dictionary.Add("e", &gain, false));
    // Drops what the set-up steps recorded, so that only the bulk removal is compared.
    removed.m_Names.clear();

    dictionary.RemoveEntriesOf(&gain);
    // Compared as a multiset because the order of the removals is not part of the contract, while
    // a name reported twice would still fail.
    EXPECT_EQ(std::multiset<std::string>(removed.m_Names.begin(), removed.m_Names.end()),
              (std::multiset<std::string>{"a", "e"}));
    EXPECT_EQ(dictionary.Find("a"), nullptr);
    EXPECT_EQ(dictionary.Find("e"), nullptr);
    EXPECT_EQ(dictionary.Find("b"), &mix);
    EXPECT_EQ(dictionary.Find("c"), &mix);

    // Once gone, and after a clear, nothing of the object is left to remove.
    removed.m_Names.clear();
    dictionary.RemoveEntriesOf(&gain);
    EXPECT_TRUE(removed.m_Names.empty());
    dictionary.Clear();
    ASSERT_TRUE(dictionary.Add("a", &gain, false));
    removed.m_Names.clear();
    dictionary.RemoveEntriesOf(&gain);
    // Exactly one "a" shows that the entries from before the clear left no stale record behind.
    // Removing the entries of mix then adds nothing, since the clear dropped them as well.
    EXPECT_EQ(removed.m_Names, std::vector<std::string>{"a"});
    dictionary.RemoveEntriesOf(&mix);
    EXPECT_EQ(removed.m_Names, std::vector<std::string>{"a"});
}

namespace
{
template <class It>
std::multiset<std::string> Visit(It* iterator)
{
    std::multiset<std::string> names;
    // Takes ownership of the iterator it is given, so callers can pass the result of a Create call
    // directly. A null iterator counts as an empty visit.
    const std::unique_ptr<It> owner(iterator);
    if (owner == nullptr)
    {
        return names;
    }
    for (owner->Start(); !owner->IsEnd(); owner->Next())
    {
        names.insert(owner->GetCurrent());
    }
    return names;
}

class CDictionaryMuxTest : public ::testing::Test
{
protected:
    void Fill(CAppObjectsDictionary& dictionary, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            m_Objects.push_back(std::make_unique<CTestObject>());
            EXPECT_TRUE(dictionary.Add(name, m_Objects.back().get(), false));
        }
    }

    // Declared before the dictionaries and so destroyed after them, because they hold bare
    // pointers to these objects.
    std::vector<std::unique_ptr<CTestObject>> m_Objects;
    CAppObjectsDictionary m_First;
    CAppObjectsDictionary m_Second;
};
} // namespace

TEST_F(CDictionaryMuxTest, FirstDictionaryAnswersFirst)
{
    Fill(m_First, {"x"});
    Fill(m_Second, {"x", "y"});
    const CConstObjectsDictionaryMux mux(m_First, m_Second);
    // Fill appends one object per name across calls: index 0 is "x" of the first dictionary, 1 is
    // "x" of the second and 2 is "y".
    EXPECT_EQ(mux.Find("x"), m_Objects[0].get());
    EXPECT_EQ(mux.Find("y"), m_Objects[2].get());
    EXPECT_EQ(mux.Find("z"), nullptr);
}

TEST_F(CDictionaryMuxTest, IteratorsVisitBothDictionaries)
{
    Fill(m_First, {"a", "b", "c"});
    Fill(m_Second, {"d", "e"});
    const CConstObjectsDictionaryMux mux(m_First, m_Second);
    EXPECT_EQ(Visit(mux.CreateNamesIterator()), (std::multiset<std::string>{"a", "b", "c", "d", "e"}));
    int objects = 0;
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> iterator(
        mux.CreateConstIterator());
    for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
    {
        ++objects;
    }
    EXPECT_EQ(objects, 5);

    // An empty first dictionary hands over to the second at once.
    CAppObjectsDictionary empty;
    const CConstObjectsDictionaryMux second(empty, m_Second);
    EXPECT_EQ(Visit(second.CreateNamesIterator()), (std::multiset<std::string>{"d", "e"}));
    int mutableObjects = 0;
    const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> writable(second.CreateIterator());
    for (writable->Start(); !writable->IsEnd(); writable->Next())
    {
        ++mutableObjects;
    }
    EXPECT_EQ(mutableObjects, 2);
}

TEST_F(CDictionaryMuxTest, RemovingAnEntryOfTheSecondFiresTheMuxOnce)
{
    Fill(m_Second, {"y"});
    // Both recorders live outside the block so that they outlast the mux their commands are
    // connected to.
    CEntryRecorder removed;
    CEntryRecorder added;
    {
        const CConstObjectsDictionaryMux mux(m_First, m_Second);
        mux.GetEntryRemovedEventProvider().Connect(&removed.m_Command);
        mux.GetEntryAddedEventProvider().Connect(&added.m_Command);
        m_Second.Remove("y");
        Fill(m_First, {"z"});
        EXPECT_EQ(removed.m_Names, std::vector<std::string>{"y"});
        EXPECT_EQ(added.m_Names, std::vector<std::string>{"z"});
    }
    // The mux no longer listens once it is gone.
    m_First.Remove("z");
    // A mux still listening would have appended "z" here.
    EXPECT_EQ(removed.m_Names, std::vector<std::string>{"y"});
}
