/*
 * Builds a small in-memory model for an action to connect to. Each Add method keeps the typed
 * object in its own map, wraps it in a dynamic object and publishes that under an id, where
 * GetObject finds it. The test therefore holds a reference to the same object that the action
 * works on, and reads the effects from the journals, m_Runs, m_Asked and m_Log. Fill the model
 * before calling MakeConnectedAction if the action looks its objects up while connecting, and keep
 * the model alive as long as the action.
 */
#pragma once

// The model side that skin actions see in tests: named parameters, strings, actions and custom
// properties published as the data model publishes them, a "global" named-objects factory, the skin
// model's timer provider and invoker, and the log the actions write to.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

inline Containers::CNamedAttributes
ActionAttributes(std::initializer_list<std::pair<const char*, const char*>> values)
{
    Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : values)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

// A parameter that records its gestures: "begin", "set <value>" and "end".
class CJournalParam : public DataModel::Objects::CCaptureParam
{
public:
    CJournalParam()
    {
        GetInfo().SetMin(-10);
        GetInfo().SetMax(10);
        // The range is set before the listeners are connected, so this set-up cannot leave entries
        // in the journal.
        GetBeginCaptureEvent().Connect(&m_OnBegin);
        GetEndCaptureEvent().Connect(&m_OnEnd);
        GetValueChangedEvent().Connect(&m_OnChange);
    }
    ~CJournalParam() override
    {
        // The listeners are members of this class and die before the base class that holds the
        // events, so they must be disconnected here or the events would keep dangling pointers.
        GetBeginCaptureEvent().DisconnectAll(&m_OnBegin);
        GetEndCaptureEvent().DisconnectAll(&m_OnEnd);
        GetValueChangedEvent().DisconnectAll(&m_OnChange);
    }
    std::vector<std::string> m_Journal;

private:
    void Note(const std::string& entry) { m_Journal.push_back(entry); }
    CFunctionCommand m_OnBegin{[this] { Note("begin"); }};
    CFunctionCommand m_OnEnd{[this] { Note("end"); }};
    // The cast drops the fraction towards zero: 2.7 is noted as "set 2" and -0.5 as "set 0". Tests
    // that compare journal entries need whole values to tell changes apart.
    CFunctionCommand m_OnChange{[this] { Note("set " + std::to_string(static_cast<int>(GetValue()))); }};
};

class CTestAppModel : public AppEngine::IAppModelConnect
{
public:
    Runtime::IDynamicObject* GetObject(const char* id) override
    {
        // Noted before the lookup, so m_Asked also lists ids that were not found, and repeats. The
        // id must not be null, since a string is built from it.
        m_Asked.emplace_back(id);
        auto found = m_Objects.find(id);
        return found != m_Objects.end() ? found->second.get() : nullptr;
    }
    System::IThreadInvoker* GetThreadInvoker() override { return &m_Invoker; }
    System::ITimerProvider* GetTimerProvider() override { return &m_Timers; }

    // The parameter's range is -10 to 10 unless given.
    CJournalParam& AddParam(const std::string& id, double value = 0, double min = -10, double max = 10)
    {
        // Adding an id again replaces its parameter, and a reference returned earlier is then no
        // longer valid. Adding other ids leaves it valid, as each parameter has its own
        // allocation.
        auto& param = m_Params[id];
        param = std::make_unique<CJournalParam>();
        param->GetInfo().SetMin(min);
        param->GetInfo().SetMax(max);
        param->SetValue(value);
        // Drops whatever the initial value noted, so that the journal starts with what the code
        // under test does.
        param->m_Journal.clear();
        Publish(id, CreateParamDynamicObject(&m_Context, param.get(), false, 0));
        return *param;
    }
    DataModel::Objects::CCaptureString& AddString(const std::string& id, const char* value = "")
    {
        auto& text = m_Strings[id];
        text = std::make_unique<DataModel::Objects::CCaptureString>(value);
        Publish(id, CreateStringDynamicObject(&m_Context, text.get(), false, 0));
        return *text;
    }
    // An action that counts its runs.
    DataModel::Objects::CAction& AddAction(const std::string& id)
    {
        auto& action = m_Actions[id];
        // The command captures the id by value because it runs long after this call. All actions
        // append to the one m_Runs, which shows their order as well: running "a", "b", "a" leaves
        // those three entries.
        action = std::make_unique<DataModel::Objects::CAction>(
            new CFunctionCommand([this, id] { m_Runs.push_back(id); }), true);
        Publish(id, CreateActionDynamicObject(&m_Context, action.get(), false, 0));
        return *action;
    }
    // A custom property holding a copy of the value, with a clone of the metadata when one is given.
    DataModel::Objects::CCaptureCustomProperty&
    AddCustomProperty(const std::string& id, const DataModel::Objects::IDynamicPropertyValue& value,
                      const Runtime::IClonableNamedObjectsFactory* metadata = nullptr)
    {
        auto& property = m_CustomProperties[id];
        property = std::make_unique<DataModel::Objects::CCaptureCustomProperty>();
        property->GetInfo().SetMetadata(metadata);
        property->SetValue(value);
        Publish(id, CreateCustomPropertyDynamicObject(&m_Context, property.get(), false, 0));
        return *property;
    }
    // The skin's "global" object: the named-objects factory, not owned, that actions hand on as the
    // preferences source.
    void AddGlobal(Runtime::INamedObjectsFactory& factory, const std::string& id = "global")
    {
        auto* object = new Runtime::CDynamicObject();
        // The wrapper is told that it does not own the factory, so the caller keeps the factory
        // alive while the object is published.
        object->AddInterface(new Core::TOwnership<Runtime::INamedObjectsFactory>(&factory, false),
                             Runtime::TTypeInfo<Runtime::INamedObjectsFactory>::GetInstance().GetGUID());
        Publish(id, object);
    }
    // Takes ownership of the object and deletes the one published before under that id. After
    // publishing null, GetObject answers null, as for an unknown id.
    void Publish(const std::string& id, Runtime::IDynamicObject* object) { m_Objects[id].reset(object); }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
        {
            texts.emplace_back(m_Log.GetMessages()[i].m_Text.GetString());
        }
        return texts;
    }

    ModelDynamicObjectContext m_Context;
    std::map<std::string, std::unique_ptr<CJournalParam>> m_Params;
    std::map<std::string, std::unique_ptr<DataModel::Objects::CCaptureString>> m_Strings;
    std::map<std::string, std::unique_ptr<DataModel::Objects::CAction>> m_Actions;
    std::map<std::string, std::unique_ptr<DataModel::Objects::CCaptureCustomProperty>> m_CustomProperties;
    // Declared after the typed maps and m_Context so that it is destroyed before them: the dynamic
    // objects were made with plain pointers to those.
    std::map<std::string, std::unique_ptr<Runtime::IDynamicObject>> m_Objects;
    std::vector<std::string> m_Asked;
    std::vector<std::string> m_Runs;
    CoreUtilities::CMemMessageLog m_Log;
    // Neither timers nor posted commands run by themselves: the test calls Tick or TickAll here,
    // and RunOne or RunAll on m_Invoker.
    CManualTimerProvider m_Timers;
    CQueueInvoker m_Invoker;
};

// Creates the action from the attributes with the factory and connects it to the model with its log.
template <class Factory>
std::unique_ptr<AppEngine::ICustomAction>
MakeConnectedAction(CTestAppModel& model,
                    std::initializer_list<std::pair<const char*, const char*>> attributes,
                    bool* connected = nullptr)
{
    Factory factory;
    std::unique_ptr<AppEngine::ICustomAction> action(factory.CreateAction(ActionAttributes(attributes)));
    // The log is set before connecting so that messages written during Connect reach it.
    action->SetMessageLog(&model.m_Log);
    const bool result = action->Connect(model);
    // The action is returned even when Connect fails, so a test that expects failure, or must rule
    // it out, passes the flag.
    if (connected != nullptr)
    {
        *connected = result;
    }
    return action;
}

} // namespace Morvane::Tests
