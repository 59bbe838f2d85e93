/*
 * Carries out Carbon window calls on window-server records, which a WindowRef names by number and
 * which are looked up again for each call. Records measure y upwards and Carbon measures it
 * downwards, so positions are flipped about the first screen's height on the way in and out. The
 * live WindowRefs, the ports, the active window number and the key log are shared by the whole
 * process; a World reset clears the last three but not the live list. Destroying a WindowRef takes
 * it out of the live list, drops its root view, detaches its port and, if it owns the record,
 * destroys that too.
 */
#include "Platform/Carbon/HIView.h"
#include "Platform/Carbon/MacWindows.h"

#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/World/World.h"

#include <memory>

namespace MvPlatform
{
namespace
{
const Class registered = OpaqueWindowPtr::class_();

// The level of Carbon's floating classes; every other class sits at the normal level.
constexpr CGWindowLevel kFloatingLevel = 3;

std::vector<World::CarbonKey>& KeyLog()
{
    // The initialiser runs once, so the reset handler is registered once. The vector is never
    // deleted, which keeps the pointer the handler captured valid.
    static std::vector<World::CarbonKey>* log = []
    {
        auto* made = new std::vector<World::CarbonKey>;
        World::OnReset([made] { made->clear(); });
        return made;
    }();
    return *log;
}

// The active Carbon window, by record number with 0 for none, and the callback that ActivateWindow
// runs after setting it.
struct Activation
{
    int number = 0;
    std::function<void(int)> hook;
};

Activation& ActiveState()
{
    static Activation* state = []
    {
        auto* made = new Activation;
        // The hook belongs to AppKit, which stays loaded; only the active window is forgotten.
        World::OnReset([made] { made->number = 0; });
        return made;
    }();
    return *state;
}

// The height that y values are flipped about. With no screens it is 0, so a Carbon bottom of 400
// becomes a record y of -400.
CGFloat FirstScreenHeight()
{
    const std::vector<World::Screen> screens = World::Screens();
    return screens.empty() ? 0 : screens.front().height;
}

// Every live WindowRef, in the order they were made: the walk answers the first one of a record.
std::vector<OpaqueWindowPtr*>& LiveWindowRefs()
{
    static auto* live = new std::vector<OpaqueWindowPtr*>;
    return *live;
}

// Compares pointers only, so it can be called from the destructor. Erasing keeps the order of the
// rest, which WindowRefOfRecord depends on.
void ForgetWindowRef(OpaqueWindowPtr* window)
{
    std::vector<OpaqueWindowPtr*>& live = LiveWindowRefs();
    for (auto it = live.begin(); it != live.end(); ++it)
    {
        if (*it == window)
        {
            live.erase(it);
            return;
        }
    }
}

// The result is borrowed. A record that no WindowRef was made for gives null, and the stacking
// walks then go on to the next record.
WindowRef WindowRefOfRecord(int number)
{
    for (OpaqueWindowPtr* window : LiveWindowRefs())
    {
        if (window->Number() == number)
        {
            return window;
        }
    }
    return nullptr;
}

// Null for a null window or one whose record went. It reads the window's number, so the pointer
// must be to a live WindowRef.
CGWindowRecord* RecordOf(WindowRef window)
{
    return window != nullptr ? CGWindowServer::Find(window->Number()) : nullptr;
}

// Moves a record's frame and content by the offset (screen points), and its children with it.
void Offset(CGWindowRecord& record, CGFloat dx, CGFloat dy)
{
    record.frame.origin.x += dx;
    record.frame.origin.y += dy;
    record.content.origin.x += dx;
    record.content.origin.y += dy;
    // Children are held by number; one whose record no longer exists is skipped.
    for (int child : record.children)
    {
        if (CGWindowRecord* found = CGWindowServer::Find(child))
        {
            Offset(*found, dx, dy);
        }
    }
}

// Place 1 shows a window in front and 0 hides it, as ShowWindow and HideWindow use it. The parent
// is ordered before its children, so that on showing they are placed after it and end up in front
// of it.
void OrderWithChildren(int number, int place)
{
    CGWindowServer::Order(number, place, 0);
    if (CGWindowRecord* record = CGWindowServer::Find(number))
    {
        // Copied, so the loop does not depend on the record staying in place while the nested
        // calls reorder windows.
        const std::vector<int> children = record->children;
        for (int child : children)
        {
            OrderWithChildren(child, place);
        }
    }
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(OpaqueWindowPtr, "OpaqueWindowPtr", NSObject::class_())

void OpaqueWindowPtr::AddMethods(Class) {}

OpaqueWindowPtr* OpaqueWindowPtr::MakeForRecord(int number)
{
    // m_OwnsRecord stays false, so the destructor of this WindowRef leaves the record alone.
    auto* made = static_cast<OpaqueWindowPtr*>(alloc()->init());
    made->m_Number = number;
    LiveWindowRefs().push_back(made);
    return made;
}

} // namespace MvPlatform

struct MvPlatform::OpaqueGrafPtr
{
    // Not retained; the window's destructor sets it to null.
    WindowRef window = nullptr;
    // Tells bounds that were set, even to an empty rectangle, from the default that follows the
    // content size.
    bool boundsSet = false;
    Rect bounds{0, 0, 0, 0};
};

namespace MvPlatform
{
namespace
{
// The ports by window, kept for the process and emptied when the World resets.
std::vector<std::unique_ptr<OpaqueGrafPtr>>& Ports()
{
    // Each port is allocated on its own, so a CGrafPtr given to a caller stays valid when the
    // vector grows.
    static std::vector<std::unique_ptr<OpaqueGrafPtr>>* ports = []
    {
        auto* made = new std::vector<std::unique_ptr<OpaqueGrafPtr>>;
        World::OnReset([made] { made->clear(); });
        return made;
    }();
    return *ports;
}

// Compares addresses without reading through the port, so a port that a reset freed is turned away
// before its fields are touched.
bool IsKnownPort(CGrafPtr port)
{
    for (const auto& known : Ports())
    {
        if (known.get() == port)
        {
            return true;
        }
    }
    return false;
}
} // namespace

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr)
    {
        return errInvalidWindowRef;
    }
    const char* text = title != nullptr ? CFStringGetCStringPtr(title, kCFStringEncodingUTF8) : nullptr;
    if (text == nullptr)
    {
        return paramErr;
    }
    record->title = text;
    return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr || outTitle == nullptr)
    {
        // When both arguments are bad, the invalid window is the error reported. The casts give
        // the two arms one type.
        return record == nullptr ? OSStatus(errInvalidWindowRef) : OSStatus(paramErr);
    }
    *outTitle = CFStringCreateWithCString(nullptr, record->title.c_str(), kCFStringEncodingUTF8);
    return *outTitle != nullptr ? noErr : paramErr;
}

CGrafPtr GetWindowPort(WindowRef window)
{
    if (RecordOf(window) == nullptr)
    {
        return nullptr;
    }
    // A port whose window was destroyed holds null, so it cannot match a new window that happens
    // to get the same address.
    for (const auto& port : Ports())
    {
        if (port->window == window)
        {
            return port.get();
        }
    }
    Ports().push_back(std::make_unique<OpaqueGrafPtr>());
    Ports().back()->window = window;
    return Ports().back().get();
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    if (port == nullptr || !IsKnownPort(port) || RecordOf(port->window) == nullptr)
    {
        return nullptr;
    }
    return port->window;
}

Rect* GetPortBounds(CGrafPtr port, Rect* outBounds)
{
    if (outBounds == nullptr)
    {
        return nullptr;
    }
    *outBounds = Rect{0, 0, 0, 0};
    // The output is already zeroed here, so an unknown port, or one whose window or record went,
    // gives an empty rectangle.
    const CGWindowRecord* record = port != nullptr && IsKnownPort(port) ? RecordOf(port->window) : nullptr;
    if (record == nullptr)
    {
        return outBounds;
    }
    // Bounds that were set are returned as they are, even after a resize. Otherwise a 640 by 480
    // content gives bottom 480 and right 640, with top and left 0.
    if (port->boundsSet)
    {
        *outBounds = port->bounds;
    }
    else
    {
        outBounds->bottom = static_cast<short>(record->content.size.height);
        outBounds->right = static_cast<short>(record->content.size.width);
    }
    return outBounds;
}

void SetPortBounds(CGrafPtr port, const Rect* bounds)
{
    if (port != nullptr && bounds != nullptr && IsKnownPort(port))
    {
        port->bounds = *bounds;
        port->boundsSet = true;
    }
}

OpaqueWindowPtr::~OpaqueWindowPtr()
{
    // Leaves the live list first, so that no lookup during the rest of the teardown can hand out
    // this window.
    ForgetWindowRef(this);
    ForgetRootView(this);
    for (const auto& port : Ports())
    {
        if (port->window == this)
        {
            port->window = nullptr;
        }
    }
    // The number is 0 after ForgetRecord, when there is no record left to destroy.
    if (m_OwnsRecord && m_Number != 0)
    {
        CGWindowServer::Destroy(m_Number);
    }
}

OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* bounds,
                         WindowRef* outWindow)
{
    if (outWindow == nullptr)
    {
        return paramErr;
    }
    *outWindow = nullptr;
    // The out pointer is already null here, so a caller that gets paramErr for its bounds does not
    // keep an old value.
    if (bounds == nullptr || bounds->right <= bounds->left || bounds->bottom <= bounds->top)
    {
        return paramErr;
    }
    const CGFloat width = bounds->right - bounds->left;
    const CGFloat height = bounds->bottom - bounds->top;
    // A record's origin is its bottom-left corner. On a screen 1000 high, bounds with top 100 and
    // bottom 400 give y 600 and height 300.
    const CGRect content{CGPoint{CGFloat(bounds->left), FirstScreenHeight() - bounds->bottom},
                         CGSize{width, height}};
    auto* window = static_cast<OpaqueWindowPtr*>(OpaqueWindowPtr::alloc()->init());
    // Frame and content are the same rectangle, as a Carbon window has no title bar.
    window->m_Number = CGWindowServer::Create(content, content, 0);
    window->m_OwnsRecord = true;
    LiveWindowRefs().push_back(window);
    CGWindowRecord* record = CGWindowServer::Find(window->m_Number);
    record->carbonClass = windowClass;
    record->carbonAttributes = attributes;
    // The level also decides whether FrontNonFloatingWindow can answer this window, since it
    // accepts level 0 only.
    record->level =
        windowClass == kFloatingWindowClass || windowClass == kUtilityWindowClass ? kFloatingLevel : 0;
    record->hasShadow = (attributes & kWindowNoShadowAttribute) == 0;
    *outWindow = window;
    return noErr;
}

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr || outClass == nullptr)
    {
        return record == nullptr ? OSStatus(errInvalidWindowRef) : OSStatus(paramErr);
    }
    *outClass = record->carbonClass;
    return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr || outAttributes == nullptr)
    {
        return record == nullptr ? OSStatus(errInvalidWindowRef) : OSStatus(paramErr);
    }
    *outAttributes = record->carbonAttributes;
    return noErr;
}

OSStatus RetainWindow(WindowRef window)
{
    if (window == nullptr)
    {
        return errInvalidWindowRef;
    }
    window->retain();
    return noErr;
}

OSStatus ReleaseWindow(WindowRef window)
{
    // Only null is refused: a WindowRef whose record went must still be releasable. The last
    // release runs the destructor.
    if (window == nullptr)
    {
        return errInvalidWindowRef;
    }
    window->release();
    return noErr;
}

void ShowWindow(WindowRef window)
{
    if (RecordOf(window) != nullptr)
    {
        OrderWithChildren(window->Number(), 1);
    }
}

void HideWindow(WindowRef window)
{
    if (RecordOf(window) != nullptr)
    {
        OrderWithChildren(window->Number(), 0);
    }
}

Boolean IsWindowVisible(WindowRef window)
{
    CGWindowRecord* record = RecordOf(window);
    return record != nullptr && record->visible ? 1 : 0;
}

void SizeWindow(WindowRef window, short width, short height, Boolean /*update*/)
{
    CGWindowRecord* record = RecordOf(window);
    // A zero width or height is accepted; a negative one leaves the window unchanged.
    if (record == nullptr || width < 0 || height < 0)
    {
        return;
    }
    // The frame keeps whatever it adds to the content (an AppKit window's title bar).
    const CGFloat extra = record->frame.size.height - record->content.size.height;
    // The top edge is held while the origin moves. Content at y 500 with height 300 has its top at
    // 800, so a new height of 200 puts the origin at 600. A frame that was 322 high keeps its
    // extra 22 and becomes 222.
    const CGFloat top = record->content.origin.y + record->content.size.height;
    record->content =
        CGRect{CGPoint{record->content.origin.x, top - height}, CGSize{CGFloat(width), CGFloat(height)}};
    record->frame = CGRect{record->content.origin, CGSize{CGFloat(width), height + extra}};
}

void MoveWindow(WindowRef window, short h, short v, Boolean front)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr)
    {
        return;
    }
    const CGFloat top = record->content.origin.y + record->content.size.height;
    // Both offsets are differences from the present place, so the children shift by the same
    // amount. On a screen 1000 high, v 100 asks for a top edge at 900; if it is at 800 now, dy is
    // 100.
    Offset(*record, h - record->content.origin.x, (FirstScreenHeight() - v) - top);
    // A hidden window is only moved, because ordering it in would show it.
    if (front && record->visible)
    {
        CGWindowServer::Order(window->Number(), 1, 0);
    }
}

OSStatus GetWindowContentBounds(WindowRef window, Rect* outBounds)
{
    CGWindowRecord* record = RecordOf(window);
    if (record == nullptr || outBounds == nullptr)
    {
        return record == nullptr ? OSStatus(errInvalidWindowRef) : OSStatus(paramErr);
    }
    const CGRect content = record->content;
    // The reverse of the flip in CreateNewWindow: y 600 with height 300 on a screen 1000 high
    // gives top 100 and bottom 400.
    const CGFloat top = FirstScreenHeight() - (content.origin.y + content.size.height);
    outBounds->top = static_cast<short>(top);
    outBounds->left = static_cast<short>(content.origin.x);
    outBounds->bottom = static_cast<short>(top + content.size.height);
    outBounds->right = static_cast<short>(content.origin.x + content.size.width);
    return noErr;
}

OSStatus GetCurrentProcess(ProcessSerialNumber* process)
{
    if (process == nullptr)
    {
        return paramErr;
    }
    *process = ProcessSerialNumber{0, kCurrentProcess};
    return noErr;
}

CFDictionaryRef ProcessInformationCopyDictionary(const ProcessSerialNumber* process,
                                                 uint32_t /*infoToReturn*/)
{
    // Only the pair that GetCurrentProcess fills in, 0 and kCurrentProcess, is accepted.
    if (process == nullptr || process->highLongOfPSN != 0 || process->lowLongOfPSN != kCurrentProcess)
    {
        return nullptr;
    }
    CFMutableDictionaryRef information = CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                                                   &kCFTypeDictionaryValueCallBacks);
    const int32_t flavor = World::GetProcessFacts().flavor;
    CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    CFNumberRef value = CFNumberCreate(nullptr, kCFNumberSInt32Type, &flavor);
    CFDictionarySetValue(information, key, value);
    // The dictionary's callbacks retained the key and the value, so the references made here are
    // given back. The caller receives the dictionary's own reference.
    CFRelease(key);
    CFRelease(value);
    return information;
}

WindowRef FrontNonFloatingWindow()
{
    for (int number : CGWindowServer::Stacking())
    {
        // Stacking runs front to back, so the first record that passes and has a WindowRef is the
        // answer.
        const CGWindowRecord* record = CGWindowServer::Find(number);
        if (record != nullptr && record->visible && record->level == 0)
        {
            if (WindowRef window = WindowRefOfRecord(number))
            {
                return window;
            }
        }
    }
    return nullptr;
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible)
{
    if (RecordOf(window) == nullptr)
    {
        return nullptr;
    }
    bool behind = false;
    for (const CGWindowRecord& record : World::Windows())
    {
        // Skips everything up to and including the window itself. With records 7, 5 and 9 from
        // front to back and a start at 5, only 9 is tested.
        if (!behind)
        {
            behind = record.number == window->Number();
            continue;
        }
        if (record.carbonClass != windowClass || (mustBeVisible && !record.visible))
        {
            continue;
        }
        if (WindowRef next = WindowRefOfRecord(record.number))
        {
            return next;
        }
    }
    return nullptr;
}

Boolean IsValidWindowPtr(WindowRef window)
{
    // The live list first: a stale pointer is never dereferenced.
    for (OpaqueWindowPtr* live : LiveWindowRefs())
    {
        if (live == window)
        {
            return RecordOf(window) != nullptr ? 1 : 0;
        }
    }
    return 0;
}

OSStatus ActivateWindow(WindowRef window, Boolean activate)
{
    if (window == nullptr || CGWindowServer::Find(window->Number()) == nullptr)
    {
        return errInvalidWindowRef;
    }
    Activation& state = ActiveState();
    if (!activate)
    {
        // Deactivating a window that is not the active one changes nothing and still returns
        // noErr.
        if (state.number == window->Number())
        {
            state.number = 0;
        }
        return noErr;
    }
    // Set before the hook: a wrapper AppKit makes key for it ends the Carbon activation again.
    state.number = window->Number();
    // With no hook set, the stored number alone makes the window active.
    if (state.hook)
    {
        state.hook(window->Number());
    }
    return noErr;
}

int ActiveCarbonWindowNumber()
{
    Activation& state = ActiveState();
    // Destroying a window does not touch the active number, so a record that has gone is noticed
    // here, on the next question, and the number is cleared.
    if (state.number != 0 && CGWindowServer::Find(state.number) == nullptr)
    {
        state.number = 0;
    }
    return state.number;
}

void SetCarbonActivationHook(std::function<void(int number)> hook)
{
    // Replaces the previous hook; an empty function turns the notification off.
    ActiveState().hook = std::move(hook);
}

// Does not run the hook, so it can be called from inside one without starting another activation.
void EndCarbonActivation()
{
    ActiveState().number = 0;
}

// Returns a copy, which later keys or a World reset do not change.
std::vector<World::CarbonKey> World::CarbonKeyLog()
{
    return KeyLog();
}

void World::RecordCarbonKey(CarbonKey key)
{
    KeyLog().push_back(std::move(key));
}

} // namespace MvPlatform
