/*
 * Turns one MIDI CC setting into a group of editable values and prepares the controls that show
 * them. The constructor binds each value to a getter and setter pair and to the setting's single
 * changed event, then gives it a range, default and type. The static helpers keep curve texts and
 * the range controls' look the same wherever they are shown. The direction of the parameter
 * decides whether automation exists, where channels start and which way the curve texts run.
 */
#include "Morvane/Audio/Plugin/MIDICCSettingValues.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/Widgets/CDropDownListWidgetBase.h"
#include "Morvane/Graphics/CTextDrawer.h"

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

constexpr int kRangeControlWidth = 70;
constexpr int kRangeControlPixelRange = 100;
// The vertical resize cursor of CCursor::CreateStandard.
constexpr int kUpDownCursor = 7;
// The middle of the codes 0 to 12. Mirroring it for an output gives 12 - 6 = 6, so one default
// serves both directions.
constexpr DataModel::Objects::ResponseCurve kLinearCurve = 6;

void ConfigureRange(CParamInfo& info, const IConstParamInfo& param, double defaultValue, const char* prefix)
{
    // The copy has to come first, because it would otherwise overwrite the default and the name
    // set below. Limits, unit and the rest stay those of the parameter.
    info.CopyFrom(param);
    info.SetDefault(defaultValue);
    if (prefix != nullptr)
    {
        // A parameter called "Cutoff" with the prefix "Min " becomes "Min Cutoff". Without a
        // prefix the copied name stays.
        Core::CCharString name(prefix);
        name.Append(param.GetName());
        info.SetName(name);
    }
}

} // namespace

CMIDICCSettingValues::CMIDICCSettingValues(IMIDICCSetting& setting, const IConstParamInfo& param, bool isOutput,
                                           bool namedRange)
{
    // One event serves all the values, so any change of the setting notifies every one of them,
    // not just the value that was edited.
    Core::IEventProvider* changed = &setting.GetChangedEvent();
    // For an input the pointer stays null, so callers must test it before use. The other values
    // are always created, which is why their getters can return references.
    if (isOutput)
    {
        m_AutomationEnabled = std::make_unique<Value<bool>>(&setting, &IMIDICCSetting::IsAutomationEnabled,
                                                            &IMIDICCSetting::SetAutomationEnabled, changed);
        ConfigureSwitch(m_AutomationEnabled->GetInfo());
    }
    m_MIDIEnabled = std::make_unique<Value<bool>>(&setting, &IMIDICCSetting::IsMIDIEnabled,
                                                  &IMIDICCSetting::SetMIDIEnabled, changed);
    ConfigureSwitch(m_MIDIEnabled->GetInfo());
    m_Channel = std::make_unique<Value<std::int32_t>>(&setting, &IMIDICCSetting::GetChannel,
                                                      &IMIDICCSetting::SetChannel, changed);
    // The first channel is both the lower limit and the default: an output gets 1 to 16 starting
    // at 1, an input 0 to 16 starting at 0.
    ConfigureInteger(m_Channel->GetInfo(), GetFirstChannel(isOutput), kMaxChannel, GetFirstChannel(isOutput));
    m_Number = std::make_unique<Value<std::int32_t>>(&setting, &IMIDICCSetting::GetNumber,
                                                     &IMIDICCSetting::SetNumber, changed);
    ConfigureInteger(m_Number->GetInfo(), 0, kMaxNumber, kDefaultNumber);
    m_Curve = std::make_unique<Value<DataModel::Objects::ResponseCurve>>(&setting, &IMIDICCSetting::GetCurve,
                                                                         &IMIDICCSetting::SetCurve, changed);
    ConfigureInteger(m_Curve->GetInfo(), 0, DataModel::Objects::kResponseCurveCount - 1, kLinearCurve);
    m_Min = std::make_unique<Value<double>>(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, changed);
    // Defaults to the parameter's own minimum, as the maximum below does to its maximum, so by
    // default the two span the full range: for a parameter from -60 to 6 they are -60 and 6.
    ConfigureRange(m_Min->GetInfo(), param, param.GetMin(), namedRange ? "Min " : nullptr);
    m_Max = std::make_unique<Value<double>>(&setting, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, changed);
    ConfigureRange(m_Max->GetInfo(), param, param.GetMax(), namedRange ? "Max " : nullptr);
}

void CMIDICCSettingValues::ConfigureSwitch(CParamInfo& info)
{
    info.SetMin(0.0);
    info.SetMax(1.0);
    info.SetDefault(0.0);
    info.SetType(DataModel::Objects::Boolean);
}

void CMIDICCSettingValues::ConfigureInteger(CParamInfo& info, int min, int max, int defaultValue)
{
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(defaultValue);
    info.SetType(DataModel::Objects::Integer);
}

// Only the text is mirrored, never the code: for an output, code 0 shows text 12 and code 12 shows
// text 0. The code must lie between 0 and 12, as it is not checked here.
const char* CMIDICCSettingValues::GetCurveText(int code, bool isOutput)
{
    return DataModel::Objects::GetResponseCurveDisplayName(
        isOutput ? DataModel::Objects::kResponseCurveCount - 1 - code : code);
}

void CMIDICCSettingValues::AddCurveItems(GUI::Widgets::CDropDownListWidgetBase& list, bool isOutput)
{
    // Items are appended in code order, so an item's position equals its curve code only if the
    // list was empty before.
    for (int code = 0; code < DataModel::Objects::kResponseCurveCount; ++code)
    {
        list.AddItem(GetCurveText(code, isOutput));
    }
}

void CMIDICCSettingValues::ConfigureRangeControl(DataModel::GUIWidgets::CGUIParamTextControl& control,
                                                 const IConstParamInfo& param, const Graphics::IFont& font)
{
    DataModel::Objects::CParamDataToText& text = control.GetTextViewer().GetTextObject();
    const char* unit = param.GetUnit();
    // A null unit and an empty one are treated alike, so that no stray space follows the number.
    text.SetTemplate(unit != nullptr && unit[0] != '\0' ? "{text_value} {unit}" : "{text_value}");
    text.SetValueSuffix(true);
    Graphics::CTextDrawer& drawer = control.GetWidgetGraphics().GetDrawer();
    drawer.SetFont(font);
    Graphics::STextFormat format;
    format.m_SingleLine = 1;
    format.m_VerticalAlignment = 1;
    format.m_HorizontalAlignment = 2;
    drawer.SetTextFormat(format);
    drawer.SetAutoSize(false, true);
    // Only the width is imposed. The height is read back from the drawer, so the font and format
    // must be set before this.
    drawer.SetSize(Core::C2DSize(kRangeControlWidth, drawer.GetSize().GetHeight()));
    control.SetPixelRange(kRangeControlPixelRange);
    const std::unique_ptr<GUI::CCursor> cursor(GUI::CCursor::CreateStandard(kUpDownCursor));
    control.SetCursor(cursor.get());
}

} // namespace Morvane::Audio::Plugin
