/*
 * Shows one catalog image per state value and leaves drawing, hit testing and opacity to an inner
 * drawer. A change of the state runs OnStateChanged, which gives the drawer the new index; redraw
 * requests from the drawer come back through ForwardRedraw and leave as this graphic's own. Both
 * listeners stay connected from the constructor to the destructor.
 */
#include "Morvane/DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Morvane::DataModel::GUIWidgets
{

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(const State& state) : m_State(state)
{
    // The state's value serves directly as the slot index, so the catalog gets a slot for each
    // state before the first index is set.
    m_Drawer.GetCatalog().SetCount(PushableWidget::kStateCount);
    m_State.GetValueChangedEvent().Connect(&m_StateListener);
    // Connected before the first index, so that nothing the drawer asks for is lost.
    m_Drawer.GetRedrawRequestEvent().Connect(&m_RedrawForwarder);
    m_Drawer.SetImageIndex(m_State.GetValue());
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The state outlives this graphic, so its event must not keep a pointer to a listener that is
    // about to be destroyed.
    m_State.GetValueChangedEvent().DisconnectAll(&m_StateListener);
    m_Drawer.GetRedrawRequestEvent().DisconnectAll(&m_RedrawForwarder);
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface) const
{
    m_Drawer.Draw(surface);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_Drawer.HitTest(point);
}

bool CPushableImageWidgetGraphics::SetOpacity(double opacity)
{
    return m_Drawer.SetOpacity(opacity);
}

bool CPushableImageWidgetGraphics::IsTransparent() const
{
    return m_Drawer.IsTransparent();
}

void CPushableImageWidgetGraphics::SetImage(int slot, const Graphics::ISharedBitmap& image,
                                            const Graphics::ISharedBitmap* hitTestImage)
{
    m_Drawer.GetCatalog().SetImage(slot, image, hitTestImage);
}

void CPushableImageWidgetGraphics::SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                                                     const Graphics::ISharedBitmap* hitTestImage,
                                                     uint8_t alpha)
{
    m_Drawer.GetCatalog().SetImageWithAlpha(slot, image, hitTestImage, alpha);
}

void CPushableImageWidgetGraphics::FitSizeToImages()
{
    m_Drawer.FitSizeToImages();
    // Copied after the fit, since before it the drawer still has its old size.
    SetSize(m_Drawer.GetSize());
}

void CPushableImageWidgetGraphics::OnStateChanged()
{
    m_Drawer.SetImageIndex(m_State.GetValue());
}

void CPushableImageWidgetGraphics::ForwardRedraw(const Core::C2DRectangle& area) const
{
    RequestRedraw(area);
}

} // namespace Morvane::DataModel::GUIWidgets
