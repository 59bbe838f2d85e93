#pragma once

#include <utility>

namespace Morvane::Core
{

// A base class embedding one T. Put first among the bases of a class, it builds
// the embedded object before the other bases and destroys it after them, so those
// bases may be handed the object in their constructors. N tells apart several
// holders of the same type in one class.
template <class T, int N = 0>
class THolder
{
public:
    template <class... Args>
    explicit THolder(Args&&... args) : m_HeldObject(std::forward<Args>(args)...)
    {
    }

    virtual ~THolder() = default;

    T& GetHeldObject() { return m_HeldObject; }
    const T& GetHeldObject() const { return m_HeldObject; }

protected:
    T m_HeldObject;
};

} // namespace Morvane::Core
