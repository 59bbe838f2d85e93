/*
 * Builds the rows of the general settings page and ties their enabled state to the skin switch.
 * The constructor wraps the given values and makes the boxes over them once; OnCreate puts the
 * boxes into the native view, adds the texts and lays out the rows. ReleaseControls takes back
 * what one view added, the texts and the enable links, so that the view can be created again. The
 * path box and the browse button share one text: OnBrowse writes a chosen file into it.
 */
#include "Morvane/Audio/Plugin/CGeneralSettingsPane.h"

#include "Morvane/Audio/Plugin/MIDICCSettingsLayout.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Layout/CGroupLayoutCell.h"

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::Objects::CParamInfo;

using Layout::kOwned;

// Gives a wrapper the type, range and default its control works with: a switch is Boolean from 0
// to 1, the refresh rate Real from 1 to 500 with default 20.
void Describe(CParamInfo& info, DataModel::Objects::ParamType type, double min, double max,
              double defaultValue)
{
    info.SetType(type);
    info.SetMin(min);
    info.SetMax(max);
    info.SetDefault(defaultValue);
}

// The caller passes the new cell on to a parent as kOwned; the widget stays with the pane.
GUI::CWidgetLayoutCell* WidgetCell(GUI::IWidget& widget)
{
    return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kHorizontal);
}

// Also adds the text to the host, where it outlives the cell and stays until
// RemoveAllLightWidgets.
GUI::CLightWidgetLayoutCell* TextCell(GUI::ILightWidget& root, const char* text)
{
    return new GUI::CLightWidgetLayoutCell(
        &MIDICCSettingsLayout::AddText(root, text, Graphics::GetDefaultFont()), 0, 0, 0, Layout::kHorizontal);
}

Layout::CLayoutOptions Left()
{
    Layout::CLayoutOptions left;
    left.SetHAlign(Core::Align::kLeft);
    return left;
}

} // namespace

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText& path, Core::TIValue<bool>* useGlobalSkin,
                                           Core::TIValue<double>* refreshRate)
    : CWidgetEventsTarget(CScrollablePane::GetEventsTarget()),
      m_Host(MIDICCSettingsLayout::NewBackground(), true),
      m_PathBox(path), m_BrowseCommand(this, &CGeneralSettingsPane::OnBrowse), m_RefreshRate(refreshRate)
{
    if (useGlobalSkin != nullptr)
    {
        m_EnableLink = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
        m_EnableLink->SetEnabled(true);
        // Reversed, the switch at 1 writes 0 to its targets, which disables them, and at 0 it
        // writes 1.
        m_EnableLink->SetReverse(true);
        m_UseGlobalSkin =
            std::make_unique<TValueCapture<bool>>(*useGlobalSkin, &useGlobalSkin->GetValueChangedEvent());
        Describe(m_UseGlobalSkin->GetInfo(), DataModel::Objects::Boolean, 0.0, 1.0, 0.0);
        m_EnableLink->AddSource(m_UseGlobalSkin.get());
        m_SkinChoiceBox =
            std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(m_UseGlobalSkin.get());
    }
    if (refreshRate != nullptr)
    {
        m_RefreshRateWrapper =
            std::make_unique<TValueCapture<double>>(*refreshRate, &refreshRate->GetValueChangedEvent());
        Describe(m_RefreshRateWrapper->GetInfo(), DataModel::Objects::Real, kMinRefreshRate, kMaxRefreshRate,
                 kDefaultRefreshRate);
        m_RefreshRateBox =
            std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(m_RefreshRateWrapper.get());
    }
    m_BrowseButton.GetClickEvent().Connect(&m_BrowseCommand);
}

CGeneralSettingsPane::~CGeneralSettingsPane()
{
    // Takes the host out of the pane first, since the host is a member of this object and is about
    // to go.
    SetContent(nullptr, false);
    // A view still open goes while the whole pane exists, so that its destruction handling finds the
    // controls it releases.
    DestroyNative();
    m_BrowseButton.GetClickEvent().DisconnectAll(&m_BrowseCommand);
    // Has to come before the resets below, because it still uses the link and the switch's
    // wrapper.
    ReleaseControls();
    // The link listens to the switch's wrapper, and each box to its wrapper.
    m_EnableLink.reset();
    m_SkinChoiceBox.reset();
    m_UseGlobalSkin.reset();
    m_RefreshRateBox.reset();
    m_RefreshRateWrapper.reset();
}

void CGeneralSettingsPane::LinkEnabledToSkinChoice(Core::IEnable& control)
{
    if (m_EnableLink == nullptr)
    {
        return;
    }
    // The link keeps the wrapper's address. Holding wrappers by pointer keeps that address
    // unchanged when the vector grows.
    m_EnableWrappers.push_back(std::make_unique<CEnableCapture>(control, &control.GetEnableChangedEvent()));
    CEnableCapture& wrapper = *m_EnableWrappers.back();
    // Described before it joins the link, which writes to it straight away.
    Describe(wrapper.GetInfo(), DataModel::Objects::Boolean, 0.0, 1.0, 0.0);
    // An enabled link writes the new target at once, so the control starts matching the switch.
    m_EnableLink->AddTarget(&wrapper);
}

bool CGeneralSettingsPane::OnCreate(GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    m_Host.Create(static_cast<GUI::IWidget*>(this));
    SetContent(&m_Host, false);

    Layout::CGroupLayoutCell root(0, 0, kHorizontalMargin, kVerticalMargin, kSpacing, Layout::kVertical);
    // Off until the rows are complete; one Relayout then places them all.
    root.SetNotificationsEnabled(false);
    GUI::ILightWidget& texts = *m_Host.GetRootLightWidget();

    if (m_SkinChoiceBox != nullptr)
    {
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, kSpacing, Layout::kHorizontal);
        root.AddCell(row, Left(), kOwned);
        m_SkinChoiceBox->Create(&m_Host);
        m_SkinChoiceBox->Redraw();
        row->AddCell(WidgetCell(*m_SkinChoiceBox), MIDICCSettingsLayout::Centred(), kOwned);
        row->AddCell(TextCell(texts, "Use global skin"), MIDICCSettingsLayout::Centred(), kOwned);
    }
    if (m_ShowSkinSettings)
    {
        root.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical), Left(), kOwned);
        root.AddCell(TextCell(texts, "Skin file path:"), Left(), kOwned);
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, kPathSpacing, Layout::kHorizontal);
        root.AddCell(row, Left(), kOwned);
        m_PathBox.Create(&m_Host);
        m_PathBox.SetSize(Core::C2DSize(kPathWidth, kPathHeight));
        m_PathBox.Redraw();
        row->AddCell(WidgetCell(m_PathBox), MIDICCSettingsLayout::Centred(), kOwned);
        m_BrowseButton.Create(&m_Host);
        m_BrowseButton.SetText("Browse...");
        m_BrowseButton.Redraw();
        row->AddCell(WidgetCell(m_BrowseButton), MIDICCSettingsLayout::Centred(), kOwned);
        // Linked anew for each view, since ReleaseControls drops the wrappers with the old one.
        // With the switch on, both controls start disabled; without a switch these calls do
        // nothing.
        LinkEnabledToSkinChoice(m_PathBox);
        LinkEnabledToSkinChoice(m_BrowseButton);
    }
    if (m_RefreshRateBox != nullptr)
    {
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, kSpacing, Layout::kHorizontal);
        root.AddCell(row, Left(), kOwned);
        row->AddCell(TextCell(texts, "Output data refresh rate:"), MIDICCSettingsLayout::Centred(), kOwned);
        // The whole number alone: the unit is a label of its own.
        m_RefreshRateBox->GetTextObject().SetNumberFormat("%.0f");
        // A rate of 20 reads "20" and one of 59.6 reads "60"; the rounding concerns the shown
        // text, not the value.
        m_RefreshRateBox->GetTextObject().SetTemplate("{value}");
        m_RefreshRateBox->Create(&m_Host);
        m_RefreshRateBox->Redraw();
        // Fixes the width and keeps the height the box has after its creation, so this must follow
        // Create.
        m_RefreshRateBox->SetSize(Core::C2DSize(kRateWidth, m_RefreshRateBox->GetSize().GetHeight()));
        row->AddCell(WidgetCell(*m_RefreshRateBox), MIDICCSettingsLayout::Centred(), kOwned);
        row->AddCell(TextCell(texts, "Hz"), MIDICCSettingsLayout::Centred(), kOwned);
    }

    root.SetNotificationsEnabled(true);
    root.Relayout();
    // The size is known only after the layout. The host takes it on so that the pane scrolls over
    // the whole page.
    m_Host.SetSize(root.GetSize());
    return true;
}

void CGeneralSettingsPane::OnDestroy(GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    ReleaseControls();
}

// The link must let go of the wrappers before they are destroyed, as it holds their bare
// addresses.
void CGeneralSettingsPane::ReleaseControls()
{
    if (m_EnableLink != nullptr)
    {
        // Empties the targets; the switch stays the only source.
        m_EnableLink->Disconnect();
        // Disconnect drops the source as well. Without adding it again, the controls of the next
        // view would no longer follow the switch.
        m_EnableLink->AddSource(m_UseGlobalSkin.get());
    }
    m_EnableWrappers.clear();
    // OnCreate adds the texts each time, so texts left here would appear twice in the next view.
    m_Host.RemoveAllLightWidgets();
}

void CGeneralSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetFileTypes(kSkinFilesDescription, kSkinFilesPattern);
    const char* current = m_PathBox.GetTextSource().GetValue();
    // With no path, or one whose file is gone, the dialog opens without a proposed file.
    if (current != nullptr && Core::CFilePath::Exists(current))
    {
        dialog.SetInitialFileName(current);
    }
    char* chosen = nullptr;
    if (dialog.Show(this, chosen))
    {
        m_PathBox.GetTextSource().SetValue(chosen);
    }
    // The dialog hands over an array that this method must free, after the text has been written
    // to the path. When nothing was chosen and the pointer is still null, delete[] does nothing.
    delete[] chosen;
}

} // namespace Morvane::Audio::Plugin
