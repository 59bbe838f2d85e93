#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Containers/TIdentityConverter.h"

#include <utility>

// Iterators over standard containers (lists, maps, hash maps). They own nothing; a new iterator stands
// at the end until Start is called. The container must outlive the iterator and must not change while
// it is used.

namespace Morvane::Containers
{

// The walk shared by the standard-container iterators, forwards or from the last element backwards.
// Container may be const, which walks with const iterators.
template <class Interface, class Container, bool Reverse = false>
class TStdWalk : public virtual Interface
{
public:
    explicit TStdWalk(Container& container) : m_Container(&container), m_Position(End(container)) {}

    bool IsEnd() const override { return m_Position == End(*m_Container); }

    Interface& Finish() override
    {
        m_Position = End(*m_Container);
        return *this;
    }

    Interface& Start() override
    {
        m_Position = Begin(*m_Container);
        return *this;
    }

    Interface& Next() override
    {
        if (!IsEnd())
        {
            ++m_Position;
        }
        return *this;
    }

protected:
    static auto Begin(Container& container)
    {
        if constexpr (Reverse)
        {
            return container.rbegin();
        }
        else
        {
            return container.begin();
        }
    }

    static auto End(Container& container)
    {
        if constexpr (Reverse)
        {
            return container.rend();
        }
        else
        {
            return container.end();
        }
    }

    Container* m_Container;
    decltype(Begin(std::declval<Container&>())) m_Position;
};

template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdIterator : public TStdWalk<IIterator<I>, Container>
{
public:
    using TStdWalk<IIterator<I>, Container>::TStdWalk;

    const I& GetCurrent() const override { return Converter::Convert(*this->m_Position); }
    I& GetCurrent() override { return Converter::Convert(*this->m_Position); }
};

template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdConstIterator : public TStdWalk<IConstIterator<I>, const Container>
{
public:
    using TStdWalk<IConstIterator<I>, const Container>::TStdWalk;

    const I& GetCurrent() const override { return Converter::Convert(*this->m_Position); }
};

// Hands out a value extracted from each element (the key of a map entry, the text of a string key).
template <class T, class Container, class Access = TValueIdentityConverter<T>>
class TStdConstValueIterator : public TStdWalk<IConstValueIterator<T>, const Container>
{
public:
    using TStdWalk<IConstValueIterator<T>, const Container>::TStdWalk;

    T GetCurrent() const override { return Access::Convert(*this->m_Position); }
};

// Walks a list from its last element to its first; the end comes after the first.
template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdReverseIterator : public TStdWalk<IIterator<I>, Container, true>
{
public:
    using TStdWalk<IIterator<I>, Container, true>::TStdWalk;

    const I& GetCurrent() const override { return Converter::Convert(*this->m_Position); }
    I& GetCurrent() override { return Converter::Convert(*this->m_Position); }
};

// Walks a list both ways. Moving before the first element, or past the last, reaches the end, where
// both directions stay.
template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStd2WaysIterator : public TStdWalk<I2WaysIterator<I>, Container>
{
public:
    using TStdWalk<I2WaysIterator<I>, Container>::TStdWalk;

    TStd2WaysIterator& StartFromEnd() override
    {
        this->m_Position = this->m_Container->end();
        if (this->m_Position != this->m_Container->begin())
        {
            --this->m_Position;
        }
        return *this;
    }

    TStd2WaysIterator& Previous() override
    {
        if (this->m_Position == this->m_Container->begin())
        {
            this->m_Position = this->m_Container->end();
        }
        else if (!this->IsEnd())
        {
            --this->m_Position;
        }
        return *this;
    }

    const I& GetCurrent() const override { return Converter::Convert(*this->m_Position); }
    I& GetCurrent() override { return Converter::Convert(*this->m_Position); }
};

} // namespace Morvane::Containers
