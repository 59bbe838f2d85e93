/*
 * Collects a label and items before the window exists, then builds the native controls from them
 * when the window's creation event reaches OnCreate. RunModal blocks while the user chooses; a
 * click on either button goes through a command to Close, which stores the result and the selected
 * index and destroys the window. That ends the run, and RunModal reads its answer from those
 * members. Items added after OnCreate are stored but do not reach the list.
 */
#include "Morvane/GUI/Dialogs/CDropDownDialog.h"

#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"

#include <algorithm>

namespace Morvane::GUI::Dialogs
{

namespace
{

constexpr int kHorizontalMargin = 20;
constexpr int kVerticalMargin = 10;
constexpr int kSpacing = 5;
constexpr int kButtonSpacing = 10;
// The cells of one layout pass are owned by their groups and go with the root.
using Layout::kOwned;

// The common starting point of the cells below; the list and the button row each copy it and
// change a single property.
Layout::CLayoutOptions Centred()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::kHCenter);
    options.SetVAlign(Core::Align::kVCenter);
    options.SetWidth(-1);
    options.SetHeight(-1);
    options.SetFlex(0);
    return options;
}

} // namespace

// The qualified call hands over the window's own events target. The override in this class would
// answer with the dialog itself, so the target would refer to itself.
CDropDownDialog::CDropDownDialog() : CWidgetEventsTarget(CWindow::GetEventsTarget())
{
    GetDefaultButtonManager()->AddButton(&m_OkButton);
    GetDefaultButtonManager()->AddButton(&m_CancelButton);
    SetCloseOnEscape(true);
}

CDropDownDialog::~CDropDownDialog()
{
    // The button manager belongs to the window part and outlives the button members, so it must
    // drop its pointers to them here.
    GetDefaultButtonManager()->RemoveAllButtons();
    // The commands exist only once OnCreate has got as far as making them; a dialog that was never
    // created has none to disconnect.
    if (m_OkCommand != nullptr)
    {
        m_OkButton.GetClickEvent().DisconnectAll(m_OkCommand.get());
    }
    if (m_CancelCommand != nullptr)
    {
        m_CancelButton.GetClickEvent().DisconnectAll(m_CancelCommand.get());
    }
    m_Items.clear();
    // The members then go in reverse order: the buttons, the list, the adapter and the label, before
    // the window part.
}

void CDropDownDialog::SetLabel(const char* text)
{
    m_Label.GetText().SetValue(text != nullptr ? text : "");
}

void CDropDownDialog::AddItem(const char* text)
{
    m_Items.emplace_back(text);
    // The count and the longest length are kept for ReserveItems: after items of length 3 and 8
    // they are 2 and 8.
    ++m_ItemCount;
    m_LongestItemLength = std::max(m_LongestItemLength, m_Items.back().GetLength());
}

bool CDropDownDialog::CreateNative(void* parentWindow)
{
    return CreateTitledWindow(parentWindow);
}

bool CDropDownDialog::RunModal(int* index)
{
    // Reset before the run because Close writes it during the run; -1 remains when the window goes
    // away without Close.
    m_SelectedIndex = -1;
    CWindow::RunModal(0);
    if (index != nullptr)
    {
        *index = m_SelectedIndex;
    }
    return m_Result;
}

bool CDropDownDialog::OnCreate(IWindowCreateEvent& /*event*/)
{
    IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }
    m_List.Create(content);
    // Space is reserved before the first item is added, which is why AddItem tracks the totals.
    m_List.ReserveItems(m_ItemCount, m_LongestItemLength);
    for (const Core::CCharString& item : m_Items)
    {
        m_List.AddItem(item);
    }
    m_List.SelectItem(0);

    m_OkButton.Create(content);
    m_CancelButton.Create(content);
    m_LabelAdapter.Create(content);
    GetDefaultButtonManager()->SetDefaultButton(&m_OkButton);
    m_OkButton.SetText("Ok");
    m_CancelButton.SetText("Cancel");

    {
        // The cells serve this one layout pass only: the root is local to the block and takes the
        // owned cells with it, while the widgets they arrange stay members of the dialog.
        CWidgetLayoutCell root(content, kHorizontalMargin, kVerticalMargin, kSpacing, Layout::kVertical);
        root.AddCell(new CWidgetLayoutCell(&m_LabelAdapter, 0, 0, 0, Layout::kVertical), Centred(), kOwned);
        Layout::CLayoutOptions full = Centred();
        full.SetWidth(1.0F);
        root.AddCell(new CWidgetLayoutCell(&m_List, 0, 0, 0, Layout::kVertical), full, kOwned);
        // Empty: one more spacing gap above the buttons.
        root.AddCell(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kVertical), Centred(), kOwned);
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, kButtonSpacing, Layout::kHorizontal);
        row->AddCell(new CWidgetLayoutCell(&m_OkButton, 0, 0, 0, Layout::kVertical), Centred(), kOwned);
        row->AddCell(new CWidgetLayoutCell(&m_CancelButton, 0, 0, 0, Layout::kVertical), Centred(), kOwned);
        Layout::CLayoutOptions right = Centred();
        right.SetHAlign(Core::Align::kRight);
        root.AddCell(row, right, kOwned);
        root.SetAutoWidth(true);
        root.SetAutoHeight(true);
        root.UpdateLayout();
        root.Arrange(Core::C2DDoublePoint(0, 0), Core::C2DPoint(0, 0));
    }

    // Centring follows the layout so that it works with the size the layout left.
    CenterOnScreen();
    // The commands survive the window, so a second creation must not connect them again, or one
    // click would run its handler twice. Both are made together, so testing one is enough.
    if (m_OkCommand == nullptr)
    {
        m_OkCommand = std::make_unique<Core::TCommand<CDropDownDialog>>(this, &CDropDownDialog::OnOk);
        m_OkButton.GetClickEvent().Connect(m_OkCommand.get());
        m_CancelCommand = std::make_unique<Core::TCommand<CDropDownDialog>>(this, &CDropDownDialog::OnCancel);
        m_CancelButton.GetClickEvent().Connect(m_CancelCommand.get());
    }
    m_List.SetFocus(true);
    return true;
}

void CDropDownDialog::OnOk()
{
    Close(true);
}

void CDropDownDialog::OnCancel()
{
    Close(false);
}

void CDropDownDialog::Close(bool result)
{
    m_Result = result;
    // The selection is read while the list still has its window; after DestroyNative it may no
    // longer be available.
    m_SelectedIndex = m_List.GetSelectedIndex();
    // Closing the window ends the modal run.
    DestroyNative();
}

} // namespace Morvane::GUI::Dialogs
