#pragma once

// A mouse cursor over a native cursor (an NSCursor). Holders share one record holding the native
// cursor and a count, so a skin's cursor is handed to every widget without retaining the native one
// again; the last holder releases it. The count changes atomically, so holders may be copied and
// dropped on any thread; the native cursor and the record's event belong to the GUI thread, and the
// event is notified on the thread that makes the new holder.

#include "Morvane/Core/CEventProvider.h"

#include <atomic>
#include <cstdint>

namespace Morvane::GUI
{

class CCursor
{
public:
    struct CSharedData
    {
        // Always set: the record releases its native cursor when the last holder goes.
        std::uint8_t m_OwnsNative = 1;
        // Notified each time a new holder takes a reference to the record.
        Core::CEventProvider m_Event;
        void* m_Native = nullptr;
        std::atomic<std::int32_t> m_Count{1};
    };

    // Takes over the caller's retain on the native cursor (null: a cursor without one).
    explicit CCursor(void* nativeCursor);
    // Shares the record of the other cursor.
    CCursor(const CCursor& other);
    CCursor& operator=(const CCursor&) = delete;
    virtual ~CCursor();

    // The native cursor, borrowed; null without one.
    virtual void* GetNative() const;
    virtual void* GetNative();
    // A new holder the caller owns, sharing this cursor's record.
    virtual CCursor* Clone() const;
    virtual CCursor* Clone();
    // Lets go of the shared record and starts a new one over the native cursor, taking over the
    // caller's retain on it; the other holders keep the old cursor.
    virtual void SetNative(void* nativeCursor);

    // The event of the shared record, notified when a copy or a clone joins it.
    Core::IEventProvider& GetHolderAddedEvent();

    // A new cursor the caller owns over the platform's standard cursor of a kind (0 normal, 1 hand,
    // 2 cross, 3 wait, 4 up, 5 size, 6 size_h, 7 size_v, 8 size_up_left, 9 size_up_right, 10 no,
    // 11 working, 12 Ibeam, 13 open_hand; any other kind is the normal cursor); null only when the
    // platform has none.
    static CCursor* CreateStandard(int kind);

protected:
    // Drops this holder's reference; the last one releases the native cursor and frees the record.
    // The holder is left without a record.
    void Release();

    CSharedData* m_Data;

private:
    static CSharedData* Share(CSharedData* data);
};

// A cursor whose native cursor can be taken out, for code that hands the cursor on to an owner of
// its own.
class CCursorAdapter : public CCursor
{
public:
    using CCursor::CCursor;

    // Takes the native cursor out of the shared record (the other holders are left with none) and
    // lets go of the record; the caller owns the cursor, which is not released. Null without one.
    virtual void* Detach();
};

} // namespace Morvane::GUI
