#include "Morvane/GUI/CDragDropUtility.h"

#include <algorithm>

namespace Morvane::GUI
{

namespace
{

template <class Item>
bool RemoveFirst(std::vector<Item*>& items, Item* item)
{
    const auto entry = std::find(items.begin(), items.end(), item);
    if (entry == items.end())
    {
        return false;
    }
    items.erase(entry);
    return true;
}

// The last item, in the order added, for which accept says yes.
template <class Item, class Accept>
Item* FindLast(const std::vector<Item*>& items, Accept accept)
{
    for (auto entry = items.rbegin(); entry != items.rend(); ++entry)
    {
        if (*entry != nullptr && accept(**entry))
        {
            return *entry;
        }
    }
    return nullptr;
}

} // namespace

bool CDragDropUtility::AddDragSource(IDragDropSource* source)
{
    m_Sources.push_back(source);
    return true;
}

bool CDragDropUtility::RemoveDragSource(IDragDropSource* source)
{
    return RemoveFirst(m_Sources, source);
}

bool CDragDropUtility::AddDropTarget(IDragDropTarget* target)
{
    m_Targets.push_back(target);
    return true;
}

bool CDragDropUtility::RemoveDropTarget(IDragDropTarget* target)
{
    return RemoveFirst(m_Targets, target);
}

IDragDropSource* CDragDropUtility::FindDragSource(const Core::C2DPoint& point) const
{
    return FindLast(m_Sources, [&](IDragDropSource& source) { return source.CanStartDrag(point); });
}

IDragDropTarget* CDragDropUtility::FindDropTarget(const Core::C2DPoint& point) const
{
    return FindLast(m_Targets, [&](IDragDropTarget& target) { return target.AcceptsDrop(point); });
}

int CDragDropUtility::EnterTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                                  IMouseEvent& event, int allowed)
{
    if (current != nullptr && current != target)
    {
        current->DragLeave();
    }
    current = target;
    return target != nullptr ? target->DragEnter(clipboard, event, allowed) : kDragOperationNone;
}

int CDragDropUtility::UpdateTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                                   IMouseEvent& event, int allowed)
{
    if (target != current)
    {
        return EnterTarget(current, target, clipboard, event, allowed);
    }
    return target != nullptr ? target->DragUpdate(clipboard, event, allowed) : kDragOperationNone;
}

void CDragDropUtility::LeaveTarget(IDragDropTarget*& current)
{
    if (current != nullptr)
    {
        current->DragLeave();
        current = nullptr;
    }
}

int CDragDropUtility::PrepareDropOnTarget(IDragDropTarget*& current, IDragDropTarget* target,
                                          System::IClipboard& clipboard, IMouseEvent& event, int allowed)
{
    if (target != current)
    {
        EnterTarget(current, target, clipboard, event, allowed);
    }
    const int operation = current != nullptr ? current->PrepareDrop(clipboard, event, allowed) : kDragOperationNone;
    if (operation == kDragOperationNone)
    {
        current = nullptr;
    }
    return operation;
}

int CDragDropUtility::DropOnTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                                   IMouseEvent& event, int allowed)
{
    if (target != current)
    {
        EnterTarget(current, target, clipboard, event, allowed);
    }
    const int operation = current != nullptr ? current->Drop(clipboard, event, allowed) : kDragOperationNone;
    current = nullptr;
    return operation;
}

} // namespace Morvane::GUI
