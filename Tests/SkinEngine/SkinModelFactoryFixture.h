#pragma once

// A skin model with its parser, log and model factory, for the tests of the factory's phases, passes and
// attribute readers; and the small doubles those tests share.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/CSkinModel.h"
#include "Morvane/SkinEngine/CSkinModelFactory.h"
#include "Morvane/SkinEngine/CSkinParser.h"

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
        auto* param = new DataModel::Objects::CCaptureParam();
        m_OwnIds.AddId(id);
        EXPECT_TRUE(model.AddParam(id, param, &m_OwnIds, 1)) << id;
        return *param;
    }

    CSkinModelExposure m_OwnIds;

    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{nullptr, nullptr, nullptr, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

} // namespace SkinModelFactoryTest
