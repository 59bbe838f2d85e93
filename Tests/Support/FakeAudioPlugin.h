#pragma once

// A hosted plug-in for hosting tests: an IAudioPlugin over a processor that records its Init calls and
// computes y_c[n] = g_c * x_c[n - L] (output c reads input c, or the last input when there are fewer),
// optionally holding a level above the threshold of silence once it has heard anything, as a reverb
// whose tail never ends. Its settings are its state, written and read back as named fields, so a second
// instance made from a stored slot behaves as the first. Every instance gets a serial number and a
// journal (its Init calls, its Start, Process and Stop counts) kept past its deletion; instances are
// made and processed on the main thread, and only the live count is safe from other threads.

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/DSP/CProcessInfo.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/FakeAudioProcessor.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

struct CFakePluginSettings
{
    std::int32_t inputs = 1;
    std::int32_t outputs = 1;
    // One per output; missing gains are 1.
    std::vector<float> gains;
    std::int32_t latency = 0;
    // Added to every output sample once a non-zero input has been heard.
    float tailLevel = 0.0f;
    // Serialize answers false.
    bool failSerialize = false;
};

struct CFakePluginJournal
{
    std::vector<std::pair<double, Audio::DSP::CProcessSetup>> inits;
    int starts = 0;
    int processCalls = 0;
    int stops = 0;
};

class CFakeHostedProcessor : public CFakeAudioProcessor
{
public:
    CFakeHostedProcessor(const CFakePluginSettings& settings, CFakePluginJournal& journal,
                         const Audio::DSP::CProcessInfo* processInfo)
        : CFakeAudioProcessor(settings.inputs, settings.outputs), m_Settings(settings), m_Journal(journal),
          m_History(static_cast<size_t>(std::max(settings.outputs, 0)),
                    std::vector<float>(static_cast<size_t>(std::max(settings.latency, 0)), 0.0f))
    {
        if (processInfo != nullptr)
        {
            m_Info = std::make_unique<Audio::DSP::CProcessInfo>(*processInfo);
        }
    }

    const Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        return m_Info != nullptr ? *m_Info : CFakeAudioProcessor::GetProcessInfo();
    }
    std::int32_t GetLatencySamples() const override { return m_Settings.latency; }
    void Init(double sampleRate, const Audio::DSP::CProcessSetup& setup) override
    {
        m_Journal.inits.emplace_back(sampleRate, setup);
    }
    void Start() override { ++m_Journal.starts; }
    void Stop() override { ++m_Journal.stops; }
    void Process(const Audio::DSP::CProcessContext& block) override
    {
        ++m_Journal.processCalls;
        if (block.outputs == nullptr)
        {
            return;
        }
        const int inputs = block.inputs != nullptr ? block.inputs->GetCount() : 0;
        const int outputs = std::min(block.outputs->GetCount(), static_cast<int>(m_History.size()));
        for (int c = 0; c < outputs; ++c)
        {
            const Audio::DSP::IAudioStream* input =
                inputs > 0 ? &block.inputs->GetItem(std::min(c, inputs - 1)) : nullptr;
            Audio::DSP::IAudioStream& output = block.outputs->GetItem(c);
            float* out = output.GetSamplesForWrite();
            const float gain = c < static_cast<int>(m_Settings.gains.size()) ? m_Settings.gains[c] : 1.0f;
            std::vector<float>& history = m_History[static_cast<size_t>(c)];
            for (std::int32_t n = 0; n < block.samplesCount; ++n)
            {
                const float x = input != nullptr ? input->GetSamples()[n * input->GetIncrement()] : 0.0f;
                m_Heard = m_Heard || x != 0.0f;
                float delayed = x;
                if (!history.empty())
                {
                    delayed = history[m_Position[c] % history.size()];
                    history[m_Position[c] % history.size()] = x;
                    ++m_Position[c];
                }
                out[n * output.GetIncrement()] = gain * delayed + (m_Heard ? m_Settings.tailLevel : 0.0f);
            }
        }
    }

private:
    CFakePluginSettings m_Settings;
    CFakePluginJournal& m_Journal;
    std::unique_ptr<Audio::DSP::CProcessInfo> m_Info;
    std::vector<std::vector<float>> m_History;
    std::map<int, size_t> m_Position;
    bool m_Heard = false;
};

class CFakeAudioPlugin : public Audio::Plugin::IAudioPlugin
{
public:
    static inline std::atomic<int> s_Alive{0};

    // processInfo, when given, replaces the main configuration made from the channel counts.
    explicit CFakeAudioPlugin(const CFakePluginSettings& settings,
                              const Audio::DSP::CProcessInfo* processInfo = nullptr)
        : m_Serial(++s_Serial), m_Settings(settings),
          m_ProcessInfo(processInfo != nullptr ? std::make_unique<Audio::DSP::CProcessInfo>(*processInfo)
                                               : nullptr)
    {
        Build();
        ++s_Alive;
    }
    ~CFakeAudioPlugin() override { --s_Alive; }

    // The journal of the instance with that serial number (counted from 1 since the last reset).
    static CFakePluginJournal& Journal(int serial) { return s_Journals[serial]; }
    static int LastSerial() { return s_Serial; }
    static void ResetJournals()
    {
        s_Journals.clear();
        s_Serial = 0;
    }

    int GetSerial() const { return m_Serial; }
    const CFakePluginSettings& GetSettings() const { return m_Settings; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        if (m_Settings.failSerialize)
        {
            return false;
        }
        bool written = stream.WriteInt("inputs", m_Settings.inputs);
        written = stream.WriteInt("outputs", m_Settings.outputs) && written;
        written = stream.WriteInt("latency", m_Settings.latency) && written;
        written = stream.WriteFloat("tailLevel", m_Settings.tailLevel) && written;
        written =
            stream.WriteInt("gainsCount", static_cast<std::int32_t>(m_Settings.gains.size())) && written;
        for (size_t i = 0; i < m_Settings.gains.size(); ++i)
        {
            written = stream.WriteFloat(("gain" + std::to_string(i)).c_str(), m_Settings.gains[i]) && written;
        }
        return written;
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        CFakePluginSettings settings;
        std::int32_t gains = 0;
        if (!stream.ReadInt("inputs", settings.inputs) || !stream.ReadInt("outputs", settings.outputs) ||
            !stream.ReadInt("latency", settings.latency) ||
            !stream.ReadFloat("tailLevel", settings.tailLevel) || !stream.ReadInt("gainsCount", gains) ||
            gains < 0 || gains > 64)
        {
            return false;
        }
        settings.gains.resize(static_cast<size_t>(gains));
        for (std::int32_t i = 0; i < gains; ++i)
        {
            if (!stream.ReadFloat(("gain" + std::to_string(i)).c_str(),
                                  settings.gains[static_cast<size_t>(i)]))
            {
                return false;
            }
        }
        m_Settings = settings;
        Build();
        return true;
    }
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Audio::Plugin::IAudioProcessor& GetAudioProcessor() override { return *m_Processor; }
    CFakeHostedProcessor& GetProcessor() { return *m_Processor; }
    Audio::Plugin::IPluginEditor* GetEditor() override { return nullptr; }
    Containers::IVector<Audio::Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return nullptr; }
    System::IFileSaver* GetPresetFileWriter() override { return nullptr; }

private:
    class CNoPresets : public Containers::IVector<Audio::Plugin::IPreset>
    {
    public:
        int GetCount() const override { return 0; }
        const Audio::Plugin::IPreset& GetItem(int) const override { std::abort(); }
        Audio::Plugin::IPreset& GetItem(int) override { std::abort(); }
    };

    void Build()
    {
        m_Processor =
            std::make_unique<CFakeHostedProcessor>(m_Settings, s_Journals[m_Serial], m_ProcessInfo.get());
    }

    static inline int s_Serial = 0;
    static inline std::map<int, CFakePluginJournal> s_Journals;

    int m_Serial;
    CFakePluginSettings m_Settings;
    std::unique_ptr<Audio::DSP::CProcessInfo> m_ProcessInfo;
    Audio::DSP::CFilterProductInfo m_ProductInfo{"Fake Maker", "Fake Plug-in", "1.0", "", "", 0, "Fake"};
    std::unique_ptr<CFakeHostedProcessor> m_Processor;
    CNoPresets m_Presets;
};

// The fake plug-in with a hosted format's processor in place of its own, for the checks every
// processor meets; its state is the processor's parameter values (GetParameters, SetParameter), as a
// format's plug-in adapter will keep it.
template <class Processor>
class TProcessorPlugin final : public CFakeAudioPlugin
{
public:
    explicit TProcessorPlugin(Processor& processor) : CFakeAudioPlugin(CFakePluginSettings{}), m_Processor(processor)
    {
    }
    Audio::Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        auto& parameters = m_Processor.GetParameters();
        bool written = stream.WriteInt("count", parameters.GetCount());
        for (int i = 0; i < parameters.GetCount(); ++i)
        {
            written = stream.WriteDouble(("value" + std::to_string(i)).c_str(), parameters.GetItem(i).GetValue()) &&
                      written;
        }
        return written;
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        std::int32_t count = 0;
        if (!stream.ReadInt("count", count) || count != m_Processor.GetParameters().GetCount())
        {
            return false;
        }
        for (int i = 0; i < count; ++i)
        {
            double value = 0.0;
            if (!stream.ReadDouble(("value" + std::to_string(i)).c_str(), value))
            {
                return false;
            }
            m_Processor.SetParameter(i, value);
        }
        return true;
    }

private:
    Processor& m_Processor;
};

} // namespace Morvane::Tests
