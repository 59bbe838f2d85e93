// The plug-in menu of the load-plug-in action and the handlers of its simple items.

#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/DataModel/TActionWrapper.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/System/CClipboard.h"

#include <memory>

namespace Morvane::Audio::PluginHost
{

namespace
{

namespace MenuTypeIds = Runtime::TypeIds::Audio;
using FixedMenuItem = DataModel::Objects::TActionWrapper<CLoadAudioPluginAction>;

// Texts of the menu's items.
constexpr const char* kMoreInfoText = "More Info";
constexpr const char* kShowEditorText = "Show Editor";
constexpr const char* kHideEditorText = "Hide Editor";
constexpr const char* kRelocateText = "Relocate...";
constexpr const char* kCenterEditorText = "Center Editor";
constexpr const char* kBypassText = "Bypass";
constexpr const char* kLoadVSTText = "Load VST...";
constexpr const char* kLoadVST3Text = "Load VST3...";
constexpr const char* kLoadAUText = "Load AU...";
constexpr const char* kLoadPresetText = "Load Preset...";
constexpr const char* kSavePresetText = "Save Preset As...";
constexpr const char* kPresetsText = "Presets";
constexpr const char* kSaveAsText = "Save As...";
constexpr const char* kCutText = "Cut";
constexpr const char* kCopyText = "Copy";
constexpr const char* kPasteText = "Paste";
constexpr const char* kPasteWithMapText = "Paste with Map";
constexpr const char* kNoPluginText = "No Plug-in";
constexpr const char* kRenameText = "Rename...";
constexpr const char* kTrackUndoText = "Track Undo";
constexpr const char* kAudioIOText = "Audio I/O...";
// Presets come in columns of this many from one more than that.
constexpr int kPresetColumnSize = 20;
constexpr int kRenameDialogWidth = 120;

// One fixed item of the menu: a named wrapper over one handler, enabled unless told otherwise.
std::unique_ptr<FixedMenuItem> MakeFixedMenuItem(CLoadAudioPluginAction* action,
                                                 FixedMenuItem::Method handler, const char* text)
{
    // The wrapper keeps the action and a pointer to one of its member functions, so choosing the
    // item calls that handler on this action, without arguments.
    auto item = std::make_unique<FixedMenuItem>(action, handler);
    item->GetInfo().SetName(text);
    return item;
}

// Goes from slot value to plug-in item to plug-in and answers null as soon as a step is missing. A
// null result with a non-null value therefore means that the slot holds a value whose plug-in is
// not loaded.
Plugin::IAudioPlugin* SlotValuePlugin(const IAudioPluginPropertyValue* value)
{
    IAudioPluginPropertyValue::PluginItem* item = value != nullptr ? value->GetPluginItem() : nullptr;
    return item != nullptr ? item->Get() : nullptr;
}

// Tells which kind of value a slot holds by asking for an interface. Only its presence matters
// here, so the pointer is dropped.
bool SlotValueProvides(const IAudioPluginPropertyValue& value, const char* interfaceId)
{
    return value.GetInterface(interfaceId) != nullptr;
}

} // namespace

// Builds the menu afresh for the current state of the slot, shows it, and undoes its hold on the
// shared directory menu. Three conditions decide what is offered: slotValue (the slot holds a
// value), loaded (there is a plug-in) and m_Slot (the slot may be changed). They are tested
// separately because they can differ: a value may have no loaded plug-in, and a slot may be
// readable through m_SlotRead while m_Slot is null.
void CLoadAudioPluginAction::Execute()
{
    // Both are needed before anything is built. Returning here is harmless because the shared menu
    // has not been referenced yet.
    if (m_SlotRead == nullptr || m_SampleRate == nullptr)
    {
        return;
    }
    const IAudioPluginPropertyValue* slotValue = ReadSlotValue();
    Plugin::IAudioPlugin* plugin = GetPlugin();
    const bool loaded = plugin != nullptr;
    const bool editorShown = EditorShouldBeVisible();

    // The fixed items, each bound to its handler only; they outlive the popup, which only borrows them.
    const char* editorText = kShowEditorText;
    // This test comes first, so a value without a loaded plug-in reads "More Info" even while its
    // editor counts as visible. The handler is ToggleEditor for each of the three texts.
    if (slotValue != nullptr && !loaded)
    {
        editorText = kMoreInfoText;
    }
    else if (editorShown)
    {
        editorText = kHideEditorText;
    }
    auto editorItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::ToggleEditor, editorText);
    editorItem->SetEnabled(slotValue != nullptr);
    auto relocateVSTItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::RelocateVST, kRelocateText);
    auto relocateVST3Item = MakeFixedMenuItem(this, &CLoadAudioPluginAction::RelocateVST3, kRelocateText);
    auto centerItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::CenterEditor, kCenterEditorText);
    auto bypassItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::ToggleBypass, kBypassText);
    // The item still appears for a value whose plug-in is not loaded, but greyed out, since there
    // is no processor to bypass.
    bypassItem->SetEnabled(loaded);
    auto loadVSTItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::LoadVST, kLoadVSTText);
    auto loadVST3Item = MakeFixedMenuItem(this, &CLoadAudioPluginAction::LoadVST3, kLoadVST3Text);
    auto loadAUItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::LoadAU, kLoadAUText);
    auto loadPresetItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::LoadPresetFile, kLoadPresetText);
    auto savePresetItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::SavePresetFileAs, kSavePresetText);
    auto cutItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::Cut, kCutText);
    auto copyItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::Copy, kCopyText);
    auto pasteItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::Paste, kPasteText);
    auto pasteWithMapItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::PasteWithMap, kPasteWithMapText);
    {
        // The clipboard object lives only in this block, so it is gone before the popup opens. The
        // enabled states are those of this moment and are not refreshed while the menu is open.
        const Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
        // A copied slot value travels under the interface's identifier with an empty name.
        const bool canPaste =
            clipboard.CanPaste(MenuTypeIds::PluginHost::IAudioPluginPropertyValue::GUID, "");
        pasteItem->SetEnabled(canPaste);
        // Needs two things on the clipboard: a slot value that can be pasted and a parameter map
        // under its own category. With the value alone, "Paste" is enabled and this item is greyed
        // out.
        pasteWithMapItem->SetEnabled(
            canPaste && clipboard.CanPaste(nullptr, CLoadAudioPluginAction::kParamsMapClipboardCategory));
    }
    auto noPluginItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::ClearSlot, kNoPluginText);
    auto renameItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::Rename, kRenameText);
    auto trackUndoItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::ToggleTrackUndo, kTrackUndoText);
    auto audioIOItem = MakeFixedMenuItem(this, &CLoadAudioPluginAction::EditAudioIO, kAudioIOText);

    // The shared menu is held for the whole showing, so that nothing a handler does while the popup is
    // open takes it away under the popup.
    detail::CDirectoryMenuHolder* directoryMenu = m_DirectoryMenu;
    if (directoryMenu != nullptr)
    {
        // Balanced by the Release at the end of the method. A return added between the two would
        // leave the reference behind.
        directoryMenu->AddRef();
    }

    {
        GUI::CPopupMenu popup;
        // Stays -1 when the bypass item is not added, which tells the later code that there is no
        // item to check.
        int bypassIndex = -1;
        // These items act on the slot's content, so they need both a value and a slot that may be
        // changed.
        if (slotValue != nullptr && m_Slot != nullptr)
        {
            popup.AddActionItem(editorItem.get(), false, nullptr);
            if (!loaded)
            {
                // The two interfaces are asked for independently, and each relocate item leads to
                // the handler for its own format although both have the same text.
                if (SlotValueProvides(*slotValue, MenuTypeIds::VSTHost::CVSTPluginPropertyValue::GUID))
                {
                    popup.AddActionItem(relocateVSTItem.get(), false, nullptr);
                }
                if (SlotValueProvides(*slotValue, MenuTypeIds::VST3Host::CVST3PluginPropertyValue::GUID))
                {
                    popup.AddActionItem(relocateVST3Item.get(), false, nullptr);
                }
            }
            bypassIndex = popup.AddActionItem(bypassItem.get(), false, nullptr);
        }
        if (loaded)
        {
            if (slotValue != nullptr)
            {
                auto* presetsMenu = new GUI::CMenu(kPresetsText);
                // The sub-menu is attached before it is filled, and its index is kept because only
                // the finished content tells whether it should be enabled.
                const int presetsIndex = popup.AddSubMenu(presetsMenu, true);
                bool fileItems = false;
                // A plug-in may have a reader, a writer, both or neither, so each file item
                // depends on its own test.
                if (plugin->GetPresetFileReader() != nullptr)
                {
                    presetsMenu->AddActionItem(loadPresetItem.get(), false, nullptr);
                    fileItems = true;
                }
                if (plugin->GetPresetFileWriter() != nullptr)
                {
                    presetsMenu->AddActionItem(savePresetItem.get(), false, nullptr);
                    fileItems = true;
                }
                Containers::IVector<Plugin::IPreset>& presets = plugin->GetPresets();
                const int presetCount = presets.GetCount();
                // The separator only divides file items from presets. With a reader and no presets
                // the sub-menu is the load item alone, without a trailing line.
                if (fileItems && presetCount > 0)
                {
                    presetsMenu->AddSeparator();
                }
                // Zero asks for a plain list: 20 presets give 0, while 21 give a column size of
                // 20.
                const int columnSize = presetCount > kPresetColumnSize ? kPresetColumnSize : 0;
                // Declared outside the loop so that successive calls of AddGroupedMenuItem work
                // with the same variable.
                GUI::IMenu* column = nullptr;
                for (int index = 0; index < presetCount; ++index)
                {
                    Plugin::IPreset& preset = presets.GetItem(index);
                    // The command points at the preset inside the plug-in's own list, so the
                    // plug-in has to stay loaded for as long as this item can be chosen.
                    auto* item = new DataModel::Objects::CAction(
                        new Core::TCommand<Plugin::IPreset>(&preset, &Plugin::IPreset::Load), true);
                    item->GetInfo().SetName(preset.GetName());
                    AddGroupedMenuItem(*presetsMenu, item, column, columnSize);
                }
                // Greyed out only when there is nothing in it: no reader, no writer and no
                // presets.
                popup.SetItemEnabled(presetsIndex, presetCount > 0 || fileItems);
            }
            if (m_Slot != nullptr)
            {
                // Cutting empties the slot, so unlike "Copy" it needs a slot that may be changed.
                popup.AddActionItem(cutItem.get(), false, nullptr);
            }
            if (m_Settings.enableCopyPaste)
            {
                popup.AddActionItem(copyItem.get(), false, nullptr);
            }
            if (m_SaveDialogAction != nullptr)
            {
                // This new item goes to the popup, but the save action behind it belongs to this
                // object. That is why the flag is false here and true for the preset items, whose
                // commands are made on the spot.
                auto* saveAs = new DataModel::Objects::CAction(m_SaveDialogAction.get(), false);
                saveAs->GetInfo().SetName(kSaveAsText);
                popup.AddActionItem(saveAs, true, nullptr);
            }
            if (m_ShowEditorParam != nullptr)
            {
                popup.AddActionItem(centerItem.get(), false, nullptr);
            }
        }
        if (m_Slot != nullptr)
        {
            // Without a slot value the load items may open the menu, and a separator would then
            // have nothing above it.
            if (slotValue != nullptr)
            {
                popup.AddSeparator();
            }
            if (directoryMenu != nullptr)
            {
                // Rebuilt at each showing, and before the item count is read, so the enabled state
                // below fits the current content.
                directoryMenu->GetBuilder().Rebuild();
                GUI::CMenu& menu = directoryMenu->GetMenu();
                // False leaves the ownership of the shared menu with its holder; the popup must
                // not delete it.
                const int selectIndex = popup.AddSubMenu(&menu, false);
                popup.SetItemEnabled(selectIndex, menu.GetItemCount() > 0);
                // The chosen path goes into this action's own string, from which LoadSelectedFile
                // reads it. The builder and the menu are shared, so this link and the event
                // connection below are made for one showing and taken back after it.
                directoryMenu->GetBuilder().SetPathString(&m_SelectedPath);
                menu.GetItemSelectedEvent().Connect(&m_SelectCommand);
            }
            popup.AddActionItem(loadVSTItem.get(), false, nullptr);
            popup.AddActionItem(loadVST3Item.get(), false, nullptr);
            popup.AddActionItem(loadAUItem.get(), false, nullptr);
            if (m_Settings.enableCopyPaste)
            {
                popup.AddActionItem(pasteItem.get(), false, nullptr);
                // The map can only be pasted where there is a mapping property to receive it.
                if (m_MappingProperty != nullptr)
                {
                    popup.AddActionItem(pasteWithMapItem.get(), false, nullptr);
                }
            }
            if (slotValue != nullptr)
            {
                popup.SetItemChecked(popup.AddActionItem(noPluginItem.get(), false, nullptr), false);
            }
        }
        popup.AddSeparator();
        if (loaded)
        {
            // A slot index of -1 means that the slot has no number by which table entries could
            // refer to it, so neither the mapping nor the routing sub-menus are offered.
            if (m_MappingProperty != nullptr && m_SlotIndex != -1 && slotValue != nullptr)
            {
                AddParamsMapMenu(popup, *slotValue);
            }
            if (m_MIDIRoutingProperty != nullptr && m_SlotIndex != -1)
            {
                // A direction without declared ports gets no sub-menu at all, rather than an empty
                // one.
                if (!m_Settings.midiInputPorts.empty())
                {
                    AddMIDIInputMenu(popup);
                }
                if (!m_Settings.midiOutputPorts.empty())
                {
                    AddMIDIOutputMenu(popup);
                }
            }
            if (m_Slot != nullptr)
            {
                popup.AddActionItem(audioIOItem.get(), false, nullptr);
            }
            popup.AddSeparator();
            // The item was added near the top. Later items are only appended, so the index kept
            // from then still points at it.
            if (bypassIndex != -1)
            {
                Plugin::IAudioPlugin* slotPlugin = SlotValuePlugin(slotValue);
                popup.SetItemChecked(bypassIndex,
                                     slotPlugin != nullptr && slotPlugin->GetAudioProcessor().GetBypass());
            }
            if (m_CustomNameString != nullptr && m_NameString != nullptr)
            {
                popup.AddActionItem(renameItem.get(), false, nullptr);
            }
        }
        popup.SetItemChecked(popup.AddActionItem(trackUndoItem.get(), false, nullptr), m_TrackUndo);

        if (m_Widget != nullptr)
        {
            // Stored before the popup opens because Rename, which may run from it, places its
            // dialog at the same point.
            m_MenuPosition = GUI::NativeGUIUtils::GetMousePosition();
            popup.Popup(m_Widget, m_MenuPosition);
        }

        if (directoryMenu != nullptr)
        {
            // Undone while the holder is still referenced. A connection left on the shared menu
            // would let a later selection made through another user of that menu reach this
            // action.
            directoryMenu->GetMenu().GetItemSelectedEvent().DisconnectAll(&m_SelectCommand);
            directoryMenu->GetBuilder().Disconnect();
        }
        // The popup goes first: its items borrow the fixed items, and the shared menu, which it does
        // not own, only leaves it.
    }
    if (directoryMenu != nullptr)
    {
        directoryMenu->Release();
    }
}

// Loads the file whose path the directory menu left in m_SelectedPath. The load runs first, then
// the slot's parameter assignments are dropped, since they refer to parameters by index and those
// indices need not mean the same in another plug-in.
void CLoadAudioPluginAction::LoadSelectedFile()
{
    if (m_LoadAction == nullptr)
    {
        return;
    }
    const char* path = m_SelectedPath.GetValue();
    // A null string is passed on as an empty path, so the load action gets a valid pointer in
    // either case.
    m_LoadAction->SetFilePath(path != nullptr ? path : "");
    m_LoadAction->Execute();
    UpdateMapping(-1);
    // With an editor window already created, this report is skipped.
    if (m_EditorWindow == nullptr || !m_EditorWindow->IsCreated())
    {
        ReportLoad(true, true);
    }
}

// Asks for the opposite of the present visibility, through the same ReportLoad call that follows a
// load.
void CLoadAudioPluginAction::ToggleEditor()
{
    ReportLoad(!EditorShouldBeVisible(), true);
}

// Brings up the editor first if there is no created window, then centres it and puts it in front.
void CLoadAudioPluginAction::CenterEditor()
{
    if (m_EditorWindow == nullptr || !m_EditorWindow->IsCreated())
    {
        ShowEditor(true, true);
    }
    // Tested again because ShowEditor may have set the pointer, or may have left it null.
    if (m_EditorWindow != nullptr)
    {
        m_EditorWindow->CenterOnScreen();
        ShowWindowInFront();
    }
}

// Reads the plug-in from the slot again instead of relying on what the menu saw. The processor is
// switched first and the parameter follows with the same state: with bypass off, SetBypass(true)
// is called and 1.0 is written.
void CLoadAudioPluginAction::ToggleBypass()
{
    Plugin::IAudioPlugin* plugin = SlotValuePlugin(ReadSlotValue());
    if (plugin == nullptr)
    {
        return;
    }
    Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
    const bool bypass = !processor.GetBypass();
    processor.SetBypass(bypass);
    // A plain change: the host records bypass as the processor reports it, not as a user gesture.
    WriteParam(m_BypassParam, bypass ? 1.0 : 0.0, false);
}

void CLoadAudioPluginAction::Cut()
{
    // The slot is copied before it is emptied: clearing first would copy nothing.
    Copy();
    ClearSlot();
}

// Returns the slot to "no plug-in" and clears what belonged to the old one: its parameter
// assignments and its custom name. Cut relies on this as its second half.
void CLoadAudioPluginAction::ClearSlot()
{
    if (m_Slot == nullptr)
    {
        return;
    }
    UpdateMapping(-1);
    WriteString(m_CustomNameString, "");
    m_Slot->BeginCapture();
    // An empty slot is expressed by a value of the empty type, written between BeginCapture and
    // EndCapture as one gesture.
    m_Slot->SetValue(DataModel::Objects::CEmptyDynamicPropertyValue());
    m_Slot->EndCapture();
}

void CLoadAudioPluginAction::Rename()
{
    if (m_CustomNameString == nullptr || m_Widget == nullptr)
    {
        return;
    }
    // The old dialog is destroyed before the new one is constructed. Assigning the new one alone
    // would build it while the old one still existed on the same string.
    m_RenameDialog.reset();
    m_RenameDialog = std::make_unique<DataModel::GUIWidgets::CGUISysStringFineEditDialog>(m_CustomNameString);
    m_RenameDialog->SetEditBoxWidth(kRenameDialogWidth);
    // Hidden while it is created and moved, so it does not flash up at another place before it
    // reaches the menu's position.
    m_RenameDialog->Show(false);
    m_RenameDialog->Create(m_Widget->GetNativeWindow());
    m_RenameDialog->SetPosition(m_MenuPosition);
    m_RenameDialog->ShowTopmost();
    m_RenameDialog->Show(true);
    m_RenameDialog->RunModal(0);
}

void CLoadAudioPluginAction::ToggleTrackUndo()
{
    // The member changes first and the parameter is written from it, so the check mark of the next
    // menu and the parameter agree. Unlike the bypass change, this write is flagged as a user
    // gesture.
    m_TrackUndo = !m_TrackUndo;
    WriteParam(m_TrackUndoParam, m_TrackUndo ? 1.0 : 0.0, true);
}

} // namespace Morvane::Audio::PluginHost
