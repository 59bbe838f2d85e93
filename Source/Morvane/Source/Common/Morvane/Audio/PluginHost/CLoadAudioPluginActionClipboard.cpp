// The plug-in menu's clipboard items and its audio I/O item.

#include "Morvane/Audio/Plugin/CAudioPluginIOWindow.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/CPluginEditorWindow.h"
#include "Morvane/Core/IConstBuffer.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/CObjectClipboard.h"
#include "Morvane/Serialization/TStdContainerSerializer.h"
#include "Morvane/System/CClipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Audio::PluginHost
{

namespace
{
// Named apart: the action's files are compiled together in one unit.
namespace ClipboardItems
{

namespace Ids = Runtime::TypeIds;

// A copied slot value travels under the slot interface's identifier with an empty category.
constexpr const char* kSlotValueTypeName = Ids::Audio::PluginHost::IAudioPluginPropertyValue::GUID;
constexpr const char* kSlotValueCategory = "";
// The custom name travels as raw text under the category "PluginName" and the text type's identifier.
constexpr const char* kNameTypeName = Ids::CharPointer::GUID;
constexpr const char* kNameCategory = "PluginName";
// The mapped parameters travel as a list of ints under their category alone.
constexpr const char* kParamsMapCategory = CLoadAudioPluginAction::kParamsMapClipboardCategory;
constexpr const char* kParamsMapItemPrefix = "item";
constexpr const char* kIncompleteMappingHeading = "Incomplete Parameter Mapping";
constexpr const char* kIncompleteMappingText =
    "Could not map all parameters: all controls are already assigned.";
constexpr const char* kAudioIOTitleSuffix = " Audio I/O";

using IndexList = std::vector<std::int32_t>;

// The text of the clipboard's custom name: its bytes up to the first zero, or up to the end of the data
// when another writer left none; empty when the clipboard holds no such entry.
std::string ReadClipboardName(const System::IClipboard& clipboard)
{
    Core::CCharString format;
    Serialization::MakeObjectClipboardFormatName(kNameTypeName, kNameCategory, format);
    const std::unique_ptr<Core::IConstBuffer> data(clipboard.GetData(format.GetString()));
    if (data == nullptr || data->GetData() == nullptr || data->GetSize() == 0)
    {
        return std::string();
    }
    const char* bytes = static_cast<const char*>(data->GetData());
    const void* zero = std::memchr(bytes, 0, data->GetSize());
    const std::size_t length = zero != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes)
                                   : static_cast<std::size_t>(data->GetSize());
    return std::string(bytes, length);
}

// A published channel count rounded to the nearest integer (0.5 added, then truncated), kept within
// what an I/O map can address: the window lists one item per host channel.
std::int32_t RoundedChannelCount(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    const double rounded = std::trunc(value + 0.5);
    return static_cast<std::int32_t>(
        std::clamp(rounded, 0.0, static_cast<double>(DSP::CProcessorIOMap::kMaxCount)));
}

// A reference on the slot value's plug-in while the modal I/O window shows its processor: the slot may
// change under the window.
class CHeldSlotPlugin
{
public:
    explicit CHeldSlotPlugin(IAudioPluginPropertyValue::PluginItem* item) : m_Item(item)
    {
        if (m_Item != nullptr)
        {
            m_Item->AddRef();
        }
    }
    CHeldSlotPlugin(const CHeldSlotPlugin&) = delete;
    CHeldSlotPlugin& operator=(const CHeldSlotPlugin&) = delete;
    ~CHeldSlotPlugin()
    {
        if (m_Item != nullptr)
        {
            m_Item->Release();
        }
    }
    IAudioPluginPropertyValue::PluginItem* GetItem() const { return m_Item; }
    Plugin::IAudioPlugin* Get() const { return m_Item != nullptr ? m_Item->Get() : nullptr; }

private:
    IAudioPluginPropertyValue::PluginItem* m_Item;
};

} // namespace ClipboardItems
} // namespace

void CLoadAudioPluginAction::Copy()
{
    const IAudioPluginPropertyValue* value = ReadSlotValue();
    if (value == nullptr)
    {
        return;
    }
    System::IClipboard& system = System::GetSystemClipboard();
    Serialization::CObjectClipboard clipboard(&system);
    clipboard.Clear();
    clipboard.CopyTyped(*value, ClipboardItems::kSlotValueTypeName, ClipboardItems::kSlotValueCategory);

    const char* name = m_CustomNameString != nullptr ? m_CustomNameString->GetValue() : nullptr;
    if (name != nullptr && name[0] != '\0')
    {
        Core::CCharString format;
        Serialization::MakeObjectClipboardFormatName(ClipboardItems::kNameTypeName,
                                                     ClipboardItems::kNameCategory, format);
        // The zero byte goes with the text, as readers of other installations expect it.
        system.SetData(name, static_cast<std::int32_t>(std::strlen(name) + 1), format.GetString());
    }

    const ClipboardItems::IndexList mapped = MappedParameterIndices();
    if (!mapped.empty())
    {
        const Serialization::TStdContainerSerializer<ClipboardItems::IndexList> list(
            &mapped, ClipboardItems::kParamsMapItemPrefix);
        clipboard.Copy(list, nullptr, ClipboardItems::kParamsMapCategory);
    }
}

std::vector<std::int32_t> CLoadAudioPluginAction::MappedParameterIndices() const
{
    std::vector<std::int32_t> indices;
    const CParamsMappingTable* table = ReadMappingTable();
    if (table == nullptr || m_SlotIndex == -1)
    {
        return indices;
    }
    for (const CParamsMappingTable::PluginParamIndex& entry : table->GetEntries())
    {
        // A free entry maps nothing, whatever index it still carries.
        if (entry.pluginPropIndex == m_SlotIndex && !entry.IsFree())
        {
            indices.push_back(entry.paramIndex);
        }
    }
    return indices;
}

void CLoadAudioPluginAction::Paste()
{
    PasteSlotValue();
}

bool CLoadAudioPluginAction::PasteSlotValue()
{
    if (m_Slot == nullptr)
    {
        return false;
    }
    System::IClipboard& system = System::GetSystemClipboard();
    const Serialization::CObjectClipboard clipboard(&system);
    const std::unique_ptr<IAudioPluginPropertyValue> value(
        static_cast<IAudioPluginPropertyValue*>(clipboard.CreatePastedObject(
            ClipboardItems::kSlotValueTypeName, ClipboardItems::kSlotValueCategory)));
    if (value == nullptr)
    {
        return false;
    }
    // Connected before it reads the data: reading loads the plug-in it names, for the host's set-up.
    InitNewSlotValue(*value);
    if (!clipboard.Paste(*value, ClipboardItems::kSlotValueTypeName, ClipboardItems::kSlotValueCategory))
    {
        return false;
    }
    UpdateMapping(-1);
    if (m_CustomNameString != nullptr)
    {
        WriteString(m_CustomNameString, ClipboardItems::ReadClipboardName(system).c_str());
    }
    // A plain set: the paste is not recorded as a gesture of the slot.
    m_Slot->SetValue(*value);
    if (m_EditorWindow == nullptr || !m_EditorWindow->IsCreated())
    {
        ReportLoad(true, true);
    }
    // The slot keeps its own copy; the pasted value goes with the handler.
    return true;
}

void CLoadAudioPluginAction::PasteWithMap()
{
    // Mapping a list onto a slot whose paste failed would toggle the mappings of the plug-in it kept.
    if (!PasteSlotValue() || m_MappingProperty == nullptr)
    {
        return;
    }
    ClipboardItems::IndexList indices;
    Serialization::TStdContainerDeSerializer<std::int32_t, ClipboardItems::IndexList> list(
        &indices, ClipboardItems::kParamsMapItemPrefix);
    const Serialization::CObjectClipboard clipboard(&System::GetSystemClipboard());
    if (!clipboard.Paste(list, nullptr, ClipboardItems::kParamsMapCategory))
    {
        return;
    }
    m_MappingProperty->BeginCapture();
    const CParamsMappingTable* current = ReadMappingTable();
    CParamsMappingTable copy = current != nullptr ? *current : CParamsMappingTable();
    bool anyMapped = false;
    bool lastMapped = true;
    for (const std::int32_t index : indices)
    {
        lastMapped = EditMappingTable(copy, index);
        if (!lastMapped)
        {
            break;
        }
        anyMapped = true;
    }
    if (anyMapped)
    {
        m_MappingProperty->SetValue(copy);
    }
    m_MappingProperty->EndCapture();
    // The box waits for the gesture's end: a modal box must not hold the mapping property captured.
    if (!lastMapped && m_Widget != nullptr)
    {
        GUI::NativeGUIUtils::ShowErrorMessage(m_Widget->GetNativeHandle(),
                                              ClipboardItems::kIncompleteMappingText,
                                              ClipboardItems::kIncompleteMappingHeading);
    }
}

std::int32_t CLoadAudioPluginAction::AudioIOChannelLimit(const Plugin::IAudioProcessor& processor) const
{
    if (m_ConnectedInputs == nullptr && m_ConnectedOutputs == nullptr)
    {
        // A host that publishes no counts offers as many channels as the plug-in itself has.
        const DSP::IProcessInfo& info = processor.GetProcessInfo();
        return std::clamp(std::max(info.GetInputs().GetCount(), info.GetOutputs().GetCount()), 0,
                          DSP::CProcessorIOMap::kMaxCount);
    }
    const std::int32_t inputs =
        m_ConnectedInputs != nullptr ? ClipboardItems::RoundedChannelCount(m_ConnectedInputs->GetValue()) : 0;
    const std::int32_t outputs = m_ConnectedOutputs != nullptr
                                     ? ClipboardItems::RoundedChannelCount(m_ConnectedOutputs->GetValue())
                                     : 0;
    return std::max(inputs, outputs);
}

void CLoadAudioPluginAction::EditAudioIO()
{
    if (m_Slot == nullptr)
    {
        return;
    }
    const auto* value = static_cast<const IAudioPluginPropertyValue*>(m_Slot->GetValue().GetInterface(
        ClipboardItems::Ids::Audio::PluginHost::IAudioPluginPropertyValue::GUID));
    if (value == nullptr)
    {
        return;
    }
    const ClipboardItems::CHeldSlotPlugin plugin(value->GetPluginItem());
    if (plugin.Get() == nullptr)
    {
        return;
    }
    DSP::CProcessorIOMap map(value->GetIOMap());
    Plugin::IAudioProcessor& processor = plugin.Get()->GetAudioProcessor();
    const std::int32_t limit = AudioIOChannelLimit(processor);
    Core::CCharString title;
    const char* customName = m_CustomNameString != nullptr ? m_CustomNameString->GetValue() : nullptr;
    title = customName != nullptr && customName[0] != '\0' ? customName : value->GetPluginName();
    title.Append(ClipboardItems::kAudioIOTitleSuffix);
    bool confirmed = false;
    {
        Plugin::CAudioPluginIOWindow window(map, processor, limit, limit);
        window.SetTitle(title.GetString());
        confirmed = window.Run(m_Widget);
    }
    // The window was modal: the action may have let the slot go, or the slot may hold another plug-in
    // than the one the user wired.
    if (!confirmed || m_Slot == nullptr)
    {
        return;
    }
    value = static_cast<const IAudioPluginPropertyValue*>(m_Slot->GetValue().GetInterface(
        ClipboardItems::Ids::Audio::PluginHost::IAudioPluginPropertyValue::GUID));
    if (value == nullptr || value->GetPluginItem() != plugin.GetItem() || !map.Differs(value->GetIOMap()))
    {
        return;
    }
    ReloadSlotWithIOMap(*value, map);
}

void CLoadAudioPluginAction::ReloadSlotWithIOMap(const IAudioPluginPropertyValue& value,
                                                 const DSP::CProcessorIOMap& map)
{
    Serialization::CMemDataObject state;
    if (!value.Serialize(state))
    {
        return;
    }
    const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> reloaded(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(Runtime::CreateObject(
            value.GetClassId(), ClipboardItems::Ids::DataModel::Objects::IDynamicPropertyValue::GUID)));
    if (reloaded == nullptr)
    {
        return;
    }
    InitNewSlotValue(*reloaded);
    if (!reloaded->DeSerialize(state))
    {
        return;
    }
    auto* slotValue = static_cast<IAudioPluginPropertyValue*>(
        reloaded->GetInterface(ClipboardItems::Ids::Audio::PluginHost::IAudioPluginPropertyValue::GUID));
    if (slotValue == nullptr)
    {
        return;
    }
    slotValue->SetIOMap(map);
    WriteSlotInOneGesture(*reloaded);
}

} // namespace Morvane::Audio::PluginHost
