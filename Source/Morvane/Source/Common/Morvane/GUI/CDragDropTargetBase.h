#pragma once

// The drop target that widgets and the skin layer build on: receivers, each with the operations it
// allows, read the dropped data; the target chooses the operation from the receivers that accept
// the data, the source's allowed operations and the modifiers held, and publishes its hovering state
// and operation with change events. Receivers are not owned; their owners unregister them before
// destroying them. Main thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEnable.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/IDragDrop.h"

#include <set>
#include <vector>

namespace Morvane::GUI
{

class CDragDropTargetBase : public Core::CEnable, public virtual IDragDropTarget
{
public:
    CDragDropTargetBase() = default;
    CDragDropTargetBase(const CDragDropTargetBase&) = delete;
    CDragDropTargetBase& operator=(const CDragDropTargetBase&) = delete;
    ~CDragDropTargetBase() override = default;

    // The operations mask says which operations the receiver takes the data with.
    void AddReceiver(IClipboardDataReceiver* receiver, int operations);
    bool RemoveReceiver(IClipboardDataReceiver* receiver);

    bool IsHovering() const { return m_Hovering; }
    Core::IEventProvider& GetHoveringChangedEvent() { return m_HoveringChangedEvent; }
    int GetOperation() const { return m_Operation; }
    Core::IEventProvider& GetOperationChangedEvent() { return m_OperationChangedEvent; }

    bool AcceptsDrop(const Core::C2DPoint& point) override;
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override;
    int DragEnter(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    int DragUpdate(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    void DragLeave() override;
    int PrepareDrop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    // Every accepting receiver loads the data; the operation is chosen from the allowed mask alone.
    int Drop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;

private:
    struct SReceiver
    {
        IClipboardDataReceiver* m_Receiver;
        int m_Operations;
    };

    void AddFormatsOf(const IClipboardDataReceiver& receiver);
    // The hover choice shared by enter, update and prepare.
    int ChooseHoverOperation(System::IClipboard& clipboard, IMouseEvent& event, int allowed);
    void SetOperation(int operation);
    void SetHovering(bool hovering);

    std::vector<SReceiver> m_Receivers;
    std::set<Core::CCharString, SFormatNameLess> m_Formats;
    int m_Operation = kDragOperationNone;
    bool m_Hovering = false;
    Core::CEventProvider m_HoveringChangedEvent;
    Core::CEventProvider m_OperationChangedEvent;
};

// The operation among the candidates: copy when Option is held, link when Control is held, else
// move, copy and link in that order of preference; none when no candidate is left.
int ChooseDragOperation(int candidates, IMouseEvent& event);

} // namespace Morvane::GUI
