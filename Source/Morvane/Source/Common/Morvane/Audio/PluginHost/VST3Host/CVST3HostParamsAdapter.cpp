/*
 * Translates between the plain values the framework works with and the normalized values the
 * controller and audio processor use. A framework change goes through SetValue to the value slot,
 * the controller and then the event; a plug-in edit enters at ReceiveEdit, which stores it and
 * notifies the matching adapter. Both paths write the same slots and raise the same change count.
 * The adapters hold plain pointers to the controller and the slots, so the collection has to
 * outlive their use and clears them in Detach before releasing the controller.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostParamsAdapter.h"

#include "Platform/VST3/UTF16.h"

#include <algorithm>
#include <cstring>

using namespace MvPlatform;

namespace Morvane::Audio::VST3Host
{

namespace
{

// Returns a new[] copy with its terminator, which the receiver must free with delete[]; empty text
// becomes null.
char* NewText(const std::string& text)
{
    if (text.empty())
    {
        return nullptr;
    }
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

CVST3HostParamAdapter::CVST3ParamInfoAdapter::CVST3ParamInfoAdapter(const CVST3HostParamAdapter& owner)
    : m_Owner(owner)
{
}

DataModel::Objects::ParamType CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetType() const
{
    // One step means two states, hence Boolean; 0 or fewer is continuous; 4 steps, for example,
    // give Integer.
    const int32 steps = m_Owner.m_ParameterInfo.stepCount;
    if (steps == 1)
    {
        return DataModel::Objects::Boolean;
    }
    return steps <= 0 ? DataModel::Objects::Real : DataModel::Objects::Integer;
}

const DataModel::Objects::IParamPositionMapper* CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetPositionMapper() const
{
    return &m_Owner.m_PositionMapper;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMin() const
{
    IEditController* controller = m_Owner.m_Controller;
    // The range is found by converting the normalized ends: a parameter running from -60 to 12
    // gives -60 here and 12 in GetMax.
    return controller ? controller->normalizedParamToPlain(m_Owner.m_ParameterInfo.id, 0.0) : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetDefault() const
{
    IEditController* controller = m_Owner.m_Controller;
    return controller ? controller->normalizedParamToPlain(m_Owner.m_ParameterInfo.id,
                                                           m_Owner.m_ParameterInfo.defaultNormalizedValue)
                      : 0.0;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMax() const
{
    IEditController* controller = m_Owner.m_Controller;
    return controller ? controller->normalizedParamToPlain(m_Owner.m_ParameterInfo.id, 1.0) : 0.0;
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::ValueToText(double value, char*& text) const
{
    text = nullptr;
    IEditController* controller = m_Owner.m_Controller;
    if (!controller)
    {
        return;
    }
    const ParamID id = m_Owner.m_ParameterInfo.id;
    String128 buffer{};
    if (controller->getParamStringByValue(id, controller->plainParamToNormalized(id, value), buffer) == kResultOk)
    {
        // The plug-in may leave the buffer unterminated: only its 128 units are read.
        text = NewText(ConvertUTF16ToUTF8(buffer, 128));
        return;
    }
    // Reached when the controller gives no text of its own; the framework then formats the plain
    // value by type.
    DataModel::Objects::FormatParamValueText(value, text, GetType());
}

bool CVST3HostParamAdapter::CVST3ParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    IEditController* controller = m_Owner.m_Controller;
    if (!controller)
    {
        return false;
    }
    // A local, writable copy, because getParamValueByString takes a non-const pointer.
    std::u16string converted = ConvertUTF8ToUTF16(text);
    const ParamID id = m_Owner.m_ParameterInfo.id;
    ParamValue normalized = 0.0;
    if (controller->getParamValueByString(id, converted.data(), normalized) != kResultOk)
    {
        return false;
    }
    value = controller->normalizedParamToPlain(id, normalized);
    return true;
}

DataModel::Objects::IParamValueToText* CVST3HostParamAdapter::CVST3ParamInfoAdapter::Clone() const
{
    // The clone refers to the same owner and must not outlive it.
    return new CVST3ParamInfoAdapter(m_Owner);
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::Update()
{
    // The owner is held as const for the queries, but a refresh has to rewrite its
    // m_ParameterInfo.
    CVST3HostParamAdapter& owner = const_cast<CVST3HostParamAdapter&>(m_Owner);
    if (!owner.m_Controller)
    {
        return;
    }
    owner.m_Controller->getParameterInfo(owner.m_Index, owner.m_ParameterInfo);
    m_Name = ConvertUTF16ToUTF8(owner.m_ParameterInfo.title, 128);
    m_Unit = ConvertUTF16ToUTF8(owner.m_ParameterInfo.units, 128);
    m_Comment = m_Name;
}

double CVST3HostParamAdapter::CVST3PositionMapper::ValueToPosition(double value) const
{
    IEditController* controller = m_Owner.m_Controller;
    return controller ? controller->plainParamToNormalized(m_Owner.m_ParameterInfo.id, value) : 0.0;
}

double CVST3HostParamAdapter::CVST3PositionMapper::PositionToValue(double position) const
{
    IEditController* controller = m_Owner.m_Controller;
    return controller ? controller->normalizedParamToPlain(m_Owner.m_ParameterInfo.id, position) : 0.0;
}

DataModel::Objects::IParamPositionMapper* CVST3HostParamAdapter::CVST3PositionMapper::Clone() const
{
    return new CVST3PositionMapper(m_Owner);
}

CVST3HostParamAdapter::CVST3HostParamAdapter() : m_Info(*this), m_PositionMapper(*this)
{
}

void CVST3HostParamAdapter::Attach(IEditController* controller, std::int32_t index, std::atomic<double>* valueSlot,
                                   std::atomic<std::uint64_t>* changes)
{
    m_Controller = controller;
    m_Index = index;
    m_ValueSlot = valueSlot;
    m_Changes = changes;
    // Last, because Update reads the controller and index set above.
    m_Info.Update();
}

void CVST3HostParamAdapter::Clear()
{
    // m_ParameterInfo and the stored names stay, so the name, unit and type can still be read
    // after this.
    m_ValueSlot = nullptr;
    m_Changes = nullptr;
    m_Controller = nullptr;
}

double CVST3HostParamAdapter::GetValue() const
{
    if (!m_Controller)
    {
        return 0.0;
    }
    const ParamID id = m_ParameterInfo.id;
    return m_Controller->normalizedParamToPlain(id, m_Controller->getParamNormalized(id));
}

// Callers must have checked m_Controller; the slot may be absent.
void CVST3HostParamAdapter::HandToController(double normalized)
{
    if (m_ValueSlot)
    {
        m_ValueSlot->store(normalized, std::memory_order_relaxed);
        // The release increment follows the relaxed store, so a reader that acquires the new count
        // also sees the value.
        m_Changes->fetch_add(1, std::memory_order_release);
    }
    // If the controller answers with performEdit from inside this call, NotifyValueChanged finds
    // the depth at 1, not 0, and stays silent.
    m_NotifyDepth.fetch_add(1);
    m_Controller->setParamNormalized(m_ParameterInfo.id, normalized);
    m_NotifyDepth.fetch_sub(1);
}

void CVST3HostParamAdapter::SetValue(double value)
{
    if (!m_Controller)
    {
        return;
    }
    const ParamID id = m_ParameterInfo.id;
    const double normalized = m_Controller->plainParamToNormalized(id, value);
    // An exact comparison: setting 50 on a linear 0 to 100 parameter already at 0.5 ends here,
    // which stops a control and its parameter from echoing each other.
    if (normalized == m_Controller->getParamNormalized(id))
    {
        return;
    }
    HandToController(normalized);
    // The depth is back down by now, so the change that was silent inside the controller call is
    // reported once here.
    NotifyValueChanged();
}

void CVST3HostParamAdapter::SetValueSilently(double value)
{
    if (!m_Controller)
    {
        return;
    }
    HandToController(m_Controller->plainParamToNormalized(m_ParameterInfo.id, value));
}

void CVST3HostParamAdapter::NotifyValueChanged()
{
    // The raised depth also covers the listeners: one that sets this parameter again changes its
    // value but starts no nested event.
    if (m_NotifyDepth.fetch_add(1) == 0)
    {
        m_ValueChangedEvent.Notify();
    }
    m_NotifyDepth.fetch_sub(1);
}

void CVST3HostParamAdapter::BeginCapture()
{
    // The exchange lets just the first begin through: begin, begin, end, end fires one begin event
    // and one end event, since gestures are not counted.
    if (m_Capturing.exchange(1) == 0)
    {
        m_BeginCaptureEvent.Notify();
    }
}

void CVST3HostParamAdapter::EndCapture()
{
    if (m_Capturing.exchange(0) == 1)
    {
        m_EndCaptureEvent.Notify();
    }
}

CVST3HostParamsAdapter::CVST3HostParamsAdapter(IEditController* controller)
{
    if (!controller)
    {
        return;
    }
    m_Controller = controller;
    m_Controller->addRef();
    // A negative count becomes 0, leaving every list empty.
    const int32 count = std::clamp<int32>(controller->getParameterCount(), 0, kMaxParameters);
    m_Values = std::make_unique<std::atomic<double>[]>(static_cast<size_t>(count));
    m_Ids.assign(static_cast<size_t>(count), -1);
    int last = -1;
    for (int32 i = 0; i < count; ++i)
    {
        m_Values[static_cast<size_t>(i)].store(0.0, std::memory_order_relaxed);
        ParameterInfo info{};
        if (controller->getParameterInfo(i, info) != kResultOk)
        {
            // The skipped parameter keeps id -1 and value 0.0, so later indexes still match the
            // controller's.
            continue;
        }
        if (info.flags & ParameterInfo::kCanAutomate)
        {
            m_AutomatableIndex[info.id] = i;
            // Ends as the highest automatable index, or -1 if there is none.
            last = i;
        }
        m_ParameterIndex[info.id] = i;
        m_Ids[static_cast<size_t>(i)] = static_cast<std::int32_t>(info.id);
        m_Values[static_cast<size_t>(i)].store(controller->getParamNormalized(info.id), std::memory_order_relaxed);
    }
    // Adapters run without gaps from 0 to last, so an adapter's index equals the controller's.
    // With five parameters of which 0 and 3 are automatable, last is 3 and four adapters are made;
    // parameter 4 has just a value slot.
    m_Adapters.reserve(static_cast<size_t>(last + 1));
    for (int i = 0; i <= last; ++i)
    {
        m_Adapters.push_back(std::make_unique<CVST3HostParamAdapter>());
        // The slot addresses stay valid because m_Values is allocated once, at its full size.
        m_Adapters.back()->Attach(controller, i, &m_Values[static_cast<size_t>(i)], &m_Changes);
    }
}

CVST3HostParamsAdapter::~CVST3HostParamsAdapter()
{
    Detach();
}

std::int32_t CVST3HostParamsAdapter::GetParameterId(int index) const
{
    return index >= 0 && index < GetParametersCount() ? m_Ids[static_cast<size_t>(index)] : -1;
}

double CVST3HostParamsAdapter::GetNormalizedValue(int index) const
{
    return index >= 0 && index < GetParametersCount() ? m_Values[static_cast<size_t>(index)].load(std::memory_order_relaxed)
                                                      : 0.0;
}

int CVST3HostParamsAdapter::FindAutomatableIndex(uint32 id) const
{
    const auto found = m_AutomatableIndex.find(id);
    return found == m_AutomatableIndex.end() ? -1 : found->second;
}

int CVST3HostParamsAdapter::FindParameterIndex(uint32 id) const
{
    const auto found = m_ParameterIndex.find(id);
    return found == m_ParameterIndex.end() ? -1 : found->second;
}

void CVST3HostParamsAdapter::ReceiveEdit(uint32 id, double normalized)
{
    // This map holds every parameter whose information was read, automatable or not, so the
    // processor also receives edits that fire no event.
    const int index = FindParameterIndex(id);
    if (index >= 0)
    {
        // Stored before the notification, so a listener that reads the normalized value gets the
        // new one.
        m_Values[static_cast<size_t>(index)].store(normalized, std::memory_order_relaxed);
        m_Changes.fetch_add(1, std::memory_order_release);
    }
    const int automatable = FindAutomatableIndex(id);
    if (automatable >= 0 && automatable < GetCount())
    {
        m_Adapters[static_cast<size_t>(automatable)]->NotifyValueChanged();
    }
}

void CVST3HostParamsAdapter::SetNormalizedValue(int index, double normalized)
{
    if (index >= 0 && index < GetParametersCount())
    {
        m_Values[static_cast<size_t>(index)].store(normalized, std::memory_order_relaxed);
        m_Changes.fetch_add(1, std::memory_order_release);
    }
}

void CVST3HostParamsAdapter::Detach()
{
    for (auto& adapter : m_Adapters)
    {
        // The adapters hold no reference of their own, so they must forget the controller before
        // the release below, which may end it.
        adapter->Clear();
    }
    if (m_Controller)
    {
        m_Controller->release();
        // Cleared so that the destructor's Detach does not release a second time after an explicit
        // one.
        m_Controller = nullptr;
    }
}

} // namespace Morvane::Audio::VST3Host
