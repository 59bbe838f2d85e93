#pragma once

#include "Morvane/Audio/DSP/CProcessorIOMap.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/Widgets/CButton.h"
#include "Morvane/GUI/Widgets/CDropDownList.h"
#include "Morvane/System/TAsyncCommand.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Audio::Plugin
{

class IAudioProcessor;

// The modal window in which the user wires a plug-in hosted inside the editor to the host's channels:
// how many of its inputs and outputs are used ("Automatic" leaves the plug-in's own configuration),
// which host channel feeds each used input and receives each used output, and whether unused channels
// are muted. It edits the map in place while the user works; the hosting action hands it a copy of
// the hosted plug-in's map and applies the copy only when Run answers true and the copy differs.
//
// The map and the processor are not owned and must outlive the window; the processor's channel
// counts are read once, at construction. Everything runs on the GUI main thread; Run blocks its caller
// until the window has closed.
class CAudioPluginIOWindow : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    // The layout, in points.
    static constexpr int kHorizontalMargin = 15;
    static constexpr int kVerticalMargin = 10;
    static constexpr int kSpacing = 4;
    static constexpr int kCountLabelWidth = 120;
    static constexpr int kCountListWidth = 140;
    static constexpr int kChannelsGap = 8;
    static constexpr int kChannelColumnsSpacing = 4;
    static constexpr int kChannelListMargin = 4;
    // A column of channel rows continues in a further column beyond this height.
    static constexpr int kChannelListMaxHeight = 420;
    static constexpr int kChannelRowWidth = 140;
    static constexpr int kChannelRowSpacing = 1;
    static constexpr int kMuteRowSpacing = 5;
    static constexpr int kButtonsGap = 4;

    // hostInputs and hostOutputs are the host channels offered in the channel lists (none when 0 or
    // less).
    CAudioPluginIOWindow(DSP::CProcessorIOMap& map, const IAudioProcessor& processor, std::int32_t hostInputs,
                         std::int32_t hostOutputs);
    CAudioPluginIOWindow(const CAudioPluginIOWindow&) = delete;
    CAudioPluginIOWindow& operator=(const CAudioPluginIOWindow&) = delete;
    // Closes a window still open, then lets go of every listener before the lists and buttons go.
    ~CAudioPluginIOWindow() override;

    // Creates the window over the parent's window (none: a window of its own), centres, shows and
    // runs it modally; true when it was closed with "Ok". False at once when no window could be made.
    bool Run(GUI::IWidget* parent);

    // A titled, closable window of the kind "CWindow".
    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return static_cast<GUI::CWidgetEventsTarget*>(this);
    }

    // Builds and lays out the controls in the content widget; without one, builds nothing.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    // Deletes the layout and the widgets OnCreate made.
    void OnDestroy(GUI::IEvent& event) override;

private:
    using CountValue =
        DataModel::TCaptureValueWrapper<DSP::CProcessorIOMap, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, std::int32_t, std::int32_t>;
    using FlagValue =
        DataModel::TCaptureValueWrapper<DSP::CProcessorIOMap, DataModel::Objects::IConstParamInfo,
                                        DataModel::Objects::CParamInfo, bool, bool>;
    using ChannelCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginIOWindow, int>>;

    // One direction's channel lists, the commands that carry each list's channel index, and the
    // rows the layout shows for the used channels (owned by the layout).
    struct CChannels
    {
        std::vector<std::unique_ptr<GUI::Widgets::CDropDownList>> m_Lists;
        std::vector<std::unique_ptr<ChannelCommand>> m_Commands;
        std::vector<Layout::ILayoutCell*> m_Rows;
        Layout::ILayoutCell* m_Header = nullptr;
    };

    void OnOk();
    void OnCancel();
    void OnCountChanged();
    void OnInputChannelSelected(int input);
    void OnOutputChannelSelected(int output);
    // Shows the header and the rows of the used channels, hides the others.
    void UpdateChannelRows();
    // Refills every channel list from the host channels and selects the map's channel, writing nothing.
    void RefreshChannelLists();
    void ReleaseControls();

    void CreateChannels(CChannels& channels, int count, void (CAudioPluginIOWindow::*handler)(int));
    void DisconnectChannels(CChannels& channels);
    // A transparent text label in the content widget, owned by the owned widgets list: as large as
    // its text, or as high as its text at a given width (0 or more).
    GUI::IWidget& AddLabel(GUI::IWidget& content, const char* text, bool leftAligned, int width = -1);
    // The "Audio Inputs:" or "Audio Outputs:" row: its label and the count list over the value.
    Layout::ILayoutCell* BuildCountRow(GUI::IWidget& content, const char* label, CountValue& value,
                                       int pluginCount, int currentCount, bool automatic, const char* unit);
    // A column with its header over the rows of the channel lists, continuing in further columns.
    Layout::ILayoutCell* BuildChannelColumn(GUI::IWidget& content, const char* header, CChannels& channels);
    static void RefillChannelList(GUI::Widgets::CDropDownList& list, int hostChannels, int channel);
    static void ShowRows(CChannels& channels, int count);

    DSP::CProcessorIOMap& m_Map;
    const IAudioProcessor& m_Processor;
    std::int32_t m_HostInputs;
    std::int32_t m_HostOutputs;
    std::unique_ptr<GUI::CWidgetLayoutCell> m_LayoutRoot;
    std::vector<std::unique_ptr<GUI::IWidget>> m_OwnedWidgets;
    CountValue m_InputsCount;
    CountValue m_OutputsCount;
    FlagValue m_MuteUnusedChannels;
    Core::TCommand<CAudioPluginIOWindow> m_InputsCountCommand;
    Core::TCommand<CAudioPluginIOWindow> m_OutputsCountCommand;
    // Closing from inside the click would end the modal loop while the button is still dispatching:
    // the click only posts the handling to the window's invoker.
    System::TAsyncCommand<CAudioPluginIOWindow> m_OkCommand;
    System::TAsyncCommand<CAudioPluginIOWindow> m_CancelCommand;
    GUI::Widgets::CButton m_OkButton;
    GUI::Widgets::CButton m_CancelButton;
    CChannels m_Inputs;
    CChannels m_Outputs;
    bool m_Accepted = false;
    // Up while the channel lists are refilled, so that their selections are not written back.
    bool m_Refreshing = false;
};

} // namespace Morvane::Audio::Plugin
