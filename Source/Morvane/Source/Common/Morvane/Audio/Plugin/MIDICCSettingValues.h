#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"

#include <cstdint>
#include <memory>

namespace Morvane::GUI::Widgets
{
class CDropDownListWidgetBase;
}

namespace Morvane::DataModel::GUIWidgets
{
class CGUIParamTextControl;
}

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::Audio::Plugin
{

// The values of one parameter's MIDI CC setting as parameter captures, with the types, ranges and
// defaults that the control setup window and the MIDI CC settings table both show: each reads and
// writes the setting through its getter and setter and follows the setting's changed event. The
// setting is not owned and must outlive the values. GUI thread.
class CMIDICCSettingValues
{
public:
    template <class T>
    using Value = DataModel::TCaptureValueWrapper<IMIDICCSetting, DataModel::Objects::IConstParamInfo,
                                                  DataModel::Objects::CParamInfo, T, T>;

    static constexpr int kDefaultNumber = 65;
    static constexpr int kMaxNumber = 127;
    static constexpr int kMaxChannel = 16;
    // Channel 0 of an input matches any channel; an output must name one.
    static constexpr int kFirstInputChannel = 0;
    static constexpr int kFirstOutputChannel = 1;

    // With namedRange the minimum and maximum are named "Min " and "Max " followed by the parameter's
    // name; otherwise they keep the parameter's name. The automation switch exists only for outputs.
    CMIDICCSettingValues(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& param, bool isOutput,
                         bool namedRange);
    CMIDICCSettingValues(const CMIDICCSettingValues&) = delete;
    CMIDICCSettingValues& operator=(const CMIDICCSettingValues&) = delete;

    // Null for an input parameter.
    Value<bool>* GetAutomationEnabled() const { return m_AutomationEnabled.get(); }
    Value<bool>& GetMIDIEnabled() const { return *m_MIDIEnabled; }
    Value<std::int32_t>& GetChannel() const { return *m_Channel; }
    Value<std::int32_t>& GetNumber() const { return *m_Number; }
    Value<DataModel::Objects::ResponseCurve>& GetCurve() const { return *m_Curve; }
    Value<double>& GetMin() const { return *m_Min; }
    Value<double>& GetMax() const { return *m_Max; }

    // Boolean 0 to 1, default 0.
    static void ConfigureSwitch(DataModel::Objects::CParamInfo& info);
    static void ConfigureInteger(DataModel::Objects::CParamInfo& info, int min, int max, int defaultValue);
    static int GetFirstChannel(bool isOutput) { return isOutput ? kFirstOutputChannel : kFirstInputChannel; }
    // "(1-16)" for outputs, "(0-16)" for inputs.
    static const char* GetChannelRangeText(bool isOutput) { return isOutput ? "(1-16)" : "(0-16)"; }
    // Item i selects curve code i; an output lists the shared texts in reverse order, since its curve
    // maps the other way.
    static const char* GetCurveText(int code, bool isOutput);
    // Adds the thirteen curve texts of the direction to a list whose native view exists.
    static void AddCurveItems(GUI::Widgets::CDropDownListWidgetBase& list, bool isOutput);
    // The minimum and maximum text controls: the value with the unit when the parameter has one, the SI
    // suffix, single-line, centred vertically and right-aligned, 70 wide, dragged over 100 pixels, with
    // the up-down resize cursor.
    static void ConfigureRangeControl(DataModel::GUIWidgets::CGUIParamTextControl& control,
                                      const DataModel::Objects::IConstParamInfo& param, const Graphics::IFont& font);

private:
    std::unique_ptr<Value<bool>> m_AutomationEnabled;
    std::unique_ptr<Value<bool>> m_MIDIEnabled;
    std::unique_ptr<Value<std::int32_t>> m_Channel;
    std::unique_ptr<Value<std::int32_t>> m_Number;
    std::unique_ptr<Value<DataModel::Objects::ResponseCurve>> m_Curve;
    std::unique_ptr<Value<double>> m_Min;
    std::unique_ptr<Value<double>> m_Max;
};

} // namespace Morvane::Audio::Plugin
