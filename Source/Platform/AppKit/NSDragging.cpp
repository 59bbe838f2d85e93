/*
 * Runs one drag at a time through a single shared state: the session and info objects, the
 * retained source and destination, the last answer, and a record that outlives the session. A drag
 * starts from a view or from DragFiles, and both fill the drag pasteboard before the session
 * object exists. Pointer moves then pick a destination by its registered types and send it
 * entered, updated or exited calls. A release or DropOutside settles the operation and hands it to
 * EndSession, which empties the state before it tells the source. Moving or ending does nothing
 * without a session, and starting does nothing while one runs.
 */
#include "Platform/AppKit/NSDragging.h"

#include "Platform/AppKit/Input.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/AppKit/NSView.h"
#include "Platform/AppKit/NSWindow.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
const Class registeredItem = NSDraggingItem::class_();
const Class registeredSession = NSDraggingSession::class_();
const Class registeredInfo = NSDraggingInfo::class_();

// Drops one reference and clears the caller's variable, so a second call on the same variable does
// nothing.
void Release(id& object)
{
    if (object != nil)
    {
        object->release();
        object = nil;
    }
}

// A typed pointer cannot bind to the id reference above, so a plain copy is released and the typed
// variable is cleared separately.
template <typename T>
void Release(T*& object)
{
    id plain = object;
    Release(plain);
    object = nullptr;
}

// A session counts as running while the session field is set; the functions below test that field,
// not the record's active flag. The session, info, source and destination fields each own one
// reference.
struct SessionState
{
    NSDraggingSession* session = nil;
    NSDraggingInfo* info = nil;
    id source = nil;
    // The view under the pointer that takes the drag's types, and what it last answered.
    NSView* destination = nil;
    // Decides at the release whether a drop is attempted; it goes back to none whenever the
    // destination is left.
    NSDragOperation answer = NSDragOperationNone;
    World::DragRecord record;
};

// The images are plain structs that release nothing themselves, so this has to run before a record
// is overwritten, or the retained contents would leak.
void ReleaseRecordImages(World::DragRecord& record)
{
    for (World::DraggedImage& image : record.images)
    {
        Release(image.contents);
    }
    record.images.clear();
}

SessionState& State()
{
    static SessionState state;
    // Initialising this static registers the reset hook once, the first time the state is used.
    static const bool hooked = [] {
        World::OnReset([] {
            SessionState& current = State();
            Release(current.session);
            Release(current.info);
            Release(current.source);
            Release(current.destination);
            ReleaseRecordImages(current.record);
            // The references are already dropped, so this clears what remains, such as the answer
            // and the record's plain fields. A reset sends neither draggingExited nor the source's
            // end message.
            current = SessionState{};
        });
        return true;
    }();
    (void)hooked;
    return state;
}

NSPasteboard* DragPasteboard()
{
    return NSPasteboard::pasteboardWithName(NSDragPboard);
}

// The source's mask as the held modifiers reduce it.
NSDragOperation ReducedMask(NSDragOperation mask)
{
    // The modifiers narrow the mask one after another, so two of them can leave nothing. With
    // copy, link, generic and move the mask is 23: Option gives 23 & 1 = 1, while Option with
    // Control gives 1 & 2 = 0.
    const NSUInteger modifiers = World::Input::HeldModifiers();
    if ((modifiers & NSAlternateKeyMask) != 0)
    {
        mask &= NSDragOperationCopy;
    }
    if ((modifiers & NSControlKeyMask) != 0)
    {
        mask &= NSDragOperationLink;
    }
    if ((modifiers & NSCommandKeyMask) != 0)
    {
        mask &= NSDragOperationGeneric;
    }
    return mask;
}

// One shared type is enough, and the order of registration gives no preference. A view with no
// registered types takes no drag.
bool TakesDragTypes(NSView* view, NSArray* dragTypes)
{
    NSArray* registered = view->registeredDraggedTypes();
    for (NSUInteger index = 0; index < registered->count(); ++index)
    {
        if (dragTypes->containsObject(registered->objectAtIndex(index)))
        {
            return true;
        }
    }
    return false;
}

// The hit view under the screen point, or its nearest superview, that takes the drag's types.
NSView* DestinationAt(NSPoint screen)
{
    NSWindow* window = World::WindowAtScreenPoint(screen);
    NSView* content = window != nil ? window->contentView() : nil;
    if (content == nil)
    {
        return nil;
    }
    // The types are asked of the pasteboard on every search, not kept from the start of the
    // session.
    NSArray* dragTypes = DragPasteboard()->types();
    // The climb starts at the hit view, so an inner view wins over a container that takes the same
    // types. No hit skips the loop and gives nil.
    for (NSView* view = content->hitTest(window->convertScreenToBase(screen)); view != nil; view = view->superview())
    {
        if (TakesDragTypes(view, dragTypes))
        {
            return view;
        }
    }
    return nil;
}

// Refreshes the session's one info object in place, so each destination call sees the current
// location and the modifiers held at that moment. It needs a live info object. Without a
// destination window the location stays in screen coordinates.
void UpdateInfo(SessionState& state, NSView* destination, NSPoint screen)
{
    NSWindow* window = destination != nil ? destination->window() : nil;
    state.info->Set(window != nil ? window->convertScreenToBase(screen) : screen, ReducedMask(state.record.sourceMask),
                    state.source);
}

void ExitDestination(SessionState& state)
{
    // The fields are cleared before the call, so code run by draggingExited finds no current
    // destination. The state's reference moves to the local and keeps the view alive until the
    // call returns.
    NSView* old = state.destination;
    state.destination = nil;
    state.answer = NSDragOperationNone;
    if (old != nil)
    {
        old->draggingExited(state.info);
        old->release();
    }
}

// Tells the source and lets go of the session; the source may start another one from the call.
void EndSession(NSPoint screen, NSDragOperation operation)
{
    SessionState& state = State();
    NSDraggingSession* session = state.session;
    id source = state.source;
    // The state is emptied before the source hears of the end, because beginDraggingSession
    // refuses while a session is set; clearing it afterwards would also wipe a session started
    // from the callback. The locals carry the references on.
    state.session = nil;
    state.source = nil;
    Release(state.info);
    // The record is completed before the callback, so the source can already read the result
    // through CurrentDrag. Its images stay until the next session or a reset.
    state.record.active = false;
    state.record.endedOperation = operation;
    state.record.endedAt = screen;
    // A drag from another program has no source here, and no press of this process started it.
    if (source != nil)
    {
        World::EndPressForDrag();
        const SEL ended = MV_SEL("draggingSession:endedAtPoint:operation:");
        if (source->respondsToSelector(ended))
        {
            objc_msgSend<void>(source, ended, session, screen, operation);
        }
        source->release();
    }
    // The callback receives the session as an argument, so this reference is dropped after it.
    session->release();
}

// The URL text of a POSIX path, as a file manager puts it on the pasteboard; empty when no URL can be
// made of it.
std::string FileURLText(const std::string& path)
{
    CFStringRef pathString = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    if (pathString == nullptr)
    {
        return {};
    }
    // The last argument marks the path as a file, not a directory, so the URL gets no trailing
    // slash.
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, pathString, kCFURLPOSIXPathStyle, false);
    CFRelease(pathString);
    if (url == nullptr)
    {
        return {};
    }
    // The string belongs to the URL and the pointer to the string, so the text is copied before
    // the URL is released. A null pointer gives an empty result.
    const char* text = CFStringGetCStringPtr(CFURLGetString(url), kCFStringEncodingUTF8);
    std::string result(text != nullptr ? text : "");
    CFRelease(url);
    return result;
}

} // namespace

MV_DEFINE_BUILTIN_CLASS(NSDraggingItem, "NSDraggingItem", NSObject::class_())

void NSDraggingItem::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSDraggingItem::Imp_initWithPasteboardWriter>(cls, "initWithPasteboardWriter:");
    AddBuiltinMethod<&NSDraggingItem::Imp_setDraggingFrame_contents>(cls, "setDraggingFrame:contents:");
    AddBuiltinMethod<&NSDraggingItem::Imp_draggingFrame>(cls, "draggingFrame");
    AddBuiltinMethod<&NSDraggingItem::Imp_item>(cls, "item");
}

NSDraggingItem::~NSDraggingItem()
{
    Release(m_Writer);
    Release(m_Contents);
}

NSDraggingItem* NSDraggingItem::Imp_initWithPasteboardWriter(id writer)
{
    m_Writer = writer != nil ? writer->retain() : nil;
    return this;
}

void NSDraggingItem::Imp_setDraggingFrame_contents(NSRect frame, id contents)
{
    // The new contents are retained before the old are released, so setting the same object again
    // cannot free it.
    if (contents != nil)
    {
        contents->retain();
    }
    Release(m_Contents);
    m_Contents = contents;
    m_Frame = frame;
}

MV_DEFINE_BUILTIN_CLASS(NSDraggingSession, "NSDraggingSession", NSObject::class_())

void NSDraggingSession::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSDraggingSession::Imp_draggingPasteboard>(cls, "draggingPasteboard");
}

NSPasteboard* NSDraggingSession::Imp_draggingPasteboard()
{
    return DragPasteboard();
}

MV_DEFINE_BUILTIN_CLASS(NSDraggingInfo, "NSDraggingInfo", NSObject::class_())

void NSDraggingInfo::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSDraggingInfo::Imp_draggingLocation>(cls, "draggingLocation");
    AddBuiltinMethod<&NSDraggingInfo::Imp_draggingSourceOperationMask>(cls, "draggingSourceOperationMask");
    AddBuiltinMethod<&NSDraggingInfo::Imp_draggingPasteboard>(cls, "draggingPasteboard");
    AddBuiltinMethod<&NSDraggingInfo::Imp_draggingSource>(cls, "draggingSource");
}

void NSDraggingInfo::Set(NSPoint location, NSDragOperation mask, id source)
{
    m_Location = location;
    m_Mask = mask;
    // Borrowed: the session state holds the reference to the source, and EndSession releases its
    // info object before it lets the source go.
    m_Source = source;
}

NSPasteboard* NSDraggingInfo::Imp_draggingPasteboard()
{
    return DragPasteboard();
}

NSDraggingSession* NSView::Imp_beginDraggingSession(NSArray* items, NSEvent*, id source)
{
    SessionState& state = State();
    // A refused call returns before anything changes, so the running session, the last record and
    // the pasteboard stay as they were.
    if (state.session != nil || items == nil || items->count() == 0 || source == nil)
    {
        return nil;
    }
    ReleaseRecordImages(state.record);
    state.record = World::DragRecord{};
    state.record.started = true;
    state.record.active = true;
    const SEL maskFor = MV_SEL("draggingSession:sourceOperationMaskForDraggingContext:");

    NSMutableArray* writers = static_cast<NSMutableArray*>(NSMutableArray::alloc()->init());
    NSWindow* window = this->window();
    for (NSUInteger index = 0; index < items->count(); ++index)
    {
        NSDraggingItem* item = static_cast<NSDraggingItem*>(items->objectAtIndex(index));
        // An item without a writer adds nothing to the pasteboard, but its image is still recorded
        // below. The record therefore has one image per item, while the writers may be fewer.
        if (item->item() != nil)
        {
            writers->addObject(item->item());
        }
        // The frame goes from view to window coordinates, and then its origin alone goes to the
        // screen; the size needs no second conversion.
        NSRect frame = convertRect_toView(item->draggingFrame(), nil);
        if (window != nil)
        {
            frame.origin = window->convertBaseToScreen(frame.origin);
        }
        id contents = item->Contents();
        state.record.images.push_back({frame, contents != nil ? contents->retain() : nil});
    }
    // Only the items' types are held; their providers write when a destination reads.
    NSPasteboard* pasteboard = DragPasteboard();
    pasteboard->clearContents();
    pasteboard->writeObjects(writers);
    writers->release();

    state.source = source->retain();
    // The session must exist before the mask is asked for, as it is an argument of that message.
    // It also counts as running by then, so a nested begin from the source's method returns nil.
    state.session = static_cast<NSDraggingSession*>(NSDraggingSession::alloc()->init());
    state.info = static_cast<NSDraggingInfo*>(NSDraggingInfo::alloc()->init());
    // A source without the method gets an empty mask; the drag still runs, but the info object
    // offers no operation.
    state.record.sourceMask = source->respondsToSelector(maskFor)
                                  ? objc_msgSend<NSDragOperation>(source, maskFor, state.session,
                                                                  NSDraggingContextWithinApplication)
                                  : NSDragOperationNone;
    // The caller gets a borrowed pointer; the state's own reference lasts until EndSession.
    return state.session;
}

namespace World
{

const DragRecord& CurrentDrag()
{
    return State().record;
}

bool DraggingSessionActive()
{
    return State().session != nil;
}

void DraggingSessionMoved(NSPoint screen)
{
    SessionState& state = State();
    if (state.session == nil)
    {
        return;
    }
    NSView* destination = DestinationAt(screen);
    if (destination != state.destination)
    {
        // The old view leaves with a location in its own window before the new one is entered with
        // a location in its window. Moving from one view to another thus sends exited, then
        // entered, and no updated for that move.
        UpdateInfo(state, state.destination, screen);
        ExitDestination(state);
        if (destination != nil)
        {
            // Retained because later moves still have to send this view a message, even if it has
            // left its window by then.
            state.destination = static_cast<NSView*>(destination->retain());
            UpdateInfo(state, destination, screen);
            state.answer = destination->draggingEntered(state.info);
        }
    }
    else if (destination != nil)
    {
        UpdateInfo(state, destination, screen);
        state.answer = destination->draggingUpdated(state.info);
    }
}

void DraggingSessionReleased(NSPoint screen)
{
    SessionState& state = State();
    if (state.session == nil)
    {
        return;
    }
    // A last move makes the destination and its answer belong to the release point, so
    // prepareForDragOperation follows an entered or updated call there.
    DraggingSessionMoved(screen);
    NSView* destination = state.destination;
    NSDragOperation operation = NSDragOperationNone;
    if (destination != nil && state.answer != NSDragOperationNone)
    {
        // The state's reference passes to the local and is released after the drop calls. With the
        // field empty, no draggingExited follows a drop attempt, even a refused one.
        state.destination = nil;
        UpdateInfo(state, destination, screen);
        // A refusal from prepare skips perform, and a refusal from either leaves the operation at
        // none. If the view answered copy (1) but perform returns false, the source is told 0.
        if (destination->prepareForDragOperation(state.info) && destination->performDragOperation(state.info))
        {
            operation = state.answer;
            destination->concludeDragOperation(state.info);
        }
        state.answer = NSDragOperationNone;
        destination->release();
    }
    else
    {
        // A drop the destination does not take leaves it as the pointer leaving would.
        ExitDestination(state);
    }
    EndSession(screen, operation);
}

void DropOutside(NSDragOperation operation)
{
    SessionState& state = State();
    if (state.session == nil)
    {
        return;
    }
    const NSPoint screen = PointerLocation();
    // The info is refreshed first, so the exit call carries the current pointer location. The
    // given operation then goes to the source without being compared with its mask.
    UpdateInfo(state, state.destination, screen);
    ExitDestination(state);
    EndSession(screen, operation);
}

void DragFiles(NSView* toView, NSPoint toPoint, const std::vector<std::string>& paths, NSUInteger modifiers)
{
    SessionState& state = State();
    if (state.session != nil || paths.empty())
    {
        return;
    }
    const std::string url = FileURLText(paths.front());
    NSPasteboard* pasteboard = DragPasteboard();
    // The type is declared before data is set under it. The owner is nil because the data is
    // supplied at once and nobody has to provide it later.
    pasteboard->declareTypes_owner(NSArray::arrayWithObject(MV_NSSTR("public.file-url")), nil);
    NSData* data = NSData::alloc()->initWithBytes_length(url.data(), url.size());
    pasteboard->setData_forType(data, MV_NSSTR("public.file-url"));
    data->release();

    const NSUInteger held = Input::HeldModifiers();
    // Set before the first move, since UpdateInfo reads the held modifiers anew for each
    // destination call.
    Input::SetModifiers(modifiers);
    ReleaseRecordImages(state.record);
    state.record = World::DragRecord{};
    state.record.started = true;
    state.record.active = true;
    state.record.sourceMask = kFileDragSourceMask;
    // The source field stays nil, which makes EndSession skip both the press handling and the
    // source message.
    state.session = static_cast<NSDraggingSession*>(NSDraggingSession::alloc()->init());
    state.info = static_cast<NSDraggingInfo*>(NSDraggingInfo::alloc()->init());
    // The pointer comes in from outside: the process sees no mouse event, only the destination calls.
    const NSPoint screen = Input::AtNS(toView, toPoint);
    DraggingSessionMoved(screen);
    // Pending work runs between entry and drop. If the same view is still the destination, the
    // release then sends draggingUpdated, not a second draggingEntered.
    RunUntilIdle();
    // The release moves the pointer there once more.
    DraggingSessionReleased(screen);
    RunUntilIdle();
    Input::SetModifiers(held);
}

void Drag(NSView* fromView, NSPoint fromPoint, NSView* toView, NSPoint toPoint, NSUInteger modifiers)
{
    const NSUInteger held = Input::HeldModifiers();
    Input::SetModifiers(modifiers);
    const NSPoint from = Input::AtNS(fromView, fromPoint);
    // No session is made here: the source view has to start one from its own mouse handling, or
    // this remains a plain press, drag and release.
    Input::MouseDown(from);
    // Far enough for a source that waits for the pointer to move before it starts the session.
    Input::MouseDrag(NSPoint{from.x + 5, from.y});
    Input::MouseDrag(Input::AtNS(toView, toPoint));
    // The point is converted again, so a view that moved during the drag gets the release at its
    // present place.
    Input::MouseUp(Input::AtNS(toView, toPoint));
    Input::SetModifiers(held);
}

} // namespace World

} // namespace MvPlatform
