/*
 * Runs the shared plug-in conformance checks on the hosted processor twice, once bypassing through
 * the plug-in's own parameter and once through the delay lines.
 */
#include "Audio/PluginHost/VST3Host/VST3ProcessorFixture.h"
#include "Support/AudioPluginConformance.h"
#include "Support/FakeAudioPlugin.h"

#include <gtest/gtest.h>

#include <string>

namespace Morvane::Tests
{
namespace
{

TEST_F(VST3AudioProcessorTest, ConformsToTheHostedProcessorContract)
{
    struct Case
    {
        const char* name;
        bool bypassParameter;
    };
    for (const Case c : {Case{"bypass parameter", true}, Case{"delay lines", false}})
    {
        // The processor goes before the plug-in it was built on, and Reset drops the flags an
        // earlier case left.
        m_Processor.reset();
        m_Plugin.Release();
        Control().Reset();
        if (!c.bypassParameter)
        {
            // The assignment replaces the other flags, so the parameter is no longer automatable
            // and does not count as a bypass parameter.
            Control().parameters[4].flags = MvPlatform::ParameterInfo::kIsBypass;
        }
        auto& processor = Build();
        TProcessorPlugin<Audio::VST3Host::CVST3AudioProcessor> plugin(processor);
        SCOPED_TRACE(c.name);
        CheckAudioPluginConformance(plugin, 48000.0, 256);
    }
}

} // namespace
} // namespace Morvane::Tests
