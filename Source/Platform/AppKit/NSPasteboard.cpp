/*
 * Keeps pasteboards as in-process lists of type names, each with data or with none yet, and
 * fetches promised data when a reader asks. Calls such as types and dataForType go out as
 * Objective-C messages and arrive at the Imp_ methods. These share two lists: m_Entries holds what
 * readers see, m_Promised holds which item to ask. Writing items fills both; a read takes out the
 * matching promise, lets the provider call back with setData, then looks in the entries. A type
 * must be declared or added before data can be put under it.
 */
#include "Platform/AppKit/NSPasteboard.h"

#include "Platform/CoreServices/CoreServices.h"

#include <map>

namespace MvPlatform
{

NSString* const NSGeneralPboard = MV_NSSTR("Apple CFPasteboard general");
NSString* const NSDragPboard = MV_NSSTR("Apple CFPasteboard drag");

namespace
{
const Class registered = NSPasteboard::class_();
const Class registeredItem = NSPasteboardItem::class_();

// Never destroyed, like the pasteboards in it, so that they stay reachable until the process ends.
std::map<std::string, NSPasteboard*>& Named()
{
    // Made at the first call, so it does not depend on the order in which static objects of
    // different source files are initialised.
    static auto* const named = new std::map<std::string, NSPasteboard*>();
    return *named;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSPasteboardItem, "NSPasteboardItem", NSObject::class_())

void NSPasteboardItem::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSPasteboardItem::Imp_setDataProvider_forTypes>(cls, "setDataProvider:forTypes:");
    AddBuiltinMethod<&NSPasteboardItem::Imp_types>(cls, "types");
}

NSPasteboardItem::~NSPasteboardItem()
{
    if (m_Provider != nil)
    {
        m_Provider->release();
    }
    if (m_Types != nil)
    {
        m_Types->release();
    }
}

// A refused call leaves the earlier provider and types in place.
BOOL NSPasteboardItem::Imp_setDataProvider_forTypes(id provider, NSArray* types)
{
    if (provider == nil || types == nil)
    {
        return NO;
    }
    // Retained before the old one is released: when the same provider is set again, releasing
    // first could destroy it.
    provider->retain();
    if (m_Provider != nil)
    {
        m_Provider->release();
    }
    m_Provider = provider;
    // The item keeps its own copy, so a caller that later changes a mutable array does not change
    // the promised types.
    NSArray* copied = static_cast<NSArray*>(types->copy());
    if (m_Types != nil)
    {
        m_Types->release();
    }
    m_Types = copied;
    return YES;
}

NSArray* NSPasteboardItem::Imp_types()
{
    // An empty array instead of nil lets writeObjects count the types without a check.
    if (m_Types == nil)
    {
        return NSArray::arrayWithObjects_count(nullptr, 0);
    }
    // The extra autoreleased reference keeps the array usable for the caller even if a new
    // setDataProvider call replaces m_Types meanwhile.
    return static_cast<NSArray*>(m_Types->retain()->autorelease());
}

MV_DEFINE_BUILTIN_CLASS(NSPasteboard, "NSPasteboard", NSObject::class_())

void NSPasteboard::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSPasteboard::Imp_declareTypes_owner>(cls, "declareTypes:owner:");
    AddBuiltinMethod<&NSPasteboard::Imp_addTypes_owner>(cls, "addTypes:owner:");
    AddBuiltinMethod<&NSPasteboard::Imp_types>(cls, "types");
    AddBuiltinMethod<&NSPasteboard::Imp_setData_forType>(cls, "setData:forType:");
    AddBuiltinMethod<&NSPasteboard::Imp_dataForType>(cls, "dataForType:");
    AddBuiltinMethod<&NSPasteboard::Imp_changeCount>(cls, "changeCount");
    AddBuiltinMethod<&NSPasteboard::Imp_clearContents>(cls, "clearContents");
    AddBuiltinMethod<&NSPasteboard::Imp_writeObjects>(cls, "writeObjects:");
}

NSPasteboard* NSPasteboard::pasteboardWithName(NSString* name)
{
    // The general pasteboard is picked out by the content of the name and never enters the map, so
    // the reset below does not touch it.
    if (name == nil || name->isEqualToString(NSGeneralPboard))
    {
        return generalPasteboard();
    }
    // The static initialiser registers the reset hook once, at the first request for a named
    // pasteboard. A reset empties the pasteboards but leaves them in the map, so pointers handed
    // out earlier stay valid; their change counts are kept.
    static const bool hooked = [] {
        World::OnReset([] {
            for (auto& [key, pasteboard] : Named())
            {
                pasteboard->Forget();
            }
        });
        return true;
    }();
    (void)hooked;
    // The reference points at the map's own slot. A new name gets a nil slot here, and the
    // assignment below fills it, so the next call with an equal name finds the same object.
    NSPasteboard*& pasteboard = Named()[name->UTF8String()];
    if (pasteboard == nil)
    {
        pasteboard = static_cast<NSPasteboard*>(MakeImmortal(alloc()));
    }
    return pasteboard;
}

// With a change count of 4, this empties both lists and answers 5.
NSInteger NSPasteboard::Imp_clearContents()
{
    Forget();
    return ++m_ChangeCount;
}

BOOL NSPasteboard::Imp_writeObjects(NSArray* items)
{
    if (items == nil)
    {
        return NO;
    }
    for (NSUInteger index = 0; index < items->count(); ++index)
    {
        id object = items->objectAtIndex(index);
        // An object of another class ends the write with NO; the items handled before it stay
        // written.
        if (!object->isKindOfClass(NSPasteboardItem::class_()))
        {
            return NO;
        }
        NSPasteboardItem* item = static_cast<NSPasteboardItem*>(object);
        NSArray* types = item->types();
        // Adds the types without data and without raising the change count. A type already held
        // keeps its place and its data.
        addTypes_owner(types, nil);
        for (NSUInteger typeIndex = 0; typeIndex < types->count(); ++typeIndex)
        {
            NSString* type = static_cast<NSString*>(types->objectAtIndex(typeIndex));
            // Each promise holds its own reference to the name and to the item, so an item with
            // three types is retained three times. Forget or the read that uses up the promise
            // gives them back.
            type->retain();
            item->retain();
            m_Promised.emplace_back(type, item);
        }
    }
    return YES;
}

// This and the wrappers below send a message instead of calling the Imp_ method directly, so the
// method is looked up by selector in the object's class.
NSInteger NSPasteboard::declareTypes_owner(NSArray* newTypes, id owner)
{
    return objc_msgSend<NSInteger>(Self(), MV_SEL("declareTypes:owner:"), newTypes, owner);
}

NSInteger NSPasteboard::addTypes_owner(NSArray* newTypes, id owner)
{
    return objc_msgSend<NSInteger>(Self(), MV_SEL("addTypes:owner:"), newTypes, owner);
}

NSArray* NSPasteboard::types()
{
    return objc_msgSend<NSArray*>(Self(), MV_SEL("types"));
}

BOOL NSPasteboard::setData_forType(NSData* data, NSString* type)
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("setData:forType:"), data, type);
}

NSData* NSPasteboard::dataForType(NSString* type)
{
    return objc_msgSend<NSData*>(Self(), MV_SEL("dataForType:"), type);
}

NSInteger NSPasteboard::changeCount() const
{
    return objc_msgSend<NSInteger>(Self(), MV_SEL("changeCount"));
}

NSPasteboard::~NSPasteboard()
{
    Forget();
}

NSPasteboard* NSPasteboard::generalPasteboard()
{
    // Immortal and made once, also when two threads ask first.
    static NSPasteboard* const general = static_cast<NSPasteboard*>(MakeImmortal(alloc()));
    return general;
}

// Gives back the references held by both lists and empties them. The change count is left alone:
// clearContents and declareTypes raise it themselves, the reset hook does not.
void NSPasteboard::Forget()
{
    for (auto& [type, item] : m_Promised)
    {
        type->release();
        item->release();
    }
    m_Promised.clear();
    for (auto& [type, data] : m_Entries)
    {
        type->release();
        if (data != nil)
        {
            data->release();
        }
    }
    m_Entries.clear();
}

// Builds the answer afresh from the entries. If the first of two entries has a plain name, the
// result is first type, its plain name, second type.
NSArray* NSPasteboard::Imp_types()
{
    std::vector<id> listed;
    std::vector<NSString*> plainNames;
    for (const auto& [type, data] : m_Entries)
    {
        listed.push_back(type);
        if (NSString* plain = UTTypeCopyPreferredTagWithClass(type, kUTTagClassNSPboardType))
        {
            listed.push_back(plain);
            plainNames.push_back(plain);
        }
    }
    NSArray* types = NSArray::arrayWithObjects_count(listed.data(), listed.size());
    // The Copy function hands over an owned reference. It may be released only now, when the array
    // holds its own.
    for (NSString* plain : plainNames)
    {
        plain->release();
    }
    return types;
}

NSInteger NSPasteboard::Imp_declareTypes_owner(NSArray* newTypes, id)
{
    Forget();
    ++m_ChangeCount;
    // The count is already raised, and adding types answers it unchanged: from 4, a declare call
    // answers 5, also for nil types.
    return addTypes_owner(newTypes, nil);
}

NSInteger NSPasteboard::Imp_addTypes_owner(NSArray* newTypes, id)
{
    const NSUInteger count = newTypes != nil ? newTypes->count() : 0;
    for (NSUInteger i = 0; i < count; ++i)
    {
        id type = newTypes->objectAtIndex(i);
        bool held = false;
        for (const auto& entry : m_Entries)
        {
            // Compared against the growing list, so repeats within one array are dropped too: "a",
            // "b", "a" adds "a" and "b". Objects that are not strings are skipped.
            held = held || entry.first->isEqual(type);
        }
        if (!held && type->isKindOfClass(NSString::class_()))
        {
            type->retain();
            m_Entries.emplace_back(static_cast<NSString*>(type), nil);
        }
    }
    return m_ChangeCount;
}

BOOL NSPasteboard::Imp_setData_forType(NSData* data, NSString* type)
{
    if (data == nil || type == nil)
    {
        return NO;
    }
    for (auto& entry : m_Entries)
    {
        if (entry.first->isEqualToString(type))
        {
            // Retaining first matters when the same data object is set again, since the release
            // below could otherwise destroy it.
            data->retain();
            if (entry.second != nil)
            {
                entry.second->release();
            }
            entry.second = data;
            return YES;
        }
    }
    return NO;
}

NSData* NSPasteboard::Imp_dataForType(NSString* type)
{
    // The first read of a promised type asks its provider, which writes the data here.
    for (auto promise = m_Promised.begin(); type != nil && promise != m_Promised.end(); ++promise)
    {
        if (promise->first->isEqualToString(type))
        {
            // The pair is copied out and the promise erased before the provider runs. A provider
            // that reads the type again does not meet this promise, and one that clears the
            // pasteboard cannot disturb this loop, which ends after the call. The list's
            // references pass to the copy, keeping name and item alive until the releases below.
            const std::pair<NSString*, NSPasteboardItem*> asked = *promise;
            m_Promised.erase(promise);
            id provider = asked.second->DataProvider();
            const SEL selector = MV_SEL("pasteboard:item:provideDataForType:");
            if (provider != nil && provider->respondsToSelector(selector))
            {
                objc_msgSend<void>(provider, selector, this, asked.second, asked.first);
            }
            asked.first->release();
            asked.second->release();
            break;
        }
    }
    // Searched after the provider has run, so data it has just set is found. If it set none, the
    // entry still holds nil and that is the answer.
    for (const auto& entry : m_Entries)
    {
        if (type != nil && entry.first->isEqualToString(type))
        {
            return entry.second;
        }
    }
    return nil;
}

NSInteger NSPasteboard::Imp_changeCount() const
{
    return m_ChangeCount;
}

namespace World
{
std::string PasteboardDump(const char* name)
{
    NSPasteboard* pasteboard = nil;
    if (name == nullptr || std::string(name) == NSGeneralPboard->UTF8String())
    {
        pasteboard = NSPasteboard::generalPasteboard();
    }
    else
    {
        // Looks up with find, because operator[] would add a nil entry for a name that was never
        // asked for, and the reset hook calls Forget on every entry.
        const auto found = Named().find(name);
        pasteboard = found != Named().end() ? found->second : nil;
    }
    if (pasteboard == nil)
    {
        return "";
    }
    return pasteboard->Dump();
}
} // namespace World

// Reads the entries directly, so no provider is asked. Five bytes under "a" and nothing yet under
// "b" give the lines "a: 5" and "b: -".
std::string NSPasteboard::Dump() const
{
    std::string text;
    for (const auto& [type, data] : m_Entries)
    {
        text += type->UTF8String();
        text += ": ";
        text += data != nil ? std::to_string(data->length()) : std::string("-");
        text += "\n";
    }
    return text;
}

} // namespace MvPlatform
