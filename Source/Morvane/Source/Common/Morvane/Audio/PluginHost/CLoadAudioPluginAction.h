#pragma once

#include "Morvane/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Morvane/Audio/PluginHost/CParamsMappingTable.h"
#include "Morvane/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/AudioSetupParams.h"
#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/TAsyncCommand.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Core
{
class ICapture;
}

namespace Morvane::DataModel
{
class CPostedCommandGuard;
}

namespace Morvane::GUI
{
class IMenu;
class IWidget;
} // namespace Morvane::GUI

namespace Morvane::Audio::Plugin
{
class CHostedPluginSkinEditor;
}

namespace Morvane::Audio::PluginHost
{

class CLoadAudioPluginAction;
class CPluginEditorWindow;

// Listens to one hosted parameter's gestures and value changes and runs its handlers later, on the
// model's invoker: the events fire on whatever thread the hosted plug-in changed the parameter. A
// listener is deleted only by a posted deletion (see CLoadAudioPluginAction), so that the handler calls
// posted before it have run first; once disconnected, its handlers do nothing.
class CParameterListener
{
public:
    using Source = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // Connects the three commands to the source's begin-capture, value-changed and end-capture events.
    CParameterListener(const Source* source, System::IThreadInvoker* invoker);
    CParameterListener(const CParameterListener&) = delete;
    CParameterListener& operator=(const CParameterListener&) = delete;
    virtual ~CParameterListener();

    virtual void Disconnect();
    const Source* GetSource() const { return m_Source; }

    virtual void OnBeginCapture() {}
    virtual void OnValueChanged() {}
    virtual void OnEndCapture() {}

private:
    const Source* m_Source;
    System::TAsyncCommand<CParameterListener> m_BeginCaptureCommand;
    System::TAsyncCommand<CParameterListener> m_ValueChangedCommand;
    System::TAsyncCommand<CParameterListener> m_EndCaptureCommand;
};

// The skin action "load_plugin_action", which hosts one plug-in slot: it binds the slot's custom
// property and the parameters and strings its attributes name, follows the slot's plug-in (hooks its
// parameters and bypass, publishes its name and state, rebuilds the parameter mapping and learners)
// and shows the plug-in's editor, or a generic skin editor, in a window of its own.
//
// Threads: everything runs on the skin model's thread, except the hosted parameters' notifications,
// which may come from any thread. Their handlers take m_Lock for the gesture counter, the pending
// flag and the settle countdown only and post the rest to the model's invoker, guarded so that what is
// still queued when the action disconnects does nothing. The poll timer, on the widget's timer provider
// (the model's thread), counts the settle down and records the undo step of a run of gestures.
class CLoadAudioPluginAction : public AppEngine::CBaseCustomAction, public detail::AudioSetupIds
{
public:
    static constexpr const char* kSlotIdPrefix = "dsp.input_property";
    static constexpr const char* kAliveId = "alive";
    static constexpr const char* kWidgetId = "morvaneUI.widget";
    static constexpr double kNoPosition = 9999999.0;
    static constexpr int kBypassPollMs = 100;
    // Logged once per plug-in, after its name, when its processor silenced output holding NaN or
    // infinity.
    static constexpr const char* kNonFiniteOutputText =
        ": the plug-in wrote NaN or infinite samples; those blocks were replaced by silence";
    static constexpr const char* kPluginMissingName = "Plug-In Missing!";
    static constexpr const char* kNameSeparator = " / ";
    static constexpr const char* kMappedToText = " mapped to ";
    static constexpr const char* kLearnFailedText = "Mapping failed: no control available.";
    static constexpr const char* kErrorLoadingHeading = "Error Loading ";
    static constexpr const char* kCouldNotLoadText = "Could not load the following plug-in:\n";
    static constexpr const char* kCheckVSTText =
        "\n\nPlease check that your VST plug-in is properly installed and ";
    static constexpr const char* kCompatibleVSTText =
        "compatible.\n\nYou may also want to verify your vst plug-ins directory in the preferences.";
    static constexpr const char* kCheckText = "\n\nPlease check that your plug-in is properly installed and ";
    static constexpr const char* kCompatibleText = "compatible.\n";
    static constexpr const char* kGroupTitleSuffix = " ...";
    // The clipboard category under which "Copy" puts the slot's mapped parameters.
    static constexpr const char* kParamsMapClipboardCategory = "PluginParamsMap";

    // What the factory reads from the element's attributes; empty identifiers bind nothing.
    struct Settings
    {
        Core::CCharString pluginPropertyId;
        Core::CCharString sampleRateParamId{kDefaultSampleRateId};
        Core::CCharString maxBlockSizeParamId{kDefaultMaxBlockSizeId};
        Core::CCharString pluginNameStringId;
        Core::CCharString pluginCustomNameStringId;
        Core::CCharString pluginErrorParamId;
        Core::CCharString pluginLoadedParamId;
        Core::CCharString pluginBypassParamId;
        Core::CCharString pluginShowEditorParamId;
        Core::CCharString pluginEditorHPositionParamId;
        Core::CCharString pluginEditorVPositionParamId;
        Core::CCharString trackPluginUndoParamId;
        Core::CCharString alwaysOnTopParamId;
        Core::CCharString vstPathStringId;
        Core::CCharString messageStringId;
        Core::CCharString paramMappingPropertyId;
        Core::CCharString midiRoutingPropertyId;
        Core::CCharString displayPrefix;
        Core::CCharString genericEditorSkinPath;
        bool enableCopyPaste = true;
        Core::CCharString noPluginString{"No Plug-in"};
        // One entry per item of the attribute's ";"-separated list, empty ones included.
        std::vector<Core::CCharString> mappingParametersIds;
        std::vector<Core::CCharString> mappingParametersNamesStringsIds;
        std::vector<Core::CCharString> mappingEnabledParamIds;
        // The port number is the position in the list.
        std::vector<Core::CCharString> midiInputPorts;
        std::vector<Core::CCharString> midiOutputPorts;
    };

    // The argument of a "MIDI Input" item: a declared port (-1 for every port) and a channel (0 for
    // every channel, else 1 to 16).
    struct MIDIInSpec
    {
        std::int32_t port;
        std::int32_t channel;
    };

    // Copies a hosted parameter's gestures into the mapping parameter it drives.
    class CMappedParameter : public CParameterListener
    {
    public:
        using Target = ModelDynamicObjects::Param;

        // Carries on a gesture already under way on the source.
        CMappedParameter(const Source* source, Target* target, System::IThreadInvoker* invoker);
        // Also ends the target's capture when it is captured.
        void Disconnect() override;
        void OnBeginCapture() override;
        void OnValueChanged() override;
        void OnEndCapture() override;
        Target* GetTarget() const { return m_Target; }

    private:
        Target* m_Target;
        bool m_Active = false;
    };

    // In learn mode, maps its parameter to a free mapping parameter when the user first touches it.
    class CParamLearner : public CParameterListener
    {
    public:
        CParamLearner(const Source* source, CLoadAudioPluginAction* action, std::int32_t parameterIndex,
                      System::IThreadInvoker* invoker);
        void Disconnect() override;
        void OnBeginCapture() override { TryLearn(); }
        void OnValueChanged() override { TryLearn(); }
        void OnEndCapture() override { TryLearn(); }
        void SetArmed(bool armed) { m_Armed = armed; }
        bool IsArmed() const { return m_Armed; }
        std::int32_t GetParameterIndex() const { return m_ParameterIndex; }

    private:
        void TryLearn();

        CLoadAudioPluginAction* m_Action;
        std::int32_t m_ParameterIndex;
        bool m_Armed = true;
    };

    // The change group and change command come from the plug-in's editor object, not owned, each may
    // be null.
    CLoadAudioPluginAction(Core::ICapture* changeGroup, Core::ICommand* changeCommand);
    CLoadAudioPluginAction(const CLoadAudioPluginAction&) = delete;
    CLoadAudioPluginAction& operator=(const CLoadAudioPluginAction&) = delete;
    ~CLoadAudioPluginAction() override;

    void SetSettings(const Settings& settings);
    const Settings& GetSettings() const { return m_Settings; }

    // The "load_save_" sub-actions: the menu's "Save As..." runs the save dialog action, and a file
    // chosen in the "Select" menu is loaded by the load action. Either may be null.
    void SetLoadSaveActions(std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> saveDialog,
                            std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> load);
    AppEngine::GUIActions::CLaunchObjectSaveDialogAction* GetSaveDialogAction() const
    {
        return m_SaveDialogAction.get();
    }
    AppEngine::GUIActions::CLoadObjectAction* GetLoadAction() const { return m_LoadAction.get(); }
    // Takes over one reference of the shared "Select" menu (null for none) and releases the one held.
    void SetDirectoryMenu(detail::CDirectoryMenuHolder* menu, const Core::CCharString& key);
    detail::CDirectoryMenuHolder* GetDirectoryMenu() const { return m_DirectoryMenu; }
    const Core::CCharString& GetDirectoryMenuKey() const { return m_DirectoryMenuKey; }

    // Shows the plug-in menu at the mouse over the skin widget and returns once it closed and the chosen
    // item's handler ran.
    void Execute() override;
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    bool Connect(AppEngine::IAppModelConnect& model) override;
    void Disconnect() override;

    // The audio set-up from the bound parameters, truncated; 0, -1, -1, 0 and 0 for unbound ones.
    DSP::AudioInitInfo GetAudioInitInfo() const;
    // With a plug-in loaded, opens the editor window when show and the widget is bound, else closes
    // it; with updateParameter, writes show-editor (1 shown, else 0) in a gesture without reacting.
    void ShowEditor(bool show, bool updateParameter);
    // ShowEditor, then the "Error Loading " box when the slot holds a slot value without plug-in.
    void ReportLoad(bool show, bool updateParameter);
    // Edits a copy of the mapping table for this slot in one gesture and writes it back when changed.
    bool UpdateMapping(std::int32_t parameterIndex);
    // Frees (-1) this slot's entries, unmaps a mapped parameter or maps it to the first free control.
    bool EditMappingTable(CParamsMappingTable& table, std::int32_t parameterIndex);
    // Adds the item (owned by the menu that takes it) to the menu when groupSize is below 1, else to
    // the current sub-menu while it holds fewer than groupSize items, else to a new sub-menu titled
    // after the item followed by " ...", which becomes current. Answers the menu that took the item.
    static GUI::IMenu* AddGroupedMenuItem(GUI::IMenu& menu, DataModel::Objects::IConstAction* item,
                                          GUI::IMenu*& currentSubmenu, int groupSize);

    // Handlers of the plug-in menu's simple items.
    void ToggleEditor();
    void CenterEditor();
    void ToggleBypass();
    void Cut();
    void ClearSlot();
    void Rename();
    void ToggleTrackUndo();
    void LoadSelectedFile();
    // Loading, relocation and preset files.
    void LoadVST();
    void LoadVST3();
    void LoadAU();
    void RelocateVST();
    void RelocateVST3();
    void LoadPresetFile();
    void SavePresetFileAs();
    // Clipboard and audio I/O.
    void Copy();
    void Paste();
    void PasteWithMap();
    void EditAudioIO();
    // "Params Map", "MIDI Input" and "MIDI Output".
    void MapAllParams();
    void ToggleLearnMode();
    void ToggleParameterMapping(std::int32_t parameterIndex);
    void RemoveMIDIInput(MIDIInSpec route);
    void AddMIDIInput(MIDIInSpec route);
    void RemoveMIDIOutput(std::int32_t port);
    void AddMIDIOutput(std::int32_t port);

    bool GetTrackUndo() const { return m_TrackUndo; }
    const Core::C2DPoint& GetMenuPosition() const { return m_MenuPosition; }
    DataModel::GUIWidgets::CGUISysStringFineEditDialog* GetRenameDialog() const
    {
        return m_RenameDialog.get();
    }

    void SetLearnMode(bool learn);
    bool GetLearnMode() const { return m_LearnMode; }
    std::int32_t GetSlotIndex() const { return m_SlotIndex; }
    CPluginEditorWindow* GetEditorWindow() const { return m_EditorWindow.get(); }
    Plugin::CHostedPluginSkinEditor* GetGenericEditor() const { return m_GenericEditor.get(); }
    Plugin::IAudioPlugin* GetPlugin() const;
    const std::vector<CMappedParameter*>& GetMappedParameters() const { return m_MappedParameters; }
    const std::vector<CParamLearner*>& GetLearners() const { return m_Learners; }
    Core::ICapture* GetChangeGroup() const { return m_ChangeGroup; }
    // "64-bit " or "32-bit ": the width of the running process.
    static const char* ProcessWidthText();

private:
    friend class CParamLearner;

    // Turns the handler flag on for its scope, so that the action's own writes cause no reaction.
    class CSuspend
    {
    public:
        explicit CSuspend(bool& flag) : m_Flag(flag), m_Was(flag) { m_Flag = true; }
        ~CSuspend() { m_Flag = m_Was; }
        CSuspend(const CSuspend&) = delete;
        CSuspend& operator=(const CSuspend&) = delete;

    private:
        bool& m_Flag;
        bool m_Was;
    };

    void OnPluginChanged();
    // The slot value's load failure while it holds no plug-in; null otherwise or without one.
    static const Core::CCharString* LoadFailureOf(const IAudioPluginPropertyValue* value);
    // Tells the message log why the slot's plug-in is not loaded, once for each reason.
    void LogLoadFailure(const IAudioPluginPropertyValue* value);
    void OnMappingChanged();
    void UpdatePluginName();
    void OnAliveChanged();
    void OnTrackChangesChanged();
    void OnBypassParamChanged();
    void OnShowEditorChanged();
    void OnPositionChanged();
    void OnProcessorBypassChanged();
    void PollBypass();
    // The poll timer's work: the bypass when the processor has no event for it, and the processor's
    // report of silenced non-finite output.
    void PollProcessor();
    void OnWidgetWindowChanged();
    void OnWidgetCreated();
    void OnWidgetDestroyed();
    void OnEditorWindowMoved();
    void OnEditorWindowClosed();
    // Change tracking of the hosted parameters; any thread.
    void OnHostedBeginCapture();
    void OnHostedValueChanged();
    void OnHostedEndCapture();
    // Their model-thread parts.
    void RunChangeCommand();
    void FinishGestures();
    // The poll timer's part: records the undo step of a run of gestures once the plug-in has been
    // quiet for the settle time.
    void CountDownGestures();
    // The change command inside the change group: one undo step.
    void RecordChangeStep();

    // The plug-in menu's sub-menus, each added to the popup (owned) with its item's enabled state and
    // check mark; Execute calls them when a plug-in is loaded and their conditions hold.
    void AddParamsMapMenu(GUI::IMenu& popup, const IAudioPluginPropertyValue& slotValue);
    void AddMIDIInputMenu(GUI::IMenu& popup);
    void AddMIDIOutputMenu(GUI::IMenu& popup);

    bool EditorShouldBeVisible() const;
    void OpenEditorWindow();
    void CloseEditorWindow();
    void DeleteEditorWindow();
    void ApplyEditorPosition();
    void ShowWindowInFront();
    Core::CCharString EditorTitle() const;
    void ReleasePlugin();
    void HookPlugin();
    void UnhookPlugin();
    void CreateLearners();
    void DestroyLearners();
    void ClearMappedParameters();
    void RebuildMappedParameters();
    // Posts the deletion behind the handler calls already queued; at once without an invoker.
    template <class Listener>
    void DeleteListener(Listener* listener);
    const CParamsMappingTable* ReadMappingTable() const;
    const IAudioPluginPropertyValue* ReadSlotValue() const;
    void WriteParam(ModelDynamicObjects::Param* param, double value, bool gesture);
    void WriteString(ModelDynamicObjects::String* string, const char* text);
    void ForgetBindings();
    void ListenAll();
    void UnlistenAll();

    // Loading items.
    // What the load and relocation items of one plug-in format show; the formats' records are in the
    // loading items' file.
    struct LoadFormat;
    // The format's type name with the width of the running process, as the dialogs show it.
    static Core::CCharString LoadTypeName(const LoadFormat& format);
    // The folder the format's open dialogs start in, as it is on disk.
    Core::CCharString LoadStartFolder(const LoadFormat& format) const;
    // Runs an open dialog of the format over the skin widget; false when it was cancelled.
    bool RunPluginOpenDialog(const LoadFormat& format, const char* title, Core::CCharString& path);
    // With the writable slot bound, the "Open <type name>" dialog of the format; false when cancelled.
    bool AskForPluginFile(const LoadFormat& format, Core::CCharString& path);
    // Lets the user pick one of the names in the format's chooser over the skin widget: the index
    // picked, or -1 when it was cancelled or there is no skin widget.
    int ChooseSubPlugin(const LoadFormat& format, const std::vector<Core::CCharString>& names);
    // Connects a new slot value to the slot's metadata, the preferences and the audio set-up.
    void InitNewSlotValue(DataModel::Objects::IDynamicPropertyValue& value);
    // What follows a load: the slot written (unless equal), or the error box and the loader's reason
    // in the message log.
    void FinishLoad(const LoadFormat& format, const IAudioPluginPropertyValue& value, bool loaded,
                    const Core::CCharString& reason);
    void WriteSlotInOneGesture(const DataModel::Objects::IDynamicPropertyValue& value);
    // The loader's one line on a file it refused, for the message log.
    void LogLoaderReason(const Core::CCharString& reason);
    // Ends a box's text with the loader's reason on a line of its own; nothing without one.
    static void AppendReason(Core::CCharString& text, const Core::CCharString& reason);
    // Remembers a module the user picked as one of the user's; a failure is told as a loader's reason.
    void RememberPickedModule(const char* path);
    // The relocation loop over a copy of the slot's value of that class.
    template <class Value>
    void Relocate(const LoadFormat& format);

    // Clipboard and audio I/O items.
    // The hosted parameter indices of this slot's mapping entries, in entry order.
    std::vector<std::int32_t> MappedParameterIndices() const;
    // "Paste": true when the clipboard's slot value was read and written into the slot.
    bool PasteSlotValue();
    // The host channels the I/O window offers in each direction.
    std::int32_t AudioIOChannelLimit(const Plugin::IAudioProcessor& processor) const;
    // Writes, in one gesture, a value of the same class freshly read from the value's state and given
    // the map; a value that cannot be saved, re-created or read leaves the slot as it is.
    void ReloadSlotWithIOMap(const IAudioPluginPropertyValue& value, const DSP::CProcessorIOMap& map);

    Core::ICapture* m_ChangeGroup;
    Core::ICommand* m_ChangeCommand;
    Settings m_Settings;

    // Bindings.
    const ModelDynamicObjects::ConstCustomProperty* m_SlotRead = nullptr;
    ModelDynamicObjects::CustomProperty* m_Slot = nullptr;
    const ModelDynamicObjects::ConstParam* m_SampleRate = nullptr;
    const ModelDynamicObjects::ConstParam* m_MaxBlockSize = nullptr;
    const ModelDynamicObjects::ConstParam* m_ConnectedInputs = nullptr;
    const ModelDynamicObjects::ConstParam* m_ConnectedOutputs = nullptr;
    const ModelDynamicObjects::ConstParam* m_InputBusses = nullptr;
    const ModelDynamicObjects::ConstParam* m_OutputBusses = nullptr;
    const ModelDynamicObjects::ConstParam* m_Alive = nullptr;
    const ModelDynamicObjects::ConstParam* m_AlwaysOnTop = nullptr;
    ModelDynamicObjects::String* m_NameString = nullptr;
    ModelDynamicObjects::String* m_CustomNameString = nullptr;
    ModelDynamicObjects::String* m_VSTPathString = nullptr;
    ModelDynamicObjects::String* m_MessageString = nullptr;
    ModelDynamicObjects::Param* m_ErrorParam = nullptr;
    ModelDynamicObjects::Param* m_LoadedParam = nullptr;
    ModelDynamicObjects::Param* m_BypassParam = nullptr;
    ModelDynamicObjects::Param* m_ShowEditorParam = nullptr;
    ModelDynamicObjects::Param* m_HPositionParam = nullptr;
    ModelDynamicObjects::Param* m_VPositionParam = nullptr;
    ModelDynamicObjects::Param* m_TrackUndoParam = nullptr;
    ModelDynamicObjects::CustomProperty* m_MappingProperty = nullptr;
    ModelDynamicObjects::CustomProperty* m_MIDIRoutingProperty = nullptr;
    std::vector<ModelDynamicObjects::Param*> m_MappingParams;
    std::vector<ModelDynamicObjects::String*> m_MappingNames;
    std::vector<ModelDynamicObjects::Param*> m_MappingEnabled;
    GUI::IWidget* m_Widget = nullptr;
    const Runtime::INamedObjectsFactory* m_Global = nullptr;
    System::IThreadInvoker* m_Invoker = nullptr;
    std::unique_ptr<DataModel::CPostedCommandGuard> m_Guard;
    bool m_Listening = false;

    // The followed plug-in.
    IAudioPluginPropertyValue::PluginItem* m_PluginItem = nullptr;
    std::unique_ptr<CPluginEditorWindow> m_EditorWindow;
    std::unique_ptr<Plugin::CHostedPluginSkinEditor> m_GenericEditor;
    // Owned by the widget's timer provider while registered; runs PollProcessor.
    Core::ICommand* m_BypassPollTimer = nullptr;
    System::ITimerProvider* m_BypassPollProvider = nullptr;
    Core::IEventProvider* m_ProcessorBypassEvent = nullptr;
    std::vector<CParamLearner*> m_Learners;
    std::vector<CMappedParameter*> m_MappedParameters;
    bool m_LearnMode = false;

    System::CCriticalSection m_Lock;
    // Guarded by m_Lock.
    int m_GestureCount = 0;
    bool m_PendingChange = false;
    // A FinishGestures is queued; and a gesture ended after it was queued.
    bool m_FinishPosted = false;
    bool m_EndedWhilePosted = false;
    // The poll timer runs and counts the settle of a run of gestures down: the milliseconds left
    // before its step is recorded, 0 or less when none waits.
    bool m_SettleOnPoll = false;
    int m_SettleCountdownMs = 0;

    bool m_TrackChanges = true;
    // Set while the action writes a bound object itself.
    bool m_SuspendShowEditor = false;
    bool m_SuspendPositions = false;
    bool m_SuspendBypass = false;
    bool m_SuspendWindowMove = false;
    std::int32_t m_SlotIndex = -1;

    CCapturePluginAsImpulseAction m_CaptureAction;

    // The factory's sub-actions and the shared "Select" menu (one reference held).
    std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> m_SaveDialogAction;
    std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> m_LoadAction;
    detail::CDirectoryMenuHolder* m_DirectoryMenu = nullptr;
    Core::CCharString m_DirectoryMenuKey;

    // The plug-in menu's state.
    bool m_TrackUndo = true;
    // Where the mouse was when the menu last showed, top-left screen coordinates: "Rename..." opens
    // its dialog there.
    Core::C2DPoint m_MenuPosition;
    // The last "Rename..." dialog; kept until the next one or until the action disconnects.
    std::unique_ptr<DataModel::GUIWidgets::CGUISysStringFineEditDialog> m_RenameDialog;
    // The shared "Select" menu's builder writes the chosen file's path here while the menu is shown.
    DataModel::Objects::CCaptureString m_SelectedPath;
    Core::TCommand<CLoadAudioPluginAction> m_SelectCommand{this, &CLoadAudioPluginAction::LoadSelectedFile};

    // The sub-menus' state.

    // The loading items' state.
    // The preset file the preset-file items chose last; empty until then.
    Core::CCharString m_LastPresetPath;
    // The slot's load failure the message log was told last; empty while none is to tell.
    Core::CCharString m_LoggedFailure;

    // The clipboard and audio I/O items' state.

    Core::TCommand<CLoadAudioPluginAction> m_SlotCommand{this, &CLoadAudioPluginAction::OnPluginChanged};
    Core::TCommand<CLoadAudioPluginAction> m_MappingCommand{this, &CLoadAudioPluginAction::OnMappingChanged};
    Core::TCommand<CLoadAudioPluginAction> m_CustomNameCommand{this,
                                                               &CLoadAudioPluginAction::UpdatePluginName};
    Core::TCommand<CLoadAudioPluginAction> m_AliveCommand{this, &CLoadAudioPluginAction::OnAliveChanged};
    Core::TCommand<CLoadAudioPluginAction> m_TrackCommand{this,
                                                          &CLoadAudioPluginAction::OnTrackChangesChanged};
    Core::TCommand<CLoadAudioPluginAction> m_BypassParamCommand{
        this, &CLoadAudioPluginAction::OnBypassParamChanged};
    Core::TCommand<CLoadAudioPluginAction> m_ShowEditorCommand{this,
                                                               &CLoadAudioPluginAction::OnShowEditorChanged};
    Core::TCommand<CLoadAudioPluginAction> m_PositionCommand{this,
                                                             &CLoadAudioPluginAction::OnPositionChanged};
    Core::TCommand<CLoadAudioPluginAction> m_ProcessorBypassCommand{
        this, &CLoadAudioPluginAction::OnProcessorBypassChanged};
    Core::TCommand<CLoadAudioPluginAction> m_WindowChangedCommand{
        this, &CLoadAudioPluginAction::OnWidgetWindowChanged};
    Core::TCommand<CLoadAudioPluginAction> m_CreatedCommand{this, &CLoadAudioPluginAction::OnWidgetCreated};
    Core::TCommand<CLoadAudioPluginAction> m_DestroyedCommand{this,
                                                              &CLoadAudioPluginAction::OnWidgetDestroyed};
    Core::TCommand<CLoadAudioPluginAction> m_EditorMovedCommand{this,
                                                                &CLoadAudioPluginAction::OnEditorWindowMoved};
    Core::TCommand<CLoadAudioPluginAction> m_EditorClosedCommand{
        this, &CLoadAudioPluginAction::OnEditorWindowClosed};
    Core::TCommand<CLoadAudioPluginAction> m_HostedBeginCommand{
        this, &CLoadAudioPluginAction::OnHostedBeginCapture};
    Core::TCommand<CLoadAudioPluginAction> m_HostedValueCommand{
        this, &CLoadAudioPluginAction::OnHostedValueChanged};
    Core::TCommand<CLoadAudioPluginAction> m_HostedEndCommand{this,
                                                              &CLoadAudioPluginAction::OnHostedEndCapture};
    Core::TCommand<CLoadAudioPluginAction> m_RunChangeWork{this, &CLoadAudioPluginAction::RunChangeCommand};
    Core::TCommand<CLoadAudioPluginAction> m_FinishGesturesWork{this,
                                                                &CLoadAudioPluginAction::FinishGestures};
};

} // namespace Morvane::Audio::PluginHost
