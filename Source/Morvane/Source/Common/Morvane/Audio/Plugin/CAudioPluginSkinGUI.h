#pragma once

#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/ICustomPluginGUI.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/TActionWrapper.h"
#include "Morvane/DataModel/TConstAsyncActionWrapper.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/CTimerCommandAdapter.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Serialization
{
class IHistoryManager;
}

namespace Morvane::GUI
{
class IMenu;
}

namespace Morvane::Containers
{
template <class T>
class IFolder;
template <class T>
class IVector;
template <class Item, class ItemInterface>
class Folder;
} // namespace Morvane::Containers

namespace Morvane::Audio::Plugin
{

class IPreset;

// One installed skin of the skin menus: its label and its file.
struct SkinFile
{
    Core::CCharString m_Name;
    Core::CCharString m_Path;
};
using SkinFolder = Containers::Folder<SkinFile, SkinFile>;

// The plug-in's editor, one per plug-in instance: it owns the skin widget that shows the skin, keeps a
// copy of the plug-in objects it is connected to, chooses and loads the skin, opens into the host's
// view and closes, and is shown, sized and zoomed by the host wrapper. The core owns it.
//
// Threads: the screen work runs on the GUI thread (the skin widget's invoker). Every public operation
// that the core may call from another thread takes the recursive GUI lock. Commands posted to the GUI
// thread go through a guard that the editor revokes first when it is destroyed, so a post still queued
// then does nothing.
class CAudioPluginSkinGUI : public virtual ICustomPluginGUI
{
public:
    static constexpr int kPeriodicCommandPeriod = 100;
    static constexpr const char* kFactoryDefaultSkinName = "default.xml";
    // The MIDI learn and automation menu of one parameter.
    class CMIDIAutomSetupCommand;

    static constexpr std::int32_t kSettingsVersion = 1;
    static constexpr const char* kVersionField = "version";
    static constexpr const char* kUseDefaultField = "useDefault";
    static constexpr const char* kSkinFileField = "skinFile";
    static constexpr const char* kSkinZoomField = "skinZoom";
    static constexpr const char* kPresetModifiedField = "changedSincePresetLoaded";
    static constexpr const char* kSkinField = "skin";
    static constexpr const char* kFactorySkinsPlaceholder = "%FACTORY_SKINS_PATH%/";
    static constexpr const char* kUserSkinsPlaceholder = "%USER_SKINS_PATH%/";
    static constexpr double kMinSkinZoom = 0.7;
    static constexpr double kMaxSkinZoom = 2.0;
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kSkinNotLoadedText =
        "Could not load skin. Please choose a valid skin file or cancel to load default.";
    static constexpr const char* kChosenSkinNotLoadedText =
        "Could not load skin. Please choose a valid skin file or cancel.";
    static constexpr const char* kFactorySkinNotLoadedText =
        "Could not load factory default skin. Please reinstall the software.";
    static constexpr const char* kChooseGlobalSkinTitle = "Choose global skin";
    static constexpr const char* kChooseOwnSkinTitle = "Choose skin for current preset";
    static constexpr const char* kSkinFilesDescription = "Skin Files (*.xml)";
    static constexpr const char* kSkinFilesPattern = "*.xml";

    // The editor's own actions, which its menus and skins run. The first six post their run to the GUI
    // thread and are always enabled; the others run at once.
    enum EAction
    {
        kMainMenuAction,
        kPresetsMenuAction,
        kLoadPresetAction,
        kNextPresetAction,
        kPreviousPresetAction,
        kAboutAction,
        kSavePresetAction,
        kRevertPresetAction,
        kSavePresetAsAction,
        kSaveAsUserDefaultAction,
        kClearUserDefaultAction,
        kUserManualAction,
        kCheckForUpdatesAction,
        kResetMIDISettingsAction,
        kLegalInformationAction,
        kCopyPresetAction,
        kPastePresetAction,
        kActionCount
    };

    // A settings read that arrived off the GUI thread, kept until the GUI thread applies it.
    struct CTempState
    {
        explicit CTempState(AppEngine::CSkinModel::Initializer* initializer) : m_State(initializer) {}

        // The read settings ask for another skin.
        bool m_Reload = false;
        // The "skin" object could be read.
        bool m_StateRead = false;
        AppEngine::CModelState m_State;
    };

    CAudioPluginSkinGUI();
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    ~CAudioPluginSkinGUI() override;

    // Writes the editor's settings: the skin choice (the file relative to the skins folders), the zoom
    // (not into presets), the preset-modified flag and the skin widget's "skin" object.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads them; from another thread while the editor is open nothing changes until the GUI thread
    // has applied what was read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    void WriteSettings(Serialization::IWriteDataStream& stream) const override;
    // Reads the settings, reloads the skin when they ask for it, and applies the skin's state.
    void ReadSettingsAndSkin(const Serialization::IReadDataStream& stream) override;
    void SuspendModel() override;
    void ResumeModel() override;

    void Connect(const IPluginGUIConnections* connections) override;
    bool Open(void* parentView) override;
    void Close() override;
    bool SetZoomFactor(double zoomFactor) override;
    void Show(bool visible) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetStateChangedEvent() override { return m_StateChangedEvent; }
    void BeginStateLoad() override;
    void EndStateLoad() override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SkinWidget.GetSizeChangedEvent(); }
    double GetWindowOpacity() const override { return m_SkinWidget.GetWindowOpacity(); }
    Core::IEventProvider& GetWindowOpacityChangedEvent() override
    {
        return m_SkinWidget.GetOpacityChangedEvent();
    }
    void SetBounds(int left, int top, int right, int bottom) override;
    void* GetNativeView() const override { return m_SkinWidget.GetNativeHandle(); }
    Core::IEventProvider& GetOpenedEvent() override { return m_OpenedEvent; }

    // The pair is kept and every later skin receives it as a parser define.
    bool SetConstant(const char* name, const char* value) override;
    // Handed to the skin widget's UI factory.
    bool RegisterSkinObject(const char* name, Runtime::IDynamicObject* object, bool owned) override;
    // Forwarded to the skin widget's model factory.
    bool RegisterActionFactory(const char* typeName, AppEngine::ICustomActionFactory* factory,
                               bool owned) override;
    AppEngine::IAppScriptEngineFactory* SetScriptEngineFactory(AppEngine::IAppScriptEngineFactory* factory) override;
    // What a skin may bind to besides its own objects, into the skin's model after its pre-parse: the
    // plug-in's objects and the plug-in model's scripted models, only what the skin refers to.
    void PublishEditorObjects();
    // A MIDI CC setting edited in a skin: the input or output settings no longer follow the defaults.
    void OnInputMIDISettingsEdited();
    void OnOutputMIDISettingsEdited();
    // Set by the core's editor facade on the editors it makes; handed to the plug-in's objects when
    // they are published into a skin.
    void SetCoreEditorFlag(bool coreEditor) { m_CoreEditor = coreEditor; }
    bool GetCoreEditorFlag() const { return m_CoreEditor; }
    // The proxy flag: the same flag, as the flag that every timer proxy published into the skin model
    // receives; set on editors over a hosted plug-in, whose parameters change on any thread.
    void SetProxyFlag(bool proxy) { m_CoreEditor = proxy; }
    bool GetProxyFlag() const { return m_CoreEditor; }
    // Records an undo snapshot later on the GUI thread, unless the history is restoring one then; only
    // while the editor's view exists and the history is not restoring now.
    void PostUndoSnapshot();

    // Chooses the skin and loads it; GUI thread. True when a skin is loaded. The editor's own skin, else
    // the global one, else a file the user chooses, else the factory default; a skin chosen while
    // following the global skin becomes the global skin and the default settings are saved.
    bool LoadSkinWithFallbacks();
    // The fall-backs of one open, with the failed files noted.
    bool LoadSkinWithFallbacksOnce();
    // Asks for a skin file until one loads (true) or the user cancels (false); the path then keeps the
    // last file chosen.
    bool ChooseSkinFile();
    // What a load does with a file that failed earlier in the open under way.
    enum class EFailedSkinFile
    {
        kReadAgain,
        kSkip,
    };
    // Loads the skin file path at the current zoom and makes the native view inside the parent when it
    // does not exist. A file that fails is noted for the rest of the open under way; a fall-back skips
    // such a file without reading it again (the own, global and factory skins may be one file, and a
    // skin past a budget costs its whole parse each time), while a file the user chooses is read anew.
    bool LoadSkinFile(void* parentView, EFailedSkinFile failed = EFailedSkinFile::kReadAgain);
    // Posts one deferred LoadSkinWithFallbacks, however often it is asked before it runs.
    void RequestSkinReload();
    // A zoom in percent written by a skin: from 70 to 200 %, not finite ignored; a new one reloads the
    // skin once and records an undo snapshot.
    void SetExportedZoom(double percent);

    DataModel::Objects::IConstAction& GetAction(EAction action) const;

    // The menus, the About box, the web pages and the manual.
    void OpenMainMenu() override;
    void OpenPresetsMenu() override;
    void ShowAboutBox() override;
    void OpenSkinsWebPage() override;
    void OpenHomeWebPage() override;
    void OpenUserManual() override;
    void OpenLegalInformation() override;
    // The maker's pages, opened in the default browser, and the address on the About box's credit line.
    static constexpr const char* kSkinsWebPage = "https://quendrix-audio.example/skins?from=plugin";
    static constexpr const char* kHomeWebPage = "https://quendrix-audio.example/?from=plugin";
    static constexpr const char* kMakerWebAddress = "https://quendrix-audio.example/";
    // Only this maker's products offer "Check for Updates".
    static constexpr const char* kUpdatesMaker = "Quendrix Audio";
    // The skin commands of the main menu's "Preset Skin" items.
    void OnSkinFileChosen(const char* path);
    void OnLoadSkin();
    void OnUseGlobalSkin();
    void OnSaveAsGlobalSkin();
    // Makes the path the editor's own skin without loading it: the next skin load loads it.
    void StoreSkinFile(const char* path);
    // Scans a skins folder into the tree (one level of sub-folders when asked) and answers the number of
    // skins found; AddSkinMenuItems adds the tree's items to a menu and answers how many it added.
    static int ScanSkinFolder(const char* folderPath, SkinFolder& target, bool scanSubFolders);
    int AddSkinMenuItems(GUI::IMenu& menu, const Containers::IFolder<SkinFile>& folder);
    // Refreshes the current preset's name, files and the enabled states of "Save" and "Revert".
    void UpdatePresetState();
    // The preset commands of the actions.
    void LoadPresetFile();
    void LoadNextPreset();
    void LoadPreviousPreset();
    void SaveCurrentPreset();
    void RevertCurrentPreset();
    void SavePresetAs();
    void SaveAsUserDefault();
    void ClearUserDefault();
    void ResetPresetMIDISettings();
    void CopyPreset();
    void PastePreset();
    bool CanPastePreset() const;
    // "Preset_" and the product's identity: only a preset of the same product can be pasted.
    Core::CCharString GetPresetClipboardType() const;
    const char* GetCurrentPresetName() const { return m_CurrentPresetName; }
    Core::IEventProvider& GetPresetNameEvent() { return m_PresetNameEvent; }
    // The presets, numbered by MIDI bank and program while program change is on, the program-change
    // channel and the preset file commands, added to any menu. Item actions point at presets that a
    // rescan destroys: the menu must be gone before the next rescan.
    void FillPresetsMenu(GUI::IMenu& menu);
    int AddPresetFolderMenu(GUI::IMenu& menu, const Containers::IFolder<int>& folder,
                            Containers::IVector<IPreset>& presets, int bank, int program, int current);
    int AddPresetFolderItems(GUI::IMenu& menu, const Containers::IFolder<int>& folder,
                             Containers::IVector<IPreset>& presets, int bank, int program, int current,
                             bool topLevel);
    void OnPresetChosen(IPreset* preset);
    void SetProgramChangeChannel(int channel);

private:
    // The preset-loading guard up and a capture on the skin data around a load.
    void BeginPresetLoad();
    void EndPresetLoad();
    // Makes the skin widget report a state change and a tracked change after a load.
    void NotifySkinOfPresetLoad();
    // Runs a preset load with the flag cleared, under the preset-loading guard, and then tells the skin.
    void LoadPresetUnderGuard(const std::function<void()>& load);
    // The initial file of the preset dialogs: the saveable file, else the name in the user presets folder;
    // nothing without file paths.
    Core::CCharString ProposedPresetFile(const char* name) const;

    Core::CCharString m_CurrentPresetName;
    Core::CEventProvider m_PresetNameEvent;

public:
    const CGUIConnections& GetConnections() const { return m_Connections; }
    AppEngine::CGUISkinWidget& GetSkinWidget() { return m_SkinWidget; }
    const char* GetSkinFilePath() const { return m_SkinFilePath; }
    void SetSkinFilePath(const char* path) { m_SkinFilePath = path; }
    double GetSkinZoom() const { return m_SkinZoom; }
    bool GetUseDefault() const { return m_UseDefault; }
    void SetUseDefault(bool useDefault) { m_UseDefault = useDefault; }
    // Null until connected to a history.
    DataModel::Objects::IConstAction* GetUndoAction() const { return m_Undo.get(); }
    DataModel::Objects::IConstAction* GetRedoAction() const { return m_Redo.get(); }

    // The preset-modified flag: raised by edits, never while the preset-loading guard is up.
    bool IsPresetModified() const { return m_PresetModified; }
    void SetPresetModified(bool modified);
    Core::IEventProvider& GetPresetModifiedEvent() { return m_PresetModifiedEvent; }
    // Up while the editor loads a preset.
    void SetPresetLoadingGuard(bool loading) { m_PresetLoadingGuard = loading; }

    // The settings dialogs, each modal and applied only on "Ok", with a MIDI controller only: the
    // current preset's on a tab (-1 keeps the remembered one, else 0 "General", 1 "Control Input",
    // 2 "Control Output"), and the defaults every instance shares. Each remembers its tab.
    void OnPresetSettings() { OpenPresetSettingsDialog(-1); }
    void OpenPresetSettingsDialog(int tab);
    void OpenInputControlsSettings() { OpenPresetSettingsDialog(1); }
    void OpenOutputControlsSettings() { OpenPresetSettingsDialog(2); }
    void OnGlobalSettings();

private:
    Serialization::CMemDataObject m_PresetSettingsState;
    Serialization::CMemDataObject m_GlobalSettingsState;
    using HistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;
    using AsyncAction = DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>;
    using SyncAction = DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI>;

    // The enabled states that follow the connection.
    void UpdateConnectedActions();
    // A new factory of each listed action type (PluginActionFactories.h), owned by the skin widget's
    // model factory.
    void RegisterListedActionFactories();

    void Detach();
    // The global skin file, or the factory default skin when it does not exist; the path unchanged
    // without default settings.
    Core::CCharString GetGlobalSkinPath() const;
    Core::CCharString GetFactoryDefaultSkinPath() const;
    void PublishDefines();
    // The plug-in's user documents and preferences folders, the only ones beside the skin's own that
    // the skin's scripts may reach through their file types.
    void PublishScriptFolders();
    void OnNativeViewReady();
    void FireOpenedEventIfDue();
    void RunDeferredReload();
    // Reads the editor's own settings; true when the view exists and the skin choice or zoom changed.
    bool ReadSettings(const Serialization::IReadDataStream& stream);
    // The skin file as stored: inside a skins folder behind its placeholder; without file paths
    // relative to the factory data folder when inside it.
    Core::CCharString ToPortablePath(const char* path) const;
    Core::CCharString FromPortablePath(const char* path) const;
    static int ReplaceFolder(Core::CCharString& path, const char* pattern, const char* replacement);
    // The connected file paths' folder, else the product's own.
    const char* GetFactoryDataFolder() const;
    void ApplyDeferredState(CTempState* state);
    // Posted only to wake the GUI thread's loop.
    void Wake() {}
    // Records an undo snapshot at once, unless the history is restoring one; also what a posted
    // snapshot runs.
    void RecordUndoSnapshotNow();
    // A persistent value of the skin changed.
    void OnSkinStateChanged();
    // An edit gesture changed a tracked value.
    void OnGestureChanged() { SetPresetModified(true); }
    bool IsGUIThread() const;

    Core::CCharString m_SkinFilePath;
    bool m_UseDefault = true;
    double m_SkinZoom = 1.0;
    double m_ZoomFactor = 1.0;
    Core::CCharString m_FactoryDataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_NativeReadyListener;
    Core::CEventProvider m_OpenedEvent;
    Core::CEventProvider m_StateChangedEvent;
    Core::TCommand<CAudioPluginSkinGUI> m_SkinStateListener;
    Core::TCommand<CAudioPluginSkinGUI> m_GestureChangeListener;
    Core::TCommand<CAudioPluginSkinGUI> m_WakeCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_ReloadCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_SuspendCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_ResumeCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_UndoSnapshotCommand;
    bool m_ReadyPending = false;
    bool m_SkinLoadDone = true;
    // The skin files that failed in the open under way (LoadSkinWithFallbacks), normalised.
    std::vector<Core::CCharString> m_FailedSkinFiles;
    bool m_ReloadPending = false;
    void* m_ParentView = nullptr;
    AppEngine::CGUISkinWidget m_SkinWidget;
    CGUIConnections m_Connections;
    AsyncAction m_MainMenuAction;
    AsyncAction m_PresetsMenuAction;
    AsyncAction m_LoadPresetAction;
    AsyncAction m_NextPresetAction;
    AsyncAction m_PreviousPresetAction;
    AsyncAction m_AboutAction;
    SyncAction m_SavePresetAction;
    SyncAction m_RevertPresetAction;
    SyncAction m_SavePresetAsAction;
    SyncAction m_SaveAsUserDefaultAction;
    SyncAction m_ClearUserDefaultAction;
    SyncAction m_UserManualAction;
    SyncAction m_CheckForUpdatesAction;
    SyncAction m_ResetMIDISettingsAction;
    SyncAction m_LegalInformationAction;
    SyncAction m_CopyPresetAction;
    SyncAction m_PastePresetAction;
    std::unique_ptr<HistoryAction> m_Undo;
    std::unique_ptr<HistoryAction> m_Redo;
    mutable System::CCriticalSection m_Lock;
    // Marked by the presets manager's change event from any thread; runs UpdatePresetState on the
    // GUI thread at most every 50 ms.
    Core::TCommand<CAudioPluginSkinGUI> m_PresetStateCommand;
    System::CTimerCommandAdapter m_PresetStateUpdater;
    bool m_PresetModified = false;
    Core::CEventProvider m_PresetModifiedEvent;
    // The current preset file when "Save" may overwrite it, and the file "Revert" reloads.
    Core::CCharString m_SaveablePresetFile;
    Core::CCharString m_RevertPresetFile;
    Containers::CNamedAttributes m_Constants;
    bool m_CoreEditor = false;
    bool m_PresetLoadingGuard = false;
    Core::TCommand<CAudioPluginSkinGUI> m_InputMIDIEditedListener{this, &CAudioPluginSkinGUI::OnInputMIDISettingsEdited};
    Core::TCommand<CAudioPluginSkinGUI> m_OutputMIDIEditedListener{this,
                                                                  &CAudioPluginSkinGUI::OnOutputMIDISettingsEdited};
    Core::TCommand<CAudioPluginSkinGUI> m_InputControlsSettingsCommand{this,
                                                                      &CAudioPluginSkinGUI::OpenInputControlsSettings};
    Core::TCommand<CAudioPluginSkinGUI> m_OutputControlsSettingsCommand{
        this, &CAudioPluginSkinGUI::OpenOutputControlsSettings};
    // What the present skin's exports own (the per-control actions); freed with the skin.
    std::shared_ptr<void> m_Exports;
    // Declared last: revoked first, before anything a queued command would touch goes away.
    DataModel::CPostedCommandGuard m_Guard;
};

// A new editor for the product's GUI hook, which owns it; custom receives its customisation view.
IPluginGUI* CreateEditorObject(ICustomPluginGUI*& custom);

} // namespace Morvane::Audio::Plugin
