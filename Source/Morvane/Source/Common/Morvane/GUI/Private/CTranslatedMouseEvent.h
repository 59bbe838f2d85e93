#pragma once

// A mouse event seen through an offset: the light widget adapter hands every light widget the native
// event moved into that widget's own coordinates. Refers to the wrapped event, which must outlive
// it (both live on the native callback's stack). Main thread.

#include "Morvane/GUI/IEvent.h"

namespace Morvane::GUI::Private
{

class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
    CTranslatedMouseEvent(IMouseEvent& event, const Core::C2DVector& offset)
        : m_Offset(offset), m_Event(&event)
    {
    }

    INativeEvent* GetNativeEvent() override { return m_Event->GetNativeEvent(); }
    Core::C2DPoint GetPosition() override
    {
        Core::C2DPoint position = m_Event->GetPosition();
        position += m_Offset;
        return position;
    }
    bool IsModifierDown(int index) override { return m_Event->IsModifierDown(index); }
    bool IsButtonDown(int index) override { return m_Event->IsButtonDown(index); }
    bool IsAnyButtonDown() override { return m_Event->IsAnyButtonDown(); }

private:
    Core::C2DVector m_Offset;
    IMouseEvent* m_Event;
};

} // namespace Morvane::GUI::Private
