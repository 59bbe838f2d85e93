/*
 * Reads and writes typed data on a Cocoa pasteboard under plain format names. Each access by
 * format turns the name into a pasteboard type through PasteboardTypeFromName, which keeps
 * identifier-like names and asks the system for a type for the others;
 * FormatNameFromPasteboardType goes the other way for dynamic types. The clipboard retains its
 * pasteboard, and the buffers and iterators it hands out retain what they show, so they do not
 * depend on the clipboard object. The iterator gives the raw type texts, not the names translated
 * back.
 */
#include "Morvane/System/CClipboard.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/CoreServices/CoreServices.h"
#include "Platform/Foundation/Foundation.h"

#include <cstring>

using namespace MvPlatform;

namespace Morvane::System
{
namespace
{
namespace OSXGUIUtils = GUI::OSXGUIUtils;

constexpr char kDynamicTypePrefix[] = "dyn.";

// An ASCII letter or digit first, then letters, digits, "-" and ".", with at least one ".": a name
// the pasteboard takes as a type as it is.
bool HasIdentifierShape(const char* name)
{
    const auto isAlphanumeric = [](char c)
    { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    // An empty name fails here, since its terminator is not alphanumeric, so the loop below can
    // start at the second character without passing the end.
    if (!isAlphanumeric(name[0]))
    {
        return false;
    }
    bool dot = false;
    for (const char* p = name + 1; *p != 0; ++p)
    {
        dot = dot || *p == '.';
        if (!isAlphanumeric(*p) && *p != '-' && *p != '.')
        {
            return false;
        }
    }
    // "com.a-b" passes, "text" fails for want of a dot, and "My Format" already failed at the
    // space.
    return dot;
}

NSPasteboard* PasteboardOf(void* object)
{
    // The handle is kept untyped, so its class is checked at each use; callers treat nil as no
    // pasteboard.
    return static_cast<NSPasteboard*>(
        OSXGUIUtils::CastObjCObject(static_cast<id>(object), NSPasteboard::class_()));
}

// The pool of one Cocoa sequence, released on every exit path.
class CPoolScope
{
public:
    CPoolScope() { OSXGUIUtils::CreateAutoreleasePool(m_Pool); }
    ~CPoolScope() { OSXGUIUtils::ReleaseAutoreleasePool(m_Pool); }
    CPoolScope(const CPoolScope&) = delete;
    CPoolScope& operator=(const CPoolScope&) = delete;

private:
    NSAutoreleasePool* m_Pool = nil;
};

// The type of a format name for the length of a scope.
class CPasteboardType
{
public:
    explicit CPasteboardType(const char* name) : m_Type(PasteboardTypeFromName(name)) {}
    ~CPasteboardType()
    {
        // PasteboardTypeFromName hands over a reference on each path that gives a string, and this
        // is where it is given back.
        if (m_Type != nil)
        {
            m_Type->release();
        }
    }
    CPasteboardType(const CPasteboardType&) = delete;
    CPasteboardType& operator=(const CPasteboardType&) = delete;

    NSString* Get() const { return m_Type; }

private:
    NSString* m_Type;
};

// The bytes of a pasteboard entry, kept alive by a reference of their own.
class CNSDataBuffer : public virtual Core::IConstBuffer
{
public:
    explicit CNSDataBuffer(NSData* data) : m_Data(data) { m_Data->retain(); }
    CNSDataBuffer(const CNSDataBuffer&) = delete;
    CNSDataBuffer& operator=(const CNSDataBuffer&) = delete;
    ~CNSDataBuffer() override { m_Data->release(); }

    const void* GetData() const override { return m_Data->bytes(); }
    std::uint32_t GetSize() const override { return static_cast<std::uint32_t>(m_Data->length()); }

private:
    NSData* m_Data;
};

// The pasteboard's type texts as they were when the iterator was made.
class COSXClipboardFormatsIter : public virtual Containers::IConstValueIterator<const char*>
{
public:
    // A new iterator stands at the end (-1) until Start is called.
    explicit COSXClipboardFormatsIter(NSArray* types) : m_Types(types), m_Position(-1) { m_Types->retain(); }
    COSXClipboardFormatsIter(const COSXClipboardFormatsIter&) = delete;
    COSXClipboardFormatsIter& operator=(const COSXClipboardFormatsIter&) = delete;
    ~COSXClipboardFormatsIter() override { m_Types->release(); }

    bool IsEnd() const override { return m_Position == -1; }

    IConstValueIterator& Finish() override
    {
        m_Position = -1;
        return *this;
    }

    IConstValueIterator& Start() override
    {
        m_Position = -1;
        MoveTo(0);
        return *this;
    }

    IConstValueIterator& Next() override
    {
        // Once at the end, Next stays there; without this test -1 + 1 would restart the walk at
        // the first type.
        if (m_Position != -1)
        {
            MoveTo(m_Position + 1);
        }
        return *this;
    }

    // The text belongs to m_Current, so callers must copy it if they need it after the iterator
    // moves.
    const char* GetCurrent() const override { return m_Current.GetString(); }

private:
    void MoveTo(std::int32_t position)
    {
        // With two types, Start moves to 0, Next to 1, and the next Next asks for 2, which is not
        // below the count and so becomes -1. An empty list ends at Start in the same way.
        if (static_cast<NSUInteger>(position) >= m_Types->count())
        {
            m_Position = -1;
            m_Current.Empty();
            return;
        }
        m_Position = position;
        auto* type = static_cast<NSString*>(OSXGUIUtils::CastObjCObject(
            m_Types->objectAtIndex(static_cast<NSUInteger>(position)), NSString::class_()));
        // An entry that is not a string shows as an empty text instead of ending the walk.
        m_Current = type != nil ? type->UTF8String() : "";
    }

    NSArray* m_Types;
    Core::CCharString m_Current;
    std::int32_t m_Position;
};
} // namespace

CClipboard::CClipboard(void* pasteboard)
    : m_Pasteboard(pasteboard != nullptr ? pasteboard : static_cast<id>(NSPasteboard::generalPasteboard()))
{
    static_cast<id>(m_Pasteboard)->retain();
}

CClipboard::~CClipboard()
{
    static_cast<id>(m_Pasteboard)->release();
}

bool CClipboard::Clear()
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    if (pasteboard == nil)
    {
        return false;
    }
    // Declaring an empty set of types drops the current contents and raises the pasteboard's
    // change count.
    pasteboard->declareTypes_owner(nil, nil);
    return true;
}

bool CClipboard::SetData(const void* data, std::int32_t size, const char* format)
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    // Null data is accepted with size 0, which stores an empty entry.
    if (format == nullptr || pasteboard == nil || size < 0 || (data == nullptr && size > 0))
    {
        return false;
    }
    // Declared before the type, so the type's reference is released first and the pool drains
    // last.
    const CPoolScope pool;
    const CPasteboardType type(format);
    if (type.Get() == nil)
    {
        return false;
    }
    // A pasteboard takes data only for a declared type. The type is added rather than declared
    // anew, because a new declaration would wipe the formats stored before; a type already present
    // just gets its data replaced.
    if (pasteboard->types()->indexOfObject(type.Get()) == NSNotFound)
    {
        NSMutableArray* added = NSMutableArray::alloc()->init();
        added->addObject(type.Get());
        pasteboard->addTypes_owner(added, nil);
        added->release();
    }
    NSData* bytes = NSData::alloc()->initWithBytes_length(data, static_cast<NSUInteger>(size));
    const bool stored = pasteboard->setData_forType(bytes, type.Get()) == YES;
    bytes->release();
    return stored;
}

bool CClipboard::HasFormat(const char* format) const
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    if (format == nullptr || pasteboard == nil)
    {
        return false;
    }
    const CPoolScope pool;
    const CPasteboardType type(format);
    return type.Get() != nil && pasteboard->types()->indexOfObject(type.Get()) != NSNotFound;
}

std::int32_t CClipboard::GetChangeCount() const
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    // -1 stands for no usable pasteboard.
    return pasteboard != nil ? static_cast<std::int32_t>(pasteboard->changeCount()) : -1;
}

Core::IConstBuffer* CClipboard::GetData(const char* format) const
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    if (format == nullptr || pasteboard == nil)
    {
        return nullptr;
    }
    const CPasteboardType type(format);
    NSData* data = type.Get() != nil ? pasteboard->dataForType(type.Get()) : nil;
    // The data is not owned here; the buffer's own reference keeps the bytes valid after the
    // caller's pool drains. The caller deletes the buffer, and null covers both a missing format
    // and a failed lookup.
    return data != nil ? new CNSDataBuffer(data) : nullptr;
}

Containers::IConstValueIterator<const char*>* CClipboard::NewFormatsIterator() const
{
    NSPasteboard* pasteboard = PasteboardOf(m_Pasteboard);
    return pasteboard != nil ? new COSXClipboardFormatsIter(pasteboard->types()) : nullptr;
}

IClipboard& GetSystemClipboard()
{
    // Made once, also when two threads call first; destroyed when the module unloads.
    static CClipboard clipboard;
    return clipboard;
}

// The caller owns the returned string and must release it. "public.utf8-plain-text" comes back
// unchanged, while "My Format" is passed to the system as a pasteboard tag, which gives a type
// identifier for it.
NSString* PasteboardTypeFromName(const char* name)
{
    if (name == nullptr)
    {
        return nil;
    }
    NSString* string = NSString::alloc()->initWithUTF8String(name);
    if (HasIdentifierShape(name))
    {
        return string;
    }
    NSString* dynamic = UTTypeCreatePreferredIdentifierForTag(kUTTagClassNSPboardType, string, kUTTypeData);
    // Without an identifier from the system, the plain name itself serves as the type, and its
    // reference passes to the caller.
    if (dynamic == nil)
    {
        return string;
    }
    // Only one of the two strings is handed out, so the reference to the plain name ends here.
    string->release();
    return dynamic;
}

char* FormatNameFromPasteboardType(NSObject* type)
{
    auto* string = static_cast<NSString*>(OSXGUIUtils::CastObjCObject(type, NSString::class_()));
    if (string == nil)
    {
        return nullptr;
    }
    const char* text = string->UTF8String();
    // Only dynamic types carry an original name to recover; "public.utf8-plain-text" has the right
    // shape but not the "dyn." prefix, so it yields null.
    if (!HasIdentifierShape(text) ||
        std::strncmp(text, kDynamicTypePrefix, std::strlen(kDynamicTypePrefix)) != 0)
    {
        return nullptr;
    }
    NSString* tag = UTTypeCopyPreferredTagWithClass(string, kUTTagClassNSPboardType);
    if (tag == nil)
    {
        return nullptr;
    }
    // Copied before the release, because the UTF-8 text lives no longer than the tag it comes
    // from. The copy belongs to the caller.
    char* name = Core::CCharString(tag->UTF8String()).CreateCopy();
    tag->release();
    return name;
}

} // namespace Morvane::System
