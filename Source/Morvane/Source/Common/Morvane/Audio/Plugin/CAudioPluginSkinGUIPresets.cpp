// The editor's preset commands: the bookkeeping of the current preset and the commands that load,
// save, revert, copy and paste it.

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/DSP/IConstFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/IMIDIController.h"
#include "Morvane/Audio/Plugin/IPresetsManager.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/IHistoryManager.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/CClipboard.h"

#include <functional>
#include <memory>

namespace Morvane::Audio::Plugin
{

using Core::CCharString;

namespace
{

constexpr const char* kLoadPresetTitle = "Load Preset";
constexpr const char* kSavePresetAsTitle = "Save Preset As";
constexpr const char* kPresetFilesDescription = "Presets Files (*.preset)";
constexpr const char* kPresetFilesPattern = "*.preset";
// Without a dot, as the save dialog's default extension, whereas the pattern above includes it.
constexpr const char* kPresetExtension = "preset";
constexpr const char* kProposedLoadName = "Preset File";
constexpr const char* kLoadErrorTitle = "Load Preset Error";
constexpr const char* kInvalidPresetText = "Could not load preset file. Invalid preset file.";
constexpr const char* kRevertFailedText = "Could not load preset file.";
constexpr const char* kSaveErrorTitle = "Save Preset Error";
constexpr const char* kSaveFailedText = "Could not save preset file.";
constexpr const char* kCopyErrorTitle = "Copy Preset Error";
constexpr const char* kCopyFailedText = "Failed to copy preset to clipboard.";
constexpr const char* kPasteErrorTitle = "Paste Preset Error";
constexpr const char* kPasteFailedText = "Could not paste preset from clipboard.";
// The start of the type name that GetPresetClipboardType completes with the plug-in's identity.
constexpr const char* kClipboardTypePrefix = "Preset_";

// Runs a preset file dialog modally for the widget; the chosen file, or empty when cancelled.
CCharString RunPresetDialog(GUI::Dialogs::CFileDialog& dialog, const char* title, const char* initialFile,
                            GUI::IWidget* parent)
{
    // Shared by the load and save commands. An empty result is how both learn that the user
    // cancelled, so they test its length before doing anything else.
    dialog.SetTitle(title);
    // An empty proposal is not passed on, which leaves the dialog's initial name untouched.
    if (Core::CCharString::GetLength(initialFile) != 0)
    {
        dialog.SetInitialFileName(initialFile);
    }
    dialog.SetFileTypes(kPresetFilesDescription, kPresetFilesPattern);
    char* chosen = nullptr;
    return dialog.Show(parent, chosen) ? CCharString(chosen, true) : CCharString();
}

} // namespace

// Works out again which file can be saved to, which can be reverted to, and whether the two
// commands are enabled, then announces a changed name. Saving, reverting and the proposed file
// names rely on the paths stored here.
void CAudioPluginSkinGUI::UpdatePresetState()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr)
    {
        return;
    }
    // Cleared first, so it stays empty both when there is no current file and when the file is a
    // factory preset.
    m_SaveablePresetFile = "";
    m_RevertPresetFile = CCharString(presets->GetCurrentPresetFilePath(), true);
    if (m_RevertPresetFile.GetLength() != 0)
    {
        // Factory presets can be reverted to, never overwritten.
        const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
        const char* factoryFolder = paths != nullptr ? paths->GetFactoryPresetsFolder() : nullptr;
        // MakeRelative changes its argument, so it works on a copy. Its success serves as the test
        // for lying inside the factory folder: with "/F" as that folder, "/F/Keys/A.preset" can be
        // reverted to but not saved, while "/U/A.preset" can be both. Without a factory folder the
        // file counts as saveable.
        CCharString relative = m_RevertPresetFile;
        if (Core::CCharString::GetLength(factoryFolder) == 0 || !Core::CFilePath::MakeRelative(relative, factoryFolder))
        {
            m_SaveablePresetFile = m_RevertPresetFile;
        }
    }
    // A product whose configuration does not save state keeps the command disabled even when there
    // is a file to write.
    m_SavePresetAction.SetEnabled(m_Connections.GetConfiguration().saveState &&
                                  m_SaveablePresetFile.GetLength() != 0);
    // Reverting needs a known file, changes to throw away, and the file still being on disk.
    m_RevertPresetAction.SetEnabled(m_RevertPresetFile.GetLength() != 0 && m_PresetModified &&
                                    Core::CFilePath::Exists(m_RevertPresetFile));
    const CCharString name = CCharString(presets->GetCurrentPresetName(), true);
    // The name is stored before the event fires, because listeners such as the exported preset
    // name read it again from the editor. An unchanged name sends no event.
    if (!(name == m_CurrentPresetName))
    {
        m_CurrentPresetName = name;
        m_PresetNameEvent.Notify();
    }
}

// Raises the guard and opens a capture on the skin data. Each call must be matched by
// EndPresetLoad, also when the load fails.
void CAudioPluginSkinGUI::BeginPresetLoad()
{
    m_PresetLoadingGuard = true;
    m_SkinWidget.GetSkinData().BeginCapture();
}

// Undoes BeginPresetLoad in reverse order, so the guard is still up while the capture ends.
void CAudioPluginSkinGUI::EndPresetLoad()
{
    m_SkinWidget.GetSkinData().EndCapture();
    m_PresetLoadingGuard = false;
}

// Runs the same two listeners that were handed to PublishPluginObjects, as if the values they
// watch had changed.
void CAudioPluginSkinGUI::NotifySkinOfPresetLoad()
{
    m_SkinWidget.GetPersistentChangeListener().Execute();
    m_SkinWidget.GetTrackedChangeListener().Execute();
}

// Chooses the file a dialog starts from. A saveable current preset is proposed as it is and the
// name is ignored; otherwise the name is placed in the user's presets folder. Without a data path
// the result is empty and the dialog gets no proposal.
CCharString CAudioPluginSkinGUI::ProposedPresetFile(const char* name) const
{
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    if (paths == nullptr || m_SaveablePresetFile.GetLength() != 0)
    {
        return paths != nullptr ? m_SaveablePresetFile : CCharString();
    }
    CCharString proposed(paths->GetUserPresetsFolder());
    Core::CFilePath::Append(proposed, name);
    return proposed;
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileOpenDialog dialog;
    const CCharString file =
        RunPresetDialog(dialog, kLoadPresetTitle, ProposedPresetFile(kProposedLoadName), &m_SkinWidget);
    // The cancel is caught before the guarded load starts, so the modified flag and the skin are
    // left alone.
    if (file.GetLength() == 0)
    {
        return;
    }
    LoadPresetUnderGuard(
        [&]
        {
            // A refused file is reported from inside the guarded load and does not end it: the
            // skin is still notified and the guard lowered afterwards.
            if (!presets->LoadPreset(file, nullptr))
            {
                GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kInvalidPresetText, kLoadErrorTitle);
            }
        });
}

// The common sequence for loading a file and for stepping to the next or previous preset. The
// callable runs before this method returns, so it may capture the caller's locals by reference.
void CAudioPluginSkinGUI::LoadPresetUnderGuard(const std::function<void()>& load)
{
    SetPresetModified(false);
    BeginPresetLoad();
    load();
    // Also after a failure: the skin shows whatever state the plug-in is left in.
    NotifySkinOfPresetLoad();
    // Comes after the notification, so the skin's listeners run while the guard and the capture
    // are still on.
    EndPresetLoad();
}

void CAudioPluginSkinGUI::LoadNextPreset()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        LoadPresetUnderGuard([presets] { presets->SelectNextPreset(); });
    }
}

void CAudioPluginSkinGUI::LoadPreviousPreset()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        LoadPresetUnderGuard([presets] { presets->SelectPreviousPreset(); });
    }
}

// Writes to the saveable file, not to the current preset's path. With a factory preset that file
// is empty and the command does nothing, even if it is invoked while its action is disabled.
void CAudioPluginSkinGUI::SaveCurrentPreset()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr || m_SaveablePresetFile.GetLength() == 0)
    {
        return;
    }
    // The flag goes only once the file is written: a failed save still has unsaved changes.
    if (presets->SavePreset(m_SaveablePresetFile, nullptr))
    {
        SetPresetModified(false);
    }
    else
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kSaveFailedText, kSaveErrorTitle);
    }
}

// Loads the current preset's file again. The path used is the revert file, which unlike the
// saveable one may be a factory preset.
void CAudioPluginSkinGUI::RevertCurrentPreset()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr || m_RevertPresetFile.GetLength() == 0)
    {
        return;
    }
    SetPresetModified(false);
    BeginPresetLoad();
    // A copy: the load's change event may refresh the bookkeeping.
    const CCharString file = m_RevertPresetFile;
    if (!presets->LoadPreset(file, nullptr))
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kRevertFailedText, kLoadErrorTitle);
    }
    // Reached after a failed load too, so the guard and the capture do not stay on.
    EndPresetLoad();
}

void CAudioPluginSkinGUI::SavePresetAs()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr)
    {
        return;
    }
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetDefaultExtension(kPresetExtension);
    // The proposal is the current file when it may be overwritten, otherwise the current name in
    // the user's folder, so a factory preset is offered as a user copy.
    const CCharString file =
        RunPresetDialog(dialog, kSavePresetAsTitle, ProposedPresetFile(m_CurrentPresetName), &m_SkinWidget);
    if (file.GetLength() == 0)
    {
        return;
    }
    if (presets->SavePreset(file, nullptr))
    {
        SetPresetModified(false);
    }
    else
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kSaveFailedText, kSaveErrorTitle);
    }
    // Posted after a failed save as well as a successful one, but not after a cancel, which has
    // already returned.
    PostUndoSnapshot();
}

void CAudioPluginSkinGUI::SaveAsUserDefault()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        // The modified flag goes when the default was written. The undo snapshot follows in either
        // case.
        if (presets->SaveDefaultPreset())
        {
            SetPresetModified(false);
        }
        PostUndoSnapshot();
    }
}

// Removes the stored default and leaves the editor's current state alone, so no modified flag or
// undo step is involved.
void CAudioPluginSkinGUI::ClearUserDefault()
{
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
    {
        presets->DeleteDefaultPreset();
    }
}

// Copies the default settings over the controller's inputs and outputs. Both the settings and the
// controller are needed, and if one is missing nothing changes.
void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    IMIDIController* controller = m_Connections.GetMIDIController();
    if (settings == nullptr || controller == nullptr)
    {
        return;
    }
    settings->CopyInputCCSettings(controller->GetInputCCSettings());
    settings->CopyOutputCCSettings(controller->GetOutputCCSettings());
    // Raised after the copy, so that an edit notice during the copy, whose handler clears the
    // flag, could not have the last word.
    if (Core::TIValue<bool>* inputUsesDefaults = m_Connections.GetMIDIInputUsesDefaults())
    {
        inputUsesDefaults->SetValue(true);
    }
    if (Core::TIValue<bool>* outputUsesDefaults = m_Connections.GetMIDIOutputUsesDefaults())
    {
        outputUsesDefaults->SetValue(true);
    }
    RecordUndoSnapshotNow();
}

// CopyPreset, PastePreset and CanPastePreset must agree on this name, which is why they all take
// it from here. With a data path it is "Preset_" and the plug-in's identifier. Without one, a
// maker "M" and a product "P" give "Preset_M_P_", and with neither source just the prefix remains.
CCharString CAudioPluginSkinGUI::GetPresetClipboardType() const
{
    CCharString type(kClipboardTypePrefix);
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        type.Append(paths->GetPluginIdentifier());
    }
    else if (const DSP::IConstFilterProductInfo* product = m_Connections.GetProductInfo())
    {
        type.Append(product->GetMaker());
        type.Append("_");
        type.Append(product->GetName());
        type.Append("_");
    }
    return type;
}

void CAudioPluginSkinGUI::CopyPreset()
{
    Serialization::ISerializable* state = m_Connections.GetStateSerializer();
    if (state == nullptr)
    {
        return;
    }
    Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
    // The former clipboard contents are dropped before the copy is tried, so they are gone even if
    // it fails.
    clipboard.Clear();
    if (!clipboard.Copy(*state, GetPresetClipboardType(), nullptr))
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kCopyFailedText, kCopyErrorTitle);
    }
}

void CAudioPluginSkinGUI::PastePreset()
{
    Serialization::ISerializable* state = m_Connections.GetStateSerializer();
    if (state == nullptr)
    {
        return;
    }
    const Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
    if (!clipboard.Paste(*state, GetPresetClipboardType(), nullptr))
    {
        GUI::NativeGUIUtils::ShowErrorMessage(GetNativeView(), kPasteFailedText, kPasteErrorTitle);
    }
    // Follows a failed paste too, since the attempt may have been made on the live state.
    PostUndoSnapshot();
}

// Answers from the clipboard's type without touching the state. The serializer is checked first
// because PastePreset would have nothing to paste into without it.
bool CAudioPluginSkinGUI::CanPastePreset() const
{
    if (m_Connections.GetStateSerializer() == nullptr)
    {
        return false;
    }
    const Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
    return clipboard.CanPaste(GetPresetClipboardType(), nullptr);
}

} // namespace Morvane::Audio::Plugin
