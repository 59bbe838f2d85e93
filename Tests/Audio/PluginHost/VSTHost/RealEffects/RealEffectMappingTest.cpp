#include "Audio/PluginHost/LoadActionFixture.h"
#include "Audio/PluginHost/VSTHost/RealEffects/RealEffectModules.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/System/Bundles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A real effect's parameter mapped to one of the skin's controls through the load-plug-in action: the
// control takes the parameter's name and position, and a gesture on the parameter, which travels
// through the effect's host callback, moves the control. Real effects report their own changes only from
// their editors, which do not open here; that road is tested with our own test effect.

namespace Morvane::Tests
{
namespace
{

class RealEffectMappingTest : public LoadActionTest
{
protected:
    void SetUp() override
    {
        // The module is opened once before the world's count starts, as a host opens it for the process.
        if (RealEffects::IsInstalled(RealEffects::kThreeBandEQ))
        {
            System::ReleaseBundle(System::LoadBundle(RealEffects::kThreeBandEQ.path));
        }
        LoadActionTest::SetUp();
    }
};

TEST_F(RealEffectMappingTest, AMappedParameterOfARealEffectMovesItsControl)
{
    MV_SKIP_WITHOUT_REAL_EFFECT(RealEffects::kThreeBandEQ);
    Audio::VSTHost::CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(RealEffects::kThreeBandEQ.path, 0));
    // The slot's copy shares this value's plug-in.
    auto* adapter = dynamic_cast<Audio::VSTHost::CVSTPluginAdapter*>(value.GetPluginItem()->Get());
    ASSERT_NE(adapter, nullptr);
    SetSlot(value);
    // The slot is "dsp.input_property3"; parameter 1 is "Mid", at 0.5 by default.
    SetMappingTable({{3, 1}});
    ASSERT_TRUE(Connect());
    ASSERT_EQ(1u, m_Action->GetMappedParameters().size());
    EXPECT_EQ("Mid", S("n0"));
    EXPECT_EQ(1, P("e0").GetValue());

    auto& mid = adapter->GetAudioProcessor().GetParameters().GetItem(1);
    P("ctl0").m_Journal.clear();
    mid.BeginCapture();
    mid.SetValue(0.75);
    mid.EndCapture();
    EXPECT_EQ(adapter->GetEffect()->getParameter(adapter->GetEffect(), 1), 0.75f);
    m_Model.m_Invoker.RunAll();
    EXPECT_EQ((std::vector<std::string>{"begin", "set 75", "end"}), P("ctl0").m_Journal);
    m_Action->Disconnect();
}

} // namespace
} // namespace Morvane::Tests
