#pragma once

// The product-definition hooks: the free functions each deliverable defines, through which the
// framework learns which filter and editor to create, how the product is named and identified and
// which framework features it switches on. The host wrapper and its process group call them; the
// framework defines none of them.

#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/DataModel/IPackageInfo.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{

// A four-character code, first character in the most significant byte: 'qdxt' is 0x71647874.
constexpr std::uint32_t FourCharCode(const char (&code)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// A 16-byte class identifier as four 32-bit words.
struct ProductClassId
{
    std::uint32_t words[4];
};

// A new filter owned by the caller.
DSP::IFilter* CreateProductFilter();
// A new editor object owned by the caller, or null.
IPluginGUI* CreateProductGUI();
// The product's singletons: the same objects from load to unload of the deliverable.
const DSP::IConstFilterProductInfo& GetProductInfo();
const IPackageInfo& GetPackageInfo();
bool CanCreatePluginInstance();
bool GetExtraEffectTypeFlag();
std::uint32_t GetPluginTypeCode();
double GetProductOutputRefreshRate();
void GetProductConfiguration(AudioPluginConfiguration& configuration);
std::uint32_t GetManufacturerCode();
std::uint32_t GetManufacturerSignature();
const char* GetBundleIdPrefix();
void GetProductClassId(ProductClassId& classId);
void ExtendModelFactory(AppEngine::CSkinModelFactory* factory, const char* modelFilePath);
// Enters the skin action types of the layers above this one into the list that every editor object
// registers with its skin (PluginActionFactories.h). Called once per image, before any instance or
// editor exists.
void RegisterProductActionFactories();

} // namespace Morvane::Audio::Plugin
