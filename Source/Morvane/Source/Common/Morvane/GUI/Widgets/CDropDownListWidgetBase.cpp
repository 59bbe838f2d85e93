#include "Morvane/GUI/Widgets/CDropDownListWidgetBase.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/IFont.h"
#include "Platform/AppKit/AppKit.h"

#include <cmath>

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{

constexpr int kListInitialWidth = 80;
constexpr int kListInitialHeight = 25;
// The rounded bezel has a fixed height: a font further than this from the default size needs the
// square one, with the arrow at the bottom.
constexpr double kBezelFontTolerance = 1.0;

const SEL kMenuItemSelected = sel_registerName("menuItemSelected:");

NSPopUpButton* PopUpOf(void* view)
{
    return static_cast<NSPopUpButton*>(view);
}

NSFont* NativeFontOf(Graphics::IFont& font)
{
    return const_cast<NSFont*>(static_cast<const NSFont*>(font.GetNativeFont()));
}

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_ItemTarget(OSXGUIUtils::CreateMenuItemTarget(&m_ItemCommand, nil))
{
    SetSize(Core::C2DSize(kListInitialWidth, kListInitialHeight));
    SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    // The view may outlive the widget: its items must not reach the command any more.
    OSXGUIUtils::SetMenuItemTargetMenu(m_ItemTarget, nil);
    m_ItemTarget->release();
}

bool CDropDownListWidgetBase::CreateNative(IWidget* parent)
{
    const bool created = CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr,
                                          NSPopUpButton::class_(), "CDropDownListWidgetBase");
    NSPopUpButton* popUp = PopUpOf(GetNativeHandle());
    if (popUp == nil)
    {
        return created;
    }
    popUp->setPullsDown(NO);
    popUp->setAutoenablesItems(NO);
    popUp->setBezelStyle(NSRoundedBezelStyle);
    if (m_Font != nullptr)
    {
        popUp->setFont(NativeFontOf(*m_Font));
        const double difference =
            m_Font->GetNativeFontSize(nullptr) - Graphics::GetDefaultFont().GetNativeFontSize(nullptr);
        if (std::fabs(difference) > kBezelFontTolerance)
        {
            popUp->setBezelStyle(NSRegularSquareBezelStyle);
            popUp->popUpCell()->setArrowPosition(NSPopUpArrowAtBottom);
        }
    }
    OSXGUIUtils::SetMenuItemTargetMenu(m_ItemTarget, popUp->menu());
    return created;
}

int CDropDownListWidgetBase::ReserveItems(int itemCount, int /*textLength*/)
{
    return itemCount;
}

int CDropDownListWidgetBase::AddItem(const char* title)
{
    NSPopUpButton* popUp = PopUpOf(GetNativeHandle());
    if (popUp == nil)
    {
        return -1;
    }
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    const int before = static_cast<int>(popUp->numberOfItems());
    NSString* text = OSXGUIUtils::CreateNSString(title);
    NSString* none = OSXGUIUtils::CreateNSString("");
    NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(text, kMenuItemSelected, none);
    item->setTarget(m_ItemTarget);
    popUp->menu()->addItem(item);
    item->release();
    none->release();
    text->release();
    const int after = static_cast<int>(popUp->numberOfItems());
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return after > before ? before : -1;
}

int CDropDownListWidgetBase::InsertItem(int index, const char* title)
{
    NSPopUpButton* popUp = PopUpOf(GetNativeHandle());
    if (popUp == nil)
    {
        return index;
    }
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    NSString* text = OSXGUIUtils::CreateNSString(title);
    NSString* none = OSXGUIUtils::CreateNSString("");
    NSMenuItem* item = NSMenuItem::alloc()->initWithTitle_action_keyEquivalent(text, kMenuItemSelected, none);
    item->setTarget(m_ItemTarget);
    popUp->menu()->insertItem_atIndex(item, index);
    item->release();
    none->release();
    text->release();
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return index;
}

void CDropDownListWidgetBase::RemoveItem(int index)
{
    if (NSPopUpButton* popUp = PopUpOf(GetNativeHandle()); popUp != nil)
    {
        popUp->removeItemAtIndex(index);
    }
}

void CDropDownListWidgetBase::RemoveAllItems()
{
    if (NSPopUpButton* popUp = PopUpOf(GetNativeHandle()); popUp != nil)
    {
        popUp->removeAllItems();
    }
}

int CDropDownListWidgetBase::GetItemCount() const
{
    NSPopUpButton* popUp = PopUpOf(GetNativeHandle());
    return popUp != nil ? static_cast<int>(popUp->numberOfItems()) : 0;
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    if (NSPopUpButton* popUp = PopUpOf(GetNativeHandle()); popUp != nil)
    {
        popUp->selectItemAtIndex(index);
    }
}

int CDropDownListWidgetBase::GetSelectedIndex() const
{
    NSPopUpButton* popUp = PopUpOf(GetNativeHandle());
    return popUp != nil ? static_cast<int>(popUp->indexOfSelectedItem()) : -1;
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    m_Font.reset(font.Clone());
    if (NSPopUpButton* popUp = PopUpOf(GetNativeHandle()); popUp != nil)
    {
        popUp->setFont(NativeFontOf(*m_Font));
    }
}

Graphics::IFont& CDropDownListWidgetBase::GetFont()
{
    if (m_Font == nullptr)
    {
        m_Font.reset(Graphics::GetDefaultFont().Clone());
    }
    return *m_Font;
}

void CDropDownListWidgetBase::OnNativeItemSelected(int index)
{
    // The items' own action bypasses the pop-up's selection, so the list selects the item itself.
    if (NSPopUpButton* popUp = PopUpOf(GetNativeHandle()); popUp != nil)
    {
        NSAutoreleasePool* pool = nil;
        OSXGUIUtils::CreateAutoreleasePool(pool);
        popUp->setObjectValue(NSNumber::numberWithInt(index));
        popUp->synchronizeTitleAndSelectedItem();
        OSXGUIUtils::ReleaseAutoreleasePool(pool);
    }
    GetEventsHandler().OnSelectionStart();
    GetEventsHandler().OnSelect(index);
    GetEventsHandler().OnSelectionEnd();
}

} // namespace Morvane::GUI::Widgets
