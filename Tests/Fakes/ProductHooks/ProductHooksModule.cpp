/*
 * Hands out one build's product hooks through a single exported function, so a test looks up one
 * name and reaches the rest through the table.
 */
#include "Fakes/ProductHooks/ProductHooksTable.h"

namespace Plugin = Morvane::Audio::Plugin;

extern "C" __attribute__((visibility("default"))) const MvProductHooks* MvGetProductHooks()
{
    // Entries are positional and must follow the field order of MvProductHooks.
    static const MvProductHooks hooks{
        &Plugin::CreateProductFilter,      &Plugin::CreateProductGUI,
        &Plugin::GetProductInfo,           &Plugin::GetPackageInfo,
        &Plugin::CanCreatePluginInstance,  &Plugin::GetExtraEffectTypeFlag,
        &Plugin::GetPluginTypeCode,        &Plugin::GetProductOutputRefreshRate,
        &Plugin::GetProductConfiguration,  &Plugin::GetManufacturerCode,
        &Plugin::GetManufacturerSignature, &Plugin::GetBundleIdPrefix,
        &Plugin::GetProductClassId,        &Plugin::ExtendModelFactory,
        &Plugin::RegisterProductActionFactories, &Plugin::GetActionFactoryTypes,
    };
    return &hooks;
}
