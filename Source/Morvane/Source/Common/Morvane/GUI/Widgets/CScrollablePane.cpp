#include "Morvane/GUI/Widgets/CScrollablePane.h"

#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI::Widgets
{

namespace
{
NSScrollView* ScrollViewOf(void* view)
{
    return static_cast<NSScrollView*>(view);
}
} // namespace

CScrollablePane::CScrollablePane()
    : CMouseTarget(CWidget::GetMouseTarget()), CKeyboardTarget(CWidget::GetKeyboardTarget())
{
}

CScrollablePane::~CScrollablePane() = default;

bool CScrollablePane::CreateNative(IWidget* parent)
{
    if (!CreateNativeView(parent != nullptr ? parent->GetNativeHandle() : nullptr, NSScrollView::class_(),
                          "CScrollablePane"))
    {
        return false;
    }
    NSScrollView* scrollView = ScrollViewOf(GetNativeHandle());
    NSView* document = scrollView->documentView();
    if (document != nil)
    {
        document->retain();
    }
    // Content is laid out from the top: the clip view is replaced by a flipped one of its class.
    NSClipView* clip = scrollView->contentView();
    Class flipped = OSXGUIUtils::GetFlippedSubclass(object_getClass(clip));
    auto* flippedClip = static_cast<NSClipView*>(
        static_cast<NSView*>(class_createInstance(flipped, 0))->initWithFrame(clip->frame()));
    scrollView->setContentView(flippedClip);
    flippedClip->release();
    scrollView->setDocumentView(document);
    if (document != nil)
    {
        document->release();
    }
    scrollView->setAutohidesScrollers(YES);
    scrollView->setVerticalLineScroll(static_cast<CGFloat>(m_VerticalLineScroll));
    scrollView->setHorizontalLineScroll(static_cast<CGFloat>(m_HorizontalLineScroll));
    return true;
}

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    // Set deletes an owned predecessor only when it is another widget.
    m_Content.Set(content, owned);
    if (NSScrollView* scrollView = ScrollViewOf(GetNativeHandle()); scrollView != nil)
    {
        scrollView->setDocumentView(content != nullptr ? static_cast<NSView*>(content->GetNativeHandle())
                                                       : nil);
    }
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    if (NSScrollView* scrollView = ScrollViewOf(GetNativeHandle()); scrollView != nil)
    {
        scrollView->setHasVerticalScroller(has ? YES : NO);
    }
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    if (NSScrollView* scrollView = ScrollViewOf(GetNativeHandle()); scrollView != nil)
    {
        scrollView->setHasHorizontalScroller(has ? YES : NO);
    }
}

bool CScrollablePane::HasVerticalScroller() const
{
    NSScrollView* scrollView = ScrollViewOf(GetNativeHandle());
    return scrollView != nil && scrollView->hasVerticalScroller() != NO;
}

bool CScrollablePane::HasHorizontalScroller() const
{
    NSScrollView* scrollView = ScrollViewOf(GetNativeHandle());
    return scrollView != nil && scrollView->hasHorizontalScroller() != NO;
}

void CScrollablePane::SetVerticalLineScroll(int points)
{
    m_VerticalLineScroll = points;
    if (NSScrollView* scrollView = ScrollViewOf(GetNativeHandle()); scrollView != nil)
    {
        scrollView->setVerticalLineScroll(static_cast<CGFloat>(points));
    }
}

void CScrollablePane::SetHorizontalLineScroll(int points)
{
    m_HorizontalLineScroll = points;
    if (NSScrollView* scrollView = ScrollViewOf(GetNativeHandle()); scrollView != nil)
    {
        scrollView->setHorizontalLineScroll(static_cast<CGFloat>(points));
    }
}

} // namespace Morvane::GUI::Widgets
