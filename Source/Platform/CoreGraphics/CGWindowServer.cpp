/*
 * Keeps the process's table of windows: their records, stacking order, parent links and pixel
 * stores, under numbers handed out by Create. Order and SetParent change the raw order and the
 * links, and BackToFront works out the visible stack from them afresh on each request, so a
 * changed level needs no reordering. Pixel stores appear when BackingStore is first asked for one,
 * and are replaced when the content size or scale changes. CreateDrawingContext draws into that
 * same memory. World::Windows hands out copies of the records.
 */
#include "Platform/CoreGraphics/CGWindowServer.h"

#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace MvPlatform
{
namespace
{
// Each number in order also has an entry in records, which the at() lookups below depend on;
// Destroy therefore removes a window from both.
struct Server
{
    std::map<int, CGWindowRecord> records;
    // The ordered-in windows, back to front, as they were ordered; Stacking applies the levels
    // and the children on top of it.
    std::vector<int> order;
    // Starts at 1 because 0 stands for no parent.
    int next = 1;
    // The backing stores, made on demand; kept apart from the records, which World::Windows copies.
    std::map<int, cairo_surface_t*> stores;
};

Server& TheServer()
{
    static Server server;
    // The initialiser of this static runs once, so the reset hook is registered a single time
    // however often the server is fetched.
    static const bool hooked = [] {
        // Windows that outlive a reset keep their records; numbering restarts after them.
        World::OnReset([] {
            Server& s = TheServer();
            // The map is sorted, so its last key is the highest number in use: with windows 3 and
            // 7 left, the next one is 8.
            s.next = s.records.empty() ? 1 : s.records.rbegin()->first + 1;
        });
        return true;
    }();
    (void)hooked;
    return server;
}

void Erase(std::vector<int>& list, int number)
{
    list.erase(std::remove(list.begin(), list.end(), number), list.end());
}

bool IsOrderedIn(const Server& s, int number)
{
    return std::find(s.order.begin(), s.order.end(), number) != s.order.end();
}

// Back to front: the window, then its ordered-in children in their order, each with its own.
void AppendWithChildren(const Server& s, int number, std::vector<int>& out)
{
    out.push_back(number);
    for (int ordered : s.order)
    {
        if (s.records.at(ordered).parent == number)
        {
            // The recursion ends because SetParent refuses links that would form a loop.
            AppendWithChildren(s, ordered, out);
        }
    }
}

std::vector<int> BackToFront(const Server& s)
{
    std::vector<int> roots;
    for (int number : s.order)
    {
        const int parent = s.records.at(number).parent;
        // A child whose parent is ordered out stands as a root of its own, otherwise it would
        // vanish from the stack.
        if (parent == 0 || !IsOrderedIn(s, parent))
        {
            roots.push_back(number);
        }
    }
    // Stability keeps the order within a level: 1, 2, 3 with levels 0, 3, 0 becomes 1, 3, 2. Only
    // roots are sorted; children follow their parent whatever their own level.
    std::stable_sort(roots.begin(), roots.end(),
                     [&s](int a, int b) { return s.records.at(a).level < s.records.at(b).level; });
    std::vector<int> out;
    for (int root : roots)
    {
        AppendWithChildren(s, root, out);
    }
    return out;
}
} // namespace

CGWindowLevel CGWindowLevelForKey(CGWindowLevelKey key)
{
    // Our own table, in key order; the screen saver (13) is above every other level.
    static const CGWindowLevel levels[] = {-2147483648, -2147483628, -20, -20, 0, 3, 3, 8, 20, 21,
                                           24, 25, 101, 2147483631, 100, 102, 200, 500, 1500, 2147483620,
                                           -2147483629, 2147483621};
    // The bound comes from the table itself, so it follows when entries are added. Keys outside it
    // get level 0.
    if (key < 0 || key >= static_cast<CGWindowLevelKey>(sizeof(levels) / sizeof(levels[0])))
    {
        return 0;
    }
    return levels[key];
}

namespace CGWindowServer
{

int Create(CGRect frame, CGRect content, unsigned long styleMask)
{
    Server& s = TheServer();
    CGWindowRecord record;
    record.number = s.next++;
    record.frame = frame;
    record.content = content;
    record.styleMask = styleMask;
    // The window is known from here on but is not in the stack until Order puts it there.
    s.records[record.number] = record;
    return record.number;
}

void Destroy(int number)
{
    Server& s = TheServer();
    if (s.records.count(number) == 0)
    {
        return;
    }
    // The links are undone while the record still exists, since SetParent does nothing for an
    // unknown number.
    SetParent(number, 0);
    // Walks a copy, because SetParent removes the child from the very list being read.
    for (int child : std::vector<int>(s.records[number].children))
    {
        SetParent(child, 0);
    }
    Erase(s.order, number);
    s.records.erase(number);
    if (auto store = s.stores.find(number); store != s.stores.end())
    {
        cairo_surface_destroy(store->second);
        s.stores.erase(store);
    }
}

// Null for an unknown number. A map does not move its entries, so the pointer holds until that
// window is destroyed.
CGWindowRecord* Find(int number)
{
    Server& s = TheServer();
    auto found = s.records.find(number);
    return found != s.records.end() ? &found->second : nullptr;
}

void Order(int number, int place, int relativeTo)
{
    Server& s = TheServer();
    CGWindowRecord* record = Find(number);
    if (record == nullptr)
    {
        return;
    }
    // Taking the number out first keeps it from appearing twice. It must also precede the search
    // below, as erasing from a vector invalidates iterators.
    Erase(s.order, number);
    record->visible = place != 0;
    if (place == 0)
    {
        return;
    }
    auto other = relativeTo != number ? std::find(s.order.begin(), s.order.end(), relativeTo) : s.order.end();
    if (other == s.order.end())
    {
        s.order.push_back(number);
        return;
    }
    // Against a window of another level the window goes as near to it as its own level allows:
    // the front of the level under a higher one, the back of it over a lower one.
    const CGWindowLevel otherLevel = s.records.at(*other).level;
    if (otherLevel > record->level)
    {
        // The end of the whole list is enough: the sort by level in BackToFront makes this the
        // front of the window's own level.
        s.order.push_back(number);
    }
    else if (otherLevel < record->level)
    {
        s.order.insert(s.order.begin(), number);
    }
    else
    {
        // In the order 1, 2, 3, placing 4 against 2 gives 1, 2, 4, 3 for a positive place and 1,
        // 4, 2, 3 for a negative one.
        s.order.insert(place > 0 ? other + 1 : other, number);
    }
}

void SetParent(int child, int parent)
{
    Server& s = TheServer();
    CGWindowRecord* record = Find(child);
    if (record == nullptr || (parent != 0 && Find(parent) == nullptr))
    {
        return;
    }
    // Climbs from the new parent to its root. Meeting the child on the way would close a loop, and
    // a window given as its own parent is caught at the first step.
    for (int up = parent; up != 0; up = s.records[up].parent)
    {
        if (up == child)
        {
            return;
        }
    }
    // The parent field and the parent's children list mirror each other, so the old list is
    // cleared before the new link is made.
    if (record->parent != 0)
    {
        Erase(s.records[record->parent].children, child);
    }
    record->parent = parent;
    if (parent != 0)
    {
        s.records[parent].children.push_back(child);
    }
}

std::vector<int> Stacking()
{
    std::vector<int> list = BackToFront(TheServer());
    // The stack is built back to front; callers get the frontmost window first.
    std::reverse(list.begin(), list.end());
    return list;
}

size_t StackPosition(int number)
{
    const std::vector<int> list = BackToFront(TheServer());
    auto at = std::find(list.begin(), list.end(), number);
    // Counts from the back starting at 1, so that 0 can mean not ordered in. In the stack 1, 3, 2
    // window 3 has position 2.
    return at != list.end() ? static_cast<size_t>(at - list.begin()) + 1 : 0;
}

namespace
{
// Whole pixels covering the rectangle, inside a store of that size.
bool PixelBox(const CGRect& rect, int width, int height, int& x0, int& y0, int& x1, int& y1)
{
    // Rounds outwards so that partly covered pixels are included: x 1.2 with width 2 ends at 3.2
    // and gives columns 1 to 3, with x1 = 4 exclusive. The result is false when nothing lies
    // inside the store.
    const CGRect box = CGRectStandardize(rect);
    x0 = std::max(0, static_cast<int>(std::floor(box.origin.x)));
    y0 = std::max(0, static_cast<int>(std::floor(box.origin.y)));
    x1 = std::min(width, static_cast<int>(std::ceil(box.origin.x + box.size.width)));
    y1 = std::min(height, static_cast<int>(std::ceil(box.origin.y + box.size.height)));
    return x0 < x1 && y0 < y1;
}

// Writes straight into the pixel memory, so callers flush the surface before and mark it dirty
// afterwards.
void Fill(cairo_surface_t* store, const CGRect& rect, uint32_t word)
{
    const int width = cairo_image_surface_get_width(store);
    const int height = cairo_image_surface_get_height(store);
    int x0, y0, x1, y1;
    if (!PixelBox(rect, width, height, x0, y0, x1, y1))
    {
        return;
    }
    unsigned char* data = cairo_image_surface_get_data(store);
    const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(store));
    for (int y = y0; y < y1; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::fill(row + x0, row + x1, word);
    }
}

uint32_t Background(const CGWindowRecord& record)
{
    // For a window that is not opaque the word 0 is a fully transparent pixel.
    return record.opaque ? record.background : 0;
}

// The largest store side; a larger window gets no store rather than a huge allocation.
constexpr double kMaxStoreSide = 16384;
} // namespace

CGFloat BackingScale(int number)
{
    const CGWindowRecord* record = Find(number);
    const std::vector<World::Screen> screens = World::Screens();
    if (record == nullptr || screens.empty())
    {
        return 1;
    }
    const double cx = record->content.origin.x + record->content.size.width / 2;
    const double cy = record->content.origin.y + record->content.size.height / 2;
    // Screens lie side by side from x = 0 in list order, and the centre of the content decides.
    // With two screens 1000 wide, a centre at x = 1200 falls on the second; a centre on no screen
    // takes the first one's scale.
    double left = 0;
    for (const World::Screen& screen : screens)
    {
        if (cx >= left && cx < left + screen.width && cy >= 0 && cy < screen.height)
        {
            return screen.backingScale;
        }
        left += screen.width;
    }
    return screens.front().backingScale;
}

cairo_surface_t* BackingStore(int number, bool* fresh)
{
    if (fresh != nullptr)
    {
        *fresh = false;
    }
    Server& s = TheServer();
    const CGWindowRecord* record = Find(number);
    if (record == nullptr)
    {
        return nullptr;
    }
    const CGFloat scale = BackingScale(number);
    const double w = std::round(record->content.size.width * scale);
    const double h = std::round(record->content.size.height * scale);
    // The lookup adds a null entry for a window without a store, which is why the failing paths
    // below erase it again.
    cairo_surface_t*& store = s.stores[number];
    // An unchanged size keeps the store and its pixels. After a change the contents are not
    // carried over, and *fresh tells the caller to draw again.
    if (store != nullptr && cairo_image_surface_get_width(store) == static_cast<int>(w) &&
        cairo_image_surface_get_height(store) == static_cast<int>(h))
    {
        return store;
    }
    // cairo ignores a null surface, so the first call for a window passes through here too.
    cairo_surface_destroy(store);
    store = nullptr;
    // Written as a negated condition so that a NaN size, for which every comparison is false, is
    // refused as well.
    if (!(w >= 1 && h >= 1 && w <= kMaxStoreSide && h <= kMaxStoreSide))
    {
        s.stores.erase(number);
        return nullptr;
    }
    store = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(store) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(store);
        s.stores.erase(number);
        return nullptr;
    }
    cairo_surface_flush(store);
    Fill(store, NSMakeRect(0, 0, w, h), Background(*record));
    cairo_surface_mark_dirty(store);
    if (fresh != nullptr)
    {
        *fresh = true;
    }
    return store;
}

void ClearBackingStore(int number, const std::vector<CGRect>& pixels)
{
    const CGWindowRecord* record = Find(number);
    cairo_surface_t* store = BackingStore(number);
    if (record == nullptr || store == nullptr)
    {
        return;
    }
    cairo_surface_flush(store);
    // The rectangles are in pixels of the store, not in points, and may reach past its edges
    // because Fill clips them.
    for (const CGRect& rect : pixels)
    {
        Fill(store, rect, Background(*record));
    }
    cairo_surface_mark_dirty(store);
}

CGContextRef CreateDrawingContext(int number, CGAffineTransform userToPixels,
                                  const std::vector<CGRect>& clipPixels)
{
    cairo_surface_t* store = BackingStore(number);
    if (store == nullptr)
    {
        return nullptr;
    }
    cairo_surface_flush(store);
    // The context receives the store's own memory, which goes away when BackingStore replaces the
    // store or Destroy drops it. A positive d means that user y grows in the same direction as the
    // pixel rows.
    CGContextRef context = CGWindowContextCreate(
        cairo_image_surface_get_data(store), static_cast<size_t>(cairo_image_surface_get_width(store)),
        static_cast<size_t>(cairo_image_surface_get_height(store)),
        static_cast<size_t>(cairo_image_surface_get_stride(store)), BackingScale(number), userToPixels.d > 0);
    if (context == nullptr)
    {
        return nullptr;
    }
    // The clip is given in pixels: applied under the identity, then the view's mapping is set.
    context->state.ctm = CGAffineTransformIdentity;
    CGContextClipToRects(context, clipPixels.data(), clipPixels.size());
    context->state.ctm = userToPixels;
    return context;
}

} // namespace CGWindowServer

std::vector<CGWindowRecord> World::Windows()
{
    Server& s = TheServer();
    std::vector<CGWindowRecord> out;
    for (int number : CGWindowServer::Stacking())
    {
        out.push_back(s.records.at(number));
    }
    // Windows that are not ordered in follow the stack, in ascending number as the map yields
    // them.
    for (const auto& [number, record] : s.records)
    {
        if (!IsOrderedIn(s, number))
        {
            out.push_back(record);
        }
    }
    return out;
}

} // namespace MvPlatform
