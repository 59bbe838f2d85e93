#include "Morvane/GUI/CPopupMenu.h"

#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{
constexpr int kPopupRectSize = 10;
} // namespace

void CPopupMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index); action != nullptr)
    {
        action->Execute();
    }
    m_ResultIndex = index;
}

int CPopupMenu::Popup(IWidget* widget, const Core::C2DPoint& point)
{
    return PopupAtView(widget != nullptr ? widget->GetNativeHandle() : nullptr, point);
}

int CPopupMenu::PopupAtView(void* view, const Core::C2DPoint& point)
{
    m_ResultIndex = -1;
    if (view == nullptr)
    {
        return m_ResultIndex;
    }
    auto* nativeView = static_cast<NSView*>(view);
    const Core::C2DPoint local = NativeGUIUtils::ScreenToClient(view, point);
    const NSRect frame = OSXGUIUtils::ViewRectToNSRect(
        Core::C2DRectangle(local.GetX(), local.GetY(), kPopupRectSize, kPopupRectSize), nativeView);
    NSPopUpButtonCell* cell = NSPopUpButtonCell::alloc()->initTextCell_pullsDown(MV_NSSTR(""), NO);
    cell->setAltersStateOfSelectedItem(NO);
    cell->setAutoenablesItems(NO);
    cell->setMenu(static_cast<NSMenu*>(GetNativeMenu()));
    cell->selectItemAtIndex(0);
    // Tracks the menu modally; the choice has reached OnItemSelected when this returns.
    cell->performClickWithFrame_inView(frame, nativeView);
    cell->release();
    return m_ResultIndex;
}

} // namespace Morvane::GUI
