#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/DataModel/GUIWidgets/CColorMapDrawerBase.h"
#include "Morvane/DataModel/ICurveViewer.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/System/CPreciseCPUWatch.h"

#include <array>
#include <memory>
#include <vector>

namespace Morvane::DataModel::GUIWidgets
{

// The picture of the curve-over-time colour map: a ring of history lines in a bitmap. Each tick
// samples the whole curve through the viewer, colours every value with the gradient and writes the
// colours as the newest line: a column when horizontal (time to the right, the curve's X upward), a
// row when vertical (time downward, the curve's X to the right). Lines that fell due between two
// ticks are interpolated. Drawing puts the newest line at the right (bottom) edge. Curve changes never
// draw: only ticks do. The viewer is not owned and must outlive the drawer.
//
// Threads: ticks run on the thread of the timer provider that calls Tick, drawing on the GUI thread;
// nothing is locked, so both must be the same thread (the skin model's timer runs on the GUI thread).
class CGUICurveOverTimeColorMapDrawer : public CColorMapDrawerBase
{
public:
    static constexpr int kDefaultDuration = 5000;

    explicit CGUICurveOverTimeColorMapDrawer(const Controls::ICurveViewer& viewer);
    ~CGUICurveOverTimeColorMapDrawer() override;

    void Draw(Graphics::IDrawSurface& surface) const override;

    // Each resets the history and asks for a full redraw, only on a change.
    void SetOrientation(int orientation);
    // The time span of the whole history in milliseconds; 0 or less shows nothing.
    void SetDuration(int duration);
    int GetDuration() const { return m_Duration; }
    // Pausing freezes the picture; resuming starts an empty history.
    void SetPaused(bool paused);
    bool IsPaused() const { return !m_Running; }

    // Empties the history and restarts its clock.
    void ResetHistory();
    // The timer's work: adds the lines that fell due since the last tick and asks for a full redraw.
    void Tick();

    // The ring as written so far: its bitmap, the part in use (the grid), and the newest line (-1
    // before the first one).
    const Graphics::CDIBBitmap& GetHistoryBitmap() const { return *m_History.m_Bitmap; }
    Core::C2DSize GetGridSize() const { return m_History.m_Grid; }
    int GetWritePosition() const { return m_History.m_Position; }

private:
    // Everything drawing may also bring up to date: the grid follows the size whenever it is used.
    struct History
    {
        System::CPreciseCPUWatch m_Watch;
        double m_Consumed = 0.0;
        int m_Position = -1;
        std::unique_ptr<Graphics::CDIBBitmap> m_Bitmap;
        Core::C2DSize m_Grid{0, 0};
        int m_SampleIndex = 0;
        // Per cell of the curve axis, the previous and the current sample (which is which follows
        // m_SampleIndex).
        std::vector<std::array<double, 2>> m_Samples;
    };

    void ResetHistory(History& history) const;
    // Sizes the grid and the bitmap to the map's size, sample rate and the curve's X axis, keeping
    // the picture, scaled.
    void UpdateSize() const;
    void AddDueLines();
    // Writes one line of the ring: the k-th of n lines due, interpolated between the previous and
    // the current samples; the n-th is the current samples themselves.
    void WriteLine(int line, double k, double n);

    const Controls::ICurveViewer& m_Viewer;
    int m_Duration = kDefaultDuration;
    bool m_Running = true;
    mutable History m_History;
};

} // namespace Morvane::DataModel::GUIWidgets
