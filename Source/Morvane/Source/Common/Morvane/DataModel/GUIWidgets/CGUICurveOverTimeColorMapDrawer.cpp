#include "Morvane/DataModel/GUIWidgets/CGUICurveOverTimeColorMapDrawer.h"

#include "Morvane/DataModel/GUIWidgets/CPlotLineGraphics.h"
#include "Morvane/DataModel/GUIWidgets/ColorCells.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Morvane::DataModel::GUIWidgets
{

CGUICurveOverTimeColorMapDrawer::CGUICurveOverTimeColorMapDrawer(const Controls::ICurveViewer& viewer)
    : CColorMapDrawerBase(viewer.GetXConfig(), viewer.GetYConfig()), m_Viewer(viewer)
{
    m_History.m_Bitmap = std::make_unique<Graphics::CDIBBitmap>(Core::C2DSize(0, 0), Graphics::k32Bits);
    ResetHistory();
}

CGUICurveOverTimeColorMapDrawer::~CGUICurveOverTimeColorMapDrawer() = default;

void CGUICurveOverTimeColorMapDrawer::SetOrientation(int orientation)
{
    if (StoreOrientation(orientation))
    {
        ResetHistory();
        RequestFullRedraw();
    }
}

void CGUICurveOverTimeColorMapDrawer::SetDuration(int duration)
{
    if (StoreChange(m_Duration, duration))
    {
        ResetHistory();
        RequestFullRedraw();
    }
}

void CGUICurveOverTimeColorMapDrawer::SetPaused(bool paused)
{
    if (m_Running == !paused)
    {
        return;
    }
    m_Running = !paused;
    // A resumed map starts afresh rather than smearing the pause over the whole history.
    if (m_Running)
    {
        ResetHistory();
    }
}

void CGUICurveOverTimeColorMapDrawer::ResetHistory()
{
    ResetHistory(m_History);
}

void CGUICurveOverTimeColorMapDrawer::ResetHistory(History& history) const
{
    history.m_Watch.Start();
    history.m_Bitmap->Clear();
    std::fill(history.m_Samples.begin(), history.m_Samples.end(), std::array<double, 2>{0.0, 0.0});
    history.m_SampleIndex = 0;
    history.m_Consumed = 0.0;
    history.m_Position = -1;
}

void CGUICurveOverTimeColorMapDrawer::Tick()
{
    if (!m_Running)
    {
        return;
    }
    UpdateSize();
    const Core::C2DSize grid = m_History.m_Grid;
    if (grid.GetWidth() < 2 || grid.GetHeight() < 2 || m_Duration <= 0)
    {
        return;
    }
    AddDueLines();
    RequestFullRedraw();
}

void CGUICurveOverTimeColorMapDrawer::UpdateSize() const
{
    History& history = m_History;
    const bool vertical = IsVertical();
    const Core::C2DSize size = GetSize();
    int gridWidth = SampledCells(size.GetWidth(), GetSampleRate());
    int gridHeight = SampledCells(size.GetHeight(), GetSampleRate());
    int bitmapWidth = gridWidth;
    int bitmapHeight = gridHeight;
    const Controls::IParamViewerConfig& xConfig = m_Viewer.GetXConfig();
    const double visible = xConfig.GetVisiblePositionsCount();
    if (visible != -1.0)
    {
        // One history cell per visible position of the curve's X axis; the bitmap holds every zoomed
        // position.
        const int cells = VisiblePositionsCells(visible);
        const int zoomed = std::max(xConfig.GetZoomedPositionsCount(), cells);
        (vertical ? gridWidth : gridHeight) = cells;
        (vertical ? bitmapWidth : bitmapHeight) = zoomed;
    }

    const Core::C2DSize bitmapSize(bitmapWidth, bitmapHeight);
    const Core::C2DSize oldSize = history.m_Bitmap->GetSize();
    if (oldSize != bitmapSize)
    {
        auto bitmap = std::make_unique<Graphics::CDIBBitmap>(bitmapSize, Graphics::k32Bits);
        // The picture survives a resize, scaled; without a surface on the new bitmap it is lost.
        if (std::unique_ptr<Graphics::IDrawSurface> surface{bitmap->CreateDrawSurface(nullptr)})
        {
            Graphics::DrawStretchedBitmap(
                *surface, *history.m_Bitmap, Core::C2DRectangle(Core::C2DPoint(0, 0), oldSize),
                Core::C2DRectangle(Core::C2DPoint(0, 0), bitmap->GetSize()), Graphics::kFilterBilinear, 1.0);
            surface->Flush();
        }
        const Core::C2DSize newSize = bitmap->GetSize();
        const int oldLines = vertical ? oldSize.GetHeight() : oldSize.GetWidth();
        const int newLines = vertical ? newSize.GetHeight() : newSize.GetWidth();
        // -1 (nothing written yet) stays as it is.
        if (oldLines > 0 && history.m_Position >= 0)
        {
            history.m_Position =
                static_cast<int>(static_cast<std::int64_t>(newLines) * history.m_Position / oldLines);
        }
        history.m_Bitmap = std::move(bitmap);

        // The current samples, resampled to the new count, become the previous ones of the next line.
        const std::vector<std::array<double, 2>> old = history.m_Samples;
        const std::size_t count =
            static_cast<std::size_t>(vertical ? newSize.GetWidth() : newSize.GetHeight());
        history.m_Samples.resize(count);
        if (old.empty())
        {
            ResetHistory(history);
        }
        else
        {
            const int current = history.m_SampleIndex;
            const std::size_t last = old.size() - 1;
            for (std::size_t i = 0; i < count; ++i)
            {
                const double p =
                    static_cast<double>(i) * static_cast<double>(old.size()) / static_cast<double>(count);
                const auto m = static_cast<std::size_t>(p);
                const double low = old[std::min(m, last)][current];
                const double high = old[std::min(m + 1, last)][current];
                history.m_Samples[i][current] = low + (high - low) * (p - static_cast<double>(m));
            }
        }
    }
    history.m_Grid = Core::C2DSize(gridWidth, gridHeight);
}

void CGUICurveOverTimeColorMapDrawer::AddDueLines()
{
    History& history = m_History;
    const bool vertical = IsVertical();
    const Core::C2DSize grid = history.m_Grid;
    const Core::C2DSize bitmapSize = history.m_Bitmap->GetSize();
    const int lineCount = vertical ? grid.GetHeight() : grid.GetWidth();
    const int cells = vertical ? grid.GetWidth() : grid.GetHeight();
    // A bitmap that could not be made as large as the grid holds no line.
    if (history.m_Bitmap->GetPixels() == nullptr || bitmapSize.GetWidth() < grid.GetWidth() ||
        bitmapSize.GetHeight() < grid.GetHeight() ||
        history.m_Samples.size() < static_cast<std::size_t>(cells))
    {
        return;
    }
    if (history.m_Position < 0)
    {
        history.m_Position = 0;
    }
    const double elapsed = history.m_Watch.GetElapsedMilliseconds();
    const double due = std::trunc((elapsed - history.m_Consumed) / m_Duration * lineCount + 0.5);
    // No line due. After a resize to more lines the time already consumed can lie ahead of the
    // clock, which makes the count negative: nothing is written until the clock catches up.
    if (!(due >= 1.0))
    {
        return;
    }
    history.m_Consumed += m_Duration * due / lineCount;
    const int previous = history.m_Position;
    const int newest =
        static_cast<int>((previous + static_cast<std::int64_t>(std::fmod(due, lineCount))) % lineCount);

    history.m_SampleIndex ^= 1;
    const int current = history.m_SampleIndex;
    const double step = 1.0 / (cells - 1);
    double x = 0.0;
    for (int i = 0; i < cells; ++i, x += step)
    {
        history.m_Samples[static_cast<std::size_t>(i)][current] = m_Viewer.CurvePositionAt(x, true);
    }
    WriteLine(newest, due, due);
    // The lines skipped since the previous one, interpolated. When a whole ring or more fell due
    // (the GUI stalled, the machine slept), only the last lines of the ring's length count: every
    // line is written once, as going round the ring again and again would leave it.
    const double skipped = std::min(due, static_cast<double>(lineCount)) - 1.0;
    for (int j = 1; j <= static_cast<int>(skipped); ++j)
    {
        WriteLine((newest - j + lineCount) % lineCount, due - j, due);
    }
    history.m_Position = newest;
}

void CGUICurveOverTimeColorMapDrawer::WriteLine(int line, double k, double n)
{
    History& history = m_History;
    const bool vertical = IsVertical();
    const Core::C2DSize bitmapSize = history.m_Bitmap->GetSize();
    const std::size_t stride = static_cast<std::size_t>(bitmapSize.GetWidth());
    const int cells = vertical ? history.m_Grid.GetWidth() : history.m_Grid.GetHeight();
    const int previous = history.m_SampleIndex ^ 1;
    const int current = history.m_SampleIndex;
    void* pixels = history.m_Bitmap->GetPixels();
    const auto offset = [&](int cell)
    {
        // Horizontal: the curve's X = 0 on the bottom row of the grid; vertical: on the left column.
        return vertical
                   ? static_cast<std::size_t>(line) * stride + static_cast<std::size_t>(cell)
                   : static_cast<std::size_t>(cells - 1 - cell) * stride + static_cast<std::size_t>(line);
    };
    // The smoothing of the stretched history reads one cell past the grid's last cell of the curve axis
    // (below the bottom row, or right of the right column), which the bitmap has when it holds the
    // zoomed positions: a copy of that cell keeps the edge its colour.
    const bool extended = vertical ? bitmapSize.GetWidth() > cells : bitmapSize.GetHeight() > cells;
    const int edge = vertical ? cells - 1 : 0;
    for (int i = 0; i < cells; ++i)
    {
        const std::array<double, 2>& samples = history.m_Samples[static_cast<std::size_t>(i)];
        const double value =
            k == n ? samples[current] : samples[previous] + (samples[current] - samples[previous]) * k / n;
        const std::uint32_t word = ColorCellWord(GetGradient().GetColorAt(value), 255U);
        StoreColorCell(pixels, offset(i), word);
        if (extended && i == edge)
        {
            StoreColorCell(pixels, offset(vertical ? cells : -1), word);
        }
    }
}

void CGUICurveOverTimeColorMapDrawer::Draw(Graphics::IDrawSurface& surface) const
{
    UpdateSize();
    const History& history = m_History;
    const int position = history.m_Position;
    const Core::C2DSize grid = history.m_Grid;
    if (position < 0 || grid.GetWidth() <= 0 || grid.GetHeight() <= 0)
    {
        return;
    }
    const Graphics::CDIBBitmap& bitmap = *history.m_Bitmap;
    const Core::C2DSize bitmapSize = bitmap.GetSize();
    const bool vertical = IsVertical();
    const int lineCount = vertical ? grid.GetHeight() : grid.GetWidth();
    if (bitmap.GetConstPixels() == nullptr || bitmapSize.GetWidth() < grid.GetWidth() ||
        bitmapSize.GetHeight() < grid.GetHeight() || position >= lineCount)
    {
        return;
    }
    const Core::C2DSize size = GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    // A real division: with a sample rate above 1 a line is narrower than a pixel.
    const double lineExtent = static_cast<double>(vertical ? height : width) / lineCount;
    const int newest = ToCellsCount(std::trunc((position + 1) * lineExtent + 0.5));
    const int older = lineCount - position - 1;
    const double opacity = GetOpacity();
    if (vertical)
    {
        Graphics::DrawStretchedBitmap(
            surface, bitmap, Core::C2DRectangle(0, 0, grid.GetWidth(), position + 1),
            Core::C2DRectangle(0, height - newest, width, newest), Graphics::kFilterBilinear, opacity);
        if (older > 0)
        {
            Graphics::DrawStretchedBitmap(
                surface, bitmap, Core::C2DRectangle(0, position + 1, grid.GetWidth(), older),
                Core::C2DRectangle(0, 0, width, height - newest), Graphics::kFilterBilinear, opacity);
        }
        return;
    }
    Graphics::DrawStretchedBitmap(surface, bitmap, Core::C2DRectangle(0, 0, position + 1, grid.GetHeight()),
                                  Core::C2DRectangle(width - newest, 0, newest, height),
                                  Graphics::kFilterBilinear, opacity);
    if (older > 0)
    {
        Graphics::DrawStretchedBitmap(
            surface, bitmap, Core::C2DRectangle(position + 1, 0, older, grid.GetHeight()),
            Core::C2DRectangle(0, 0, width - newest, height), Graphics::kFilterBilinear, opacity);
    }
}

} // namespace Morvane::DataModel::GUIWidgets
