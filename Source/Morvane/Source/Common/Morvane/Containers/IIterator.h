#pragma once

namespace Morvane::Containers
{

// Iteration protocol: Start; while !IsEnd(): use GetCurrent, then Next. Next at the end stays at the
// end; GetCurrent is valid only while IsEnd is false; Finish moves past the last item. An iterator
// handed out by a creating operation belongs to the caller, must not outlive its container, and the
// container must not change while it is used.
template <class T>
class IConstIterator
{
public:
    virtual bool IsEnd() const = 0;
    virtual IConstIterator& Finish() = 0;
    virtual IConstIterator& Start() = 0;
    virtual IConstIterator& Next() = 0;
    virtual const T& GetCurrent() const = 0;
    virtual ~IConstIterator() = default;
};

template <class T>
class IIterator : public virtual IConstIterator<T>
{
public:
    using IConstIterator<T>::GetCurrent;
    virtual T& GetCurrent() = 0;
};

template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T>
{
public:
    // The last item, or the end when there is none.
    virtual TIConst2WaysIterator& StartFromEnd() = 0;
    // From the first item, moves to the end.
    virtual TIConst2WaysIterator& Previous() = 0;
};

template <class T>
class I2WaysIterator : public virtual IIterator<T>, public virtual TIConst2WaysIterator<T>
{
};

// The iterator of values handed out by value (the names iterators answer const char*).
template <class T>
class IConstValueIterator
{
public:
    virtual bool IsEnd() const = 0;
    virtual IConstValueIterator& Finish() = 0;
    virtual IConstValueIterator& Start() = 0;
    virtual IConstValueIterator& Next() = 0;
    virtual T GetCurrent() const = 0;
    virtual ~IConstValueIterator() = default;
};

} // namespace Morvane::Containers
