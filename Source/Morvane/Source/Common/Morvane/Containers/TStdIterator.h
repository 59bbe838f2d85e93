#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Containers/TIdentityConverter.h"

#include <iterator>

// Iterators over standard containers (lists, maps, hash maps). They own nothing; a new iterator stands
// at the end until Start is called. The container must outlive the iterator and must not change while
// it is used.

namespace Morvane::Containers
{

template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdIterator : public virtual IIterator<I>
{
public:
    explicit TStdIterator(Container& container) : m_Container(&container), m_Position(container.end()) {}

    bool IsEnd() const override { return m_Position == m_Container->end(); }

    TStdIterator& Finish() override
    {
        m_Position = m_Container->end();
        return *this;
    }

    TStdIterator& Start() override
    {
        m_Position = m_Container->begin();
        return *this;
    }

    TStdIterator& Next() override
    {
        if (m_Position != m_Container->end())
        {
            ++m_Position;
        }
        return *this;
    }

    const I& GetCurrent() const override { return Converter::Convert(*m_Position); }
    I& GetCurrent() override { return Converter::Convert(*m_Position); }

private:
    Container* m_Container;
    typename Container::iterator m_Position;
};

template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdConstIterator : public virtual IConstIterator<I>
{
public:
    explicit TStdConstIterator(const Container& container)
        : m_Container(&container), m_Position(container.end())
    {
    }

    bool IsEnd() const override { return m_Position == m_Container->end(); }

    TStdConstIterator& Finish() override
    {
        m_Position = m_Container->end();
        return *this;
    }

    TStdConstIterator& Start() override
    {
        m_Position = m_Container->begin();
        return *this;
    }

    TStdConstIterator& Next() override
    {
        if (m_Position != m_Container->end())
        {
            ++m_Position;
        }
        return *this;
    }

    const I& GetCurrent() const override { return Converter::Convert(*m_Position); }

private:
    const Container* m_Container;
    typename Container::const_iterator m_Position;
};

// Hands out a value extracted from each element (the key of a map entry, the text of a string key).
template <class T, class Container, class Access = TValueIdentityConverter<T>>
class TStdConstValueIterator : public virtual IConstValueIterator<T>
{
public:
    explicit TStdConstValueIterator(const Container& container)
        : m_Container(&container), m_Position(container.end())
    {
    }

    bool IsEnd() const override { return m_Position == m_Container->end(); }

    TStdConstValueIterator& Finish() override
    {
        m_Position = m_Container->end();
        return *this;
    }

    TStdConstValueIterator& Start() override
    {
        m_Position = m_Container->begin();
        return *this;
    }

    TStdConstValueIterator& Next() override
    {
        if (m_Position != m_Container->end())
        {
            ++m_Position;
        }
        return *this;
    }

    T GetCurrent() const override { return Access::Convert(*m_Position); }

private:
    const Container* m_Container;
    typename Container::const_iterator m_Position;
};

// Walks a list from its last element to its first; the end comes after the first.
template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStdReverseIterator : public virtual IIterator<I>
{
public:
    explicit TStdReverseIterator(Container& container) : m_Container(&container), m_Position(container.rend())
    {
    }

    bool IsEnd() const override { return m_Position == m_Container->rend(); }

    TStdReverseIterator& Finish() override
    {
        m_Position = m_Container->rend();
        return *this;
    }

    TStdReverseIterator& Start() override
    {
        m_Position = m_Container->rbegin();
        return *this;
    }

    TStdReverseIterator& Next() override
    {
        if (m_Position != m_Container->rend())
        {
            ++m_Position;
        }
        return *this;
    }

    const I& GetCurrent() const override { return Converter::Convert(*m_Position); }
    I& GetCurrent() override { return Converter::Convert(*m_Position); }

private:
    Container* m_Container;
    std::reverse_iterator<typename Container::iterator> m_Position;
};

// Walks a list both ways. Moving before the first element, or past the last, reaches the end, where
// both directions stay.
template <class I, class Container, class Converter = TIdentityConverter<I>>
class TStd2WaysIterator : public virtual I2WaysIterator<I>
{
public:
    explicit TStd2WaysIterator(Container& container) : m_Container(&container), m_Position(container.end()) {}

    bool IsEnd() const override { return m_Position == m_Container->end(); }

    TStd2WaysIterator& Finish() override
    {
        m_Position = m_Container->end();
        return *this;
    }

    TStd2WaysIterator& Start() override
    {
        m_Position = m_Container->begin();
        return *this;
    }

    TStd2WaysIterator& Next() override
    {
        if (m_Position != m_Container->end())
        {
            ++m_Position;
        }
        return *this;
    }

    TStd2WaysIterator& StartFromEnd() override
    {
        m_Position = m_Container->end();
        if (m_Position != m_Container->begin())
        {
            --m_Position;
        }
        return *this;
    }

    TStd2WaysIterator& Previous() override
    {
        if (m_Position == m_Container->begin())
        {
            m_Position = m_Container->end();
        }
        else if (m_Position != m_Container->end())
        {
            --m_Position;
        }
        return *this;
    }

    const I& GetCurrent() const override { return Converter::Convert(*m_Position); }
    I& GetCurrent() override { return Converter::Convert(*m_Position); }

private:
    Container* m_Container;
    typename Container::iterator m_Position;
};

} // namespace Morvane::Containers
