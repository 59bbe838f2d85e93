#pragma once

// Stand-in of AppKit's dragging session. A view starts one with beginDraggingSessionWithItems:
// event:source:, which writes the items to the drag pasteboard (their providers are asked only
// when a destination reads a type) and returns at once; the injected drags and the release that
// follow drive it. Each drag finds the front-most view under the pointer, or the nearest superview,
// whose registered dragged types meet the pasteboard's, and sends it draggingEntered:,
// draggingUpdated: or draggingExited: with an NSDraggingInfo. The release over a destination that
// answered an operation sends prepareForDragOperation: and performDragOperation: (then
// concludeDragOperation:), and the source gets draggingSession:endedAtPoint:operation: with that
// operation or with none. The session holds no drag logic of its own: what happens is what the
// destination and the source answer. Drag images are recorded, not drawn. Main thread.

#include "Platform/Foundation/Foundation.h"

#include <string>
#include <vector>

namespace MvPlatform
{

class NSPasteboard;
class NSView;

typedef NSUInteger NSDragOperation;
constexpr NSDragOperation NSDragOperationNone = 0;
constexpr NSDragOperation NSDragOperationCopy = 1;
constexpr NSDragOperation NSDragOperationLink = 2;
constexpr NSDragOperation NSDragOperationGeneric = 4;
constexpr NSDragOperation NSDragOperationPrivate = 8;
constexpr NSDragOperation NSDragOperationMove = 16;
constexpr NSDragOperation NSDragOperationDelete = 32;
constexpr NSDragOperation NSDragOperationEvery = ~NSUInteger{0};

// The second argument of draggingSession:sourceOperationMaskForDraggingContext:.
typedef NSInteger NSDraggingContext;
constexpr NSDraggingContext NSDraggingContextOutsideApplication = 0;
constexpr NSDraggingContext NSDraggingContextWithinApplication = 1;

// One dragged thing: the pasteboard writer (an NSPasteboardItem) and its image's frame, in the
// source view's coordinates.
class MV_PLATFORM_API NSDraggingItem : public NSObject
{
    MV_BUILTIN_CLASS(NSDraggingItem)

public:
    // Retains the writer.
    NSDraggingItem* initWithPasteboardWriter(id writer)
    {
        return objc_msgSend<NSDraggingItem*>(this, MV_SEL("initWithPasteboardWriter:"), writer);
    }
    // Retains the contents (an NSImage).
    void setDraggingFrame_contents(NSRect frame, id contents)
    {
        objc_msgSend<void>(this, MV_SEL("setDraggingFrame:contents:"), frame, contents);
    }
    NSRect draggingFrame() { return objc_msgSend<NSRect>(this, MV_SEL("draggingFrame")); }
    // Borrowed.
    id item() { return objc_msgSend<id>(this, MV_SEL("item")); }
    id Contents() const { return m_Contents; }

private:
    NSDraggingItem() = default;
    ~NSDraggingItem() override;

    NSDraggingItem* Imp_initWithPasteboardWriter(id writer);
    void Imp_setDraggingFrame_contents(NSRect frame, id contents);
    NSRect Imp_draggingFrame() { return m_Frame; }
    id Imp_item() { return m_Writer; }

    id m_Writer = nil;
    id m_Contents = nil;
    NSRect m_Frame{};
};

// What beginDraggingSessionWithItems:event:source: answers; alive until the session ends.
class MV_PLATFORM_API NSDraggingSession : public NSObject
{
    MV_BUILTIN_CLASS(NSDraggingSession)

public:
    // Borrowed.
    NSPasteboard* draggingPasteboard() { return objc_msgSend<NSPasteboard*>(this, MV_SEL("draggingPasteboard")); }

private:
    NSDraggingSession() = default;

    NSPasteboard* Imp_draggingPasteboard();
};

// What a destination's dragging messages get. On the platform a protocol; one object per session.
class MV_PLATFORM_API NSDraggingInfo : public NSObject
{
    MV_BUILTIN_CLASS(NSDraggingInfo)

public:
    // In the destination window's base coordinates.
    NSPoint draggingLocation() { return objc_msgSend<NSPoint>(this, MV_SEL("draggingLocation")); }
    // The source's mask reduced by the held modifiers: Option keeps copy, Control link, Command
    // generic.
    NSDragOperation draggingSourceOperationMask()
    {
        return objc_msgSend<NSDragOperation>(this, MV_SEL("draggingSourceOperationMask"));
    }
    // Borrowed.
    NSPasteboard* draggingPasteboard() { return objc_msgSend<NSPasteboard*>(this, MV_SEL("draggingPasteboard")); }
    id draggingSource() { return objc_msgSend<id>(this, MV_SEL("draggingSource")); }

    void Set(NSPoint location, NSDragOperation mask, id source);

private:
    NSDraggingInfo() = default;

    NSPoint Imp_draggingLocation() { return m_Location; }
    NSDragOperation Imp_draggingSourceOperationMask() { return m_Mask; }
    NSPasteboard* Imp_draggingPasteboard();
    id Imp_draggingSource() { return m_Source; }

    NSPoint m_Location{};
    NSDragOperation m_Mask = 0;
    id m_Source = nil;
};

namespace World
{

// One dragged image: its frame in screen coordinates, and the image (retained by the record).
struct DraggedImage
{
    NSRect frame{};
    id contents = nil;
};

// The latest session, kept after it ended until the next one starts or the world resets.
struct DragRecord
{
    bool started = false;
    bool active = false;
    NSDragOperation sourceMask = 0;
    std::vector<DraggedImage> images;
    // What the source was told at the end.
    NSDragOperation endedOperation = 0;
    NSPoint endedAt{};
};

MV_PLATFORM_API const DragRecord& CurrentDrag();
// The whole gesture with the modifiers held: press in the source view, drag a little, drag to the
// destination point, release. Points are in the views' own coordinates. The held modifiers are
// restored afterwards.
MV_PLATFORM_API void Drag(NSView* fromView, NSPoint fromPoint, NSView* toView, NSPoint toPoint,
                          NSUInteger modifiers = 0);
// Ends the running session outside every window, as the desktop does when it takes the drag (the
// trash answers NSDragOperationDelete). Does nothing without a session.
MV_PLATFORM_API void DropOutside(NSDragOperation operation);

// What a file manager offers for files dragged out of it: copy, link, generic and move.
constexpr NSDragOperation kFileDragSourceMask =
    NSDragOperationCopy | NSDragOperationLink | NSDragOperationGeneric | NSDragOperationMove;
// A drag that another program brings in from outside every window, with the modifiers held: the
// drag pasteboard holds the file URL of the first path (the percent-encoded "file://" text without
// terminating zero) under "public.file-url", which is what dataForType: answers for several files on
// the platform too. The pointer enters at the destination point (in the view's own coordinates),
// moves there once more and releases, with the destination calls of a session whose source mask is
// kFileDragSourceMask and whose draggingSource is nil. No object of the process is the source, so the
// operation the destination took shows only in CurrentDrag().endedOperation. The held modifiers are
// restored afterwards; nothing happens while a session runs or without a path.
MV_PLATFORM_API void DragFiles(NSView* toView, NSPoint toPoint, const std::vector<std::string>& paths,
                               NSUInteger modifiers = 0);

// Called by World::Input while a session runs; the screen point of the pointer.
bool DraggingSessionActive();
void DraggingSessionMoved(NSPoint screen);
void DraggingSessionReleased(NSPoint screen);

} // namespace World

} // namespace MvPlatform
