#pragma once

namespace Morvane::Core
{

// A reference-counted holder of one item (a text or an object) that deletes itself, and the item, when
// the last reference is released. The creator holds the first reference. AddRef and Release answer the
// new count; in the multi-thread implementation GetRefCount is only a hint.
template <class T>
class IRefCountItem
{
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    virtual int GetRefCount() const = 0;
    virtual T Get() const = 0;

    T operator*() const { return Get(); }
    operator T() const { return Get(); }

    virtual ~IRefCountItem() = default;
};

} // namespace Morvane::Core
