/*
 * Checks how CopyMIDICCSettings carries MIDI CC settings from one collection to another. The tests
 * fill a source through the IMIDICCSetting setters, copy it, and then look at the setter calls a
 * recording entry received, at the equality of entries, or at how often a changed event fired.
 * Destinations are sized before the copy, and entries past the end of the source are expected to
 * keep their values.
 */
#include "Morvane/Audio/Plugin/CopyMIDICCSettings.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::CoreUtilities::TDynamicCollection;

namespace
{

using CSettings = TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// A setting that records which setters were called, in order.
class CRecordingSetting : public virtual IMIDICCSetting
{
public:
    // The getters return fixed values and the setters drop their argument, so a set never changes
    // what a later read gives. The name pushed here is the one trace a call leaves.
    void SetMIDIEnabled(bool) override { m_Calls.push_back("midiEnabled"); }
    bool IsMIDIEnabled() const override { return false; }
    std::int32_t GetType() const override { return 0; }
    void SetType(std::int32_t) override { m_Calls.push_back("type"); }
    std::int32_t GetChannel() const override { return 0; }
    void SetChannel(std::int32_t) override { m_Calls.push_back("channel"); }
    std::int32_t GetNumber() const override { return 0; }
    void SetNumber(std::int32_t) override { m_Calls.push_back("number"); }
    void SetAutomationEnabled(bool) override { m_Calls.push_back("automationEnabled"); }
    bool IsAutomationEnabled() const override { return false; }
    Morvane::DataModel::Objects::ResponseCurve GetCurve() const override { return 0; }
    void SetCurve(Morvane::DataModel::Objects::ResponseCurve) override { m_Calls.push_back("curve"); }
    double GetMin() const override { return 0.0; }
    void SetMin(double) override { m_Calls.push_back("min"); }
    double GetMax() const override { return 0.0; }
    void SetMax(double) override { m_Calls.push_back("max"); }
    Morvane::Core::IEventProvider& GetChangedEvent() const override { return m_Event; }

    std::vector<std::string> m_Calls;
    // Mutable because the const GetChangedEvent hands out a non-const reference to it.
    mutable Morvane::System::CMTEventProvider m_Event;
};

// Values depend on the index so that a copy from the wrong entry shows: index 0 gets channel 1,
// number 10 and the range -1 to 2, index 1 gets channel 2, number 11 and the range -2 to 3.
CSettings MakeSettings(int count)
{
    CSettings settings;
    settings.GetVector().Resize(count, true);
    for (int index = 0; index < count; ++index)
    {
        IMIDICCSetting& setting = settings.GetItem(index);
        setting.SetType(CMIDICCSetting::kTypeNote);
        setting.SetChannel(index + 1);
        setting.SetMIDIEnabled(true);
        setting.SetAutomationEnabled(false);
        setting.SetNumber(10 + index);
        setting.SetCurve(3);
        setting.SetMax(2.0 + index);
        setting.SetMin(-1.0 - index);
    }
    return settings;
}

TEST(CopyMIDICCSettingsTest, SetsEveryFieldThroughTheSettersInTheirOrder)
{
    CSettings source = MakeSettings(1);
    TDynamicCollection<CRecordingSetting, IMIDICCSetting> destination;
    destination.GetVector().Resize(1, true);
    CopyMIDICCSettings(source, destination);
    // GetVector gives the concrete CRecordingSetting, whose call list the interface does not
    // offer. The maximum is expected before the minimum.
    EXPECT_EQ(destination.GetVector()[0].m_Calls,
              (std::vector<std::string>{"type", "channel", "midiEnabled", "automationEnabled", "number",
                                        "curve", "max", "min"}));
}

TEST(CopyMIDICCSettingsTest, CopiesTheCommonPrefixOnly)
{
    CSettings source = MakeSettings(3);
    CSettings shorter;
    shorter.GetVector().Resize(2, true);
    CopyMIDICCSettings(source, shorter);
    EXPECT_TRUE(shorter.GetVector()[0] == source.GetVector()[0]);
    EXPECT_TRUE(shorter.GetVector()[1] == source.GetVector()[1]);

    CSettings longer;
    longer.GetVector().Resize(4, true);
    // The source has two entries this time, so indexes 0 and 1 of the longer collection are
    // overwritten while 2 and 3 lie past its end.
    CopyMIDICCSettings(shorter, longer);
    EXPECT_TRUE(longer.GetVector()[1] == source.GetVector()[1]);
    EXPECT_TRUE(longer.GetVector()[2] == CMIDICCSetting()) << "entries past the source stay as they were";
}

TEST(CopyMIDICCSettingsTest, AMatchingEntryFiresNothingAndEachChangeFiresOnce)
{
    CSettings source = MakeSettings(1);
    CSettings destination = MakeSettings(1);
    auto* listener = new Morvane::Tests::CFunctionCommand({});
    destination.GetItem(0).GetChangedEvent().Connect(listener);

    CopyMIDICCSettings(source, destination);
    EXPECT_EQ(listener->GetRunCount(), 0);

    // Two of the eight fields now differ, number 10 against 99 and minimum -1 against -5, so the
    // second copy has to add two runs to the zero counted before.
    source.GetItem(0).SetNumber(99);
    source.GetItem(0).SetMin(-5.0);
    CopyMIDICCSettings(source, destination);
    EXPECT_EQ(listener->GetRunCount(), 2);
    EXPECT_EQ(destination.GetItem(0).GetNumber(), 99);

    Morvane::Core::ICommand* connected = listener;
    destination.GetItem(0).GetChangedEvent().Disconnect(connected, true);
}

} // namespace
