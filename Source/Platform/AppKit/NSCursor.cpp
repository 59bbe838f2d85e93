/*
 * Keeps one process-wide current cursor and hands out the shared class cursors. Setting a cursor
 * swaps the retained pointer behind Current(), and currentCursor reads it back, with the arrow
 * standing in for nil. CursorName goes through that same reader, so it also reports the arrow
 * after a reset.
 */
#include "Platform/AppKit/NSCursor.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSCursor::class_();

// The cursor on screen, retained; nil stands for the arrow, which is what a reset shows.
NSCursor*& Current()
{
    static NSCursor* current = nil;
    // The initialiser runs once, on the first call, so the reset hook is added a single time
    // however often the cursor is read. The hook calls Current() later, when both statics are
    // ready.
    static const bool hooked = [] {
        World::OnReset([] {
            if (Current() != nil)
            {
                Current()->release();
                Current() = nil;
            }
        });
        return true;
    }();
    (void)hooked;
    return current;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSCursor, "NSCursor", NSObject::class_())

void NSCursor::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSCursor::Imp_set>(cls, "set");
}

void NSCursor::Imp_set()
{
    NSCursor*& current = Current();
    // Retained before the old one goes, so setting the current cursor again cannot free it.
    retain();
    if (current != nil)
    {
        current->release();
    }
    current = this;
}

NSCursor* NSCursor::currentCursor()
{
    // The arrow is returned without being stored, so reading the cursor changes nothing.
    NSCursor* current = Current();
    return current != nil ? current : arrowCursor();
}

// Only the pointer to the name is kept, so the text must outlive the cursor; the callers below
// pass string literals.
NSCursor* NSCursor::Shared(const char* name)
{
    NSCursor* cursor = static_cast<NSCursor*>(alloc()->init());
    cursor->m_Name = name;
    return static_cast<NSCursor*>(MakeImmortal(cursor));
}

// Each is made once, also when two threads ask first.
NSCursor* NSCursor::arrowCursor()
{
    static NSCursor* const cursor = Shared("arrow");
    return cursor;
}

NSCursor* NSCursor::pointingHandCursor()
{
    static NSCursor* const cursor = Shared("pointingHand");
    return cursor;
}

NSCursor* NSCursor::crosshairCursor()
{
    static NSCursor* const cursor = Shared("crosshair");
    return cursor;
}

NSCursor* NSCursor::resizeUpCursor()
{
    static NSCursor* const cursor = Shared("resizeUp");
    return cursor;
}

NSCursor* NSCursor::resizeLeftRightCursor()
{
    static NSCursor* const cursor = Shared("resizeLeftRight");
    return cursor;
}

NSCursor* NSCursor::resizeUpDownCursor()
{
    static NSCursor* const cursor = Shared("resizeUpDown");
    return cursor;
}

NSCursor* NSCursor::operationNotAllowedCursor()
{
    static NSCursor* const cursor = Shared("operationNotAllowed");
    return cursor;
}

NSCursor* NSCursor::IBeamCursor()
{
    static NSCursor* const cursor = Shared("IBeam");
    return cursor;
}

NSCursor* NSCursor::openHandCursor()
{
    static NSCursor* const cursor = Shared("openHand");
    return cursor;
}

std::string World::CursorName()
{
    const char* name = NSCursor::currentCursor()->name();
    return *name != '\0' ? name : "image";
}

} // namespace MvPlatform
