#pragma once

namespace Morvane::Containers
{
class IConstNamedAttributes;
} // namespace Morvane::Containers

namespace Morvane::Audio::Plugin
{

// A state stream's named attributes say what the plug-in state is written for; a preset leaves out
// what belongs to the session only (the editor's zoom, the current preset's path).
constexpr const char* kStateContextAttribute = "ApplicativeContext";
constexpr const char* kPresetStateContext = "Preset";

// True when the attributes name the preset context.
bool IsPresetContext(const Containers::IConstNamedAttributes* attributes);

} // namespace Morvane::Audio::Plugin
