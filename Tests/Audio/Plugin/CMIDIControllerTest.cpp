#include "Morvane/Audio/Plugin/CMIDIController.h"
#include "Morvane/Serialization/CMemDataObject.h"

#include "Support/FunctionCommand.h"

#include <utility>

#include <gtest/gtest.h>

using Morvane::Audio::Plugin::CInputMIDICCSetting;
using Morvane::Audio::Plugin::CInputMIDICCSettings;
using Morvane::Audio::Plugin::CMIDICCSetting;
using Morvane::Audio::Plugin::CMIDIController;
using Morvane::Audio::Plugin::IMIDICCSetting;
using Morvane::Serialization::CMemDataObject;
using Morvane::Serialization::ISerializable;
using Morvane::Tests::CFunctionCommand;

namespace
{

// An old record has no automation flag of its own: reading one shows the flag a setting was built
// with. The copy keeps the tested setting as it was.
bool FallsBackToAutomation(const IMIDICCSetting& setting)
{
    CMemDataObject oldRecord;
    oldRecord.WriteInt("version", 2);
    oldRecord.WriteBool("enabled", false);
    CMIDICCSetting copy(dynamic_cast<const CMIDICCSetting&>(setting));
    copy.DeSerialize(oldRecord);
    return copy.IsAutomationEnabled();
}

void ExpectFresh(const IMIDICCSetting& setting, bool enabled)
{
    EXPECT_FALSE(setting.IsMIDIEnabled());
    EXPECT_EQ(enabled, setting.IsAutomationEnabled());
    EXPECT_EQ(enabled, FallsBackToAutomation(setting));
    EXPECT_EQ(0, setting.GetChannel());
    EXPECT_EQ(0, setting.GetNumber());
    EXPECT_EQ(0.0, setting.GetMin());
    EXPECT_EQ(0.0, setting.GetMax());
    EXPECT_EQ(6, setting.GetCurve());
    EXPECT_EQ(0, setting.GetType());
}

} // namespace

TEST(MIDIController, BuildsEnabledInputsAndDisabledOutputs)
{
    CMIDIController controller(3, 2);
    const CMIDIController& readOnly = controller;

    // Both views of a list reach the same items; inputs are input settings built enabled.
    const auto expectList = [](Morvane::Containers::IVector<IMIDICCSetting>& writable,
                               const Morvane::Containers::IConstVector<IMIDICCSetting>& readOnlyView,
                               int count, bool inputs)
    {
        ASSERT_EQ(count, writable.GetCount());
        ASSERT_EQ(count, readOnlyView.GetCount());
        for (int i = 0; i < count; ++i)
        {
            SCOPED_TRACE(i);
            const IMIDICCSetting& setting = writable.GetItem(i);
            EXPECT_EQ(inputs, dynamic_cast<const CInputMIDICCSetting*>(&setting) != nullptr);
            ExpectFresh(setting, inputs);
            EXPECT_EQ(&setting, &readOnlyView.GetItem(i));
        }
    };
    expectList(controller.GetInputCCSettings(), readOnly.GetConstInputCCSettings(), 3, true);
    expectList(controller.GetOutputCCSettings(), readOnly.GetConstOutputCCSettings(), 2, false);

    const auto& message = controller.GetLastCCMessage();
    EXPECT_EQ(0, message.GetChannel());
    EXPECT_EQ(0, message.GetControllerNumber());
    EXPECT_EQ(0, message.GetValue());
}

TEST(MIDIController, EmptyListsForNoOrNegativeCounts)
{
    for (const auto& [inputs, outputs] : {std::pair{1, 0}, std::pair{0, -3}, std::pair{-1, 2}})
    {
        CMIDIController controller(inputs, outputs);
        EXPECT_EQ(inputs > 0 ? inputs : 0, controller.GetConstInputCCSettings().GetCount());
        EXPECT_EQ(outputs > 0 ? outputs : 0, controller.GetConstOutputCCSettings().GetCount());
    }
}

TEST(InputMIDICCSettings, ResizeBuildsEnabledItemsAndAssignsTheKeptOnes)
{
    CInputMIDICCSettings settings;
    settings.GetVector().Resize(2, true);
    IMIDICCSetting& first = settings.GetItem(0);
    first.SetMIDIEnabled(true);
    first.SetChannel(5);
    first.SetNumber(21);
    first.SetCurve(9);
    first.SetMin(0.25);
    first.SetMax(0.5);
    first.SetAutomationEnabled(false);
    const CMIDICCSetting edited(dynamic_cast<const CMIDICCSetting&>(first));
    CFunctionCommand oldListener(nullptr);
    first.GetChangedEvent().Connect(&oldListener);

    // Far past the capacity, so the items move to a new array.
    settings.GetVector().Resize(12, true);
    ASSERT_EQ(12, settings.GetCount());

    IMIDICCSetting& kept = settings.GetItem(0);
    ASSERT_NE(&kept, &first);
    EXPECT_EQ(edited, dynamic_cast<const CMIDICCSetting&>(kept));
    EXPECT_TRUE(FallsBackToAutomation(kept));
    ExpectFresh(settings.GetItem(1), true);
    for (int i = 2; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        ExpectFresh(settings.GetItem(i), true);
    }

    // The new item has its own event: the old item's listener is not carried over.
    kept.SetChannel(6);
    EXPECT_EQ(0, oldListener.GetRunCount());
}
