#pragma once

#include "Morvane/AppEngineAngelScript/IScriptLoader.h"
#include "Morvane/Core/IDisconnect.h"

// The script engine of one skin model, as the model and its factory see it. The model creates it on
// first use through its IAppScriptEngineFactory, owns it and disconnects it when it is emptied. Every
// operation runs on the thread that owns the skin model.

namespace Morvane::Core
{
class IMessageLog;
} // namespace Morvane::Core

namespace Morvane::Runtime
{
class IConstDynamicObjectsDictionary;
} // namespace Morvane::Runtime

namespace Morvane::AppEngine
{

class IAppScriptEngine : public virtual Core::IDisconnect, public virtual IScriptLoader
{
public:
    // Disconnect (of IDisconnect) unbinds the scripts from the model objects and releases everything.
    ~IAppScriptEngine() override = default;
    // Chooses the script class of an object; true when the id had no class chosen yet.
    virtual bool SetObjectClass(const char* objectId, const char* className) = 0;
    // Declares one script class per objects group of the dictionary.
    virtual bool DeclareModelClasses(const Runtime::IConstDynamicObjectsDictionary& objects,
                                     Core::IMessageLog* log) = 0;
    // Binds one global script variable per top-level identifier component of the dictionary.
    virtual bool BindVariables(const Runtime::IConstDynamicObjectsDictionary& objects) = 0;
    // The log that receives the errors of the scripts while they run outside any loading (the skin
    // model's own message log), or null; not owned, it must outlive the engine or be replaced first.
    virtual void SetRunTimeMessageLog(Core::IMessageLog* log) = 0;
};

} // namespace Morvane::AppEngine
