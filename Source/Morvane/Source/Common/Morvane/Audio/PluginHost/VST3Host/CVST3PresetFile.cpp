#include "Morvane/Audio/PluginHost/VST3Host/CVST3PresetFile.h"

#include "Morvane/Audio/PluginHost/detail/UserPresetFolder.h"
#include "Platform/VST3/PresetFile.h"
#include "Platform/VST3/Streams.h"

#include <cstdio>
#include <cstring>

namespace Morvane::Audio::VST3Host
{

using namespace MvPlatform;

CVST3PresetFile::CVST3PresetFile(const TUID classId, IComponent* component, IEditController* controller)
    : m_Component(component), m_Controller(controller)
{
    std::memcpy(m_ClassId, classId, sizeof(TUID));
    m_DefaultFolder = PluginHost::detail::DefaultUserPresetFolder();
}

void CVST3PresetFile::Detach()
{
    m_Component = nullptr;
    m_Controller = nullptr;
}

bool CVST3PresetFile::Load(const char* path)
{
    if (path == nullptr)
    {
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return false;
    }
    // The stream owns the file from here and closes it at its release.
    auto* stream = new FileStream(file);
    const bool loaded =
        m_Component != nullptr && PresetFile::loadPreset(stream, m_ClassId, m_Component, m_Controller);
    stream->release();
    return loaded;
}

bool CVST3PresetFile::Save(const char* path)
{
    if (path == nullptr || m_Component == nullptr)
    {
        return false;
    }
    // The whole file is made in memory first: opening for writing empties the file, which must not
    // happen for a plug-in that cannot give its state.
    auto* contents = new MemoryStream;
    bool saved = PresetFile::savePreset(contents, m_ClassId, m_Component, m_Controller);
    std::FILE* file = saved ? std::fopen(path, "wb") : nullptr;
    if (file != nullptr)
    {
        auto* stream = new FileStream(file);
        int32 written = 0;
        saved = stream->write(const_cast<char*>(contents->getData()), static_cast<int32>(contents->getSize()),
                              &written) == kResultOk &&
                written == contents->getSize();
        // A failed flush or close is a failed save: a truncated file is not a saved one.
        saved = stream->closeFile() && saved;
        stream->release();
    }
    contents->release();
    return saved && file != nullptr;
}

} // namespace Morvane::Audio::VST3Host
