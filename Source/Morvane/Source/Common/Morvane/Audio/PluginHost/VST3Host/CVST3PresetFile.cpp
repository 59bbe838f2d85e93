#include "Morvane/Audio/PluginHost/VST3Host/CVST3PresetFile.h"

#include "Morvane/Audio/PluginHost/detail/UserPresetFolder.h"
#include "Morvane/Core/AtomicFileSave.h"
#include "Morvane/Core/RegularFile.h"
#include "Platform/VST3/PresetFile.h"
#include "Platform/VST3/Streams.h"

#include <cstddef>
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
    m_FailureReason.clear();
    if (path == nullptr)
    {
        m_FailureReason = "no file";
        return false;
    }
    // Read as a regular file only: a FIFO, a device or a folder is refused at once.
    std::FILE* file = Core::OpenRegularFileForReading(path);
    if (file == nullptr)
    {
        m_FailureReason = "it cannot be opened as a regular file";
        return false;
    }
    // The stream owns the file from here and closes it at its release.
    auto* stream = new FileStream(file);
    const bool loaded =
        m_Component != nullptr && PresetFile::loadPreset(stream, m_ClassId, m_Component, m_Controller);
    stream->release();
    if (!loaded)
    {
        m_FailureReason = m_Component == nullptr
                              ? "the plug-in is gone"
                              : "it is no preset of this plug-in, or the plug-in refused it";
    }
    return loaded;
}

bool CVST3PresetFile::Save(const char* path)
{
    m_FailureReason.clear();
    if (path == nullptr || m_Component == nullptr)
    {
        m_FailureReason = path == nullptr ? "no file" : "the plug-in is gone";
        return false;
    }
    // The whole file is made in memory first, and replaces the previous one only once written whole:
    // neither a plug-in that cannot give its state nor a full disk may cost an existing file.
    auto* contents = new MemoryStream;
    bool saved = PresetFile::savePreset(contents, m_ClassId, m_Component, m_Controller);
    if (!saved)
    {
        m_FailureReason = "the plug-in did not give its state";
    }
    else
    {
        saved = Core::SaveFileAtomically(path, contents->getData(),
                                         static_cast<std::size_t>(contents->getSize()), m_FailureReason);
    }
    contents->release();
    return saved;
}

} // namespace Morvane::Audio::VST3Host
