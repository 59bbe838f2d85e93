#include "Morvane/Audio/PluginHost/AUHost/CAUPresetFile.h"

namespace Morvane::Audio::AUHost
{

CAUPresetFile::CAUPresetFile(MvPlatform::AudioUnit unit) : m_Unit(unit) {}

bool CAUPresetFile::Load(const char*) { return false; }

bool CAUPresetFile::Save(const char*) { return false; }

} // namespace Morvane::Audio::AUHost
