#pragma once

// The skin action types of plug-in hosting, entered into the plug-in layer's list of action types
// (Audio/Plugin/PluginActionFactories.h) so that every editor object of the image registers them with
// its skin: "load_plugin_action" (CLoadAudioPluginActionFactory) and "capture_plugin_impulse_action"
// (CCapturePluginAsImpulseActionFactory). The product code calls the registration once at start-up,
// before any editor exists.
//
// Threads: the main thread.

namespace Morvane::Audio::PluginHost
{

// Lists both types; calling it again changes nothing (each type is listed once).
void RegisterPluginHostActionFactories();

} // namespace Morvane::Audio::PluginHost
