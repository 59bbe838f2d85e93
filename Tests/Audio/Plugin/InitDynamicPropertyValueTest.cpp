/*
 * Checks how a dynamic property value is connected to its surroundings: the metadata of its
 * property, the preferences and the audio set-up record. CConnectableValue offers a chosen set of
 * interfaces and writes each call it gets to the log, so a test compares the log with the expected
 * steps and their order.
 */
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/System/CMutexThreadInvoker.h"
#include "PluginCoreFixtures.h"

#include <gtest/gtest.h>

using namespace Morvane;
using namespace Morvane::Tests;
using Audio::Plugin::InitDynamicPropertyValue;
using Audio::Plugin::InitDynamicPropertyValueFromModel;

namespace
{

class InitDynamicPropertyValueTest : public ::testing::Test
{
protected:
    InitDynamicPropertyValueTest()
    {
        // The metadata carries 7 and the preferences 8, so a log line such as "connect 8" tells
        // which of the two was passed.
        m_Info.SetMetadata(new CFakeMetadata(7), true);
        m_Init.sampleRate = 48000.0;
        m_Init.maxBlockSize = 256;
    }

    // The values write here through a pointer, so a test that makes several calls clears it
    // between them.
    Log m_Log;
    DataModel::Objects::CCustomPropertyInfo m_Info{"property"};
    CFakeMetadata m_Preferences{8};
    Audio::DSP::AudioInitInfo m_Init;
};

} // namespace

TEST_F(InitDynamicPropertyValueTest, ConnectsThroughTheOfferedInterfacesInOrder)
{
    struct Case
    {
        int offers;
        double ownRate;
        Log expected;
    };
    // The offers are bit flags, and a step whose interface is not offered is skipped without
    // stopping the later ones: metadata with audio init gives "connect 7" and then "init 256".
    const Case cases[] = {
        {kOffersAll, 0.0, {"connect 7", "connect 8", "rate 48000", "init 256"}},
        {kOffersNone, 0.0, {}},
        {kOffersMetadata | kOffersAudioInit, 0.0, {"connect 7", "init 256"}},
        {kOffersPreferences | kOffersSampleRate, 0.0, {"connect 8", "rate 48000"}},
        // Already at the record's rate: not told again, still initialised.
        {kOffersAll, 48000.0, {"connect 7", "connect 8", "init 256"}},
    };
    for (const Case& test : cases)
    {
        m_Log.clear();
        CConnectableValue value(test.offers, &m_Log, 0, test.ownRate);
        InitDynamicPropertyValue(&value, &m_Info, &m_Preferences, &m_Init);
        EXPECT_EQ(test.expected, m_Log) << test.offers;
        if ((test.offers & kOffersAudioInit) != 0)
        {
            // The log line shows the block size alone; this compares the whole record.
            EXPECT_EQ(m_Init, value.m_LastInit);
        }
    }
}

TEST_F(InitDynamicPropertyValueTest, AbsentArgumentsSkipTheirSteps)
{
    CConnectableValue value(kOffersAll, &m_Log);
    const DataModel::Objects::CCustomPropertyInfo withoutMetadata("plain");
    InitDynamicPropertyValue(&value, &withoutMetadata, nullptr, nullptr);
    InitDynamicPropertyValue(&value, nullptr, nullptr, nullptr);
    // A null value is accepted as well, even with the other arguments present.
    InitDynamicPropertyValue(nullptr, &m_Info, &m_Preferences, &m_Init);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(InitDynamicPropertyValueTest, ModelObjectsBecomeATemporaryPreferencesFactory)
{
    CConnectableValue value(kOffersAll, &m_Log);
    // Without model objects and an invoker there is no preferences step, while the metadata and
    // audio steps still run.
    InitDynamicPropertyValueFromModel(&value, &m_Info, nullptr, nullptr, &m_Init);
    EXPECT_EQ((Log{"connect 7", "rate 48000", "init 256"}), m_Log);

    m_Log.clear();
    Runtime::CDynamicObjectsDictionary objects;
    System::CMutexThreadInvoker invoker;
    // The null record now drops the rate and init steps, leaving the two connections.
    InitDynamicPropertyValueFromModel(&value, &m_Info, &objects, &invoker, nullptr);
    // The preferences factory is the proxy factory, which is no fake metadata.
    EXPECT_EQ((Log{"connect 7", "connect -1"}), m_Log);
}
