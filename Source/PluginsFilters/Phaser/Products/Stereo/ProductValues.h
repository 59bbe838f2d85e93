#pragma once

// What sets the stereo deliverable apart from the mono one.

#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"

namespace PhaserProduct
{

using Filter = PluginsFilters::CStereoPhaser;

constexpr const char* kProductName = "Quendrix's Phaser 3 (Stereo)";
constexpr const char* kShortName = "QX Phaser 3 (Stereo)";
constexpr const char* kVariantName = "Stereo";
constexpr std::uint32_t kPluginTypeCode = Morvane::Audio::Plugin::FourCharCode("0f7e");
// {4D35EC9A-5DB2-4D35-BB18-E3797B0855E9}
constexpr Morvane::Audio::Plugin::ProductClassId kClassId = {
    {0x4D35EC9A, 0x5DB24D35, 0xBB18E379, 0x7B0855E9}};

} // namespace PhaserProduct
