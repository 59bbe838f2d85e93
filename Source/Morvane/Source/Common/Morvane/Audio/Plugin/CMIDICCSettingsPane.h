#pragma once

#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Audio/Plugin/MIDICCSettingValues.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CCaptureParamLink.h"
#include "Morvane/DataModel/CMultipleCaptureParamLink.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/Widgets/CScrollablePane.h"
#include "Morvane/Graphics/IFont.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Layout
{
class CTableLayoutCell;
}

namespace Morvane::Audio::Plugin
{

// The scrollable table of the plug-in settings dialog in which the user edits the MIDI CC settings of
// every parameter of one direction: per row MIDI enable, channel, controller number, learn, response
// curve, mapped minimum and maximum and, for outputs, automation; an "All Parameters " row sets a
// column of every row at once, learning is exclusive to one row, and an optional "Use global setting"
// switch disables the whole table. Edits go into the given settings at once; the dialog decides what
// to keep. The table is built when the native view is created and released when it goes, so each
// opening shows the current values.
//
// The settings, the parameters, the learn source and the switch are not owned and must outlive the
// pane. GUI thread; the learn source is the owner's timer proxy, which fires on the GUI thread.
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    using ParamCapture = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;

    static constexpr int kHorizontalLineScroll = 5;
    static constexpr int kVerticalLineScroll = 20;
    static constexpr int kHorizontalMargin = 15;
    static constexpr int kVerticalMargin = 5;
    static constexpr int kSpacing = 15;
    static constexpr int kUseGlobalSpacing = 5;
    static constexpr int kSpacerHeight = 5;

    // The parameters are any list of parameter captures (the input or the output parameters); element
    // i describes the parameter of setting i. The switch may be null.
    template <class Capture>
    CMIDICCSettingsPane(const IConstMIDICCMessage* learnSource, const Containers::IConstVector<Capture>* params,
                        Containers::IVector<IMIDICCSetting>* settings, Core::TIValue<bool>* useGlobal)
        : CMIDICCSettingsPane(
              learnSource, [params] { return params != nullptr ? params->GetCount() : 0; },
              [params](int index) -> const DataModel::Objects::IConstParamInfo&
              { return params->GetItem(index).GetInfo(); },
              settings, useGlobal)
    {
    }
    CMIDICCSettingsPane(const CMIDICCSettingsPane&) = delete;
    CMIDICCSettingsPane& operator=(const CMIDICCSettingsPane&) = delete;
    // Closes a view still open, then lets go of the content and the table.
    ~CMIDICCSettingsPane() override;

    void SetIsOutput(bool isOutput) { m_IsOutput = isOutput; }
    bool IsOutput() const { return m_IsOutput; }

    GUI::IWidgetEventsTarget* GetEventsTarget() override { return static_cast<GUI::CWidgetEventsTarget*>(this); }
    // Builds the table once the scroll view exists; always succeeds.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    void OnDestroy(GUI::IEvent& event) override;
    // Unlinks and deletes every link, widget and value of the table.
    virtual void ReleaseControls();
    // With a use-global switch, the control is enabled only while the switch is off.
    void LinkToUseGlobal(Core::IEnable& control);

    GUI::CLightWidgetAdapter& GetHost() { return m_Host; }

private:
    using CountFunction = std::function<int()>;
    using InfoFunction = std::function<const DataModel::Objects::IConstParamInfo&(int)>;
    using Capture = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    CMIDICCSettingsPane(const IConstMIDICCMessage* learnSource, CountFunction paramCount, InfoFunction paramInfo,
                        Containers::IVector<IMIDICCSetting>* settings, Core::TIValue<bool>* useGlobal);

    // Owned by the pane.
    template <class Value>
    Value* Own(Value* value)
    {
        m_OwnedValues.emplace_back(value);
        return value;
    }
    template <class Widget>
    Widget* Own(std::unique_ptr<Widget> widget)
    {
        Widget* raw = widget.get();
        m_OwnedWidgets.push_back(std::move(widget));
        return raw;
    }
    DataModel::Objects::CMultipleCaptureParamLink* NewMultipleLink(bool initialSync);
    // A boolean or integer capture that the pane owns.
    Capture* NewCapture(DataModel::Objects::ParamType type, int min, int max, int value);
    Capture* NewEnableSwitch(Core::IEnable& object);
    // The native controls, each a child of the host placed in the table's current row.
    void AddCheckBox(Layout::CTableLayoutCell& table, Capture* value);
    void AddNumberBox(Layout::CTableLayoutCell& table, Capture* value);
    void AddCurveList(Layout::CTableLayoutCell& table, Capture* value);
    void AddLearnButton(Layout::CTableLayoutCell& table, Capture* value);
    // A column's master: a capture driving that column of every row.
    DataModel::Objects::CMultipleCaptureParamLink* AddMaster(Capture* value);
    void BuildRow(Layout::CTableLayoutCell& table, int index);

    Containers::IVector<IMIDICCSetting>* m_Settings;
    CountFunction m_ParamCount;
    InfoFunction m_ParamInfo;
    const IConstMIDICCMessage* m_LearnSource;
    bool m_IsOutput = false;
    Core::TIValue<bool>* m_UseGlobal;
    GUI::CLightWidgetAdapter m_Host;
    std::vector<std::unique_ptr<GUI::IWidget>> m_OwnedWidgets;
    std::vector<std::unique_ptr<ParamCapture>> m_OwnedValues;
    std::vector<std::unique_ptr<CMIDICCSettingValues>> m_RowValues;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_SingleLinks;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_MultipleLinks;

    // Valid while the table is built.
    ParamCapture* m_LastChannel = nullptr;
    ParamCapture* m_LastNumber = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_ExclusiveLearnLink = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_UseGlobalLink = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_AutomationMaster = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_MIDIMaster = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_ChannelMaster = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_CurveMaster = nullptr;
    std::unique_ptr<Graphics::IFont> m_BoldFont;
};

} // namespace Morvane::Audio::Plugin
