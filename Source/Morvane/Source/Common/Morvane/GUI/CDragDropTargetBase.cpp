#include "Morvane/GUI/CDragDropTargetBase.h"

#include "Morvane/Containers/TStdIterator.h"

#include <algorithm>
#include <memory>

namespace Morvane::GUI
{

int ChooseDragOperation(int candidates, IMouseEvent& event)
{
    const bool optionHeld = event.IsModifierDown(kModifierOption);
    const bool controlHeld = event.IsModifierDown(kModifierControl);
    if ((candidates & kDragOperationCopy) != 0 && optionHeld)
    {
        return kDragOperationCopy;
    }
    if ((candidates & kDragOperationLink) != 0 && controlHeld)
    {
        return kDragOperationLink;
    }
    for (const int operation : {kDragOperationMove, kDragOperationCopy, kDragOperationLink})
    {
        if ((candidates & operation) != 0)
        {
            return operation;
        }
    }
    return kDragOperationNone;
}

void CDragDropTargetBase::AddReceiver(IClipboardDataReceiver* receiver, int operations)
{
    m_Receivers.push_back({receiver, operations});
    if (receiver != nullptr)
    {
        AddFormatsOf(*receiver);
    }
}

bool CDragDropTargetBase::RemoveReceiver(IClipboardDataReceiver* receiver)
{
    const auto entry = std::find_if(m_Receivers.begin(), m_Receivers.end(),
                                    [receiver](const SReceiver& item) { return item.m_Receiver == receiver; });
    if (entry == m_Receivers.end())
    {
        return false;
    }
    m_Receivers.erase(entry);
    // Another receiver may share a format of the removed one, so the set is built again.
    m_Formats.clear();
    for (const SReceiver& item : m_Receivers)
    {
        if (item.m_Receiver != nullptr)
        {
            AddFormatsOf(*item.m_Receiver);
        }
    }
    return true;
}

void CDragDropTargetBase::AddFormatsOf(const IClipboardDataReceiver& receiver)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(receiver.NewFormatsIterator());
    if (formats == nullptr)
    {
        return;
    }
    for (formats->Start(); !formats->IsEnd(); formats->Next())
    {
        if (formats->GetCurrent() != nullptr)
        {
            m_Formats.insert(Core::CCharString(formats->GetCurrent()));
        }
    }
}

bool CDragDropTargetBase::AcceptsDrop(const Core::C2DPoint&)
{
    return IsEnabled();
}

Containers::IConstValueIterator<const char*>* CDragDropTargetBase::BuildSupportedTypesIterator() const
{
    using FormatSet = std::set<Core::CCharString, SFormatNameLess>;
    return new Containers::TStdConstValueIterator<const char*, FormatSet>(m_Formats);
}

int CDragDropTargetBase::DragEnter(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    return ChooseHoverOperation(clipboard, event, allowed);
}

int CDragDropTargetBase::DragUpdate(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    return ChooseHoverOperation(clipboard, event, allowed);
}

int CDragDropTargetBase::PrepareDrop(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    return ChooseHoverOperation(clipboard, event, allowed);
}

void CDragDropTargetBase::DragLeave()
{
    SetOperation(kDragOperationNone);
    SetHovering(false);
}

int CDragDropTargetBase::Drop(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    const int chosen = ChooseDragOperation(allowed, event);
    bool loaded = false;
    for (const SReceiver& item : m_Receivers)
    {
        if (item.m_Receiver != nullptr && item.m_Receiver->CanReceiveData(clipboard))
        {
            // Every accepting receiver takes the data, not only the first.
            loaded = item.m_Receiver->LoadData(clipboard) || loaded;
        }
    }
    const int result = loaded ? chosen : kDragOperationNone;
    SetOperation(result);
    SetHovering(false);
    SetOperation(kDragOperationNone);
    return result;
}

int CDragDropTargetBase::ChooseHoverOperation(System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    int accepted = 0;
    for (const SReceiver& item : m_Receivers)
    {
        if (item.m_Receiver != nullptr && item.m_Receiver->CanReceiveData(clipboard))
        {
            accepted |= item.m_Operations;
        }
    }
    SetOperation(ChooseDragOperation(accepted & allowed, event));
    if (m_Operation != kDragOperationNone)
    {
        SetHovering(true);
    }
    return m_Operation;
}

void CDragDropTargetBase::SetOperation(int operation)
{
    if (operation != m_Operation)
    {
        m_Operation = operation;
        m_OperationChangedEvent.Notify();
    }
}

void CDragDropTargetBase::SetHovering(bool hovering)
{
    if (hovering != m_Hovering)
    {
        m_Hovering = hovering;
        m_HoveringChangedEvent.Notify();
    }
}

} // namespace Morvane::GUI
