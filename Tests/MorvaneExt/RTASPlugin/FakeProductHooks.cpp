// The product hooks that the host wrapper calls, as a deliverable defines them, over the test's
// FakeProduct() state; and the kit's process-group hook.

#include "FakeProduct.h"
#include "KitInstanceHarness.h"

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Morvane/DataModel/CPackageInfo.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "MorvaneExt/RTASPlugin/CRTASProcessGroup.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

#include <gtest/gtest.h>

namespace MorvaneExt::RTASPlugin::Tests
{

FakeProductState& FakeProduct()
{
    static FakeProductState state;
    return state;
}

int& ActionFactoryRegistrations()
{
    static int registrations = 0;
    return registrations;
}

namespace
{

// The framework loads its process-wide settings once, with the parameters of the first instance's
// filter, as a deliverable whose instances all share one filter does. Here the tests choose their
// filters, so one instance of the product's own filter is made before any test: every test then finds
// the settings a deliverable would have, whichever tests ran before it in the process.
class CProductSettingsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FakeProduct() = FakeProductState();
        CKitInstanceHarness harness(new CRTASEffectProcess());
        FakeProduct() = FakeProductState();
    }
};

const ::testing::Environment* const productSettingsEnvironment =
    ::testing::AddGlobalTestEnvironment(new CProductSettingsEnvironment());

} // namespace

} // namespace MorvaneExt::RTASPlugin::Tests

namespace Morvane::Audio::Plugin
{

using MorvaneExt::RTASPlugin::Tests::FakeProduct;

DSP::IFilter* CreateProductFilter()
{
    ++FakeProduct().filtersCreated;
    if (FakeProduct().createFilter)
    {
        return FakeProduct().createFilter();
    }
    return new PluginsFilters::CStereoPhaser();
}

IPluginGUI* CreateProductGUI()
{
    return FakeProduct().createEditor ? FakeProduct().createEditor() : nullptr;
}

const DSP::IConstFilterProductInfo& GetProductInfo()
{
    static const DSP::CFilterProductInfo info("Quendrix Audio", "Quendrix's Phaser 3 (Stereo)", "3.3",
                                              "Copyright (c) Quendrix Audio", "",
                                              DSP::FilterCategory::kModulation, "QX Phaser 3 (Stereo)");
    return info;
}

const IPackageInfo& GetPackageInfo()
{
    static const CPackageInfo info("Quendrix Audio", "Quendrix's Phaser 3", "Stereo");
    return info;
}

bool CanCreatePluginInstance()
{
    return FakeProduct().canCreateInstance;
}

bool GetExtraEffectTypeFlag()
{
    return FakeProduct().extraEffectType;
}

std::uint32_t GetPluginTypeCode()
{
    return FourCharCode("0f7e");
}

double GetProductOutputRefreshRate()
{
    return 50.0;
}

void GetProductConfiguration(AudioPluginConfiguration& configuration)
{
    configuration = FakeProduct().configuration;
}

std::uint32_t GetManufacturerCode()
{
    return FourCharCode("qdxt");
}

std::uint32_t GetManufacturerSignature()
{
    return FourCharCode("Qdxa");
}

const char* GetBundleIdPrefix()
{
    return "com.quendrixaudio";
}

void GetProductClassId(ProductClassId& classId)
{
    classId = ProductClassId{{1, 2, 3, 4}};
}

void ExtendModelFactory(AppEngine::CSkinModelFactory*, const char*) {}

void RegisterProductActionFactories()
{
    ++MorvaneExt::RTASPlugin::Tests::ActionFactoryRegistrations();
}

} // namespace Morvane::Audio::Plugin

namespace MvPlatform
{

CEffectGroupMIDI* CreateProductProcessGroup()
{
    return MorvaneExt::RTASPlugin::Tests::FakeProduct().giveProcessGroup
               ? MorvaneExt::RTASPlugin::CreateProcessGroup()
               : nullptr;
}

} // namespace MvPlatform
