#pragma once

// The ready-made drop-down list: every user choice fires the selection-changed event, also when the
// same item is chosen again; listeners read GetSelectedIndex. Selecting from code fires nothing.
// GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/Widgets/CDropDownListWidgetBase.h"

namespace Morvane::GUI::Widgets
{

class CDropDownList : public CDropDownListWidgetBase
{
public:
    CDropDownList() = default;

    IDropDownListEventsHandler& GetEventsHandler() override { return m_EventsHandler; }
    Core::IEventProvider& GetSelectionChangedEvent() const { return m_EventsHandler.GetEvent(); }

    // Turns the choice into the plain event.
    class CDropDownListEventsHandler : public virtual IDropDownListEventsHandler
    {
    public:
        void OnSelectionStart() override {}
        void OnSelect(int /*index*/) override { m_SelectionChangedEvent.Notify(); }
        void OnSelectionEnd() override {}
        Core::IEventProvider& GetEvent() const { return m_SelectionChangedEvent; }

    private:
        mutable Core::CEventProvider m_SelectionChangedEvent;
    };

private:
    CDropDownListEventsHandler m_EventsHandler;
};

} // namespace Morvane::GUI::Widgets
