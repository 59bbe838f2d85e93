#pragma once

#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"
#include "Morvane/DataModel/GUIWidgets/E3DDrawStyle.h"
#include "Morvane/Graphics/CHSVColorGradient.h"
#include "Morvane/Graphics/RGBColor.h"

#include <vector>

namespace Morvane::DataModel::GUIWidgets
{

// A surface drawn as a mesh of quads over the X and Y axes of its viewer, each vertex at the height
// of the surface's normalised value and coloured by a gradient from the low to the high colour. The
// viewer is bound by the skin to a surface; every change of it redraws. GUI thread.
class C3DColorSurface : public C3DObjectBase
{
public:
    // The continuous axes' cells, when a configuration has no positions count.
    static constexpr int kContinuousCells = 128;

    C3DColorSurface();
    ~C3DColorSurface() override;

    // Bound to the surface and configured by the skin.
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_Viewer; }
    const Controls::CSurfaceViewer& GetSurfaceViewer() const { return m_Viewer; }

    // Each notifies a change only.
    void SetLowColor(const Graphics::RGBColor& color);
    void SetHighColor(const Graphics::RGBColor& color);
    void SetDrawStyle(E3DDrawStyle style);
    Graphics::RGBColor GetLowColor() const { return m_LowColor; }
    Graphics::RGBColor GetHighColor() const { return m_HighColor; }
    E3DDrawStyle GetDrawStyle() const { return m_DrawStyle; }

protected:
    void RenderContent() override;

private:
    struct SColumnCell
    {
        double m_Value = 0.0;
        Graphics::NormalizedRGB m_Color;
    };

    SColumnCell CellAt(double x, double y) const;

    Controls::CSurfaceViewer m_Viewer;
    Graphics::RGBColor m_LowColor{0, 0, 0};
    Graphics::RGBColor m_HighColor{255, 255, 255};
    E3DDrawStyle m_DrawStyle = k3DDrawSolid;
    Graphics::CHSVColorGradient m_Gradient;
    // The previous column of the mesh, kept across frames so that drawing allocates only when the
    // number of cells grows.
    std::vector<SColumnCell> m_Column;
};

} // namespace Morvane::DataModel::GUIWidgets
