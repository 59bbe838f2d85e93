#pragma once

// Walks the child widgets of a widget: the subviews of its native view that belong to framework
// widgets, in subviews order, either way. The widget must not change its subviews while the
// iterator is used. GUI thread.

#include "Morvane/GUI/IWidget.h"

namespace Morvane::GUI
{

class CWidgetIterator : public virtual IWidgetIterator
{
public:
    // The widget is not owned. With adaptForeignViews, every subview is visited, foreign ones
    // through a widget adapter.
    CWidgetIterator(IWidget& widget, bool adaptForeignViews)
        : m_Widget(widget), m_AdaptForeignViews(adaptForeignViews)
    {
    }

    bool IsEnd() const override { return m_Current == nullptr; }
    CWidgetIterator& Finish() override;
    CWidgetIterator& Start() override;
    CWidgetIterator& Next() override;
    const IWidget& GetCurrent() const override { return *m_Current; }
    IWidget& GetCurrent() override { return *m_Current; }
    CWidgetIterator& StartAtLast() override;
    CWidgetIterator& Previous() override;

private:
    // From the index towards the last subview (step 1) or the first (step -1).
    void Search(long index, int step);

    IWidget& m_Widget;
    IWidget* m_Current = nullptr;
    long m_Position = -1;
    bool m_AdaptForeignViews;
};

} // namespace Morvane::GUI
