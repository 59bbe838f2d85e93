/*
 * Drives whole drag sessions with simulated input and checks which callbacks the source and the
 * destinations get, and in what order. The view and source classes are built at run time from
 * captureless functions, so they write to file-level variables and take their answers from them;
 * SetUp puts these back before each test. A press and a first drag on the source view open a
 * session, later moves are offered to the registered views, and a release or a drop outside ends
 * it. Files dragged in from outside involve the destination alone.
 */
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// Log shared by the callbacks, in order of arrival. The tests compare it as a whole or by its
// tail, so a new entry anywhere changes their expectations.
std::vector<std::string> calls;
// Maps a view to its name in the log. Two destinations share one class, and this is what tells
// them apart.
std::map<id, std::string> names;
// Read when the session asks the source, so a test can change it although the source class is
// registered only once.
NSDragOperation sourceMask = NSDragOperationCopy | NSDragOperationMove;
// What the destinations would take, of what the info offers.
NSDragOperation destinationAnswer = NSDragOperationMove | NSDragOperationCopy;
// The mask the destination saw at its last entered or updated call, after the modifiers had
// reduced it.
NSDragOperation lastOffered = 0;
BOOL takesDrop = YES;
std::string droppedData;
// The type the destinations read when they perform.
std::string readType = "drag.type";
id lastSource = nil;
// A plain object serves as the image: the drag record is only compared with this pointer, and
// nothing is drawn from it.
id dragImage = nil;

NSString* Type()
{
    return NSString::stringWithUTF8String("drag.type");
}

// Runs when a destination reads the type, not when the item is put on the pasteboard. The place of
// "provide" in the log is therefore the proof that the data is served late.
void Provide(id, SEL, NSPasteboard* pasteboard, NSPasteboardItem*, NSString* type)
{
    calls.push_back("provide");
    const std::string text = "payload";
    NSData* data = NSData::alloc()->initWithBytes_length(text.data(), text.size());
    pasteboard->setData_forType(data, type);
    // Gives up the reference from alloc. The reader gets the data after this function has
    // returned, so the pasteboard has to keep its own.
    data->release();
}

Class SourceClass()
{
    // The static makes the registration happen once per process: a class name can be registered
    // only once, but this function is called for each drag the source view starts.
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSDraggingTest_Source", 0);
        // The last argument encodes the signature: return type, then self and the selector, then
        // the arguments. "v@:@@@" is a void method with three objects. It has to change together
        // with the function's parameters.
        class_addMethod(made, sel_registerName("pasteboard:item:provideDataForType:"), &Provide, "v@:@@@");
        class_addMethod(made, sel_registerName("draggingSession:sourceOperationMaskForDraggingContext:"),
                        +[](id, SEL, NSDraggingSession*, NSDraggingContext) -> NSDragOperation { return sourceMask; },
                        "Q@:@q");
        // The operation is logged as its number, so a move reads "ended 16", a delete "ended 32"
        // and no operation "ended 0".
        class_addMethod(made, sel_registerName("draggingSession:endedAtPoint:operation:"),
                        +[](id, SEL, NSDraggingSession*, NSPoint, NSDragOperation operation) {
                            calls.push_back("ended " + std::to_string(operation));
                        },
                        "v@:@{NSPoint=dd}Q");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Starts a session with one lazily served item at its first drag, as a widget does.
Class SourceViewClass()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NSDraggingTest_SourceView", 0);
        class_addMethod(made, sel_registerName("mouseDown:"), +[](id self, SEL, NSEvent*) {
            calls.push_back(names[self] + " mouseDown:");
        }, "v@:@");
        class_addMethod(made, sel_registerName("mouseUp:"), +[](id self, SEL, NSEvent*) {
            calls.push_back(names[self] + " mouseUp:");
        }, "v@:@");
        // Begins a session on any drag event it gets. The log shows a single "begin started" per
        // press because the running session takes the later moves away from the view.
        class_addMethod(made, sel_registerName("mouseDragged:"), +[](id self, SEL, NSEvent* event) {
            id source = class_createInstance(SourceClass(), 0)->init();
            NSPasteboardItem* writer = static_cast<NSPasteboardItem*>(NSPasteboardItem::alloc()->init());
            writer->setDataProvider_forTypes(source, NSArray::arrayWithObject(Type()));
            NSDraggingItem* item = NSDraggingItem::alloc()->initWithPasteboardWriter(writer);
            writer->release();
            // The frame is given in the view's own coordinates. The test that drops outside checks
            // that its origin (2, 3) arrives converted in the drag record.
            item->setDraggingFrame_contents(NSMakeRect(2, 3, 10, 20), dragImage);
            NSView* view = static_cast<NSView*>(self);
            // A nil session means the request was refused; the log records which of the two
            // happened.
            const bool started = view->beginDraggingSessionWithItems_event_source(NSArray::arrayWithObject(item),
                                                                                  event, source) != nil;
            calls.push_back(std::string("begin ") + (started ? "started" : "refused"));
            item->release();
            // The source is let go here although its mask, data and end callbacks come later, so
            // the session and the pasteboard item must keep it alive by themselves.
            source->release();
        }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// Shared by entered and updated: notes what was offered, then gives the answer the test has
// chosen, limited to that offer.
NSDragOperation Answer(id self, const char* what, NSDraggingInfo* info)
{
    lastOffered = info->draggingSourceOperationMask();
    lastSource = info->draggingSource();
    calls.push_back(names[self] + " " + what);
    // One operation, as a destination answers: move when it may, else the lowest one offered.
    const NSDragOperation both = destinationAnswer & lastOffered;
    // both & (~both + 1) keeps the lowest set bit: 6 gives 2, and 0 stays 0, which means no
    // operation. With copy and move (1 + 16) in both, the first branch picks move.
    return (both & NSDragOperationMove) != 0 ? NSDragOperationMove : both & (~both + 1);
}

Class DestinationClass()
{
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSView::class_(), "NSDraggingTest_Destination", 0);
        class_addMethod(made, sel_registerName("draggingEntered:"), +[](id self, SEL, NSDraggingInfo* info) {
            return Answer(self, "entered", info);
        }, "Q@:@");
        class_addMethod(made, sel_registerName("draggingUpdated:"), +[](id self, SEL, NSDraggingInfo* info) {
            return Answer(self, "updated", info);
        }, "Q@:@");
        class_addMethod(made, sel_registerName("draggingExited:"), +[](id self, SEL, NSDraggingInfo*) {
            calls.push_back(names[self] + " exited");
        }, "v@:@");
        // The last chance to refuse: with takesDrop at NO the drop ends here and
        // performDragOperation: is not called.
        class_addMethod(made, sel_registerName("prepareForDragOperation:"), +[](id self, SEL, NSDraggingInfo*) {
            calls.push_back(names[self] + " prepare");
            return takesDrop;
        }, "c@:@");
        class_addMethod(made, sel_registerName("performDragOperation:"), +[](id self, SEL, NSDraggingInfo* info) {
            calls.push_back(names[self] + " perform");
            // This read is what makes a session's pasteboard call Provide, so "provide" follows
            // "perform" in the log.
            NSData* data = info->draggingPasteboard()->dataForType(NSString::stringWithUTF8String(readType.c_str()));
            // The length is passed on because the bytes need not end in a zero; a missing type
            // leaves the text empty.
            droppedData = data != nil ? std::string(static_cast<const char*>(data->bytes()), data->length()) : "";
            return YES;
        }, "c@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NSDraggingTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // The file-level variables outlive a test, so their defaults are repeated here. A new one
    // needs a line here too, or its value leaks into the next test.
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        calls.clear();
        names.clear();
        sourceMask = NSDragOperationCopy | NSDragOperationMove;
        destinationAnswer = NSDragOperationMove | NSDragOperationCopy;
        lastOffered = 0;
        takesDrop = YES;
        droppedData.clear();
        readType = "drag.type";
        lastSource = nil;
        dragImage = NSObject::new_();

        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, 400, 200),
                                                                                  NSTitledWindowMask, 2, NO);
        // Without this, closing the window would also release it, and the release in TearDown
        // would be one too many.
        m_Window->setReleasedWhenClosed(NO);
        m_Window->orderFront(nil);
        m_Window->makeKeyWindow();
        // The three views lie side by side with gaps, at x 0 to 50, 100 to 150 and 200 to 250, so
        // that a point belongs to one view at most.
        m_Source = Add("source", SourceViewClass(), NSMakeRect(0, 0, 50, 50));
        m_First = Add("first", DestinationClass(), NSMakeRect(100, 0, 50, 50));
        m_Second = Add("second", DestinationClass(), NSMakeRect(200, 0, 50, 50));
        m_First->registerForDraggedTypes(NSArray::arrayWithObject(Type()));
        m_Second->registerForDraggedTypes(NSArray::arrayWithObject(Type()));
    }

    void TearDown() override
    {
        m_Window->close();
        m_Window->release();
        // The drag record keeps the image until the world resets.
        dragImage->release();
        NativeWorldTest::TearDown();
    }

    NSView* Add(const std::string& name, Class cls, NSRect frame)
    {
        NSView* view = static_cast<NSView*>(class_createInstance(cls, 0))->initWithFrame(frame);
        m_Window->contentView()->addSubview(view);
        // The content view now owns the view. The returned pointer is borrowed and good only while
        // the view stays in the window.
        view->release();
        names[view] = name;
        return view;
    }

    // Hands over the log and leaves it empty, so that the next step of a test is compared with its
    // own calls only.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    // The fixture owns the window; the three views belong to its content view and are not released
    // in TearDown.
    NSWindow* m_Window = nil;
    NSView* m_Source = nil;
    NSView* m_First = nil;
    NSView* m_Second = nil;
};

using Calls = std::vector<std::string>;

TEST_F(NSDraggingTest, TheSessionDrivesTheDestinationsAndServesDataOnlyWhenRead)
{
    Input::MouseDown(Input::AtNS(m_Source, NSPoint{5, 5}));
    Input::MouseDrag(Input::AtNS(m_Source, NSPoint{10, 5}));
    EXPECT_TRUE(World::CurrentDrag().active);
    // The type is already declared while the dash stands where data would be: nothing has been
    // served yet.
    EXPECT_EQ(World::PasteboardDump("Apple CFPasteboard drag"), "drag.type: -\n");
    Input::MouseDrag(Input::AtNS(m_First, NSPoint{5, 5}));
    Input::MouseDrag(Input::AtNS(m_First, NSPoint{6, 5}));
    Input::MouseDrag(Input::AtNS(m_Second, NSPoint{5, 5}));
    // The release sends one more update before prepare, which is why "second updated" is in the
    // log although only one move went to that view.
    Input::MouseUp(Input::AtNS(m_Second, NSPoint{5, 5}));

    // The source view's press ends in the session: it gets no release.
    EXPECT_EQ(Take(), (Calls{"source mouseDown:", "begin started", "first entered", "first updated", "first exited",
                             "second entered", "second updated", "second prepare", "second perform", "provide",
                             "ended 16"}));
    EXPECT_EQ(droppedData, "payload");
    EXPECT_FALSE(World::CurrentDrag().active);
    // Both copy and move were possible here; Answer prefers move, and its number is the 16 in the
    // log.
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationMove);
    EXPECT_EQ(NSEvent::pressedMouseButtons(), 0u);
}

TEST_F(NSDraggingTest, ModifiersReduceTheOfferedMask)
{
    struct Case
    {
        NSUInteger modifiers;
        NSDragOperation source;
        NSDragOperation offered;
    };
    // 55 contains copy, link and generic, so each modifier leaves just its own operation. The last
    // row shows the empty case: Alternate allows only copy, the source only move, and nothing is
    // left to offer.
    const Case cases[] = {
        {0, 55, 55},
        {NSAlternateKeyMask, 55, NSDragOperationCopy},
        {NSControlKeyMask, 55, NSDragOperationLink},
        {NSCommandKeyMask, 55, NSDragOperationGeneric},
        {NSAlternateKeyMask, NSDragOperationMove, 0},
    };
    for (const Case& item : cases)
    {
        sourceMask = item.source;
        World::Advance(1000);
        World::Drag(m_Source, NSPoint{5, 5}, m_First, NSPoint{5, 5}, item.modifiers);
        EXPECT_EQ(lastOffered, item.offered) << item.modifiers;
        // The record keeps the source's full answer; the reduced mask is only what the destination
        // sees.
        EXPECT_EQ(World::CurrentDrag().sourceMask, item.source);
    }
    // The modifiers count as held for the length of the drag and must be up again afterwards.
    EXPECT_EQ(Input::HeldModifiers(), 0u);
}

TEST_F(NSDraggingTest, AnUntakenDropExitsAndEndsWithNone)
{
    // The destination answers none: no prepare, an exit instead.
    destinationAnswer = NSDragOperationNone;
    World::Drag(m_Source, NSPoint{5, 5}, m_First, NSPoint{5, 5});
    Calls got = Take();
    // Only the last two entries are compared, so the number of moves World::Drag makes on the way
    // does not matter.
    EXPECT_EQ(Calls(got.end() - 2, got.end()), (Calls{"first exited", "ended 0"}));

    // The destination refuses in prepare: nothing is read.
    destinationAnswer = NSDragOperationCopy;
    takesDrop = NO;
    World::Advance(1000);
    World::Drag(m_Source, NSPoint{5, 5}, m_First, NSPoint{5, 5});
    got = Take();
    // A refusal in prepare is not followed by an exit, and the copy answered while hovering is
    // dropped: the source is told 0.
    EXPECT_EQ(Calls(got.end() - 2, got.end()), (Calls{"first prepare", "ended 0"}));

    // Over a view that registered nothing, and after unregistering, no destination is asked.
    m_First->unregisterDraggedTypes();
    EXPECT_EQ(m_First->registeredDraggedTypes()->count(), 0u);
    World::Advance(1000);
    World::Drag(m_Source, NSPoint{5, 5}, m_First, NSPoint{5, 5});
    // The session itself still starts and ends; the whole log is compared to show that nothing
    // came between.
    EXPECT_EQ(Take(), (Calls{"source mouseDown:", "begin started", "ended 0"}));
}

TEST_F(NSDraggingTest, DroppingOutsideReportsTheDesktopsOperationAndRecordsTheImage)
{
    Input::MouseDown(Input::AtNS(m_Source, NSPoint{5, 5}));
    Input::MouseDrag(Input::AtNS(m_Source, NSPoint{10, 5}));
    // A second session cannot start while one runs.
    NSView* other = m_Source;
    EXPECT_EQ(other->beginDraggingSessionWithItems_event_source(NSArray::arrayWithObject(NSObject::new_()->autorelease()),
                                                                nil, m_Window),
              nil);
    Input::MouseDrag(Input::AtNS(m_First, NSPoint{5, 5}));
    // The view under the pointer is left first, then the source hears the given operation, here
    // delete with its number 32.
    World::DropOutside(NSDragOperationDelete);
    Calls got = Take();
    EXPECT_EQ(Calls(got.end() - 2, got.end()), (Calls{"first exited", "ended 32"}));
    // Nobody read the pasteboard, so the promised data must never have been asked for.
    EXPECT_EQ(std::count(got.begin(), got.end(), "provide"), 0);

    const World::DragRecord& drag = World::CurrentDrag();
    ASSERT_EQ(drag.images.size(), 1u);
    EXPECT_EQ(drag.images[0].contents, dragImage);
    // Converts the origin given in mouseDragged: the same way as the pointer positions, since the
    // record does not keep view coordinates.
    const NSPoint origin = Input::AtNS(m_Source, NSPoint{2, 3});
    EXPECT_EQ(drag.images[0].frame.origin.x, origin.x);
    EXPECT_EQ(drag.images[0].frame.origin.y, origin.y);
    EXPECT_EQ(drag.images[0].frame.size.width, 10);
    EXPECT_EQ(drag.images[0].frame.size.height, 20);

    // The press ended with the session; later input is plain input again.
    Input::Click(Input::AtNS(m_Source, NSPoint{5, 5}));
    EXPECT_EQ(Take(), (Calls{"source mouseDown:", "source mouseUp:"}));
}

// A file manager's drag comes in from outside: no mouse event reaches the process, the destination
// that takes file URLs gets the whole sequence with the file manager's mask (reduced by the
// modifiers) and no source, and reads the first file's URL as another program writes it.
TEST_F(NSDraggingTest, FilesDraggedInFromOutsideDriveOnlyTheDestination)
{
    NSString* fileType = NSString::stringWithUTF8String("public.file-url");
    m_Second->registerForDraggedTypes(NSArray::arrayWithObject(fileType));
    readType = "public.file-url";
    destinationAnswer = NSDragOperationCopy;

    World::DragFiles(m_Second, NSPoint{5, 5}, {"/samples/kick drum.wav", "/samples/snare.wav"});
    EXPECT_EQ(Take(), (Calls{"second entered", "second updated", "second prepare", "second perform"}));
    // The space in the file name arrives percent-encoded, and only the first of the two files is
    // in the data.
    EXPECT_EQ(droppedData, "file:///samples/kick%20drum.wav") << "no terminating zero, as another program writes";
    EXPECT_EQ(lastOffered, World::kFileDragSourceMask);
    EXPECT_EQ(lastSource, nil);
    EXPECT_FALSE(World::CurrentDrag().active);
    EXPECT_EQ(World::CurrentDrag().sourceMask, World::kFileDragSourceMask);
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationCopy);

    struct Case
    {
        NSUInteger modifiers;
        NSDragOperation offered;
    };
    // The modifiers narrow the file manager's mask by the same rule as a source's own. These drags
    // also fill the log, which is why it is emptied before the next check.
    for (const Case& item : {Case{NSAlternateKeyMask, NSDragOperationCopy}, Case{NSControlKeyMask, NSDragOperationLink},
                             Case{NSCommandKeyMask, NSDragOperationGeneric}})
    {
        World::DragFiles(m_Second, NSPoint{5, 5}, {"/a.wav"}, item.modifiers);
        EXPECT_EQ(lastOffered, item.offered) << item.modifiers;
    }
    EXPECT_EQ(Input::HeldModifiers(), 0u);

    // A view that takes no file URLs is never asked, and the drop ends with none.
    Take();
    // The first view is registered for "drag.type" alone, so a file URL over it finds no
    // destination.
    World::DragFiles(m_First, NSPoint{5, 5}, {"/a.wav"});
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationNone);

    // Later input is plain input: no press was taken over.
    Input::Click(Input::AtNS(m_Source, NSPoint{5, 5}));
    EXPECT_EQ(Take(), (Calls{"source mouseDown:", "source mouseUp:"}));
}

} // namespace
