#pragma once

#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"

#include <functional>

// The product hooks of the host wrapper's tests: the values of the stereo deliverable ("Quendrix's
// Phaser 3 (Stereo)", maker "Quendrix Audio", manufacturer code 'qdxt', type code '0f7e'), with the
// filter, the editor and a few switches chosen by the test. A test changes FakeProduct() and restores
// it with a CFakeProductScope; everything runs on the test's thread.

namespace MorvaneExt::RTASPlugin::Tests
{

struct FakeProductState
{
    // Makes each new filter; empty: the stereo phaser.
    std::function<Morvane::Audio::DSP::IFilter*()> createFilter;
    // Makes each new editor; empty: none.
    std::function<Morvane::Audio::Plugin::IPluginGUI*()> createEditor;
    bool canCreateInstance = true;
    bool extraEffectType = false;
    // CreateProductProcessGroup answers null when clear.
    bool giveProcessGroup = true;
    Morvane::Audio::Plugin::AudioPluginConfiguration configuration = StereoConfiguration();
    // Counted by CreateProductFilter.
    int filtersCreated = 0;

    static Morvane::Audio::Plugin::AudioPluginConfiguration StereoConfiguration()
    {
        Morvane::Audio::Plugin::AudioPluginConfiguration configuration;
        configuration.hostFlag9 = true;
        configuration.numericEffectTypeIds = true;
        return configuration;
    }
};

FakeProductState& FakeProduct();

// How often the process called RegisterProductActionFactories; kept apart from FakeProduct(), which
// each test resets, since the hook runs once for the whole process.
int& ActionFactoryRegistrations();

// Restores the product's defaults when the test ends.
class CFakeProductScope
{
public:
    CFakeProductScope() { FakeProduct() = FakeProductState(); }
    CFakeProductScope(const CFakeProductScope&) = delete;
    CFakeProductScope& operator=(const CFakeProductScope&) = delete;
    ~CFakeProductScope() { FakeProduct() = FakeProductState(); }
};

} // namespace MorvaneExt::RTASPlugin::Tests
