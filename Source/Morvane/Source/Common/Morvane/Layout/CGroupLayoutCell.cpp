/*
 * Lays children out in a row, a column, a stack on top of each other, or a row or column wrapped
 * into several lines. Measuring comes first: ComputeContentSize adds up the children and gives the
 * base class the size the group needs. Arrange then works with the size the group really got: it
 * applies relative sizes, shares the free space by flex, and places each child. The two phases
 * share m_WorkingSpacing and the content size, and they must walk the children in the same order
 * with the same gaps, or the placed run would not match the measured one.
 */
#include "Morvane/Layout/CGroupLayoutCell.h"

#include "Morvane/Containers/TStdIterator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Morvane::Layout
{

namespace
{

// The gaps between consecutive children: each takes the rounded running sum of the working
// spacing, so a fractional spacing spreads exactly over the run.
class CSpacingSequence
{
public:
    explicit CSpacingSequence(double spacing) : m_Spacing(spacing) {}

    int Next()
    {
        // The carry is what rounding added or left out so far. A spacing of 2.5 gives 3 with a
        // carry of -0.5, then 2 with a carry of 0, so the gaps run 3, 2, 3, 2.
        const double sum = m_Carry + m_Spacing;
        const int gap = CBaseGroupLayoutCell::Round(sum);
        m_Carry = sum - gap;
        return gap;
    }

private:
    double m_Spacing;
    double m_Carry = 0.0;
};

// Offset from the group's edge of a child of extent inner in an outer extent; 0, 1, 2 are the start,
// the centre and the end of either direction.
int AlignedOffset(int align, int outer, int inner, int margin)
{
    switch (align)
    {
    case 1:
        // Centring ignores the margin, and the odd pixel goes to the far side: 50 in 101 starts at
        // 25. A child larger than the group gets a negative offset and overhangs both edges.
        return (outer - inner) / 2;
    case 2:
        return outer - inner - margin;
    default:
        return margin;
    }
}

} // namespace

// A row and a column are one algorithm with the directions exchanged: "along" is the direction
// the children follow each other in, "across" the other one.
class CGroupLayoutCell::CAxes
{
public:
    // Along is the height when vertical and the width otherwise. Code that takes a CAxes must
    // build its sizes and points through Size and Point, since a direct (along, across) pair would
    // be exchanged for a column.
    explicit CAxes(bool vertical) : m_Vertical(vertical) {}

    bool IsVertical() const { return m_Vertical; }
    int Along(const Core::C2DSize& size) const { return m_Vertical ? size.GetHeight() : size.GetWidth(); }
    int Across(const Core::C2DSize& size) const { return m_Vertical ? size.GetWidth() : size.GetHeight(); }
    Core::C2DSize Size(int along, int across) const
    {
        return m_Vertical ? Core::C2DSize(across, along) : Core::C2DSize(along, across);
    }
    Core::C2DPoint Point(int along, int across) const
    {
        return m_Vertical ? Core::C2DPoint(across, along) : Core::C2DPoint(along, across);
    }
    int AlongMargin(const CBaseGroupLayoutCell& group) const
    {
        return m_Vertical ? group.GetVMargin() : group.GetHMargin();
    }
    int AcrossMargin(const CBaseGroupLayoutCell& group) const
    {
        return m_Vertical ? group.GetHMargin() : group.GetVMargin();
    }
    bool IsAlongSet(const CLayoutOptions& options) const
    {
        return m_Vertical ? options.IsVPositionSet() : options.IsHPositionSet();
    }
    int AlongPosition(const CLayoutOptions& options) const
    {
        return m_Vertical ? options.GetVPosition() : options.GetHPosition();
    }
    bool IsAcrossSet(const CLayoutOptions& options) const
    {
        return m_Vertical ? options.IsHPositionSet() : options.IsVPositionSet();
    }
    int AcrossPosition(const CLayoutOptions& options) const
    {
        return m_Vertical ? options.GetHPosition() : options.GetVPosition();
    }

private:
    bool m_Vertical;
};

CGroupLayoutCell::CGroupLayoutCell(int explicitWidth, int explicitHeight, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CGroupLayoutCell(Core::C2DSize(explicitWidth, explicitHeight), hMargin, vMargin, spacing, layoutType)
{
}

// Members are initialised in the order of their declaration, so the class must declare m_Elements
// before m_InsertionPoint and m_Spacing before m_WorkingSpacing.
CGroupLayoutCell::CGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int spacing,
                                   ELayoutType layoutType)
    : CBaseGroupLayoutCell(explicitSize, hMargin, vMargin), m_InsertionPoint(m_Elements.end()),
      m_Spacing(Hold(spacing)), m_WorkingSpacing(m_Spacing), m_LayoutType(layoutType)
{
}

// The relayout command is a member of the base class, so each options event is disconnected before
// that command goes. Children that are not owned survive and only lose their parent.
CGroupLayoutCell::~CGroupLayoutCell()
{
    for (CLayoutElement& element : m_Elements)
    {
        DisconnectRelayout(element.GetOptions());
        ReleaseChild(element, true);
    }
}

void CGroupLayoutCell::Clear()
{
    // The elements leave the list first: clearing a child re-lays it out, which may climb back to
    // this group, and it must then find no element whose child is already gone.
    CElementList elements;
    elements.splice(elements.end(), m_Elements);
    // Spliced nodes keep their iterators, so an insertion point at an element would follow it into
    // the local list and dangle once that list is cleared.
    m_InsertionPoint = m_Elements.end();
    for (CLayoutElement& element : elements)
    {
        DisconnectRelayout(element.GetOptions());
        if (element.GetCell() != nullptr)
        {
            element.GetCell()->Clear();
        }
        ReleaseChild(element, true);
    }
    elements.clear();
    Invalidate();
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options,
                                          Core::Ownership ownership)
{
    if (cell == nullptr)
    {
        return nullptr;
    }
    // The insertion point stays just after the new element, so successive additions keep their order.
    CLayoutElement& element = *m_Elements.emplace(m_InsertionPoint, cell, options, ownership);
    // The child gets the options reached through the list element, the same ones the caller
    // receives. Changing them later re-lays out the group through the command connected below.
    cell->SetParent(this, &element.GetOptions());
    Invalidate();
    ConnectRelayout(element.GetOptions());
    return &element.GetOptions();
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteWhenOwned)
{
    // Any removal, even of a cell that is not found, sends the insertion point back to the end.
    // This also keeps it from pointing at the node that is about to be erased.
    m_InsertionPoint = m_Elements.end();
    const auto found = std::find_if(m_Elements.begin(), m_Elements.end(),
                                    [cell](const CLayoutElement& element) { return element.GetCell() == cell; });
    if (cell == nullptr || found == m_Elements.end())
    {
        return;
    }
    DisconnectRelayout(found->GetOptions());
    // The child is released before the erase, because the element holds both the cell pointer and
    // the ownership that ReleaseChild reads.
    ReleaseChild(*found, deleteWhenOwned);
    m_Elements.erase(found);
    Invalidate();
}

// The next AddCell inserts right after the given cell. Null means before the first child, and a
// cell that is not in the group means the end.
void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* cell)
{
    if (cell == GetInsertionCell())
    {
        return;
    }
    m_InsertionPoint = m_Elements.begin();
    if (cell == nullptr)
    {
        return;
    }
    const auto found = std::find_if(m_Elements.begin(), m_Elements.end(),
                                    [cell](const CLayoutElement& element) { return element.GetCell() == cell; });
    m_InsertionPoint = found == m_Elements.end() ? found : std::next(found);
}

// Answers the cell after which the next one would go. With children A and B, it is null when the
// insertion point is at A, A when it is at B, and B when it is at the end.
ILayoutCell* CGroupLayoutCell::GetInsertionCell() const
{
    if (m_Elements.empty() || m_InsertionPoint == m_Elements.begin())
    {
        return nullptr;
    }
    if (m_InsertionPoint == m_Elements.end())
    {
        return m_Elements.back().GetCell();
    }
    return std::prev(m_InsertionPoint)->GetCell();
}

void CGroupLayoutCell::SetAutoLayout(bool enable, bool applyPending)
{
    // The children catch up first, while this cell still holds its own layout back: a child whose
    // size changed while it was suspended would otherwise be arranged with its stale size.
    for (CLayoutElement& element : m_Elements)
    {
        if (element.GetCell() != nullptr)
        {
            element.GetCell()->SetAutoLayout(enable, applyPending);
        }
    }
    CLayoutCell::SetAutoLayout(enable, applyPending);
}

// The answer is this cell's own; those of the children are dropped. Arrange relies on the returned
// value to know which of its children to switch back on.
bool CGroupLayoutCell::SetNotificationsEnabled(bool enabled)
{
    for (CLayoutElement& element : m_Elements)
    {
        if (element.GetCell() != nullptr)
        {
            element.GetCell()->SetNotificationsEnabled(enabled);
        }
    }
    return CLayoutCell::SetNotificationsEnabled(enabled);
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    Update(m_Spacing, Hold(spacing));
}

// A NaN would also differ from itself in Update, and so invalidate the layout at every call.
void CGroupLayoutCell::SetSpacingFlex(double spacingFlex)
{
    // As a child's flex: a weight that is not a finite number counts as none.
    Update(m_SpacingFlex, std::isfinite(spacingFlex) ? spacingFlex : 0.0);
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType)
{
    Update(m_LayoutType, layoutType);
}

void CGroupLayoutCell::SetReflow(bool reflow)
{
    Update(m_Reflow, reflow);
}

void CGroupLayoutCell::SetFlip(bool flip)
{
    Update(m_Flip, flip);
}

// Flipping changes only the direction of the walk; the stored order and the insertion point stay
// as they are. Measuring and placing must both use this iterator. Loops whose result does not
// depend on order walk m_Elements directly.
std::unique_ptr<Containers::IIterator<CLayoutCell::CLayoutElement>> CGroupLayoutCell::CreateElementIterator()
{
    if (m_Flip)
    {
        return std::make_unique<Containers::TStdReverseIterator<CLayoutElement, CElementList>>(m_Elements);
    }
    return std::make_unique<Containers::TStdIterator<CLayoutElement, CElementList>>(m_Elements);
}

void CGroupLayoutCell::ComputeContentSize(bool recompute)
{
    if (recompute)
    {
        // Only a full measurement returns to the nominal spacing. The calls with false come from
        // within an arrangement, where ShareFlex has just widened or narrowed the working spacing,
        // and resetting it there would lose that share before ArrangeLine uses it.
        m_WorkingSpacing = m_Spacing;
    }
    if (m_LayoutType == kStack)
    {
        ComputeStackContentSize(recompute);
        return;
    }
    const CAxes axes(m_LayoutType == kVertical);
    if (m_Reflow)
    {
        ComputeReflowContentSize(axes, recompute);
    }
    else
    {
        ComputeLineContentSize(axes, recompute);
    }
}

void CGroupLayoutCell::ComputeStackContentSize(bool recompute)
{
    const int hMargin = GetHMargin();
    const int vMargin = GetVMargin();
    int width = 0;
    int height = 0;
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        const CLayoutElement& element = elements->GetCurrent();
        if (!element.IsDisplayedChild())
        {
            continue;
        }
        const Core::C2DSize size = GetChildSize(element, recompute);
        const CLayoutOptions& options = element.GetOptions();
        // A set position takes the place of the near margin, and the far margin still counts. With
        // a margin of 5, a child 50 wide needs 60, or 75 when its position is set to 20. A stack
        // without displayed children measures (0, 0), margins included.
        width = std::max(width, size.GetWidth() + (options.IsHPositionSet() ? options.GetHPosition() + hMargin
                                                                             : 2 * hMargin));
        height = std::max(height, size.GetHeight() + (options.IsVPositionSet() ? options.GetVPosition() + vMargin
                                                                                : 2 * vMargin));
    }
    SetContentSize(Core::C2DSize(width, height));
}

void CGroupLayoutCell::ComputeLineContentSize(const CAxes& axes, bool recompute)
{
    const int alongMargin = axes.AlongMargin(*this);
    const int acrossMargin = axes.AcrossMargin(*this);
    int along = alongMargin;
    int across = 0;
    int lastGap = 0;
    bool anyDisplayed = false;
    CSpacingSequence gaps(m_WorkingSpacing);
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        const CLayoutElement& element = elements->GetCurrent();
        if (!element.IsDisplayedChild())
        {
            continue;
        }
        const Core::C2DSize size = GetChildSize(element, recompute);
        const CLayoutOptions& options = element.GetOptions();
        lastGap = gaps.Next();
        // A set position restarts the run from there, so it can also shorten it. With a margin of
        // 5, a spacing of 4 and children of 20 and 30, the sum goes 5, 29, 63; taking off the last
        // gap gives 59, and the far margin 64.
        along = Hold(std::int64_t(axes.Along(size)) +
                     (axes.IsAlongSet(options) ? axes.AlongPosition(options) : along) + lastGap);
        across = std::max(across, axes.Across(size) + (axes.IsAcrossSet(options)
                                                           ? axes.AcrossPosition(options) + acrossMargin
                                                           : 2 * acrossMargin));
        anyDisplayed = true;
    }
    if (anyDisplayed)
    {
        // Each displayed child added a gap after itself, but the last one has no neighbour to be
        // kept apart from.
        along -= lastGap;
    }
    along = Hold(std::int64_t(along) + alongMargin);
    SetContentSize(axes.Size(along, across));
}

void CGroupLayoutCell::ComputeReflowContentSize(const CAxes& axes, bool recompute)
{
    const int alongMargin = axes.AlongMargin(*this);
    const int acrossMargin = axes.AcrossMargin(*this);
    const bool autoAlong = axes.IsVertical() ? IsAutoHeight() : IsAutoWidth();
    const bool fixedAlong = axes.IsVertical() ? IsHeightFixed() : IsWidthFixed();
    // The length at which lines break. The explicit length applies when this direction is neither
    // automatic nor fixed; otherwise it is the maximum, or the current size when the maximum is
    // negative and so sets no limit.
    int available = axes.Along(GetExplicitSize());
    if (autoAlong || fixedAlong)
    {
        const int maximum = axes.Along(GetMaxSize());
        available = maximum >= 0 ? maximum : axes.Along(GetSize());
    }
    available -= 2 * alongMargin;

    int lines = 0;
    int longest = 0;
    int acrossTotal = 0;
    int along = 0;
    int lineAcross = 0;
    int lastGap = 0;
    CSpacingSequence gaps(m_WorkingSpacing);
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        const CLayoutElement& element = elements->GetCurrent();
        if (!element.IsDisplayedChild())
        {
            continue;
        }
        const Core::C2DSize size = GetChildSize(element, recompute);
        const CLayoutOptions& options = element.GetOptions();
        const int childAlong = axes.Along(size);
        // The first child opens a line whatever its length, and a child longer than the available
        // length gets a line to itself. With 100 available, a spacing of 5 and three children of
        // 40, the run reaches 90 after two, and the third would end at 130, so it starts a second
        // line.
        if (lines == 0 || along + childAlong > available)
        {
            if (lines > 0)
            {
                // The finished line still counts the gap after its last child; its length is
                // compared with that gap included.
                longest = std::max(longest, along);
                acrossTotal = Hold(std::int64_t(acrossTotal) + lineAcross + acrossMargin);
            }
            ++lines;
            lineAcross = 0;
            along = childAlong + (axes.IsAlongSet(options) ? axes.AlongPosition(options) : 0);
        }
        else
        {
            along = Hold(std::int64_t(axes.IsAlongSet(options) ? axes.AlongPosition(options) : along) +
                         childAlong);
        }
        lastGap = gaps.Next();
        along = Hold(std::int64_t(along) + lastGap);
        // No margin is added for a child without a set position, since the outer margins are added
        // once for all lines after the loop.
        lineAcross = std::max(lineAcross, axes.Across(size) + (axes.IsAcrossSet(options)
                                                                   ? axes.AcrossPosition(options) + acrossMargin
                                                                   : 0));
    }
    if (lines == 0)
    {
        SetContentSize(axes.Size(2 * alongMargin, 2 * acrossMargin));
        return;
    }
    along -= lastGap;
    longest = std::max(longest, along);
    acrossTotal = Hold(std::int64_t(acrossTotal) + lineAcross);
    SetContentSize(axes.Size(Hold(std::int64_t(longest) + 2 * alongMargin),
                             Hold(std::int64_t(acrossTotal) + 2 * acrossMargin)));
}

void CGroupLayoutCell::Arrange(const Core::C2DDoublePoint& origin, const Core::C2DPoint& position)
{
    if (!IsDisplayed())
    {
        // Hidden: every child goes to the origin (widget cells hide their widgets there); the
        // group's own placement is kept for when it shows again.
        for (CLayoutElement& element : m_Elements)
        {
            if (element.GetCell() != nullptr)
            {
                ParkAtOrigin(*element.GetCell());
            }
        }
        return;
    }
    StoreOrigin(origin);
    StorePosition(position);

    // Each child reports at most one size and one position change for the whole pass.
    std::vector<std::pair<ILayoutCell*, bool>> notifications;
    for (CLayoutElement& element : m_Elements)
    {
        if (element.GetCell() != nullptr)
        {
            // The earlier state is kept with each child, so that a child whose notifications were
            // already off is not switched on at the end.
            notifications.emplace_back(element.GetCell(), element.GetCell()->SetNotificationsEnabled(false));
        }
    }

    const Core::C2DSize size = GetSize();
    const int innerWidth = size.GetWidth() - 2 * GetHMargin();
    const int innerHeight = size.GetHeight() - 2 * GetVMargin();
    // The flex total starts from the spacing's own weight. Children in a line divide the free
    // space, so their weights add up, while children in a stack overlap and are measured against
    // the largest weight. Weights of 1 and 3 give shares of 1/4 and 3/4 in a line, but 1/3 and 1
    // in a stack.
    double flexTotal = m_SpacingFlex;
    bool changed = false;
    for (CLayoutElement& element : m_Elements)
    {
        if (!element.IsDisplayedChild())
        {
            continue;
        }
        const CLayoutOptions& options = element.GetOptions();
        const double flex = options.GetFlex();
        flexTotal = m_LayoutType == kStack ? std::max(flexTotal, flex) : flexTotal + flex;
        if (ApplyRelativeSize(element, innerWidth, innerHeight))
        {
            changed = true;
        }
    }
    if (changed)
    {
        // Relative sizes must be settled before flex is shared, because the free space is the
        // group's size less its content. Passing false counts the sizes just imposed; true would
        // count the children's minimums again.
        ComputeContentSize(false);
    }

    const double scaling = GetEffectiveScaling();
    if (m_LayoutType == kStack)
    {
        if (flexTotal != 0.0 && !m_Reflow)
        {
            ShareStackFlex(flexTotal);
        }
        ArrangeStack(origin, scaling);
    }
    else
    {
        const CAxes axes(m_LayoutType == kVertical);
        if (m_Reflow)
        {
            ArrangeReflow(axes, origin, scaling);
        }
        else
        {
            if (flexTotal != 0.0)
            {
                ShareFlex(axes, flexTotal);
            }
            ArrangeLine(axes, origin, scaling);
        }
    }

    for (const auto& [cell, wasOn] : notifications)
    {
        if (wasOn)
        {
            cell->SetNotificationsEnabled(true);
        }
    }
}

void CGroupLayoutCell::ShareStackFlex(double total)
{
    const Core::C2DSize size = GetSize();
    const int innerWidth = size.GetWidth() - 2 * GetHMargin();
    const int innerHeight = size.GetHeight() - 2 * GetVMargin();
    bool changed = false;
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        CLayoutElement& element = elements->GetCurrent();
        const double flex = element.GetOptions().GetFlex();
        if (!element.IsDisplayedChild() || flex == 0.0)
        {
            continue;
        }
        // The child with the largest flex fills the inner area.
        const double share = flex / total;
        // Each child closes its share of the distance to the inner area, in both directions. In an
        // inner width of 100, a child 40 wide with half the largest weight becomes 70. A child
        // larger than the inner area shrinks in the same way.
        const Core::C2DSize current = GetScaledSize(element.GetCell());
        const Core::C2DSize wanted(current.GetWidth() + Round((innerWidth - current.GetWidth()) * share),
                                   current.GetHeight() + Round((innerHeight - current.GetHeight()) * share));
        if (wanted != current)
        {
            SetScaledSize(element.GetCell(), wanted);
            changed = true;
        }
    }
    if (changed)
    {
        ComputeContentSize(false);
    }
}

void CGroupLayoutCell::ShareFlex(const CAxes& axes, double total)
{
    const int free = axes.Along(GetSize()) - axes.Along(GetContentSize());
    if (free == 0)
    {
        return;
    }
    // Negative when the content is too long: flexible children then shrink.
    const double perFlex = free / total;
    int count = 0;
    double carry = 0.0;
    bool changed = false;
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        CLayoutElement& element = elements->GetCurrent();
        if (!element.IsDisplayedChild())
        {
            continue;
        }
        // Children without flex are counted too, since the spacing's share is spread over the gaps
        // between all displayed children.
        ++count;
        const double flex = element.GetOptions().GetFlex();
        if (flex == 0.0)
        {
            continue;
        }
        // The rounding remainder of each share carries to the next, so the shares add up exactly.
        carry += flex * perFlex;
        // With 10 pixels free and three equal weights, each share is about 3.33: the children grow
        // by 3, 4 and 3, where rounding each share alone would give 9.
        const int grow = Round(carry);
        carry -= grow;
        const Core::C2DSize current = GetScaledSize(element.GetCell());
        const Core::C2DSize wanted = axes.Size(axes.Along(current) + grow, axes.Across(current));
        if (wanted != current)
        {
            SetScaledSize(element.GetCell(), wanted);
            changed = true;
        }
    }
    if (count - 1 > 0 && m_SpacingFlex != 0.0)
    {
        // The spacing's share and the last remainder are spread over the gaps on top of the
        // nominal spacing. With 30 free pixels that all go to the spacing, three children and a
        // spacing of 4, each gap becomes 30 / 2 + 4 = 19.
        m_WorkingSpacing = (m_SpacingFlex * perFlex + carry) / (count - 1) + m_Spacing;
        // ArrangeLine works out the free space again from the content size, so a stale one would
        // make it shift the run by space that has already been given out.
        ComputeContentSize(false);
    }
    else if (changed)
    {
        ComputeContentSize(false);
    }
}

void CGroupLayoutCell::ArrangeChild(ILayoutCell* cell, const Core::C2DPoint& offset,
                                    const Core::C2DDoublePoint& origin, double scaling)
{
    // Children store positions relative to the inner area, inside the margins.
    const Core::C2DPoint position(offset.GetX() - GetHMargin(), offset.GetY() - GetVMargin());
    // ChildOrigin adds the margins back, so the offset from the group's edge must lose them first.
    // With a margin of 5, an offset of 5 is stored as position 0 and still starts 5 units inside
    // the group.
    cell->Arrange(ChildOrigin(origin, position, scaling), position);
}

int CGroupLayoutCell::AcrossOffset(const CAxes& axes, const CLayoutElement& element, int childAcross) const
{
    const CLayoutOptions& options = element.GetOptions();
    if (axes.IsAcrossSet(options))
    {
        // A set position counts from the group's edge, with no margin added and the alignment
        // ignored.
        return axes.AcrossPosition(options);
    }
    // The alignment across the run is the horizontal one for a column and the vertical one for a
    // row.
    const int align = axes.IsVertical() ? static_cast<int>(options.GetHAlign()) : static_cast<int>(options.GetVAlign());
    return AlignedOffset(align, axes.Across(GetSize()), childAcross, axes.AcrossMargin(*this));
}

void CGroupLayoutCell::ArrangeStack(const Core::C2DDoublePoint& origin, double scaling)
{
    const Core::C2DSize size = GetSize();
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        CLayoutElement& element = elements->GetCurrent();
        ILayoutCell* cell = element.GetCell();
        if (cell == nullptr)
        {
            continue;
        }
        const CLayoutOptions& options = element.GetOptions();
        const Core::C2DSize current = GetScaledSize(cell);
        const int x = options.IsHPositionSet()
                          ? options.GetHPosition()
                          : AlignedOffset(options.GetHAlign(), size.GetWidth(), current.GetWidth(), GetHMargin());
        const int y = options.IsVPositionSet()
                          ? options.GetVPosition()
                          : AlignedOffset(options.GetVAlign(), size.GetHeight(), current.GetHeight(), GetVMargin());
        ArrangeChild(cell, Core::C2DPoint(x, y), origin, scaling);
    }
}

void CGroupLayoutCell::ArrangeLine(const CAxes& axes, const Core::C2DDoublePoint& origin, double scaling)
{
    int along = axes.AlongMargin(*this);
    // What flex did not take up is placed by the internal alignment. The value is negative when
    // the content is too long, and then centre and end alignment move the run out past the near
    // margin: -10 centred starts it 5 earlier.
    const int free = axes.Along(GetSize()) - axes.Along(GetContentSize());
    if (free != 0)
    {
        const int align =
            axes.IsVertical() ? static_cast<int>(GetInternalVAlign()) : static_cast<int>(GetInternalHAlign());
        if (align == 2)
        {
            along += free;
        }
        else if (align == 1)
        {
            along += free / 2;
        }
    }
    // A fresh sequence over the same working spacing gives the same gaps as the measurement did.
    // Hidden children leave the loop before taking a gap, which keeps the two in step.
    CSpacingSequence gaps(m_WorkingSpacing);
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        CLayoutElement& element = elements->GetCurrent();
        ILayoutCell* cell = ChildToArrange(element);
        if (cell == nullptr)
        {
            continue;
        }
        const CLayoutOptions& options = element.GetOptions();
        const Core::C2DSize current = GetScaledSize(cell);
        // A set position moves the run: the children after it continue from there.
        const int childAlong = axes.IsAlongSet(options) ? axes.AlongPosition(options) : along;
        const int childAcross = AcrossOffset(axes, element, axes.Across(current));
        ArrangeChild(cell, axes.Point(childAlong, childAcross), origin, scaling);
        along = Hold(std::int64_t(childAlong) + axes.Along(current) + gaps.Next());
    }
}

void CGroupLayoutCell::ArrangeReflow(const CAxes& axes, const Core::C2DDoublePoint& origin, double scaling)
{
    // The lines are laid out by temporary groups: one across the lines, one per line, and a
    // placeholder per child of the child's size, so that options act inside each line exactly as
    // in a plain group. Nothing is kept between arrangements.
    const Core::C2DSize size = GetSize();
    const int lineLength = axes.Along(size) - 2 * axes.AlongMargin(*this);
    // The lines follow each other in the opposite direction to the children. This group takes over
    // the margins, so each line inside it has none, and its spacing is the across margin, as in
    // ComputeReflowContentSize.
    CGroupLayoutCell lines(size, GetHMargin(), GetVMargin(), axes.AcrossMargin(*this),
                           axes.IsVertical() ? kHorizontal : kVertical);
    lines.SetAutoSize(false, false);
    lines.SetSize(size);
    lines.SetInternalAlignment(GetInternalHAlign(), GetInternalVAlign());

    struct CPlacement
    {
        // The real child stays out of the temporary tree, because AddCell would give it a new
        // parent. The placeholder and the line belong to the lines group, so these pointers are
        // good only while that group lives.
        ILayoutCell* m_Cell;
        const CGroupLayoutCell* m_Placeholder;
        const CGroupLayoutCell* m_Line;
    };
    std::vector<CPlacement> placements;
    CGroupLayoutCell* line = nullptr;
    int along = 0;
    CSpacingSequence gaps(m_WorkingSpacing);
    const auto elements = CreateElementIterator();
    for (elements->Start(); !elements->IsEnd(); elements->Next())
    {
        CLayoutElement& element = elements->GetCurrent();
        ILayoutCell* cell = ChildToArrange(element);
        if (cell == nullptr)
        {
            continue;
        }
        const Core::C2DSize current = GetScaledSize(cell);
        auto placeholder = std::make_unique<CGroupLayoutCell>(current, 0, 0, 0, kVertical);
        // With the automatic size on, a placeholder would shrink to its content, which is empty;
        // switched off, it keeps the child's scaled size as its explicit size.
        placeholder->SetAutoSize(false, false);
        if (line == nullptr || along + axes.Along(current) > lineLength)
        {
            // A line is as long as the inner area, and its other dimension stays automatic, so it
            // grows to fit its children. It takes the nominal spacing and the spacing flex, so
            // each line shares out its own free space.
            auto newLine = std::make_unique<CGroupLayoutCell>(axes.Size(lineLength, 0), 0, 0, m_Spacing, m_LayoutType);
            if (axes.IsVertical())
            {
                newLine->SetAutoHeight(false);
            }
            else
            {
                newLine->SetAutoWidth(false);
            }
            newLine->SetSpacingFlex(m_SpacingFlex);
            newLine->SetInternalAlignment(GetInternalHAlign(), GetInternalVAlign());
            line = newLine.get();
            lines.AddCell(newLine.release(), CLayoutOptions(), kOwned);
            along = 0;
        }
        placements.push_back({cell, placeholder.get(), line});
        // The child's own options go with the placeholder, so its flex, alignment and set position
        // take effect within the line.
        line->AddCell(placeholder.release(), element.GetOptions(), kOwned);
        const CLayoutOptions& options = element.GetOptions();
        along = Hold(std::int64_t(axes.IsAlongSet(options) ? axes.AlongPosition(options) : along) +
                     axes.Along(current) + gaps.Next());
    }
    // The placeholders have their final sizes and positions only after this pass, so the results
    // are read back in a second loop.
    lines.Relayout();
    for (const CPlacement& placement : placements)
    {
        SetScaledSize(placement.m_Cell, GetScaledSize(placement.m_Placeholder));
        const Core::C2DPoint inLine = placement.m_Placeholder->GetPosition();
        const Core::C2DPoint linePosition = placement.m_Line->GetPosition();
        // A placeholder's position is relative to its line, and the line's to the inner area of
        // the lines group, which has the same margins as this group. Their sum is therefore the
        // position ChildOrigin expects: (45, 0) in a line at (0, 25) gives (45, 25).
        const Core::C2DPoint position(inLine.GetX() + linePosition.GetX(), inLine.GetY() + linePosition.GetY());
        placement.m_Cell->Arrange(ChildOrigin(origin, position, scaling), position);
    }
}

} // namespace Morvane::Layout
