#pragma once

// What the VST 3 parameter and component-handler tests share: a module instance, a way to give its
// controller a custom parameter list, and counters of an adapter's events.

#include "Audio/PluginHost/VST3Host/TestVST3Host.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostParamsAdapter.h"
#include "Support/FunctionCommand.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// Connects a counting command to an event for the counter's life.
class CEventCounter
{
public:
    explicit CEventCounter(Core::IEventProvider& provider) : m_Provider(provider) { m_Provider.Connect(m_Command); }
    ~CEventCounter()
    {
        Core::ICommand* command = m_Command;
        m_Provider.Disconnect(command, true);
    }
    int Count() const { return m_Command->GetRunCount(); }

private:
    Core::IEventProvider& m_Provider;
    CFunctionCommand* m_Command = new CFunctionCommand(nullptr);
};

class VST3ParameterTest : public testing::Test
{
protected:
    // n continuous parameters (ids 1 … n, plain = normalized), automatable where the list says.
    void UseParameters(int count, const std::vector<int>& automatable)
    {
        auto& parameters = m_Plugin.Control().parameters;
        parameters.clear();
        for (int i = 0; i < count; ++i)
        {
            const bool canAutomate = std::find(automatable.begin(), automatable.end(), i) != automatable.end();
            parameters.push_back({MvPlatform::ParamID(i + 1), u"P" + std::u16string(1, char16_t(u'0' + i)), u"", 0,
                                  0.0, canAutomate ? MvPlatform::ParameterInfo::kCanAutomate : 0, 1.0});
        }
    }

    Audio::VST3Host::CVST3HostParamsAdapter& Build()
    {
        m_Plugin.Create();
        m_Parameters = std::make_unique<Audio::VST3Host::CVST3HostParamsAdapter>(m_Plugin.Controller());
        return *m_Parameters;
    }

    int SetParamCalls() const
    {
        const auto& log = TestVST3Control().log;
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& entry) {
            return entry.rfind("setParamNormalized", 0) == 0;
        }));
    }

    void TearDown() override
    {
        m_Parameters.reset();
        m_Plugin.Release();
    }

    CTestVST3Plugin m_Plugin;
    std::unique_ptr<Audio::VST3Host::CVST3HostParamsAdapter> m_Parameters;
};

} // namespace Morvane::Tests
