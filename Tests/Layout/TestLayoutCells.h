#pragma once

#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutCell.h"

// Cells for the layout tests: a leaf whose content size the test sets, and a group that counts its
// arrangements. Both show the origin they were last arranged at.

namespace Morvane::Tests
{

class CTestLeafCell : public Morvane::Layout::CLayoutCell
{
public:
    explicit CTestLeafCell(const Morvane::Core::C2DSize& content = Morvane::Core::C2DSize()) : m_Content(content) {}

    // Like a widget whose content grew: the size follows at the next update.
    void SetContent(const Morvane::Core::C2DSize& content)
    {
        m_Content = content;
        Invalidate();
    }

    void Clear() override { ++m_Clears; }

    void UpdateLayout() override
    {
        if (IsSizeDirty())
        {
            SetSize(m_Content);
            SetSizeClean();
        }
    }

    void Arrange(const Morvane::Core::C2DDoublePoint& origin, const Morvane::Core::C2DPoint& position) override
    {
        ++m_Arrangements;
        StoreOrigin(origin);
        StorePosition(position);
    }

    int GetArrangeCount() const { return m_Arrangements; }
    int GetClearCount() const { return m_Clears; }
    Morvane::Core::C2DDoublePoint GetOrigin() const { return GetStoredOrigin(); }

private:
    Morvane::Core::C2DSize m_Content;
    int m_Arrangements = 0;
    int m_Clears = 0;
};

class CCountingGroupCell : public Morvane::Layout::CGroupLayoutCell
{
public:
    using CGroupLayoutCell::CGroupLayoutCell;

    void Arrange(const Morvane::Core::C2DDoublePoint& origin, const Morvane::Core::C2DPoint& position) override
    {
        ++m_Arrangements;
        CGroupLayoutCell::Arrange(origin, position);
    }

    int GetArrangeCount() const { return m_Arrangements; }
    Morvane::Core::C2DDoublePoint GetOrigin() const { return GetStoredOrigin(); }

private:
    int m_Arrangements = 0;
};

} // namespace Morvane::Tests
