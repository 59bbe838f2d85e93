/*
 * Builds the settings window when its native view is created, runs it modally and turns the way it
 * closes into one boolean. OnCreate fills the content widget with tabs and buttons; a click posts
 * OnOk or OnCancel through the window's invoker, which records the answer in m_Accepted and
 * destroys the native window, and Run then returns that answer. The pages, buttons and commands
 * are members, so they outlast the native window that shows them.
 */
#include "Morvane/Audio/Plugin/CPluginSettingsDialog.h"

#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/NativeGUIUtilsCursors.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::Audio::Plugin
{

namespace
{

using Layout::kOwned;
constexpr int kArrowCursor = 0;
constexpr const char* kVersionName = "v";
constexpr const char* kTabName = "tab";

// The caller must add the cell to a parent with kOwned, since nothing else here deletes it.
GUI::CWidgetLayoutCell* WidgetCell(GUI::IWidget& widget)
{
    return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kHorizontal);
}

// Shows the arrow while the window is built and puts the user's cursor back on every way out.
class CArrowCursorScope
{
public:
    CArrowCursorScope()
        : m_Remembered(GUI::NativeGUIUtils::GetCurrentCursor()),
          m_Arrow(GUI::CCursor::CreateStandard(kArrowCursor))
    {
        // Without an arrow cursor the current one simply stays in place.
        if (m_Arrow != nullptr)
        {
            GUI::NativeGUIUtils::SetCursor(m_Arrow->GetNative());
        }
    }
    CArrowCursorScope(const CArrowCursorScope&) = delete;
    CArrowCursorScope& operator=(const CArrowCursorScope&) = delete;
    // This body runs before m_Arrow is destroyed, so the arrow is no longer the current cursor
    // when its object goes.
    ~CArrowCursorScope() { GUI::NativeGUIUtils::SetCursor(m_Remembered); }

private:
    void* m_Remembered;
    std::unique_ptr<GUI::CCursor> m_Arrow;
};

} // namespace

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // A window still open closes while the whole dialog exists, so that its destruction handling finds
    // the tab widget it empties.
    DestroyNative();
    // OnCreate makes both commands together, so one test covers the pair; it is null when the
    // window's content was never built.
    if (m_OkCommand != nullptr)
    {
        m_OkButton.GetClickEvent().DisconnectAll(m_OkCommand.get());
        m_CancelButton.GetClickEvent().DisconnectAll(m_CancelCommand.get());
    }
}

bool CPluginSettingsDialog::CreateNative(void* ownerWindow)
{
    return CreateTitledWindow(ownerWindow);
}

bool CPluginSettingsDialog::Run()
{
    RunModal(0);
    return m_Accepted;
}

void CPluginSettingsDialog::OnOk()
{
    // Stored before the window goes, because Run reads it as soon as the modal loop ends.
    m_Accepted = true;
    DestroyNative();
}

void CPluginSettingsDialog::OnCancel()
{
    m_Accepted = false;
    DestroyNative();
}

bool CPluginSettingsDialog::SaveState(Serialization::IWriteDataStream& stream)
{
    // Each result is kept in its own variable so that the tab is still written when writing the
    // version fails.
    const bool version = stream.WriteInt(kVersionName, kStateVersion);
    const bool tab = stream.WriteInt(kTabName, m_Tabs.GetSelectedTab());
    return version && tab;
}

bool CPluginSettingsDialog::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Reading the selected tab asks the native view, which the widget keeps.
    return const_cast<CPluginSettingsDialog*>(this)->SaveState(stream);
}

bool CPluginSettingsDialog::LoadState(const Serialization::IReadDataStream& stream)
{
    std::int32_t version = 0;
    std::int32_t tab = 0;
    // The version has to be present, but its value is not compared with kStateVersion.
    if (!stream.ReadInt(kVersionName, version) || !stream.ReadInt(kTabName, tab))
    {
        return false;
    }
    m_Tabs.SelectTab(tab);
    return true;
}

void CPluginSettingsDialog::SelectInitialTab(int index)
{
    if (index < 0)
    {
        return;
    }
    // Without the General tab the later tabs move down by one: with both control pages present,
    // Control Input goes from 1 to 0 and Control Output from 2 to 1. Index 0 is left alone and
    // selects whichever tab comes first.
    if (index > kGeneralTab && !m_GeneralPage.HasSettings())
    {
        --index;
    }
    m_Tabs.SelectTab(index);
}

void CPluginSettingsDialog::AddPage(GUI::IWidget& page, const char* label)
{
    // The page spans 5 to 700 across and 24 to 534 down, which fits inside the 710 by 540 tab
    // widget.
    page.SetSize(Core::C2DSize(kPageWidth, kPageHeight));
    page.SetPosition(Core::C2DPoint(kPageX, kPageY));
    m_Tabs.AddTab(&page, label);
}

bool CPluginSettingsDialog::OnCreate(GUI::IWindowCreateEvent& event)
{
    const CArrowCursorScope cursor;
    CWidgetEventsTarget::OnCreate(event);
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }

    // The layout tree lives only for this call: it places the widgets and then goes, together with
    // the cells it owns, while the widgets stay.
    GUI::CWidgetLayoutCell root(content, kMargin, kMargin, kSpacing, Layout::kVertical);
    // The window takes the size of what it holds.
    root.SetAutoSize(true, true);
    root.SetNotificationsEnabled(false);

    m_Tabs.Create(content);
    // Sized before the pages go in, so that a tab view which frames its pages to its content area
    // gives them the whole of it.
    m_Tabs.SetSize(Core::C2DSize(kTabsWidth, kTabsHeight));
    root.AddCell(WidgetCell(m_Tabs), Layout::CLayoutOptions(), kOwned);
    // The order of these three blocks sets the tab indices, and SelectInitialTab relies on it.
    if (m_GeneralPage.HasSettings())
    {
        AddPage(m_GeneralPage, "General");
    }
    if (m_HasInputs)
    {
        AddPage(m_InputPage, "Control Input");
    }
    if (m_HasOutputs)
    {
        AddPage(m_OutputPage, "Control Output");
    }

    m_OkButton.Create(content);
    m_OkButton.SetText("Ok");
    m_CancelButton.Create(content);
    m_CancelButton.SetText("Cancel");
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, kButtonsMargin, kButtonsMargin, kButtonsSpacing,
                                                 Layout::kHorizontal);
    buttons->AddCell(WidgetCell(m_OkButton), Layout::CLayoutOptions(), kOwned);
    buttons->AddCell(WidgetCell(m_CancelButton), Layout::CLayoutOptions(), kOwned);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::kRight);
    root.AddCell(buttons, right, kOwned);

    root.SetNotificationsEnabled(true);
    root.Relayout();

    // Done on the first creation only: the connections belong to members that outlast the native
    // window, so connecting again would handle each click twice.
    if (m_OkCommand == nullptr)
    {
        m_OkCommand = std::make_unique<System::TAsyncCommand<CPluginSettingsDialog>>(
            this, &CPluginSettingsDialog::OnOk, GetThreadInvoker());
        m_CancelCommand = std::make_unique<System::TAsyncCommand<CPluginSettingsDialog>>(
            this, &CPluginSettingsDialog::OnCancel, GetThreadInvoker());
        m_OkButton.GetClickEvent().Connect(m_OkCommand.get());
        m_CancelButton.GetClickEvent().Connect(m_CancelCommand.get());
    }
    return true;
}

void CPluginSettingsDialog::OnDestroy(GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    // OnCreate adds the pages anew each time, so tabs left here would appear twice after another
    // creation.
    m_Tabs.RemoveAllTabs();
}

} // namespace Morvane::Audio::Plugin
