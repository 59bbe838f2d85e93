#include "Platform/CoreGraphics/CGWindowServer.h"

#include "Platform/World/World.h"

#include <algorithm>
#include <map>

namespace MvPlatform
{
namespace
{
struct Server
{
    std::map<int, CGWindowRecord> records;
    // The ordered-in windows, back to front, as they were ordered; Stacking applies the levels
    // and the children on top of it.
    std::vector<int> order;
    int next = 1;
};

Server& TheServer()
{
    static Server server;
    static const bool hooked = [] {
        // Windows that outlive a reset keep their records; numbering restarts after them.
        World::OnReset([] {
            Server& s = TheServer();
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
        if (parent == 0 || !IsOrderedIn(s, parent))
        {
            roots.push_back(number);
        }
    }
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
    SetParent(number, 0);
    for (int child : std::vector<int>(s.records[number].children))
    {
        SetParent(child, 0);
    }
    Erase(s.order, number);
    s.records.erase(number);
}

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
        s.order.push_back(number);
    }
    else if (otherLevel < record->level)
    {
        s.order.insert(s.order.begin(), number);
    }
    else
    {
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
    for (int up = parent; up != 0; up = s.records[up].parent)
    {
        if (up == child)
        {
            return;
        }
    }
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
    std::reverse(list.begin(), list.end());
    return list;
}

size_t StackPosition(int number)
{
    const std::vector<int> list = BackToFront(TheServer());
    auto at = std::find(list.begin(), list.end(), number);
    return at != list.end() ? static_cast<size_t>(at - list.begin()) + 1 : 0;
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
