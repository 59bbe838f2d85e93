/*
 * Checks value holders that report a set only when it changes something, and a settings collection
 * that grows without losing entries. The holder test is one template run for bool and double,
 * counting event runs after each set.
 */
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/Core/TValueFactory.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

namespace
{

using namespace Morvane;
using Tests::CFunctionCommand;

// The settings dialogs keep their flags and the refresh rate in these holders: a dialog that sets
// the value it already shows must not look edited.
template <class T>
void ExpectFiresOnlyOnChange(T first, T other)
{
    Core::TValue<T, Core::CEventProvider, Core::DefaultEqualFunctor> value;
    CFunctionCommand changed(nullptr);
    value.GetValueChangedEvent().Connect(&changed);

    // For bool the first value is false, the same as a zero-initialised one, yet it still has to
    // be reported because nothing was set before.
    value.SetValue(first);
    EXPECT_EQ(changed.GetRunCount(), 1) << "a first value is stored and reported";
    value.SetValue(first);
    EXPECT_EQ(changed.GetRunCount(), 1);
    value.SetValue(other);
    EXPECT_EQ(value.GetValue(), other);
    EXPECT_EQ(changed.GetRunCount(), 2);
    // The command is destroyed before the value, being declared after it, so it is taken off the
    // event while both still exist.
    value.GetValueChangedEvent().DisconnectAll(&changed);
}

TEST(EditorValueInstancesTest, ValuesSetAndFireOnlyOnChange)
{
    ExpectFiresOnlyOnChange<bool>(false, true);
    ExpectFiresOnlyOnChange<double>(60.0, 30.0);
}

TEST(EditorValueInstancesTest, AResizedMIDICCCollectionKeepsItsEntriesAndAddsDisabledOnes)
{
    CoreUtilities::TDynamicCollection<Audio::Plugin::CMIDICCSetting, Audio::Plugin::IMIDICCSetting> settings;
    settings.GetVector().Resize(1, true);
    settings.GetItem(0).SetMIDIEnabled(true);
    settings.GetItem(0).SetAutomationEnabled(true);

    settings.GetVector().Resize(3, true);
    // Growing from one to three must leave index 0 enabled; a wrong count stops the test before
    // indexes 1 and 2 are read.
    ASSERT_EQ(settings.GetCount(), 3);
    EXPECT_TRUE(settings.GetItem(0).IsMIDIEnabled());
    EXPECT_TRUE(settings.GetItem(0).IsAutomationEnabled());
    for (int index : {1, 2})
    {
        EXPECT_FALSE(settings.GetItem(index).IsMIDIEnabled()) << index;
        EXPECT_FALSE(settings.GetItem(index).IsAutomationEnabled()) << index;
    }
}

} // namespace
