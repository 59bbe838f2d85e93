#pragma once

// The group layout cell that places one light widget: the cell takes its size from the widget's
// graphic divided by the effective scaling until an explicit size is given, and each arrangement
// shows or hides, moves and resizes the widget, then lays out the cell's own children inside it. The
// widget is not owned and must outlive the cell. GUI thread.

#include "Morvane/Core/TCommand.h"
#include "Morvane/Layout/CGroupLayoutCell.h"

#include <memory>

namespace Morvane::GUI
{

class ILightWidget;

class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing,
                           Layout::ELayoutType layoutType);
    ~CLightWidgetLayoutCell() override;

    void UpdateLayout() override;
    // The origin is in the coordinates of the light widget that contains this cell's widget.
    void Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position) override;
    void SetAutoLayout(bool enable, bool applyPending) override;
    // From then on the widget's size no longer drives the cell.
    void SetExplicitSize(const Core::C2DSize& size) override;

    // Whether the widget is shown while the cell is displayed; starts as the widget's visibility.
    virtual void SetWidgetShown(bool shown);
    virtual bool IsWidgetShown() const { return m_WidgetShown; }

    ILightWidget* GetWidget() const { return m_Widget; }

private:
    // The widget graphic's size in cell units; (0, 0) for a scaling that is not positive.
    Core::C2DSize WidgetSizeInCell() const;
    void OnWidgetSizeChanged();

    std::unique_ptr<Core::TCommand<CLightWidgetLayoutCell>> m_SizeCommand;
    ILightWidget* m_Widget;
    bool m_ExplicitSizeFixed = false;
    bool m_WidgetShown;
    bool m_Arranging = false;
};

} // namespace Morvane::GUI
