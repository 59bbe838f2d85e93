#pragma once

// What sets the mono deliverable apart from the stereo one.

#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "PluginsFilters/Phaser/CPhaser.h"

namespace PhaserProduct
{

using Filter = PluginsFilters::CPhaser;

constexpr const char* kProductName = "Quendrix's Phaser 3 (Mono)";
constexpr const char* kShortName = "QX Phaser 3 (Mono)";
constexpr const char* kVariantName = "Mono";
constexpr std::uint32_t kPluginTypeCode = Morvane::Audio::Plugin::FourCharCode("822x");
// {2FBFBE37-BC5E-4547-BB35-E46423F5A33B}
constexpr Morvane::Audio::Plugin::ProductClassId kClassId = {
    {0x2FBFBE37, 0xBC5E4547, 0xBB35E464, 0x23F5A33B}};

} // namespace PhaserProduct
