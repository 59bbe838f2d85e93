#include "Morvane/Audio/PluginHost/AUHost/CAUHostParamsAdapter.h"

#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Morvane/DataModel/CLogPositionMapper.h"
#include "Morvane/DataModel/ParamType.h"
#include "Morvane/GUI/OSXGUIUtilsPasteboard.h"
#include "Platform/AudioUnit/AudioUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace MvPlatform;

namespace Morvane::Audio::AUHost
{

namespace
{

// How often the unit's events reach the main thread, and the window within which successive value
// changes merge into one event, in seconds.
constexpr Float32 kNotificationInterval = 0.05f;
constexpr Float32 kValueChangeGranularity = 0.05f;

struct UnitLabel
{
    const char* label;
    // The framework type the unit code gives, or -1 to keep the type.
    DataModel::Objects::ParamType type;
};

constexpr DataModel::Objects::ParamType kKeepType = -1;

// Labels and types by the unit codes 0 to 25; code 26 (custom) takes the unit's own label, and
// boolean keeps whatever label the information had.
constexpr UnitLabel kUnitLabels[] = {
    {"", kKeepType},                          // generic
    {"", DataModel::Objects::Integer},        // indexed
    {nullptr, DataModel::Objects::Boolean},   // boolean
    {"%", kKeepType},                         // percent
    {"s", kKeepType},                         // seconds
    {"Samps", kKeepType},                     // sample frames
    {"Degr.", kKeepType},                     // phase
    {"", kKeepType},                          // rate
    {"Hz", kKeepType},                        // hertz
    {"Cents", kKeepType},                     // cents
    {"S-T", kKeepType},                       // relative semitones
    {"MIDI", DataModel::Objects::Integer},    // MIDI note number
    {"MIDI", DataModel::Objects::Integer},    // MIDI controller
    {"dB", kKeepType},                        // decibels
    {"Gain", kKeepType},                      // linear gain
    {"Degr.", kKeepType},                     // degrees
    {"%", kKeepType},                         // equal power crossfade
    {"Gain", kKeepType},                      // mixer fader curve 1
    {"L/R", kKeepType},                       // pan
    {"Mtrs", kKeepType},                      // meters
    {"Cents", kKeepType},                     // absolute cents
    {"8ve", kKeepType},                       // octaves
    {"BPM", kKeepType},                       // beats per minute
    {"Beats", kKeepType},                     // beats
    {"ms", kKeepType},                        // milliseconds
    {"Ratio", kKeepType},                     // ratio
};

char* NewText(const char* text, std::size_t length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// A new[] copy of the string's UTF-8 text; null for no string or a failed conversion.
char* NewText(CFStringRef string)
{
    Core::CCharString text;
    if (!GUI::OSXGUIUtils::CFStringToString(string, text))
    {
        return nullptr;
    }
    return NewText(text.GetString(), std::strlen(text.GetString()));
}

} // namespace

CAUHostParamAdapter::CAUParamInfoAdapter::CAUParamInfoAdapter(const CAUHostParamAdapter& owner) : m_Owner(owner)
{
}

CAUHostParamAdapter::CAUParamInfoAdapter::CAUParamInfoAdapter(const CAUParamInfoAdapter& other, bool)
    : m_Owner(other.m_Owner), m_Name(other.m_Name), m_Unit(other.m_Unit), m_Comment(other.m_Comment),
      m_Min(other.m_Min), m_Max(other.m_Max), m_Default(other.m_Default),
      m_Mapper(other.m_Mapper ? other.m_Mapper->Clone() : nullptr), m_Type(other.m_Type),
      m_ValueStrings(other.m_ValueStrings != nullptr ? CFRetain(other.m_ValueStrings) : nullptr)
{
}

CAUHostParamAdapter::CAUParamInfoAdapter::~CAUParamInfoAdapter()
{
    if (m_ValueStrings != nullptr)
    {
        CFRelease(m_ValueStrings);
    }
}

void CAUHostParamAdapter::CAUParamInfoAdapter::Update()
{
    AudioUnit unit = m_Owner.m_Unit;
    if (unit == nullptr)
    {
        return;
    }
    const AudioUnitParameterID id = m_Owner.m_ParameterId;
    AudioUnitParameterInfo info{};
    UInt32 size = sizeof(info);
    if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterInfo, kAudioUnitScope_Global, id, &info, &size) !=
        noErr)
    {
        return;
    }

    if ((info.flags & kAudioUnitParameterFlag_HasCFNameString) != 0)
    {
        Core::CCharString name;
        GUI::OSXGUIUtils::CFStringToString(info.cfNameString, name);
        m_Name = name;
    }
    else
    {
        // The field need not be terminated: at most its 52 characters are read.
        m_Name = std::string(info.name, strnlen(info.name, sizeof(info.name))).c_str();
    }

    if (info.unit < std::size(kUnitLabels))
    {
        const UnitLabel& label = kUnitLabels[info.unit];
        if (label.label != nullptr)
        {
            m_Unit = label.label;
        }
        if (label.type != kKeepType)
        {
            m_Type = label.type;
        }
    }
    else if (info.unit == kAudioUnitParameterUnit_CustomUnit)
    {
        Core::CCharString label;
        GUI::OSXGUIUtils::CFStringToString(info.unitName, label);
        m_Unit = label;
    }
    else
    {
        m_Unit = "";
    }
    if (info.unit == kAudioUnitParameterUnit_Indexed)
    {
        CFArrayRef strings = nullptr;
        UInt32 stringsSize = sizeof(strings);
        if (m_ValueStrings != nullptr)
        {
            CFRelease(m_ValueStrings);
            m_ValueStrings = nullptr;
        }
        if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueStrings, kAudioUnitScope_Global, id,
                                 &strings, &stringsSize) == noErr)
        {
            m_ValueStrings = strings;
        }
    }

    if ((info.flags & kAudioUnitParameterFlag_CFNameRelease) != 0)
    {
        if ((info.flags & kAudioUnitParameterFlag_HasCFNameString) != 0 && info.cfNameString != nullptr)
        {
            CFRelease(info.cfNameString);
        }
        if (info.unit == kAudioUnitParameterUnit_CustomUnit && info.unitName != nullptr)
        {
            CFRelease(info.unitName);
        }
    }

    m_Min = info.minValue;
    m_Max = info.maxValue;
    m_Default = info.defaultValue;
    if ((info.flags & kAudioUnitParameterFlag_DisplayLogarithmic) != 0)
    {
        m_Mapper = std::make_unique<DataModel::Objects::CLogPositionMapper>(m_Type, m_Min, m_Max);
    }
    else
    {
        m_Mapper = std::make_unique<DataModel::Objects::CLinearPositionMapper>(m_Type, m_Min, m_Max);
    }
}

void CAUHostParamAdapter::CAUParamInfoAdapter::ValueToText(double value, char*& text) const
{
    text = nullptr;
    AudioUnit unit = m_Owner.m_Unit;
    if (unit != nullptr)
    {
        const auto* strings = static_cast<CFArrayRef>(m_ValueStrings);
        // Truncated toward zero, so that 1.7 names the same value as 1.0.
        const double index = std::trunc(value - m_Min);
        if (strings != nullptr && index >= 0 && index < double(CFArrayGetCount(strings)))
        {
            text = NewText(static_cast<CFStringRef>(CFArrayGetValueAtIndex(strings, CFIndex(index))));
        }
        if (text == nullptr)
        {
            const AudioUnitParameterValue unitValue = AudioUnitParameterValue(value);
            AudioUnitParameterStringFromValue request{m_Owner.m_ParameterId, &unitValue, nullptr};
            UInt32 size = sizeof(request);
            if (AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterStringFromValue, kAudioUnitScope_Global,
                                     m_Owner.m_ParameterId, &request, &size) == noErr &&
                request.outString != nullptr)
            {
                text = NewText(request.outString);
                CFRelease(request.outString);
            }
        }
    }
    if (text == nullptr)
    {
        DataModel::Objects::FormatParamValueText(value, text, m_Type);
    }
}

bool CAUHostParamAdapter::CAUParamInfoAdapter::TextToValue(const char* text, double& value) const
{
    AudioUnit unit = m_Owner.m_Unit;
    if (text == nullptr || unit == nullptr)
    {
        return false;
    }
    CFStringRef string = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    AudioUnitParameterValueFromString request{m_Owner.m_ParameterId, string, 0.0f};
    UInt32 size = sizeof(request);
    const bool answered = string != nullptr &&
                          AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterValueFromString,
                                               kAudioUnitScope_Global, m_Owner.m_ParameterId, &request,
                                               &size) == noErr;
    if (string != nullptr)
    {
        CFRelease(string);
    }
    if (answered)
    {
        value = request.outValue;
        return true;
    }
    return DataModel::Objects::ParseParamValueText(text, value, m_Type);
}

DataModel::Objects::IParamValueToText* CAUHostParamAdapter::CAUParamInfoAdapter::Clone() const
{
    return new CAUParamInfoAdapter(*this, true);
}

CAUHostParamAdapter::CAUHostParamAdapter() : m_Info(*this)
{
}

CAUHostParamAdapter::~CAUHostParamAdapter()
{
    DisposeListener();
}

void CAUHostParamAdapter::DisposeListener()
{
    if (m_Listener != nullptr)
    {
        AUListenerDispose(m_Listener);
        m_Listener = nullptr;
    }
}

void CAUHostParamAdapter::Attach(ComponentInstanceRecord* unit, std::uint32_t parameterId)
{
    DisposeListener();
    m_Unit = unit;
    m_ParameterId = parameterId;
    if (unit == nullptr)
    {
        return;
    }
    AUEventListenerRef listener = nullptr;
    if (AUEventListenerCreate(&CAUHostParamAdapter::OnUnitEvent, this, GetCFRunLoopFromEventLoop(GetMainEventLoop()),
                              kCFRunLoopDefaultMode, kNotificationInterval, kValueChangeGranularity,
                              &listener) == noErr &&
        listener != nullptr)
    {
        m_Listener = listener;
        for (AudioUnitEventType type : {kAudioUnitEvent_ParameterValueChange,
                                        kAudioUnitEvent_BeginParameterChangeGesture,
                                        kAudioUnitEvent_EndParameterChangeGesture})
        {
            AudioUnitEvent event{};
            event.mEventType = type;
            event.mArgument.mParameter = {unit, parameterId, kAudioUnitScope_Global, 0};
            AUEventListenerAddEventType(m_Listener, this, &event);
        }
    }
    m_Info.Update();
}

void CAUHostParamAdapter::OnUnitEvent(void* adapter, void*, const AudioUnitEvent* event, std::uint64_t, float)
{
    auto* self = static_cast<CAUHostParamAdapter*>(adapter);
    switch (event->mEventType)
    {
        case kAudioUnitEvent_ParameterValueChange:
            self->m_ChangedEvent.Notify();
            break;
        case kAudioUnitEvent_BeginParameterChangeGesture:
            self->m_Captured.store(true);
            self->m_BeginCaptureEvent.Notify();
            break;
        case kAudioUnitEvent_EndParameterChangeGesture:
            self->m_Captured.store(false);
            self->m_EndCaptureEvent.Notify();
            break;
        default:
            break;
    }
}

double CAUHostParamAdapter::GetValue() const
{
    if (m_Unit == nullptr)
    {
        return 0.0;
    }
    AudioUnitParameterValue value = 0.0f;
    if (AudioUnitGetParameter(m_Unit, m_ParameterId, kAudioUnitScope_Global, 0, &value) != noErr)
    {
        return 0.0;
    }
    return value;
}

void CAUHostParamAdapter::Notify(std::uint32_t eventType) const
{
    AudioUnitEvent event{};
    event.mEventType = eventType;
    event.mArgument.mParameter = {m_Unit, m_ParameterId, kAudioUnitScope_Global, 0};
    AUEventListenerNotify(nullptr, nullptr, &event);
}

void CAUHostParamAdapter::SetValue(double value)
{
    if (m_Unit == nullptr || value == GetValue())
    {
        return;
    }
    AudioUnitSetParameter(m_Unit, m_ParameterId, kAudioUnitScope_Global, 0, AudioUnitParameterValue(value), 0);
    Notify(kAudioUnitEvent_ParameterValueChange);
}

void CAUHostParamAdapter::BeginCapture()
{
    if (!m_Captured.exchange(true))
    {
        Notify(kAudioUnitEvent_BeginParameterChangeGesture);
    }
}

void CAUHostParamAdapter::EndCapture()
{
    if (m_Captured.exchange(false))
    {
        Notify(kAudioUnitEvent_EndParameterChangeGesture);
    }
}

CAUHostParamsAdapter::CAUHostParamsAdapter(ComponentInstanceRecord* unit)
{
    if (unit == nullptr)
    {
        return;
    }
    UInt32 size = 0;
    if (AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, &size,
                                 nullptr) != noErr ||
        size == 0)
    {
        return;
    }
    std::vector<AudioUnitParameterID> ids(
        std::min<std::size_t>(size / sizeof(AudioUnitParameterID), std::size_t(kMaxParameters)));
    size = UInt32(ids.size() * sizeof(AudioUnitParameterID));
    if (ids.empty() ||
        AudioUnitGetProperty(unit, kAudioUnitProperty_ParameterList, kAudioUnitScope_Global, 0, ids.data(), &size) !=
            noErr)
    {
        return;
    }
    // A unit that writes fewer IDs than it announced lists only those.
    ids.resize(std::min<std::size_t>(ids.size(), size / sizeof(AudioUnitParameterID)));
    m_Items.Resize(int(ids.size()), true);
    for (int index = 0; index < m_Items.GetCount(); ++index)
    {
        m_Items[index].Attach(unit, ids[std::size_t(index)]);
    }
}

void CAUHostParamsAdapter::Detach()
{
    for (int index = 0; index < m_Items.GetCount(); ++index)
    {
        m_Items[index].Attach(nullptr, 0);
    }
}

} // namespace Morvane::Audio::AUHost
