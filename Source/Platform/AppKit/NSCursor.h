#pragma once

// Stand-in of the AppKit cursor, without a display. The class cursors are shared objects, one per
// class method, that live for the process; each is named after its method ("arrow",
// "pointingHand", ...), which is what a test reads to tell them apart. A cursor made with
// alloc/init has an empty name and follows Foundation's memory rules. NSCursor is a built-in class
// of the object runtime. The current cursor stands for the one on screen: the arrow after a reset,
// and kept retained while it is current. Main thread; the class cursors may be asked for first from
// any thread.

#include "Platform/Foundation/Foundation.h"

#include <string>

namespace MvPlatform
{

class MV_PLATFORM_API NSCursor : public NSObject
{
    MV_BUILTIN_CLASS(NSCursor)

public:
    // The shared class cursors; never destroyed, retain and release change nothing.
    static NSCursor* arrowCursor();
    static NSCursor* pointingHandCursor();
    static NSCursor* crosshairCursor();
    static NSCursor* resizeUpCursor();
    static NSCursor* resizeLeftRightCursor();
    static NSCursor* resizeUpDownCursor();
    static NSCursor* operationNotAllowedCursor();
    static NSCursor* IBeamCursor();
    static NSCursor* openHandCursor();

    // The cursor on screen, borrowed.
    static NSCursor* currentCursor();
    // Makes this the cursor on screen.
    void set() { objc_msgSend<void>(this, MV_SEL("set")); }

    // The stand-in's own: the name of the class method that gave the cursor, "" for other cursors.
    const char* name() const { return m_Name; }

private:
    NSCursor() = default;
    ~NSCursor() override = default;

    static NSCursor* Shared(const char* name);

    void Imp_set();

    const char* m_Name = "";
};

namespace World
{
// The name of the cursor on screen: its class method's name, "image" for other cursors.
MV_PLATFORM_API std::string CursorName();
} // namespace World

} // namespace MvPlatform
