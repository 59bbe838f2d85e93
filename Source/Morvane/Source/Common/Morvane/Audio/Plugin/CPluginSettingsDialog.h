#pragma once

#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Audio/Plugin/CGeneralSettingsPane.h"
#include "Morvane/Audio/Plugin/CMIDICCSettingsPane.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/Widgets/CButton.h"
#include "Morvane/GUI/Widgets/CTabWidget.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/System/TAsyncCommand.h"

#include <memory>

namespace Morvane::Audio::Plugin
{

// The modal window in which the user edits the plug-in's settings: up to three tabs, "General" (skin
// choice and output data refresh rate), "Control Input" and "Control Output" (the MIDI CC settings of
// the input and the output parameters), above "Ok" and "Cancel". A tab is shown only when it has
// something to show. The controls edit the values and collections the opener hands in, which are
// copies: the dialog never writes to the plug-in, and the opener keeps the copies only when Run
// answers true. The selected tab is the dialog's remembered state ("v", "tab").
//
// Everything handed in stays the caller's and must outlive the dialog. GUI main thread; Run nests the
// application's modal loop.
class CPluginSettingsDialog : public GUI::CWindow,
                              public GUI::CWidgetEventsTarget,
                              public virtual Serialization::ISerializable
{
public:
    static constexpr int kMargin = 4;
    static constexpr int kSpacing = 4;
    static constexpr int kButtonsMargin = 2;
    static constexpr int kButtonsSpacing = 5;
    static constexpr int kPageX = 5;
    static constexpr int kPageY = 24;
    static constexpr int kPageWidth = 695;
    static constexpr int kPageHeight = 510;
    static constexpr int kTabsWidth = 710;
    static constexpr int kTabsHeight = 540;
    // The tabs of the full list; SelectInitialTab maps them onto the tabs present.
    static constexpr int kGeneralTab = 0;
    static constexpr int kInputTab = 1;
    static constexpr int kOutputTab = 2;
    static constexpr std::int32_t kStateVersion = 0;

    // The parameter lists are any lists of parameter captures (element i describes setting i). The
    // refresh rate and the three flags may be null: no rate row, no "Use global skin" switch, no "Use
    // global setting" switch on that control page.
    template <class InputCapture, class OutputCapture>
    CPluginSettingsDialog(const IConstMIDICCMessage* learnSource, DataModel::CCaptureText& skinPath,
                          const Containers::IConstVector<InputCapture>* inputParams,
                          Containers::IVector<IMIDICCSetting>* inputSettings,
                          const Containers::IConstVector<OutputCapture>* outputParams,
                          Containers::IVector<IMIDICCSetting>* outputSettings,
                          Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin,
                          Core::TIValue<bool>* useDefaultInput, Core::TIValue<bool>* useDefaultOutput)
        // The window base is built before the events target (bases in the order declared), so its
        // handlers exist when the target takes them; named first so that the order is written down.
        : CWindow(), CWidgetEventsTarget(CWindow::GetEventsTarget()),
          m_GeneralPage(skinPath, useGlobalSkin, refreshRate),
          m_InputPage(learnSource, inputParams, inputSettings, useDefaultInput),
          m_OutputPage(learnSource, outputParams, outputSettings, useDefaultOutput),
          m_HasInputs(inputParams != nullptr && inputParams->GetCount() > 0),
          m_HasOutputs(outputParams != nullptr && outputParams->GetCount() > 0)
    {
        m_OutputPage.SetIsOutput(true);
        SetCloseOnEscape(true);
    }
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;
    // Closes a window still open, then disconnects the buttons before the pages go.
    ~CPluginSettingsDialog() override;

    // Before the window is created.
    void SetShowSkinSettings(bool show) { m_GeneralPage.SetShowSkinSettings(show); }
    // Runs the window modally until it closes; true only when "Ok" closed it.
    virtual bool Run();
    // Writes "v" and the selected "tab"; true when both were written.
    virtual bool SaveState(Serialization::IWriteDataStream& stream);
    // Selects the remembered tab when both values are read (an index beyond the tabs is ignored);
    // false, changing nothing, when either is missing.
    virtual bool LoadState(const Serialization::IReadDataStream& stream);
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override { return LoadState(stream); }
    // The tab of the full list (General, Control Input, Control Output) among the tabs present; a
    // negative index selects nothing.
    void SelectInitialTab(int index);

    // A titled, closable window of the kind "CWindow".
    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return static_cast<GUI::CWidgetEventsTarget*>(this);
    }
    // Builds the tabs and the buttons in the content widget; false without one.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    // Empties the tab widget; the pages stay.
    void OnDestroy(GUI::IEvent& event) override;

    GUI::Widgets::CTabWidget& GetTabWidget() { return m_Tabs; }
    CGeneralSettingsPane& GetGeneralPage() { return m_GeneralPage; }
    CMIDICCSettingsPane& GetInputPage() { return m_InputPage; }
    CMIDICCSettingsPane& GetOutputPage() { return m_OutputPage; }

private:
    void OnOk();
    void OnCancel();
    void AddPage(GUI::IWidget& page, const char* label);

    // Closing from inside the click would end the modal loop while the button is still dispatching:
    // the click only posts the handling to the window's invoker.
    std::unique_ptr<System::TAsyncCommand<CPluginSettingsDialog>> m_OkCommand;
    std::unique_ptr<System::TAsyncCommand<CPluginSettingsDialog>> m_CancelCommand;
    GUI::Widgets::CTabWidget m_Tabs;
    CGeneralSettingsPane m_GeneralPage;
    CMIDICCSettingsPane m_InputPage;
    CMIDICCSettingsPane m_OutputPage;
    bool m_HasInputs;
    bool m_HasOutputs;
    GUI::Widgets::CButton m_OkButton;
    GUI::Widgets::CButton m_CancelButton;
    bool m_Accepted = false;
};

} // namespace Morvane::Audio::Plugin
