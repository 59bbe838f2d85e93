#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"

namespace Morvane::Audio::PluginHost::detail
{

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

std::uint32_t HashKeyText(const char*)
{
    return 0;
}

CDirectoryMenuHolder* AcquireDirectoryMenu(const Containers::IConstNamedAttributes& attributes,
                                           Core::CCharString& key)
{
    key = AppEngine::CDirectoryMenuBuilder::GetCacheKey(attributes);
    return nullptr;
}

std::size_t GetDirectoryMenuCount()
{
    return 0;
}

void ReleaseDirectoryMenusForTesting() {}

} // namespace Morvane::Audio::PluginHost::detail
