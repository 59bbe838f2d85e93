#include "Morvane/GUI/CWidgetRecursiveDrawer.h"

#include "Morvane/GUI/CWidgetBase.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/Graphics/CairoBridge.h"
#include "Morvane/Graphics/DrawStateGuard.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

void DrawView(NSView* view, Graphics::IDrawSurface& surface);

// Views without a framework drawer, and translucent widgets with subviews, are drawn by Cocoa: the
// view caches its display in a bitmap, which is drawn on the surface's Quartz context with the
// surface's transform and clip.
void DrawByCocoa(NSView* view, Graphics::IDrawSurface& surface)
{
    auto* port = static_cast<CGContextRef>(
        surface.GetInterface(Runtime::TTypeInfo<MvPlatform::CGContext>::GetInstance().GetGUID()));
    if (port == nullptr)
    {
        return;
    }
    surface.Flush();
    CGContextSaveGState(port);
    if (auto* cairo =
            static_cast<cairo_t*>(surface.GetInterface(Runtime::TTypeInfo<_cairo>::GetInstance().GetGUID()));
        cairo != nullptr)
    {
        Graphics::CopyTransformToNativeContext(cairo, port);
        Graphics::CopyClipToNativeContext(cairo, port);
    }
    const NSRect bounds = view->bounds();
    NSBitmapImageRep* rep = view->bitmapImageRepForCachingDisplayInRect(bounds);
    NSImage* image = nil;
    if (rep != nil)
    {
        view->cacheDisplayInRect_toBitmapImageRep(bounds, rep);
        image = static_cast<NSImage*>(NSImage::alloc()->init());
        image->addRepresentation(rep);
    }
    NSGraphicsContext::saveGraphicsState();
    const CGAffineTransform textMatrix = CGContextGetTextMatrix(port);
    const BOOL flipped = view->isFlipped();
    if (flipped == NO)
    {
        // The image's top row goes to the high y of a bottom-left context.
        CGContextSetTextMatrix(port, CGAffineTransform{1, 0, 0, 1, 0, 0});
        CGContextTranslateCTM(port, 0, bounds.size.height);
        CGContextScaleCTM(port, 1, -1);
    }
    NSGraphicsContext::setCurrentContext(
        NSGraphicsContext::graphicsContextWithGraphicsPort_flipped(port, flipped));
    if (image != nil)
    {
        image->drawAtPoint_fromRect_operation_fraction(NSPoint{0, 0}, NSZeroRect, NSCompositeSourceOver, 1.0);
        image->release();
    }
    CGContextSetTextMatrix(port, textMatrix);
    NSGraphicsContext::restoreGraphicsState();
    CGContextRestoreGState(port);
    surface.MarkDirty();
}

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
        const Graphics::CDrawStateGuard savedState(surface);
        Graphics::ClipToRectangle(surface, rect);
        if (!Graphics::IsClipEmpty(surface))
        {
            surface.GetTransform().Translate(rect.GetX(), rect.GetY());
            DrawView(subview, surface);
        }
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
