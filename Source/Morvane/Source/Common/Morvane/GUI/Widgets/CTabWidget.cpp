#include "Morvane/GUI/Widgets/CTabWidget.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr int kInitialSize = 200;
constexpr char kTargetBaseName[] = "CTabWidget_COSXTabWidgetTarget";
constexpr char kCallbackMember[] = "m_callbackMember";
constexpr char kCallbackMemberType[] = "^{TIArgCommand<int>=}";

// Looked up once, when the module loads.
const SEL kDidSelectSelector = sel_registerName("tabView:didSelectTabViewItem:");

NSTabView* TabViewOf(void* view)
{
    return static_cast<NSTabView*>(view);
}

} // namespace

CTabWidget::CTabWidget() : m_TabTarget(class_createInstance(GetTabTargetClass(), 0))
{
    OSXGUIUtils::SetPointerVariable(m_TabTarget, kCallbackMember,
                                    static_cast<Core::TIArgCommand<int>*>(&m_SelectionCommand));
    SetSize(Core::C2DSize(kInitialSize, kInitialSize));
    SetCanBecomeKeyView(true);
}

CTabWidget::~CTabWidget()
{
    if (NSTabView* tabView = TabViewOf(GetNativeHandle()); tabView != nil)
    {
        // The view may outlive the widget; it must not reach the command any more.
        tabView->setDelegate(nil);
    }
    OSXGUIUtils::SetPointerVariable(m_TabTarget, kCallbackMember, nullptr);
    static_cast<NSObject*>(m_TabTarget)->release();
}

Class CTabWidget::GetTabTargetClass()
{
    static const Class made = OSXGUIUtils::FindOrBuildObjCClass(
        OSXGUIUtils::ImageObjCClassName(kTargetBaseName).c_str(), "NSObject",
        [](Class cls)
        {
            OSXGUIUtils::AddObjCPointerIvar(cls, kCallbackMember, kCallbackMemberType);
            AddDelegateMethod(cls);
        });
    return made;
}

bool CTabWidget::AddDelegateMethod(Class targetClass)
{
    return class_addMethod(targetClass, kDidSelectSelector, &CTabWidget::OnNativeTabSelected, "v@:@@") != NO;
}

void CTabWidget::OnNativeTabSelected(id self, SEL, NSView* tabView, NSTabViewItem* item)
{
    auto* command =
        static_cast<Core::TIArgCommand<int>*>(OSXGUIUtils::GetPointerVariable(self, kCallbackMember));
    if (command == nullptr || item == nil || tabView == nil)
    {
        return;
    }
    const NSInteger index = static_cast<NSTabView*>(tabView)->indexOfTabViewItem(item);
    command->Execute(static_cast<int>(index));
}

bool CTabWidget::CreateNative(IWidget* parent)
{
    if (!CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr, NSTabView::class_(),
                          "CTabWidget"))
    {
        return false;
    }
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    tabView->setDelegate(m_TabTarget);
    if (m_SelectedIndex >= 0 && m_SelectedIndex < tabView->numberOfTabViewItems())
    {
        tabView->selectTabViewItemAtIndex(m_SelectedIndex);
    }
    return true;
}

void CTabWidget::AddTab(IWidget* page, const char* label)
{
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    if (tabView == nil || page == nullptr)
    {
        return;
    }
    NSTabViewItem* item = NSTabViewItem::alloc()->initWithIdentifier(nil);
    NSString* text = OSXGUIUtils::CreateNSString(label);
    item->setLabel(text);
    text->release();
    if (page->GetNativeHandle() == nullptr)
    {
        if (auto* creator = dynamic_cast<IChildCreate*>(page); creator != nullptr)
        {
            creator->Create(static_cast<IWidget*>(this));
        }
    }
    if (NSView* view = static_cast<NSView*>(page->GetNativeHandle()); view != nil)
    {
        view->retain();
        view->removeFromSuperview();
        item->setView(view);
        view->release();
    }
    tabView->addTabViewItem(item);
    if (tabView->numberOfTabViewItems() == 1)
    {
        tabView->selectTabViewItem(item);
    }
    // Position 0, 0 of the page is the corner of the content area: the page must not lie over
    // the strip, where it would hide the labels and take their clicks.
    page->SetPosition(GetPageOrigin());
    item->release();
}

Core::C2DPoint CTabWidget::GetPageOrigin()
{
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    if (tabView == nil)
    {
        return Core::C2DPoint(0, 0);
    }
    // The native tab view answers its content area in its own coordinates, counted from the
    // bottom; pages are placed in the framework's, counted from the top.
    const Core::C2DRectangle content = OSXGUIUtils::NSRectToViewRect(tabView->contentRect(), tabView);
    return Core::C2DPoint(content.GetX(), content.GetY());
}

void CTabWidget::SelectTab(int index)
{
    m_SelectedIndex = index;
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    if (tabView != nil && index >= 0 && index < tabView->numberOfTabViewItems())
    {
        tabView->selectTabViewItemAtIndex(index);
    }
}

int CTabWidget::GetSelectedTab()
{
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    if (NSTabViewItem* selected = tabView != nil ? tabView->selectedTabViewItem() : nil; selected != nil)
    {
        m_SelectedIndex = static_cast<int>(tabView->indexOfTabViewItem(selected));
    }
    return m_SelectedIndex;
}

void CTabWidget::RemoveAllTabs()
{
    NSTabView* tabView = TabViewOf(GetNativeHandle());
    if (tabView == nil)
    {
        return;
    }
    tabView->setDelegate(nil);
    while (tabView->numberOfTabViewItems() > 0)
    {
        tabView->removeTabViewItem(tabView->tabViewItemAtIndex(0));
    }
    tabView->setDelegate(m_TabTarget);
}

} // namespace Morvane::GUI::Widgets
