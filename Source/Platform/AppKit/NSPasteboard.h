#pragma once

// The general pasteboard, one per process and in process only
// (nothing reaches a desktop clipboard). It keeps an ordered list of types and the data put under
// them. After a dynamic type identifier made from a plain type name (CoreServices), `types` also
// lists that plain name, as the platform lists legacy type names. Data is kept only under the types
// as declared or added. The pasteboard is used from the main thread.

#include "Platform/Foundation/Foundation.h"

#include <utility>
#include <vector>

namespace MvPlatform
{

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

private:
    NSPasteboard() = default;
    ~NSPasteboard() override;

    void Forget();

    // The held types in order, each with its data or nil.
    std::vector<std::pair<NSString*, NSData*>> m_Entries;
    NSInteger m_ChangeCount = 0;
};

} // namespace MvPlatform
