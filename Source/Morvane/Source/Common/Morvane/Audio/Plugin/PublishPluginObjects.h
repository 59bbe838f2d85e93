#pragma once

namespace Morvane::Core
{
class ICommand;
} // namespace Morvane::Core

namespace Morvane::AppEngine
{
class CSkinModel;
class ISkinModelExposure;
} // namespace Morvane::AppEngine

namespace Morvane::Audio::Plugin
{

class IPluginGUIConnections;

// Publishes a plug-in instance's objects into a skin model under the fixed "dsp." and "midi."
// identifiers that skins and model files bind to: the DSP description values, the DSP state, every
// input and output parameter, string, curve, surface and custom property (each with its ".paused"
// switch), the last received CC message and every MIDI CC setting. The editor and the plug-in model
// call it after a file's pre-parse and before its full parse.
//
// Only identifiers the filter exposes are created at all (null exposes everything), and the filter is
// tested before anything is built, so a skin pays only for what it refers to; "midi.last_message"
// alone is published whenever there is a MIDI controller. Everything created (proxies, wrappers,
// listener connections) is handed to the model, which frees it when it is cleared; nothing is kept
// here. The add results are ignored: a duplicate identifier is the model's to report.
//
// Listeners (each may be null) are connected to the value-changed events of the published objects:
// listeners 1 and 2 to every input object (a parameter of type 3 only to listener 1), to the value
// items of its metadata and to every CC setting value; listener 3 to the input CC settings, listener 4
// to the output ones. The polling flag goes to every parameter proxy created.
//
// Threads: runs on the thread that owns the model. Every object that follows a value of the plug-in
// core sits behind a timer proxy on the model's timer provider, so skin-side reads, the notifications
// and the listeners run on that provider's thread while the core writes on its own threads.
void PublishPluginObjects(AppEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                          AppEngine::ISkinModelExposure* filter, Core::ICommand* listener1,
                          Core::ICommand* listener2, Core::ICommand* listener3, Core::ICommand* listener4,
                          bool polling);

} // namespace Morvane::Audio::Plugin
