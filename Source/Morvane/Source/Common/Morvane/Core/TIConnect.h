#pragma once

namespace Morvane::Core
{

// Attaches a viewer, control or link to its source; a null source detaches it.
template <class T>
class TIConnect
{
public:
    virtual void Connect(T* source) = 0;
    virtual ~TIConnect() = default;
};

} // namespace Morvane::Core
