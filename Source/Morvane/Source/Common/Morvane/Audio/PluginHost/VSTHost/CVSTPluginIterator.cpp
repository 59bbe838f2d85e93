#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"

namespace Morvane::Audio::VSTHost
{

CVSTPluginIterator::CVSTPluginIterator(const char* path) : m_Current("", path, 0), m_Shell(path) {}

bool CVSTPluginIterator::IsEnd() const
{
    return m_Shell.IsDone();
}

CVSTPluginIterator& CVSTPluginIterator::Finish()
{
    m_Shell.Close();
    return *this;
}

CVSTPluginIterator& CVSTPluginIterator::Start()
{
    m_Shell.Start();
    return *this;
}

CVSTPluginIterator& CVSTPluginIterator::Next()
{
    m_Shell.Next();
    return *this;
}

const PluginHost::IAudioPluginPropertyValueFactory& CVSTPluginIterator::GetCurrent() const
{
    m_Current.SetPlugin(m_Shell.GetUniqueID(), m_Shell.GetName());
    return m_Current;
}

} // namespace Morvane::Audio::VSTHost
