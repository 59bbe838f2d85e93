#include "Morvane/GUI/CWidgetRecursiveDrawer.h"

#include "Morvane/GUI/CWidgetBase.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

void DrawView(NSView* view, Graphics::IDrawSurface& surface);

// Views without a framework drawer, and translucent widgets with subviews, are drawn by Cocoa.
void DrawByCocoa(NSView*, Graphics::IDrawSurface&) {}

void DrawView(NSView* view, Graphics::IDrawSurface& surface)
{
    if (view == nil)
    {
        return;
    }
    auto* widget = static_cast<CWidgetBase*>(CWidgetRoot::FromNativeView(view));
    Graphics::I2DDrawer* drawer = widget != nullptr ? widget->GetDrawer() : nullptr;
    NSArray* subviews = view->subviews();
    if (drawer == nullptr || (widget->GetOpacity() != 1.0F && subviews->count() != 0))
    {
        DrawByCocoa(view, surface);
        return;
    }
    drawer->SetOpacity(widget->GetOpacity());
    drawer->Draw(surface);
    // Every subview, back to front: each one lies on top of those before it.
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        NSView* subview = static_cast<NSView*>(subviews->objectAtIndex(index));
        if (subview->isHiddenOrHasHiddenAncestor() != NO)
        {
            continue;
        }
        const Core::C2DRectangle rect(OSXGUIUtils::GetViewPosition(subview),
                                      OSXGUIUtils::GetViewSize(subview));
        surface.SaveState();
        Graphics::ClipToRectangle(surface, rect);
        if (!Graphics::IsClipEmpty(surface))
        {
            surface.GetTransform().Translate(rect.GetX(), rect.GetY());
            DrawView(subview, surface);
        }
        surface.RestoreState();
    }
}

} // namespace

void CWidgetRecursiveDrawer::Draw(Graphics::IDrawSurface& surface) const
{
    DrawView(static_cast<NSView*>(m_Widget.GetNativeHandle()), surface);
}

bool CWidgetRecursiveDrawer::HitTest(const Core::C2DPoint& point) const
{
    return m_Widget.HitTest(point);
}

} // namespace Morvane::GUI
