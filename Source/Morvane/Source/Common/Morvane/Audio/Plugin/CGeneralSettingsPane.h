#pragma once

#include "Morvane/Audio/Plugin/AccessorCaptures.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/DataModel/CMultipleCaptureParamLink.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/Widgets/CButton.h"
#include "Morvane/GUI/Widgets/CScrollablePane.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"

#include <memory>
#include <vector>

namespace Morvane::DataModel::GUIWidgets
{
class CGUISysParamCheckBox;
class CGUISysParamTextEditBox;
} // namespace Morvane::DataModel::GUIWidgets

namespace Morvane::Audio::Plugin
{

// The "General" page of the plug-in settings dialog: the "Use global skin" switch, the skin file path
// with "Browse..." (enabled only while the switch is off) and the output data refresh rate in Hz.
// Each row exists only when its value is given (the path row when the skin settings are shown). The
// controls edit the given values in place; the dialog's opener decides what to keep. They are built
// when the native view is created and released when it goes.
//
// The values are not owned and must outlive the pane. GUI thread.
class CGeneralSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
    static constexpr int kHorizontalMargin = 15;
    static constexpr int kVerticalMargin = 5;
    static constexpr int kSpacing = 5;
    static constexpr int kPathSpacing = 10;
    static constexpr int kPathWidth = 500;
    static constexpr int kPathHeight = 20;
    static constexpr int kRateWidth = 35;
    static constexpr double kMinRefreshRate = 1.0;
    static constexpr double kMaxRefreshRate = 500.0;
    // Describes the control only; the product's own default rate is kept by the default settings.
    static constexpr double kDefaultRefreshRate = 20.0;
    static constexpr const char* kSkinFilesDescription = "Skin Files (*.xml)";
    static constexpr const char* kSkinFilesPattern = "*.xml";

    // Without a use-global-skin value there is no switch and the path row stays enabled; without a
    // refresh rate there is no rate row.
    CGeneralSettingsPane(DataModel::CCaptureText& path, Core::TIValue<bool>* useGlobalSkin,
                         Core::TIValue<double>* refreshRate);
    CGeneralSettingsPane(const CGeneralSettingsPane&) = delete;
    CGeneralSettingsPane& operator=(const CGeneralSettingsPane&) = delete;
    // Closes a view still open, then lets go of the controls.
    ~CGeneralSettingsPane() override;

    // Whether the path row is built; before the view is created.
    void SetShowSkinSettings(bool show) { m_ShowSkinSettings = show; }
    // Whether the page has a row to show.
    bool HasSettings() const { return m_RefreshRate != nullptr || m_ShowSkinSettings; }

    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return static_cast<GUI::CWidgetEventsTarget*>(this);
    }
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    void OnDestroy(GUI::IEvent& event) override;
    // The control is enabled exactly while "Use global skin" is off, from now on.
    void LinkEnabledToSkinChoice(Core::IEnable& control);
    // Proposes the path's file when it exists and writes a chosen file into the path.
    void OnBrowse();

    GUI::CLightWidgetAdapter& GetHost() { return m_Host; }

private:
    void ReleaseControls();

    GUI::CLightWidgetAdapter m_Host;
    GUI::Widgets::CTextEditBoxBase m_PathBox;
    GUI::Widgets::CButton m_BrowseButton;
    Core::TCommand<CGeneralSettingsPane> m_BrowseCommand;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_EnableLink;
    std::unique_ptr<TValueCapture<bool>> m_UseGlobalSkin;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_SkinChoiceBox;
    std::unique_ptr<TValueCapture<double>> m_RefreshRateWrapper;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_RefreshRateBox;
    std::vector<std::unique_ptr<CEnableCapture>> m_EnableWrappers;
    Core::TIValue<double>* m_RefreshRate;
    bool m_ShowSkinSettings = true;
};

} // namespace Morvane::Audio::Plugin
