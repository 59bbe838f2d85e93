#pragma once

// The two records a host wrapper hands the plug-in core when it creates it: the product's feature
// switches and the creation record gathered from the product hooks. Plain values, copied freely.

#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/DSP/IFilter.h"
#include "Morvane/DataModel/IPackageInfo.h"

#include <cstdint>

namespace Morvane::AppEngine
{
class CSkinModelFactory;
}

namespace Morvane::Audio::Plugin
{

class IPluginGUI;

// The product's configuration switches; the defaults are those of a product that sets none.
struct AudioPluginConfiguration
{
    // The core writes its state into the host chunk and preset files only when set; the editor
    // offers its saving commands from it.
    bool saveState = true;
    // Number of snapshots the core's undo history keeps.
    std::int32_t undoHistorySize = 128;
    // The editor offers the skin choice.
    bool skinChoiceEnabled = true;
    // Handed to the host's process group, which takes no action on it.
    bool hostFlag9 = false;
    // Read by no component.
    bool hostFlag10 = true;
    // Set: host effect type numbers are declared as they are; clear: each becomes the four-character
    // code of its decimal digits.
    bool numericEffectTypeIds = false;
    // Read by no component.
    bool hostFlag12 = false;
    // Set: input custom-property values are maintained on the editor's idle thread.
    bool customPropertiesOnIdle = false;
    // Set: a pending MIDI program change is applied by the editor's idle command.
    bool programChangeOnIdle = false;
};

// Called with the skin model factory and the model file path before a model file is parsed.
using ExtendModelFactoryFunction = void (*)(AppEngine::CSkinModelFactory* factory, const char* modelFilePath);

// What the host wrapper gathers from the product hooks for one plug-in instance. The core takes
// ownership of the filter and the editor; it keeps its own copies of the two informations.
struct AudioPluginCreationInfo
{
    DSP::IFilter* filter = nullptr;
    IPluginGUI* editor = nullptr;
    // Hz.
    double defaultOutputRefreshRate = 50.0;
    const DSP::IConstFilterProductInfo* productInfo = nullptr;
    const IPackageInfo* packageInfo = nullptr;
    AudioPluginConfiguration configuration;
    ExtendModelFactoryFunction extendModelFactory = nullptr;
};

} // namespace Morvane::Audio::Plugin
