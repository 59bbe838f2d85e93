#include "Audio/PluginHost/VST3Host/VST3ProcessorFixture.h"
#include "Support/AudioPluginConformance.h"
#include "Support/FakeAudioPlugin.h"

#include <gtest/gtest.h>

#include <string>

namespace Morvane::Tests
{
namespace
{

// The fake plug-in with the VST 3 processor in place of its own; its state is the processor's
// parameter values, until the VST 3 plug-in adapter exists.
class CVST3ProcessorPlugin final : public CFakeAudioPlugin
{
public:
    explicit CVST3ProcessorPlugin(Audio::VST3Host::CVST3AudioProcessor& processor)
        : CFakeAudioPlugin(CFakePluginSettings{}), m_Processor(processor)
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
    Audio::VST3Host::CVST3AudioProcessor& m_Processor;
};

TEST_F(VST3AudioProcessorTest, ConformsToTheHostedProcessorContract)
{
    struct Case
    {
        const char* name;
        bool bypassParameter;
    };
    for (const Case c : {Case{"bypass parameter", true}, Case{"delay lines", false}})
    {
        m_Processor.reset();
        m_Plugin.Release();
        Control().Reset();
        if (!c.bypassParameter)
        {
            Control().parameters[4].flags = MvPlatform::ParameterInfo::kIsBypass;
        }
        auto& processor = Build();
        CVST3ProcessorPlugin plugin(processor);
        SCOPED_TRACE(c.name);
        CheckAudioPluginConformance(plugin, 48000.0, 256);
    }
}

} // namespace
} // namespace Morvane::Tests
