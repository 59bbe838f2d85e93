#pragma once

// The dictionaries of a skin's model objects (parameters, strings, curves, actions, collections and
// the plug-in's published objects) by identifier, with a message log that hears about identifiers
// registered twice; and a read-only view of two such dictionaries as one. Used on the thread that
// builds and runs the skin model; nothing locks, and listeners run on the thread that changes the
// dictionary.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/CoreUtilities/TArgEventProviderMux.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"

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

    void Clear() override { m_Entries.Clear(); }
    // A taken identifier is refused, deleting an owned object, and reported to the log as an error.
    bool Add(const char* name, Runtime::IDynamicObject* object, bool owned) override;
    // Takes the object out alive; *owned receives whether the entry owned it. Null when absent.
    Runtime::IDynamicObject* Detach(const char* name, bool* owned) { return m_Entries.Detach(name, owned); }
    void Remove(const char* name) override { m_Entries.Remove(name); }
    // Removes every entry of the object, whatever its identifier.
    void RemoveEntriesOf(const Runtime::IDynamicObject* object);

private:
    void OnEntryAdded(Entry& entry);
    void OnEntryRemoved(Entry& entry);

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
