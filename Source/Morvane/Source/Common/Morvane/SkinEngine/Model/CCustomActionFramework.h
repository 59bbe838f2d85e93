#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CAskedObjectsBinding.h"
#include "Morvane/SkinEngine/GUIActions/ICustomAction.h"
#include "Morvane/SkinEngine/Model/ICustomActionModelFactory.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// How the skin model factory turns ACTION elements of a custom type into model actions: the table of
// action types, the pre-parse and build passes, the wrapper that runs a custom action as a model action,
// and the deferred connection by identifier. Used on the thread that builds and drives the skin model.

namespace Morvane::AppEngine
{

// The model as the linking phase sees it: every object of the model being built.
class CLinkAppModel : public virtual IAppModelConnect
{
public:
    explicit CLinkAppModel(ICustomActionModelFactory& factory) : m_Factory(factory) {}
    Runtime::IDynamicObject* GetObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    ICustomActionModelFactory& m_Factory;
};

// The model as the pre-parse pass sees it: no object, but every identifier asked for becomes referenced,
// so that the build pass creates it.
class CPreProAppModel : public virtual IAppModelConnect
{
public:
    explicit CPreProAppModel(ICustomActionModelFactory& factory) : m_Factory(factory) {}
    Runtime::IDynamicObject* GetObject(const char* id) override;
    System::IThreadInvoker* GetThreadInvoker() override;
    System::ITimerProvider* GetTimerProvider() override;

private:
    ICustomActionModelFactory& m_Factory;
};

// A model action whose command runs a custom action; it owns the custom action. Disconnecting the
// wrapper disconnects the custom action; enabling and the running state are the action's own.
class CCustomActionWrapper : public DataModel::Objects::CAction
{
public:
    explicit CCustomActionWrapper(ICustomAction* action);
    // The custom action goes first: it may still refer to what the action part holds.
    ~CCustomActionWrapper() override;

    void Disconnect() override;
    ICustomAction* GetCustomAction() const { return m_CustomAction.get(); }

private:
    void RunCustomAction();

    std::unique_ptr<ICustomAction> m_CustomAction;
    Core::TCommand<CCustomActionWrapper> m_RunCommand;
};

// The link command of one built action: connects it with the model factory's log in place, then leaves
// it the model's run-time log for the rest of its life. Once it ran it can stay as a binding of the
// dictionary the action's objects come from (Watch, under every identifier the action asked for): when one of
// them leaves, the action disconnects and connects again to what is left, without log; when one comes, the
// same.
class CCustomActionConnect : public Core::TIReturnCommand<bool>, public CAskedObjectsBinding
{
public:
    CCustomActionConnect(ICustomActionModelFactory& factory, ICustomAction& action);
    CCustomActionConnect(const CCustomActionConnect&) = delete;
    CCustomActionConnect& operator=(const CCustomActionConnect&) = delete;
    ~CCustomActionConnect() override;

    bool Execute() override;

    void Unbind() override;
    void Rebind() override;
    // The action must be deleted after the command.
    bool Watch() override;

private:
    class CRecordingModel;

    ICustomActionModelFactory& m_Factory;
    ICustomAction& m_Action;
    // Kept from the factory, which goes after the build; the model holds the action.
    IAppObjectsDictionary* m_Objects;
    ISkinModel& m_Model;
};

// One action type of a model factory's tables.
class CCustomActionFactoryEntry
{
public:
    CCustomActionFactoryEntry(const char* typeName, ICustomActionFactory* factory, bool owned,
                              ICustomActionModelFactory& modelFactory);
    CCustomActionFactoryEntry(const CCustomActionFactoryEntry&) = delete;
    CCustomActionFactoryEntry& operator=(const CCustomActionFactoryEntry&) = delete;

    // The pre-parse pass of one element: teaches the model factory the identifiers the action uses.
    bool PreParse(const Containers::IConstNamedAttributes& attributes);
    // The build pass: builds, registers and schedules the connection of an action that is referenced.
    bool CreateAndRegister(const Containers::IConstNamedAttributes& attributes);

    const Core::CCharString& GetTypeName() const { return m_TypeName; }
    ICustomActionFactory* GetFactory() const { return m_Factory.Get(); }

private:
    Core::CCharString m_TypeName;
    Core::TOwnership<ICustomActionFactory> m_Factory;
    ICustomActionModelFactory& m_ModelFactory;
};

// A table of action types keyed by type name; the first registration of a name wins.
class CCustomActionFactoryTable
{
public:
    // Hands the model factory's log to the factory; false (and an owned factory destroyed) when the
    // name is null, empty or taken, or the factory is null.
    bool Register(const char* typeName, ICustomActionFactory* factory, bool owned,
                  ICustomActionModelFactory& modelFactory);
    CCustomActionFactoryEntry* Find(const char* typeName) const;
    // Deletes the entry of that name, and its factory when owned; false for a null or unknown name.
    bool Unregister(const char* typeName);

    // The application's types come before the built-in ones, so an application may replace one.
    static CCustomActionFactoryEntry* Find(const CCustomActionFactoryTable& application,
                                           const CCustomActionFactoryTable& builtIn, const char* typeName);

private:
    std::unordered_map<Core::CCharString, std::unique_ptr<CCustomActionFactoryEntry>,
                       CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>
        m_Entries;
};

} // namespace Morvane::AppEngine
