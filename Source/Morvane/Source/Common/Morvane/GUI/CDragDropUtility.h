#pragma once

// The drag sources and drop targets registered on one view, and the tracking of the target under
// the pointer during a drag. The current target lives in a cell that the caller keeps (the native
// drag helper), so that one utility serves any number of sessions. Nothing here is owned. Main
// thread.

#include "Morvane/GUI/IDragDrop.h"

#include <vector>

namespace Morvane::GUI
{

class CDragDropUtility
{
public:
    bool AddDragSource(IDragDropSource* source);
    bool RemoveDragSource(IDragDropSource* source);
    bool AddDropTarget(IDragDropTarget* target);
    bool RemoveDropTarget(IDragDropTarget* target);
    bool HasDragSources() const { return !m_Sources.empty(); }
    bool HasDropTargets() const { return !m_Targets.empty(); }
    const std::vector<IDragDropTarget*>& GetDropTargets() const { return m_Targets; }

    // The most recently added source that can start a drag at the point, or null.
    IDragDropSource* FindDragSource(const Core::C2DPoint& point) const;
    // The most recently added target that accepts a drop at the point, or null.
    IDragDropTarget* FindDropTarget(const Core::C2DPoint& point) const;

    // Leaves the current target when it is another one, and enters the target.
    static int EnterTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                           IMouseEvent& event, int allowed);
    static int UpdateTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                            IMouseEvent& event, int allowed);
    static void LeaveTarget(IDragDropTarget*& current);
    // A prepare answered 0 forgets the current target.
    static int PrepareDropOnTarget(IDragDropTarget*& current, IDragDropTarget* target,
                                   System::IClipboard& clipboard, IMouseEvent& event, int allowed);
    // Forgets the current target in every case.
    static int DropOnTarget(IDragDropTarget*& current, IDragDropTarget* target, System::IClipboard& clipboard,
                            IMouseEvent& event, int allowed);

private:
    std::vector<IDragDropSource*> m_Sources;
    std::vector<IDragDropTarget*> m_Targets;
};

} // namespace Morvane::GUI
