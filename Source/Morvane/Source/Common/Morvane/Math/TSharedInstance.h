#pragma once

#include <new>
#include <utility>

namespace Morvane::Math
{

// The storage of a process-wide shared function object that is never destroyed. Callers make it a
// function-local static, so it is built once under the compiler's thread-safe guard. The object lives
// in static storage rather than on the heap: deleting it by mistake (a shared instance held as owned)
// fails at that very delete under the address sanitizer, instead of surfacing later as a use after free.
template <class T>
class TSharedInstance
{
public:
    template <class... A>
    explicit TSharedInstance(A&&... arguments)
    {
        ::new (static_cast<void*>(m_Storage)) T(std::forward<A>(arguments)...);
    }

    TSharedInstance(const TSharedInstance&) = delete;
    TSharedInstance& operator=(const TSharedInstance&) = delete;
    // Deliberately does not destroy the object: holders may still use it while the process exits.
    ~TSharedInstance() = default;

    T* Get() { return std::launder(reinterpret_cast<T*>(m_Storage)); }

private:
    alignas(T) unsigned char m_Storage[sizeof(T)];
};

} // namespace Morvane::Math
