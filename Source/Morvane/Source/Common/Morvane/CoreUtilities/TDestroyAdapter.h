#pragma once

#include "Morvane/Core/IDestroy.h"

namespace Morvane::CoreUtilities
{

// Lets any object be put into a list of IDestroy: deleting the adapter deletes the
// object through the object's own destructor, which need not be virtual.
template <class T>
class TDestroyAdapter : public Core::IDestroy
{
public:
    explicit TDestroyAdapter(T* object) : m_Object(object) {}

    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;

    ~TDestroyAdapter() override
    {
        if (m_Object != nullptr)
        {
            delete m_Object;
        }
    }

    T* Get() const { return m_Object; }

private:
    T* m_Object;
};

} // namespace Morvane::CoreUtilities
