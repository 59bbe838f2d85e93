#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Layout/CBaseGroupLayoutCell.h"

#include <list>
#include <memory>

namespace Morvane::Layout
{

// The cell that arranges its children in a row, a column or stacked on top of one another, with
// spacing, per-child alignment and positions, relative sizes, sharing of free space by flex weights
// (also by the gaps), wrapping into several rows or columns (reflow) and reversed order (flip). Skin
// layout elements and the settings dialogs build their trees from it.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    using CElementList = std::list<CLayoutElement>;

    CGroupLayoutCell(int explicitWidth, int explicitHeight, int hMargin, int vMargin, int spacing,
                     ELayoutType layoutType);
    CGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int spacing,
                     ELayoutType layoutType);
    ~CGroupLayoutCell() override;

    void Clear() override;
    void Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position) override;
    void SetAutoLayout(bool enable, bool applyPending) override;
    bool SetNotificationsEnabled(bool enabled) override;

    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options,
                            Core::Ownership ownership) override;
    void RemoveCell(ILayoutCell* cell, bool deleteWhenOwned) override;
    void SetInsertionPoint(ILayoutCell* cell) override;
    ILayoutCell* GetInsertionCell() const override;

    void SetSpacing(int spacing);
    int GetSpacing() const { return m_Spacing; }
    void SetSpacingFlex(double spacingFlex);
    double GetSpacingFlex() const { return m_SpacingFlex; }
    void SetLayoutType(ELayoutType layoutType);
    ELayoutType GetLayoutType() const { return m_LayoutType; }
    void SetReflow(bool reflow);
    bool IsReflow() const { return m_Reflow; }
    void SetFlip(bool flip);
    bool IsFlip() const { return m_Flip; }

    // The elements in visiting order (reversed when flipped); the caller owns the iterator, which
    // must not outlive this group nor be used across a change of its children.
    std::unique_ptr<Containers::IIterator<CLayoutElement>> CreateElementIterator();

protected:
    void ComputeContentSize(bool recompute) override;

private:
    class CAxes;

    void ComputeStackContentSize(bool recompute);
    void ComputeLineContentSize(const CAxes& axes, bool recompute);
    void ComputeReflowContentSize(const CAxes& axes, bool recompute);
    void ShareFlex(const CAxes& axes, double total);
    void ShareStackFlex(double total);
    void ArrangeStack(const Core::C2DDoublePoint& origin, double scaling);
    void ArrangeLine(const CAxes& axes, const Core::C2DDoublePoint& origin, double scaling);
    void ArrangeReflow(const CAxes& axes, const Core::C2DDoublePoint& origin, double scaling);
    void ArrangeChild(ILayoutCell* cell, const Core::C2DPoint& offset, const Core::C2DDoublePoint& origin,
                      double scaling);
    int AcrossOffset(const CAxes& axes, const CLayoutElement& element, int childAcross) const;

    CElementList m_Elements;
    CElementList::iterator m_InsertionPoint;
    int m_Spacing;
    double m_SpacingFlex = 0.0;
    double m_WorkingSpacing;
    ELayoutType m_LayoutType;
    bool m_Reflow = false;
    bool m_Flip = false;
};

} // namespace Morvane::Layout
