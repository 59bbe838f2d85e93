#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Morvane/DataModel/ISurfaceViewer.h"
#include "Morvane/Graphics/Bitmap.h"

namespace Morvane::DataModel::GUIWidgets
{

// The picture of the surface colour map: at every draw, each cell of a grid over the map gets the
// gradient's colour of the surface's value there, and the grid is stretched, smoothed, over the whole
// area. Horizontal: the surface's X to the right and its Y upward; vertical: X upward and Y to the
// right. Every change of the surface or of a viewer configuration asks for a full redraw. The viewer
// is not owned and must outlive the drawer. GUI thread only.
class CGUISurfaceColorMapDrawer : public CColorMapDrawerBase
{
public:
    explicit CGUISurfaceColorMapDrawer(const Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    void Draw(Graphics::IDrawSurface& surface) const override;

    // Asks for a full redraw, only on a change.
    void SetOrientation(int orientation);

private:
    void OnViewerChanged() { RequestFullRedraw(); }

    const Controls::ISurfaceViewer& m_Viewer;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_ViewerListener{this,
                                                               &CGUISurfaceColorMapDrawer::OnViewerChanged};
    // Only a buffer of the cells, rewritten at every draw; it only grows.
    mutable Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(0, 0), Graphics::k32Bits};
};

} // namespace Morvane::DataModel::GUIWidgets
