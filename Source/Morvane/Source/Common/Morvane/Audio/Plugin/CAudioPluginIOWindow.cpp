/*
 * Shows a modal window for choosing how many inputs and outputs a plug-in uses, which host channel
 * each is tied to and whether unused channels are muted. Choices go straight into the I/O map as
 * they are made, and Run reports only whether the window was closed with Ok. The values, channel
 * lists and buttons live as long as the object, whereas the layout, labels and other controls are
 * built in OnCreate and dropped in ReleaseControls. A change of count shows or hides channel rows
 * and refills the channel lists from the map.
 */
#include "Morvane/Audio/Plugin/CAudioPluginIOWindow.h"

#include "Morvane/Audio/DSP/IAudioProcessor.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"

#include <algorithm>

namespace Morvane::Audio::Plugin
{

namespace
{

// Every cell belongs to the cell it is appended to and goes with the layout root.
using Layout::kOwned;

// Item 0 of a count list is "Automatic" (-1), item k the count k - 1; item 0 of a channel list is
// "None" (-1), item k the host channel k - 1.
constexpr int kFirstItemValue = -1;

// Default options serve as the centred alignment, so nothing is set.
Layout::CLayoutOptions Centred()
{
    return Layout::CLayoutOptions();
}

Layout::CLayoutOptions RightAligned()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::kRight);
    return options;
}

Layout::CGroupLayoutCell* NewGroup(int spacing, Layout::ELayoutType type)
{
    return new Layout::CGroupLayoutCell(0, 0, 0, 0, spacing, type);
}

// An empty cell of a fixed height: a gap in the root column on top of its spacing.
Layout::CGroupLayoutCell* NewGap(int height)
{
    auto* gap = new Layout::CGroupLayoutCell(0, height, 0, 0, 0, Layout::kVertical);
    // With automatic sizing the cell would follow its content, and it has none; switching it off
    // keeps the given height.
    gap->SetAutoSize(false, false);
    return gap;
}

GUI::CWidgetLayoutCell* NewWidgetCell(GUI::IWidget& widget)
{
    return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kHorizontal);
}

// The range must match the items BuildCountRow adds. A plug-in with 2 inputs has the values -1, 0,
// 1 and 2, and its list has the four items "Automatic", "0 Inputs", "1 Input" and "2 Inputs".
void ConfigureCount(DataModel::Objects::CParamInfo& info, int pluginCount)
{
    info.SetType(DataModel::Objects::Integer);
    info.SetMin(kFirstItemValue);
    info.SetMax(pluginCount);
    info.SetDefault(kFirstItemValue);
}

void ConfigureFlag(DataModel::Objects::CParamInfo& info)
{
    info.SetType(DataModel::Objects::Boolean);
    info.SetMin(0.0);
    info.SetMax(1.0);
    info.SetDefault(0.0);
}

} // namespace

// The map is held by reference and the three values read and write it through its getters and
// setters, so map and processor must outlive the window. Channel lists are created for every
// channel in the plug-in's process info, not just for those in use, and the count decides later
// which rows show.
CAudioPluginIOWindow::CAudioPluginIOWindow(DSP::CProcessorIOMap& map, const IAudioProcessor& processor,
                                           std::int32_t hostInputs, std::int32_t hostOutputs)
    : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_Map(map), m_Processor(processor),
      m_HostInputs(hostInputs), m_HostOutputs(hostOutputs),
      m_InputsCount(&map, &DSP::CProcessorIOMap::GetInputsCount, &DSP::CProcessorIOMap::SetInputsCount),
      m_OutputsCount(&map, &DSP::CProcessorIOMap::GetOutputsCount, &DSP::CProcessorIOMap::SetOutputsCount),
      m_MuteUnusedChannels(&map, &DSP::CProcessorIOMap::GetMuteUnusedChannels,
                           &DSP::CProcessorIOMap::SetMuteUnusedChannels),
      m_InputsCountCommand(this, &CAudioPluginIOWindow::OnCountChanged),
      m_OutputsCountCommand(this, &CAudioPluginIOWindow::OnCountChanged),
      m_OkCommand(this, &CAudioPluginIOWindow::OnOk, GetThreadInvoker()),
      m_CancelCommand(this, &CAudioPluginIOWindow::OnCancel, GetThreadInvoker())
{
    const DSP::IProcessInfo& info = processor.GetProcessInfo();
    const int pluginInputs = info.GetInputs().GetCount();
    const int pluginOutputs = info.GetOutputs().GetCount();
    ConfigureCount(m_InputsCount.GetInfo(), pluginInputs);
    ConfigureCount(m_OutputsCount.GetInfo(), pluginOutputs);
    ConfigureFlag(m_MuteUnusedChannels.GetInfo());
    m_InputsCount.GetValueChangedEvent().Connect(&m_InputsCountCommand);
    m_OutputsCount.GetValueChangedEvent().Connect(&m_OutputsCountCommand);

    CreateChannels(m_Inputs, pluginInputs, &CAudioPluginIOWindow::OnInputChannelSelected);
    CreateChannels(m_Outputs, pluginOutputs, &CAudioPluginIOWindow::OnOutputChannelSelected);

    GetDefaultButtonManager()->AddButton(&m_OkButton);
    m_OkButton.GetClickEvent().Connect(&m_OkCommand);
    m_CancelButton.GetClickEvent().Connect(&m_CancelCommand);
    SetCloseOnEscape(true);
}

CAudioPluginIOWindow::~CAudioPluginIOWindow()
{
    // A window still open closes while the whole object exists, so that its destruction handling
    // finds the controls it releases.
    DestroyNative();
    // Repeats what OnDestroy does for an open window; a second pass finds empty containers and
    // null pointers and changes nothing.
    ReleaseControls();
    GetDefaultButtonManager()->RemoveAllButtons();
    m_OkButton.GetClickEvent().DisconnectAll(&m_OkCommand);
    m_CancelButton.GetClickEvent().DisconnectAll(&m_CancelCommand);
    m_InputsCount.GetValueChangedEvent().DisconnectAll(&m_InputsCountCommand);
    m_OutputsCount.GetValueChangedEvent().DisconnectAll(&m_OutputsCountCommand);
    // The channel commands are destroyed in this call, so they are first taken off the lists,
    // which still exist until the members go.
    DisconnectChannels(m_Inputs);
    DisconnectChannels(m_Outputs);
    // The members then go in reverse order: the channel lists, the buttons, the commands and the
    // values, before the window part.
}

// Lists, commands and rows are parallel, with the same index for the same channel. Each command
// carries its index, so one handler serves a whole column. The rows start as null because the
// layout cells exist only while the window does.
void CAudioPluginIOWindow::CreateChannels(CChannels& channels, int count,
                                          void (CAudioPluginIOWindow::*handler)(int))
{
    channels.m_Lists.reserve(count);
    channels.m_Commands.reserve(count);
    channels.m_Rows.assign(count, nullptr);
    for (int index = 0; index < count; ++index)
    {
        channels.m_Lists.push_back(std::make_unique<GUI::Widgets::CDropDownList>());
        channels.m_Commands.push_back(std::make_unique<ChannelCommand>(this, handler, index));
        channels.m_Lists.back()->GetSelectionChangedEvent().Connect(channels.m_Commands.back().get());
    }
}

void CAudioPluginIOWindow::DisconnectChannels(CChannels& channels)
{
    for (std::size_t index = 0; index < channels.m_Lists.size(); ++index)
    {
        channels.m_Lists[index]->GetSelectionChangedEvent().DisconnectAll(channels.m_Commands[index].get());
    }
    channels.m_Commands.clear();
    channels.m_Rows.clear();
    channels.m_Header = nullptr;
}

// Blocks until the window closes and returns true only after Ok. A window that cannot be created
// gives false as well.
bool CAudioPluginIOWindow::Run(GUI::IWidget* parent)
{
    // Cleared on each run, so closing the window by other means than Ok cannot return the result
    // of an earlier run.
    m_Accepted = false;
    // The cast selects the overload that takes a native window handle, here for a window without
    // an owner.
    const bool created = parent != nullptr ? CreateForWidget(parent) : Create(static_cast<void*>(nullptr));
    if (!created)
    {
        return false;
    }
    CenterOnScreen();
    Show(true);
    BringToFront();
    RunModal(0);
    return m_Accepted;
}

bool CAudioPluginIOWindow::CreateNative(void* ownerWindow)
{
    return CreateTitledWindow(ownerWindow);
}

// The map already holds the edits, so nothing is transferred here. The flag is set before the
// window is destroyed because Run returns it once the modal loop ends.
void CAudioPluginIOWindow::OnOk()
{
    m_Accepted = true;
    DestroyNative();
}

// Does not put back values already written to the map; the false result tells the caller that they
// were not confirmed.
void CAudioPluginIOWindow::OnCancel()
{
    m_Accepted = false;
    DestroyNative();
}

// The bound value has written the new count to the map before this runs, so both calls read it
// from there.
void CAudioPluginIOWindow::OnCountChanged()
{
    UpdateChannelRows();
    RefreshChannelLists();
}

void CAudioPluginIOWindow::OnInputChannelSelected(int input)
{
    // Refilling a list changes its selection too. Without this test a stored channel that the host
    // lacks, shown as "None", would be overwritten with -1.
    if (!m_Refreshing)
    {
        // Selecting item 3, "Channel 3", stores 3 + (-1) = 2, the zero-based host channel; item 0,
        // "None", stores -1.
        m_Map.SetInputChannel(input, m_Inputs.m_Lists[input]->GetSelectedIndex() + kFirstItemValue);
    }
}

void CAudioPluginIOWindow::OnOutputChannelSelected(int output)
{
    if (!m_Refreshing)
    {
        m_Map.SetOutputChannel(output, m_Outputs.m_Lists[output]->GetSelectedIndex() + kFirstItemValue);
    }
}

// With a count of 2, rows 0 and 1 show and the others are hidden. An automatic count is -1, which
// hides all rows and the header as well. Null pointers mean that the layout is not built, and they
// are skipped.
void CAudioPluginIOWindow::ShowRows(CChannels& channels, int count)
{
    if (channels.m_Header != nullptr)
    {
        channels.m_Header->SetDisplay(count > 0);
    }
    for (std::size_t index = 0; index < channels.m_Rows.size(); ++index)
    {
        if (Layout::ILayoutCell* row = channels.m_Rows[index]; row != nullptr)
        {
            row->SetDisplay(static_cast<int>(index) < count);
        }
    }
}

void CAudioPluginIOWindow::UpdateChannelRows()
{
    ShowRows(m_Inputs, m_Map.GetInputsCount());
    ShowRows(m_Outputs, m_Map.GetOutputsCount());
}

void CAudioPluginIOWindow::RefillChannelList(GUI::Widgets::CDropDownList& list, int hostChannels, int channel)
{
    list.RemoveAllItems();
    list.AddItem("None");
    Core::CCharString title;
    for (int number = 1; number <= hostChannels; ++number)
    {
        title.Format("Channel %d", number);
        list.AddItem(title);
    }
    // A stored channel that the host does not offer shows as "None"; the map keeps it.
    const int item = channel - kFirstItemValue;
    list.SelectItem(item >= 0 && item < list.GetItemCount() ? item : 0);
}

void CAudioPluginIOWindow::RefreshChannelLists()
{
    // Set around both loops so that the selection handlers ignore the changes made by refilling.
    m_Refreshing = true;
    for (std::size_t input = 0; input < m_Inputs.m_Lists.size(); ++input)
    {
        RefillChannelList(*m_Inputs.m_Lists[input], m_HostInputs,
                          m_Map.GetInputChannel(static_cast<int>(input)));
    }
    for (std::size_t output = 0; output < m_Outputs.m_Lists.size(); ++output)
    {
        RefillChannelList(*m_Outputs.m_Lists[output], m_HostOutputs,
                          m_Map.GetOutputChannel(static_cast<int>(output)));
    }
    m_Refreshing = false;
}

// The returned reference stays valid until ReleaseControls: m_OwnedWidgets holds pointers, so its
// growth does not move the widgets themselves.
GUI::IWidget& CAudioPluginIOWindow::AddLabel(GUI::IWidget& content, const char* text, bool leftAligned,
                                             int width)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    auto adapter = std::make_unique<GUI::CLightWidgetAdapter>(label, true);
    Graphics::CTextDrawer& drawer = label->GetDrawer();
    label->GetText().SetValue(text);
    if (leftAligned)
    {
        Graphics::STextFormat format;
        format.m_SingleLine = 1;
        format.m_VerticalAlignment = 1;
        format.m_HorizontalAlignment = 0;
        drawer.SetTextFormat(format);
    }
    // A negative width leaves the label sized by its text. Otherwise the width is fixed and only
    // the height follows the text, which lines up the lists of the two count rows.
    if (width >= 0)
    {
        drawer.SetAutoSize(false, true);
        drawer.SetSize(Core::C2DSize(width, drawer.GetSize().GetHeight()));
    }
    adapter->Create(&content);
    m_OwnedWidgets.push_back(std::move(adapter));
    return *m_OwnedWidgets.back();
}

Layout::ILayoutCell* CAudioPluginIOWindow::BuildCountRow(GUI::IWidget& content, const char* label,
                                                         CountValue& value, int pluginCount, int currentCount,
                                                         bool automatic, const char* unit)
{
    auto* row = NewGroup(0, Layout::kHorizontal);

    row->AddCell(NewWidgetCell(AddLabel(content, label, true, kCountLabelWidth)), Centred(), kOwned);

    auto list = std::make_unique<DataModel::GUIWidgets::CGUISysParamDropDownList>(&value, false);
    list->Create(&content);
    list->SetSize(Core::C2DSize(kCountListWidth, list->GetSize().GetHeight()));
    Core::CCharString item;
    // The current configuration shows what the automatic choice came to only while that choice is
    // active, for example "Automatic (2)". With a fixed count the number would just repeat that
    // count, so it is left out.
    if (automatic)
    {
        item.Format("Automatic (%d)", currentCount);
    }
    else
    {
        item = "Automatic";
    }
    list->AddItem(item);
    for (int count = 0; count <= pluginCount; ++count)
    {
        item.Format("%d %s", count, unit);
        if (count == 1)
        {
            // Drops the last letter for the singular, "1 Inputs" becoming "1 Input", so the unit
            // must be a plural formed with a single final letter.
            item.Truncate(item.GetLength() - 1);
        }
        list->AddItem(item);
    }
    // Selects the item of the map's count.
    list->Redraw();
    row->AddCell(NewWidgetCell(*list), Centred(), kOwned);
    m_OwnedWidgets.push_back(std::move(list));
    return row;
}

Layout::ILayoutCell* CAudioPluginIOWindow::BuildChannelColumn(GUI::IWidget& content, const char* header,
                                                              CChannels& channels)
{
    auto* column = NewGroup(0, Layout::kVertical);
    auto* headerCell = NewWidgetCell(AddLabel(content, header, false));
    column->AddCell(headerCell, Centred(), kOwned);
    // This pointer and those in m_Rows do not own their cells; the layout root does, so
    // ReleaseControls clears them along with it.
    channels.m_Header = headerCell;

    auto* list =
        new Layout::CGroupLayoutCell(0, 0, kChannelListMargin, kChannelListMargin, 0, Layout::kVertical);
    column->AddCell(list, Centred(), kOwned);
    // Reflow works against a limit on the height alone, so a plug-in with many channels does not
    // stretch the window downwards without end.
    list->SetReflow(true);
    list->SetMaxSize(Core::C2DSize(-1, kChannelListMaxHeight));
    Core::CCharString number;
    for (std::size_t index = 0; index < channels.m_Lists.size(); ++index)
    {
        auto* row =
            new Layout::CGroupLayoutCell(kChannelRowWidth, 0, 0, 0, kChannelRowSpacing, Layout::kHorizontal);
        list->AddCell(row, Centred(), kOwned);
        // Each row keeps kChannelRowWidth whatever the width of its number label and list.
        row->SetAutoWidth(false);
        number.Format("%02d.", static_cast<int>(index) + 1);
        row->AddCell(NewWidgetCell(AddLabel(content, number, true)), Centred(), kOwned);
        GUI::Widgets::CDropDownList& channelList = *channels.m_Lists[index];
        channelList.Create(&content);
        channelList.Show(true);
        row->AddCell(NewWidgetCell(channelList), Centred(), kOwned);
        channels.m_Rows[index] = row;
    }
    return column;
}

// Runs each time the native window is created. The channel lists and buttons are members that are
// created again here, while the other controls are new objects kept in m_OwnedWidgets.
bool CAudioPluginIOWindow::OnCreate(GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContentWidget();
    // Without a content widget no controls are built, and the null row pointers and missing layout
    // root are states the other methods accept.
    if (content == nullptr)
    {
        return true;
    }

    m_LayoutRoot = std::make_unique<GUI::CWidgetLayoutCell>(content, kHorizontalMargin, kVerticalMargin,
                                                            kSpacing, Layout::kVertical);
    GUI::CWidgetLayoutCell& root = *m_LayoutRoot;
    // The window takes the size of its content.
    root.SetAutoSize(true, true);
    // Adding a cell or hiding a row would otherwise trigger layout work on a half-built window; a
    // single Relayout at the end replaces it.
    root.SetNotificationsEnabled(false);

    const DSP::IIOConfiguration& current = m_Processor.GetCurrentIOConfiguration();
    root.AddCell(BuildCountRow(*content, "Audio Inputs:", m_InputsCount,
                               static_cast<int>(m_Inputs.m_Lists.size()), current.GetInputs().GetCount(),
                               m_Map.GetInputsCount() < 0, "Inputs"),
                 Centred(), kOwned);
    root.AddCell(BuildCountRow(*content, "Audio Outputs:", m_OutputsCount,
                               static_cast<int>(m_Outputs.m_Lists.size()), current.GetOutputs().GetCount(),
                               m_Map.GetOutputsCount() < 0, "Outputs"),
                 Centred(), kOwned);
    root.AddCell(NewGap(kChannelsGap), Centred(), kOwned);

    auto* channels = NewGroup(kChannelColumnsSpacing, Layout::kHorizontal);
    root.AddCell(channels, Centred(), kOwned);
    channels->AddCell(BuildChannelColumn(*content, "Input Channels", m_Inputs), Centred(), kOwned);
    channels->AddCell(BuildChannelColumn(*content, "Output Channels", m_Outputs), Centred(), kOwned);
    // Comes after both columns have stored their row cells and before the first layout, so the
    // window opens at the size of the visible rows.
    UpdateChannelRows();
    RefreshChannelLists();

    auto* mute = NewGroup(kMuteRowSpacing, Layout::kHorizontal);
    root.AddCell(mute, Centred(), kOwned);
    auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(&m_MuteUnusedChannels);
    box->Create(content);
    mute->AddCell(NewWidgetCell(*box), Centred(), kOwned);
    m_OwnedWidgets.push_back(std::move(box));
    mute->AddCell(NewWidgetCell(AddLabel(*content, "Mute unused channels", true)), Centred(), kOwned);

    root.AddCell(NewGap(kButtonsGap), Centred(), kOwned);

    auto* buttons = NewGroup(0, Layout::kHorizontal);
    root.AddCell(buttons, RightAligned(), kOwned);
    // The cells only refer to the buttons, which are members and therefore not added to
    // m_OwnedWidgets.
    m_OkButton.Create(content);
    m_OkButton.SetText("Ok");
    GetDefaultButtonManager()->SetDefaultButton(&m_OkButton);
    buttons->AddCell(NewWidgetCell(m_OkButton), Centred(), kOwned);
    m_CancelButton.Create(content);
    m_CancelButton.SetText("Cancel");
    buttons->AddCell(NewWidgetCell(m_CancelButton), Centred(), kOwned);

    root.SetNotificationsEnabled(true);
    root.Relayout();
    // From now on shown and hidden rows, and later size changes, lay the window out again.
    root.SetAutoLayout(true, true);
    return true;
}

// The base class handles the event while the controls still exist; they are released afterwards.
void CAudioPluginIOWindow::OnDestroy(GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    ReleaseControls();
}

// Can be called repeatedly. It leaves the channel lists, their commands and the buttons alone, so
// the window can be opened again with the same connections.
void CAudioPluginIOWindow::ReleaseControls()
{
    // The cells follow their widgets' sizes: they go first.
    m_LayoutRoot.reset();
    m_Inputs.m_Header = nullptr;
    m_Outputs.m_Header = nullptr;
    // The rows are set to null rather than removed: BuildChannelColumn assigns them by index when
    // the window is next created.
    std::fill(m_Inputs.m_Rows.begin(), m_Inputs.m_Rows.end(), nullptr);
    std::fill(m_Outputs.m_Rows.begin(), m_Outputs.m_Rows.end(), nullptr);
    m_OwnedWidgets.clear();
}

} // namespace Morvane::Audio::Plugin
