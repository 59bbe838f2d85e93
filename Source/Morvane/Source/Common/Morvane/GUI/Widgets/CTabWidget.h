#pragma once

// A container that shows page widgets in the tabs of a native tab view and keeps the index of the
// selected tab (-1 for none). The settings dialogs show their pages with it. A page without a view
// is created inside the tab widget when it is added. Nothing is fired when the user picks a tab:
// callers read GetSelectedTab. Built at 200 x 200 points. GUI thread.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/GUI/CWidget.h"

namespace MvPlatform
{
class NSView;
class NSTabViewItem;
} // namespace MvPlatform

namespace Morvane::GUI::Widgets
{

class CTabWidget : public CWidget
{
public:
    CTabWidget();
    CTabWidget(const CTabWidget&) = delete;
    CTabWidget& operator=(const CTabWidget&) = delete;
    ~CTabWidget() override;

    // The run-time class of the tab view's delegate, built once.
    static MvPlatform::Class GetTabTargetClass();

    bool CreateNative(IWidget* parent) override;

    // Adds a tab with the UTF-8 label showing the page, placed at the corner of the content area
    // below the tab strip; the first tab is selected.
    void AddTab(IWidget* page, const char* label);
    // The top-left corner of the tab view's content area (below its strip), in the widget's
    // top-left coordinates; 0, 0 without a native view.
    Core::C2DPoint GetPageOrigin();
    // Stores the index and selects that tab when it exists.
    void SelectTab(int index);
    // The native selection when there is one (stored from then on), else the stored index.
    int GetSelectedTab();
    // Removes every tab without reporting the selections their removal causes; the stored index
    // stays.
    void RemoveAllTabs();

private:
    static bool AddDelegateMethod(MvPlatform::Class targetClass);
    static void OnNativeTabSelected(MvPlatform::id self, MvPlatform::SEL selector,
                                    MvPlatform::NSView* tabView, MvPlatform::NSTabViewItem* item);
    void OnTabSelected(int index) { m_SelectedIndex = index; }

    int m_SelectedIndex = -1;
    Core::TArgCommand<CTabWidget, int> m_SelectionCommand{this, &CTabWidget::OnTabSelected};
    // The tab view's delegate; owned.
    MvPlatform::id m_TabTarget;
};

} // namespace Morvane::GUI::Widgets
