/*
 * Caches native fonts under their descriptions, lets shared fonts borrow them, and counts font
 * file registrations per path. A CSharedFont acquires nothing until its native font is asked for;
 * a change of its description merely sets a flag, and the next request trades the old entry for
 * the new one. The manager counts the holders of each entry under its lock and drops the entry
 * with the last of them. Shared fonts keep a plain pointer to their manager and call it when
 * destroyed, so the manager has to outlive them.
 */
#include "Morvane/Graphics/CFontManager.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Graphics/CFont.h"
#include "Platform/CoreText/CoreText.h"

#include <cstring>
#include <map>
#include <string>

using namespace MvPlatform;

namespace Morvane::Graphics
{
namespace
{

// The system UI font, made once: every request returns it with one reference more.
class CUIFontHolder
{
public:
    CUIFontHolder() { m_Record.m_Font = CTFontCreateUIFontForLanguage(kCTFontUIFontSystem, 0, nullptr); }
    ~CUIFontHolder() { ReleaseNativeFont(m_Record.m_Font); }
    CUIFontHolder(const CUIFontHolder&) = delete;
    CUIFontHolder& operator=(const CUIFontHolder&) = delete;

    NativeFont Retained() const
    {
        return m_Record.m_Font != nullptr ? CFRetain(m_Record.m_Font) : nullptr;
    }

private:
    SSharedNativeFont m_Record;
};

// The default shared font, described by the UI font and fetched once, so the cache keeps its entry.
class CDefaultFont
{
public:
    CDefaultFont(CFontManager& manager, const CUIFontHolder& uiFont)
        : m_Font(manager, CFont(uiFont.Retained()).GetDescription())
    {
        // Construction alone acquires nothing; this call makes the default font a holder, so
        // clones that come and go never bring the count to 0.
        m_Font.GetNativeFont();
    }

    CSharedFont& Font() { return m_Font; }

private:
    CSharedFont m_Font;
};

bool ChangeRegistration(const char* path, bool registering)
{
    if (path == nullptr)
    {
        return false;
    }
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path),
                                                           static_cast<CFIndex>(std::strlen(path)), false);
    // CFRelease must not be given null, so a path that yields no URL leaves here.
    if (url == nullptr)
    {
        return false;
    }
    const bool changed = registering
                             ? CTFontManagerRegisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr)
                             : CTFontManagerUnregisterFontsForURL(url, kCTFontManagerScopeProcess, nullptr);
    CFRelease(url);
    return changed;
}
} // namespace

CFontManager::CFontManager() = default;

CFontManager::~CFontManager()
{
    Core::CAutoLock guard(m_Lock);
    // Entries go whatever their count is; m_Owns decides about the native font alone, the record
    // is deleted either way.
    for (auto& entry : m_Entries)
    {
        if (entry.second->m_Owns)
        {
            ReleaseNativeFont(entry.second->m_Font);
        }
        delete entry.second;
    }
    m_Entries.clear();
}

NativeFont CFontManager::AcquireFont(const IFontDescription& description)
{
    Core::CAutoLock guard(m_Lock);
    CFontDescription key(description);
    auto found = m_Entries.find(key);
    if (found != m_Entries.end())
    {
        // A new record starts at 1 for its first holder, so the count is raised just for an entry
        // that was found: two acquisitions of one description give 1, then 2.
        found->second->m_Count.fetch_add(1, std::memory_order_seq_cst);
        found->second->m_HolderAdded.Notify();
        return found->second->m_Font;
    }
    CFont made(description);
    auto* record = new SSharedNativeFont();
    // The record has m_Owns set from the start, so from here on it is the record's removal that
    // releases this font.
    record->m_Font = made.DetachNativeFont();
    m_Entries.emplace(std::move(key), record);
    return record->m_Font;
}

void CFontManager::ReleaseFont(const IFontDescription& description)
{
    Core::CAutoLock guard(m_Lock);
    auto found = m_Entries.find(CFontDescription(description));
    if (found == m_Entries.end())
    {
        return;
    }
    // Taken out of the iterator, which the erase below invalidates while the record is still
    // needed.
    SSharedNativeFont* record = found->second;
    // The entry goes before the count can reach 0, so that no lookup finds a dying record.
    if (record->m_Count.load(std::memory_order_seq_cst) == 1)
    {
        m_Entries.erase(found);
    }
    // fetch_sub returns the count before the subtraction: 1 means the last holder has left, while
    // 2 leaves the record in the map with one holder.
    if (record->m_Count.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        if (record->m_Owns)
        {
            ReleaseNativeFont(record->m_Font);
        }
        delete record;
    }
}

CFontManager& CFontManager::GetInstance()
{
    static CFontManager manager;
    return manager;
}

CSharedFont::CSharedFont(CFontManager& manager) : m_Manager(&manager)
{
    m_Description.GetChangeEvent().Connect(&m_Listener);
}

CSharedFont::CSharedFont(CFontManager& manager, const IFontDescription& description)
    : m_Description(description), m_Manager(&manager)
{
    m_Description.GetChangeEvent().Connect(&m_Listener);
}

// The held entry is deliberately not copied: the copy would otherwise give back a reference it
// never acquired.
CSharedFont::CSharedFont(const CSharedFont& other) : CSharedFont(*other.m_Manager, other.m_Description) {}

CSharedFont::~CSharedFont()
{
    GiveBack();
    m_Description.GetChangeEvent().DisconnectAll(&m_Listener);
}

void CSharedFont::GiveBack() const
{
    // m_Acquired tells whether an entry is held, not m_NativeFont, because a null native font is
    // cached and counted too.
    if (m_Acquired != nullptr)
    {
        m_Manager->ReleaseFont(*m_Acquired);
        m_Acquired.reset();
        m_NativeFont = nullptr;
    }
}

double CSharedFont::GetNativeFontSize(const void*) const
{
    NativeFont font = GetNativeFont();
    return font != nullptr ? CTFontGetSize(static_cast<CTFontRef>(font)) : 0.0;
}

IFont* CSharedFont::Clone() const
{
    return new CSharedFont(*this);
}

NativeFont CSharedFont::GetNativeFont()
{
    // The cast selects the const overload; without it this method would call itself forever.
    return static_cast<const CSharedFont&>(*this).GetNativeFont();
}

NativeFont CSharedFont::GetNativeFont() const
{
    if (m_Dirty)
    {
        // Has to come before m_Acquired is overwritten: after a change from A to B it releases A,
        // and only then is B acquired. The pointer handed out for A is no longer held by this font
        // afterwards.
        GiveBack();
        m_NativeFont = m_Manager->AcquireFont(m_Description);
        m_Acquired = std::make_unique<CFontDescription>(m_Description);
        // Cleared last, so that an acquisition that throws is tried again on the next call.
        m_Dirty = false;
    }
    return m_NativeFont;
}

void CSharedFont::Assign(const CSharedFont& other)
{
    m_Description.CopyFrom(other.GetDescription());
}

void CSharedFont::SetDescription(const IFontDescription& description)
{
    m_Description.CopyFrom(description);
}

void CSharedFont::SetFont(const IFont& other)
{
    m_Description.CopyFrom(other.GetDescription());
}

// Every caller gets the same object, so a change to its description reaches them all; clone it
// before altering it.
IFont& GetDefaultFont()
{
    // Built in this order and destroyed in the reverse one: the default font gives its entry back
    // to a manager that still exists.
    static CFontManager& manager = CFontManager::GetInstance();
    static const CUIFontHolder uiFont;
    static CDefaultFont defaultFont(manager, uiFont);
    return defaultFont.Font();
}

const IFontDescription& GetDefaultFontDescription()
{
    return GetDefaultFont().GetDescription();
}

namespace
{
// How many times each path is registered: the registration is the process's, shared by every skin
// of every editor, so it is made on the first registration and taken back only by the last.
struct SFontFileRegistrations
{
    System::CCriticalSection m_Lock;
    std::map<std::string, int> m_Counts;
};

SFontFileRegistrations& Registrations()
{
    static SFontFileRegistrations registrations;
    return registrations;
}
} // namespace

bool RegisterFontFile(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    SFontFileRegistrations& registrations = Registrations();
    Core::CAutoLock guard(registrations.m_Lock);
    // The lookup inserts a count of 0 for a new path, which is why a refused registration must
    // erase the entry again.
    int& count = registrations.m_Counts[path];
    if (count == 0 && !ChangeRegistration(path, true))
    {
        registrations.m_Counts.erase(path);
        return false;
    }
    ++count;
    return true;
}

void UnregisterFontFile(const char* path)
{
    if (path == nullptr)
    {
        return;
    }
    SFontFileRegistrations& registrations = Registrations();
    Core::CAutoLock guard(registrations.m_Lock);
    const auto found = registrations.m_Counts.find(path);
    if (found == registrations.m_Counts.end())
    {
        return;
    }
    // Two registrations of a path reach the system once: the first unregistration takes the count
    // from 2 to 1 and stops here, the second reaches 0 and withdraws the file.
    if (--found->second == 0)
    {
        registrations.m_Counts.erase(found);
        ChangeRegistration(path, false);
    }
}

} // namespace Morvane::Graphics
