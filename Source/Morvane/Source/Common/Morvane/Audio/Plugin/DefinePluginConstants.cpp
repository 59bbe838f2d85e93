/*
 * Turns one plug-in instance's connection record into named text values. Process information,
 * product information and data paths are each tested for null on their own, so the absence of one
 * group does not hold back the others. The object lists instead go through one helper that writes
 * a value whether or not the list exists.
 */
#include "Morvane/Audio/Plugin/DefinePluginConstants.h"

#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IPluginGUIConnections.h"
#include "Morvane/Containers/CNamedAttributes.h"

#include <string>

namespace Morvane::Audio::Plugin
{

namespace
{

// A template because the lists hold unrelated element types and share only GetCount. The text from
// to_string is a temporary that lives until the end of the full statement, so its pointer is valid
// during SetValue but not afterwards.
template <class List>
void SetCount(Containers::CNamedAttributes& constants, const char* name, const List* list)
{
    constants.SetValue(name, std::to_string(list != nullptr ? list->GetCount() : 0).c_str());
}

// Version and copyright may be absent from the product information: the define is then empty.
const char* TextOrEmpty(const char* text)
{
    // Keeps a null pointer out of SetValue; the name and maker pass through here as well.
    return text != nullptr ? text : "";
}

} // namespace

void DefinePluginConstants(const IPluginGUIConnections& connections, Containers::CNamedAttributes& constants)
{
    if (const DSP::IProcessInfo* process = connections.GetProcessInfo())
    {
        // The process information is its own main configuration.
        constants.SetValue("PLUGIN_AUDIO_INPUTS_COUNT",
                           std::to_string(process->GetInputs().GetCount()).c_str());
        constants.SetValue("PLUGIN_AUDIO_OUTPUTS_COUNT",
                           std::to_string(process->GetOutputs().GetCount()).c_str());
    }
    if (const DSP::IConstFilterProductInfo* product = connections.GetProductInfo())
    {
        constants.SetValue("PLUGIN_NAME", TextOrEmpty(product->GetName()));
        constants.SetValue("PLUGIN_VERSION", TextOrEmpty(product->GetVersion()));
        constants.SetValue("PLUGIN_COPYRIGHT", TextOrEmpty(product->GetCopyright()));
        constants.SetValue("PLUGIN_MANUFACTURER", TextOrEmpty(product->GetMaker()));
    }
    if (const IAudioPluginDataPath* paths = connections.GetDataPath())
    {
        // These texts go in without a null check because IAudioPluginDataPath promises paths that
        // are never null, only empty when unset.
        constants.SetValue("PLUGIN_USER_DOCUMENTS_PATH", paths->GetUserDataFolder());
        constants.SetValue("PLUGIN_DATA_PATH", paths->GetFactoryDataFolder());
    }
    SetCount(constants, "PLUGIN_INPUT_PARAMS_COUNT", connections.GetInputParams());
    SetCount(constants, "PLUGIN_INPUT_STRINGS_COUNT", connections.GetInputStrings());
    SetCount(constants, "PLUGIN_INPUT_CURVES_COUNT", connections.GetInputCurves());
    SetCount(constants, "PLUGIN_INPUT_SURFACES_COUNT", connections.GetInputSurfaces());
    SetCount(constants, "PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", connections.GetInputCustomProperties());
    SetCount(constants, "PLUGIN_OUTPUT_PARAMS_COUNT", connections.GetOutputParams());
    // Private output parameters have the same list type as the public ones but are counted under
    // their own name, so neither count includes the other.
    SetCount(constants, "PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", connections.GetPrivateOutputParams());
    SetCount(constants, "PLUGIN_OUTPUT_STRINGS_COUNT", connections.GetOutputStrings());
    SetCount(constants, "PLUGIN_OUTPUT_CURVES_COUNT", connections.GetOutputCurves());
    SetCount(constants, "PLUGIN_OUTPUT_SURFACES_COUNT", connections.GetOutputSurfaces());
    SetCount(constants, "PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", connections.GetOutputCustomProperties());
}

} // namespace Morvane::Audio::Plugin
