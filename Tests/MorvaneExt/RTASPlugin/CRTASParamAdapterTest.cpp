/*
 * Drives a parameter adapter from both sides, plugin and host, and checks the value conversion,
 * the automation entries recorded by the kit process and the events raised. The fixture binds one
 * adapter to control 3 and logs its events; Bind can be repeated to change the CC range. Take
 * empties the event log, so an expectation covers only what happened since the previous Take. The
 * last test fills whole lists of adapters from parameter descriptions and CC settings.
 */
#include "MorvaneExt/RTASPlugin/CRTASParamAdapter.h"
#include "Morvane/Audio/Plugin/CInputMIDICCSetting.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Platform/RTASKit/CEffectProcess.h"
#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::DataModel::Objects::CParamInfo;
using MvPlatform::SRTASAutomationEntry;

// A list of owned items seen through their interface.
template <class T, class I>
class CItems : public Morvane::Containers::IConstVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    // Dereferences the slot unchecked: the index must be in range and the slot filled, which
    // matters after a resize that leaves null pointers.
    const I& GetItem(int index) const override { return *m_Items[static_cast<std::size_t>(index)]; }
    std::vector<std::unique_ptr<T>> m_Items;
};

// "Gain" from -20 to 20 dB, default 0, on control 3 of a kit process whose CC setting covers
// minimum .. maximum.
class RTASParamAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Control number 3, used by Bind, must exist before a test reads back the value shown on
        // it.
        for (int control = 0; control < 4; ++control)
        {
            m_Process.AddControl(new MvPlatform::CPluginControl());
        }
        Bind(-20.0, 20.0);
        m_Log.Watch(m_Adapter.GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Adapter.GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Adapter.GetEndCaptureEvent(), "end");
    }

    void Bind(double minimum, double maximum)
    {
        m_Setting.SetMin(minimum);
        m_Setting.SetMax(maximum);
        m_Adapter.Bind(m_Info, &m_Setting, &m_Process, 3);
    }

    std::vector<SRTASAutomationEntry> Automation() const { return m_Process.GetAutomationLog(); }

    // The adapter is given the addresses of the process and the setting, so both are declared
    // before it and outlive it.
    MvPlatform::CProcess m_Process;
    CParamInfo m_Info{Morvane::DataModel::Objects::Real, -20.0, 20.0, 0.0, "Gain", "dB", ""};
    Morvane::Audio::Plugin::CInputMIDICCSetting m_Setting;
    CRTASParamAdapter m_Adapter;
    Morvane::Tests::CEventLog m_Log;
};

TEST_F(RTASParamAdapterTest, MapsValuesOntoTheFullHostRangeThroughTheCCSetting)
{
    EXPECT_EQ(m_Adapter.ValueToHost(-20.0), INT32_MIN);
    EXPECT_EQ(m_Adapter.ValueToHost(20.0), INT32_MAX);
    // The middle of 0 .. 2^32 - 1 rounds up to 2^31, which is host value 0.
    EXPECT_EQ(m_Adapter.ValueToHost(0.0), 0);
    // 35 lies above the maximum and is clamped instead of overflowing the 32-bit host value.
    EXPECT_EQ(m_Adapter.ValueToHost(35.0), INT32_MAX);
    EXPECT_DOUBLE_EQ(m_Adapter.HostToValue(INT32_MIN), -20.0);
    EXPECT_DOUBLE_EQ(m_Adapter.HostToValue(INT32_MAX), 20.0);
    // One host step is 40 / (2^32 - 1), about 9.3e-9 dB, so a round trip stays well inside 1e-6.
    EXPECT_NEAR(m_Adapter.HostToValue(m_Adapter.ValueToHost(7.25)), 7.25, 1e-6);

    // The setting's range, not the parameter's, spans the host range.
    Bind(0.0, 10.0);
    EXPECT_EQ(m_Adapter.ValueToHost(0.0), INT32_MIN);
    // -5 is legal for the parameter but below the setting's minimum of 0, so it lands on the
    // lowest host value.
    EXPECT_EQ(m_Adapter.ValueToHost(-5.0), INT32_MIN);
    EXPECT_EQ(m_Adapter.ValueToHost(10.0), INT32_MAX);
    EXPECT_DOUBLE_EQ(m_Adapter.HostToValue(INT32_MAX), 10.0);
}

TEST_F(RTASParamAdapterTest, WithoutCCSettingMapsOverTheParameterRange)
{
    m_Adapter.Bind(m_Info, nullptr, &m_Process, 3);
    EXPECT_EQ(m_Adapter.ValueToHost(-20.0), INT32_MIN);
    EXPECT_EQ(m_Adapter.ValueToHost(20.0), INT32_MAX);
    EXPECT_DOUBLE_EQ(m_Adapter.HostToValue(INT32_MAX), 20.0);
}

TEST_F(RTASParamAdapterTest, SetValueRecordsAutomationAndAnnouncesOnlyChanges)
{
    // 0 is already the current value, so neither an automation entry nor an event may follow.
    m_Adapter.SetValue(0.0);
    EXPECT_TRUE(Automation().empty());
    EXPECT_TRUE(m_Log.Take().empty());

    m_Adapter.SetValue(20.0);
    EXPECT_DOUBLE_EQ(m_Adapter.GetValue(), 20.0);
    const std::vector<SRTASAutomationEntry> log = Automation();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, MvPlatform::kRTASAutomationSet);
    EXPECT_EQ(log[0].control, 3);
    EXPECT_EQ(log[0].value, INT32_MAX);
    EXPECT_EQ(m_Process.GetControl(3)->GetValue(), INT32_MAX);
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"changed"});
}

TEST_F(RTASParamAdapterTest, UpdateDisplayValueShowsWithoutRecording)
{
    // The control and the listeners follow the new value, but no automation entry is written,
    // unlike with SetValue. Repeating the same value is silent.
    m_Adapter.UpdateDisplayValue(-20.0);
    EXPECT_TRUE(Automation().empty());
    EXPECT_EQ(m_Process.GetControl(3)->GetValue(), INT32_MIN);
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"changed"});
    m_Adapter.UpdateDisplayValue(-20.0);
    EXPECT_TRUE(m_Log.Take().empty());
}

TEST_F(RTASParamAdapterTest, SetFromHostIgnoresEchoesAndNeverCallsTheHostBack)
{
    // 7.3 has no exact host form: (7.3 + 20) / 40 * (2^32 - 1) is about 2931315178.84, which
    // rounds to 2931315179, or 783831531 after subtracting 2^31. Converting that back gives
    // slightly more than 7.3, which the comparison below would catch.
    m_Adapter.SetValue(7.3);
    m_Log.Take();
    m_Process.ClearAutomationLog();

    // The host echoes the value it was given: rounding must not move the parameter.
    m_Adapter.SetFromHost(m_Adapter.ValueToHost(7.3));
    EXPECT_DOUBLE_EQ(m_Adapter.GetValue(), 7.3);
    EXPECT_TRUE(m_Log.Take().empty());

    m_Adapter.SetFromHost(INT32_MIN);
    EXPECT_DOUBLE_EQ(m_Adapter.GetValue(), -20.0);
    EXPECT_EQ(m_Log.Take(), std::vector<std::string>{"changed"});
    EXPECT_TRUE(Automation().empty());
}

TEST_F(RTASParamAdapterTest, GesturesReachTheKitOncePerTransition)
{
    // An end without a begin is ignored, and captures do not nest: two begins are closed by one
    // end. The four calls thus leave two entries and two events.
    m_Adapter.EndCapture();
    m_Adapter.BeginCapture();
    m_Adapter.BeginCapture();
    EXPECT_TRUE(m_Adapter.IsCaptured());
    m_Adapter.EndCapture();
    EXPECT_FALSE(m_Adapter.IsCaptured());
    const std::vector<SRTASAutomationEntry> log = Automation();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, MvPlatform::kRTASAutomationBeginGesture);
    EXPECT_EQ(log[0].control, 3);
    EXPECT_EQ(log[1].kind, MvPlatform::kRTASAutomationEndGesture);
    EXPECT_EQ(m_Log.Take(), (std::vector<std::string>{"begin", "end"}));
}

TEST(RTASParamsAdapterTest, FillsOneAdapterPerInformationFromTheFirstControlNumber)
{
    CItems<CParamInfo, Morvane::DataModel::Objects::IConstParamInfo> infos;
    infos.m_Items.push_back(std::make_unique<CParamInfo>(0, 0.0, 1.0, 1.0, "Bypass", "", ""));
    infos.m_Items.push_back(std::make_unique<CParamInfo>(2, 0.0, 10.0, 2.5, "Depth", "%", ""));
    infos.m_Items.push_back(std::make_unique<CParamInfo>(1, -12.0, 12.0, 3.0, "Semitones", "", ""));
    // Only two settings: the third adapter maps without one.
    CItems<Morvane::Audio::Plugin::CInputMIDICCSetting, Morvane::Audio::Plugin::IMIDICCSetting> settings;
    settings.m_Items.resize(2);
    for (auto& setting : settings.m_Items)
    {
        setting = std::make_unique<Morvane::Audio::Plugin::CInputMIDICCSetting>();
    }
    MvPlatform::CProcess process;

    CRTASParamsAdapter adapters;
    adapters.Fill(&process, infos, settings, 5);
    ASSERT_EQ(adapters.GetCount(), 3);
    const double defaults[] = {1.0, 2.5, 3.0};
    for (int i = 0; i < 3; ++i)
    {
        // Numbers run on from the first one given, so items 0, 1 and 2 get controls 5, 6 and 7.
        EXPECT_EQ(adapters.GetAdapter(i).GetControlNumber(), 5 + i);
        EXPECT_DOUBLE_EQ(adapters.GetItem(i).GetValue(), defaults[i]);
        EXPECT_STREQ(adapters.GetItem(i).GetInfo().GetName(), infos.GetItem(i).GetName());
    }
    EXPECT_EQ(adapters.GetAdapter(1).GetCCSetting(), settings.m_Items[1].get());
    EXPECT_EQ(adapters.GetAdapter(2).GetCCSetting(), nullptr);

    CConstRTASParamsAdapter outputs;
    outputs.Fill(&process, infos, settings, 9);
    // Binding this reference compiles only if the output list can be read as a constant vector of
    // capture objects.
    const Morvane::Containers::IConstVector<CConstParamCaptureObject>& view = outputs;
    EXPECT_EQ(view.GetCount(), 3);
    EXPECT_EQ(outputs.GetAdapter(0).GetControlNumber(), 9);
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
