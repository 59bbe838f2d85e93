#pragma once

#include <cstdint>

#include "Morvane/Core/TCommand.h"
#include "Morvane/Layout/CLayoutCell.h"
#include "Morvane/Layout/IGroupLayoutCell.h"

namespace Morvane::Layout
{

// What the group cells share: margins, the explicit size and the auto-size switches, the internal
// alignment, the content size that each concrete group computes, and the size and origin arithmetic
// of its children. Every option change of a child re-lays out the group through its relayout command.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    CBaseGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin);
    ~CBaseGroupLayoutCell() override = default;

    void UpdateLayout() override;

    void SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override { return m_InternalHAlign; }
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override { return m_InternalVAlign; }
    void SetAutoWidth(bool autoWidth) override;
    virtual void SetAutoSize(bool autoWidth, bool autoHeight);
    void SetAutoHeight(bool autoHeight) override;
    void SetExplicitSize(const Core::C2DSize& size) override;
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_HMargin; }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_VMargin; }

    const Core::C2DSize& GetContentSize() const { return m_ContentSize; }
    bool IsAutoWidth() const { return m_AutoWidth; }
    bool IsAutoHeight() const { return m_AutoHeight; }
    const Core::C2DSize& GetExplicitSize() const { return m_ExplicitSize; }

    // Half away from zero: 1.5 gives 2 and -1.5 gives -2. Both conversions give 0 for not a number
    // and hold the result within ±kMaxLayoutExtent.
    static int Round(double value);
    // Toward zero.
    static int Truncate(double value);
    // A running sum of sizes and positions, each within the layout's range, held there in turn, so
    // that a line of many huge children never leaves int.
    static int Hold(std::int64_t value);
    // The cell's size times its own scaling; (0, 0) for a null cell.
    static Core::C2DSize GetScaledSize(const ILayoutCell* cell);
    // Sets a size given in the parent's units; (0, 0) when the cell's scaling is not positive.
    static void SetScaledSize(ILayoutCell* cell, const Core::C2DSize& size);
    // Where a child at position (relative to the inner area) starts, in device units. Does not
    // round: origins stay sub-pixel.
    Core::C2DDoublePoint ChildOrigin(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position,
                                     double effectiveScaling) const;

protected:
    // Stores a layout setting and invalidates the layout, only when the value changes.
    template <class T>
    void Update(T& setting, const T& value)
    {
        if (value != setting)
        {
            setting = value;
            Invalidate();
        }
    }

    virtual void ComputeContentSize(bool recompute) = 0;
    // With recompute, the child first updates its own layout, and a dimension its options make
    // relative counts only with the child's minimum, since the group imposes it.
    virtual Core::C2DSize GetChildSize(const CLayoutElement& element, bool recompute);

    void SetContentSize(const Core::C2DSize& size) { m_ContentSize = size; }
    // Stores the explicit size without invalidating: for cells whose content sets it while the
    // layout itself is at work.
    void StoreExplicitSize(const Core::C2DSize& size) { m_ExplicitSize = size; }
    void ConnectRelayout(CLayoutOptions& options) { options.GetChangedEvent().Connect(&m_RelayoutCommand); }
    void DisconnectRelayout(CLayoutOptions& options)
    {
        options.GetChangedEvent().DisconnectAll(&m_RelayoutCommand);
    }
    // Where a hidden child waits: at the origin (widget cells hide their widgets there).
    static void ParkAtOrigin(ILayoutCell& cell);
    // The child an arrangement places: null for an element without a cell, and null for a hidden
    // child, which is parked at the origin on the way.
    static ILayoutCell* ChildToArrange(CLayoutElement& element);
    // Gives a displayed child the fractions of (width, height) its options ask for, truncated toward
    // zero; answers whether its size changed.
    static bool ApplyRelativeSize(CLayoutElement& element, int width, int height);
    // Drops an element's child: deleted when owned and asked for, otherwise it survives and must no
    // longer point at this group or at the options that are about to go.
    static void ReleaseChild(CLayoutElement& element, bool deleteWhenOwned);

private:
    void RequestRelayout() { Invalidate(); }

    Core::TCommand<CBaseGroupLayoutCell> m_RelayoutCommand;
    int m_HMargin;
    int m_VMargin;
    Core::C2DSize m_ExplicitSize;
    Core::Align::EHAlign m_InternalHAlign = Core::Align::kLeft;
    Core::Align::EVAlign m_InternalVAlign = Core::Align::kTop;
    bool m_AutoWidth = true;
    bool m_AutoHeight = true;
    Core::C2DSize m_ContentSize;
};

} // namespace Morvane::Layout
