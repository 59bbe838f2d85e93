#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/System/ITimerProvider.h"

namespace Morvane::DataModel::GUIWidgets
{

// The curve-over-time colour map of skins: a light widget showing the recent history of a curve of
// the skin model as a scrolling colour map, advanced by a tick on a timer provider (the skin model's).
// It binds to the curve through its embedded curve viewer, which a skin connects by identifier once
// the model is built; the curve must outlive that connection. The timer provider is not owned and
// must outlive the widget. It takes no mouse input.
//
// Threads: the ticks run on the timer provider's thread, which must be the GUI thread that draws.
class CGUICurveOverTimeColorMap : public GUI::CLightWidget
{
public:
    static constexpr int kDefaultRefreshPeriod = 50;

    // Ticks every kDefaultRefreshPeriod ms on the provider; without one the map never advances.
    explicit CGUICurveOverTimeColorMap(System::ITimerProvider* timerProvider,
                                       Controls::ICurveViewer::Curve* curve = nullptr);
    CGUICurveOverTimeColorMap(const CGUICurveOverTimeColorMap&) = delete;
    CGUICurveOverTimeColorMap& operator=(const CGUICurveOverTimeColorMap&) = delete;
    // Removes and deletes the tick.
    ~CGUICurveOverTimeColorMap() override;

    // The drawer, embedded: the widget's own, handed out non-const as the light widget asks.
    Graphics::I2DGraphics* GetGraphics() const override { return &m_Drawer; }

    // On a change, replaces the tick with one of the new period in milliseconds.
    void SetRefreshPeriod(int ms);
    int GetRefreshPeriod() const { return m_RefreshPeriod; }

    Controls::CCurveViewer& GetViewer() { return m_Viewer; }
    const Controls::CCurveViewer& GetViewer() const { return m_Viewer; }
    CGUICurveOverTimeColorMapDrawer& GetDrawer() { return m_Drawer; }
    const CGUICurveOverTimeColorMapDrawer& GetDrawer() const { return m_Drawer; }

private:
    using TickCommand = Core::TCommand<CGUICurveOverTimeColorMapDrawer>;

    void RemoveTick();

    Controls::CCurveViewer m_Viewer;
    mutable CGUICurveOverTimeColorMapDrawer m_Drawer{m_Viewer};
    System::ITimerProvider* m_TimerProvider;
    // Registered with the provider, which deletes it when it is removed.
    TickCommand* m_TickCommand = nullptr;
    // 0 until the constructor registers the first tick.
    int m_RefreshPeriod = 0;
};

} // namespace Morvane::DataModel::GUIWidgets
