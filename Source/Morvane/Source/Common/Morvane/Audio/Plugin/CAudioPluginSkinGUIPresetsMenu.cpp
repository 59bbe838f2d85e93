// The editor's presets menu: the factory and user presets as folder sub-menus, numbered by MIDI bank
// and program while program change is on, the program-change channel and the preset file commands.

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/IPresetsManager.h"
#include "Morvane/Containers/IFolder.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/NativeGUIUtils.h"

#include <cstdio>
#include <string>

namespace Morvane::Audio::Plugin
{

namespace
{

// Shown greyed out, both as a placeholder in the presets menu itself and inside a sub-menu made
// for an empty folder.
constexpr const char* kNoPresetsItem = "(None)";
constexpr const char* kProgramChangeMenuTitle = "MIDI Program Change";
// The program-change channels: -1 off, 0 every channel, then the channels 1 to 16.
constexpr int kFirstProgramChangeChannel = -1;
// Together with the first channel this spans 18 menu items, since -1 and 0 come before the sixteen
// numbered channels.
constexpr int kLastProgramChangeChannel = 16;
// A MIDI program number has seven bits, so 0 to 127 can be sent. Presets past that are still
// listed, but without a number.
constexpr int kLastNumberedProgram = 127;

using PresetCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, IPreset*>>;
using ChannelCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, int>>;

// Adds an owned action item that runs the command.
int AddCommandItem(GUI::IMenu& menu, const char* title, Core::ICommand* command)
{
    // The true passed here and to AddActionItem marks this heap-made pair as owned; the editor's
    // own member actions are added with false instead. The result is the item's position, which
    // the preset list needs for its check mark.
    auto* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(title);
    return menu.AddActionItem(action, true, nullptr);
}

void AddDisabledItem(GUI::IMenu& menu, const char* title)
{
    // An item without a command, disabled through the position that AddItem returns.
    menu.SetItemEnabled(menu.AddItem(title, nullptr), false);
}

// Runs one or two integers through a printf format. The longest format used here, two full-width
// integers with "/" and " - ", needs 26 characters and fits the 32; anything longer would be cut
// off by snprintf. A format with a single conversion ignores the second argument.
std::string Formatted(const char* format, int first, int second = 0)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}

} // namespace

// The menu is built anew at each opening, so it shows the presets, the current one and the channel
// as they are now. The mouse position is taken before the filling, which rescans the user presets,
// so a pointer that moves meanwhile does not shift the menu.
void CAudioPluginSkinGUI::OpenPresetsMenu()
{
    GUI::CPopupMenu menu;
    const Core::C2DPoint where = GUI::NativeGUIUtils::GetMousePosition();
    FillPresetsMenu(menu);
    menu.Popup(&m_SkinWidget, where);
}

// Adds the factory tree as one sub-menu, the user tree directly in the menu, then the channel
// choice and the preset commands. Without a presets manager the menu is left untouched; without
// settings or a state serializer just the part that depends on it is left out.
void CAudioPluginSkinGUI::FillPresetsMenu(GUI::IMenu& menu)
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (presets == nullptr)
    {
        return;
    }
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    // Channel 0 means every channel and therefore counts as on; -1 and missing settings both turn
    // the numbering off.
    const bool programChange = settings != nullptr && settings->GetProgramChangeChannel() >= 0;
    Containers::IVector<IPreset>& factory = presets->GetFactoryPresets();
    if (factory.GetCount() == 0 && presets->GetUserPresets().GetCount() == 0)
    {
        AddDisabledItem(menu, kNoPresetsItem);
    }
    presets->RescanUserPresets();
    // One index runs over both lists, factory presets first, and is read after the rescan. With 10
    // factory presets and a current index of 12, no factory item matches, and 12 - 10 = 2 checks
    // user item 2. An index of 4 checks factory item 4 and becomes -6, which matches no user item.
    int current = presets->GetCurrentPresetIndex();
    if (factory.GetCount() != 0)
    {
        // The whole factory tree is bank 0, its programs counted on through the nested folders. A
        // bank of -1 means no numbers.
        AddPresetFolderMenu(menu, presets->GetFactoryPresetsTree(), factory, programChange ? 0 : -1, 0,
                            current);
        current -= factory.GetCount();
    }
    // User banks start at 1, after the factory bank. With two top-level folders these become banks
    // 1 and 2, and presets lying loose beside them get bank 3, starting at program 0.
    AddPresetFolderItems(menu, presets->GetUserPresetsTree(), presets->GetUserPresets(),
                         programChange ? 1 : -1, 0, current, true);
    menu.AddSeparator();
    if (settings != nullptr)
    {
        auto* channels = new GUI::CMenu(kProgramChangeMenuTitle);
        AddCommandItem(*channels, "Disabled",
                       new ChannelCommand(this, &CAudioPluginSkinGUI::SetProgramChangeChannel, -1));
        AddCommandItem(*channels, "All Channels",
                       new ChannelCommand(this, &CAudioPluginSkinGUI::SetProgramChangeChannel, 0));
        for (int channel = 1; channel <= kLastProgramChangeChannel; ++channel)
        {
            AddCommandItem(*channels, Formatted("Channel %d", channel).c_str(),
                           new ChannelCommand(this, &CAudioPluginSkinGUI::SetProgramChangeChannel, channel));
        }
        // The channel comes from a preferences file the user may edit: a value outside the items
        // checks none.
        const int stored = settings->GetProgramChangeChannel();
        if (stored >= kFirstProgramChangeChannel && stored <= kLastProgramChangeChannel)
        {
            // Items were added in channel order from -1, so the position is the channel plus one:
            // -1 checks item 0, 0 checks item 1 and 16 checks item 17. Adding or reordering items
            // above breaks this mapping.
            channels->SetItemChecked(stored - kFirstProgramChangeChannel, true);
        }
        menu.AddSubMenu(channels, true);
        menu.AddSeparator();
    }
    if (m_Connections.GetStateSerializer() != nullptr)
    {
        menu.AddActionItem(&m_LoadPresetAction, false, nullptr);
        menu.AddActionItem(&m_RevertPresetAction, false, nullptr);
        menu.AddActionItem(&m_SavePresetAction, false, nullptr);
        menu.AddActionItem(&m_SavePresetAsAction, false, nullptr);
        menu.AddSeparator();
        menu.AddActionItem(&m_CopyPresetAction, false, nullptr);
        menu.AddActionItem(&m_PastePresetAction, false, nullptr);
        menu.AddSeparator();
        menu.AddActionItem(&m_SaveAsUserDefaultAction, false, nullptr);
        menu.AddActionItem(&m_ClearUserDefaultAction, false, nullptr);
    }
}

// Makes a sub-menu for the folder and returns how many presets it lists, nested ones included, so
// that the caller can go on numbering. The bank prefix, such as "002 - ", also appears on nested
// folders because they share their parent's bank. An empty folder returns 0 and uses up no program
// number.
int CAudioPluginSkinGUI::AddPresetFolderMenu(GUI::IMenu& menu, const Containers::IFolder<int>& folder,
                                             Containers::IVector<IPreset>& presets, int bank, int program,
                                             int current)
{
    std::string title = folder.GetName();
    if (bank != -1)
    {
        title = Formatted("%.3d - ", bank) + title;
    }
    auto* subMenu = new GUI::CMenu(title.c_str());
    menu.AddSubMenu(subMenu, true);
    if (folder.GetSubFolders().GetCount() == 0 && folder.GetItems().GetCount() == 0)
    {
        AddDisabledItem(*subMenu, kNoPresetsItem);
        return 0;
    }
    return AddPresetFolderItems(*subMenu, folder, presets, bank, program, current, false);
}

// Lists the sub-folders before the folder's own presets, calling back through AddPresetFolderMenu
// for each one. The numbering follows that same order, so moving the loops would change which
// program number a preset shows.
int CAudioPluginSkinGUI::AddPresetFolderItems(GUI::IMenu& menu, const Containers::IFolder<int>& folder,
                                              Containers::IVector<IPreset>& presets, int bank, int program,
                                              int current, bool topLevel)
{
    int listed = 0;
    const Containers::IVector<Containers::IFolder<int>>& subFolders = folder.GetSubFolders();
    for (int index = 0; index < subFolders.GetCount(); ++index)
    {
        const int count =
            AddPresetFolderMenu(menu, subFolders.GetItem(index), presets, bank, program, current);
        listed += count;
        // An empty top-level folder still takes a bank number.
        if (topLevel && bank != -1)
        {
            // Each top-level user folder is a bank of its own.
            ++bank;
            program = 0;
        }
        else
        {
            // Sub-folders with 3 and 4 presets leave program at 7 for the folder's own first
            // preset.
            program += count;
        }
    }
    const Containers::IVector<int>& items = folder.GetItems();
    for (int index = 0; index < items.GetCount(); ++index)
    {
        const int item = items.GetItem(index);
        // The tree stores indices into the preset list. One that does not fit the list is skipped
        // before the counters move, so it leaves no gap in the numbers.
        if (item < 0 || item >= presets.GetCount())
        {
            continue;
        }
        IPreset& preset = presets.GetItem(item);
        std::string label = preset.GetName();
        if (bank != -1 && program <= kLastNumberedProgram)
        {
            // Bank 1 and program 5 give "001/005 - " before the name.
            label = Formatted("%.3d/%.3d - ", bank, program) + label;
        }
        // Counted even when no number is shown, so once 127 is passed the rest of the bank stays
        // unnumbered.
        ++program;
        ++listed;
        const int added = AddCommandItem(
            menu, label.c_str(), new PresetCommand(this, &CAudioPluginSkinGUI::OnPresetChosen, &preset));
        // Compares the index in the preset list, not the program number, which depends on the
        // folder order.
        if (item == current)
        {
            menu.SetItemChecked(added, true);
        }
    }
    return listed;
}

// Runs when a preset item is picked. The load goes through LoadPresetUnderGuard rather than being
// called directly; the lambda holds just the pointer.
void CAudioPluginSkinGUI::OnPresetChosen(IPreset* preset)
{
    if (preset == nullptr)
    {
        return;
    }
    LoadPresetUnderGuard([preset] { preset->Load(); });
}

// Saved at once, as the menu has no confirming step. The bank and program numbers follow the new
// channel the next time the menu is filled.
void CAudioPluginSkinGUI::SetProgramChangeChannel(int channel)
{
    if (IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings())
    {
        settings->SetProgramChangeChannel(channel);
        settings->Save();
    }
}

} // namespace Morvane::Audio::Plugin
