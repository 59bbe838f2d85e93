#pragma once

// The two ends of a drag: a source offers data in named formats and learns how the drag ended; a
// target chooses an operation from what it can receive, the allowed operations and the modifiers
// held, and takes the dropped data. Operations are bit flags combined into masks. Main thread,
// inside the native drag callbacks and the widgets' mouse handling.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/GUI/IClipboardDataProvider.h"
#include "Morvane/GUI/IEvent.h"

namespace Morvane::Graphics
{
class I2DGraphics;
}

namespace Morvane::GUI
{

enum EDragOperation
{
    kDragOperationNone = 0,
    kDragOperationCopy = 1,
    kDragOperationMove = 2,
    kDragOperationLink = 4
};

class IDragDropSource : public virtual IClipboardDataProvider
{
public:
    virtual bool CanStartDrag(const Core::C2DPoint& point) = 0;
    // What to draw as the drag image, or null.
    virtual Graphics::I2DGraphics* GetDragGraphics() = 0;
    // Where the image's top-left corner lies in the view.
    virtual Core::C2DPoint GetDragGraphicsOffset() = 0;
    virtual bool HasFormat(const char* format) = 0;
    // The allowed operations; 0 refuses the drag.
    virtual int BeginDrag(IMouseEvent& event) = 0;
    virtual void SetOperation(int operation) = 0;
    virtual void EndDrag(int operation) = 0;
};

class IDragDropTarget
{
public:
    virtual bool AcceptsDrop(const Core::C2DPoint& point) = 0;
    // The formats it can receive; the caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const = 0;
    // Each answers the chosen operation; the clipboard holds the dragged data.
    virtual int DragEnter(System::IClipboard& clipboard, IMouseEvent& event, int allowed) = 0;
    virtual int DragUpdate(System::IClipboard& clipboard, IMouseEvent& event, int allowed) = 0;
    virtual void DragLeave() = 0;
    virtual int PrepareDrop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) = 0;
    virtual int Drop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) = 0;
    virtual ~IDragDropTarget() = default;
};

} // namespace Morvane::GUI
