#pragma once

#include "Morvane/Core/CDirty.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/Ownership.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/Layout/ILayoutCell.h"

namespace Morvane::Layout
{

// The state and the relayout chain that every cell shares: a change climbs the tree while sizes keep
// changing and re-arranges the highest cell whose size stayed the same. Concrete cells say how their
// size follows their content (UpdateLayout) and how they place it (Arrange).
class CLayoutCell : public virtual ILayoutCell
{
public:
    // One child of a group, held by value in the group's list (which never moves it, since the
    // child's options pointer points into it).
    class CLayoutElement
    {
    public:
        CLayoutElement(ILayoutCell* cell, const CLayoutOptions& options, Core::Ownership ownership)
            : m_Cell(cell), m_Options(options), m_Ownership(ownership)
        {
        }
        CLayoutElement(const CLayoutElement&) = delete;
        CLayoutElement& operator=(const CLayoutElement&) = delete;

        ILayoutCell* GetCell() const { return m_Cell; }
        CLayoutOptions& GetOptions() { return m_Options; }
        const CLayoutOptions& GetOptions() const { return m_Options; }
        bool IsOwned() const { return m_Ownership == Core::Ownership::Owned; }
        // A child with a cell whose own display flag is on.
        bool IsDisplayedChild() const { return m_Cell != nullptr && m_Cell->GetDisplay(); }

    private:
        ILayoutCell* m_Cell;
        CLayoutOptions m_Options;
        Core::Ownership m_Ownership;
    };

    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;
    ~CLayoutCell() override = default;

    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    void SetSize(const Core::C2DSize& size) override;
    void Layout(const Core::C2DDoublePoint& origin) override;
    void Relayout() override;
    bool HasParent() const override { return m_Parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) override;
    void DetachFromParent() override;
    void SetDisplay(bool display) override;
    bool GetDisplay() const override { return m_Display; }
    bool IsDisplayed() const override;
    void SetScaling(double scaling) override;
    double GetScaling() const override { return m_Scaling; }
    double GetEffectiveScaling() const override;
    void SetAutoLayout(bool enable, bool applyPending) override;
    bool IsAutoLayout() const override { return m_AutoLayout; }
    void Invalidate() override;
    bool SetNotificationsEnabled(bool enabled) override;
    Core::C2DPoint GetPosition() const override { return m_Position; }
    Core::IEventProvider& GetPositionChangedEvent() override { return m_PositionChangedEvent; }
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetFixedHeight(int height) override;
    void SetFixedWidth(int width) override;
    void SetMaxSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMaxSize() const override { return m_MaxSize; }
    void SetMinSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMinSize() const override { return m_MinSize; }
    Core::C2DVector GetOffset() const override { return m_Offset; }
    void SetOffset(const Core::C2DVector& offset) override;

    // A fixed size was set: the parent (or, at the root, this cell) must take it into account.
    virtual void NotifyChanged();
    // Only the placement changed: arrange again where the last arrangement was.
    virtual void Rearrange();

protected:
    // Every Arrange stores its origin and position through these.
    void StoreOrigin(const Core::C2DDoublePoint& origin) { m_Origin = origin; }
    void StorePosition(const Core::C2DPoint& position);
    const Core::C2DDoublePoint& GetStoredOrigin() const { return m_Origin; }

    bool IsSizeDirty() const { return m_SizeDirty.IsDirty(); }
    void SetSizeClean() { m_SizeDirty.SetClean(); }
    bool IsWidthFixed() const { return m_FixedWidth; }
    bool IsHeightFixed() const { return m_FixedHeight; }

private:
    Core::CDirty m_SizeDirty;
    Core::CDirty m_PositionDirty;
    Core::C2DVector m_Offset;
    Core::C2DDoublePoint m_Origin;
    Core::C2DPoint m_Position;
    Core::C2DSize m_Size;
    Core::C2DPoint m_SavedPosition;
    Core::C2DSize m_SavedSize;
    IGroupLayoutCell* m_Parent = nullptr;
    ILayoutOptions* m_Options = nullptr;
    Core::CEventProvider m_SizeChangedEvent;
    Core::CEventProvider m_PositionChangedEvent;
    bool m_NotificationsEnabled = true;
    bool m_AutoLayout = false;
    bool m_Display = true;
    bool m_DisplayChanged = false;
    bool m_ScalingChanged = false;
    double m_Scaling = 1.0;
    bool m_FixedWidth = false;
    bool m_FixedHeight = false;
    Core::C2DSize m_MaxSize{-1, -1};
    Core::C2DSize m_MinSize{-1, -1};
};

} // namespace Morvane::Layout
