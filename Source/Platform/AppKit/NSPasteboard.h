#pragma once

// The general pasteboard, one per process and in process only
// (nothing reaches a desktop clipboard). It keeps an ordered list of types and the data put under
// them. After a dynamic type identifier made from a plain type name (CoreServices), `types` also
// lists that plain name, as the platform lists legacy type names. Data is kept only under the types
// as declared or added. The pasteboard is used from the main thread.

#include "Platform/Foundation/Foundation.h"

#include <string>
#include <utility>
#include <vector>

namespace MvPlatform
{

class NSPasteboard;

MV_PLATFORM_API extern NSString* const NSGeneralPboard;
MV_PLATFORM_API extern NSString* const NSDragPboard;

// One item of a pasteboard whose data a provider makes when a reader first asks for a type. The
// provider (retained) implements pasteboard:item:provideDataForType: with (NSPasteboard*,
// NSPasteboardItem*, NSString*) and writes the data to the pasteboard it is given.
class MV_PLATFORM_API NSPasteboardItem : public NSObject
{
    MV_BUILTIN_CLASS(NSPasteboardItem)

public:
    BOOL setDataProvider_forTypes(id provider, NSArray* types)
    {
        return objc_msgSend<BOOL>(this, MV_SEL("setDataProvider:forTypes:"), provider, types);
    }
    // Autoreleased.
    NSArray* types() { return objc_msgSend<NSArray*>(this, MV_SEL("types")); }
    id DataProvider() const { return m_Provider; }

private:
    NSPasteboardItem() = default;
    ~NSPasteboardItem() override;

    BOOL Imp_setDataProvider_forTypes(id provider, NSArray* types);
    NSArray* Imp_types();

    id m_Provider = nil;
    NSArray* m_Types = nil;
};

class MV_PLATFORM_API NSPasteboard : public NSObject
{
    MV_BUILTIN_CLASS(NSPasteboard)
    NSInteger Imp_declareTypes_owner(NSArray* newTypes, id);
    NSInteger Imp_addTypes_owner(NSArray* newTypes, id);
    NSArray* Imp_types();
    BOOL Imp_setData_forType(NSData* data, NSString* type);
    NSData* Imp_dataForType(NSString* type);
    NSInteger Imp_changeCount() const;

public:
    // The process's pasteboard, which is never destroyed.
    static NSPasteboard* generalPasteboard();
    // The process's pasteboard of that name (NSGeneralPboard is the general one), made at the first
    // call and never destroyed; a reset empties the named ones.
    static NSPasteboard* pasteboardWithName(NSString* name);

    // Forgets every type and item; answers the new change count.
    NSInteger clearContents() { return objc_msgSend<NSInteger>(this, MV_SEL("clearContents")); }
    // Holds the items' types; a type's data is asked from its item's provider at its first read.
    BOOL writeObjects(NSArray* items) { return objc_msgSend<BOOL>(this, MV_SEL("writeObjects:"), items); }

    // Forgets every type and its data, then holds the given types (nil: none). The owner is not
    // used. Answers the new change count.
    NSInteger declareTypes_owner(NSArray* newTypes, id owner);
    // Appends the types not yet held, keeping what is there. Answers the change count.
    NSInteger addTypes_owner(NSArray* newTypes, id owner);
    // The held types in order, each dynamic type followed by the plain name it was made from;
    // autoreleased, so a caller that retains it keeps what it saw.
    NSArray* types();
    // Keeps a reference to the data under the type; NO for a type that was not declared or added, or
    // for nil arguments.
    BOOL setData_forType(NSData* data, NSString* type);
    // Borrowed; nil when the type holds no data.
    NSData* dataForType(NSString* type);
    NSInteger changeCount() const;

    // What World::PasteboardDump shows.
    std::string Dump() const;

private:
    NSPasteboard() = default;
    ~NSPasteboard() override;

    NSInteger Imp_clearContents();
    BOOL Imp_writeObjects(NSArray* items);
    void Forget();

    // The held types in order, each with its data or nil.
    std::vector<std::pair<NSString*, NSData*>> m_Entries;
    // Types whose data an item's provider has not made yet, with the item (retained).
    std::vector<std::pair<NSString*, NSPasteboardItem*>> m_Promised;
    NSInteger m_ChangeCount = 0;
};

namespace World
{
// The types of the named pasteboard in order, each with the size of its data ("-" for none yet),
// one per line; empty for a pasteboard never made.
MV_PLATFORM_API std::string PasteboardDump(const char* name);
} // namespace World

} // namespace MvPlatform
