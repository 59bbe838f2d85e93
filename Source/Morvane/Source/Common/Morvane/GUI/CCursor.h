#pragma once

// A mouse cursor over a native cursor (an NSCursor). Copies share one record holding the native
// cursor and a count, so a skin's cursor is handed to every widget without retaining the native one
// again; the last copy releases it. The count changes atomically, so copies may be made and dropped
// on any thread; the native cursor itself belongs to the GUI thread.

#include <atomic>
#include <cstdint>

namespace Morvane::GUI
{

class CCursor
{
public:
    struct CSharedData
    {
        void* m_Native = nullptr;
        std::atomic<std::int32_t> m_Count{1};
    };

    // Takes over the caller's retain on the native cursor (null: a cursor without one).
    explicit CCursor(void* nativeCursor);
    // Shares the record of the other cursor.
    CCursor(const CCursor& other);
    CCursor& operator=(const CCursor&) = delete;
    virtual ~CCursor();

    // The native cursor, borrowed.
    virtual void* GetNative() const;

    // A new cursor the caller owns over the platform's standard cursor of a kind (0 normal, 1 hand,
    // 2 cross, 3 wait, 4 up, 5 size, 6 size_h, 7 size_v, 8 size_up_left, 9 size_up_right, 10 no,
    // 11 working, 12 Ibeam, 13 open_hand; any other kind is the normal cursor); null only when the
    // platform has none.
    static CCursor* CreateStandard(int kind);

private:
    CSharedData* m_Data;
};

} // namespace Morvane::GUI
