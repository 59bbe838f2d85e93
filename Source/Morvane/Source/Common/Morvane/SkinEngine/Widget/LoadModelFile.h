#pragma once

#include <functional>

// Building a skin model from a model file: a QSML document whose root is "MODEL" and which defines
// model objects (parameters, formulas, curves, actions, scripts) without any window. The plug-in model
// builds its additional model files with LoadModelFile; the plug-in layer's loader of its main model
// file runs its own steps inside the same frame (RunModelFileLoad).
//
// Threads: everything runs on the calling thread, which must be the thread that owns the model (its
// timer provider and invoker): the process-wide message-loop thread for the plug-in's models.

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::AppEngine
{

class CSkinModelFactory;
class ISkinModel;

// A product's hook into the factory of a model file, called with the factory and the file's path
// before anything is parsed, so that it can register its own action types or constants.
using ModelFactoryHook = void (*)(CSkinModelFactory* factory, const char* path);

// Creates a parser and a model factory for the model (with no parent), calls the hook when given,
// pre-parses the file (the identifiers it refers to are kept in the model's referenced-identifier
// filter, and no "*" joins them) and then parses and builds it. True when the file was parsed and
// built. Every parse and build message goes to the log; on failure "Fatal error: model parsing failed"
// is among them, and what was built before the failure stays in the model.
bool LoadModelFile(const char* path, ISkinModel& model, Core::IMessageLog& log, ModelFactoryHook hook);

// The frame of every model file load: creates a parser and a factory for the model, runs the steps with
// the factory and destroys the factory, then the parser; the result is that of the steps. No exception
// leaves it: one raised by the steps (a product hook, a throwing allocation, the parser) destroys the
// factory and the parser, logs "Fatal error: model parsing failed" as an error and answers false, and
// what was built before stays in the model.
bool RunModelFileLoad(ISkinModel& model, Core::IMessageLog& log,
                      const std::function<bool(CSkinModelFactory& factory)>& steps);

} // namespace Morvane::AppEngine
