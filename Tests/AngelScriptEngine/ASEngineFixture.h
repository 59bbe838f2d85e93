#pragma once

// A set-up script engine with a message log, and helpers to build a module and read its globals.

#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <string>

namespace Morvane::Tests
{

class ASEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Engine.Setup(&m_Log)) << Messages(); }

    // A fresh module of the given sections, built; false with the errors in the log.
    bool Build(const char* code)
    {
        return m_Engine.StartModule("test", &m_Log) && m_Engine.AddScriptSection("test", code, &m_Log, 0) &&
               m_Engine.BuildScripts(&m_Log);
    }

    template <class T>
    T* Global(const char* name)
    {
        AngelScript::asIScriptModule* module = m_Engine.GetModule();
        if (module == nullptr)
        {
            return nullptr;
        }
        const int index = module->GetGlobalVarIndexByName(name);
        return index < 0 ? nullptr
                         : static_cast<T*>(module->GetAddressOfGlobalVar(AngelScript::asUINT(index)));
    }

    // Every message of the log, one a line, as "<type>|<text>".
    std::string Messages() const
    {
        std::string text;
        const auto& messages = m_Log.GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            text += std::to_string(messages[i].m_Type) + "|" + messages[i].m_Text.GetString() + "\n";
        }
        return text;
    }

    const CoreUtilities::CMemMessageLog::CMessage* LastMessage() const
    {
        const auto& messages = m_Log.GetMessages();
        return messages.GetCount() == 0 ? nullptr : &messages[messages.GetCount() - 1];
    }

    CoreUtilities::CMemMessageLog m_Log;
    AngelScriptEngine::CASEngine m_Engine;
};

} // namespace Morvane::Tests
