#pragma once

// A skin model with its parser, log and model factory, for the tests of the factory's phases, passes and
// attribute readers; and the small doubles those tests share.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SkinModelFactoryTest
{
using namespace Morvane;
using namespace Morvane::AppEngine;
namespace Ids = Morvane::Runtime::TypeIds;
using Strings = std::vector<std::string>;

inline Containers::CNamedAttributes
Attributes(std::initializer_list<std::pair<const char*, const char*>> values)
{
    Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : values)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

// The texts of the log's messages of one type (all types with -1), in order.
inline Strings Texts(const CoreUtilities::CMemMessageLog& log, int type = -1)
{
    Strings texts;
    for (int i = 0; i < log.GetMessages().GetCount(); ++i)
    {
        const auto& message = log.GetMessages()[i];
        if (type < 0 || message.m_Type == type)
        {
            texts.emplace_back(message.m_Text.GetString());
        }
    }
    return texts;
}

inline int CountOf(const Strings& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

template <class I>
I* Interface(ISkinModel& model, const char* id, const char* interfaceId)
{
    Runtime::IDynamicObject* object = model.GetAllObjects()->Find(id);
    return object != nullptr ? static_cast<I*>(object->GetInterface(interfaceId)) : nullptr;
}

inline ModelDynamicObjects::Param* WritableParam(ISkinModel& model, const char* id)
{
    return Interface<ModelDynamicObjects::Param>(model, id, Ids::DataModel::ICaptureParam::GUID);
}

inline ModelDynamicObjects::ConstParam* ReadOnlyParam(ISkinModel& model, const char* id)
{
    return Interface<ModelDynamicObjects::ConstParam>(model, id, Ids::DataModel::IConstCaptureParam::GUID);
}

// The text a parameter shows for its value.
inline std::string ValueText(const ModelDynamicObjects::ConstParam& param)
{
    char* text = nullptr;
    param.GetInfo().GetValueToText()->ValueToText(param.GetValue(), text);
    std::string result(text != nullptr ? text : "");
    delete[] text;
    return result;
}

// A build command that answers as told and records that it ran and that it went.
struct CCommandJournal
{
    Strings m_Ran;
    int m_Deleted = 0;
};

class CJournalCommand : public Core::TIReturnCommand<bool>
{
public:
    CJournalCommand(CCommandJournal& journal, std::string name, bool result)
        : m_Journal(journal), m_Name(std::move(name)), m_Result(result)
    {
    }
    ~CJournalCommand() override { ++m_Journal.m_Deleted; }
    bool Execute() override
    {
        m_Journal.m_Ran.push_back(m_Name);
        return m_Result;
    }

private:
    CCommandJournal& m_Journal;
    std::string m_Name;
    bool m_Result;
};

// A plain command (a collection's count command) over the same journal.
class CJournalCountCommand : public Core::ICommand
{
public:
    CJournalCountCommand(CCommandJournal& journal, std::string name)
        : m_Journal(journal), m_Name(std::move(name))
    {
    }
    ~CJournalCountCommand() override { ++m_Journal.m_Deleted; }
    void Execute() override { m_Journal.m_Ran.push_back(m_Name); }

private:
    CCommandJournal& m_Journal;
    std::string m_Name;
};

// A custom action that writes 1 to the parameter named by "param_id" when it runs.
class CWriteAction : public CBaseCustomAction
{
public:
    explicit CWriteAction(const char* paramId) : m_ParamId(paramId != nullptr ? paramId : "") {}
    bool Connect(IAppModelConnect& model) override
    {
        Runtime::IDynamicObject* object = model.GetObject(m_ParamId.c_str());
        m_Param = object != nullptr ? static_cast<ModelDynamicObjects::Param*>(
                                          object->GetInterface(Ids::DataModel::ICaptureParam::GUID))
                                    : nullptr;
        return m_Param != nullptr;
    }
    void Disconnect() override { m_Param = nullptr; }
    void Execute() override
    {
        if (m_Param != nullptr)
        {
            m_Param->SetValue(1);
        }
    }

private:
    std::string m_ParamId;
    ModelDynamicObjects::Param* m_Param = nullptr;
};

class CWriteFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override
    {
        return new CWriteAction(attributes.GetValue("param_id"));
    }
};

// A skin model as a skin runs it: a hand-driven timer provider, a queue standing for the model's thread,
// a capture context standing for the skin's gestures and the real script engine; with its parser and
// factory. The model goes first, so nothing it holds outlives what it was built on.
struct CLiveModel
{
    CLiveModel()
    {
        m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr);
        m_Factory->SetCaptureContext(&m_Capture);
    }
    ~CLiveModel()
    {
        m_Factory.reset();
        m_Model.Clear();
    }
    bool Parse(const std::string& elements, bool preParse)
    {
        const std::string text = "<MODEL>" + elements + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), preParse);
    }
    Core::IEventProvider* Event(const char* id)
    {
        return Interface<Core::IEventProvider>(m_Model, id, Ids::Core::IEventProvider::GUID);
    }
    DataModel::IObjectsGroup* Group(const char* id)
    {
        return Interface<DataModel::IObjectsGroup>(m_Model, id, Ids::DataModel::IObjectsGroup::GUID);
    }
    DataModel::Objects::IConstAction* Action(const char* id)
    {
        return Interface<DataModel::Objects::IConstAction>(m_Model, id,
                                                           Ids::DataModel::Objects::IConstAction::GUID);
    }
    // Runs the action of that id; false when there is none.
    bool Run(const char* id)
    {
        DataModel::Objects::IConstAction* action = Action(id);
        if (action != nullptr)
        {
            action->Execute();
        }
        return action != nullptr;
    }
    double Value(const char* id)
    {
        ModelDynamicObjects::ConstParam* param = ReadOnlyParam(m_Model, id);
        EXPECT_NE(param, nullptr) << id;
        return param != nullptr ? param->GetValue() : -1;
    }
    void Set(const char* id, double value)
    {
        ModelDynamicObjects::Param* param = WritableParam(m_Model, id);
        ASSERT_NE(param, nullptr) << id;
        param->SetValue(value);
    }
    bool Has(const char* id) { return m_Model.GetAllObjects()->Find(id) != nullptr; }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Strings Warnings() const { return Texts(m_Log, Core::IMessageLog::kWarning); }

    Tests::CManualTimerProvider m_Timers;
    Tests::CQueueInvoker m_Invoker;
    Core::CCapture m_Capture;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{&m_Timers, &m_Invoker, nullptr, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

class SkinModelFactoryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr);
    }
    void TearDown() override { m_Factory.reset(); }

    ISkinModelExposure& Referenced() { return *m_Model.GetReferencedIds(); }

    // A parameter registered in the model under id alone (no sub-id), owned by it.
    DataModel::Objects::CCaptureParam& AddParam(ISkinModel& model, const char* id)
    {
        auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
        DataModel::Objects::CCaptureParam& registered = *param;
        m_OwnIds.AddId(id);
        EXPECT_TRUE(model.AddParam(id, std::move(param), &m_OwnIds)) << id;
        return registered;
    }

    CSkinModelExposure m_OwnIds;

    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{nullptr, nullptr, nullptr, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

} // namespace SkinModelFactoryTest
