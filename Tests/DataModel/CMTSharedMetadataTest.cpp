/*
 * Checks a metadata set that holds named capture objects and a list of added factories, and hands
 * out proxies by name and interface identifier. Create asks the factories before the items, and
 * what it returns goes back through Destroy with the same identifier. The first tests cover the
 * standard items, read-only and writable access, factory order, cloning and clearing. The
 * integration tests let the persistency policy and the file loader read such a set, and two
 * threads share one item through proxies of their own.
 */
#include "Morvane/DataModel/CMTSharedMetadata.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Containers/TConstValueIteratorCArrayAdapter.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCustomPropertyFileLoader.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

#include "DataModel/CaptureTestDoubles.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Morvane;
using namespace Morvane::DataModel;
using namespace Morvane::DataModel::Objects;
namespace Ids = Morvane::Runtime::TypeIds;

using ModelDynamicObjects::ConstParam;
using ModelDynamicObjects::ConstString;
using ModelDynamicObjects::Param;
using ModelDynamicObjects::String;
using Strings = std::vector<std::string>;

// Read-only and writable access have separate identifiers, so a test can ask one item for either
// and see which it grants.
const char* const kConstParamId = Ids::DataModel::IConstCaptureParam::GUID;
const char* const kParamId = Ids::DataModel::ICaptureParam::GUID;
const char* const kConstStringId = Ids::DataModel::IConstCaptureString::GUID;
const char* const kLoaderId = Ids::DataModel::Objects::IDynamicPropertyValueLoader::GUID;

// An object created by a metadata set, deleted through the set's Destroy with the same identifier.
template <class I>
class TItem
{
public:
    // The identifier must belong to I, because the pointer from Create is cast without a check.
    // The object may be null when the set does not know the name or does not grant the interface;
    // tests look at Get before using it.
    TItem(const Runtime::INamedObjectsFactory& metadata, const char* name, const char* id,
          System::IThreadInvoker* client = nullptr)
        : m_Metadata(metadata), m_Id(id), m_Object(static_cast<I*>(metadata.Create(name, id, client)))
    {
    }
    // Two copies would destroy one object twice.
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;
    ~TItem()
    {
        if (m_Object != nullptr)
        {
            // Destroy needs the identifier that was given to Create, since the pointer alone does
            // not tell the set what kind of object it gets back.
            EXPECT_TRUE(m_Metadata.Destroy(m_Object, m_Id));
        }
    }
    I* operator->() const { return m_Object; }
    I* Get() const { return m_Object; }

private:
    // Held by reference, so the set has to outlive the item. Declaring the set first in a test
    // takes care of that.
    const Runtime::INamedObjectsFactory& m_Metadata;
    const char* m_Id;
    I* m_Object;
};

// Collects the names in the order in which the set lists them. The iterator belongs to the caller,
// and a null one counts as an empty list. The texts are copied into strings, so the result stays
// valid after the iterator is gone.
Strings Names(const Runtime::INamedObjectsFactory& metadata)
{
    Strings names;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(metadata.CreateNamesIterator());
    if (iterator == nullptr)
        return names;
    for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
        names.push_back(iterator->GetCurrent());
    return names;
}

// ValueToText allocates the text with new[] and leaves it to the caller, who frees it after
// copying. A null text becomes an empty string.
std::string ValueText(const IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// A factory that creates an int for one name under one identifier and logs every request, shared by
// its clones; a clone logs under its own tag.
class CLoggingFactory : public Runtime::IClonableNamedObjectsFactory
{
public:
    CLoggingFactory(std::string tag, std::string name, Strings* log)
        : m_Tag(std::move(tag)), m_Name(std::move(name)), m_Log(log)
    {
    }
    // The added apostrophe lets a log entry tell a clone, "first'", from the factory it was made
    // from, "first".
    CLoggingFactory(const CLoggingFactory& other)
        : m_Tag(other.m_Tag + "'"), m_Name(other.m_Name), m_Log(other.m_Log)
    {
    }

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const override
    {
        // Logged before the checks, so that a request this factory turns down leaves a trace as
        // well.
        m_Log->push_back("create " + m_Tag);
        if (m_Name != name || std::strcmp(interfaceId, kId) != 0)
            return nullptr;
        return new int(7);
    }
    bool Destroy(void* object, const char* interfaceId) const override
    {
        m_Log->push_back("destroy " + m_Tag);
        // Only the identifier is checked: the factory cannot tell whether it made the object
        // itself, and accepts an int that came from another instance.
        if (std::strcmp(interfaceId, kId) != 0)
            return false;
        delete static_cast<int*>(object);
        return true;
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        m_NameText = m_Name.c_str();
        return new Containers::TConstValueIteratorCArrayAdapter<const char*, const char*>(&m_NameText, 1);
    }
    IClonableNamedObjectsFactory* Clone() const override { return new CLoggingFactory(*this); }

    static constexpr const char* kId = "{Test-Int}";

private:
    std::string m_Tag;
    std::string m_Name;
    // Belongs to the test and must outlive the factory and its clones, which write to it on Create
    // and Destroy.
    Strings* m_Log;
    // The iterator walks an array of one pointer, and that pointer has to live on after
    // CreateNamesIterator returns. It is mutable because that method is const.
    mutable const char* m_NameText = nullptr;
};

TEST(MTSharedMetadataTest, ReadOnlyLockedItemStaysWhenAWritableOneFollows)
{
    CMTSharedMetadata metadata;
    EXPECT_NE(metadata.AddLockedDefinition(), nullptr);
    // A name holds one item. The second addition returns null and replaces nothing, so the value
    // below is still the 1 of the definition.
    EXPECT_EQ(metadata.AddLocked(false), nullptr);

    // Spelled out rather than taken from kConstParamId, this identifier fixes the text under which
    // the item has to answer.
    TItem<ConstParam> locked(metadata, "locked", "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}");
    ASSERT_NE(locked.Get(), nullptr);
    EXPECT_EQ(locked->GetValue(), 1.0);
    // An item added as a definition does not grant the writable interface.
    EXPECT_EQ(metadata.Create("locked", kParamId), nullptr);
}

TEST(MTSharedMetadataTest, WritableItemAnswersBothInterfacesOverOneValue)
{
    CMTSharedMetadata metadata;
    // The set keeps the item; this pointer gives direct access and is not deleted here.
    CMTCaptureParam* item = metadata.AddLocked(true);
    ASSERT_NE(item, nullptr);
    TItem<Param> writer(metadata, "locked", kParamId);
    TItem<ConstParam> reader(metadata, "locked", kConstParamId);
    ASSERT_NE(writer.Get(), nullptr);
    ASSERT_NE(reader.Get(), nullptr);
    EXPECT_EQ(reader->GetValue(), 1.0);
    // The proxies hold no value of their own: a write through one reaches the item, and both the
    // other proxy and the direct pointer then read 0.
    writer->SetValue(0.0);
    EXPECT_EQ(reader->GetValue(), 0.0);
    EXPECT_EQ(item->GetValue(), 0.0);
}

TEST(MTSharedMetadataTest, StandardParameterItemsCarryTheirDescriptions)
{
    struct Case
    {
        const char* item;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // with a capture would not convert.
        CMTCaptureParam* (*add)(CMTSharedMetadata&);
        const char* name;
        const char* comment;
        const char* off;
        const char* on;
        // Expected both as the item's value and as the default in its information.
        double value;
        bool writable;
    };
    // AddLocked uses the same item name as AddLockedDefinition but gives a writable item with
    // another comment. Its argument sets the first value, as does that of AddPersistentDefinition;
    // the remaining definitions start at 1.
    const Case cases[] = {
        {"locked", [](CMTSharedMetadata& m) { return m.AddLockedDefinition(); }, "Locked",
         "Item is Locked when loading presets", "Off", "On", 1.0, false},
        {"locked", [](CMTSharedMetadata& m) { return m.AddLocked(false); }, "Locked",
         "If true, item is Locked when loading presets", "Off", "On", 0.0, true},
        {"locked", [](CMTSharedMetadata& m) { return m.AddLocked(true); }, "Locked",
         "If true, item is Locked when loading presets", "Off", "On", 1.0, true},
        {"persistent", [](CMTSharedMetadata& m) { return m.AddPersistentDefinition(false); }, "Persistent",
         "Object not saved if false", "No", "Yes", 0.0, false},
        {"persistent", [](CMTSharedMetadata& m) { return m.AddPersistentDefinition(true); }, "Persistent",
         "Object not saved if false", "No", "Yes", 1.0, false},
        {"read_only", [](CMTSharedMetadata& m) { return m.AddReadOnlyDefinition(); }, "Read Only",
         "Object not editable if true", "No", "Yes", 1.0, false},
        {"is_reference", [](CMTSharedMetadata& m) { return m.AddIsReferenceDefinition(); },
         "Is Reference Type", "Object can be cloned without much memory usage", "No", "Yes", 1.0, false},
    };
    for (const Case& c : cases)
    {
        // Several rows add the same name, and a set refuses a name it already holds, so each row
        // gets a new set.
        CMTSharedMetadata metadata;
        ASSERT_NE(c.add(metadata), nullptr) << c.comment;
        EXPECT_EQ(Names(metadata), Strings({c.item})) << c.comment;
        TItem<ConstParam> item(metadata, c.item, kConstParamId);
        ASSERT_NE(item.Get(), nullptr) << c.comment;
        const IConstParamInfo& info = item->GetInfo();
        EXPECT_STREQ(info.GetName(), c.name);
        EXPECT_STREQ(info.GetComment(), c.comment);
        EXPECT_STREQ(info.GetUnit(), "");
        EXPECT_EQ(info.GetType(), 0);
        EXPECT_EQ(info.GetMin(), 0.0);
        EXPECT_EQ(info.GetMax(), 1.0);
        EXPECT_EQ(info.GetDefault(), c.value);
        EXPECT_EQ(info.GetMetadata(), nullptr);
        // The two texts are looked up by value, so "Off" or "No" belongs to 0 and "On" or "Yes" to
        // 1.
        EXPECT_EQ(ValueText(info, 0.0), c.off);
        EXPECT_EQ(ValueText(info, 1.0), c.on);
        EXPECT_EQ(item->GetValue(), c.value) << c.comment;
        TItem<Param> writable(metadata, c.item, kParamId);
        // For a definition the writable request gives null, and the TItem then has nothing to
        // destroy.
        EXPECT_EQ(writable.Get() != nullptr, c.writable) << c.comment;
    }
}

TEST(MTSharedMetadataTest, StandardStringItemsCarryTheirDescriptions)
{
    struct Case
    {
        const char* item;
        // These additions take their text from the caller, and it becomes both the value and the
        // default.
        CMTCaptureString* (*add)(CMTSharedMetadata&, const char*);
        const char* name;
        bool writable;
    };
    // The lock context appears in both forms, read-only and writable; the other two rows are
    // definitions.
    const Case cases[] = {
        {"lock_context", [](CMTSharedMetadata& m, const char* t) { return m.AddLockContextDefinition(t); },
         "Lock Context", false},
        {"lock_context", [](CMTSharedMetadata& m, const char* t) { return m.AddLockContext(t); },
         "Lock Context", true},
        {"persistence_context",
         [](CMTSharedMetadata& m, const char* t) { return m.AddPersistenceContextDefinition(t); },
         "Persistence Context", false},
        {"load_file_types",
         [](CMTSharedMetadata& m, const char* t) { return m.AddLoadFileTypesDefinition(t); }, "File Types",
         false},
    };
    for (const Case& c : cases)
    {
        CMTSharedMetadata metadata;
        ASSERT_NE(c.add(metadata, "Preset;Undo"), nullptr) << c.item;
        TItem<ConstString> item(metadata, c.item, kConstStringId);
        ASSERT_NE(item.Get(), nullptr) << c.item;
        EXPECT_STREQ(item->GetValue(), "Preset;Undo");
        EXPECT_STREQ(item->GetInfo().GetName(), c.name);
        EXPECT_STREQ(item->GetInfo().GetComment(), "");
        EXPECT_STREQ(item->GetInfo().GetDefault(), "Preset;Undo");
        TItem<String> writable(metadata, c.item, Ids::DataModel::ICaptureString::GUID);
        EXPECT_EQ(writable.Get() != nullptr, c.writable) << c.item;
    }
}

TEST(MTSharedMetadataTest, AddedValuesAreSetThroughTheObjectAndClamped)
{
    CMTSharedMetadata metadata;
    // The default of 5 lies above the maximum of 1. The first value is set through the object,
    // which clamps it to 1, while the information keeps the default as given.
    const CParamInfo info(Real, 0.0, 1.0, 5.0, "Amount", nullptr, nullptr);
    CMTCaptureParam* item = metadata.AddParam("amount", info);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetValue(), 1.0);
    EXPECT_EQ(item->GetInfo().GetDefault(), 5.0);
    // A name in use is refused for a read-only item too.
    EXPECT_EQ(metadata.AddConstParam("amount", info), nullptr);
}

TEST(MTSharedMetadataTest, AbsentNamesAndEmptySetsGiveNothing)
{
    CMTSharedMetadata metadata;
    EXPECT_TRUE(Names(metadata).empty());
    EXPECT_EQ(metadata.Create("locked", kConstParamId), nullptr);
    metadata.AddReadOnlyDefinition();
    // Two ways to miss: a name that was not added, and a name that exists but is asked for under
    // the identifier of another kind of object.
    EXPECT_EQ(metadata.Create("persistent", kConstParamId), nullptr);
    EXPECT_EQ(metadata.Create("read_only", kConstStringId), nullptr);
    // An identifier that nothing in the set recognises makes Destroy return false.
    EXPECT_FALSE(metadata.Destroy(nullptr, "{Unknown}"));
}

TEST(MTSharedMetadataTest, FactoriesAreClonedAskedInOrderAndListedAfterTheItems)
{
    // Declared before the set and the items, because the proxy destroyed at the end of the test
    // still causes log entries.
    Strings log;
    CLoggingFactory first("first", "shared", &log);
    CLoggingFactory second("second", "only-second", &log);
    CMTSharedMetadata metadata;
    metadata.AddReadOnlyDefinition();
    // The set stores a clone and not this object, as the apostrophes in the log below show.
    metadata.AddFactory(first);
    metadata.AddFactory(second);

    EXPECT_EQ(Names(metadata), Strings({"read_only", "shared", "only-second"}));

    auto* created = static_cast<int*>(metadata.Create("only-second", CLoggingFactory::kId));
    ASSERT_NE(created, nullptr);
    // The first factory turns the name down with null, so the set goes on to the second.
    EXPECT_EQ(log, Strings({"create first'", "create second'"}));
    log.clear();
    EXPECT_TRUE(metadata.Destroy(created, CLoggingFactory::kId));
    // The first factory accepts the identifier although the second made the object, and the search
    // ends there. This works because both delete an int in the same way; factories that share an
    // identifier in one set must be able to destroy each other's objects.
    EXPECT_EQ(log, Strings({"destroy first'"}));
    log.clear();

    // Factories come before the items, also for a name the items hold.
    TItem<ConstParam> item(metadata, "read_only", kConstParamId);
    EXPECT_NE(item.Get(), nullptr);
    EXPECT_EQ(log, Strings({"create first'", "create second'"}));
    log.clear();
    void* proxy = metadata.Create("read_only", kConstParamId);
    // Drops the entries of the Create call, so that the next check sees the destroy requests
    // alone.
    log.clear();
    EXPECT_TRUE(metadata.Destroy(proxy, kConstParamId));
    // Neither factory knows the parameter identifier, so both return false and the set destroys
    // the proxy itself.
    EXPECT_EQ(log, Strings({"destroy first'", "destroy second'"}));
    log.clear();
}

// Counts the initializers it makes; they accept any information and leave values as they are.
class CCountingInitFactory : public ICustomPropertyInitFactory
{
public:
    class CInit : public ICustomPropertyInit
    {
    public:
        void Connect(const IConstCustomPropertyInfo*) override {}
        void Execute(IDynamicPropertyValue*) override {}
    };
    ICustomPropertyInit* Create() override
    {
        ++m_Created;
        return new CInit();
    }
    int m_Created = 0;
};

TEST(MTSharedMetadataTest, CloneCopiesNamesAndValuesIntoSeparateObjects)
{
    CCountingInitFactory initFactory;
    CMTSharedMetadata metadata(&initFactory);
    metadata.AddLocked(true);
    metadata.AddPersistenceContextDefinition("Session");
    // The one initializer counted below comes from this property; the two items added before it
    // need none.
    metadata.AddCustomProperty("state", CCustomPropertyInfo("State"))->SetValue(CaptureTest::CIntValue(3));
    EXPECT_EQ(initFactory.m_Created, 1);
    // Not a capture object: stays behind.
    metadata.AddObject("other", new Runtime::CDynamicObject());

    std::unique_ptr<Runtime::IClonableNamedObjectsFactory> clone(metadata.Clone());
    Strings names = Names(*clone);
    // The comparison leaves the order of the clone's names open, so the list is sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, Strings({"locked", "persistence_context", "state"}));
    {
        TItem<ConstString> contexts(*clone, "persistence_context", kConstStringId);
        EXPECT_STREQ(contexts->GetValue(), "Session");
        // Read-only access survives cloning: the copied definition still refuses the writable
        // interface.
        EXPECT_EQ(clone->Create("persistence_context", Ids::DataModel::ICaptureString::GUID), nullptr);
        TItem<ModelDynamicObjects::ConstCustomProperty> state(
            *clone, "state", Ids::DataModel::IConstCaptureCustomProperty::GUID);
        EXPECT_TRUE(state->GetValue().IsEqual(CaptureTest::CIntValue(3)));
        EXPECT_STREQ(state->GetInfo().GetName(), "State");

        TItem<Param> clonedLock(*clone, "locked", kParamId);
        // Unlocking the clone leaves the original at 1, so the two sets share no value object.
        clonedLock->SetValue(0.0);
        TItem<ConstParam> lock(metadata, "locked", kConstParamId);
        EXPECT_EQ(lock->GetValue(), 1.0);
    }

    // The clone hands no initializer factory to the custom properties added to it.
    auto* copy = dynamic_cast<CMTSharedMetadata*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // This write would raise the count to 2 if the clone had taken the initializer factory along.
    copy->AddCustomProperty("more", CCustomPropertyInfo())->SetValue(CaptureTest::CIntValue(1));
    EXPECT_EQ(initFactory.m_Created, 1);
}

TEST(MTSharedMetadataTest, ClearRemovesItemsAndFactories)
{
    Strings log;
    CMTSharedMetadata metadata;
    metadata.AddLockedDefinition();
    // A temporary is enough here, since the set keeps a clone of its own.
    metadata.AddFactory(CLoggingFactory("first", "shared", &log));
    metadata.Clear();
    EXPECT_TRUE(Names(metadata).empty());
    EXPECT_EQ(metadata.Create("shared", CLoggingFactory::kId), nullptr);
    EXPECT_EQ(metadata.Create("locked", kConstParamId), nullptr);
    // An empty log means that the removed factory was not asked when "shared" was requested.
    EXPECT_TRUE(log.empty());
}

// Integration with the readers of the items.

struct PolicyCase
{
    // Context in which the save or load takes place; null leaves the attribute unset.
    const char* context;
    bool locked;
    bool persistent;
    // Expected answers for the parameter that carries the metadata.
    bool save;
    bool load;
    // Expected answer for the "locked" entry within the metadata, the same for saving and loading.
    bool transferLockedItem;
};

TEST(MTSharedMetadataIntegrationTest, PersistencyPolicyFollowsTheItems)
{
    // In the lock's context the "locked" item itself never travels, so that a preset cannot unlock.
    const PolicyCase cases[] = {
        {"Preset", true, true, true, false, false},    {"Session", true, true, true, true, true},
        {nullptr, true, true, true, true, true},       {"Preset", false, true, true, true, false},
        {"Preset", false, false, false, false, false}, {"Session", false, false, false, false, true},
    };
    const CDataModelPersistencyPolicy& policy = CDataModelPersistencyPolicy::GetInstance();
    for (const PolicyCase& c : cases)
    {
        CMTSharedMetadata metadata;
        if (c.locked)
            metadata.AddLockedDefinition();
        metadata.AddPersistentDefinition(c.persistent);
        // Declared after the set it is made to point to, so that it is destroyed before it.
        CParamInfo info;
        info.SetMetadata(&metadata);
        Containers::CNamedAttributes attributes;
        if (c.context != nullptr)
            attributes.SetValue("ApplicativeContext", c.context);
        const std::string label = std::string(c.context ? c.context : "none") + (c.locked ? " locked" : "") +
                                  (c.persistent ? " persistent" : "");
        EXPECT_EQ(policy.ShouldSave(&attributes, &info), c.save) << label;
        EXPECT_EQ(policy.ShouldLoad(&attributes, &info), c.load) << label;
        EXPECT_EQ(policy.ShouldSaveMetadataItem(&attributes, info.GetMetadata(), "locked"),
                  c.transferLockedItem)
            << label;
        EXPECT_EQ(policy.ShouldLoadMetadataItem(&attributes, info.GetMetadata(), "locked"),
                  c.transferLockedItem)
            << label;
    }
}

// Creates a value loader for "<type>_file_loader" that returns the number it was given.
class CLoaderFactory : public Runtime::IClonableNamedObjectsFactory
{
public:
    class CLoader : public IDynamicPropertyValueLoader
    {
    public:
        explicit CLoader(int number) : m_Number(number) {}
        // Ignores the path and the command, so the number in the result alone tells which loader
        // was used. Each call returns a newly allocated value.
        IDynamicPropertyValue* Load(const char*, Core::TIArgCommand<IDynamicPropertyValue*>*) override
        {
            return new CaptureTest::CIntValue(m_Number);
        }
        int m_Number;
    };

    CLoaderFactory(std::string name, int number) : m_Name(std::move(name)), m_Number(number) {}

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker*) const override
    {
        // Both the name and the identifier must match; null lets the set continue its search
        // elsewhere.
        if (m_Name != name || std::strcmp(interfaceId, kLoaderId) != 0)
            return nullptr;
        // Converted to the interface before it becomes a void pointer, because users and Destroy
        // cast it back to that same interface. A cast from void adjusts no address, so both sides
        // have to agree on the type.
        return static_cast<IDynamicPropertyValueLoader*>(new CLoader(m_Number));
    }
    bool Destroy(void* object, const char* interfaceId) const override
    {
        if (std::strcmp(interfaceId, kLoaderId) != 0)
            return false;
        delete static_cast<IDynamicPropertyValueLoader*>(object);
        return true;
    }
    // Listing no names is allowed: the loader is found by asking for its name directly, not by
    // going through the list.
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new CLoaderFactory(*this); }

private:
    std::string m_Name;
    int m_Number;
};

TEST(MTSharedMetadataIntegrationTest, FileLoaderFindsItsValueLoaderThroughAnAddedFactory)
{
    CMTSharedMetadata metadata;
    metadata.AddLoadFileTypesDefinition("txt");
    metadata.AddFactory(CLoaderFactory("txt_file_loader", 9));
    CCaptureCustomProperty property;
    property.GetInfo().SetMetadata(&metadata);
    CCustomPropertyFileLoader loader(&property, nullptr);
    // The extension "TXT" matches the listed type "txt" regardless of case. The value loader is
    // then requested from the metadata as "txt_file_loader", which the added factory answers with
    // the number 9.
    EXPECT_TRUE(loader.Load("presets/a.TXT"));
    EXPECT_TRUE(property.GetValue().IsEqual(CaptureTest::CIntValue(9)));
    // The extension "wav" is not among the listed types, and no factory offers a loader for it.
    EXPECT_FALSE(loader.Load("presets/a.wav"));
}

TEST(MTSharedMetadataIntegrationTest, TwoThreadsShareOneItemThroughProxies)
{
    CMTSharedMetadata metadata;
    metadata.AddLocked(false);
    constexpr int kRounds = 200;
    std::thread writer(
        [&]
        {
            // Each thread creates, uses and destroys its own proxy, so Create and Destroy also run
            // while the other thread is working with the set.
            TItem<Param> item(metadata, "locked", kParamId);
            for (int round = 0; round < kRounds; ++round)
                item->SetValue(round % 2);
        });
    std::thread reader(
        [&]
        {
            TItem<ConstParam> item(metadata, "locked", kConstParamId);
            for (int round = 0; round < kRounds; ++round)
            {
                const double value = item->GetValue();
                // Whichever thread is ahead, the reader can meet the first value 0 or one of the
                // written values 0 and 1, and nothing in between.
                EXPECT_TRUE(value == 0.0 || value == 1.0);
            }
        });
    // Both threads refer to locals of this test, so they must end before it does, and before the
    // final value is read.
    writer.join();
    reader.join();
    TItem<ConstParam> item(metadata, "locked", kConstParamId);
    // The last round is 199, and 199 % 2 is 1, so the item ends at 1.
    EXPECT_EQ(item->GetValue(), static_cast<double>((kRounds - 1) % 2));
}

} // namespace
