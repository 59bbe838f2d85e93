#pragma once

// The dictionaries of a skin's model objects (parameters, strings, curves, actions, collections and
// the plug-in's published objects) by identifier, with a message log that hears about identifiers
// registered twice; and a read-only view of two such dictionaries as one. Used on the thread that
// builds and runs the skin model; nothing locks, and listeners run on the thread that changes the
// dictionary.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/CoreUtilities/TArgEventProviderMux.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Morvane::Core
{
class IMessageLog;
}

namespace Morvane::AppEngine
{

class IConstAppObjectsDictionary : public virtual Runtime::IConstDynamicObjectsDictionary
{
public:
    ~IConstAppObjectsDictionary() override = default;
    // The log is not owned; returns the previous one.
    virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
    virtual Core::IMessageLog* GetMessageLog() const = 0;
};

class IAppObjectsDictionary : public virtual IConstAppObjectsDictionary,
                              public virtual Runtime::IDynamicObjectsDictionary
{
public:
    ~IAppObjectsDictionary() override = default;
};

// The connections that a holder (a trigger, a link, a widget's control, a custom action) made to the
// objects of one or more identifiers, kept by the dictionary those identifiers were looked up in.
// Objects of collection items come and go while the skin runs: the dictionary undoes the connections
// before the object of one of the identifiers leaves it, so that the holder never reaches an object that
// is freed afterwards, then lets the holder connect again to what is left; and it connects the holder
// again when an object comes under one of its identifiers. The keeper of a binding drops it before the
// holder goes.
class IAppObjectBinding
{
public:
    virtual ~IAppObjectBinding() = default;
    // Whether the holder holds the object now under the identifier.
    virtual bool IsBound(const char* id) const = 0;
    // The holder lets go of every object it holds through this binding; they are all still alive.
    virtual void Unbind() = 0;
    // Connects the holder to the objects now under its identifiers, those of the right kind. A missing
    // one is not reported: it was when the skin was built.
    virtual void Rebind() = 0;
    // Starts watching: registers under each identifier with the dictionary they are looked up in. False,
    // and nothing registered, when the holder cannot let go of an object or that dictionary keeps no
    // bindings.
    virtual bool Watch() = 0;
    // The dictionary is going: the binding must not unregister from it later.
    virtual void ForgetDictionary() = 0;
};

// An object may stand under several identifiers; the dictionary follows its own entries to know them
// all, so that taking one object out costs the number of its identifiers, not a walk of every entry.
class CAppObjectsDictionary : public IAppObjectsDictionary
{
public:
    // The log is not owned and may be null.
    explicit CAppObjectsDictionary(Core::IMessageLog* log = nullptr);
    CAppObjectsDictionary(const CAppObjectsDictionary&) = delete;
    CAppObjectsDictionary& operator=(const CAppObjectsDictionary&) = delete;
    ~CAppObjectsDictionary() override;

    Runtime::IDynamicObject* Find(const char* name) const override { return m_Entries.Find(name); }
    Containers::IIterator<Runtime::IDynamicObject>* CreateIterator() const override
    {
        return m_Entries.CreateIterator();
    }
    Containers::IConstIterator<Runtime::IDynamicObject>* CreateConstIterator() const override
    {
        return m_Entries.CreateConstIterator();
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        return m_Entries.CreateNamesIterator();
    }
    EntryEventProvider& GetEntryAddedEventProvider() const override
    {
        return m_Entries.GetEntryAddedEventProvider();
    }
    EntryEventProvider& GetEntryRemovedEventProvider() const override
    {
        return m_Entries.GetEntryRemovedEventProvider();
    }

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override { return m_MessageLog; }

    // The bindings stay registered: everything that held the objects was disconnected by their model.
    void Clear() override { m_Entries.Clear(); }
    // A taken identifier is refused, deleting an owned object, and reported to the log as an error. An
    // object added under an identifier re-binds the unbound bindings of that identifier.
    bool Add(const char* name, Runtime::IDynamicObject* object, bool owned) override;
    // Takes the object out alive; *owned receives whether the entry owned it. Null when absent. The
    // bindings of the identifier are undone first.
    Runtime::IDynamicObject* Detach(const char* name, bool* owned);
    // The bindings of the identifier are undone before the entry goes and deletes an owned object.
    void Remove(const char* name) override;
    // Removes every entry of the object, whatever its identifier.
    void RemoveEntriesOf(const Runtime::IDynamicObject* object);

    // Not owned; a binding unregisters itself, under each identifier it registered, before it goes.
    void AddBinding(const char* id, IAppObjectBinding* binding);
    void RemoveBinding(const char* id, IAppObjectBinding* binding);

private:
    // Undoes the bound bindings of the identifier and answers them.
    std::vector<IAppObjectBinding*> UnbindAll(const char* name);
    // The bindings undone for the identifier connect to what is left.
    void Reconnect(const std::string& name, const std::vector<IAppObjectBinding*>& unbound);
    void RebindAll(const char* name);
    void OnEntryAdded(Entry& entry);
    void OnEntryRemoved(Entry& entry);

    // Declared before the entries, so that they go after the entries, whose removal reads them.
    std::unordered_multimap<std::string, IAppObjectBinding*> m_Bindings;
    // The identifiers of each object that has entries, kept by the entry events, whose first listener
    // this dictionary is; declared before the entries, so that they outlive the entries' last events.
    std::unordered_map<const Runtime::IDynamicObject*, std::vector<Core::CCharString>> m_Names;
    Core::TArgCommand<CAppObjectsDictionary, Entry&> m_EntryAddedListener;
    Core::TArgCommand<CAppObjectsDictionary, Entry&> m_EntryRemovedListener;
    Runtime::CDynamicObjectsDictionary m_Entries;
    Core::IMessageLog* m_MessageLog;
};

// Two dictionaries read as one: the first answers before the second, iterators run through the first
// and then the second, and the events of both are repeated. Both must outlive the mux.
class CConstObjectsDictionaryMux : public IConstAppObjectsDictionary
{
public:
    CConstObjectsDictionaryMux(const IConstAppObjectsDictionary& first,
                               const IConstAppObjectsDictionary& second);
    CConstObjectsDictionaryMux(const CConstObjectsDictionaryMux&) = delete;
    CConstObjectsDictionaryMux& operator=(const CConstObjectsDictionaryMux&) = delete;
    ~CConstObjectsDictionaryMux() override = default;

    Runtime::IDynamicObject* Find(const char* name) const override;
    // When one dictionary gives no iterator, the other's is returned alone.
    Containers::IIterator<Runtime::IDynamicObject>* CreateIterator() const override;
    Containers::IConstIterator<Runtime::IDynamicObject>* CreateConstIterator() const override;
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override;
    EntryEventProvider& GetEntryAddedEventProvider() const override { return m_Added; }
    EntryEventProvider& GetEntryRemovedEventProvider() const override { return m_Removed; }

    // Only stored.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    Core::IMessageLog* GetMessageLog() const override { return m_MessageLog; }

private:
    using EntryMux = CoreUtilities::TArgEventProviderMux<Entry&>;

    const IConstAppObjectsDictionary& m_First;
    const IConstAppObjectsDictionary& m_Second;
    mutable EntryMux m_Added;
    mutable EntryMux m_Removed;
    Core::IMessageLog* m_MessageLog = nullptr;
};

} // namespace Morvane::AppEngine
