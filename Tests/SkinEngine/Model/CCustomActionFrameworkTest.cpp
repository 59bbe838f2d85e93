/*
 * Follows a custom action from the registration of its factory through creation, linking,
 * execution and destruction, with each step written to a shared journal of strings. Creating an
 * action only registers it in the skin model and queues a link command; its identifiers are
 * resolved when the fake model factory runs the queue. Tests therefore call RunLinks themselves
 * and compare the journal and the message log before and after. The last tests check the enabling
 * wrapper, the reading of root paths and the writing of a parameter on their own.
 */
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::AppEngine;
namespace Kinds = AppEngine::CustomActionKinds;
namespace Ids = Runtime::TypeIds::DataModel;

namespace
{
using Journal = std::vector<std::string>;

std::vector<std::string> Messages(const CoreUtilities::CMemMessageLog& log)
{
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
    {
        texts.emplace_back(log.GetMessages()[i].m_Text.GetString());
    }
    return texts;
}

Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> values)
{
    Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : values)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

// An object that offers the interfaces it is given.
class CTestObject : public Runtime::IDynamicObject
{
public:
    // The pointers lose their type here, so each must be stored as a pointer to exactly the
    // interface its identifier names. A pointer to the derived object could carry a different
    // address.
    std::map<std::string, void*> m_Interfaces;
    void* GetInterface(const char* id) override
    {
        // The identifier becomes a std::string key, so it must not be null.
        auto found = m_Interfaces.find(id);
        return found != m_Interfaces.end() ? found->second : nullptr;
    }
    const void* GetInterface(const char* id) const override
    {
        // Dropping const lets both overloads share one lookup, which changes nothing in the
        // object.
        return const_cast<CTestObject*>(this)->GetInterface(id);
    }
};

// Resolves "param_id" as a writable parameter and "action_id" as an action, and journals its life.
class CTestAction : public CBaseCustomAction
{
public:
    // The identifiers are copied out of the attributes, so the attributes may be gone by the time
    // Connect runs.
    CTestAction(Journal& journal, const Containers::IConstNamedAttributes& attributes)
        : m_Journal(journal), m_ParamId(Text(attributes, "param_id")), m_ActionId(Text(attributes, "action_id"))
    {
    }
    ~CTestAction() override { m_Journal.push_back("destroyed"); }
    bool Connect(IAppModelConnect& model) override
    {
        // Records whether a log was set between construction and this call, which lets a test tell
        // a silent pre-parse from a real link.
        m_Journal.push_back(GetMessageLog() != nullptr ? "connect with log" : "connect without log");
        bool result = true;
        if (!m_ParamId.empty())
        {
            // The call stands to the left of && so that it runs whatever the result is so far.
            // With both identifiers missing, the second is still looked up after the first has
            // failed, and each gets its own message.
            result = ResolveCustomActionObject<Kinds::WritableParameter>(model, m_ParamId.c_str(), m_Param,
                                                                         GetMessageLog()) && result;
        }
        if (!m_ActionId.empty())
        {
            result = ResolveCustomActionObject<Kinds::Action>(model, m_ActionId.c_str(), m_Action, GetMessageLog()) &&
                     result;
        }
        return result;
    }
    void Disconnect() override
    {
        m_Journal.push_back("disconnect");
        // Dropping the pointers makes a later Execute harmless: it still writes its journal entry
        // but touches no parameter.
        m_Param = nullptr;
        m_Action = nullptr;
    }
    void Execute() override
    {
        m_Journal.push_back("execute");
        if (m_Param != nullptr)
        {
            WriteCustomActionParameter(*m_Param, 1.0);
        }
    }

private:
    static std::string Text(const Containers::IConstNamedAttributes& attributes, const char* name)
    {
        const char* value = attributes.GetValue(name);
        // A std::string cannot be built from null, so an absent attribute reads as an empty one,
        // and Connect skips both.
        return value != nullptr ? value : "";
    }
    // Held by reference and written to in the destructor, so the journal must outlive the action.
    // The same holds for the factory below.
    Journal& m_Journal;
    std::string m_ParamId;
    std::string m_ActionId;
    ModelDynamicObjects::Param* m_Param = nullptr;
    DataModel::Objects::IConstAction* m_Action = nullptr;
};

class CTestFactory : public CBaseCustomActionFactory
{
public:
    CTestFactory(Journal& journal, std::string name) : m_Journal(journal), m_Name(std::move(name)) {}
    ~CTestFactory() override { m_Journal.push_back(m_Name + " factory destroyed"); }
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override
    {
        // Written before the action exists, so the factory's name comes ahead of anything the
        // action itself records.
        m_Journal.push_back(m_Name + " creates");
        return new CTestAction(m_Journal, attributes);
    }
    Core::IMessageLog* Log() const { return GetMessageLog(); }

private:
    Journal& m_Journal;
    std::string m_Name;
};

// The model factory side, with a real skin model to register the actions in.
class CFakeModelFactory : public ICustomActionModelFactory
{
public:
    Core::IMessageLog* GetMessageLog() override { return &m_Log; }
    Runtime::IDynamicObject* FindObject(const char* id) override
    {
        auto found = m_Objects.find(id);
        return found != m_Objects.end() ? found->second : nullptr;
    }
    ISkinModelExposure& GetReferencedIds() override { return m_Referenced; }
    // Takes ownership of the command, which is deleted when the list is cleared or destroyed.
    void AddLinkCommand(Core::TIReturnCommand<bool>* command) override { m_Links.emplace_back(command); }
    void SetUpEnabledState(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes) override
    {
        m_SetUps.push_back("enabled");
        const char* enabled = attributes.GetValue("enabled");
        // Only the exact text "false" disables the object. An absent attribute, or a value such as
        // "0", leaves it enabled.
        object.SetEnabled(enabled == nullptr || std::string(enabled) != "false");
    }
    void SetUpObjectMetadata(DataModel::CObjectInfo&, const Containers::IConstNamedAttributes&) override
    {
        m_SetUps.push_back("metadata");
    }
    ISkinModel& GetSkinModel() override { return *m_Model; }

    bool RunLinks()
    {
        bool result = true;
        for (auto& command : m_Links)
        {
            // Each command runs even after an earlier one has failed, and one failure makes the
            // whole result false.
            result = command->Execute() && result;
        }
        // The commands are single-use: clearing deletes them, so a second call has nothing to run
        // and returns true.
        m_Links.clear();
        return result;
    }

    CoreUtilities::CMemMessageLog m_Log;
    std::map<std::string, Runtime::IDynamicObject*> m_Objects;
    CSkinModelExposure m_Referenced;
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> m_Links;
    std::vector<std::string> m_SetUps;
    Tests::CManualTimerProvider m_Timers;
    Tests::CQueueInvoker m_Invoker;
    // Kept as the last member so that it is destroyed first, while the timers, the invoker and the
    // log it points to still exist.
    std::unique_ptr<CSkinModel> m_Model = std::make_unique<CSkinModel>(&m_Timers, &m_Invoker, nullptr, &m_Log);
};

class CustomActionFrameworkTest : public ::testing::Test
{
protected:
    // Hands a new factory over as owned and returns its table entry. The model factory is passed
    // along because it supplies the log that the factory writes to.
    CCustomActionFactoryEntry* Register(CCustomActionFactoryTable& table, const char* type, const std::string& name)
    {
        EXPECT_TRUE(table.Register(type, new CTestFactory(m_Journal, name), true, m_Factory));
        return table.Find(type);
    }
    Journal Take()
    {
        Journal taken;
        // Swapping empties the journal, so each check sees only what happened since the previous
        // one.
        taken.swap(m_Journal);
        return taken;
    }
    // Declared before the tables and so destroyed after them, because the factories they own write
    // to it from their destructors.
    Journal m_Journal;
    CFakeModelFactory m_Factory;
    CCustomActionFactoryTable m_Application;
    CCustomActionFactoryTable m_BuiltIn;
};

TEST_F(CustomActionFrameworkTest, FirstRegistrationWinsAndApplicationTypesComeFirst)
{
    Register(m_BuiltIn, "OpenUrl", "builtin");
    auto* factory = dynamic_cast<CTestFactory*>(m_BuiltIn.Find("OpenUrl")->GetFactory());
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->Log(), &m_Factory.m_Log) << "the factory writes to the model factory's log";
    // The refused factory was passed as owned, so it is deleted within the call and leaves its
    // entry in the journal. The first one stays registered.
    EXPECT_FALSE(m_BuiltIn.Register("OpenUrl", new CTestFactory(m_Journal, "second"), true, m_Factory));
    EXPECT_EQ(Take(), (Journal{"second factory destroyed"}));
    EXPECT_EQ(m_BuiltIn.Find("OpenUrl")->GetFactory(), factory);

    Register(m_Application, "OpenUrl", "application");
    CCustomActionFactoryEntry* entry = CCustomActionFactoryTable::Find(m_Application, m_BuiltIn, "OpenUrl");
    ASSERT_NE(entry, nullptr);
    // Pre-parsing serves as a probe here: it makes the chosen factory create an action, which puts
    // that factory's name at the front of the journal.
    entry->PreParse(Attributes({}));
    EXPECT_EQ(Take().front(), "application creates");
    EXPECT_EQ(CCustomActionFactoryTable::Find(m_Application, m_BuiltIn, "Unknown"), nullptr);
}

TEST_F(CustomActionFrameworkTest, PreParseReferencesEveryIdentifierSilently)
{
    CCustomActionFactoryEntry* entry = Register(m_BuiltIn, "T", "t");
    CoreUtilities::CMemMessageLog previous;
    // The pre-parse must hand back whatever log the action had; the factory's actions start without one.
    EXPECT_TRUE(entry->PreParse(Attributes({{"id", "a"}, {"param_id", "missing.param"}, {"action_id", "go"}})));
    // The pre-parse builds a throwaway action, connects it, disconnects it and deletes it. The aim
    // is the side effect on the referenced identifiers, not the action.
    EXPECT_EQ(Take(), (Journal{"t creates", "connect without log", "disconnect", "destroyed"}));
    // The identifier is recorded although no object of that name exists, and the empty log below
    // shows that its absence is not reported at this stage.
    EXPECT_TRUE(m_Factory.m_Referenced.IsExposed("missing.param"));
    EXPECT_TRUE(m_Factory.m_Referenced.IsExposed("go"));
    EXPECT_EQ(m_Factory.m_Log.GetMessagesCount(), 0);
}

TEST_F(CustomActionFrameworkTest, BuildNeedsAnIdentifierThatIsReferenced)
{
    CCustomActionFactoryEntry* entry = Register(m_BuiltIn, "DisplayMessageBox", "t");
    Take();
    EXPECT_FALSE(entry->CreateAndRegister(Attributes({{"param_id", "p"}})));
    EXPECT_EQ(Messages(m_Factory.m_Log),
              (std::vector<std::string>{"Cannot create action of type DisplayMessageBox: id field is empty."}));
    // The action is created before its identifier is checked, so a failing build still creates one
    // and has to delete it.
    EXPECT_EQ(Take(), (Journal{"t creates", "destroyed"}));

    // An identifier that nobody references is a success, not an error. The action is discarded and
    // neither a link command nor a model object remains.
    EXPECT_TRUE(entry->CreateAndRegister(Attributes({{"id", "unused"}})));
    EXPECT_EQ(Take(), (Journal{"t creates", "destroyed"}));
    EXPECT_TRUE(m_Factory.m_Links.empty()) << "an action nobody uses is never connected";
    EXPECT_EQ(m_Factory.m_Model->GetAllObjects()->Find("unused"), nullptr);
}

TEST_F(CustomActionFrameworkTest, ReferencedActionIsRegisteredLinkedAndRun)
{
    CCustomActionFactoryEntry* entry = Register(m_BuiltIn, "T", "t");
    DataModel::Objects::CCaptureParam param;
    param.GetInfo().SetMax(1.0);
    DataModel::Objects::CCaptureString text;
    CTestObject paramObject;
    // The cast to the interface has to come before the conversion to void*, because the reader
    // will cast back to that interface and not to the capture class.
    paramObject.m_Interfaces[Ids::ICaptureParam::GUID] = static_cast<ModelDynamicObjects::Param*>(&param);
    CTestObject stringObject;
    // Offers only the string interface, so "s" exists but cannot serve as an action. This leads to
    // the wrong type message instead of the one for a missing object.
    stringObject.m_Interfaces[Ids::ICaptureString::GUID] = static_cast<ModelDynamicObjects::String*>(&text);
    m_Factory.m_Objects["p"] = &paramObject;
    m_Factory.m_Objects["s"] = &stringObject;
    // Does by hand what a pre-parse does. Without it the action would be discarded as unused.
    m_Factory.m_Referenced.AddId("act");

    // Succeeds although "s" is of the wrong kind, because identifiers are not resolved until the
    // links run.
    EXPECT_TRUE(entry->CreateAndRegister(Attributes({{"id", "act"}, {"param_id", "p"}, {"action_id", "s"}})));
    EXPECT_EQ(m_Factory.m_Links.size(), 1u);
    EXPECT_EQ(m_Factory.m_SetUps, (std::vector<std::string>{"enabled", "metadata"}));
    Runtime::IDynamicObject* object = m_Factory.m_Model->GetAllObjects()->Find("act");
    ASSERT_NE(object, nullptr);
    auto* action = static_cast<DataModel::Objects::IConstAction*>(object->GetInterface(Ids::Objects::IConstAction::GUID));
    ASSERT_NE(action, nullptr);
    // Drops the entry written at creation, so that the checks below start with the link.
    Take();

    EXPECT_FALSE(m_Factory.RunLinks()) << "the action is not of the action kind";
    EXPECT_EQ(Messages(m_Factory.m_Log), (std::vector<std::string>{"s: Unknown action identifier (wrong object type)."}));
    EXPECT_EQ(Take(), (Journal{"connect with log"}));

    // The parameter was resolved before the action lookup failed, and that pointer is kept. The
    // run therefore still writes 1.0.
    action->Execute();
    EXPECT_EQ(Take(), (Journal{"execute"})) << "it still runs with what was found";
    EXPECT_DOUBLE_EQ(param.GetValue(), 1.0);

    // Destroying the model disconnects the action before deleting it. The action pointer obtained
    // above dangles from here on.
    m_Factory.m_Model.reset();
    EXPECT_EQ(Take(), (Journal{"disconnect", "destroyed"})) << "the model owns the wrapper";
}

TEST_F(CustomActionFrameworkTest, MissingIdentifiersAreReportedOneEach)
{
    CCustomActionFactoryEntry* entry = Register(m_BuiltIn, "T", "t");
    m_Factory.m_Referenced.AddId("act");
    EXPECT_TRUE(entry->CreateAndRegister(Attributes({{"id", "act"}, {"param_id", "nothing"}, {"action_id", "gone"}})));
    EXPECT_FALSE(m_Factory.RunLinks());
    // The messages come in the order in which Connect resolves, parameter first and action second.
    EXPECT_EQ(Messages(m_Factory.m_Log),
              (std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "gone: Unknown identifier (object does not exist)."}));
}

TEST(CustomActionWrapperTest, RunsOnlyWhileEnabledAndDisconnectsItsAction)
{
    // Lives outside the block so that the entry written by the action's destructor can still be
    // read.
    Journal journal;
    {
        // The wrapper owns the action and starts enabled. The action gets no identifiers, so
        // running it only writes to the journal.
        CCustomActionWrapper wrapper(new CTestAction(journal, Containers::CNamedAttributes()));
        wrapper.Execute();
        wrapper.SetEnabled(false);
        wrapper.Execute();
        wrapper.Disconnect();
        // Being enabled is the only condition for running: after a disconnect, Execute still
        // reaches the action. Destroying the wrapper then adds "destroyed" but no second
        // "disconnect".
        wrapper.SetEnabled(true);
        wrapper.Execute();
    }
    EXPECT_EQ(journal, (Journal{"execute", "disconnect", "execute", "destroyed"}));
}

TEST(CustomActionHelpersTest, RootPathsAreNormalisedSplitAndFiltered)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> folders;
    };
    // Semicolons separate the folders and empty pieces are dropped, so ";;/x//y;;" splits into
    // five pieces of which one remains. Within a piece, "." and doubled slashes vanish and ".."
    // removes the folder before it. A relative folder such as "rel" is kept as it is.
    const Case cases[] = {
        {"", {}},
        {"/a/b;/c/./d", {"/a/b", "/c/d"}},
        {";;/x//y;;", {"/x/y"}},
        {"/a/../b;rel", {"/b", "rel"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> folders;
        for (const Core::CFilePath& folder : ReadCustomActionRootPaths(c.text))
        {
            folders.emplace_back(folder.GetString());
        }
        EXPECT_EQ(folders, c.folders) << c.text;
    }
}

TEST(CustomActionHelpersTest, ParameterAnswerIsOneGesture)
{
    DataModel::Objects::CCaptureParam param;
    param.GetInfo().SetMax(1.0);
    Journal journal;
    struct CListener : Core::ICommand
    {
        CListener(Journal& journal, const char* what, DataModel::Objects::CCaptureParam& param)
            : m_Journal(journal), m_What(what), m_Param(param)
        {
        }
        void Execute() override
        {
            // Samples the capture state at the moment the event fires, since afterwards the
            // parameter is free again.
            m_Journal.push_back(std::string(m_What) + (m_Param.IsCaptured() ? " captured" : " free"));
        }
        Journal& m_Journal;
        const char* m_What;
        DataModel::Objects::CCaptureParam& m_Param;
    };
    CListener begin(journal, "begin", param);
    CListener changed(journal, "value", param);
    CListener end(journal, "end", param);
    param.GetBeginCaptureEvent().Connect(&begin);
    param.GetValueChangedEvent().Connect(&changed);
    param.GetEndCaptureEvent().Connect(&end);
    WriteCustomActionParameter(param, 0.5);
    // The listeners are disconnected before they go out of scope, as they are destroyed ahead of
    // the parameter that points to them.
    param.GetBeginCaptureEvent().DisconnectAll(&begin);
    param.GetValueChangedEvent().DisconnectAll(&changed);
    param.GetEndCaptureEvent().DisconnectAll(&end);
    // Three entries mean one begin, one change and one end. Only the middle one is compared in
    // full; whether the flag is already set during begin, or still set during end, is left open.
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1], "value captured");
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);
}
} // namespace
