#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/ICommand.h"

namespace Morvane::Tests
{

// Counts the redraw requests a graphic makes.
class CRedrawCounter : public Morvane::Core::TIArgCommand<const Morvane::Core::C2DRectangle&>
{
public:
    void Execute(const Morvane::Core::C2DRectangle&) override { ++m_Count; }
    int m_Count = 0;
};

} // namespace Morvane::Tests
