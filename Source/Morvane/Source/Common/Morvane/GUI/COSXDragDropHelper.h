#pragma once

// Connects a view's drag sources and drop targets to AppKit's dragging session. A left press finds
// the pending source, the next left drag starts a session whose pasteboard data is served lazily
// by a data-provider object, and the end of the session is reported back to the source. On the
// drop side the destination callbacks become target calls through CDragDropUtility. The widget
// base owns one helper per view and forwards its mouse and dragging callbacks. Main thread.

#include "Morvane/GUI/CDragDropUtility.h"
#include "Morvane/GUI/IDragDrop.h"
#include "Platform/AppKit/AppKit.h"

namespace Morvane::GUI
{

class COSXDragDropHelper
{
public:
    COSXDragDropHelper() = default;
    COSXDragDropHelper(const COSXDragDropHelper&) = delete;
    COSXDragDropHelper& operator=(const COSXDragDropHelper&) = delete;
    // Detaches the session objects AppKit may still hold, so that a late end report or pasteboard
    // request finds no helper and no provider.
    ~COSXDragDropHelper();

    void SetView(MvPlatform::NSView* view);
    MvPlatform::NSView* GetView() const { return m_View; }

    bool AddDragSource(IDragDropSource* source) { return m_Utility.AddDragSource(source); }
    bool RemoveDragSource(IDragDropSource* source);
    bool AddDropTarget(IDragDropTarget* target);
    bool RemoveDropTarget(IDragDropTarget* target);
    void RegisterAllTargetTypes();

    // For a left press; true when a source can start a drag there.
    bool OnMouseDown(IMouseEvent& event);
    // For a left release.
    void ClearPendingSource() { m_PendingSource = nullptr; }
    // For a mouse drag; true when a session started.
    bool StartDrag(IMouseEvent& event);

    MvPlatform::NSDragOperation DraggingEntered(MvPlatform::NSView* view, MvPlatform::SEL selector,
                                                MvPlatform::NSDraggingInfo* info);
    MvPlatform::NSDragOperation DraggingUpdated(MvPlatform::NSView* view, MvPlatform::SEL selector,
                                                MvPlatform::NSDraggingInfo* info);
    void DraggingExited(MvPlatform::NSView* view, MvPlatform::SEL selector, MvPlatform::NSDraggingInfo* info);
    MvPlatform::BOOL PrepareForDragOperation(MvPlatform::NSView* view, MvPlatform::SEL selector,
                                             MvPlatform::NSDraggingInfo* info);
    MvPlatform::BOOL PerformDragOperation(MvPlatform::NSView* view, MvPlatform::SEL selector,
                                          MvPlatform::NSDraggingInfo* info);

    // Called by the dragging-source object when AppKit ends the session.
    void OnSessionEnded(MvPlatform::NSDragOperation operation);

private:
    enum class EDropCall
    {
        kEnter,
        kUpdate,
        kPrepare,
        kPerform
    };

    MvPlatform::NSMutableArray* NewTypesOf(IDragDropTarget* target) const;
    // The framework operation the call chose, or -1 when it went to the superclass (answer given).
    int CallTarget(EDropCall call, MvPlatform::NSView* view, MvPlatform::SEL selector,
                   MvPlatform::NSDraggingInfo* info, MvPlatform::NSUInteger& superAnswer);
    // Forgets the objects of the last session; they stay with AppKit as long as it needs them.
    void DetachSessionObjects();

    CDragDropUtility m_Utility;
    MvPlatform::NSView* m_View = MvPlatform::nil;
    IDragDropTarget* m_CurrentTarget = nullptr;
    IDragDropSource* m_PendingSource = nullptr;
    // One reference each, kept for the session that last started.
    MvPlatform::id m_DraggingSource = MvPlatform::nil;
    MvPlatform::id m_DataProvider = MvPlatform::nil;
};

} // namespace Morvane::GUI
