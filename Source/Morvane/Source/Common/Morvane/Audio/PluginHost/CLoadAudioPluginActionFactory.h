#pragma once

// The factory of the skin action type "load_plugin_action": it builds one configured
// CLoadAudioPluginAction per ACTION element of a skin's model from the element's attributes, with its
// "Save As..." and load sub-actions and the shared "Select" menu when the element names an object to
// load and save. The plug-in's editor object registers one, owned, with each skin's model factory.
//
// Threads: the main thread, while a skin's model is built.

#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"

namespace Morvane::Core
{
class ICapture;
class ICommand;
} // namespace Morvane::Core

namespace Morvane::Audio::PluginHost
{

class CLoadAudioPluginActionFactory : public AppEngine::CBaseCustomActionFactory
{
public:
    static constexpr const char* kTypeName = "load_plugin_action";
    static constexpr const char* kDefaultSampleRateId = detail::AudioSetupIds::kDefaultSampleRateId;
    static constexpr const char* kDefaultMaxBlockSizeId = detail::AudioSetupIds::kDefaultMaxBlockSizeId;
    static constexpr const char* kDefaultNoPluginText = "No Plug-in";
    static constexpr const char* kCopyPasteOff = "false";
    static constexpr char kListSeparator = ';';
    // Attributes with this prefix configure, without it, the sub-actions and the "Select" menu; the
    // first of them switches them on.
    static constexpr const char* kLoadSavePrefix = "load_save_";
    static constexpr const char* kLoadSaveObjectAttribute = "load_save_object_id";

    // Both hooks are the editor's, not owned; each may be null. Every action made gets them.
    CLoadAudioPluginActionFactory(Core::ICapture* changeGroup, Core::ICommand* changeCommand);

    // A new CLoadAudioPluginAction, owned by the caller; never null. Nothing is reported here: the
    // action reports the identifiers that name no object when it connects.
    AppEngine::ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override;

private:
    Core::ICapture* m_ChangeGroup;
    Core::ICommand* m_ChangeCommand;
};

} // namespace Morvane::Audio::PluginHost
