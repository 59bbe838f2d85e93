#pragma once

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/Core/PathList.h"
#include "Morvane/DataModel/IAppModelConnect.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/IDynamicObject.h"

// The skin actions that ACTION elements of a skin's model declare by type: the action and factory
// contract; an action sees the model through IAppModelConnect while it connects. Actions resolve the objects their
// attributes name once, when connected, and check every resolved pointer before they use it. Everything
// here runs on the thread that builds and drives the skin model.

namespace Morvane::AppEngine
{

class ICustomAction : public virtual Core::ICommand
{
public:
    ~ICustomAction() override = default;
    // The log is not owned and may be null; answers the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // Resolves every identifier attribute; true when everything the action needs was found.
    virtual bool Connect(IAppModelConnect& model) = 0;
    // Forgets every resolved object; the action can be connected again.
    virtual void Disconnect() = 0;
};

// The base of the concrete actions: keeps the log they write their errors to (nothing when null).
class CBaseCustomAction : public virtual ICustomAction
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

protected:
    Core::IMessageLog* GetMessageLog() const { return m_MessageLog; }

private:
    Core::IMessageLog* m_MessageLog = nullptr;
};

class ICustomActionFactory
{
public:
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    // A new action owned by the caller, or null.
    virtual ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) = 0;
    virtual ~ICustomActionFactory() = default;
};

class CBaseCustomActionFactory : public virtual ICustomActionFactory
{
public:
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;

protected:
    Core::IMessageLog* GetMessageLog() const { return m_MessageLog; }

private:
    Core::IMessageLog* m_MessageLog = nullptr;
};

// The kinds of object an action asks for, each with the word its wrong-type message uses.
namespace CustomActionKinds
{
struct WritableString
{
    using Interface = ModelDynamicObjects::String;
    static const char* Word() { return "writable string"; }
    static const char* InterfaceId();
};
struct WritableParameter
{
    using Interface = ModelDynamicObjects::Param;
    static const char* Word() { return "writable parameter"; }
    static const char* InterfaceId();
};
struct String
{
    using Interface = ModelDynamicObjects::ConstString;
    static const char* Word() { return "string"; }
    static const char* InterfaceId();
};
// The file path string of the object load and save actions.
struct ObjectPath
{
    using Interface = ModelDynamicObjects::ConstString;
    static const char* Word() { return "object"; }
    static const char* InterfaceId();
};
struct Parameter
{
    using Interface = ModelDynamicObjects::ConstParam;
    static const char* Word() { return "parameter"; }
    static const char* InterfaceId();
};
// The model's "alive" parameter.
struct AliveObject
{
    using Interface = ModelDynamicObjects::Param;
    static const char* Word() { return "object"; }
    static const char* InterfaceId();
};
struct Action
{
    using Interface = DataModel::Objects::IConstAction;
    static const char* Word() { return "action"; }
    static const char* InterfaceId();
};
} // namespace CustomActionKinds

// Finds the object and its interface; logs the identifier's failure when a log is given. The result is
// stored (null on failure); false when it was not resolved.
void* ResolveCustomActionObject(IAppModelConnect& model, const char* id, const char* interfaceId,
                                const char* kindWord, Core::IMessageLog* log);

// As ResolveCustomActionObject for an object that a skin may well not have: its absence is not logged
// (an object of the wrong kind still is).
void* ResolveOptionalCustomActionObject(IAppModelConnect& model, const char* id, const char* interfaceId,
                                        const char* kindWord, Core::IMessageLog* log);

template <class Kind>
bool ResolveCustomActionObject(IAppModelConnect& model, const char* id, typename Kind::Interface*& result,
                               Core::IMessageLog* log)
{
    result = static_cast<typename Kind::Interface*>(
        ResolveCustomActionObject(model, id, Kind::InterfaceId(), Kind::Word(), log));
    return result != nullptr;
}

// The root folders of a "root_path" text: the whole text normalised, split at ';', every piece
// normalised, empty pieces dropped, in order.
Core::TPathList ReadCustomActionRootPaths(const char* text);

// Stores a user's answer into a parameter as one gesture, so that hosts record it as one change.
void WriteCustomActionParameter(ModelDynamicObjects::Param& parameter, double value);

// Stores a file the user chose or dropped into the model objects that receive it, each of which may be
// null: the index of the first root folder that holds the file (-1 for none) as one gesture, the path
// made relative to that folder (as given when none holds it), and the file name without extension.
void StoreCustomActionFile(const char* path, const Core::TPathList& rootFolders,
                           ModelDynamicObjects::Param* rootIndex, ModelDynamicObjects::String* pathString,
                           ModelDynamicObjects::String* nameString);

} // namespace Morvane::AppEngine
