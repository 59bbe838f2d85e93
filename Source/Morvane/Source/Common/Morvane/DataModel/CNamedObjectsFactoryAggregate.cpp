/*
 * Owns a list of factory clones and forwards each request down it in insertion order. AddFactory
 * and the copy constructor fill the list, Clone goes through the copy constructor, and the
 * destructor deletes the entries. Create, Destroy and CreateNamesIterator pass over null entries,
 * which enter the list when a factory's Clone returns null.
 */
#include "Morvane/DataModel/CNamedObjectsFactoryAggregate.h"

#include "Morvane/Containers/TIteratorMux.h"

namespace Morvane::DataModel::Objects
{

CNamedObjectsFactoryAggregate::CNamedObjectsFactoryAggregate(const CNamedObjectsFactoryAggregate& other)
    : Runtime::INamedObjectsFactory(other), Runtime::IClonableNamedObjectsFactory(other)
{
    for (const Runtime::IClonableNamedObjectsFactory* factory : other.m_Factories)
    {
        // Null entries of the other list are not carried over. The order of the rest is kept,
        // because it decides which factory answers first.
        if (factory != nullptr)
        {
            m_Factories.push_back(factory->Clone());
        }
    }
}

CNamedObjectsFactoryAggregate::~CNamedObjectsFactoryAggregate()
{
    for (Runtime::IClonableNamedObjectsFactory* factory : m_Factories)
    {
        delete factory;
    }
}

void* CNamedObjectsFactoryAggregate::Create(const char* name, const char* interfaceId,
                                            System::IThreadInvoker* clientInvoker) const
{
    if (name == nullptr || interfaceId == nullptr)
    {
        return nullptr;
    }
    for (const Runtime::IClonableNamedObjectsFactory* factory : m_Factories)
    {
        if (factory == nullptr)
        {
            continue;
        }
        if (void* object = factory->Create(name, interfaceId, clientInvoker))
        {
            return object;
        }
    }
    return nullptr;
}

bool CNamedObjectsFactoryAggregate::Destroy(void* object, const char* interfaceId) const
{
    if (interfaceId == nullptr)
    {
        return false;
    }
    for (const Runtime::IClonableNamedObjectsFactory* factory : m_Factories)
    {
        // The first factory to return true ends the walk, so a factory has to refuse objects that
        // it cannot delete under this identifier.
        if (factory != nullptr && factory->Destroy(object, interfaceId))
        {
            return true;
        }
    }
    return false;
}

Containers::IConstValueIterator<const char*>* CNamedObjectsFactoryAggregate::CreateNamesIterator() const
{
    auto* names = new Containers::TConstValueIteratorStdMux<const char*>();
    for (const Runtime::IClonableNamedObjectsFactory* factory : m_Factories)
    {
        if (factory == nullptr)
        {
            continue;
        }
        if (Containers::IConstValueIterator<const char*>* factoryNames = factory->CreateNamesIterator())
        {
            // A name reported by two factories is not filtered here, although Create reaches the
            // second one only when the first returns null.
            names->AddIterator(factoryNames);
        }
    }
    return names;
}

Runtime::IClonableNamedObjectsFactory* CNamedObjectsFactoryAggregate::Clone() const
{
    return new CNamedObjectsFactoryAggregate(*this);
}

void CNamedObjectsFactoryAggregate::AddFactory(const Runtime::IClonableNamedObjectsFactory& factory)
{
    m_Factories.push_back(factory.Clone());
}

} // namespace Morvane::DataModel::Objects
