#pragma once

// The skin action types that the editor object registers with its skin's model factory at each
// connection: a process-wide list of type names, each with a maker of a new factory. Layers above the
// plug-in layer (the plug-in hosting layer) enter their types through the product code at start-up, so
// that the editor object offers them without including those layers. Each image that links the
// framework has its own list.
//
// Threads: the main thread only, at start-up and while editors connect; the list is not locked.

#include "Morvane/Core/CCharString.h"

#include <vector>

namespace Morvane::Core
{
class ICapture;
class ICommand;
} // namespace Morvane::Core

namespace Morvane::AppEngine
{
class ICustomActionFactory;
}

namespace Morvane::Audio::Plugin
{

// A new factory owned by the caller, made with the editor's change group (opened and closed around a
// change) and change command (run when a tracked value changed); neither is owned, both outlive the
// factory.
using ActionFactoryMaker = AppEngine::ICustomActionFactory* (*)(Core::ICapture* changeGroup,
                                                                 Core::ICommand* changeCommand);

struct ActionFactoryType
{
    Core::CCharString typeName;
    ActionFactoryMaker maker;
};

// Lists the type with its maker, or replaces the maker of a type already listed: each type is listed
// once. A null or empty name or a null maker is ignored.
void AddActionFactoryType(const char* typeName, ActionFactoryMaker maker);
// Removes the type from the list; nothing when it is not listed.
void RemoveActionFactoryType(const char* typeName);
// The listed types in the order they were first added.
const std::vector<ActionFactoryType>& GetActionFactoryTypes();

} // namespace Morvane::Audio::Plugin
