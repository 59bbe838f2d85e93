#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"

#include <string>
#include <unordered_map>

namespace Morvane::Audio::PluginHost::detail
{

namespace
{

constexpr std::uint32_t kFNVOffsetBasis = 0x811c9dc5u;
constexpr std::uint32_t kFNVPrime = 16777619u;

struct DirectoryMenuKeyHash
{
    std::size_t operator()(const std::string& key) const { return HashKeyText(key.c_str()); }
};

using DirectoryMenuMap = std::unordered_map<std::string, CDirectoryMenuHolder*, DirectoryMenuKeyHash>;

DirectoryMenuMap& DirectoryMenus()
{
    static DirectoryMenuMap table = []
    {
        DirectoryMenuMap made;
        made.max_load_factor(1.0f);
        return made;
    }();
    return table;
}

void ReleaseDirectoryMenuEntries()
{
    // Moved out first: a holder's last release runs its menu's teardown, which must find a table
    // that no longer lists it.
    DirectoryMenuMap entries;
    entries.swap(DirectoryMenus());
    DirectoryMenus().max_load_factor(1.0f);
    for (auto& entry : entries)
    {
        entry.second->Release();
    }
}

// Releases the table's references when the image unloads or the process exits. Made once the first
// menu exists, so that it is destroyed before whatever the platform made for that menu on first use
// (static destruction runs in reverse order of construction): the menus release their native
// objects while those are still there. A static object rather than an atexit handler, so that the
// release belongs to this image and runs at its unloading.
class CDirectoryMenusRelease
{
public:
    CDirectoryMenusRelease() = default;
    CDirectoryMenusRelease(const CDirectoryMenusRelease&) = delete;
    CDirectoryMenusRelease& operator=(const CDirectoryMenusRelease&) = delete;
    ~CDirectoryMenusRelease() { ReleaseDirectoryMenuEntries(); }
};

void ReleaseDirectoryMenusAtExit()
{
    static const CDirectoryMenusRelease release;
}

} // namespace

CDirectoryMenuHolder::CDirectoryMenuHolder(const Containers::IConstNamedAttributes& attributes)
{
    m_Builder.ReadAttributes(attributes);
    m_Builder.SetCheckMark(false);
}

CDirectoryMenuHolder::~CDirectoryMenuHolder()
{
    m_Builder.Disconnect();
}

void CDirectoryMenuHolder::Release()
{
    if (--m_References == 0)
    {
        delete this;
    }
}

std::uint32_t HashKeyText(const char* text)
{
    std::uint32_t hash = kFNVOffsetBasis;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c)
    {
        hash ^= static_cast<std::uint32_t>(static_cast<unsigned char>(*c));
        hash *= kFNVPrime;
    }
    return hash;
}

CDirectoryMenuHolder* AcquireDirectoryMenu(const Containers::IConstNamedAttributes& attributes,
                                           Core::CCharString& key)
{
    key = AppEngine::CDirectoryMenuBuilder::GetCacheKey(attributes);
    DirectoryMenuMap& table = DirectoryMenus();
    const std::string text(key.GetString());
    auto found = table.find(text);
    if (found != table.end())
    {
        found->second->AddRef();
        return found->second;
    }
    // One reference for the table, one for the caller.
    auto* holder = new CDirectoryMenuHolder(attributes);
    table.emplace(text, holder);
    ReleaseDirectoryMenusAtExit();
    holder->AddRef();
    return holder;
}

std::size_t GetDirectoryMenuCount()
{
    return DirectoryMenus().size();
}

void ReleaseDirectoryMenusForTesting()
{
    ReleaseDirectoryMenuEntries();
}

} // namespace Morvane::Audio::PluginHost::detail
