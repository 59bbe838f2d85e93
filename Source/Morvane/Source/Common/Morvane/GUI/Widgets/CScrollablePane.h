#pragma once

// A container that shows one content widget inside a native scroll view laid out from the top (a
// flipped clip view), with scrollers that hide while the content fits. The settings dialogs scroll
// their MIDI panes with it. The content's view is created by the caller (normally inside the pane)
// before SetContent, which makes it the scroll view's document view; an owned content is deleted with
// the pane or when another content replaces it. The pane forwards mouse and key events to the
// widget's own targets; subclasses replace only the events target. GUI thread.

#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/GUI/CWidget.h"

namespace Morvane::GUI::Widgets
{

class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    CScrollablePane();
    CScrollablePane(const CScrollablePane&) = delete;
    CScrollablePane& operator=(const CScrollablePane&) = delete;
    ~CScrollablePane() override;

    bool CreateNative(IWidget* parent) override;

    // Keeps the widget as content (deleting an owned predecessor that is another widget) and shows
    // its native view, nil when it has none, as the document view.
    void SetContent(IWidget* content, bool owned);
    IWidget* GetContent() const { return m_Content.Get(); }
    void SetHasVerticalScroller(bool has);
    void SetHasHorizontalScroller(bool has);
    // The native scroll view's answers; false without one.
    bool HasVerticalScroller() const;
    bool HasHorizontalScroller() const;
    // Points per wheel line; 1 until set.
    void SetVerticalLineScroll(int points);
    void SetHorizontalLineScroll(int points);
    int GetVerticalLineScroll() const { return m_VerticalLineScroll; }
    int GetHorizontalLineScroll() const { return m_HorizontalLineScroll; }

private:
    int m_HorizontalLineScroll = 1;
    int m_VerticalLineScroll = 1;
    Core::TOwnership<IWidget> m_Content;
};

} // namespace Morvane::GUI::Widgets
