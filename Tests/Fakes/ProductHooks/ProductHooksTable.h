#pragma once

// The product hooks of one deliverable build as a table of function pointers. A test module links a
// build's hooks with the framework and hands this table out through its one exported function, so
// that one test process can hold both builds side by side and call every hook of each.

#include "Morvane/Audio/Plugin/PluginActionFactories.h"
#include "Morvane/Audio/Plugin/ProductDefinition.h"

#include <vector>

struct MvProductHooks
{
    Morvane::Audio::DSP::IFilter* (*CreateProductFilter)();
    Morvane::Audio::Plugin::IPluginGUI* (*CreateProductGUI)();
    const Morvane::Audio::DSP::IConstFilterProductInfo& (*GetProductInfo)();
    const Morvane::Audio::Plugin::IPackageInfo& (*GetPackageInfo)();
    bool (*CanCreatePluginInstance)();
    bool (*GetExtraEffectTypeFlag)();
    std::uint32_t (*GetPluginTypeCode)();
    double (*GetProductOutputRefreshRate)();
    void (*GetProductConfiguration)(Morvane::Audio::Plugin::AudioPluginConfiguration&);
    std::uint32_t (*GetManufacturerCode)();
    std::uint32_t (*GetManufacturerSignature)();
    const char* (*GetBundleIdPrefix)();
    void (*GetProductClassId)(Morvane::Audio::Plugin::ProductClassId&);
    void (*ExtendModelFactory)(Morvane::AppEngine::CSkinModelFactory*, const char*);
    void (*RegisterProductActionFactories)();
    // Not a hook: the module's own list of action types, which the hook above fills.
    const std::vector<Morvane::Audio::Plugin::ActionFactoryType>& (*GetActionFactoryTypes)();
};

// The name of the exported function, which takes nothing and returns a const MvProductHooks*.
#define MV_PRODUCT_HOOKS_SYMBOL "MvGetProductHooks"
