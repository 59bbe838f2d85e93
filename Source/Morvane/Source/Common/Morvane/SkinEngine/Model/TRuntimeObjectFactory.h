#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <cstring>

namespace Morvane::AppEngine
{

// A named factory whose class is chosen at run time: asked for its one name and the interface Interface,
// it creates the stored class through the process-wide objects factory. A skin binds the file loaders of
// a custom property this way, one per file type, in the property's metadata. Destroy deletes objects
// created here through Object's virtual destructor (Interface is, or derives from, Object). It has no state
// beyond its two texts and no lock.
template <class Interface, class Object>
class TRuntimeObjectFactory : public virtual Runtime::IClonableNamedObjectsFactory
{
public:
    TRuntimeObjectFactory(const char* name, const char* classId) : m_Name(name), m_ClassId(classId) {}
    ~TRuntimeObjectFactory() override = default;

    void* Create(const char* name, const char* interfaceId,
                 System::IThreadInvoker* /*clientInvoker*/ = nullptr) const override
    {
        if (name == nullptr || !IsInterface(interfaceId) || std::strcmp(name, m_Name.GetString()) != 0)
        {
            return nullptr;
        }
        return Runtime::CreateObject(m_ClassId.GetString(), interfaceId);
    }

    bool Destroy(void* object, const char* interfaceId) const override
    {
        if (!IsInterface(interfaceId))
        {
            return false;
        }
        // Created as Interface: deleted through that pointer's Object part.
        Object* typed = static_cast<Interface*>(object);
        delete typed;
        return true;
    }

    // The name is not listed: only Create answers it.
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }

    Runtime::IClonableNamedObjectsFactory* Clone() const override
    {
        return new TRuntimeObjectFactory(m_Name.GetString(), m_ClassId.GetString());
    }

    const char* GetName() const { return m_Name.GetString(); }
    const char* GetClassId() const { return m_ClassId.GetString(); }

private:
    static bool IsInterface(const char* interfaceId)
    {
        return interfaceId != nullptr &&
               std::strcmp(interfaceId, Runtime::TTypeInfo<Interface>::GetInstance().GetGUID()) == 0;
    }

    Core::CCharString m_Name;
    Core::CCharString m_ClassId;
};

} // namespace Morvane::AppEngine
