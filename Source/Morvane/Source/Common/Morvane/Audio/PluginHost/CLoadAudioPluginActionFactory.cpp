/*
 * Turns the attributes of one skin element into a fully configured action. The anonymous helpers
 * read single values, values with a fallback and separated lists, and one function gathers them
 * into a settings struct. CreateAction hands that struct to a new action together with the two
 * hooks given to the constructor. When the element names an object to load and save, it also
 * copies the prefixed attributes into a set of their own and uses that one set to build the save
 * dialog action, the load action and the directory menu. Everything made is held by smart pointers
 * until it is passed on.
 */
#include "Morvane/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"

#include <memory>
#include <vector>

namespace Morvane::Audio::PluginHost
{

namespace
{

// The attribute's text; the empty text when absent.
Core::CCharString LoadActionAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
    const char* value = attributes.GetValue(name);
    return Core::CCharString(value != nullptr ? value : "");
}

// An absent or empty identifier falls back to the set-up's own.
Core::CCharString LoadActionIdOrDefault(const Containers::IConstNamedAttributes& attributes, const char* name,
                                        const char* fallback)
{
    // The null test must come first, since value[0] is read only when the attribute exists.
    const char* value = attributes.GetValue(name);
    return Core::CCharString(value != nullptr && value[0] != '\0' ? value : fallback);
}

// Every ';'-separated token in order, empty ones and surrounding spaces kept: the position of an entry
// is its index (a port number, a mapping control), so nothing may shift.
void AppendLoadActionList(const Containers::IConstNamedAttributes& attributes, const char* name,
                          std::vector<Core::CCharString>& list)
{
    const char* value = attributes.GetValue(name);
    // An absent attribute adds nothing, so the list keeps whatever it held before. Text such as
    // "1;;3" adds three entries, and the empty one at index 1 keeps "3" at index 2.
    if (value == nullptr)
    {
        return;
    }
    const Core::CCharString text(value);
    Core::CCharStringTokenizer tokens(text, CLoadAudioPluginActionFactory::kListSeparator);
    for (tokens.Start(); !tokens.IsEnd(); tokens.Next())
    {
        list.push_back(tokens.GetToken());
    }
}

// Identifiers are only copied here, not looked up, so a misspelt one passes through unnoticed
// until the action connects. The attribute names are what skins write: changing one silently turns
// that setting into its absent case.
CLoadAudioPluginAction::Settings ReadLoadActionSettings(const Containers::IConstNamedAttributes& attributes)
{
    using Factory = CLoadAudioPluginActionFactory;
    CLoadAudioPluginAction::Settings s;
    s.pluginPropertyId = LoadActionAttribute(attributes, "plugin_property_id");
    // The sample rate and the maximum block size are the only identifiers with a fallback. The
    // others stay empty when the skin leaves them out.
    s.sampleRateParamId = LoadActionIdOrDefault(attributes, "sample_rate_param_id", Factory::kDefaultSampleRateId);
    s.maxBlockSizeParamId =
        LoadActionIdOrDefault(attributes, "max_block_size_param_id", Factory::kDefaultMaxBlockSizeId);
    s.pluginNameStringId = LoadActionAttribute(attributes, "plugin_name_string_id");
    s.pluginCustomNameStringId = LoadActionAttribute(attributes, "plugin_custom_name_string_id");
    s.pluginErrorParamId = LoadActionAttribute(attributes, "plugin_error_param_id");
    s.pluginBypassParamId = LoadActionAttribute(attributes, "plugin_bypass_param_id");
    s.pluginShowEditorParamId = LoadActionAttribute(attributes, "plugin_show_editor_param_id");
    s.pluginEditorHPositionParamId = LoadActionAttribute(attributes, "plugin_editor_h_position_param_id");
    s.pluginEditorVPositionParamId = LoadActionAttribute(attributes, "plugin_editor_v_position_param_id");
    s.pluginLoadedParamId = LoadActionAttribute(attributes, "plugin_loaded_param_id");
    s.trackPluginUndoParamId = LoadActionAttribute(attributes, "track_plugin_undo_param_id");
    s.alwaysOnTopParamId = LoadActionAttribute(attributes, "always_on_top_param_id");
    s.vstPathStringId = LoadActionAttribute(attributes, "vst_path_string_id");
    s.messageStringId = LoadActionAttribute(attributes, "message_string_id");
    s.paramMappingPropertyId = LoadActionAttribute(attributes, "param_mapping_property_id");
    s.midiRoutingPropertyId = LoadActionAttribute(attributes, "midi_routing_property_id");
    s.displayPrefix = LoadActionAttribute(attributes, "display_prefix");
    s.genericEditorSkinPath = LoadActionAttribute(attributes, "generic_editor_skin_path");
    // Exactly "false" switches copy and paste off; skins in use write "FALSE" or "0" and keep them.
    s.enableCopyPaste = !Containers::AttributeEquals(attributes, "enable_copy_paste", Factory::kCopyPasteOff);
    // Present but empty stays empty: a skin may want no text at all for an empty slot.
    const char* noPlugin = attributes.GetValue("no_plugin_string");
    // Only absence selects the default: no attribute gives "No Plug-in", "" gives an empty text
    // and "None" gives "None".
    s.noPluginString = noPlugin != nullptr ? noPlugin : Factory::kDefaultNoPluginText;
    // Each list is filled on its own and no lengths are compared here, so code that reads them
    // side by side by index has to check each list's size.
    AppendLoadActionList(attributes, "mapping_parameters_ids", s.mappingParametersIds);
    AppendLoadActionList(attributes, "mapping_parameters_names_strings_ids", s.mappingParametersNamesStringsIds);
    AppendLoadActionList(attributes, "mapping_enabled_param_ids", s.mappingEnabledParamIds);
    AppendLoadActionList(attributes, "midi_input_ports", s.midiInputPorts);
    AppendLoadActionList(attributes, "midi_output_ports", s.midiOutputPorts);
    return s;
}

} // namespace

CLoadAudioPluginActionFactory::CLoadAudioPluginActionFactory(Core::ICapture* changeGroup,
                                                             Core::ICommand* changeCommand)
    : m_ChangeGroup(changeGroup), m_ChangeCommand(changeCommand)
{
}

// The action stays in a unique_ptr while it is being set up, so an exception on the way frees it.
AppEngine::ICustomAction* CLoadAudioPluginActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes)
{
    auto action = std::make_unique<CLoadAudioPluginAction>(m_ChangeGroup, m_ChangeCommand);
    action->SetSettings(ReadLoadActionSettings(attributes));

    // Presence alone decides: an attribute that is there but empty still builds the sub-actions
    // and the menu.
    if (attributes.GetValue(kLoadSaveObjectAttribute) != nullptr)
    {
        Containers::CNamedAttributes loadSave;
        // The sub-action factories and the menu look for plain names, so "load_save_object_id" has
        // to arrive as "object_id".
        Containers::CopyAttributesWithPrefix(attributes, loadSave, kLoadSavePrefix);
        Core::IMessageLog* log = GetMessageLog();

        AppEngine::GUIActions::CLaunchObjectSaveDialogActionFactory saveDialogFactory;
        // The log is set before CreateAction so that anything the sub-factory reports while
        // building already has a place to go.
        saveDialogFactory.SetMessageLog(log);
        std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> saveDialog(
            saveDialogFactory.CreateAction(loadSave));
        AppEngine::GUIActions::CLoadObjectActionFactory loadFactory;
        loadFactory.SetMessageLog(log);
        std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> load(loadFactory.CreateAction(loadSave));
        // The sub-actions report through the factory's log until the skin model gives the action its
        // own, which the action hands on to them.
        saveDialog->SetMessageLog(log);
        // Both logs have to be set before the next statement, which moves the pointers away and
        // leaves these locals null.
        load->SetMessageLog(log);
        action->SetLoadSaveActions(std::move(saveDialog), std::move(load));

        Core::CCharString key;
        // The call also fills key, and the action receives both so that it can tell which menu it
        // was given.
        detail::CDirectoryMenuHolder* menu = detail::AcquireDirectoryMenu(loadSave, key);
        action->SetDirectoryMenu(menu, key);
    }
    // From here on the caller owns the action, and nothing that could throw may follow the
    // release.
    return action.release();
}

} // namespace Morvane::Audio::PluginHost
