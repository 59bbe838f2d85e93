/*
 * Runs a plug-in editor that shows a skin file in one skin widget. Connect takes the services of
 * the plug-in core, after undoing the previous connection; Open loads the skin, creates the native
 * view and announces the opening once both are done. Settings are written and read with the skin
 * folders replaced by placeholders. Work on the skin's objects belongs to the widget's thread, so
 * a state load from another thread keeps its data under m_Lock and posts guarded commands. A skin
 * that fails to load leads through the user's choice and the global skin to the factory default.
 */
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/CAudioPluginModel.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/IPresetsManager.h"
#include "Morvane/Audio/Plugin/PluginActionFactories.h"
#include "Morvane/Audio/Plugin/PluginFolders.h"
#include "Morvane/Audio/Plugin/StateContext.h"
#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Audio::Plugin
{

using Core::CAutoLock;
using Core::CCharString;

namespace
{

// Reads the skin widget's record into a pending state instead of applying it.
class CStateDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    CStateDeSerializer(AppEngine::CGUISkinWidget& widget, CAudioPluginSkinGUI::CTempState& record)
        : m_Widget(widget), m_Record(record)
    {
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        // The outcome goes into m_StateRead instead of the return value, so ApplyDeferredState can
        // skip a record that did not read.
        m_Record.m_StateRead = m_Widget.ReadState(stream, m_Record.m_State);
        return true;
    }

private:
    // Both references are borrowed: the reader lives on the stack of DeSerialize and is finished
    // before the record is released to the posted command.
    AppEngine::CGUISkinWidget& m_Widget;
    CAudioPluginSkinGUI::CTempState& m_Record;
};

} // namespace

// Several actions and the preset state updater ask m_SkinWidget for its invoker or timer provider
// while they are constructed. The widget must therefore be declared before them in the class,
// since the declaration order decides, not the order of this list.
CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_NativeReadyListener(this, &CAudioPluginSkinGUI::OnNativeViewReady),
      m_SkinStateListener(this, &CAudioPluginSkinGUI::OnSkinStateChanged),
      m_GestureChangeListener(this, &CAudioPluginSkinGUI::OnGestureChanged),
      m_WakeCommand(this, &CAudioPluginSkinGUI::Wake),
      m_ReloadCommand(this, &CAudioPluginSkinGUI::RunDeferredReload),
      m_SuspendCommand(this, &CAudioPluginSkinGUI::SuspendModel),
      m_ResumeCommand(this, &CAudioPluginSkinGUI::ResumeModel),
      m_UndoSnapshotCommand(this, &CAudioPluginSkinGUI::RecordUndoSnapshotNow), m_SkinWidget(nullptr),
      m_MainMenuAction(this, &CAudioPluginSkinGUI::OpenMainMenu, m_SkinWidget.GetThreadInvoker()),
      m_PresetsMenuAction(this, &CAudioPluginSkinGUI::OpenPresetsMenu, m_SkinWidget.GetThreadInvoker()),
      m_LoadPresetAction(this, &CAudioPluginSkinGUI::LoadPresetFile, m_SkinWidget.GetThreadInvoker()),
      m_NextPresetAction(this, &CAudioPluginSkinGUI::LoadNextPreset, m_SkinWidget.GetThreadInvoker()),
      m_PreviousPresetAction(this, &CAudioPluginSkinGUI::LoadPreviousPreset, m_SkinWidget.GetThreadInvoker()),
      m_AboutAction(this, &CAudioPluginSkinGUI::ShowAboutBox, m_SkinWidget.GetThreadInvoker()),
      m_SavePresetAction(this, &CAudioPluginSkinGUI::SaveCurrentPreset),
      m_RevertPresetAction(this, &CAudioPluginSkinGUI::RevertCurrentPreset),
      m_SavePresetAsAction(this, &CAudioPluginSkinGUI::SavePresetAs),
      m_SaveAsUserDefaultAction(this, &CAudioPluginSkinGUI::SaveAsUserDefault),
      m_ClearUserDefaultAction(this, &CAudioPluginSkinGUI::ClearUserDefault),
      m_UserManualAction(this, &CAudioPluginSkinGUI::OpenUserManual),
      m_CheckForUpdatesAction(this, &CAudioPluginSkinGUI::OpenHomeWebPage),
      m_ResetMIDISettingsAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings),
      m_LegalInformationAction(this, &CAudioPluginSkinGUI::OpenLegalInformation),
      m_CopyPresetAction(this, &CAudioPluginSkinGUI::CopyPreset),
      m_PastePresetAction(this, &CAudioPluginSkinGUI::PastePreset, &CAudioPluginSkinGUI::CanPastePreset),
      m_PresetStateCommand(this, &CAudioPluginSkinGUI::UpdatePresetState),
      m_PresetStateUpdater(m_SkinWidget.GetTimerProvider(), &m_PresetStateCommand, false)
{
    // Used by GetFactoryDataFolder as long as no data path service is connected.
    m_FactoryDataFolder = CCharString(GetPluginDataFolder(), true);
    m_PresetsMenuAction.GetInfo().SetName("Presets");
    m_LoadPresetAction.GetInfo().SetName("Load...");
    m_SavePresetAction.GetInfo().SetName("Save");
    m_RevertPresetAction.GetInfo().SetName("Revert");
    m_SavePresetAsAction.GetInfo().SetName("Save As...");
    m_CopyPresetAction.GetInfo().SetName("Copy");
    m_PastePresetAction.GetInfo().SetName("Paste");
    m_SaveAsUserDefaultAction.GetInfo().SetName("Save As User Default");
    m_ClearUserDefaultAction.GetInfo().SetName("Clear User Default");
    m_NextPresetAction.GetInfo().SetName("Next Preset");
    m_PreviousPresetAction.GetInfo().SetName("Previous Preset");
    m_UserManualAction.GetInfo().SetName("User Manual");
    m_CheckForUpdatesAction.GetInfo().SetName("Check for Updates");
    m_LegalInformationAction.GetInfo().SetName("Legal Information");
    m_AboutAction.GetInfo().SetName("About");
    // A context click on a skin that sets no action of its own opens the main menu.
    m_SkinWidget.SetDefaultContextAction(&m_MainMenuAction);
    m_SkinWidget.GetStateChangedEvent().Connect(&m_SkinStateListener);
    m_SkinWidget.GetGestureChangeEvent().Connect(&m_GestureChangeListener);
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // Queued posts must find nothing to run before any member goes.
    m_Guard.Revoke();
    m_SkinWidget.GetStateChangedEvent().DisconnectAll(&m_SkinStateListener);
    m_SkinWidget.GetGestureChangeEvent().DisconnectAll(&m_GestureChangeListener);
    // Connected in Open and normally released in Close; this covers an editor destroyed while
    // still open.
    m_SkinWidget.GetCreatedEvent().DisconnectAll(&m_NativeReadyListener);
    // Runs Detach on the last connection, so the services keep no pointer to listeners that are
    // members of this object.
    Connect(nullptr);
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    CAutoLock lock(m_Lock);
    WriteSettings(stream);
    return true;
}

// Expects the caller to hold m_Lock. The fields are the ones ReadSettings looks for, so a change
// here needs its counterpart there.
void CAudioPluginSkinGUI::WriteSettings(Serialization::IWriteDataStream& stream) const
{
    stream.WriteInt(kVersionField, kSettingsVersion);
    stream.WriteBool(kUseDefaultField, m_UseDefault);
    if (!m_UseDefault)
    {
        // Left out when the global skin is followed: the reader then asks for the global path
        // itself, which may differ on another machine.
        stream.WriteString(kSkinFileField, ToPortablePath(m_SkinFilePath));
    }
    // A preset carries no zoom: loading one must not resize the editor.
    if (!IsPresetContext(stream.GetNamedAttributes()))
    {
        stream.WriteDouble(kSkinZoomField, m_SkinZoom);
    }
    stream.WriteBool(kPresetModifiedField, m_PresetModified);
    stream.WriteObject(kSkinField, m_SkinWidget);
}

// Makes a skin path independent of the installation. A file under the factory or user skins folder
// is stored as that folder's placeholder plus the rest of the path; without a data path service it
// becomes relative to the factory data folder. FromPortablePath reverses this.
CCharString CAudioPluginSkinGUI::ToPortablePath(const char* path) const
{
    CCharString portable(path);
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        Core::CFilePath::Normalize(portable);
        // The user folder is tried only if the factory folder did not match, so a path gets one
        // kind of placeholder.
        if (ReplaceFolder(portable, paths->GetFactorySkinsFolder(), kFactorySkinsPlaceholder) == 0)
        {
            ReplaceFolder(portable, paths->GetUserSkinsFolder(), kUserSkinsPlaceholder);
        }
    }
    else
    {
        Core::CFilePath::MakeRelative(portable, GetFactoryDataFolder());
    }
    Core::CFilePath::ConvertBackslashes(portable);
    return portable;
}

CCharString CAudioPluginSkinGUI::FromPortablePath(const char* path) const
{
    CCharString resolved(path);
    Core::CFilePath::ConvertBackslashes(resolved);
    int replaced = 0;
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        replaced = ReplaceFolder(resolved, kFactorySkinsPlaceholder, paths->GetFactorySkinsFolder());
        if (replaced == 0)
        {
            replaced = ReplaceFolder(resolved, kUserSkinsPlaceholder, paths->GetUserSkinsFolder());
        }
    }
    Core::CFilePath::Normalize(resolved);
    // No placeholder was expanded, so the path may be relative to the factory data folder, as
    // ToPortablePath writes it without a data path service.
    if (replaced == 0)
    {
        Core::CFilePath::MakeAbsolute(resolved, GetFactoryDataFolder());
    }
    return resolved;
}

// Returns the number of replacements; the callers take 0 as "this folder does not apply" and go on
// to the next one. A null replacement removes the pattern.
int CAudioPluginSkinGUI::ReplaceFolder(CCharString& path, const char* pattern, const char* replacement)
{
    // An unset folder matches nothing.
    if (pattern == nullptr || *pattern == '\0')
    {
        return 0;
    }
    return path.ReplaceAll(pattern, replacement != nullptr ? replacement : "");
}

const char* CAudioPluginSkinGUI::GetFactoryDataFolder() const
{
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    return paths != nullptr ? paths->GetFactoryDataFolder() : m_FactoryDataFolder.GetString();
}

// Takes over the settings and tells whether the skin must be loaded again. The caller holds
// m_Lock. No skin object is touched here, which is why DeSerialize may call it from any thread.
bool CAudioPluginSkinGUI::ReadSettings(const Serialization::IReadDataStream& stream)
{
    // Kept for the comparison at the end: only a real change of file, zoom or default flag is
    // worth a reload.
    const CCharString oldPath = m_SkinFilePath;
    const double oldZoom = m_SkinZoom;
    const bool oldUseDefault = m_UseDefault;

    std::int32_t version = 0;
    stream.ReadInt(kVersionField, version);
    bool useDefault = m_UseDefault;
    const bool useDefaultRead = stream.ReadBool(kUseDefaultField, useDefault);
    if (useDefaultRead)
    {
        m_UseDefault = useDefault;
    }
    // A full record without the default flag says nothing reliable about the file, so its file
    // name is ignored. An incremental record may hold just the changed file name, which counts
    // while the editor has its own skin.
    if ((useDefaultRead || stream.IsIncremental()) && !m_UseDefault)
    {
        char* file = nullptr;
        if (stream.ReadString(kSkinFileField, file))
        {
            m_SkinFilePath = FromPortablePath(CCharString(file, true));
        }
    }
    if (!IsPresetContext(stream.GetNamedAttributes()))
    {
        double zoom = m_SkinZoom;
        // The zoom comes from host chunks, presets and the clipboard: one outside the skins' range
        // would give empty or enormous layouts, so it is ignored.
        if (stream.ReadDouble(kSkinZoomField, zoom) && std::isfinite(zoom) && zoom >= kMinSkinZoom &&
            zoom <= kMaxSkinZoom)
        {
            m_SkinZoom = zoom;
        }
    }
    // Overrides the path held so far, whatever the record contained. Without default settings
    // GetGlobalSkinPath gives back the current path and nothing changes.
    if (m_UseDefault)
    {
        m_SkinFilePath = GetGlobalSkinPath();
    }
    // In a full record without a version the number stays 0 and the modified flag keeps its value.
    // An incremental record may lack the version because it did not change.
    if (version > 0 || stream.IsIncremental())
    {
        bool modified = m_PresetModified;
        stream.ReadBool(kPresetModifiedField, modified);
        SetPresetModified(modified);
    }
    // Without a view there is nothing to reload; the new settings stay in the members and Open
    // loads the skin from them.
    if (GetNativeView() == nullptr)
    {
        return false;
    }
    return m_UseDefault != oldUseDefault || m_SkinFilePath != oldPath || m_SkinZoom != oldZoom;
}

void CAudioPluginSkinGUI::ReadSettingsAndSkin(const Serialization::IReadDataStream& stream)
{
    CAutoLock lock(m_Lock);
    // True only with a view.
    if (ReadSettings(stream))
    {
        LoadSkinWithFallbacks();
    }
    // Read after a possible reload, so that the record reaches the objects of the new skin and not
    // those about to be unloaded.
    stream.ReadObject(kSkinField, m_SkinWidget);
}

// Without a view, or on the GUI thread, everything is read and applied at once. Otherwise the
// settings are taken over now, while the reload and the skin's own state wait in a CTempState for
// the GUI thread.
bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // ReadSettingsAndSkin takes the same lock again, as do many methods here that call each other,
    // so m_Lock must allow nested locking by one thread.
    CAutoLock lock(m_Lock);
    if (GetNativeView() == nullptr || IsGUIThread())
    {
        ReadSettingsAndSkin(stream);
        return true;
    }
    // Read here, applied on the GUI thread: the skin's objects are not touched from this thread.
    auto record = std::make_unique<CTempState>(m_Connections.GetCustomPropertyInitFactory());
    record->m_Reload = ReadSettings(stream);
    CStateDeSerializer skinReader(m_SkinWidget, *record);
    stream.ReadObject(kSkinField, skinReader);
    using Apply = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, CTempState*>>;
    // The command cannot go back to the stream, which belongs to the caller, so all it needs
    // travels in the record, released here from the unique_ptr.
    m_Guard.PostOwned(*m_SkinWidget.GetThreadInvoker(),
                      new Apply(this, &CAudioPluginSkinGUI::ApplyDeferredState, record.release(), true));
    return true;
}

void CAudioPluginSkinGUI::ApplyDeferredState(CTempState* state)
{
    CAutoLock lock(m_Lock);
    // Asked again because the editor may have been closed between the post and this call. The
    // reload comes before the state for the same reason as in ReadSettingsAndSkin.
    if (GetNativeView() != nullptr && state->m_Reload)
    {
        LoadSkinWithFallbacks();
    }
    if (state->m_StateRead)
    {
        m_SkinWidget.ApplyReadState(state->m_State);
    }
}

// Takes back what Connect registered. It finds the old services through m_Connections, so it must
// run before new connections are assigned. Each service is optional and tested on its own.
void CAudioPluginSkinGUI::Detach()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        presets->GetCurrentPresetChangedEvent().DisconnectAll(&m_PresetStateUpdater);
    }
    if (CAudioPluginModel* model = m_Connections.GetPluginModel())
    {
        if (Core::IEventProvider* persistent = model->GetPersistentObjectChangedEvent())
        {
            persistent->DisconnectAll(&m_SkinWidget.GetPersistentChangeListener());
        }
        if (Core::IEventProvider* tracked = model->GetTrackedObjectChangedEvent())
        {
            tracked->DisconnectAll(&m_SkinWidget.GetTrackedChangeListener());
        }
    }
    // As in Close: the calls still queued run while the view deallocates.
    m_ReadyPending = false;
    m_ReloadPending = false;
    m_SkinWidget.DestroyNative();
    m_SkinWidget.UnloadSkin();
    // After the unload: the skin's actions that the factories made are gone with the skin.
    for (const ActionFactoryType& type : GetActionFactoryTypes())
    {
        m_SkinWidget.GetModelFactory().UnregisterActionFactory(type.typeName.GetString());
    }
    m_Exports.reset();
    // Both actions were built on the old history manager, so they must go before the connection is
    // replaced.
    m_Redo.reset();
    m_Undo.reset();
    if (Core::ICommand* periodic = m_Connections.GetIdleCommand())
    {
        m_SkinWidget.GetTimerProvider()->RemoveTimer(periodic, false);
    }
}

// Replaces the connection as a whole; null only disconnects. The caller need not detach first, and
// connecting twice does not leave a listener registered twice.
void CAudioPluginSkinGUI::Connect(const IPluginGUIConnections* connections)
{
    CAutoLock lock(m_Lock);
    Detach();

    m_Connections.Assign(connections);
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    // Set before the null test, so the widget also drops the previous history manager and
    // initializer when the editor is disconnected.
    m_SkinWidget.SetHistoryManager(history);
    m_SkinWidget.SetPropertyValueInitializer(m_Connections.GetCustomPropertyInitFactory());
    if (connections == nullptr)
    {
        return;
    }
    if (CAudioPluginModel* model = m_Connections.GetPluginModel())
    {
        if (Core::IEventProvider* persistent = model->GetPersistentObjectChangedEvent())
        {
            persistent->Connect(&m_SkinWidget.GetPersistentChangeListener());
        }
        if (Core::IEventProvider* tracked = model->GetTrackedObjectChangedEvent())
        {
            tracked->Connect(&m_SkinWidget.GetTrackedChangeListener());
        }
    }
    if (history != nullptr)
    {
        System::IThreadInvoker* invoker = m_SkinWidget.GetThreadInvoker();
        m_Undo = std::make_unique<HistoryAction>(history, &Serialization::IHistoryManager::Undo, invoker,
                                                 &Serialization::IHistoryManager::CanUndo,
                                                 &Serialization::IHistoryManager::GetUndoStateChangedEvent);
        m_Undo->GetInfo().SetName("Undo");
        m_Redo = std::make_unique<HistoryAction>(history, &Serialization::IHistoryManager::Redo, invoker,
                                                 &Serialization::IHistoryManager::CanRedo,
                                                 &Serialization::IHistoryManager::GetRedoStateChangedEvent);
        m_Redo->GetInfo().SetName("Redo");
    }
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        presets->GetCurrentPresetChangedEvent().Connect(&m_PresetStateUpdater);
        // The updater runs only on the next preset change, so the state of the preset already
        // current is fetched once here.
        UpdatePresetState();
    }
    RegisterListedActionFactories();
    if (Core::ICommand* periodic = m_Connections.GetIdleCommand())
    {
        m_SkinWidget.GetTimerProvider()->AddTimer(kPeriodicCommandPeriod, periodic);
    }
    UpdateConnectedActions();
    // Starting point until a state is read: the global skin. A record read later may replace it
    // with the editor's own file.
    if (m_Connections.GetDefaultSettings() != nullptr)
    {
        m_SkinFilePath = GetGlobalSkinPath();
    }
}

void CAudioPluginSkinGUI::RegisterListedActionFactories()
{
    // The change group is the skin data, whose gestures the skin widget brackets: its end runs the
    // widget's undo snapshot when a tracked value changed in between. The change command is the
    // widget's tracked-change listener, which marks that change, so a change that an action makes
    // (a hosted plug-in's edit) is recorded as the skin's own edits are. Both are members of the
    // skin widget: each skin load refills the same skin data, so they stay valid as long as the model
    // factory that owns the factories, a member of the same widget.
    Core::ICapture* changeGroup = &m_SkinWidget.GetSkinData();
    Core::ICommand* changeCommand = &m_SkinWidget.GetTrackedChangeListener();
    for (const ActionFactoryType& type : GetActionFactoryTypes())
    {
        m_SkinWidget.GetModelFactory().RegisterActionFactory(type.typeName.GetString(),
                                                             type.maker(changeGroup, changeCommand), true);
    }
}

// Save needs both state saving and a file to write to, Revert only a file to return to. With state
// saving on and no saveable file, Save As is enabled and Save is not.
void CAudioPluginSkinGUI::UpdateConnectedActions()
{
    const bool saveState = m_Connections.GetConfiguration().saveState;
    m_SavePresetAsAction.SetEnabled(saveState);
    m_SaveAsUserDefaultAction.SetEnabled(saveState);
    m_SavePresetAction.SetEnabled(saveState && m_SaveablePresetFile.GetLength() != 0);
    m_RevertPresetAction.SetEnabled(m_RevertPresetFile.GetLength() != 0);
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    m_UserManualAction.SetEnabled(paths != nullptr && Core::CFilePath::Exists(paths->GetManualFilePath()));
}

DataModel::Objects::IConstAction& CAudioPluginSkinGUI::GetAction(EAction action) const
{
    // The position in this table is the value of EAction, so a new action needs its entry at the
    // matching place. If kActionCount exceeded the entries, the remaining ones would be null and
    // dereferenced below.
    const DataModel::Objects::IConstAction* const actions[kActionCount] = {
        &m_MainMenuAction,          &m_PresetsMenuAction,      &m_LoadPresetAction,
        &m_NextPresetAction,        &m_PreviousPresetAction,   &m_AboutAction,
        &m_SavePresetAction,        &m_RevertPresetAction,     &m_SavePresetAsAction,
        &m_SaveAsUserDefaultAction, &m_ClearUserDefaultAction, &m_UserManualAction,
        &m_CheckForUpdatesAction,   &m_ResetMIDISettingsAction, &m_LegalInformationAction,
        &m_CopyPresetAction,        &m_PastePresetAction,
    };
    // The members are const inside this const method; the cast gives the callers the action in the
    // form they expect.
    return const_cast<DataModel::Objects::IConstAction&>(*actions[action]);
}

// Tells three cases apart: a parent and no view creates the editor, a parent with a view moves it,
// and a null parent returns false. The result reports the placing in a parent, not whether a skin
// could be loaded.
bool CAudioPluginSkinGUI::Open(void* parentView)
{
    CAutoLock lock(m_Lock);
    m_ParentView = parentView;
    bool inView = false;
    if (parentView != nullptr && GetNativeView() == nullptr)
    {
        m_SkinWidget.SetPosition(Core::C2DPoint(0, 0));
        // Connected before the load, because LoadSkinFile creates the native view and the created
        // event may arrive during that call.
        m_SkinWidget.GetCreatedEvent().Connect(&m_NativeReadyListener);
        m_SkinWidget.Show(true);
        LoadSkinWithFallbacks();
        m_SkinWidget.BringToFront();
        if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager())
        {
            history->UpdateCurrentSnapshot();
        }
        inView = true;
    }
    else if (parentView != nullptr)
    {
        // Only re-parented: making the view anew would close and reopen the skin.
        GUI::NativeGUIUtils::SetParent(GetNativeView(), parentView);
        inView = true;
    }
    if (GetNativeView() != nullptr)
    {
        m_Guard.Post(*m_SkinWidget.GetThreadInvoker(), m_WakeCommand);
    }
    return inView;
}

void CAudioPluginSkinGUI::Close()
{
    CAutoLock lock(m_Lock);
    // Open connects this listener each time it creates a view; left connected, it would be called
    // twice after the next opening.
    m_SkinWidget.GetCreatedEvent().DisconnectAll(&m_NativeReadyListener);
    // Cleared before the view goes: the widget runs the calls still queued on its invoker while its
    // view deallocates, and a pending reload must find nothing to do then.
    m_ReadyPending = false;
    m_ReloadPending = false;
    // Unlike Detach, this does not call UnloadSkin. On the next Open, LoadSkinFile asks
    // IsSkinLoaded first and only creates a view if the file and zoom still match.
    m_SkinWidget.DestroyNative();
    m_ParentView = nullptr;
}

bool CAudioPluginSkinGUI::SetZoomFactor(double zoomFactor)
{
    if (zoomFactor != m_ZoomFactor)
    {
        m_ZoomFactor = zoomFactor;
        // Posted, not run here: several changes before the reload runs end in one load with the
        // last factor.
        RequestSkinReload();
    }
    return true;
}

void CAudioPluginSkinGUI::Show(bool visible)
{
    if (GetNativeView() != nullptr && m_SkinWidget.IsVisible() != visible)
    {
        m_SkinWidget.Show(visible);
    }
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_SkinWidget.GetSize();
}

void CAudioPluginSkinGUI::SetBounds(int left, int top, int right, int bottom)
{
    m_SkinWidget.SetPosition(Core::C2DPoint(left, top));
    // The arguments are edges, not sizes: left 10 and right 210 give a width of 200.
    m_SkinWidget.SetSize(Core::C2DSize(right - left, bottom - top));
}

// Without an invoker there is no thread to post to, so the current one counts as the GUI thread
// and callers work directly.
bool CAudioPluginSkinGUI::IsGUIThread() const
{
    System::IThreadInvoker* invoker = const_cast<AppEngine::CGUISkinWidget&>(m_SkinWidget).GetThreadInvoker();
    return invoker == nullptr || invoker->IsCurrentThread();
}

// Opens the bracket that EndStateLoad closes. The core's state changes in between, and a disabled
// skin model does not follow each single step.
void CAudioPluginSkinGUI::BeginStateLoad()
{
    CAutoLock lock(m_Lock);
    if (GetNativeView() == nullptr || IsGUIThread())
    {
        SuspendModel();
        return;
    }
    // The proxies stop at once so that the state being loaded reaches no skin object from this
    // thread; the model itself is disabled on its own thread.
    m_SkinWidget.GetSkinData().GetSkinModel().SetProxiesUpdating(false);
    m_Guard.Post(*m_SkinWidget.GetThreadInvoker(), m_SuspendCommand);
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    CAutoLock lock(m_Lock);
    if (GetNativeView() == nullptr || IsGUIThread())
    {
        ResumeModel();
        return;
    }
    // Posted after the suspend command and any state that DeSerialize posted in between, so with
    // an invoker that keeps its order the model resumes last.
    m_Guard.Post(*m_SkinWidget.GetThreadInvoker(), m_ResumeCommand);
}

void CAudioPluginSkinGUI::SuspendModel()
{
    CAutoLock lock(m_Lock);
    AppEngine::CSkinModel& model = m_SkinWidget.GetSkinData().GetSkinModel();
    model.SetEnabled(false);
    // Lifts the stop that BeginStateLoad set from the other thread. The model is disabled first,
    // so there is no gap in which both are active.
    model.SetProxiesUpdating(true);
}

void CAudioPluginSkinGUI::ResumeModel()
{
    CAutoLock lock(m_Lock);
    // If the editor was closed while the command waited, the model stays disabled.
    m_SkinWidget.GetSkinData().GetSkinModel().SetEnabled(GetNativeView() != nullptr);
}

void CAudioPluginSkinGUI::SetPresetModified(bool modified)
{
    // While m_PresetLoadingGuard is set the flag keeps its value, and an unchanged value raises no
    // event.
    if (m_PresetLoadingGuard || m_PresetModified == modified)
    {
        return;
    }
    m_PresetModified = modified;
    m_PresetModifiedEvent.Notify();
}

void CAudioPluginSkinGUI::OnSkinStateChanged()
{
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    // Only an edit gesture raises the flag: a restored snapshot or a loading preset are not edits.
    if (m_SkinWidget.GetSkinData().IsCaptured() && (history == nullptr || !history->IsRestoring()))
    {
        SetPresetModified(true);
    }
    // Raised for each state change, including restored snapshots that leave the modified flag
    // alone.
    m_StateChangedEvent.Notify();
}

bool CAudioPluginSkinGUI::SetConstant(const char* name, const char* value)
{
    // Only stored here; PublishDefines hands the constants to the model factory when a skin file
    // is next read.
    m_Constants.SetValue(name, value);
    return true;
}

bool CAudioPluginSkinGUI::RegisterSkinObject(const char* name, Runtime::IDynamicObject* object, bool owned)
{
    return m_SkinWidget.GetUIFactory().RegisterObject(name, object, owned);
}

bool CAudioPluginSkinGUI::RegisterActionFactory(const char* typeName, AppEngine::ICustomActionFactory* factory,
                                                bool owned)
{
    return m_SkinWidget.GetModelFactory().RegisterActionFactory(typeName, factory, owned);
}

AppEngine::IAppScriptEngineFactory*
CAudioPluginSkinGUI::SetScriptEngineFactory(AppEngine::IAppScriptEngineFactory* factory)
{
    return m_SkinWidget.GetModelFactory().SetScriptEngineFactory(factory);
}

void CAudioPluginSkinGUI::PostUndoSnapshot()
{
    CAutoLock lock(m_Lock);
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    // RecordUndoSnapshotNow repeats the restoring test, because a restore may begin while the
    // command waits.
    if (GetNativeView() != nullptr && history != nullptr && !history->IsRestoring())
    {
        m_Guard.Post(*m_SkinWidget.GetThreadInvoker(), m_UndoSnapshotCommand);
    }
}

void CAudioPluginSkinGUI::RecordUndoSnapshotNow()
{
    CAutoLock lock(m_Lock);
    // The history of the present connection: one disconnected meanwhile gets nothing.
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    if (history != nullptr && !history->IsRestoring())
    {
        history->RecordUndoSnapshot();
    }
}

CCharString CAudioPluginSkinGUI::GetFactoryDefaultSkinPath() const
{
    if (IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings())
    {
        char* path = nullptr;
        settings->GetDefaultSkinFile(path);
        return CCharString(path, true);
    }
    return CCharString();
}

CCharString CAudioPluginSkinGUI::GetGlobalSkinPath() const
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (settings == nullptr)
    {
        // Callers assign the result to m_SkinFilePath, so returning the current path keeps it from
        // being emptied.
        return m_SkinFilePath;
    }
    char* path = nullptr;
    settings->GetSkinFile(path);
    CCharString global = CCharString(path, true);
    if (!Core::CFilePath::Exists(global))
    {
        // Covers an empty setting as well as a skin file that was moved or deleted.
        return GetFactoryDefaultSkinPath();
    }
    return global;
}

bool CAudioPluginSkinGUI::LoadSkinWithFallbacks()
{
    CAutoLock lock(m_Lock);
    // The list of failed files lasts for one run through the fallbacks. Cleared on both sides, it
    // lets a file repaired on disk be read again at the next load.
    m_FailedSkinFiles.clear();
    const bool loaded = LoadSkinWithFallbacksOnce();
    m_FailedSkinFiles.clear();
    return loaded;
}

// Tries the current skin, then the user's choice, then the global skin if the editor had its own,
// and last the factory default. For example, own skin A fails and the dialog is cancelled: global
// skin B is tried, and if B fails too, the factory skin. If that is B again, kSkip saves a second
// reading.
bool CAudioPluginSkinGUI::LoadSkinWithFallbacksOnce()
{
    // An empty or missing file also switches the editor to following the global skin, and later
    // saved states record it that way.
    if (m_SkinFilePath.GetLength() == 0 || m_UseDefault || !Core::CFilePath::Exists(m_SkinFilePath))
    {
        m_SkinFilePath = GetGlobalSkinPath();
        m_UseDefault = true;
    }
    bool loaded = LoadSkinFile(m_ParentView);
    if (!loaded)
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kSkinNotLoadedText, kErrorTitle);
        loaded = ChooseSkinFile();
        // When the global skin was followed already, it is the one that just failed, so this step
        // is left out.
        if (!loaded && !m_UseDefault)
        {
            // The editor's own skin failed and no other was chosen: follow the global skin.
            m_UseDefault = true;
            m_SkinFilePath = GetGlobalSkinPath();
            loaded = LoadSkinFile(m_ParentView, EFailedSkinFile::kSkip);
        }
        if (!loaded)
        {
            m_SkinFilePath = GetFactoryDefaultSkinPath();
            loaded = LoadSkinFile(m_ParentView, EFailedSkinFile::kSkip);
            if (!loaded)
            {
                GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kFactorySkinNotLoadedText, kErrorTitle);
            }
        }
    }
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    // The factory skin reached by the last step is stored as well if the configured file exists
    // but does not load, since the two paths then differ.
    if (loaded && m_UseDefault && settings != nullptr && GetGlobalSkinPath() != m_SkinFilePath)
    {
        // A skin chosen while following the global one becomes the global skin of every instance.
        settings->SetSkinFile(m_SkinFilePath);
        settings->Save();
    }
    return loaded;
}

bool CAudioPluginSkinGUI::ChooseSkinFile()
{
    CAutoLock lock(m_Lock);
    // Each choice overwrites m_SkinFilePath, so the dialog starts again from the path held on
    // entry. After a cancel the member may still name a failed choice; LoadSkinWithFallbacksOnce
    // sets a new path before its next load.
    const CCharString kept = m_SkinFilePath;
    for (;;)
    {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_UseDefault ? kChooseGlobalSkinTitle : kChooseOwnSkinTitle);
        dialog.SetFileTypes(kSkinFilesDescription, kSkinFilesPattern);
        if (kept.GetLength() != 0 && Core::CFilePath::Exists(kept))
        {
            dialog.SetInitialFileName(kept);
        }
        char* chosen = nullptr;
        if (!dialog.Show(&m_SkinWidget, chosen))
        {
            return false;
        }
        m_SkinFilePath = CCharString(chosen, true);
        if (LoadSkinFile(m_ParentView))
        {
            return true;
        }
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kChosenSkinNotLoadedText, kErrorTitle);
    }
}

void CAudioPluginSkinGUI::PublishDefines()
{
    AppEngine::CSkinModelFactory& factory = m_SkinWidget.GetModelFactory();
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_Constants.NewNamesIterator());
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetCurrent();
        factory.SetConstant(name, m_Constants.GetValue(name));
    }
}

void CAudioPluginSkinGUI::PublishScriptFolders()
{
    std::vector<std::string> folders;
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        // Both folders are turned into std::string, so neither getter may return null. Without a
        // data path service the empty list replaces the previous one.
        folders = {paths->GetUserDataFolder(), paths->GetPreferencesFolder()};
    }
    m_SkinWidget.GetModelFactory().SetScriptUserFolders(std::move(folders));
}

bool CAudioPluginSkinGUI::LoadSkinFile(void* parentView, EFailedSkinFile failed)
{
    CAutoLock lock(m_Lock);
    // Holds back the opened event: the view can report ready during the creation below, before
    // this load has finished.
    m_SkinLoadDone = false;
    // The user's zoom times the factor set from outside: 1.5 and 2.0 load the skin at 3.0.
    const double zoom = m_SkinZoom * m_ZoomFactor;
    bool loaded = true;
    if (!m_SkinWidget.IsSkinLoaded(m_SkinFilePath, zoom))
    {
        m_SkinWidget.UnloadSkin();
        // Normalized for the comparison, so that two spellings of one path count as the same
        // failed file.
        CCharString file(m_SkinFilePath);
        Core::CFilePath::Normalize(file);
        const bool failedBefore =
            std::find(m_FailedSkinFiles.begin(), m_FailedSkinFiles.end(), file) != m_FailedSkinFiles.end();
        // With kSkip and a file already in the list this is false, both steps below are passed
        // over and the method reports failure without reading the file. With kReadAgain the list
        // does not matter.
        loaded = failed == EFailedSkinFile::kReadAgain || !failedBefore;
        if (loaded)
        {
            PublishDefines();
            PublishScriptFolders();
            // The constants and script folders must be published before this step, the editor's
            // objects after it and before the full load.
            loaded = m_SkinWidget.PreParseSkin(m_SkinFilePath) != nullptr;
        }
        if (loaded)
        {
            PublishEditorObjects();
            loaded = m_SkinWidget.LoadSkinIntoWidget(m_SkinFilePath, zoom);
        }
        if (!loaded && !failedBefore)
        {
            m_FailedSkinFiles.push_back(file);
        }
    }
    // The view is created only for a loaded skin; a reload keeps the existing view.
    if (loaded && GetNativeView() == nullptr)
    {
        loaded = m_SkinWidget.CreateNativeInView(parentView);
    }
    m_SkinLoadDone = true;
    FireOpenedEventIfDue();
    return loaded;
}

void CAudioPluginSkinGUI::RequestSkinReload()
{
    CAutoLock lock(m_Lock);
    if (!m_ReloadPending)
    {
        // Keeps the result of the post: if it was refused, the flag stays false and the next
        // request tries again.
        m_ReloadPending = m_Guard.Post(*m_SkinWidget.GetThreadInvoker(), m_ReloadCommand);
    }
}

void CAudioPluginSkinGUI::RunDeferredReload()
{
    CAutoLock lock(m_Lock);
    // Close and Detach clear the flag, which turns a command still queued into a no-op.
    if (m_ReloadPending)
    {
        // Cleared before the load, so a request made during it posts a new reload instead of being
        // lost.
        m_ReloadPending = false;
        LoadSkinWithFallbacks();
    }
}

void CAudioPluginSkinGUI::OnNativeViewReady()
{
    m_ReadyPending = true;
    FireOpenedEventIfDue();
}

// The ready view and the finished load can come in either order; both call this, and the later one
// raises the event.
void CAudioPluginSkinGUI::FireOpenedEventIfDue()
{
    if (m_ReadyPending && GetNativeView() != nullptr && m_SkinLoadDone)
    {
        // Cleared before the listeners run, so a nested call cannot announce the same opening
        // twice.
        m_ReadyPending = false;
        m_OpenedEvent.Notify();
    }
}

// Both pointers lead to the same new editor, seen through two interfaces, so it must be destroyed
// only once.
IPluginGUI* CreateEditorObject(ICustomPluginGUI*& custom)
{
    auto* editor = new CAudioPluginSkinGUI();
    custom = editor;
    return editor;
}

} // namespace Morvane::Audio::Plugin
