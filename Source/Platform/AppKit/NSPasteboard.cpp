#include "Platform/AppKit/NSPasteboard.h"

#include "Platform/CoreServices/CoreServices.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSPasteboard::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSPasteboard, "NSPasteboard", NSObject::class_())

void NSPasteboard::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSPasteboard::Imp_declareTypes_owner>(cls, "declareTypes:owner:");
    AddBuiltinMethod<&NSPasteboard::Imp_addTypes_owner>(cls, "addTypes:owner:");
    AddBuiltinMethod<&NSPasteboard::Imp_types>(cls, "types");
    AddBuiltinMethod<&NSPasteboard::Imp_setData_forType>(cls, "setData:forType:");
    AddBuiltinMethod<&NSPasteboard::Imp_dataForType>(cls, "dataForType:");
    AddBuiltinMethod<&NSPasteboard::Imp_changeCount>(cls, "changeCount");
}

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

void NSPasteboard::Forget()
{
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

} // namespace MvPlatform
