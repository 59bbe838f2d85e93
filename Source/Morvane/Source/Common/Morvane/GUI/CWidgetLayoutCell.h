#pragma once

// The group layout cell that places one system widget: the cell takes its size from the widget's
// size divided by the effective scaling until an explicit size is given, and each arrangement shows
// or hides, moves and resizes the widget, then lays out the cell's own children inside it. The
// widget is not owned and must outlive the cell. GUI thread.

#include "Morvane/Core/TCommand.h"
#include "Morvane/Layout/CGroupLayoutCell.h"

namespace Morvane::GUI
{

class ILightWidget;
class IWidget;

class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);
    ~CWidgetLayoutCell() override;

    void UpdateLayout() override;
    void Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position) override;
    void SetAutoLayout(bool enable, bool applyPending) override;
    // From then on the widget's size no longer drives the cell.
    void SetExplicitSize(const Core::C2DSize& size) override;

    // Whether the widget is shown while the cell is displayed; starts as the widget's visibility.
    virtual void SetWidgetShown(bool shown);
    virtual bool IsWidgetShown() const { return m_WidgetShown; }

    // The light widget inside which the widget lives (null: none). The widget's view then lies in the
    // light widget's host, and the cell places it at the light widget's absolute position plus the
    // position the layout gives the cell. Not owned; it must outlive the cell or be replaced first.
    void SetLightParent(ILightWidget* lightParent) { m_LightParent = lightParent; }
    ILightWidget* GetLightParent() const { return m_LightParent; }

    // Kept for the skin element code; the cell does not use it.
    void SetUserValue(int value) { m_UserValue = value; }
    int GetUserValue() const { return m_UserValue; }

    IWidget* GetWidget() const { return m_Widget; }

private:
    // The widget's size in cell units; (0, 0) for a scaling that is not positive.
    Core::C2DSize WidgetSizeInCell() const;
    void OnWidgetSizeChanged();
    // The position to give the widget so that it lands where the cell is: in a light parent, at the
    // light parent's absolute position plus the cell's, less what the widget adds itself.
    Core::C2DPoint PlaceInHost(const Core::C2DPoint& cellPosition) const;

    std::unique_ptr<Core::TCommand<CWidgetLayoutCell>> m_SizeCommand;
    IWidget* m_Widget;
    ILightWidget* m_LightParent = nullptr;
    int m_UserValue = 0;
    bool m_ExplicitSizeFixed = false;
    bool m_WidgetShown;
    bool m_Arranging = false;
};

} // namespace Morvane::GUI
