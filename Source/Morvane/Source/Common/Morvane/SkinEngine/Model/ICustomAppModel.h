#pragma once

// The customisation point of a skin model's factory, as skins' owners and plug-in model files see it:
// custom action types by name, constants the model text reads as defines, and the factory of the
// model's script engine. The plug-in GUI object offers the same interface. Used on the thread that
// builds the skin model, before its text is parsed.

namespace Morvane::AppEngine
{

class IAppScriptEngineFactory;
class ICustomActionFactory;

class ICustomAppModel
{
public:
    // The factory is given the model factory's log. False when the type name is null, empty or taken:
    // the first registration stays and an owned factory is deleted at once.
    virtual bool RegisterActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned) = 0;
    // Replaces or inserts the constant; a null name does nothing.
    virtual bool SetConstant(const char* name, const char* text) = 0;
    virtual ~ICustomAppModel() = default;
    // Not owned; returns the previous one.
    virtual IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) = 0;
};

} // namespace Morvane::AppEngine
