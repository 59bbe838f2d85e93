#pragma once

// The process-wide cache of native fonts: one reference-counted native font per font identity (see
// CFontDescription), shared by every CSharedFont that describes it. Also the default font of the
// system and the registration of font files. AcquireFont and ReleaseFont may come from any thread:
// the manager's recursive lock guards the map for their whole work, and record counts change by
// atomic adds with a full barrier. The fonts themselves belong to the GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Graphics/CFontDescription.h"
#include "Morvane/System/CCriticalSection.h"

#include "Morvane/Core/TCommand.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Morvane::Graphics
{

// One native font shared by all holders of a cache entry.
struct SSharedNativeFont
{
    bool m_Owns = true;
    Core::CEventProvider m_HolderAdded;
    NativeFont m_Font = nullptr;
    std::atomic<std::int32_t> m_Count{1};
};

class CFontManager
{
public:
    CFontManager();
    // Discards every entry, releasing the fonts the records own.
    virtual ~CFontManager();
    CFontManager(const CFontManager&) = delete;
    CFontManager& operator=(const CFontManager&) = delete;

    // The entry's font, one holder more; a new entry with a new native font when none names the
    // same font. A null native font is cached like any other.
    virtual NativeFont AcquireFont(const IFontDescription& description);
    // One holder less for the entry naming the same font; the last one removes the entry and
    // releases its font. Nothing for a font not in the cache.
    virtual void ReleaseFont(const IFontDescription& description);

    // The manager of this loaded image, built on first use and destroyed at exit.
    static CFontManager& GetInstance();

private:
    mutable System::CCriticalSection m_Lock;
    std::unordered_map<CFontDescription, SSharedNativeFont*, CFontDescriptionHash, CFontDescriptionEquals> m_Entries;
};

// A font that borrows its native font from a font manager: fonts with descriptions naming the same
// font share one native font. It gives back exactly the entry it acquired, under the description in
// force at that acquisition, however its description changed since. GUI thread.
class CSharedFont : public IFont
{
public:
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    // The same manager and a copy of the description; nothing acquired yet.
    CSharedFont(const CSharedFont& other);
    CSharedFont& operator=(const CSharedFont&) = delete;
    ~CSharedFont() override;

    IFontDescription& GetDescription() override { return m_Description; }
    const IFontDescription& GetDescription() const override { return m_Description; }
    double GetNativeFontSize(const void* nativeContext) const override;
    IFont* Clone() const override;
    NativeFont GetNativeFont() override;
    NativeFont GetNativeFont() const override;

    // All three copy the given description (CopyFrom).
    virtual void Assign(const CSharedFont& other);
    virtual void SetDescription(const IFontDescription& description);
    virtual void SetFont(const IFont& other);

private:
    void MarkDirty() { m_Dirty = true; }
    void GiveBack() const;

    CFontDescription m_Description;
    CFontManager* m_Manager;
    mutable NativeFont m_NativeFont = nullptr;
    mutable bool m_Dirty = true;
    Core::TCommand<CSharedFont> m_Listener{this, &CSharedFont::MarkDirty};
    // The description of the entry held, null while none is.
    mutable std::unique_ptr<CFontDescription> m_Acquired;
};

// The default font: a shared font on the system UI font, held in the cache for the life of the
// process, and its description.
IFont& GetDefaultFont();
const IFontDescription& GetDefaultFontDescription();

// Registers a font file (UTF-8 path) with the process, so that descriptions can name its family;
// false when the path or the file is refused. Registrations are counted per path: the file stays
// registered until each successful registration has been matched by an unregistration, so two
// skins that load the same font never take it from each other. An unregistration of a path that is
// not registered does nothing. Any thread; a lock guards the counts.
bool RegisterFontFile(const char* path);
void UnregisterFontFile(const char* path);

} // namespace Morvane::Graphics
