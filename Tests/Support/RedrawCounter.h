#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/ICommand.h"

#include <vector>

namespace Morvane::Tests
{

// Counts the redraw requests a graphic makes.
class CRedrawCounter : public Morvane::Core::TIArgCommand<const Morvane::Core::C2DRectangle&>
{
public:
    void Execute(const Morvane::Core::C2DRectangle&) override { ++m_Count; }
    int m_Count = 0;
};

// Records the rectangles of the redraw requests a graphic makes, in order.
class CRedrawRecorder : public Morvane::Core::TIArgCommand<const Morvane::Core::C2DRectangle&>
{
public:
    void Execute(const Morvane::Core::C2DRectangle& area) override { m_Areas.push_back(area); }
    std::vector<Morvane::Core::C2DRectangle> m_Areas;
};

} // namespace Morvane::Tests
