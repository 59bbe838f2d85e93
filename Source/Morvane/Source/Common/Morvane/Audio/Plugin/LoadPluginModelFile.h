#pragma once

#include "Morvane/Audio/Plugin/AudioPluginCreationInfo.h"

namespace Morvane::Core
{
class ICommand;
class IMessageLog;
} // namespace Morvane::Core

namespace Morvane::AppEngine
{
class CSkinModel;
class ISkinModel;
} // namespace Morvane::AppEngine

namespace Morvane::Audio::Plugin
{

class IPluginGUIConnections;

// Builds the plug-in's main model file into the model, so that the file can use the "PLUGIN_"
// constants, the plug-in's published objects and the objects of the plug-in's other models (under
// their model's name). In this order: the constants are defined, the hook (when given) is called with
// the factory and the path, the file is pre-parsed, only the plug-in objects it refers to are
// published (listeners 1 and 2, polling off), the exposed objects of the other models that it refers
// to are added not owned, and the file is parsed and built with every identifier passing the filter.
// True when it was parsed and built. A failed pre-parse publishes nothing and stops; a failed full
// pass logs "Fatal error: model parsing failed"; so does an exception, which goes no further; what was
// built before a failure stays in the model.
//
// The other models, when given, must outlive the model's use of their objects, or be dropped from it
// first. Threads: runs on the thread of the model's timer provider and invoker (the process-wide
// message-loop thread for the plug-in), where the other models live too.
bool LoadPluginModelFile(const char* path, AppEngine::CSkinModel& model,
                         const IPluginGUIConnections& connections, Core::IMessageLog& log,
                         Core::ICommand* listener1, Core::ICommand* listener2,
                         AppEngine::ISkinModel* otherModel1, AppEngine::ISkinModel* otherModel2,
                         ExtendModelFactoryFunction hook);

} // namespace Morvane::Audio::Plugin
