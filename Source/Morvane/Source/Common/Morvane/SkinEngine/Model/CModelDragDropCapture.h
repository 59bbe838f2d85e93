#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/CDragDropTargetBase.h"

// The drag sources and drop targets that skin widgets become by attribute: drag and drop as it is for
// every widget, with the drag and the hovering and dropping also capture gestures, which the skin
// follows as gestures of its model. The skin model owns them; the widgets hold them by plain pointer.
// GUI thread.

namespace Morvane::AppEngine
{

// The allowed operations of a "drag_operations" text: the ';'-separated words "copy", "move" and
// "link" in any case, each adding its operation; other words add nothing, so an empty text allows none.
int ReadDragOperations(const char* text);

class CModelDragSourceCapture : public GUI::CDragDropSourceBase, public Core::CCapture
{
public:
    // The drag is one gesture, from its start to its end. A source that allows no operation never
    // starts a drag, and so never opens a gesture.
    int BeginDrag(GUI::IMouseEvent& event) override;
    // The cleanup after a move runs inside the gesture.
    void EndDrag(int operation) override;
};

class CModelDropTargetCapture : public Core::CCapture, public GUI::CDragDropTargetBase
{
public:
    // A gesture is open while a drag that the target takes hovers over it, and while it drops.
    int DragEnter(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed) override;
    int DragUpdate(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed) override;
    void DragLeave() override;
    int Drop(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed) override;
};

} // namespace Morvane::AppEngine
