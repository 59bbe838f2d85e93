/*
 * Keeps at most one tick registered with the timer provider, which drives the drawer at the
 * refresh period.
 */
#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMap.h"

#include <memory>

namespace Morvane::DataModel::GUIWidgets
{

CGUICurveOverTimeColorMap::CGUICurveOverTimeColorMap(System::ITimerProvider* timerProvider,
                                                     Controls::ICurveViewer::Curve* curve)
    : m_Viewer(curve), m_TimerProvider(timerProvider)
{
    SetMouseEnabled(false);
    ConnectGraphics();
    SetRefreshPeriod(kDefaultRefreshPeriod);
}

CGUICurveOverTimeColorMap::~CGUICurveOverTimeColorMap()
{
    DisconnectGraphics();
    // The tick points at the embedded drawer, so it must be gone before the members are destroyed.
    RemoveTick();
}

void CGUICurveOverTimeColorMap::SetRefreshPeriod(int ms)
{
    if (ms == m_RefreshPeriod)
    {
        return;
    }
    m_RefreshPeriod = ms;
    RemoveTick();
    if (m_TimerProvider != nullptr)
    {
        auto tick = std::make_unique<TickCommand>(&m_Drawer, &CGUICurveOverTimeColorMapDrawer::Tick);
        // The tick stays owned here until AddTimer returns, so an exception there does not leak
        // it.
        m_TimerProvider->AddTimer(ms, tick.get());
        m_TickCommand = tick.release();
    }
}

void CGUICurveOverTimeColorMap::RemoveTick()
{
    if (m_TickCommand != nullptr)
    {
        // A tick exists only if a provider registered it, so the provider needs no null test.
        m_TimerProvider->RemoveTimer(m_TickCommand, true);
        m_TickCommand = nullptr;
    }
}

} // namespace Morvane::DataModel::GUIWidgets
