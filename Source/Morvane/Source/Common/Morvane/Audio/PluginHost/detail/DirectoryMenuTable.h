#pragma once

// The process-wide table of "Select" directory menus that load-plug-in actions share: actions whose
// "directories", "file_types" and "root_path" give the same builder key list the same files, so every
// action of every skin and instance of the process uses one menu and builder for them. Entries live for
// the process; counts are not atomic: main thread only.

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CDirectoryMenuBuilder.h"
#include "Morvane/GUI/CMenu.h"

#include <cstddef>
#include <cstdint>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Audio::PluginHost::detail
{

// One shared "Select" menu and the builder that fills it; deleted with its last reference.
class CDirectoryMenuHolder
{
public:
    static constexpr const char* kMenuTitle = "Select";

    // The builder reads the attributes and leaves its items unchecked. One reference, the caller's.
    explicit CDirectoryMenuHolder(const Containers::IConstNamedAttributes& attributes);
    CDirectoryMenuHolder(const CDirectoryMenuHolder&) = delete;
    CDirectoryMenuHolder& operator=(const CDirectoryMenuHolder&) = delete;

    void AddRef() { ++m_References; }
    void Release();
    int GetReferenceCount() const { return m_References; }

    GUI::CMenu& GetMenu() { return m_Menu; }
    AppEngine::CDirectoryMenuBuilder& GetBuilder() { return m_Builder; }

private:
    ~CDirectoryMenuHolder();

    int m_References = 1;
    GUI::CMenu m_Menu{kMenuTitle};
    AppEngine::CDirectoryMenuBuilder m_Builder{m_Menu};
};

// The 32-bit FNV-1a hash of the text's bytes (offset basis 0x811c9dc5, prime 16777619).
std::uint32_t HashKeyText(const char* text);

// The shared holder for the attributes' builder key (stored in key), made and entered into the table
// when new; answers it with one more reference, the caller's.
CDirectoryMenuHolder* AcquireDirectoryMenu(const Containers::IConstNamedAttributes& attributes,
                                           Core::CCharString& key);

// The table's size; and, for tests, dropping the table's references so that leak checks between tests
// see no menus (the next use starts a new table).
std::size_t GetDirectoryMenuCount();
void ReleaseDirectoryMenusForTesting();

} // namespace Morvane::Audio::PluginHost::detail
