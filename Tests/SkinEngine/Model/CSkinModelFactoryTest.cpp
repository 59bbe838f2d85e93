/*
 * Follows a model factory from construction through BuildModel to its destruction: which script
 * engine and constants it sets up, in which order its phases run, and what becomes of the
 * commands, provisional items and action factories it was given. Many checks read a journal or a
 * log, where helper commands and items note when they run, are disconnected or are deleted.
 * Further tests build an item model under a parent, whose dictionaries receive the item's objects
 * and must lose them again before the item goes. The last ones cover the loader object factory and
 * the reading of text files.
 */
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinModelCollectionItem.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"
#include "Morvane/SkinEngine/Widget/RemoveModelObjects.h"
#include "Morvane/SkinEngine/Model/TRuntimeObjectFactory.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Support/FifoFile.h"
#include "Support/TemporaryFolder.h"

#include <cfloat>
#include <cstring>
#include <fstream>
#include <sstream>

namespace SkinModelFactoryTest
{
namespace
{

// The build messages that follow the two parse messages, compared word for word and in order. A
// model without a script engine logs these.
const Strings kBuildPhases = {"Pre-Linking objects (managing dynamic collections)...",
                              "Pre-Compiling Collections...",
                              "Storing objects information...",
                              "Setting up collections count...",
                              "Linking objects...",
                              "Executing Post Build Commands",
                              "Cleaning..."};

// The same list with three script phases in place: one comes before the objects are stored, the
// other two after that but before the collection counts are set and the objects linked.
const Strings kScriptBuildPhases = {"Pre-Linking objects (managing dynamic collections)...",
                                    "Pre-Compiling Collections...",
                                    "Pre-Compiling Script Model...",
                                    "Storing objects information...",
                                    "Building Script Model...",
                                    "Compiling Scripts...",
                                    "Setting up collections count...",
                                    "Linking objects...",
                                    "Executing Post Build Commands",
                                    "Cleaning..."};

using CSkinModelFactoryTest = SkinModelFactoryFixture;

TEST_F(CSkinModelFactoryTest, OnlyAFactoryWithoutParentInstallsTheScriptEngineFactory)
{
    // The setter returns the factory it replaces, so it also serves as a getter: take it out, look
    // at its type, put it back.
    IAppScriptEngineFactory* installed = m_Model.SetScriptEngineFactory(nullptr);
    EXPECT_NE(dynamic_cast<AppEngineAngelScript::CASAppScriptEngineFactory*>(installed), nullptr);
    m_Model.SetScriptEngineFactory(installed);
    EXPECT_NE(m_Model.GetScriptEngine(), nullptr);

    // The fourth argument of the factory makes m_Model the parent. The item model then gets no
    // engine factory of its own, and its factory answers with the engine of the parent.
    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    CSkinModelFactory itemFactory(&m_Log, &m_Parser, &item, &m_Model);
    EXPECT_EQ(item.SetScriptEngineFactory(nullptr), nullptr);
    EXPECT_EQ(itemFactory.GetScriptEngineIfAny(), m_Model.GetScriptEngineIfAny());
    // The process-wide factory is one instance.
    EXPECT_EQ(m_Model.SetScriptEngineFactory(nullptr), installed);
}

TEST_F(CSkinModelFactoryTest, ImportsTheParserDefinesAndDefinesTheLargestDouble)
{
    // Added before the factory is built, and found in its constants before anything is parsed.
    m_Parser.AddDefine("COLOUR", "red");
    CSkinModelFactory factory(&m_Log, &m_Parser, &m_Model, nullptr);
    EXPECT_STREQ(factory.GetConstants().GetValue("COLOUR"), "red");
    const std::string largest = factory.GetConstants().GetValue("_PARAM_MAX_");
    // DBL_MAX written in fixed notation has 309 digits before the point; with the point and six
    // decimals that makes 316 characters. The first 18 digits and the last 10 characters are
    // checked as well, which a rounded or exponent form would not match.
    EXPECT_EQ(largest.size(), 316u);
    EXPECT_EQ(largest.rfind("179769313486231570", 0), 0u);
    EXPECT_EQ(largest.substr(largest.size() - 10), "368.000000");

    ASSERT_TRUE(factory.SetConstant("KIND", "lowpass"));
    EXPECT_FALSE(factory.SetConstant(nullptr, "x"));
    ASSERT_TRUE(factory.ParseModelString("<MODEL id='$KIND$:$_PARAM_MAX_$'/>", false));
    EXPECT_EQ(std::string(m_Model.GetName()), "lowpass:" + largest);
}

TEST_F(CSkinModelFactoryTest, EmptyModelBuildsEnabledAndReportsEachPhase)
{
    struct SCase
    {
        bool m_WithScriptEngine;
        const Strings& m_Phases;
    };
    for (const SCase& c : {SCase{false, kBuildPhases}, SCase{true, kScriptBuildPhases}})
    {
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        CSkinModel model(nullptr, nullptr, nullptr, &log);
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        if (c.m_WithScriptEngine)
        {
            // Asking for the engine creates it, and a model that has one runs the three script
            // phases; without this call the build leaves them out.
            ASSERT_NE(model.GetScriptEngine(), nullptr);
        }
        ASSERT_TRUE(factory.ParseModelString("<MODEL></MODEL>", true)) << testing::PrintToString(Texts(log));
        EXPECT_TRUE(model.IsEnabled());
        Strings expected = {"Pre-Parsing the model...", "Parsing the model..."};
        expected.insert(expected.end(), c.m_Phases.begin(), c.m_Phases.end());
        EXPECT_EQ(Texts(log, Core::IMessageLog::kInformation), expected);
        EXPECT_EQ(log.GetMessagesCount(Core::IMessageLog::kError), 0);
        const Strings names = [&]
        {
            Strings result;
            std::unique_ptr<Containers::IConstValueIterator<const char*>> it(
                model.GetAllObjects()->CreateNamesIterator());
            for (it->Start(); !it->IsEnd(); it->Next())
            {
                result.emplace_back(it->GetCurrent());
            }
            return result;
        }();
        EXPECT_TRUE(names.empty());
    }
}

// The scripts see the exposed objects: those marked exposed and those published as exposed.
TEST_F(CSkinModelFactoryTest, ScriptsReachTheExposedObjectsOfTheModel)
{
    IAppScriptEngine* engine = m_Model.GetScriptEngine();
    ASSERT_NE(engine, nullptr);
    DataModel::Objects::CCaptureParam& cutoff = AddParam(m_Model, "filter.cutoff");
    DataModel::Objects::CCaptureParam& gain = AddParam(m_Model, "gain");
    DataModel::Objects::CCaptureParam& hidden = AddParam(m_Model, "hidden");
    for (DataModel::Objects::CCaptureParam* param : {&cutoff, &gain, &hidden})
    {
        // Widens the ranges so that 5, 7 and 9 fit; a 9 in hidden would then show if the script
        // could write it.
        param->GetInfo().SetMax(100);
    }
    // Two ways to expose: by an id in the exposed ids, and by publishing the object as exposed.
    // hidden gets neither.
    m_Model.GetExposedIds()->AddId("filter.cutoff");
    ASSERT_TRUE(m_Model.AddExposedObject("gain", nullptr));
    // Both commands are created before the build, as that is when they get compiled. The first
    // names two exposed objects, the second one that is not exposed.
    std::unique_ptr<Core::ICommand> write(
        engine->CreateCommand("filter.cutoff = 5; gain = 7;", "", "test", 0));
    std::unique_ptr<Core::ICommand> reach(engine->CreateCommand("hidden = 9;", "", "test", 0));
    m_Log.Clear();
    EXPECT_FALSE(m_Factory->ParseModelString("<MODEL/>", true));
    // The command naming an object the scripts do not see fails to compile; the build goes on.
    const Strings errors = Texts(m_Log, Core::IMessageLog::kError);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(m_Model.IsEnabled());
    write->Execute();
    // A command that did not compile can still be executed and does nothing, so hidden stays 0.
    reach->Execute();
    EXPECT_EQ(cutoff.GetValue(), 5);
    EXPECT_EQ(gain.GetValue(), 7);
    EXPECT_EQ(hidden.GetValue(), 0);
}

// Every phase runs whatever failed before it; only the collection counts wait for a fault-free build.
TEST_F(CSkinModelFactoryTest, EveryPhaseRunsAndCountsOnlyFollowAFaultFreeStart)
{
    // m_Failing is the name of the command that returns false; the empty name fits none. Counting
    // is skipped after a failed pre-link, but not for failures that come after the counting phase.
    struct SCase
    {
        const char* m_Failing;
        bool m_CountRuns;
    };
    for (const SCase& c :
         {SCase{"", true}, SCase{"pre-link", false}, SCase{"link", true}, SCase{"post-build", true}})
    {
        CCommandJournal journal;
        CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        CSkinModel model(nullptr, nullptr, nullptr, &log);
        {
            CSkinModelFactory factory(&log, &parser, &model, nullptr);
            auto command = [&](const char* name)
            { return new CJournalCommand(journal, name, std::strcmp(name, c.m_Failing) != 0); };
            factory.Context().AddPreLinkCommand(command("pre-link"));
            factory.Context().AddCountCommand(new CJournalCountCommand(journal, "count"));
            factory.AddLinkCommand(command("link"));
            factory.AddLinkCommand(command("second link"));
            factory.Context().AddPostBuildCommand(command("post-build"));
            EXPECT_EQ(factory.BuildModel(), *c.m_Failing == '\0') << c.m_Failing;
            // Checked while the factory still lives: BuildModel itself deletes the five commands,
            // including a count command that it did not run.
            EXPECT_EQ(journal.m_Deleted, 5) << c.m_Failing;
        }
        Strings expected = {"pre-link"};
        if (c.m_CountRuns)
        {
            expected.push_back("count");
        }
        expected.insert(expected.end(), {"link", "second link", "post-build"});
        EXPECT_EQ(journal.m_Ran, expected) << c.m_Failing;
        EXPECT_TRUE(model.IsEnabled()) << c.m_Failing;
    }
}

TEST_F(CSkinModelFactoryTest, CommandsLeftUnbuiltGoWithTheFactory)
{
    CCommandJournal journal;
    {
        // The inner scope destroys the factory without a build: the four commands are deleted and
        // none has run.
        CSkinModelFactory factory(&m_Log, &m_Parser, &m_Model, nullptr);
        factory.Context().AddPreLinkCommand(new CJournalCommand(journal, "pre-link", true));
        factory.Context().AddCountCommand(new CJournalCountCommand(journal, "count"));
        factory.AddLinkCommand(new CJournalCommand(journal, "link", true));
        factory.Context().AddPostBuildCommand(new CJournalCommand(journal, "post-build", true));
    }
    EXPECT_TRUE(journal.m_Ran.empty());
    EXPECT_EQ(journal.m_Deleted, 4);
}

// Items that journal their provisional build, disconnection and destruction under the collection's name.
class CJournalItems : public ISkinCollectionItemFactory
{
public:
    // Items hold the journal by reference, and even their destructor writes to it, so it has to
    // outlive them.
    class CItem : public ISkinCollectionItem
    {
    public:
        CItem(Strings& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
        ~CItem() override { m_Journal.push_back(m_Name + " destroyed"); }
        void Disconnect() override { m_Journal.push_back(m_Name + " disconnected"); }

    private:
        Strings& m_Journal;
        std::string m_Name;
    };

    CJournalItems(Strings& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    // Handles growth alone and leaves shrinking to EndResize, so that an index has a slot both
    // while items are made and while they are destroyed. From 3 items with a delta of -2, the
    // slots stay 3 here and become 3 - 2 = 1 at the end.
    void BeginResize(int delta) override
    {
        if (delta > 0)
        {
            m_Items.resize(m_Items.size() + static_cast<std::size_t>(delta));
        }
    }
    bool CreateItem(int, const Containers::CNamedAttributes&) override { return true; }
    bool PreCompileItem(int index, const Containers::CNamedAttributes&) override
    {
        m_Journal.push_back(m_Name + " provisional");
        m_Items[static_cast<std::size_t>(index)] = std::make_unique<CItem>(m_Journal, m_Name);
        return true;
    }
    // Empties the slot without removing it: GetCount and the other indices stay as they are until
    // EndResize.
    void DestroyItem(int index) override { m_Items[static_cast<std::size_t>(index)].reset(); }
    ISkinCollectionItem* GetItem(int index) override
    {
        return m_Items[static_cast<std::size_t>(index)].get();
    }
    void EndResize(int delta) override
    {
        if (delta < 0)
        {
            m_Items.resize(m_Items.size() - static_cast<std::size_t>(-delta));
        }
    }

private:
    Strings& m_Journal;
    std::string m_Name;
    std::vector<std::unique_ptr<CItem>> m_Items;
};

// The provisional items live only while the build declares the script classes: all of them leave the
// model before any of them goes. A provisional build of an item keeps its own.
TEST_F(CSkinModelFactoryTest, ProvisionalItemsAreReleasedTogetherAfterPreCompiling)
{
    // Declared before the collections, so it still exists when they go and their items write their
    // last entries.
    Strings journal;
    CSkinCollection a("a");
    CSkinCollection b("b");
    a.SetItemFactory(new CJournalItems(journal, "a"));
    b.SetItemFactory(new CJournalItems(journal, "b"));
    m_Factory->Context().AddCollectionToPreCompile(&a);
    m_Factory->Context().AddCollectionToPreCompile(&b);
    EXPECT_TRUE(m_Factory->BuildModel());
    // The collections are handled in the order they were added, and both disconnections precede
    // the first destruction. Releasing a completely before b would put "a destroyed" fourth
    // instead of fifth.
    EXPECT_EQ(journal, (Strings{"a provisional", "b provisional", "a disconnected", "b disconnected",
                                "a destroyed", "b destroyed"}));
    EXPECT_FALSE(a.IsPreCompiled());

    journal.clear();
    CSkinModel item(nullptr, nullptr, nullptr, nullptr);
    CSkinModelFactory itemFactory(&m_Log, &m_Parser, &item, &m_Model);
    // The true marks this build as provisional. Its inner item is then neither disconnected nor
    // destroyed by BuildModel, and the collection still reports being pre-compiled.
    itemFactory.SetUpModelRoot(Attributes({}), true);
    CSkinCollection inner("inner");
    inner.SetItemFactory(new CJournalItems(journal, "inner"));
    itemFactory.Context().AddCollectionToPreCompile(&inner);
    EXPECT_TRUE(itemFactory.BuildModel());
    EXPECT_EQ(journal, Strings{"inner provisional"});
    EXPECT_TRUE(inner.IsPreCompiled());
}

class CSkinModelItemFactoryTest : public SkinModelFactoryFixture
{
protected:
    // As the item itself does when it goes: the parent must not keep pointers into the item's model.
    void TearDown() override
    {
        // Runs first, while m_Item is still alive. The members of this class are destroyed before
        // those of the base fixture, so m_Item goes before the parent m_Model.
        RemoveModelObjects(m_Model, m_Item);
        SkinModelFactoryFixture::TearDown();
    }

    // Apart from the parent's m_Log, so that the tests can tell in which of the two a message was
    // logged.
    CoreUtilities::CMemMessageLog m_ItemLog;
    CSkinParser m_ItemParser{&m_ItemLog};
    CSkinModel m_Item{nullptr, nullptr, nullptr, nullptr};
};

TEST_F(CSkinModelItemFactoryTest, AnIdThePartentHasFailsTheItemWithTheParentsMessage)
{
    AddParam(m_Model, "gain");
    AddParam(m_Item, "gain");
    AddParam(m_Item, "pan");
    CSkinModelFactory factory(&m_ItemLog, &m_ItemParser, &m_Item, &m_Model);
    m_Log.Clear();
    EXPECT_FALSE(factory.BuildModel());
    // One error for the one clashing id, in the parent's log. The clash does not stop the rest:
    // pan is published and the item enabled, though BuildModel returns false.
    EXPECT_EQ(m_Log.GetMessagesCount(Core::IMessageLog::kError), 1) << testing::PrintToString(Texts(m_Log));
    EXPECT_NE(m_Model.GetAllObjects()->Find("pan"), nullptr);
    EXPECT_TRUE(m_Item.IsEnabled());
}

TEST_F(CSkinModelItemFactoryTest, AProvisionalItemIsNeitherStoredNorEnabledNorCounted)
{
    AddParam(m_Item, "voices[*].gain");
    m_Factory->SetUpModelRoot(Attributes({}), false);
    CCommandJournal journal;
    CSkinModelFactory factory(&m_ItemLog, &m_ItemParser, &m_Item, &m_Model);
    ASSERT_TRUE(factory.SetUpModelRoot(Containers::CNamedAttributes(), true));
    // The id is marked persistent, yet a provisional build skips the storing phase: the object
    // appears among all objects of the parent and not among its persistent ones.
    factory.AddPersistentId("voices[*].gain");
    factory.Context().AddCountCommand(new CJournalCountCommand(journal, "count"));
    EXPECT_TRUE(factory.BuildModel());
    EXPECT_FALSE(m_Item.IsEnabled());
    EXPECT_TRUE(journal.m_Ran.empty());
    EXPECT_EQ(journal.m_Deleted, 1);
    EXPECT_EQ(m_Model.GetPersistentObjects()->Find("voices[*].gain"), nullptr);
    EXPECT_NE(m_Model.GetAllObjects()->Find("voices[*].gain"), nullptr);
    const Strings infos = Texts(m_ItemLog, Core::IMessageLog::kInformation);
    EXPECT_EQ(CountOf(infos, "Pre-Compiling Collections..."), 1);
    EXPECT_EQ(CountOf(infos, "Storing objects information..."), 0);
}

TEST_F(CSkinModelItemFactoryTest, AnItemStoresItsObjectsInTheParentAndCompilesItsScripts)
{
    // The engine has to exist in the parent: the item's factory uses that one, as the item has
    // none of its own.
    ASSERT_NE(m_Model.GetScriptEngine(), nullptr);
    AddParam(m_Item, "voices[0].gain");
    AddParam(m_Item, "voices[0].pan");
    // Exposure is looked up in the ids of the parent, persistence is told to the item's factory.
    // gain gets the one and pan the other, and they must appear in the matching dictionaries.
    m_Model.GetExposedIds()->AddId("voices[0].pan");
    CSkinModelFactory factory(&m_ItemLog, &m_ItemParser, &m_Item, &m_Model);
    ASSERT_TRUE(factory.SetUpModelRoot(Containers::CNamedAttributes(), false));
    factory.AddPersistentId("voices[0].gain");
    EXPECT_TRUE(factory.BuildModel()) << testing::PrintToString(Texts(m_ItemLog));
    EXPECT_TRUE(m_Item.IsEnabled());
    EXPECT_NE(m_Model.GetPersistentObjects()->Find("voices[0].gain"), nullptr);
    EXPECT_EQ(m_Model.GetPersistentObjects()->Find("voices[0].pan"), nullptr);
    EXPECT_NE(m_Model.GetExposedObjects()->Find("voices[0].pan"), nullptr);
    const Strings infos = Texts(m_ItemLog, Core::IMessageLog::kInformation);
    // An item that is not provisional skips the pre-compiling and the building of the script model
    // and compiles its scripts once.
    EXPECT_EQ(CountOf(infos, "Pre-Compiling Collections..."), 0);
    EXPECT_EQ(CountOf(infos, "Building Script Model..."), 0);
    EXPECT_EQ(CountOf(infos, "Compiling Scripts..."), 1);
}

// The item builder of model collections: its items publish in the parent and leave it again.
TEST_F(CSkinModelItemFactoryTest, BuiltItemsLeaveTheParentWhenDisconnected)
{
    CSkinModelItemBuilder& builder = CSkinModelItemBuilder::GetInstance();
    std::unique_ptr<ISkinCollectionItem> item(builder.NewModelItem(&m_Model));
    auto& modelItem = dynamic_cast<CSkinModelCollectionItem&>(*item);
    AddParam(modelItem.GetModel(), "voices[0].gain");
    std::unique_ptr<ISkinModelItemBuild> build(
        builder.NewModelFactory(m_ItemLog, m_ItemParser, *item, &m_Model));
    ASSERT_NE(build, nullptr);
    EXPECT_TRUE(build->SetUpModelRoot(Containers::CNamedAttributes(), false));
    EXPECT_TRUE(build->BuildModel());
    EXPECT_NE(m_Model.GetAllObjects()->Find("voices[0].gain"), nullptr);
    item->Disconnect();
    EXPECT_EQ(m_Model.GetAllObjects()->Find("voices[0].gain"), nullptr);
    // The build works on the model inside the item, so it is released first.
    build.reset();
    item.reset();

    class COtherItem : public ISkinCollectionItem
    {
        void Disconnect() override {}
    } other;
    EXPECT_EQ(builder.NewModelFactory(m_ItemLog, m_ItemParser, other, &m_Model), nullptr);
}

// An action factory that counts its life and remembers the log it was given.
class CCountingFactory : public CBaseCustomActionFactory
{
public:
    explicit CCountingFactory(int& deleted) : m_Deleted(deleted) {}
    ~CCountingFactory() override { ++m_Deleted; }
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes&) override { return nullptr; }
    Core::IMessageLog* Log() const { return GetMessageLog(); }

private:
    int& m_Deleted;
};

TEST_F(CSkinModelFactoryTest, ActionTypesRegisterOnceAndApplicationTypesComeFirst)
{
    int deleted = 0;
    auto* application = new CCountingFactory(deleted);
    auto* builtIn = new CCountingFactory(deleted);
    // On the stack, so it is registered with false: the model factory must not delete it.
    CCountingFactory kept(deleted);
    EXPECT_TRUE(m_Factory->RegisterActionFactory("Open", application, true));
    EXPECT_TRUE(m_Factory->RegisterBuiltInActionFactory("Open", builtIn, true));
    EXPECT_TRUE(m_Factory->RegisterBuiltInActionFactory("Kept", &kept, false));
    // Both an application type and a built-in type are called "Open", and the lookup prefers the
    // application's. Names are compared with case, so "open" finds nothing.
    EXPECT_EQ(m_Factory->FindActionFactory("Open")->GetFactory(), application);
    EXPECT_EQ(m_Factory->FindActionFactory("Kept")->GetFactory(), &kept);
    EXPECT_EQ(m_Factory->FindActionFactory("open"), nullptr);
    for (CCountingFactory* factory : {application, builtIn, &kept})
    {
        EXPECT_EQ(factory->Log(), &m_Log);
    }

    // Ownership passes even when the registration is refused: the duplicate is deleted at once,
    // which makes 1, and the empty and null names bring it to 3.
    EXPECT_FALSE(m_Factory->RegisterActionFactory("Open", new CCountingFactory(deleted), true));
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(m_Factory->RegisterActionFactory("", new CCountingFactory(deleted), true));
    EXPECT_FALSE(m_Factory->RegisterActionFactory(nullptr, new CCountingFactory(deleted), true));
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(m_Factory->FindActionFactory("Open")->GetFactory(), application);

    EXPECT_FALSE(m_Factory->UnregisterActionFactory("Unknown"));
    EXPECT_FALSE(m_Factory->UnregisterActionFactory(nullptr));
    // Removing the application's entry deletes its factory, the fourth, and uncovers the built-in
    // one of the same name.
    EXPECT_TRUE(m_Factory->UnregisterActionFactory("Open"));
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ(m_Factory->FindActionFactory("Open")->GetFactory(), builtIn);
    // kept was registered without ownership, so the count stays at 4. Destroying m_Factory then
    // deletes builtIn, the fifth; kept itself goes at the end of the test.
    EXPECT_TRUE(m_Factory->UnregisterBuiltInActionFactory("Kept"));
    EXPECT_EQ(deleted, 4);
    m_Factory.reset();
    EXPECT_EQ(deleted, 5);
}

// The custom-action framework over the real factory: the action is registered with its enabled state
// and metadata, connected in the linking phase and run through the model.
TEST_F(CSkinModelFactoryTest, CustomActionsAreBuiltLinkedAndRunThroughTheModel)
{
    ASSERT_TRUE(m_Factory->RegisterActionFactory("Write", new CWriteFactory, true));
    DataModel::Objects::CCaptureParam& target = AddParam(m_Model, "target");
    target.GetInfo().SetMax(1);
    // The action and its enabled parameter are published under referenced ids, so both are named
    // before CreateAndRegister.
    Referenced().AddId("press");
    Referenced().AddId("press.enabled");
    CCustomActionFactoryEntry* entry = m_Factory->FindActionFactory("Write");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->CreateAndRegister(
        Attributes({{"id", "press"}, {"param_id", "target"}, {"name", "Press me"}, {"locked", "true"}})));
    EXPECT_TRUE(m_Factory->BuildModel()) << testing::PrintToString(Texts(m_Log));
    ModelDynamicObjects::Param* enabled = WritableParam(m_Model, "press.enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->GetValue(), 1);
    auto* action = Interface<DataModel::Objects::IConstAction>(m_Model, "press",
                                                               Ids::DataModel::Objects::IConstAction::GUID);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetInfo().GetName(), "Press me");
    EXPECT_NE(action->GetInfo().GetMetadata(), nullptr);
    action->Execute();
    EXPECT_EQ(target.GetValue(), 1);
}

// Records the identifiers a model is asked to remove.
class CRecordingModel : public CSkinModel
{
public:
    CRecordingModel() : CSkinModel(nullptr, nullptr, nullptr, nullptr) {}
    void RemoveObject(const char* id) override { m_Removed.emplace_back(id); }
    Strings m_Removed;
};

TEST_F(CSkinModelFactoryTest, RemoveModelObjectsRemovesEverySourceIdAsItStands)
{
    CSkinModel source(nullptr, nullptr, nullptr, nullptr);
    AddParam(source, "voices[1].gain");
    AddParam(source, "voices[0].gain");
    AddParam(source, "alive");
    // Taken from the source's own iterator, so the comparison covers the order too without relying
    // on how the dictionary sorts. The size check keeps an empty list from passing.
    Strings expected;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
        source.GetAllObjects()->CreateNamesIterator());
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        expected.emplace_back(names->GetCurrent());
    }
    ASSERT_EQ(expected.size(), 3u);
    CRecordingModel target;
    RemoveModelObjects(target, source);
    EXPECT_EQ(target.m_Removed, expected);
}

using CLoader = TRuntimeObjectFactory<DataModel::Objects::IDynamicPropertyValueLoader,
                                      DataModel::Objects::IDynamicPropertyValueLoader>;
const char* const kLoaderId = Ids::DataModel::Objects::IDynamicPropertyValueLoader::GUID;

class CTestLoader : public DataModel::Objects::IDynamicPropertyValueLoader
{
public:
    DataModel::Objects::IDynamicPropertyValue*
    Load(const char*, Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>*) override
    {
        return nullptr;
    }
};

class CTestLoaderFactory : public Runtime::IObjectFactory
{
public:
    void* Create(const char*, const char* interfaceId) override
    {
        // Converted to the interface before it becomes a void pointer, because the receiver has to
        // cast it back to the very type it was made from.
        return std::strcmp(interfaceId, kLoaderId) == 0
                   ? static_cast<DataModel::Objects::IDynamicPropertyValueLoader*>(new CTestLoader)
                   : nullptr;
    }
};

constexpr const char* kTestLoaderClass = "{5E1E0C1A-7A59-4C1B-9D43-2F6A0E7B1A11}";

TEST_F(CSkinModelFactoryTest, LoaderFactoryCreatesItsOneNameAsTheLoaderInterface)
{
    EXPECT_STREQ(kLoaderId, CSkinModelFactory::kLoaderInterfaceId);
    const CLoader unknown("wav_file_loader", "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(unknown.Create("wav_file_loader", kLoaderId), nullptr);
    EXPECT_EQ(unknown.CreateNamesIterator(), nullptr);

    // Static, because the registry gets its address and a failing ASSERT leaves the test before
    // the unregistering line.
    static CTestLoaderFactory classFactory;
    ASSERT_TRUE(Runtime::RegisterObjectFactory(kTestLoaderClass, kLoaderId, &classFactory));
    const CLoader loader("wav_file_loader", kTestLoaderClass);
    void* created = loader.Create("wav_file_loader", kLoaderId);
    EXPECT_NE(created, nullptr);
    EXPECT_TRUE(loader.Destroy(created, kLoaderId));
    // The name must match in case, and the interface id must be the loader's. Null for either
    // creates nothing.
    EXPECT_EQ(loader.Create("WAV_file_loader", kLoaderId), nullptr);
    EXPECT_EQ(loader.Create(nullptr, kLoaderId), nullptr);
    EXPECT_EQ(loader.Create("wav_file_loader", Ids::DataModel::ICaptureParam::GUID), nullptr);
    EXPECT_EQ(loader.Create("wav_file_loader", nullptr), nullptr);
    // The interface id decides: a null object is accepted with the loader's id and refused with
    // another id or none.
    EXPECT_TRUE(loader.Destroy(nullptr, kLoaderId));
    EXPECT_FALSE(loader.Destroy(nullptr, Ids::DataModel::ICaptureParam::GUID));
    EXPECT_FALSE(loader.Destroy(nullptr, nullptr));
    Runtime::UnregisterObjectFactory(kTestLoaderClass, kLoaderId);

    // Cloned after the unregistering: copying takes over the name and class id and needs no
    // registered class.
    std::unique_ptr<Runtime::IClonableNamedObjectsFactory> clone(loader.Clone());
    auto* copy = dynamic_cast<CLoader*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "wav_file_loader");
    EXPECT_STREQ(copy->GetClassId(), kTestLoaderClass);
}

class CLoadTextFileTest : public ::testing::Test
{
protected:
    CoreUtilities::CMemMessageLog m_Log;
    Tests::TemporaryFolder m_Folder;
};

TEST_F(CLoadTextFileTest, MissingEmptyAndFullFiles)
{
    // A non-null start value that is not dereferenced; finding null afterwards proves that
    // LoadTextFile sets the result even when it fails.
    char* text = reinterpret_cast<char*>(1);
    const std::string missing = m_Folder / "missing.as";
    EXPECT_FALSE(LoadTextFile(missing.c_str(), text, &m_Log));
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError), Strings{"Failed to open file '" + missing + "'"});

    m_Log.Clear();
    const std::string empty = m_Folder.WriteFile("empty.as", "");
    // An empty file succeeds with a null text, so the return value and not the pointer tells
    // success from failure.
    EXPECT_TRUE(LoadTextFile(empty.c_str(), text, &m_Log));
    EXPECT_EQ(text, nullptr);

    // The explicit length of 14 keeps the zero inside the content and the brace after it, where a
    // plain literal would end at the zero. Comparing 15 bytes also covers the terminator that the
    // loader adds.
    const std::string full = m_Folder.WriteFile("full.as", std::string("void run()\n{\0}", 14));
    ASSERT_TRUE(LoadTextFile(full.c_str(), text, &m_Log));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::memcmp(text, "void run()\n{\0}\0", 15), 0);
    delete[] text;
    EXPECT_EQ(m_Log.GetMessagesCount(), 0);

    // A folder is no text file, whatever size the system reports for it.
    EXPECT_FALSE(LoadTextFile(m_Folder.Path().c_str(), text, &m_Log));
    EXPECT_EQ(text, nullptr);

    // Nor is a FIFO a skin names as its script: it is refused at once instead of waiting for a writer.
    const Tests::CFifoFile fifo("script.as");
    // Starts as true so that the check below cannot pass unless the call has run and refused.
    bool loaded = true;
    EXPECT_TRUE(
        fifo.ReadEnds([&] { loaded = LoadTextFile(fifo.Path().c_str(), text, &m_Log); }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(text, nullptr);
}

// A file that measures longer than it reads (a kernel attribute file reports a page) ends where its
// bytes end, not at its measured length.
TEST_F(CLoadTextFileTest, ShortReadEndsTheTextAtTheBytesRead)
{
    const char* path = "/sys/devices/system/cpu/online";
    // Reading the stream to its end gives the real content without asking for a size, which makes
    // it the reference. Where the file cannot be opened the test is skipped.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        GTEST_SKIP() << path << " is not readable here";
    }
    std::ostringstream content;
    content << stream.rdbuf();
    char* text = nullptr;
    ASSERT_TRUE(LoadTextFile(path, text, &m_Log));
    ASSERT_NE(text, nullptr);
    // Building the string stops at the first zero. If four bytes are read from a file that reports
    // 4096, the terminator has to be at index 4; one at index 4096 would let bytes that were not
    // read into the text.
    EXPECT_EQ(std::string(text), content.str());
    delete[] text;
}

} // namespace
} // namespace SkinModelFactoryTest
