#include "Morvane/Core/TValueFactory.h"
#include "Morvane/Core/CEventProvider.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Morvane::Core;
using Morvane::Tests::CFunctionCommand;

TEST(DefaultEqualFunctor, DoublesAreEqualUnlessOneIsBelowTheOther)
{
    struct Case
    {
        double held;
        double value;
        bool equal;
    };
    const Case cases[] = {
        {1.0, 1.0, true}, {1.0, 2.0, false}, {0.0, -0.0, true}, {1.0, NAN, true}, {NAN, 5.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.equal, DefaultEqualFunctor::IsEqual(c.held, c.value)) << c.held << " " << c.value;
    EXPECT_TRUE(DefaultEqualFunctor::IsEqual(3, 3));
    EXPECT_FALSE(DefaultEqualFunctor::IsEqual(3, 4));
    EXPECT_FALSE(DefaultEqualFunctor::IsEqual(true, false));
}

// The scalar values the plug-in core publishes fire only on a change by that equality.
TEST(TValueFactory, ScalarsFireOnlyOnARealChange)
{
    TValueFactory<double, CEventProvider, DefaultEqualFunctor> value;
    CFunctionCommand changed(nullptr);
    value.GetValueChangedEvent().Connect(&changed);
    value.SetValue(44100.0);
    value.SetValue(44100.0);
    value.SetValue(NAN);
    EXPECT_EQ(1, changed.GetRunCount());
    EXPECT_EQ(44100.0, value.CreateValue());
    value.GetValueChangedEvent().DisconnectAll(&changed);
}
