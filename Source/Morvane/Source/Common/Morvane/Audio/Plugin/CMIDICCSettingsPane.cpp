/*
 * Builds a scrollable table of MIDI settings, one row per parameter, below a row of masters that
 * write to a whole column. Data moves through capture values: widgets edit them, links copy
 * between them, and the row values pass them on to the borrowed settings. OnCreate makes the
 * shared links and masters first, because BuildRow then hooks each row into them. ReleaseControls
 * takes everything down again when the window goes, so the table exists only while the pane is
 * open.
 */
#include "Morvane/Audio/Plugin/CMIDICCSettingsPane.h"

#include "Morvane/Audio/Plugin/AccessorCaptures.h"
#include "Morvane/Audio/Plugin/MIDICCSettingsLayout.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CTableLayoutCell.h"

#include <algorithm>

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Layout::CTableLayoutCell;

using Layout::kOwned;

// Whoever presses "Learn" releases every other row: the exclusive link writes 0 whatever it combines.
double CombineZero(CMultipleCaptureParamLink::IValues&)
{
    return 0.0;
}

// A boolean switch over a flag or an enabled state.
template <class Access>
class TSwitchValue : public TAccessorCapture<Access, bool>
{
public:
    template <class Object>
    TSwitchValue(Object& object, Core::IEventProvider* changed)
        : TAccessorCapture<Access, bool>(object, changed)
    {
        // The this-> is required, because GetInfo() comes from a base class that depends on the
        // template parameter.
        CMIDICCSettingValues::ConfigureSwitch(this->GetInfo());
    }
};

// A read-only capture whose value comes from a getter of the MIDI message; OnCreate makes one for
// the channel and one for the controller number.
template <class T>
using MessageValue =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, T>;

} // namespace

// Only stores its arguments and prepares the host; no control exists until OnCreate, which also
// reads m_IsOutput to choose the columns.
CMIDICCSettingsPane::CMIDICCSettingsPane(const IConstMIDICCMessage* learnSource, CountFunction paramCount,
                                         InfoFunction paramInfo, Containers::IVector<IMIDICCSetting>* settings,
                                         Core::TIValue<bool>* useGlobal)
    : CWidgetEventsTarget(CScrollablePane::GetEventsTarget()), m_Settings(settings),
      m_ParamCount(std::move(paramCount)), m_ParamInfo(std::move(paramInfo)), m_LearnSource(learnSource),
      m_UseGlobal(useGlobal),
      m_Host(MIDICCSettingsLayout::NewBackground(), true)
{
    SetHorizontalLineScroll(kHorizontalLineScroll);
    SetVerticalLineScroll(kVerticalLineScroll);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    SetContent(nullptr, false);
    // A view still open goes while the whole pane exists, so that its destruction handling finds the
    // table it releases.
    DestroyNative();
    // Covers controls that no OnDestroy has released. After an earlier run the lists are empty and
    // the pointers null.
    ReleaseControls();
}

// The pane owns the link; the returned pointer is borrowed and ends with ReleaseControls.
CMultipleCaptureParamLink* CMIDICCSettingsPane::NewMultipleLink(bool initialSync)
{
    m_MultipleLinks.push_back(std::make_unique<CMultipleCaptureParamLink>());
    CMultipleCaptureParamLink* link = m_MultipleLinks.back().get();
    // Set before the link is enabled, so that a link without initial sync writes nothing on being
    // switched on.
    link->m_ModifyOnly = !initialSync;
    link->SetEnabled(true);
    return link;
}

CMIDICCSettingsPane::Capture* CMIDICCSettingsPane::NewCapture(DataModel::Objects::ParamType type, int min, int max,
                                                             int value)
{
    auto* capture = Own(new DataModel::Objects::CCaptureParam());
    CMIDICCSettingValues::ConfigureInteger(capture->GetInfo(), min, max, min);
    // After ConfigureInteger, so that the caller's type stands: a check box asks for the range 0
    // to 1 but the type Boolean. The value comes last, once range and type are in place.
    capture->GetInfo().SetType(type);
    capture->SetValue(value);
    return capture;
}

// Presents an object's enabled state as a capture, so that a link can switch a control, or another
// link, on and off like any other value.
CMIDICCSettingsPane::Capture* CMIDICCSettingsPane::NewEnableSwitch(Core::IEnable& object)
{
    return Own(new TSwitchValue<CEnableAccess>(object, &object.GetEnableChangedEvent()));
}

void CMIDICCSettingsPane::LinkToUseGlobal(Core::IEnable& control)
{
    // Without a use-global flag the controls are tied to nothing and keep their own enabled state.
    if (m_UseGlobal == nullptr || m_UseGlobalLink == nullptr)
    {
        return;
    }
    m_UseGlobalLink->AddTarget(NewEnableSwitch(control));
}

template <class Widget>
void CMIDICCSettingsPane::Place(CTableLayoutCell& table, std::unique_ptr<Widget> widget)
{
    MIDICCSettingsLayout::AddWidgetCell(table, *widget);
    LinkToUseGlobal(*widget);
    // Must come last: the move empties the pointer that the two calls above dereference.
    Own(std::move(widget));
}

CMultipleCaptureParamLink* CMIDICCSettingsPane::AddMaster(Capture* value)
{
    // A master only acts on its own changes: opening the table writes no row.
    CMultipleCaptureParamLink* link = NewMultipleLink(false);
    // Only the source is set here; BuildRow adds one target per row.
    link->AddSource(value);
    return link;
}

bool CMIDICCSettingsPane::OnCreate(GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);

    // The read-only wrappers only call the message's getters.
    auto* source = const_cast<IConstMIDICCMessage*>(m_LearnSource);
    auto* lastChannel = Own(new MessageValue<std::int32_t>(source, &IConstMIDICCMessage::GetChannel,
                                                           &m_LearnSource->GetValueChangedEvent()));
    // The lowest channel differs between inputs and outputs, so the learned channel and the
    // channel master share this bound.
    const int firstChannel = CMIDICCSettingValues::GetFirstChannel(m_IsOutput);
    CMIDICCSettingValues::ConfigureInteger(lastChannel->GetInfo(), firstChannel, CMIDICCSettingValues::kMaxChannel,
                                           firstChannel);
    m_LastChannel = lastChannel;
    auto* lastNumber = Own(new MessageValue<std::int32_t>(source, &IConstMIDICCMessage::GetControllerNumber,
                                                          &m_LearnSource->GetValueChangedEvent()));
    CMIDICCSettingValues::ConfigureInteger(lastNumber->GetInfo(), 0, CMIDICCSettingValues::kMaxNumber, 0);
    m_LastNumber = lastNumber;

    // Made before the rows, since each row adds its learn value as both source and target.
    m_ExclusiveLearnLink = NewMultipleLink(false);
    m_ExclusiveLearnLink->SetCombineOperation(&CombineZero);

    // The host has to exist before the first box, button or list, because they are created on it.
    m_Host.Create(static_cast<GUI::IWidget*>(this));
    SetContent(&m_Host, false);

    Layout::CGroupLayoutCell group(0, 0, kHorizontalMargin, kVerticalMargin, kSpacing, Layout::kVertical);
    // Held back while the cells are added, so that the layout is worked out once, by the Relayout
    // at the end.
    group.SetNotificationsEnabled(false);

    // Syncs at once and is reversed: with the flag at 1 each linked control's enabled switch gets
    // 0, already when the pane opens.
    m_UseGlobalLink = NewMultipleLink(true);
    m_UseGlobalLink->SetReverse(true);

    const Graphics::IFont& font = Graphics::GetDefaultFont();
    m_BoldFont = MIDICCSettingsLayout::NewBoldFont(font);
    const std::unique_ptr<Graphics::IFont> boldItalic(m_BoldFont->Clone());
    boldItalic->GetDescription().SetItalic(true);
    GUI::ILightWidget& root = *m_Host.GetRootLightWidget();
    Layout::CLayoutOptions left;
    left.SetHAlign(Core::Align::kLeft);

    if (m_UseGlobal != nullptr)
    {
        Capture* useGlobal = Own(new TSwitchValue<TValueAccess<bool>>(*m_UseGlobal, &m_UseGlobal->GetValueChangedEvent()));
        m_UseGlobalLink->AddSource(useGlobal);
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, kUseGlobalSpacing, Layout::kHorizontal);
        group.AddCell(row, left, kOwned);
        // Not passed to LinkToUseGlobal, unlike the controls of the table: otherwise switching the
        // global setting on would disable the very box that switches it off.
        auto* box = Own(MIDICCSettingsLayout::NewCheckBox(useGlobal, m_Host));
        row->AddCell(new GUI::CWidgetLayoutCell(box, 0, 0, 0, Layout::kHorizontal), MIDICCSettingsLayout::Centred(),
                     kOwned);
        row->AddCell(new GUI::CLightWidgetLayoutCell(&MIDICCSettingsLayout::AddText(root, "Use global setting", font),
                                                     0, 0, 0, Layout::kHorizontal),
                     MIDICCSettingsLayout::Centred(), kOwned);
    }

    auto* table = new CTableLayoutCell(0, 0, 0, 0, MIDICCSettingsLayout::kColumnSpacing,
                                       MIDICCSettingsLayout::kRowSpacing);
    group.AddCell(table, MIDICCSettingsLayout::Centred(), kOwned);

    table->AddRow(nullptr);
    Layout::CLayoutOptions top;
    top.SetVAlign(Core::Align::kTop);
    MIDICCSettingsLayout::AddLightCell(*table, MIDICCSettingsLayout::AddText(root, "Parameter Name", *m_BoldFont), top);
    MIDICCSettingsLayout::AddEmptyCell(*table);
    MIDICCSettingsLayout::AddHeaders(*table, root, m_IsOutput, font, *m_BoldFont);

    // The first of these two rows gets no cells and keeps the headers apart from the masters.
    table->AddRow(nullptr);
    table->AddRow(nullptr);
    MIDICCSettingsLayout::AddLightCell(*table, MIDICCSettingsLayout::AddText(root, "All Parameters ", *boldItalic),
                                       left);
    MIDICCSettingsLayout::AddEmptyCell(*table);
    // BuildRow must leave out the same column for inputs, or the masters would no longer stand
    // above the values they write.
    if (m_IsOutput)
    {
        Capture* automation = NewCapture(DataModel::Objects::Boolean, 0, 1, 0);
        m_AutomationMaster = AddMaster(automation);
        Place(*table, MIDICCSettingsLayout::NewCheckBox(automation, m_Host));
    }
    // The masters hold values of their own that belong to no setting; a click here reaches the
    // rows through the link alone.
    Capture* midi = NewCapture(DataModel::Objects::Boolean, 0, 1, 0);
    m_MIDIMaster = AddMaster(midi);
    Place(*table, MIDICCSettingsLayout::NewCheckBox(midi, m_Host));
    Capture* channel =
        NewCapture(DataModel::Objects::Integer, firstChannel, CMIDICCSettingValues::kMaxChannel, firstChannel);
    m_ChannelMaster = AddMaster(channel);
    Place(*table, MIDICCSettingsLayout::NewNumberBox(channel, m_Host));
    // No master for the controller number and learn; then the two spacers.
    for (int empty = 0; empty < 4; ++empty)
    {
        MIDICCSettingsLayout::AddEmptyCell(*table);
    }
    Capture* curve = NewCapture(DataModel::Objects::Integer, 0, DataModel::Objects::kResponseCurveCount - 1, 6);
    m_CurveMaster = AddMaster(curve);
    Place(*table, MIDICCSettingsLayout::NewCurveList(curve, m_Host, m_IsOutput, font));

    const CTableLayoutCell::CRowOptions spacer(-1.0, kSpacerHeight, 0.0);
    table->AddRow(&spacer);

    // The shorter side decides: 8 settings with 5 parameters give 5 rows. Without settings the
    // parameter count is not even asked for, and the table ends after the masters.
    const int rows = m_Settings != nullptr ? std::min(m_Settings->GetCount(), m_ParamCount()) : 0;
    for (int index = 0; index < rows; ++index)
    {
        BuildRow(*table, index);
    }

    group.SetNotificationsEnabled(true);
    // The group is a local and owns its cells, so this is the last arrangement they make; the host
    // then takes the resulting size, which the scrollers work on.
    group.Relayout();
    m_Host.SetSize(group.GetSize());
    SetHasVerticalScroller(true);
    SetHasHorizontalScroller(true);
    return true;
}

// Needs the masters, the exclusive link and the two last-message captures from OnCreate, and an
// index below both counts. The cells must follow the header's order: name, gap, automation for
// outputs, MIDI, channel, number, learn, two gaps, curve, minimum and maximum, which makes 12 for
// an output and 11 for an input.
void CMIDICCSettingsPane::BuildRow(CTableLayoutCell& table, int index)
{
    IMIDICCSetting& setting = m_Settings->GetItem(index);
    const IConstParamInfo& param = m_ParamInfo(index);

    // Learning copies the last received message into the row while its learn links are enabled.
    m_SingleLinks.push_back(std::make_unique<CCaptureParamLink>(m_LastChannel));
    // The reference stays valid when the next push_back grows the list, because the list holds
    // pointers and the link itself does not move.
    CCaptureParamLink& channelLearn = *m_SingleLinks.back();
    // Off until this row learns; otherwise every incoming message would overwrite its channel. The
    // number link below is held back for the same reason.
    channelLearn.SetEnabled(false);
    m_SingleLinks.push_back(std::make_unique<CCaptureParamLink>(m_LastNumber));
    CCaptureParamLink& numberLearn = *m_SingleLinks.back();
    numberLearn.SetEnabled(false);
    Capture* channelLearnSwitch = NewEnableSwitch(channelLearn);
    Capture* numberLearnSwitch = NewEnableSwitch(numberLearn);

    table.AddRow(nullptr);
    GUI::ILightWidget& root = *m_Host.GetRootLightWidget();
    const Graphics::IFont& font = Graphics::GetDefaultFont();
    Layout::CLayoutOptions left;
    left.SetHAlign(Core::Align::kLeft);
    MIDICCSettingsLayout::AddLightCell(table, MIDICCSettingsLayout::AddText(root, param.GetName(), font), left);
    MIDICCSettingsLayout::AddEmptyCell(table);

    m_RowValues.push_back(std::make_unique<CMIDICCSettingValues>(setting, param, m_IsOutput, true));
    CMIDICCSettingValues& values = *m_RowValues.back();
    // The automation master exists only for outputs, so a value here relies on the row having been
    // made with the same m_IsOutput.
    if (values.GetAutomationEnabled() != nullptr)
    {
        m_AutomationMaster->AddTarget(values.GetAutomationEnabled());
        Place(table, MIDICCSettingsLayout::NewCheckBox(values.GetAutomationEnabled(), m_Host));
    }
    m_MIDIMaster->AddTarget(&values.GetMIDIEnabled());
    Place(table, MIDICCSettingsLayout::NewCheckBox(&values.GetMIDIEnabled(), m_Host));
    // The learn link and the master share this target, so a learned channel and one set for all
    // rows arrive at the same value and show in the same box.
    channelLearn.SetTarget(&values.GetChannel());
    m_ChannelMaster->AddTarget(&values.GetChannel());
    Place(table, MIDICCSettingsLayout::NewNumberBox(&values.GetChannel(), m_Host));
    numberLearn.SetTarget(&values.GetNumber());
    Place(table, MIDICCSettingsLayout::NewNumberBox(&values.GetNumber(), m_Host));

    Capture* learn = NewCapture(DataModel::Objects::Boolean, 0, 1, 0);
    // With row 0 learning, a press in row 2 sets that row's value to 1; the exclusive link then
    // writes 0 to row 0, whose own learn link switches its two message links off.
    m_ExclusiveLearnLink->AddSource(learn);
    m_ExclusiveLearnLink->AddTarget(learn);
    // Drives both message links from one button, so channel and number are learned together. The
    // initial sync passes the 0 of the new learn value on to both switches.
    CMultipleCaptureParamLink* learnLink = NewMultipleLink(true);
    learnLink->AddSource(learn);
    learnLink->AddTarget(channelLearnSwitch);
    learnLink->AddTarget(numberLearnSwitch);
    Place(table, MIDICCSettingsLayout::NewLearnButton(learn, m_Host));

    MIDICCSettingsLayout::AddEmptyCell(table);
    MIDICCSettingsLayout::AddEmptyCell(table);
    m_CurveMaster->AddTarget(&values.GetCurve());
    Place(table, MIDICCSettingsLayout::NewCurveList(&values.GetCurve(), m_Host, m_IsOutput, font));

    // The casts give both entries one type, which the braced list needs for its deduction.
    for (Capture* range : {static_cast<Capture*>(&values.GetMin()), static_cast<Capture*>(&values.GetMax())})
    {
        auto* text = new CGUIParamTextControl(range, false);
        CMIDICCSettingValues::ConfigureRangeControl(*text, param, font);
        // These texts become children of the root light widget and do not enter m_OwnedWidgets;
        // ReleaseControls therefore drops them through RemoveAllLightWidgets. This is also why
        // they bypass Place and are tied to the use-global flag by hand.
        root.AddChild(text, true, nullptr);
        MIDICCSettingsLayout::AddLightCell(table, *text);
        LinkToUseGlobal(*text);
    }
}

void CMIDICCSettingsPane::OnDestroy(GUI::IEvent& event)
{
    // The base class handles the event first, while the controls still exist.
    CWidgetEventsTarget::OnDestroy(event);
    ReleaseControls();
}

// Takes the table down from its users to what they use: the links let go of their captures, then
// the widgets go, and the values they showed go last. The borrowed settings stay, and a new
// OnCreate can build the table again from them.
void CMIDICCSettingsPane::ReleaseControls()
{
    for (const auto& link : m_SingleLinks)
    {
        link->SetSource(nullptr);
        link->SetTarget(nullptr);
    }
    for (const auto& link : m_MultipleLinks)
    {
        link->Disconnect();
    }
    m_SingleLinks.clear();
    m_MultipleLinks.clear();
    // These pointers are borrowed from the list just cleared. LinkToUseGlobal tests
    // m_UseGlobalLink for null, so it must not keep the old address.
    m_ExclusiveLearnLink = nullptr;
    m_UseGlobalLink = nullptr;
    m_AutomationMaster = nullptr;
    m_MIDIMaster = nullptr;
    m_ChannelMaster = nullptr;
    m_CurveMaster = nullptr;
    m_OwnedWidgets.clear();
    m_Host.RemoveAllLightWidgets();
    // Only after both kinds of widgets are gone, because the boxes, lists and range texts were
    // built on these values.
    m_RowValues.clear();
    m_OwnedValues.clear();
    // Both pointed into m_OwnedValues.
    m_LastChannel = nullptr;
    m_LastNumber = nullptr;
}

} // namespace Morvane::Audio::Plugin
