#pragma once

// An invisible area that reports where the pointer hovers over it through two parameters: x from
// the left edge (0) to the right edge (1), y from the bottom edge (0) to the top edge (1). No
// button is needed and no gesture is opened: every hover move sets the values. GUI thread only.

#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"

namespace Morvane::DataModel::GUIWidgets
{

// The hover measurement, also the base of the XY zoom selector's mouse control. The size source and
// the controls are not owned and must outlive it.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* delegate, const Graphics::IConst2DSize& area,
                                  Controls::IParamControl& x, Controls::IParamControl& y);

    // Hover moves only: a move with a button held is a drag, which this pad leaves alone.
    void OnMouseMove(GUI::IMouseEvent& event) override;

protected:
    const Graphics::IConst2DSize& GetArea() const { return m_Area; }
    // Points outside the area are ignored; an axis under two pixels long is never set.
    void SetCoordinates(const Core::C2DPoint& point);

private:
    const Graphics::IConst2DSize& m_Area;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
};

class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    explicit CGUIParamMouseCoordinates(Controls::IParamCapture* x = nullptr, Controls::IParamCapture* y = nullptr);
    CGUIParamMouseCoordinates(const CGUIParamMouseCoordinates&) = delete;
    CGUIParamMouseCoordinates& operator=(const CGUIParamMouseCoordinates&) = delete;
    ~CGUIParamMouseCoordinates() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    Controls::CParamControl& GetXControl() { return m_X; }
    Controls::CParamControl& GetYControl() { return m_Y; }

private:
    Controls::CParamControl m_X;
    Controls::CParamControl m_Y;
    mutable Graphics::C2DEmptyGraphics m_Graphics{true, true};
    CMouseCoordinatesMouseControl m_MouseControl;
};

} // namespace Morvane::DataModel::GUIWidgets
