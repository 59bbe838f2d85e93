#include "Morvane/GUI/COSXDragDropHelper.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CWidgetBase.h"
#include "Morvane/GUI/OSXDragOperations.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsViews.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Morvane/GUI/Private/COSXDropMouseEvent.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/System/CClipboard.h"
#include "Platform/Foundation/Foundation.h"

#include <cstdint>
#include <memory>

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

constexpr char kSourceBaseName[] = "ObjCDraggingSourceClass";
constexpr char kSourceHelperIvar[] = "ObjCDraggingSourceClass_source";
constexpr char kSourceHelperIvarType[] = "^{COSXDragDropHelper=}";
constexpr char kSourceMaskIvar[] = "ObjCDraggingSourceClass_allowedOperations";
constexpr char kProviderBaseName[] = "ObjCDataProviderClass";
constexpr char kProviderIvar[] = "ObjCDataProviderClass_provider";
constexpr char kProviderIvarType[] = "^{IClipboardDataProvider=^^?}";

void* IvarOf(id object, const char* name)
{
    void* value = nullptr;
    object_getInstanceVariable(object, name, &value);
    return value;
}

// Built once per image; a builder that lost the race to register gets the winner's class.
Class BuildClass(const char* baseName, const char* protocolName, void (*addMembers)(Class))
{
    return OSXGUIUtils::FindOrBuildObjCClass(OSXGUIUtils::ImageObjCClassName(baseName).c_str(), nullptr,
                                             [&](Class made)
                                             {
                                                 addMembers(made);
                                                 OSXGUIUtils::AddObjCProtocol(made, protocolName);
                                             });
}

struct SDraggingSource
{
    static void Dealloc(id self, SEL selector)
    {
        delete static_cast<NSDragOperation*>(IvarOf(self, kSourceMaskIvar));
        object_setInstanceVariable(self, kSourceMaskIvar, nullptr);
        Class superclass = class_getSuperclass(object_getClass(self));
        if (superclass != nil && class_respondsToSelector(superclass, selector))
        {
            objc_super super{self, superclass};
            objc_msgSendSuper<void>(&super, selector);
        }
    }

    static NSDragOperation SourceMask(id self, SEL, NSDraggingSession*, NSDraggingContext)
    {
        const auto* cell = static_cast<const NSDragOperation*>(IvarOf(self, kSourceMaskIvar));
        return cell != nullptr ? *cell : 0;
    }

    static void WillBegin(id, SEL, NSDraggingSession*, NSPoint) {}
    static void Moved(id, SEL, NSDraggingSession*, NSPoint) {}

    static void Ended(id self, SEL, NSDraggingSession*, NSPoint, NSDragOperation operation)
    {
        if (auto* helper = static_cast<COSXDragDropHelper*>(IvarOf(self, kSourceHelperIvar)))
        {
            helper->OnSessionEnded(operation);
        }
    }

    static BOOL IgnoreModifierKeys(id, SEL, NSDraggingSession*) { return NO; }

    static void AddMembers(Class made)
    {
        class_addMethod(made, sel_registerName("dealloc"), &Dealloc, "v@:");
        class_addMethod(made, sel_registerName("draggingSession:sourceOperationMaskForDraggingContext:"),
                        &SourceMask, "Q@:@q");
        class_addMethod(made, sel_registerName("draggingSession:willBeginAtPoint:"), &WillBegin,
                        "v@:@{NSPoint=dd}");
        class_addMethod(made, sel_registerName("draggingSession:movedToPoint:"), &Moved, "v@:@{NSPoint=dd}");
        class_addMethod(made, sel_registerName("draggingSession:endedAtPoint:operation:"), &Ended,
                        "v@:@{NSPoint=dd}Q");
        class_addMethod(made, sel_registerName("ignoreModifierKeysForDraggingSession:"), &IgnoreModifierKeys,
                        "c@:@");
        OSXGUIUtils::AddObjCPointerIvar(made, kSourceHelperIvar, kSourceHelperIvarType);
        OSXGUIUtils::AddObjCPointerIvar(made, kSourceMaskIvar, "^Q");
    }

    static Class Get() { return BuildClass(kSourceBaseName, "NSDraggingSource", &AddMembers); }
};

struct SDataProvider
{
    static void ProvideData(id self, SEL, NSPasteboard* pasteboardObject, NSPasteboardItem*, NSString* type)
    {
        auto* pasteboard =
            static_cast<NSPasteboard*>(OSXGUIUtils::CastObjCObject(pasteboardObject, NSPasteboard::class_()));
        const auto* provider = static_cast<const IClipboardDataProvider*>(IvarOf(self, kProviderIvar));
        if (pasteboard == nil || provider == nullptr || type == nil)
        {
            return;
        }
        System::CClipboard clipboard(pasteboard);
        std::unique_ptr<char[]> name(System::FormatNameFromPasteboardType(type));
        provider->SaveDataForType(clipboard, name != nullptr ? name.get() : type->UTF8String());
    }

    static void Finished(id, SEL, id) {}

    static void AddMembers(Class made)
    {
        class_addMethod(made, sel_registerName("pasteboard:item:provideDataForType:"), &ProvideData,
                        "v@:@@@");
        class_addMethod(made, sel_registerName("pasteboardFinishedWithDataProvider:"), &Finished, "v@:@");
        OSXGUIUtils::AddObjCPointerIvar(made, kProviderIvar, kProviderIvarType);
    }

    static Class Get() { return BuildClass(kProviderBaseName, "NSPasteboardItemDataProvider", &AddMembers); }
};

void AddTypes(NSMutableArray* types, IDragDropTarget* target)
{
    Containers::IConstValueIterator<const char*>* formats = target->BuildSupportedTypesIterator();
    if (formats == nullptr)
    {
        return;
    }
    for (formats->Start(); !formats->IsEnd(); formats->Next())
    {
        if (NSString* type = System::PasteboardTypeFromName(formats->GetCurrent()))
        {
            types->addObject(type);
            type->release();
        }
    }
    delete formats;
}

NSMutableArray* NewMutableArray()
{
    return static_cast<NSMutableArray*>(NSMutableArray::alloc())->init();
}

// The source's graphic drawn into a new top-down bitmap becomes the item's image, placed at the
// source's offset. A source without a graphic, or with an empty one, drags no image.
void SetDragImage(NSDraggingItem* item, IDragDropSource& source, NSView* view)
{
    const Graphics::I2DGraphics* graphics = source.GetDragGraphics();
    if (graphics == nullptr)
    {
        return;
    }
    Graphics::CBitmapAdapter bitmap(
        Graphics::CreateTopDownNativeBitmapContext(graphics->GetSize(), Graphics::k32Bits));
    if (bitmap.GetNativeContext() == nullptr)
    {
        return;
    }
    bitmap.Clear();
    if (std::unique_ptr<Graphics::IDrawSurface> surface{bitmap.CreateDrawSurface(nullptr)})
    {
        graphics->Draw(*surface);
    }
    const Core::C2DRectangle frame(source.GetDragGraphicsOffset(), bitmap.GetSize());
    if (CGImageRef image = Graphics::CreateNativeImageTakingContext(bitmap.DetachContext()))
    {
        item->setDraggingFrame_contents(OSXGUIUtils::ViewRectToNSRect(frame, view), image);
        CGImageRelease(image);
    }
}

} // namespace

Core::C2DPoint COSXDropMouseEvent::GetPosition()
{
    if (m_Info == nil || m_View == nil)
    {
        return {0, 0};
    }
    return OSXGUIUtils::NSPointToViewPoint(m_View->convertPoint_fromView(m_Info->draggingLocation(), nil),
                                           m_View);
}

bool COSXDropMouseEvent::IsModifierDown(int index)
{
    const NSDragOperation mask = m_Info != nil ? m_Info->draggingSourceOperationMask() : 0;
    switch (index)
    {
        case 0:
            return mask == NSDragOperationCopy;
        case 2:
            return mask == NSDragOperationGeneric;
        case 3:
            return mask == NSDragOperationLink;
        default:
            return false;
    }
}

COSXDragDropHelper::~COSXDragDropHelper()
{
    DetachSessionObjects();
}

void COSXDragDropHelper::DetachSessionObjects()
{
    if (m_DataProvider != nil)
    {
        object_setInstanceVariable(m_DataProvider, kProviderIvar, nullptr);
        m_DataProvider->release();
        m_DataProvider = nil;
    }
    if (m_DraggingSource != nil)
    {
        object_setInstanceVariable(m_DraggingSource, kSourceHelperIvar, nullptr);
        m_DraggingSource->release();
        m_DraggingSource = nil;
    }
}

void COSXDragDropHelper::SetView(NSView* view)
{
    if (view != m_View)
    {
        m_View = view;
        RegisterAllTargetTypes();
    }
}

bool COSXDragDropHelper::RemoveDragSource(IDragDropSource* source)
{
    if (source != nullptr && source == m_PendingSource)
    {
        m_PendingSource = nullptr;
    }
    return m_Utility.RemoveDragSource(source);
}

NSMutableArray* COSXDragDropHelper::NewTypesOf(IDragDropTarget* target) const
{
    NSMutableArray* types = NewMutableArray();
    AddTypes(types, target);
    return types;
}

bool COSXDragDropHelper::AddDropTarget(IDragDropTarget* target)
{
    const bool added = m_Utility.AddDropTarget(target);
    if (added && m_View != nil)
    {
        NSMutableArray* types = NewTypesOf(target);
        m_View->registerForDraggedTypes(types);
        types->release();
    }
    return added;
}

bool COSXDragDropHelper::RemoveDropTarget(IDragDropTarget* target)
{
    const bool removed = m_Utility.RemoveDropTarget(target);
    if (target != nullptr && target == m_CurrentTarget)
    {
        m_CurrentTarget = nullptr;
    }
    if (removed && m_View != nil)
    {
        NSMutableArray* types = NewTypesOf(target);
        NSMutableArray* remaining = m_View->registeredDraggedTypes()->mutableCopy();
        remaining->removeObjectsInArray(types);
        m_View->unregisterDraggedTypes();
        m_View->registerForDraggedTypes(remaining);
        remaining->release();
        types->release();
        // The types removed may still be needed by another target.
        RegisterAllTargetTypes();
    }
    return removed;
}

void COSXDragDropHelper::RegisterAllTargetTypes()
{
    if (m_View == nil || !m_Utility.HasDropTargets())
    {
        return;
    }
    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    NSMutableArray* types = NewMutableArray();
    for (IDragDropTarget* target : m_Utility.GetDropTargets())
    {
        AddTypes(types, target);
    }
    m_View->registerForDraggedTypes(types);
    types->release();
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
}

bool COSXDragDropHelper::OnMouseDown(IMouseEvent& event)
{
    if (!event.IsButtonDown(0))
    {
        return false;
    }
    m_PendingSource = m_Utility.FindDragSource(event.GetPosition());
    return m_PendingSource != nullptr;
}

bool COSXDragDropHelper::StartDrag(IMouseEvent& event)
{
    if (m_View == nil || m_PendingSource == nullptr || !event.IsButtonDown(0))
    {
        return false;
    }
    IDragDropSource* source = m_PendingSource;
    const int allowed = source->BeginDrag(event);
    if (allowed == 0)
    {
        return false;
    }

    NSAutoreleasePool* pool = nil;
    OSXGUIUtils::CreateAutoreleasePool(pool);
    // A new session replaces the last one's objects; a late request of the old one finds nothing.
    DetachSessionObjects();
    m_DraggingSource = class_createInstance(SDraggingSource::Get(), 0);
    object_setInstanceVariable(m_DraggingSource, kSourceHelperIvar, this);
    object_setInstanceVariable(m_DraggingSource, kSourceMaskIvar,
                               new NSDragOperation(OSXDragOperations::ToSourceMask(allowed)));
    m_DataProvider = class_createInstance(SDataProvider::Get(), 0);
    object_setInstanceVariable(
        m_DataProvider, kProviderIvar,
        const_cast<IClipboardDataProvider*>(static_cast<const IClipboardDataProvider*>(source)));

    bool started = false;
    if (Containers::IConstValueIterator<const char*>* formats = source->NewFormatsIterator())
    {
        NSMutableArray* types = NewMutableArray();
        for (formats->Start(); !formats->IsEnd(); formats->Next())
        {
            if (NSString* type = System::PasteboardTypeFromName(formats->GetCurrent()))
            {
                types->addObject(type);
                type->release();
            }
        }
        delete formats;
        auto* writer = static_cast<NSPasteboardItem*>(NSPasteboardItem::alloc()->init());
        writer->setDataProvider_forTypes(m_DataProvider, types);
        NSDraggingItem* item = NSDraggingItem::alloc()->initWithPasteboardWriter(writer);
        SetDragImage(item, *source, m_View);
        INativeEvent* native = event.GetNativeEvent();
        NSEvent* nsEvent = native != nullptr ? native->GetNSEvent() : nil;
        started = m_View->beginDraggingSessionWithItems_event_source(NSArray::arrayWithObject(item), nsEvent,
                                                                     m_DraggingSource) != nil;
        item->release();
        writer->release();
        types->release();
    }
    if (!started)
    {
        // The source entered its dragging state: without a session nothing else would end it.
        DetachSessionObjects();
        m_PendingSource = nullptr;
        source->EndDrag(kDragOperationNone);
    }
    OSXGUIUtils::ReleaseAutoreleasePool(pool);
    return started;
}

void COSXDragDropHelper::OnSessionEnded(NSDragOperation operation)
{
    IDragDropSource* source = m_PendingSource;
    m_PendingSource = nullptr;
    // The pasteboard may still ask after the end, when the source may be gone.
    if (m_DataProvider != nil)
    {
        object_setInstanceVariable(m_DataProvider, kProviderIvar, nullptr);
    }
    if (source != nullptr)
    {
        source->EndDrag(OSXDragOperations::FromSessionEnd(operation));
    }
}

int COSXDragDropHelper::CallTarget(EDropCall call, NSView* view, SEL selector, NSDraggingInfo* info,
                                   NSUInteger& superAnswer)
{
    IDragDropTarget* target = nullptr;
    COSXDropMouseEvent event(info, view, false);
    if (info != nil)
    {
        target = m_Utility.FindDropTarget(event.GetPosition());
    }
    if (info == nil || (target == nullptr && call != EDropCall::kUpdate))
    {
        superAnswer = 0;
        Class superclass =
            view != nil ? CWidgetBase::NativeAncestorOf(class_getSuperclass(object_getClass(view))) : nil;
        if (superclass != nil && class_respondsToSelector(superclass, selector))
        {
            objc_super super{view, superclass};
            // The call's C++ signature must match the method's: prepare and perform answer BOOL.
            superAnswer = call == EDropCall::kPrepare || call == EDropCall::kPerform
                              ? static_cast<NSUInteger>(objc_msgSendSuper<BOOL>(&super, selector, info))
                              : objc_msgSendSuper<NSDragOperation>(&super, selector, info);
        }
        return -1;
    }
    System::CClipboard clipboard(info->draggingPasteboard());
    const int allowed = OSXDragOperations::FromDestinationMask(info->draggingSourceOperationMask());
    switch (call)
    {
        case EDropCall::kEnter:
            return CDragDropUtility::EnterTarget(m_CurrentTarget, target, clipboard, event, allowed);
        case EDropCall::kUpdate:
            return CDragDropUtility::UpdateTarget(m_CurrentTarget, target, clipboard, event, allowed);
        case EDropCall::kPrepare:
            return CDragDropUtility::PrepareDropOnTarget(m_CurrentTarget, target, clipboard, event, allowed);
        case EDropCall::kPerform:
            return CDragDropUtility::DropOnTarget(m_CurrentTarget, target, clipboard, event, allowed);
    }
    return 0;
}

NSDragOperation COSXDragDropHelper::DraggingEntered(NSView* view, SEL selector, NSDraggingInfo* info)
{
    NSUInteger superAnswer = 0;
    const int chosen = CallTarget(EDropCall::kEnter, view, selector, info, superAnswer);
    return chosen < 0 ? superAnswer : OSXDragOperations::ToDestinationAnswer(chosen);
}

NSDragOperation COSXDragDropHelper::DraggingUpdated(NSView* view, SEL selector, NSDraggingInfo* info)
{
    NSUInteger superAnswer = 0;
    const int chosen = CallTarget(EDropCall::kUpdate, view, selector, info, superAnswer);
    return chosen < 0 ? superAnswer : OSXDragOperations::ToDestinationAnswer(chosen);
}

void COSXDragDropHelper::DraggingExited(NSView* view, SEL selector, NSDraggingInfo* info)
{
    if (m_CurrentTarget != nullptr)
    {
        CDragDropUtility::LeaveTarget(m_CurrentTarget);
        return;
    }
    Class superclass =
        view != nil ? CWidgetBase::NativeAncestorOf(class_getSuperclass(object_getClass(view))) : nil;
    if (superclass != nil && class_respondsToSelector(superclass, selector))
    {
        objc_super super{view, superclass};
        objc_msgSendSuper<void>(&super, selector, info);
    }
}

BOOL COSXDragDropHelper::PrepareForDragOperation(NSView* view, SEL selector, NSDraggingInfo* info)
{
    NSUInteger superAnswer = 0;
    const int chosen = CallTarget(EDropCall::kPrepare, view, selector, info, superAnswer);
    return (chosen < 0 ? superAnswer != 0 : chosen != 0) ? YES : NO;
}

BOOL COSXDragDropHelper::PerformDragOperation(NSView* view, SEL selector, NSDraggingInfo* info)
{
    NSUInteger superAnswer = 0;
    const int chosen = CallTarget(EDropCall::kPerform, view, selector, info, superAnswer);
    return (chosen < 0 ? superAnswer != 0 : chosen != 0) ? YES : NO;
}

} // namespace Morvane::GUI
