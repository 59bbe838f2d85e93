#pragma once

// Reaches the Audio Unit test module as a host would before the component lookup exists: LoadBundle,
// the module's factories registered with World::AU().Register, AudioComponentInstanceNew. The fixture
// resets the world and the module's control record, so every test starts from the module's
// defaults with both units registered, and the world's checks find any instance or listener left.

#include "Fakes/AudioUnit/MvTestAUControl.h"
#include "Morvane/System/Bundles.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{

inline void* LoadTestAUBundle()
{
    return System::LoadBundle(MV_TEST_AU_BUNDLE);
}

inline MvTestAU::Control& TestAUControl()
{
    auto control = reinterpret_cast<MvTestAU::FakeControlProc>(
        System::GetBundleFunction(LoadTestAUBundle(), MvTestAU::kFakeControlName));
    return *control();
}

// Registers both units of the module with the world; answers the delay unit's component.
inline MvPlatform::AudioComponent RegisterTestAUUnits()
{
    void* bundle = LoadTestAUBundle();
    auto delay = reinterpret_cast<MvPlatform::AudioComponentFactoryFunction>(
        System::GetBundleFunction(bundle, MvTestAU::kDelayFactoryName));
    auto gain = reinterpret_cast<MvPlatform::AudioComponentFactoryFunction>(
        System::GetBundleFunction(bundle, MvTestAU::kGainFactoryName));
    MvPlatform::AudioComponent component =
        MvPlatform::World::AU().Register(MvTestAU::kDelayDescription, MvTestAU::kDelayName, delay);
    MvPlatform::World::AU().Register(MvTestAU::kGainDescription, MvTestAU::kGainName, gain);
    return component;
}

class TestAUFixture : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        // The module's bundle is kept for the process: loaded before the fixture marks the live
        // objects, so that it is not counted as the first test's.
        LoadTestAUBundle();
        NativeWorldTest::SetUp();
        TestAUControl().Reset();
        RegisterTestAUUnits();
    }

    MvTestAU::Control& Control() { return TestAUControl(); }

    // A new instance of the unit; the caller disposes it (or hands it to an owner).
    static MvPlatform::AudioUnit NewUnit(const MvPlatform::AudioComponentDescription& description =
                                             MvTestAU::kDelayDescription)
    {
        MvPlatform::AudioComponent component = MvPlatform::AudioComponentFindNext(nullptr, &description);
        MvPlatform::AudioUnit unit = nullptr;
        EXPECT_EQ(MvPlatform::noErr, MvPlatform::AudioComponentInstanceNew(component, &unit));
        return unit;
    }
};

// Disposes an instance at the end of a scope.
class CScopedAudioUnit
{
public:
    explicit CScopedAudioUnit(MvPlatform::AudioUnit unit) : m_Unit(unit) {}
    CScopedAudioUnit(const CScopedAudioUnit&) = delete;
    CScopedAudioUnit& operator=(const CScopedAudioUnit&) = delete;
    ~CScopedAudioUnit()
    {
        if (m_Unit != nullptr)
        {
            MvPlatform::AudioComponentInstanceDispose(m_Unit);
        }
    }
    MvPlatform::AudioUnit Get() const { return m_Unit; }
    operator MvPlatform::AudioUnit() const { return m_Unit; }

private:
    MvPlatform::AudioUnit m_Unit;
};

} // namespace Morvane::Tests
