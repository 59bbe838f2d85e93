#include "Morvane/GUI/CWidgetIterator.h"

#include "Morvane/GUI/CWidgetAdapter.h"

#include "Morvane/GUI/CWidgetRoot.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

CWidgetIterator& CWidgetIterator::Finish()
{
    m_Current = nullptr;
    return *this;
}

CWidgetIterator& CWidgetIterator::Start()
{
    Search(0, 1);
    return *this;
}

CWidgetIterator& CWidgetIterator::Next()
{
    Search(m_Position + 1, 1);
    return *this;
}

CWidgetIterator& CWidgetIterator::StartAtLast()
{
    NSView* view = static_cast<NSView*>(m_Widget.GetNativeHandle());
    const long count = view != nil ? static_cast<long>(view->subviews()->count()) : 0;
    Search(count - 1, -1);
    return *this;
}

CWidgetIterator& CWidgetIterator::Previous()
{
    Search(m_Position - 1, -1);
    return *this;
}

void CWidgetIterator::Search(long index, int step)
{
    m_Current = nullptr;
    NSView* view = static_cast<NSView*>(m_Widget.GetNativeHandle());
    NSArray* subviews = view != nil ? view->subviews() : nil;
    const long count = subviews != nil ? static_cast<long>(subviews->count()) : 0;
    for (; index >= 0 && index < count; index += step)
    {
        id subview = subviews->objectAtIndex(static_cast<NSUInteger>(index));
        // Foreign views are visited as widget adapters when asked for; otherwise skipped.
        IWidget* child =
            m_AdaptForeignViews ? CWidgetAdapter::FromView(subview) : CWidgetRoot::FromNativeView(subview);
        if (child != nullptr)
        {
            m_Current = child;
            m_Position = index;
            return;
        }
    }
}

} // namespace Morvane::GUI
