/*
 * Exercises a dictionary of named objects: who deletes an object, which name pointer a listener
 * receives, and whether the entry can still be found at that moment. The fixture connects one
 * recorder to the added event and another to the removed event, and the tests compare the recorded
 * events with the dictionary's state after the call. Object lifetimes are followed through the
 * static counter CTestObject::s_Alive, which also counts objects on a test's stack. Listeners that
 * change the dictionary and iterators that walk it are covered at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

using Morvane::Runtime::CDynamicObjectsDictionary;
using Morvane::Runtime::IDynamicObject;
using Entry = Morvane::Runtime::IConstDynamicObjectsDictionary::Entry;

namespace
{

// Stands in for a stored object where only its address and lifetime matter, so both queries answer
// null. Each instance adds one to s_Alive for as long as it exists, whoever owns it.
class CTestObject : public IDynamicObject
{
public:
    explicit CTestObject(int id = 0) : m_Id(id) { ++s_Alive; }
    ~CTestObject() override { --s_Alive; }
    void* GetInterface(const char*) override { return nullptr; }
    const void* GetInterface(const char*) const override { return nullptr; }
    int m_Id;
    static inline int s_Alive = 0;
};

// Records every notification: the name pointer and text, the object, and what Find answered for the
// name while the listener ran.
class CRecorder : public Morvane::Core::TIArgCommand<Entry&>
{
public:
    // The text is copied during the notification because the name may be gone by the time a test
    // reads the event. The pointer is kept beside it for comparing addresses, not for reading.
    struct Event
    {
        const char* m_NamePointer;
        std::string m_Name;
        IDynamicObject* m_Object;
        IDynamicObject* m_Found;
        int m_AliveObjects;
    };

    explicit CRecorder(const CDynamicObjectsDictionary* dictionary) : m_Dictionary(dictionary) {}

    void Execute(Entry& entry) override
    {
        // With a null dictionary the lookup is skipped and m_Found stays null. Sampling s_Alive
        // here, rather than after the call, shows whether the object was still alive while the
        // listener ran.
        m_Events.push_back({entry.name, entry.name, entry.object,
                            m_Dictionary != nullptr ? m_Dictionary->Find(entry.name) : nullptr,
                            CTestObject::s_Alive});
    }

    const CDynamicObjectsDictionary* m_Dictionary;
    std::vector<Event> m_Events;
};

class CDynamicObjectsDictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is static and carries over between tests, so it has to be zeroed before a
        // test creates its first object.
        CTestObject::s_Alive = 0;
        m_Dictionary.GetEntryAddedEventProvider().Connect(&m_Added);
        m_Dictionary.GetEntryRemovedEventProvider().Connect(&m_Removed);
    }

    // The listeners outlive the dictionary, whose destruction still notifies them.
    CRecorder m_Added{&m_Dictionary};
    CRecorder m_Removed{&m_Dictionary};
    // Declared last because members are destroyed in reverse order, so the dictionary goes first.
    // The recorders take its address before it is constructed, which works because their
    // constructor only stores the pointer.
    CDynamicObjectsDictionary m_Dictionary;
};

} // namespace

TEST_F(CDynamicObjectsDictionaryTest, AddFiresOnceTheEntryIsInPlaceWithTheDictionarysCopyOfTheName)
{
    char name[] = "gain";
    auto* object = new CTestObject(1);
    ASSERT_TRUE(m_Dictionary.Add(name, object, true));
    ASSERT_EQ(m_Added.m_Events.size(), 1u);
    const auto& event = m_Added.m_Events[0];
    EXPECT_EQ(event.m_Name, "gain");
    // The text matches but the address differs, so the listener was given a copy and not the
    // caller's buffer.
    EXPECT_NE(event.m_NamePointer, name);
    EXPECT_EQ(event.m_Object, object);
    EXPECT_EQ(event.m_Found, object);
    // Turns the caller's buffer into "pain". The entry must still answer to "gain", which it would
    // not if the dictionary had kept the caller's pointer.
    name[0] = 'p';
    EXPECT_EQ(m_Dictionary.Find("gain"), object);
    EXPECT_EQ(m_Dictionary.Find("pain"), nullptr);
}

TEST_F(CDynamicObjectsDictionaryTest, AddOfATakenNameDeletesTheNewOwnedObjectAndKeepsTheOldEntry)
{
    auto* first = new CTestObject(1);
    ASSERT_TRUE(m_Dictionary.Add("gain", first, true));
    m_Added.m_Events.clear();
    // Ownership passes to the dictionary even when it refuses the object: the new one is deleted
    // inside Add, so the count stays at 1 and the caller must not delete it again.
    EXPECT_FALSE(m_Dictionary.Add("gain", new CTestObject(2), true));
    EXPECT_EQ(CTestObject::s_Alive, 1);
    EXPECT_EQ(m_Dictionary.Find("gain"), first);
    EXPECT_TRUE(m_Added.m_Events.empty());
    EXPECT_TRUE(m_Removed.m_Events.empty());

    CTestObject borrowed(3);
    EXPECT_FALSE(m_Dictionary.Add("gain", &borrowed, false));
    // The stored object and the borrowed one on the stack make two; a refused object that is not
    // owned is left alone.
    EXPECT_EQ(CTestObject::s_Alive, 2);
    EXPECT_FALSE(m_Dictionary.Add("other", nullptr, true));
    EXPECT_EQ(m_Dictionary.Find("other"), nullptr);
}

TEST_F(CDynamicObjectsDictionaryTest, NamesAreExactAndANullNameIsTheEmptyName)
{
    auto* object = new CTestObject();
    ASSERT_TRUE(m_Dictionary.Add(nullptr, object, true));
    EXPECT_EQ(m_Dictionary.Find(""), object);
    // Null is treated differently by the two methods: Add accepts it as a name, while Find answers
    // null for it even though that entry exists.
    EXPECT_EQ(m_Dictionary.Find(nullptr), nullptr);
    EXPECT_FALSE(m_Dictionary.Add("", new CTestObject(), true));
    ASSERT_TRUE(m_Dictionary.Add("Gain", new CTestObject(), true));
    EXPECT_EQ(m_Dictionary.Find("gain"), nullptr);
    EXPECT_EQ(m_Dictionary.Find("Gain "), nullptr);
}

TEST_F(CDynamicObjectsDictionaryTest, RemoveFiresWithTheCallersNameWhileTheEntryIsStillThere)
{
    CTestObject borrowed(2);
    ASSERT_TRUE(m_Dictionary.Add("owned", new CTestObject(1), true));
    ASSERT_TRUE(m_Dictionary.Add("borrowed", &borrowed, false));

    m_Dictionary.Remove(nullptr);
    m_Dictionary.Remove("absent");
    EXPECT_TRUE(m_Removed.m_Events.empty());

    const char name[] = "owned";
    IDynamicObject* owned = m_Dictionary.Find(name);
    m_Dictionary.Remove(name);
    ASSERT_EQ(m_Removed.m_Events.size(), 1u);
    // Remove passes on the caller's own pointer, whereas the added event carries the dictionary's
    // copy.
    EXPECT_EQ(m_Removed.m_Events[0].m_NamePointer, name);
    EXPECT_EQ(m_Removed.m_Events[0].m_Found, owned);
    // Both objects were alive during the notification, so the owned one is deleted only after the
    // listeners have run. The count drops to 1 once Remove returns.
    EXPECT_EQ(m_Removed.m_Events[0].m_AliveObjects, 2);
    EXPECT_EQ(CTestObject::s_Alive, 1);
    EXPECT_EQ(m_Dictionary.Find(name), nullptr);

    // The borrowed object dies at the end of this test body, before the fixture's dictionary does,
    // so it is taken out while it is still alive.
    m_Dictionary.Remove("borrowed");
    EXPECT_EQ(CTestObject::s_Alive, 1);
    EXPECT_EQ(m_Dictionary.Find("borrowed"), nullptr);
}

TEST_F(CDynamicObjectsDictionaryTest, DetachHandsTheObjectBackWithItsOwnership)
{
    auto* object = new CTestObject(1);
    CTestObject borrowed(2);
    ASSERT_TRUE(m_Dictionary.Add("owned", object, true));
    ASSERT_TRUE(m_Dictionary.Add("borrowed", &borrowed, false));

    const char name[] = "owned";
    bool owned = false;
    EXPECT_EQ(m_Dictionary.Detach(name, &owned), object);
    EXPECT_TRUE(owned);
    ASSERT_EQ(m_Removed.m_Events.size(), 1u);
    EXPECT_EQ(m_Removed.m_Events[0].m_NamePointer, name);
    EXPECT_EQ(m_Removed.m_Events[0].m_Found, object);
    // Detach notifies like Remove but deletes nothing: the detached object and the borrowed one
    // are both alive. The caller now owns the first, hence the delete at the end of the test.
    EXPECT_EQ(CTestObject::s_Alive, 2);
    EXPECT_EQ(m_Dictionary.Find(name), nullptr);

    // Set beforehand to show that a failed Detach leaves the flag as it was, so callers have to
    // check the returned pointer before relying on the flag.
    owned = true;
    EXPECT_EQ(m_Dictionary.Detach(name, &owned), nullptr);
    EXPECT_TRUE(owned);
    EXPECT_EQ(m_Dictionary.Detach(nullptr, &owned), nullptr);
    EXPECT_EQ(m_Removed.m_Events.size(), 1u);

    EXPECT_EQ(m_Dictionary.Detach("borrowed", &owned), &borrowed);
    EXPECT_FALSE(owned);
    delete object;
}

TEST_F(CDynamicObjectsDictionaryTest, ClearFiresForEachEntryWhileItCanStillBeFound)
{
    m_Dictionary.Clear();
    EXPECT_TRUE(m_Removed.m_Events.empty());

    for (const char* name : {"a", "b", "c"})
    {
        ASSERT_TRUE(m_Dictionary.Add(name, new CTestObject(), true));
    }
    // Holds addresses, not text: a set of const char* compares pointers. It is filled with the
    // dictionary's own name pointers to check below that Clear passes those to the listeners.
    std::set<const char*> ownNames;
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> names(
        m_Dictionary.CreateNamesIterator());
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        ownNames.insert(names->GetCurrent());
    }
    // The iterator is released before Clear removes the entries it was walking.
    names.reset();

    m_Dictionary.Clear();
    ASSERT_EQ(m_Removed.m_Events.size(), 3u);
    // A set, so the test does not depend on the order in which Clear visits the entries.
    std::set<std::string> heard;
    for (const auto& event : m_Removed.m_Events)
    {
        heard.insert(event.m_Name);
        EXPECT_EQ(event.m_Found, event.m_Object) << event.m_Name;
        EXPECT_EQ(ownNames.count(event.m_NamePointer), 1u) << event.m_Name;
    }
    EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(CTestObject::s_Alive, 0);
    EXPECT_EQ(m_Dictionary.Find("a"), nullptr);
}

TEST(CDynamicObjectsDictionaryLifetimeTest, DestructionFiresForEachRemainingEntryThenDropsTheListeners)
{
    CTestObject::s_Alive = 0;
    // Given no dictionary, so the recorder does not call Find on an object that is in the middle
    // of its destruction.
    CRecorder removed(nullptr);
    {
        CDynamicObjectsDictionary dictionary;
        dictionary.GetEntryRemovedEventProvider().Connect(&removed);
        for (const char* name : {"a", "b", "c"})
        {
            ASSERT_TRUE(dictionary.Add(name, new CTestObject(), true));
        }
    }
    EXPECT_EQ(removed.m_Events.size(), 3u);
    EXPECT_EQ(CTestObject::s_Alive, 0);
}

// A listener that removes the entry it is told about, from inside the notification.
class CRemovingListener : public Morvane::Core::TIArgCommand<Entry&>
{
public:
    explicit CRemovingListener(CDynamicObjectsDictionary& dictionary) : m_Dictionary(dictionary) {}
    void Execute(Entry& entry) override
    {
        ++m_Calls;
        // The name is copied first because entry.name may belong to the entry that this call
        // deletes. The temporary string lives until the whole Remove call has finished.
        m_Dictionary.Remove(std::string(entry.name).c_str());
    }
    CDynamicObjectsDictionary& m_Dictionary;
    int m_Calls = 0;
};

TEST(CDynamicObjectsDictionaryLifetimeTest, AListenerMayRemoveTheEntryBeingRemoved)
{
    CTestObject::s_Alive = 0;
    CDynamicObjectsDictionary dictionary;
    CRemovingListener listener(dictionary);
    dictionary.GetEntryRemovedEventProvider().Connect(&listener);
    ASSERT_TRUE(dictionary.Add("a", new CTestObject(), true));
    ASSERT_TRUE(dictionary.Add("b", new CTestObject(), true));
    dictionary.Remove("a");
    EXPECT_EQ(CTestObject::s_Alive, 1);
    dictionary.Clear();
    EXPECT_EQ(CTestObject::s_Alive, 0);
    // One call for "a" through Remove and one for "b" through Clear. The nested Remove inside the
    // listener raises no second notification; otherwise the listener would keep calling itself.
    EXPECT_EQ(listener.m_Calls, 2);
    EXPECT_EQ(dictionary.Find("b"), nullptr);
}

TEST_F(CDynamicObjectsDictionaryTest, ObjectsAndNamesIteratorsWalkTheEntriesInTheSameOrder)
{
    std::unique_ptr<Morvane::Containers::IIterator<IDynamicObject>> empty(m_Dictionary.CreateIterator());
    EXPECT_TRUE(empty->IsEnd());
    EXPECT_TRUE(empty->Start().IsEnd());

    for (int id = 0; id < 12; ++id)
    {
        ASSERT_TRUE(m_Dictionary.Add(("name" + std::to_string(id)).c_str(), new CTestObject(id), true));
    }
    std::unique_ptr<Morvane::Containers::IIterator<IDynamicObject>> objects(m_Dictionary.CreateIterator());
    std::unique_ptr<Morvane::Containers::IConstIterator<IDynamicObject>> constObjects(
        m_Dictionary.CreateConstIterator());
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> names(
        m_Dictionary.CreateNamesIterator());
    // A new iterator reports its end until Start is called, even though twelve entries exist.
    EXPECT_TRUE(objects->IsEnd());
    EXPECT_TRUE(names->IsEnd());

    int count = 0;
    objects->Start();
    constObjects->Start();
    for (names->Start(); !names->IsEnd(); names->Next(), objects->Next(), constObjects->Next(), ++count)
    {
        ASSERT_FALSE(objects->IsEnd());
        ASSERT_FALSE(constObjects->IsEnd());
        // The three iterators advance together, so looking up the current name must give the
        // current object; a difference in order would show here.
        EXPECT_EQ(&objects->GetCurrent(), m_Dictionary.Find(names->GetCurrent()));
        EXPECT_EQ(&constObjects->GetCurrent(), m_Dictionary.Find(names->GetCurrent()));
    }
    EXPECT_EQ(count, 12);
    EXPECT_TRUE(objects->IsEnd());
    // Next on a finished iterator is allowed and leaves it at the end.
    EXPECT_TRUE(objects->Next().IsEnd());
    EXPECT_TRUE(constObjects->IsEnd());
    EXPECT_TRUE(names->Start().Finish().IsEnd());
}
