#pragma once

#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"

#include <list>

namespace Morvane::DataModel::Objects
{

// Several named-object factories answering as one: each request goes to the factories in the order they
// were added, and the first answer wins. The shared metadata keeps one for the objects that other
// factories make by name (the file loaders of a skin's "load_file_types"). No lock: the list is built
// before the aggregate is shared and only read afterwards; the factories decide their own thread safety.
class CNamedObjectsFactoryAggregate : public virtual Runtime::IClonableNamedObjectsFactory
{
public:
    CNamedObjectsFactoryAggregate() = default;
    // Clones every factory of the other aggregate, in order.
    CNamedObjectsFactoryAggregate(const CNamedObjectsFactoryAggregate& other);
    CNamedObjectsFactoryAggregate& operator=(const CNamedObjectsFactoryAggregate&) = delete;
    ~CNamedObjectsFactoryAggregate() override;

    // The first non-null result of the factories; null for a null name or identifier.
    void* Create(const char* name, const char* interfaceId,
                 System::IThreadInvoker* clientInvoker = nullptr) const override;
    // True at the first factory that destroys the object; false for a null identifier.
    bool Destroy(void* object, const char* interfaceId) const override;
    // The names of every factory that reports them, in factory order; the caller deletes it.
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override;
    IClonableNamedObjectsFactory* Clone() const override;

    // Appends a clone of the factory (the caller keeps its own object).
    void AddFactory(const Runtime::IClonableNamedObjectsFactory& factory);

private:
    // Owned; an entry is null when a factory could not be cloned.
    std::list<Runtime::IClonableNamedObjectsFactory*> m_Factories;
};

} // namespace Morvane::DataModel::Objects
