/*
 * Presents a hosted effect's float parameters as observable capture objects. SetValue writes to
 * the effect and then calls the host callback; it raises no event itself, so observers hear of
 * framework changes and the effect's own by the same route, OnAutomate. The collection creates the
 * adapters and then binds each to its index, and an adapter's information object reads its texts
 * through the adapter it refers to.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTHostParamAdapter.h"

#include "Morvane/Audio/PluginHost/detail/VST2GuestCalls.h"
#include "Platform/VST2/VST2.h"

#include <cmath>
#include <cstring>

namespace Morvane::Audio::VSTHost
{

namespace
{

// The room the effects' texts get: more than the interface's limits, as effects often overrun them.
constexpr int kTextRoom = 256;

// Asks the effect for one of a parameter's texts; the text is cut at its first zero, and at the
// buffer's end when the effect wrote no zero.
void ReadText(MvPlatform::AEffect* effect, std::int32_t opcode, std::int32_t index, Core::CCharString& text)
{
    // Zeroed, so an effect that writes nothing yields an empty text.
    char buffer[kTextRoom] = {};
    PluginHost::detail::GuestDispatch(effect, opcode, index, 0, buffer, 0.0f);
    buffer[kTextRoom - 1] = 0;
    text.Assign(buffer);
}

} // namespace

CVSTHostParamAdapter::CVSTParamInfoAdapter::CVSTParamInfoAdapter(const CVSTHostParamAdapter& record)
    : m_Record(record)
{
}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::Update()
{
    MvPlatform::AEffect* effect = m_Record.GetEffect();
    if (effect == nullptr)
    {
        return;
    }
    ReadText(effect, MvPlatform::effGetParamName, m_Record.GetIndex(), m_Name);
    ReadText(effect, MvPlatform::effGetParamLabel, m_Record.GetIndex(), m_Unit);
}

void CVSTHostParamAdapter::CVSTParamInfoAdapter::ValueToText(double value, char*& text) const
{
    text = nullptr;
    MvPlatform::AEffect* effect = m_Record.GetEffect();
    if (effect == nullptr)
    {
        return;
    }
    // The effect can only display the value it holds.
    if (static_cast<double>(static_cast<float>(value)) == m_Record.GetValue())
    {
        // Both sides were compared at float precision: an effect holding 0.1f reports about
        // 0.10000000149, which the double 0.1 matches only after narrowing.
        Core::CCharString display;
        ReadText(effect, MvPlatform::effGetParamDisplay, m_Record.GetIndex(), display);
        if (display.GetLength() > 0)
        {
            // A copy, because display is destroyed when this block ends.
            text = display.CreateCopy();
            return;
        }
    }
    DataModel::Objects::FormatParamValueText(value, text, DataModel::Objects::Real);
}

bool CVSTHostParamAdapter::CVSTParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    // The effect is not consulted, so a display text such as "-6.0" is parsed as a number in its
    // own right, not traced back to the 0..1 value behind it.
    return DataModel::Objects::ParseParamValueText(text, value, DataModel::Objects::Real);
}

DataModel::Objects::IParamValueToText* CVSTHostParamAdapter::CVSTParamInfoAdapter::Clone() const
{
    // The clone refers to the same adapter and must not outlive it.
    return new CVSTParamInfoAdapter(m_Record);
}

// m_Info only stores the reference here; it reads nothing until Attach.
CVSTHostParamAdapter::CVSTHostParamAdapter() : m_Info(*this) {}

void CVSTHostParamAdapter::Attach(MvPlatform::AEffect* effect, VSTHostCallback hostCallback, std::int32_t index)
{
    m_Effect = effect;
    m_HostCallback = hostCallback;
    m_Index = index;
    // Must come last, as Update fetches the effect and index through this adapter.
    m_Info.Update();
}

double CVSTHostParamAdapter::GetValue() const
{
    return m_Effect != nullptr ? static_cast<double>(PluginHost::detail::GuestGetParameter(m_Effect, m_Index))
                               : 0.0;
}

void CVSTHostParamAdapter::SetValue(double value)
{
    if (m_Effect == nullptr)
    {
        return;
    }
    const float next = static_cast<float>(value);
    const float current = PluginHost::detail::GuestGetParameter(m_Effect, m_Index);
    // An observer that writes back the value it was just told stops here instead of looping. NaN
    // needs its own test because it compares unequal even to itself.
    if (next == current || std::isnan(next) || std::isnan(current))
    {
        return;
    }
    // Set before the host is told, so observers that call GetValue during the notification read
    // the new value from the effect.
    PluginHost::detail::GuestSetParameter(m_Effect, m_Index, next);
    // The callback routes the change back to OnAutomate, as if the effect had sent it.
    CallHost(MvPlatform::audioMasterAutomate, next);
}

void CVSTHostParamAdapter::BeginCapture()
{
    if (m_Capturing)
    {
        return;
    }
    // Raised before the call, so a BeginCapture made from within the callback returns early.
    m_Capturing = true;
    CallHost(MvPlatform::audioMasterBeginEdit, 0.0f);
}

void CVSTHostParamAdapter::EndCapture()
{
    // The flag is shared with OnBeginEdit, so this can also end a gesture that the effect began.
    if (!m_Capturing)
    {
        return;
    }
    m_Capturing = false;
    CallHost(MvPlatform::audioMasterEndEdit, 0.0f);
}

void CVSTHostParamAdapter::OnAutomate()
{
    // The event carries no value; observers fetch it with GetValue.
    m_ValueChangedEvent.Notify();
}

void CVSTHostParamAdapter::OnBeginEdit()
{
    // A flag, not a count: after two begins, a single end clears it, though each begin notifies.
    m_Capturing = true;
    m_BeginCaptureEvent.Notify();
}

void CVSTHostParamAdapter::OnEndEdit()
{
    m_Capturing = false;
    m_EndCaptureEvent.Notify();
}

void CVSTHostParamAdapter::CallHost(std::int32_t opcode, float opt) const
{
    // Without a callback SetValue still reaches the effect, but no change event follows.
    if (m_HostCallback != nullptr)
    {
        m_HostCallback(m_Effect, opcode, m_Index, 0, nullptr, opt);
    }
}

// The count is bounded because numParams comes from the effect. m_Count is declared before
// m_Adapters, so it is ready to size the array.
CVSTHostParamsAdapter::CVSTHostParamsAdapter(MvPlatform::AEffect* effect, VSTHostCallback hostCallback)
    : m_Count(effect != nullptr
                  ? MvPlatform::MvVST2BoundedCount(effect->numParams, MvPlatform::kMvVST2MaxParameters)
                  : 0),
      m_Adapters(std::make_unique<CVSTHostParamAdapter[]>(static_cast<size_t>(m_Count)))
{
    for (int index = 0; index < m_Count; ++index)
    {
        // Array elements are default-constructed, hence the separate binding step. Each one asks
        // the effect for two texts, so 100 parameters cost 200 dispatcher calls.
        m_Adapters[static_cast<size_t>(index)].Attach(effect, hostCallback, index);
    }
}

CVSTHostParamAdapter* CVSTHostParamsAdapter::GetAdapter(std::int32_t index)
{
    return index >= 0 && index < m_Count ? &m_Adapters[static_cast<size_t>(index)] : nullptr;
}

} // namespace Morvane::Audio::VSTHost
