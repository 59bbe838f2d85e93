// The "Params Map", "MIDI Input" and "MIDI Output" sub-menus of the plug-in menu and their handlers.

#include "Morvane/Audio/MIDI/CMIDIRoutingTable.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Morvane::Audio::PluginHost
{

namespace
{

using MIDIConnection = MIDI::CMIDIRoutingTable::MIDIConnection;
using ParameterCommand = Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, std::int32_t>>;
using MIDIInCommand =
    Core::TArgCommandWrapper<Core::TArgCommand<CLoadAudioPluginAction, CLoadAudioPluginAction::MIDIInSpec>>;

constexpr const char* kParamsMapTitle = "Params Map";
constexpr const char* kMapAllTitle = "Map All Params";
constexpr const char* kLearnOnTitle = "Learn Mode (On)";
constexpr const char* kLearnOffTitle = "Learn Mode (Off)";
constexpr const char* kResetTitle = "Reset All Assignments";
// Used when a control has a number but no parameter to name it: control 7 on a parameter "Gain"
// gives "Gain (Assign # 7)".
constexpr const char* kAssignPrefix = " (Assign # ";
constexpr const char* kMIDIInputTitle = "MIDI Input";
constexpr const char* kMIDIOutputTitle = "MIDI Output";
constexpr const char* kNoneTitle = "None";
constexpr const char* kAllInputsTitle = "All Inputs";
constexpr const char* kAllOutputsTitle = "All Outputs";
constexpr const char* kAllChannelsTitle = "All Channels";
constexpr const char* kChannelFormat = "Channel %d";
constexpr const char* kMappingFailedText = "Could not map parameter: all controls are already assigned.";
constexpr const char* kMappingFailedHeading = "Parameter Mapping Failed";
constexpr const char* kNotEnoughText = "Not enough controls for all parameters.";
constexpr const char* kNotEnoughWarningText =
    "All parameters could not be mapped: not enough controls available.";
constexpr const char* kNotEnoughHeading = "Not Enough Controls for All Parameters";
// Up to 20 parameters form a plain list; from 21 on they are put into columns of 20.
constexpr int kParamsColumnSize = 20;
// Channels 1 to 16 are the MIDI channels, and 0 stands for all of them. Arrays indexed by channel
// therefore need 17 places.
constexpr std::int32_t kLastChannel = 16;

// An item of a sub-menu, owned by the menu that takes it.
DataModel::Objects::CAction* NewSubMenuItem(const char* name, Core::ICommand* command)
{
    // The action takes over the command, so callers can pass one fresh from new and forget it.
    auto* item = new DataModel::Objects::CAction(command, true);
    item->GetInfo().SetName(name);
    return item;
}

// Adds the item and answers its index in the menu.
int AddSubMenuItem(GUI::IMenu& menu, const char* name, Core::ICommand* command, bool checked)
{
    const int index = menu.AddActionItem(NewSubMenuItem(name, command), true, nullptr);
    menu.SetItemChecked(index, checked);
    return index;
}

// Answers a pointer into the property's current value, or null without a property or when the
// value does not provide a routing table. The pointer must not be used after the property gets a
// new value, which is why edits work on a copy.
const MIDI::CMIDIRoutingTable* RoutingTableOf(const ModelDynamicObjects::CustomProperty* property)
{
    if (property == nullptr)
    {
        return nullptr;
    }
    return static_cast<const MIDI::CMIDIRoutingTable*>(
        property->GetValue().GetInterface(Runtime::TypeIds::Audio::MIDI::CMIDIRoutingTable::GUID));
}

// Which declared ports the routing table connects to or from one hosted slot, read once per menu.
struct SubMenusRouting
{
    // One flag per declared input port, set by a connection on any channel.
    std::vector<bool> inputSelected;
    // Per input port: channel 0 (every channel) to 16.
    std::vector<std::array<bool, kLastChannel + 1>> inputChannels;
    // One flag per declared output port; outputs are not split by channel.
    std::vector<bool> outputSelected;
};

// Turns the connection list into flags that the menus can index by port. The vectors get their
// full size before the table is looked at, so a missing table simply reads as nothing connected.
// Example: for slot 3 with two inputs, a connection from host port 1 to hosted slot 3 on channel 0
// sets inputSelected[1] and inputChannels[1][0].
SubMenusRouting ReadSubMenusRouting(const MIDI::CMIDIRoutingTable* table, std::int32_t slot,
                                    size_t inputCount, size_t outputCount)
{
    SubMenusRouting routing;
    routing.inputSelected.assign(inputCount, false);
    // The empty braces give each port an array with its 17 flags set to false.
    routing.inputChannels.assign(inputCount, {});
    routing.outputSelected.assign(outputCount, false);
    if (table == nullptr)
    {
        return routing;
    }
    for (const MIDIConnection& connection : table->GetConnections())
    {
        // Only connections between a declared port and this slot count: the handlers edit only
        // those, so a check mark never stands for a connection that its item cannot remove.
        const std::int32_t input = connection.sourceIndex;
        // The sign is tested before the cast to size_t; a negative index would otherwise turn into
        // a huge one.
        if (connection.sourceType == MIDI::CMIDIRoutingTable::kHostPort &&
            connection.destinationType == MIDI::CMIDIRoutingTable::kHostedSlot &&
            connection.destinationIndex == slot && input >= 0 && static_cast<size_t>(input) < inputCount)
        {
            routing.inputSelected[static_cast<size_t>(input)] = true;
            // A channel outside 0 to 16 still marks its port as connected, but it has no item to
            // check, and indexing with it would leave the array.
            if (connection.channel >= 0 && connection.channel <= kLastChannel)
            {
                routing.inputChannels[static_cast<size_t>(input)][static_cast<size_t>(connection.channel)] =
                    true;
            }
        }
        const std::int32_t output = connection.destinationIndex;
        // The reverse direction: here the slot is the source and the port the destination. The
        // connection's channel plays no part.
        if (connection.sourceType == MIDI::CMIDIRoutingTable::kHostedSlot && connection.sourceIndex == slot &&
            connection.destinationType == MIDI::CMIDIRoutingTable::kHostPort && output >= 0 &&
            static_cast<size_t>(output) < outputCount)
        {
            routing.outputSelected[static_cast<size_t>(output)] = true;
        }
    }
    return routing;
}

// False for an empty list.
bool AnyOf(const std::vector<bool>& flags)
{
    for (const bool flag : flags)
    {
        if (flag)
        {
            return true;
        }
    }
    return false;
}

// True for an empty list. The MIDI menus return early without ports, so "All Inputs" and "All
// Outputs" are never checked merely because nothing is declared.
bool AllOf(const std::vector<bool>& flags)
{
    for (const bool flag : flags)
    {
        if (!flag)
        {
            return false;
        }
    }
    return true;
}

// An input route runs from a host port to the hosted slot. The port can be -1 here, because the
// "None" item of the whole input menu passes it on for removal.
MIDIConnection InputConnection(std::int32_t port, std::int32_t slot, std::int32_t channel)
{
    return MIDIConnection(MIDI::CMIDIRoutingTable::kHostPort, port, MIDI::CMIDIRoutingTable::kHostedSlot,
                          slot, channel);
}

// An output route runs from the hosted slot to a host port, with the channel fixed at 0. Adding
// and removing both build it here, so the two describe a route in the same way.
MIDIConnection OutputConnection(std::int32_t port, std::int32_t slot)
{
    return MIDIConnection(MIDI::CMIDIRoutingTable::kHostedSlot, slot, MIDI::CMIDIRoutingTable::kHostPort,
                          port, 0);
}

// Edits a copy of the slot's routing table and writes it back in one gesture when the edit changed
// it; a missing table, one of another type and a slot without index are left alone.
template <class Edit>
void EditSubMenusRouting(ModelDynamicObjects::CustomProperty* property, std::int32_t slot, Edit edit)
{
    const MIDI::CMIDIRoutingTable* current = RoutingTableOf(property);
    if (current == nullptr || slot == -1)
    {
        return;
    }
    // The current table stays untouched while the edit runs. If the edit reports no change, the
    // copy is dropped and no capture is opened, so choosing an item that changes nothing leaves no
    // gesture behind.
    MIDI::CMIDIRoutingTable copy(*current);
    if (!edit(copy))
    {
        return;
    }
    property->BeginCapture();
    property->SetValue(copy);
    property->EndCapture();
}

// The ports a port argument stands for: every declared port for -1, else that one; none when it is
// not declared.
struct SubMenusPortRange
{
    // First port of a half-open range.
    std::int32_t first;
    // One past the last port; equal to first when the range is empty.
    std::int32_t end;
};

// With three declared ports, -1 gives {0, 3}, port 2 gives {2, 3}, and port 3 or -5 gives {0, 0},
// over which a loop runs zero times.
SubMenusPortRange PortsOf(std::int32_t port, size_t declared)
{
    const auto count = static_cast<std::int32_t>(declared);
    // Has to come before the range check, which would reject -1 as a negative port.
    if (port == -1)
    {
        return {0, count};
    }
    if (port < 0 || port >= count)
    {
        return {0, 0};
    }
    return {port, port + 1};
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The sub-menus

void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu& popup, const IAudioPluginPropertyValue& slotValue)
{
    IAudioPluginPropertyValue::PluginItem* pluginItem = slotValue.GetPluginItem();
    Plugin::IAudioPlugin* plugin = pluginItem != nullptr ? pluginItem->Get() : nullptr;
    // Stays null when the value has no loaded plug-in. The count is then 0, and the sub-menu is
    // still added but greyed out at the end.
    const Plugin::IAudioProcessor::ConstParameters* parameters =
        plugin != nullptr ? &plugin->GetAudioProcessor().GetConstParameters() : nullptr;
    const int count = parameters != nullptr ? parameters->GetCount() : 0;

    // The control each parameter is assigned to; a later entry for the same parameter wins.
    std::vector<int> assigned(static_cast<size_t>(count > 0 ? count : 0), -1);
    // Without a table the parameters stay at -1, meaning unassigned.
    if (const CParamsMappingTable* table = ReadMappingTable(); table != nullptr)
    {
        const CParamsMappingTable::Entries& entries = table->GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const std::int32_t parameter = entries[i].paramIndex;
            // The table covers several slots, so entries of other slots are skipped. The range
            // check protects the array from entries whose parameter this plug-in does not have.
            if (entries[i].pluginPropIndex == m_SlotIndex && parameter >= 0 && parameter < count)
            {
                // The position of an entry in the table is the number of its control: entry 7 with
                // parameter 2 of this slot makes assigned[2] equal 7.
                assigned[static_cast<size_t>(parameter)] = static_cast<int>(i);
            }
        }
    }

    auto* menu = new GUI::CMenu(kParamsMapTitle);
    const int menuIndex = popup.AddSubMenu(menu, true);
    AddSubMenuItem(*menu, kMapAllTitle,
                   new Core::TCommand<CLoadAudioPluginAction>(this, &CLoadAudioPluginAction::MapAllParams),
                   false);
    // The text names the present state, not the one that choosing the item leads to, and the check
    // mark says the same.
    AddSubMenuItem(*menu, m_LearnMode ? kLearnOnTitle : kLearnOffTitle,
                   new Core::TCommand<CLoadAudioPluginAction>(this, &CLoadAudioPluginAction::ToggleLearnMode),
                   m_LearnMode);
    // Uses the handler of the single parameters with -1 in place of an index, which clears the
    // slot's assignments.
    AddSubMenuItem(*menu, kResetTitle,
                   new ParameterCommand(this, &CLoadAudioPluginAction::ToggleParameterMapping, -1), false);
    menu->AddSeparator();

    const int columnSize = count > kParamsColumnSize ? kParamsColumnSize : 0;
    GUI::IMenu* column = nullptr;
    bool anyAssigned = false;
    for (int i = 0; i < count; ++i)
    {
        const int control = assigned[static_cast<size_t>(i)];
        // A copy of the name, since the control is appended to it for display only.
        Core::CCharString name(parameters->GetItem(i).GetInfo().GetName());
        // The control's number comes from the table and may lie beyond the known mapping
        // parameters or meet a null one. In those cases the branch below shows the number instead
        // of a name.
        if (control >= 0 && static_cast<size_t>(control) < m_MappingParams.size() &&
            m_MappingParams[static_cast<size_t>(control)] != nullptr)
        {
            name.Append(" (");
            name.Append(m_MappingParams[static_cast<size_t>(control)]->GetInfo().GetName());
            name.Append(")");
        }
        else if (control >= 0)
        {
            Core::CCharString number;
            number.Format("%d", control);
            name.Append(kAssignPrefix);
            name.Append(number);
            name.Append(")");
        }
        // Each item carries its own parameter index, so one handler serves the whole list.
        auto* item = NewSubMenuItem(
            name, new ParameterCommand(this, &CLoadAudioPluginAction::ToggleParameterMapping, i));
        // Answers the menu that really took the item: the sub-menu itself for a plain list, or a
        // column in it.
        GUI::IMenu* holder = AddGroupedMenuItem(*menu, item, column, columnSize);
        if (control < 0)
        {
            continue;
        }
        anyAssigned = true;
        // The item was just appended, so it is the last one of its holder.
        holder->SetItemChecked(holder->GetItemCount() - 1, true);
        // The column is checked too, so that an assignment can be found without opening each
        // column.
        if (holder != menu)
        {
            // The column that took the item is the last item of the menu.
            menu->SetItemChecked(menu->GetItemCount() - 1, true);
        }
    }
    popup.SetItemEnabled(menuIndex, count > 0);
    // The check mark climbs one level further, so the popup itself shows that the slot has
    // assignments.
    popup.SetItemChecked(menuIndex, anyAssigned);
}

void CLoadAudioPluginAction::AddMIDIInputMenu(GUI::IMenu& popup)
{
    const std::vector<Core::CCharString>& ports = m_Settings.midiInputPorts;
    // Nothing is added to the popup in this case, and the code below can rely on at least one
    // port.
    if (ports.empty())
    {
        return;
    }
    // The table is read once for the whole menu, and both directions are filled although only the
    // inputs are used here.
    const SubMenusRouting routing = ReadSubMenusRouting(RoutingTableOf(m_MIDIRoutingProperty), m_SlotIndex,
                                                        ports.size(), m_Settings.midiOutputPorts.size());
    const bool anySelected = AnyOf(routing.inputSelected);

    auto* menu = new GUI::CMenu(kMIDIInputTitle);
    const int menuIndex = popup.AddSubMenu(menu, true);
    // Port -1 with channel 0 is the whole-menu form of the route. "None" is checked exactly when
    // no declared input is connected to this slot.
    AddSubMenuItem(*menu, kNoneTitle,
                   new MIDIInCommand(this, &CLoadAudioPluginAction::RemoveMIDIInput, {-1, 0}), !anySelected);
    // AddMIDIInput turns -1 into the full list of declared ports. The check mark asks only that
    // each port has some connection, not that it is on all channels.
    AddSubMenuItem(*menu, kAllInputsTitle,
                   new MIDIInCommand(this, &CLoadAudioPluginAction::AddMIDIInput, {-1, 0}),
                   AllOf(routing.inputSelected));
    menu->AddSeparator();
    for (size_t p = 0; p < ports.size(); ++p)
    {
        const auto port = static_cast<std::int32_t>(p);
        const bool selected = routing.inputSelected[p];
        // Index 0 is the "All Channels" flag; 1 to 16 are the single channels.
        const auto& channels = routing.inputChannels[p];
        auto* portMenu = new GUI::CMenu(ports[p]);
        const int portIndex = menu->AddSubMenu(portMenu, true);
        menu->SetItemChecked(portIndex, selected);
        // Limited to this port, unlike the "None" one level up, which passes -1.
        AddSubMenuItem(*portMenu, kNoneTitle,
                       new MIDIInCommand(this, &CLoadAudioPluginAction::RemoveMIDIInput, {port, 0}),
                       !selected);
        // Chooses AddMIDIInput whether checked or not, so this item does not toggle; "None" is the
        // way back.
        AddSubMenuItem(*portMenu, kAllChannelsTitle,
                       new MIDIInCommand(this, &CLoadAudioPluginAction::AddMIDIInput, {port, 0}),
                       channels[0]);
        portMenu->AddSeparator();
        for (std::int32_t c = 1; c <= kLastChannel; ++c)
        {
            // The flag picks the handler as well as the check mark, so a channel item acts as a
            // switch. If channel 5 of port 1 is connected, its item is checked and removes {1, 5};
            // if not, it adds that route.
            const bool on = channels[static_cast<size_t>(c)];
            Core::CCharString title;
            title.Format(kChannelFormat, c);
            AddSubMenuItem(*portMenu, title,
                           new MIDIInCommand(this,
                                             on ? &CLoadAudioPluginAction::RemoveMIDIInput
                                                : &CLoadAudioPluginAction::AddMIDIInput,
                                             {port, c}),
                           on);
        }
    }
    popup.SetItemChecked(menuIndex, anySelected);
}

void CLoadAudioPluginAction::AddMIDIOutputMenu(GUI::IMenu& popup)
{
    const std::vector<Core::CCharString>& ports = m_Settings.midiOutputPorts;
    if (ports.empty())
    {
        return;
    }
    // Same reading as for the inputs, with the output flags used this time.
    const SubMenusRouting routing = ReadSubMenusRouting(RoutingTableOf(m_MIDIRoutingProperty), m_SlotIndex,
                                                        m_Settings.midiInputPorts.size(), ports.size());
    const bool anySelected = AnyOf(routing.outputSelected);

    auto* menu = new GUI::CMenu(kMIDIOutputTitle);
    const int menuIndex = popup.AddSubMenu(menu, true);
    // ParameterCommand fits here because an output route needs a single number, the port; -1
    // addresses them all.
    AddSubMenuItem(*menu, kNoneTitle,
                   new ParameterCommand(this, &CLoadAudioPluginAction::RemoveMIDIOutput, -1), !anySelected);
    AddSubMenuItem(*menu, kAllOutputsTitle,
                   new ParameterCommand(this, &CLoadAudioPluginAction::AddMIDIOutput, -1),
                   AllOf(routing.outputSelected));
    menu->AddSeparator();
    for (size_t p = 0; p < ports.size(); ++p)
    {
        // As with the input channels, a connected port gets the removing handler and an
        // unconnected one the adding handler.
        const bool selected = routing.outputSelected[p];
        AddSubMenuItem(*menu, ports[p],
                       new ParameterCommand(this,
                                            selected ? &CLoadAudioPluginAction::RemoveMIDIOutput
                                                     : &CLoadAudioPluginAction::AddMIDIOutput,
                                            static_cast<std::int32_t>(p)),
                       selected);
    }
    popup.SetItemChecked(menuIndex, anySelected);
}

// ---------------------------------------------------------------------------------------------------
// Parameter mapping

void CLoadAudioPluginAction::ToggleParameterMapping(std::int32_t parameterIndex)
{
    // Checked first, so that a missing mapping property ends quietly instead of being reported as
    // a lack of free controls.
    if (m_MappingProperty == nullptr)
    {
        return;
    }
    // UpdateMapping does the work, and its false result means that the parameter got no control.
    // The message needs the widget as its parent; without a widget the failure stays silent.
    if (!UpdateMapping(parameterIndex) && m_Widget != nullptr)
    {
        GUI::NativeGUIUtils::ShowErrorMessage(m_Widget->GetNativeHandle(), kMappingFailedText,
                                              kMappingFailedHeading);
    }
}

void CLoadAudioPluginAction::MapAllParams()
{
    if (m_MappingProperty == nullptr)
    {
        return;
    }
    // Opened before the table is read and closed after the single SetValue, so clearing and
    // mapping the whole slot form one gesture on this property.
    m_MappingProperty->BeginCapture();
    const CParamsMappingTable* current = ReadMappingTable();
    // Edits go to a copy, which starts empty when there is no table yet.
    CParamsMappingTable copy = current != nullptr ? *current : CParamsMappingTable();
    // Frees the slot's own controls first, so they are available again for the mapping below.
    EditMappingTable(copy, -1);

    bool complete = true;
    const IAudioPluginPropertyValue* slotValue = ReadSlotValue();
    IAudioPluginPropertyValue::PluginItem* pluginItem =
        slotValue != nullptr ? slotValue->GetPluginItem() : nullptr;
    Plugin::IAudioPlugin* plugin = pluginItem != nullptr ? pluginItem->Get() : nullptr;
    // Without a slot index or a loaded plug-in nothing can be mapped. The flag then stays true, no
    // warning appears, and only the clearing is written.
    if (m_SlotIndex != -1 && plugin != nullptr)
    {
        const int count = plugin->GetAudioProcessor().GetConstParameters().GetCount();
        // Stops at the first parameter that finds no control. With 10 free controls and 12
        // parameters, indices 0 to 9 succeed, index 10 fails and index 11 is not tried.
        for (int i = 0; i < count && complete; ++i)
        {
            complete = EditMappingTable(copy, i);
        }
    }
    // Where there is a message string, the notice goes there and no box appears; the box is only
    // the fallback.
    if (!complete && m_MessageString != nullptr)
    {
        m_MessageString->BeginCapture();
        m_MessageString->SetValue(kNotEnoughText);
        m_MessageString->EndCapture();
    }
    // What could be mapped is kept, and the slot's old entries are freed, even when nothing fitted.
    m_MappingProperty->SetValue(copy);
    m_MappingProperty->EndCapture();

    // The warning waits for the gesture's end: a modal box must not hold the mapping property captured.
    if (!complete && m_MessageString == nullptr && m_Widget != nullptr)
    {
        GUI::NativeGUIUtils::ShowWarningMessage(m_Widget->GetNativeHandle(), kNotEnoughWarningText,
                                                kNotEnoughHeading);
    }
}

void CLoadAudioPluginAction::ToggleLearnMode()
{
    SetLearnMode(!m_LearnMode);
}

// ---------------------------------------------------------------------------------------------------
// MIDI routing

void CLoadAudioPluginAction::RemoveMIDIInput(MIDIInSpec route)
{
    // Port and channel go to the table unchecked, since a removal creates no route. The result of
    // RemoveConnections decides whether the table is written back.
    EditSubMenusRouting(
        m_MIDIRoutingProperty, m_SlotIndex,
        [&](MIDI::CMIDIRoutingTable& table)
        { return table.RemoveConnections(InputConnection(route.port, m_SlotIndex, route.channel)); });
}

void CLoadAudioPluginAction::AddMIDIInput(MIDIInSpec route)
{
    // Only declared ports and real channels: a connection to anything else would route nothing.
    if (route.channel < 0 || route.channel > kLastChannel)
    {
        return;
    }
    // An undeclared port gives an empty range, so the edit adds nothing, returns false and the
    // property stays as it is.
    const SubMenusPortRange ports = PortsOf(route.port, m_Settings.midiInputPorts.size());
    // The ports are added within one edit, so "All Inputs" is a single gesture however many ports
    // there are.
    EditSubMenusRouting(
        m_MIDIRoutingProperty, m_SlotIndex,
        [&](MIDI::CMIDIRoutingTable& table)
        {
            bool added = false;
            for (std::int32_t port = ports.first; port < ports.end; ++port)
            {
                // The call stands before the "||" on purpose: the other way round, the first
                // success would short-circuit and the remaining ports would not be added.
                added = table.AddConnection(InputConnection(port, m_SlotIndex, route.channel)) || added;
            }
            return added;
        });
}

void CLoadAudioPluginAction::RemoveMIDIOutput(std::int32_t port)
{
    // Passes -1 on as it is for the "None" item, without going through PortsOf.
    EditSubMenusRouting(m_MIDIRoutingProperty, m_SlotIndex,
                        [&](MIDI::CMIDIRoutingTable& table)
                        { return table.RemoveConnections(OutputConnection(port, m_SlotIndex)); });
}

void CLoadAudioPluginAction::AddMIDIOutput(std::int32_t port)
{
    // Resolved before the edit, so -1 becomes the declared output ports and no connection is ever
    // added for port -1 itself.
    const SubMenusPortRange ports = PortsOf(port, m_Settings.midiOutputPorts.size());
    EditSubMenusRouting(m_MIDIRoutingProperty, m_SlotIndex,
                        [&](MIDI::CMIDIRoutingTable& table)
                        {
                            bool added = false;
                            for (std::int32_t p = ports.first; p < ports.end; ++p)
                            {
                                // AddConnection again comes first, so that it runs for each port
                                // even after one has been added.
                                added = table.AddConnection(OutputConnection(p, m_SlotIndex)) || added;
                            }
                            return added;
                        });
}

} // namespace Morvane::Audio::PluginHost
