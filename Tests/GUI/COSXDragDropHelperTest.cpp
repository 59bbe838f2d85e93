/*
 * Runs whole drag sessions between two native views in a simulated window, each view passing its
 * mouse and dragging callbacks to a helper. A press picks the source, the next drag starts the
 * session, and the target's helper answers the destination calls until the mouse is released. The
 * source only promises its data, so the provider's request log shows when it was really asked to
 * write. The views and helpers are linked by a global map, and a recording superclass shows which
 * calls a helper passed on. That map and both call logs outlive a test, so the fixture clears
 * them.
 */
#include "Morvane/GUI/COSXDragDropHelper.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/IConstBuffer.h"
#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/CDragDropTargetBase.h"
#include "Morvane/GUI/Private/COSXTranslatedEvents.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/DrawingHelpers.h"
#include "Morvane/System/CClipboard.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::System::IClipboard;
namespace Input = MvPlatform::World::Input;

namespace
{

using Log = std::vector<std::string>;

constexpr char kFormat[] = "drag.helper.text";

// Refers to helpers without owning them. An entry has to be erased before its helper goes if the
// view can still receive callbacks; the view then falls back to the empty helper.
std::map<id, COSXDragDropHelper*> helpers;
// The dragging callbacks each test view got, and what reached their superclass.
std::map<id, Log> viewCalls;
Log superCalls;

// Lets the iterator present stored strings as C strings. The pointer is valid as long as the
// string it comes from is neither changed nor destroyed.
struct STextAccess
{
    static const char* Convert(const std::string& text) { return text.c_str(); }
};

const std::vector<std::string>& Formats()
{
    // Static, so the names outlive the iterators that hand out pointers into them.
    static const std::vector<std::string> formats{kFormat};
    return formats;
}

Morvane::Containers::IConstValueIterator<const char*>* NewFormatIterator()
{
    return new Morvane::Containers::TStdConstValueIterator<const char*, std::vector<std::string>, STextAccess>(
        Formats());
}

// Writes "payload" when asked and records every request.
class CTextProvider : public IClipboardDataProvider
{
public:
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        return NewFormatIterator();
    }
    bool SaveDataForType(IClipboard& clipboard, const char* format) const override
    {
        m_Requests.push_back(format);
        // The length 7 is that of the text without its terminator, so the receiver gets exactly
        // "payload".
        return clipboard.SetData("payload", 7, format);
    }

    // Mutable because the interface asks for the data through a const method, and the request has
    // to be recorded there.
    mutable Log m_Requests;
};

class CTextReceiver : public IClipboardDataReceiver
{
public:
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        return NewFormatIterator();
    }
    bool CanReceiveData(IClipboard& clipboard) override { return clipboard.HasFormat(kFormat); }
    bool LoadData(IClipboard& clipboard) override
    {
        std::unique_ptr<Morvane::Core::IConstBuffer> data(clipboard.GetData(kFormat));
        // No data for the format counts as a failed load and leaves m_Received as it was. The
        // buffer belongs to the caller and is freed on return.
        if (data == nullptr)
        {
            return false;
        }
        // Copies by size, since the buffer carries no terminator.
        m_Received.assign(static_cast<const char*>(data->GetData()), data->GetSize());
        return true;
    }

    std::string m_Received;
};

// A source that allows a drag but offers no formats, so no session can start.
class CFormatlessSource : public IDragDropSource
{
public:
    // Null stands for no formats here. CanStartDrag and BeginDrag still agree to the drag, so the
    // helper gets as far as building the session before it has to give up.
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override { return nullptr; }
    bool SaveDataForType(IClipboard&, const char*) const override { return false; }
    bool CanStartDrag(const Morvane::Core::C2DPoint&) override { return true; }
    Morvane::Graphics::I2DGraphics* GetDragGraphics() override { return nullptr; }
    Morvane::Core::C2DPoint GetDragGraphicsOffset() override { return {0, 0}; }
    bool HasFormat(const char*) override { return false; }
    int BeginDrag(IMouseEvent&) override
    {
        m_Log.push_back("begin");
        return kDragOperationCopy;
    }
    void SetOperation(int) override {}
    void EndDrag(int operation) override { m_Log.push_back("end " + std::to_string(operation)); }

    Log m_Log;
};

// Opaque red over the top-left 5 by 2 pixels of its area, so that an image upside down shows.
class CCornerGraphics : public Morvane::Graphics::C2DGraphicsBase
{
public:
    void Draw(Morvane::Graphics::IDrawSurface& surface) const override
    {
        Morvane::Graphics::SetSourceColor(surface, Morvane::Graphics::RGBColor{255, 0, 0}, 1.0);
        Morvane::Graphics::FillRectangle(surface, Morvane::Core::C2DRectangle(0, 0, 5, 2));
    }
    bool HitTest(const Morvane::Core::C2DPoint&) const override { return false; }
    // Only a corner is painted, so the rest of the image must stay clear. The image test checks
    // for zero words there.
    bool IsTransparent() const override { return true; }
};

class COffsetSource : public CDragDropSourceBase
{
public:
    Morvane::Core::C2DPoint GetDragGraphicsOffset() override { return {3, 4}; }
};

// The premultiplied ARGB word of a pixel of a 32-bit image.
std::uint32_t ImagePixel(CGImageRef image, int x, int y)
{
    std::uint32_t word = 0;
    // Rows are found through bytesPerRow because they may be padded beyond width times 4. Copying
    // the bytes avoids reading a word through a pointer to bytes.
    std::memcpy(&word,
                static_cast<const std::uint8_t*>(image->provider->data) + y * image->bytesPerRow + x * 4,
                sizeof word);
    return word;
}

// The superclass of the test views: records the destination calls that reach it.
Class RecordingBaseClass()
{
    // Built once per process and kept in a static, because the Objective-C runtime does not
    // allocate a second class under a name already in use.
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(NSView::class_(), "COSXDragDropHelperTest_Base", 0);
        class_addMethod(
            made, sel_registerName("draggingEntered:"),
            +[](id, SEL, NSDraggingInfo*)
            {
                superCalls.push_back("entered");
                // Refuses the drag, so a view that leaves the decision to its superclass accepts
                // no drop.
                return NSDragOperationNone;
            },
            "Q@:@");
        class_addMethod(
            made, sel_registerName("draggingExited:"),
            +[](id, SEL, NSDraggingInfo*) { superCalls.push_back("exited"); }, "v@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

// A view whose helper is gone forwards to an empty one, which has nothing to do.
COSXDragDropHelper& HelperOf(id view)
{
    // A shared helper without sources or targets, so callbacks that arrive after an entry was
    // erased need no special case.
    static COSXDragDropHelper empty;
    const auto found = helpers.find(view);
    return found != helpers.end() ? *found->second : empty;
}

// Forwards its mouse and dragging callbacks to its helper, the way the widget base does.
Class HelperViewClass()
{
    static const Class cls = []
    {
        Class made = objc_allocateClassPair(RecordingBaseClass(), "COSXDragDropHelperTest_View", 0);
        // The runtime needs a plain function pointer, which a lambda can become only without
        // captures. That is why the callbacks find their helper through the global map.
        class_addMethod(made, sel_registerName("mouseDown:"), +[](id self, SEL selector, NSEvent* event) {
            Private::COSXNativeNSEvent native(self, selector, event);
            Private::COSXMouseEvent mouse(native, {.left = true});
            HelperOf(self).OnMouseDown(mouse);
        }, "v@:@");
        class_addMethod(made, sel_registerName("mouseDragged:"), +[](id self, SEL selector, NSEvent* event) {
            Private::COSXNativeNSEvent native(self, selector, event);
            Private::COSXMouseEvent mouse(native, {.left = true});
            // A drag can start only from the source that the press before it left pending, so
            // mouseDown has to reach the same helper first.
            HelperOf(self).StartDrag(mouse);
        }, "v@:@");
        class_addMethod(made, sel_registerName("mouseUp:"), +[](id self, SEL, NSEvent*) {
            HelperOf(self).ClearPendingSource();
        }, "v@:@");
        class_addMethod(
            made, sel_registerName("draggingEntered:"),
            +[](id self, SEL selector, NSDraggingInfo* info)
            {
                // Logged before forwarding, so the entry appears whether the helper takes the call
                // or passes it to the superclass.
                viewCalls[self].push_back("entered");
                return HelperOf(self).DraggingEntered(static_cast<NSView*>(self), selector, info);
            },
            "Q@:@");
        class_addMethod(made, sel_registerName("draggingUpdated:"), +[](id self, SEL selector, NSDraggingInfo* info) {
            return HelperOf(self).DraggingUpdated(static_cast<NSView*>(self), selector, info);
        }, "Q@:@");
        class_addMethod(
            made, sel_registerName("draggingExited:"),
            +[](id self, SEL selector, NSDraggingInfo* info)
            {
                viewCalls[self].push_back("exited");
                HelperOf(self).DraggingExited(static_cast<NSView*>(self), selector, info);
            },
            "v@:@");
        class_addMethod(made, sel_registerName("prepareForDragOperation:"),
                        +[](id self, SEL selector, NSDraggingInfo* info) {
                            return HelperOf(self).PrepareForDragOperation(static_cast<NSView*>(self), selector, info);
                        },
                        "c@:@");
        class_addMethod(made, sel_registerName("performDragOperation:"),
                        +[](id self, SEL selector, NSDraggingInfo* info) {
                            return HelperOf(self).PerformDragOperation(static_cast<NSView*>(self), selector, info);
                        },
                        "c@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class COSXDragDropHelperTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        viewCalls.clear();
        superCalls.clear();
        m_Window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, 400, 200),
                                                                                  NSTitledWindowMask, 2, NO);
        m_Window->setReleasedWhenClosed(NO);
        m_Window->orderFront(nil);
        m_Window->makeKeyWindow();
        m_SourceHelper = std::make_unique<COSXDragDropHelper>();
        m_TargetHelper = std::make_unique<COSXDragDropHelper>();
        // The views lie apart, at x 0 to 50 and 100 to 150, so a move from one to the other really
        // leaves the first.
        m_SourceView = Add(*m_SourceHelper, NSMakeRect(0, 0, 50, 50));
        m_TargetView = Add(*m_TargetHelper, NSMakeRect(100, 0, 50, 50));

        m_Source.AddDataProvider(&m_Provider);
        m_SourceHelper->AddDragSource(&m_Source);
        // Allows both copy and move, so the operation at the end of a drag is a choice that the
        // tests can observe.
        m_Target.AddReceiver(&m_Receiver, kDragOperationCopy | kDragOperationMove);
        m_TargetHelper->AddDropTarget(&m_Target);
    }

    void TearDown() override
    {
        // The helpers go first, while the sources, the targets and the views they refer to still
        // exist. By member order alone the sources and targets would be destroyed before them.
        m_SourceHelper.reset();
        m_TargetHelper.reset();
        helpers.clear();
        m_Window->close();
        m_Window->release();
        NativeWorldTest::TearDown();
    }

    NSView* Add(COSXDragDropHelper& helper, NSRect frame)
    {
        NSView* view = static_cast<NSView*>(class_createInstance(HelperViewClass(), 0))->initWithFrame(frame);
        helpers[view] = &helper;
        helper.SetView(view);
        m_Window->contentView()->addSubview(view);
        // The content view retains the view when it is added, so the reference from creation can
        // be given up and the returned pointer stays valid while the view is in the window.
        view->release();
        return view;
    }

    // Leaves the mouse button down with the session under way. The caller has to finish it with a
    // release.
    void StartInSource()
    {
        Input::MouseDown(Input::AtNS(m_SourceView, NSPoint{5, 5}));
        Input::MouseDrag(Input::AtNS(m_SourceView, NSPoint{10, 5}));
    }

    // Asks the drag pasteboard for the format, as a late destination would.
    bool DragPasteboardHasData()
    {
        NSString* name = NSString::stringWithUTF8String("Apple CFPasteboard drag");
        NSString* type = Morvane::System::PasteboardTypeFromName(kFormat);
        // Reading the type is what makes a promised entry be written, so this call would show up
        // in the provider's log if the promise were still served.
        NSData* data = NSPasteboard::pasteboardWithName(name)->dataForType(type);
        // PasteboardTypeFromName hands its string over to the caller, who releases it.
        type->release();
        return data != nil;
    }

    NSWindow* m_Window = nil;
    NSView* m_SourceView = nil;
    NSView* m_TargetView = nil;
    std::unique_ptr<COSXDragDropHelper> m_SourceHelper;
    std::unique_ptr<COSXDragDropHelper> m_TargetHelper;
    CTextProvider m_Provider;
    CDragDropSourceBase m_Source;
    CTextReceiver m_Receiver;
    CDragDropTargetBase m_Target;
};

TEST_F(COSXDragDropHelperTest, ADropOnATargetReadsTheDataOnlyThenAndEndsTheSourceWithTheMove)
{
    bool moved = false;
    Morvane::Tests::CFunctionCommand afterMove([&] { moved = true; });
    m_Source.AddAfterMoveCommand(&afterMove);

    StartInSource();
    EXPECT_TRUE(World::CurrentDrag().active);
    EXPECT_EQ(World::CurrentDrag().sourceMask, NSDragOperationCopy | NSDragOperationMove | NSDragOperationDelete);
    EXPECT_TRUE(m_Source.IsDragging());
    // The session has started, but the data is only promised: nothing is written until a
    // destination reads it.
    EXPECT_TRUE(m_Provider.m_Requests.empty());

    Input::MouseDrag(Input::AtNS(m_TargetView, NSPoint{5, 5}));
    // The first drag enters the target and this one moves within it, so the session goes through
    // both the entered and the updated callback.
    Input::MouseDrag(Input::AtNS(m_TargetView, NSPoint{6, 5}));
    EXPECT_TRUE(m_Target.IsHovering());
    Input::MouseUp(Input::AtNS(m_TargetView, NSPoint{6, 5}));

    EXPECT_EQ(m_Receiver.m_Received, "payload");
    EXPECT_EQ(m_Provider.m_Requests, (Log{kFormat}));
    // Source and target allow copy as well as move. Without a modifier key the move is taken, and
    // that runs the after-move command.
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationMove);
    EXPECT_FALSE(m_Source.IsDragging());
    EXPECT_TRUE(moved);
    // The command is a local, while the source belongs to the fixture, so it is removed before it
    // goes out of scope.
    m_Source.RemoveAfterMoveCommand(&afterMove);
}

TEST_F(COSXDragDropHelperTest, HoldingOptionDropsACopy)
{
    bool moved = false;
    Morvane::Tests::CFunctionCommand afterMove([&] { moved = true; });
    m_Source.AddAfterMoveCommand(&afterMove);

    World::Drag(m_SourceView, NSPoint{5, 5}, m_TargetView, NSPoint{5, 5}, NSAlternateKeyMask);

    EXPECT_EQ(m_Receiver.m_Received, "payload");
    // The option key narrows the offer to a copy. The data arrives just as with a move, but the
    // source must not run its after-move command, which would typically remove what was dragged.
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationCopy);
    EXPECT_FALSE(moved);
    m_Source.RemoveAfterMoveCommand(&afterMove);
}

TEST_F(COSXDragDropHelperTest, RemovingOneOfTwoTargetsOfAFormatKeepsItRegistered)
{
    CTextReceiver otherReceiver;
    CDragDropTargetBase other;
    other.AddReceiver(&otherReceiver, kDragOperationCopy);
    m_TargetHelper->AddDropTarget(&other);
    NSString* type = Morvane::System::PasteboardTypeFromName(kFormat);

    // The view's registration is shared by the targets of a format, so it may go only with the
    // last of them. Dropping it here would leave the second target without any drags.
    m_TargetHelper->RemoveDropTarget(&m_Target);
    EXPECT_TRUE(m_TargetView->registeredDraggedTypes()->containsObject(type));
    m_TargetHelper->RemoveDropTarget(&other);
    EXPECT_FALSE(m_TargetView->registeredDraggedTypes()->containsObject(type));
    type->release();
}

TEST_F(COSXDragDropHelperTest, ADeleteOutsideEndsWithAMoveOnlyWhenMoveIsAllowed)
{
    struct SCase
    {
        int allowed;
        bool moved;
    };
    for (const SCase& c : {SCase{kDragOperationCopy | kDragOperationMove, true}, SCase{kDragOperationCopy, false}})
    {
        SCOPED_TRACE(c.allowed);
        bool moved = false;
        Morvane::Tests::CFunctionCommand afterMove([&] { moved = true; });
        m_Source.AddAfterMoveCommand(&afterMove);
        m_Source.SetAllowedOperations(c.allowed);

        StartInSource();
        // Sets what the outside destination will answer; the release that follows ends the session
        // with it. A delete is reported to the source as a move if moving is allowed, so {copy,
        // move} runs the command and {copy} alone does not.
        World::DropOutside(NSDragOperationDelete);
        Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{10, 5}));

        EXPECT_FALSE(m_Source.IsDragging());
        EXPECT_EQ(moved, c.moved);
        EXPECT_TRUE(m_Provider.m_Requests.empty());
        m_Source.RemoveAfterMoveCommand(&afterMove);
    }
}

TEST_F(COSXDragDropHelperTest, ASourceThatCannotStartASessionIsEndedAndForgotten)
{
    CFormatlessSource formatless;
    // Taken out so that the formatless source is the only one the press can find.
    m_SourceHelper->RemoveDragSource(&m_Source);
    m_SourceHelper->AddDragSource(&formatless);

    StartInSource();
    EXPECT_FALSE(World::CurrentDrag().started);
    // BeginDrag has already been called when the session turns out to be impossible, so EndDrag
    // must follow with 0, meaning no operation. Otherwise the source would go on believing it is
    // being dragged.
    EXPECT_EQ(formatless.m_Log, (Log{"begin", "end 0"}));

    // Later drags of the same press find no pending source.
    Input::MouseDrag(Input::AtNS(m_SourceView, NSPoint{20, 5}));
    EXPECT_EQ(formatless.m_Log, (Log{"begin", "end 0"}));
    Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{20, 5}));
    m_SourceHelper->RemoveDragSource(&formatless);
}

TEST_F(COSXDragDropHelperTest, ALatePasteboardRequestAfterTheEndWritesNothing)
{
    StartInSource();
    World::DropOutside(0);
    Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{10, 5}));

    // The promise was made during the session. Once the session has ended, a request must find no
    // data and must not reach the provider, whose log stays empty.
    EXPECT_FALSE(DragPasteboardHasData());
    EXPECT_TRUE(m_Provider.m_Requests.empty());
}

TEST_F(COSXDragDropHelperTest, AHelperDestroyedDuringTheSessionLeavesNothingToCallBack)
{
    StartInSource();
    // Erased before the helper is destroyed, so the callbacks that still arrive for this view go
    // to the empty helper. The native session itself goes on until the release below.
    helpers.erase(m_SourceView);
    m_SourceHelper.reset();

    EXPECT_FALSE(DragPasteboardHasData());
    World::DropOutside(NSDragOperationDelete);
    Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{10, 5}));

    EXPECT_TRUE(m_Provider.m_Requests.empty());
    // Nothing reported the end: the source's owner ends it with the widget.
    EXPECT_TRUE(m_Source.IsDragging());
}

TEST_F(COSXDragDropHelperTest, TheDragImageIsTheSourceGraphicAtItsOffset)
{
    CCornerGraphics graphics;
    graphics.SetSize({20, 10});
    COffsetSource source;
    // The source needs a provider of its own: without any format no session would start and there
    // would be no image to look at.
    source.AddDataProvider(&m_Provider);
    source.SetDragGraphics(&graphics);
    m_SourceHelper->RemoveDragSource(&m_Source);
    m_SourceHelper->AddDragSource(&source);

    StartInSource();
    ASSERT_TRUE(World::CurrentDrag().active);
    ASSERT_EQ(World::CurrentDrag().images.size(), 1u);
    const World::DraggedImage& dragged = World::CurrentDrag().images[0];
    // (3, 4) from the top-left of a 50-point view at the window's bottom-left, at (100, 100) on screen.
    EXPECT_EQ(dragged.frame.origin.x, 103);
    // The view's top edge is at 100 + 50 = 150 on screen. Going down 4 for the offset and 10 for
    // the height of the image gives the bottom edge, 136.
    EXPECT_EQ(dragged.frame.origin.y, 136);
    EXPECT_EQ(dragged.frame.size.width, 20);
    EXPECT_EQ(dragged.frame.size.height, 10);
    ASSERT_NE(dragged.contents, nil);
    ASSERT_TRUE(dragged.contents->isKindOfClass(CGImage::class_()));
    auto* image = static_cast<CGImageRef>(dragged.contents);
    EXPECT_EQ(image->width, 20u);
    EXPECT_EQ(image->height, 10u);
    EXPECT_EQ(ImagePixel(image, 0, 0), 0xFFFF0000u);
    // Red covers columns 0 to 4 and rows 0 to 1, so this is its last pixel, and (5, 1) and (0, 2)
    // lie just outside it. In an image stored upside down, red would be in rows 8 and 9 instead.
    EXPECT_EQ(ImagePixel(image, 4, 1), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(image, 5, 1), 0u);
    EXPECT_EQ(ImagePixel(image, 0, 2), 0u);
    EXPECT_EQ(ImagePixel(image, 19, 9), 0u);

    World::DropOutside(0);
    Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{10, 5}));
    m_SourceHelper->RemoveDragSource(&source);
}

TEST_F(COSXDragDropHelperTest, ASourceWithoutAGraphicDragsNoImage)
{
    CCornerGraphics empty;
    // The second graphic is never given a size, unlike the one in the test before. Both cases must
    // still start a session with one dragged item, whose contents are nil.
    for (Morvane::Graphics::I2DGraphics* graphics : {static_cast<Morvane::Graphics::I2DGraphics*>(nullptr),
                                                     static_cast<Morvane::Graphics::I2DGraphics*>(&empty)})
    {
        SCOPED_TRACE(graphics != nullptr ? "empty graphic" : "no graphic");
        m_Source.SetDragGraphics(graphics);
        StartInSource();
        ASSERT_TRUE(World::CurrentDrag().active);
        ASSERT_EQ(World::CurrentDrag().images.size(), 1u);
        EXPECT_EQ(World::CurrentDrag().images[0].contents, nil);
        World::DropOutside(0);
        Input::MouseUp(Input::AtNS(m_SourceView, NSPoint{10, 5}));
    }
}

TEST_F(COSXDragDropHelperTest, AViewWhoseOnlyTargetIsDisabledLeavesTheDragToItsSuperclass)
{
    // The target stays registered, so the view is still asked about the drag, but the helper finds
    // no enabled target and passes the call on.
    m_Target.SetEnabled(false);

    StartInSource();
    Input::MouseDrag(Input::AtNS(m_TargetView, NSPoint{5, 5}));
    EXPECT_EQ(viewCalls[m_TargetView], (Log{"entered"}));
    EXPECT_EQ(superCalls, (Log{"entered"}));
    EXPECT_FALSE(m_Target.IsHovering());
    Input::MouseUp(Input::AtNS(m_TargetView, NSPoint{5, 5}));

    EXPECT_TRUE(m_Receiver.m_Received.empty());
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationNone);
}

TEST_F(COSXDragDropHelperTest, TheLaterEnabledTargetOfAViewGetsTheWholeDrag)
{
    for (const bool laterEnabled : {true, false})
    {
        SCOPED_TRACE(laterEnabled);
        CTextReceiver laterReceiver;
        CDragDropTargetBase later;
        later.AddReceiver(&laterReceiver, kDragOperationCopy | kDragOperationMove);
        later.SetEnabled(laterEnabled);
        m_TargetHelper->AddDropTarget(&later);
        m_Receiver.m_Received.clear();
        // The target added last comes first if it is enabled; if not, the drag falls back to the
        // one registered in SetUp.
        CDragDropTargetBase& chosen = laterEnabled ? later : m_Target;
        CDragDropTargetBase& other = laterEnabled ? m_Target : later;

        StartInSource();
        // Three positions spread over the view show that the choice does not depend on where the
        // mouse is and does not change during the drag.
        for (const NSPoint point : {NSPoint{2, 2}, NSPoint{45, 45}, NSPoint{25, 10}})
        {
            Input::MouseDrag(Input::AtNS(m_TargetView, point));
            EXPECT_TRUE(chosen.IsHovering());
            EXPECT_FALSE(other.IsHovering());
        }
        Input::MouseUp(Input::AtNS(m_TargetView, NSPoint{25, 10}));

        EXPECT_EQ(laterReceiver.m_Received, laterEnabled ? "payload" : "");
        EXPECT_EQ(m_Receiver.m_Received, laterEnabled ? "" : "payload");
        // The later target is local to this round, so the helper has to forget it before the round
        // ends.
        m_TargetHelper->RemoveDropTarget(&later);
    }
}

TEST_F(COSXDragDropHelperTest, MovingToAnotherViewSendsDraggingExitedToTheFirst)
{
    COSXDragDropHelper nextHelper;
    CTextReceiver nextReceiver;
    CDragDropTargetBase next;
    // Allows only a copy, so the drag ends as a copy even though the source would also permit a
    // move.
    next.AddReceiver(&nextReceiver, kDragOperationCopy);
    nextHelper.AddDropTarget(&next);
    NSView* nextView = Add(nextHelper, NSMakeRect(200, 0, 50, 50));

    StartInSource();
    Input::MouseDrag(Input::AtNS(m_TargetView, NSPoint{5, 5}));
    EXPECT_TRUE(m_Target.IsHovering());
    Input::MouseDrag(Input::AtNS(nextView, NSPoint{5, 5}));

    EXPECT_EQ(viewCalls[m_TargetView], (Log{"entered", "exited"}));
    EXPECT_FALSE(m_Target.IsHovering());
    EXPECT_TRUE(next.IsHovering());
    // The helper handled the exit itself.
    EXPECT_TRUE(superCalls.empty());
    Input::MouseUp(Input::AtNS(nextView, NSPoint{5, 5}));

    EXPECT_EQ(nextReceiver.m_Received, "payload");
    EXPECT_TRUE(m_Receiver.m_Received.empty());
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationCopy);
    // The second helper is a local, unlike the window, so its view is removed and its map entry
    // erased before it goes. The pointer serves as a mere key in the last call.
    nextView->removeFromSuperview();
    helpers.erase(nextView);
}

} // namespace
