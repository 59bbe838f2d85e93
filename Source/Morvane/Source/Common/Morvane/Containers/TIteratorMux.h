#pragma once

#include "Morvane/Containers/IIterator.h"

#include <initializer_list>
#include <vector>

// Iterators that run through several source iterators one after the other. They own their sources
// and delete them with the mux. Empty and null sources are skipped both by Start and by Next, so a mux
// over an empty and a non-empty source yields the items of the second. A new mux is at its end until
// Start.

namespace Morvane::Containers
{

template <class It>
class TIteratorRun
{
public:
    TIteratorRun() = default;
    TIteratorRun(std::initializer_list<It*> sources) : m_Sources(sources) {}
    TIteratorRun(const TIteratorRun&) = delete;
    TIteratorRun& operator=(const TIteratorRun&) = delete;

    ~TIteratorRun()
    {
        for (It* source : m_Sources)
        {
            delete source;
        }
    }

    void Add(It* source) { m_Sources.push_back(source); }

    bool IsEnd() const { return m_Current < 0 || m_Sources[m_Current]->IsEnd(); }

    void Finish()
    {
        m_Current = -1;
        for (int index = 0; index < static_cast<int>(m_Sources.size()); ++index)
        {
            if (m_Sources[index] != nullptr)
            {
                m_Sources[index]->Finish();
                m_Current = index;
            }
        }
    }

    void Start()
    {
        m_Current = -1;
        StartFrom(0);
    }

    void Next()
    {
        if (m_Current < 0)
        {
            return;
        }
        m_Sources[m_Current]->Next();
        if (m_Sources[m_Current]->IsEnd())
        {
            StartFrom(m_Current + 1);
        }
    }

    It& GetCurrentSource() const { return *m_Sources[m_Current]; }

private:
    // Starts the sources from index on until one has an item; the last source started stays current,
    // so the run is at its end when none has one.
    void StartFrom(int index)
    {
        for (; index < static_cast<int>(m_Sources.size()); ++index)
        {
            if (m_Sources[index] == nullptr)
            {
                continue;
            }
            m_Sources[index]->Start();
            m_Current = index;
            if (!m_Sources[index]->IsEnd())
            {
                return;
            }
        }
    }

    std::vector<It*> m_Sources;
    int m_Current = -1;
};

template <class I, class It = IConstIterator<I>>
class TConstIteratorMux : public virtual IConstIterator<I>
{
public:
    TConstIteratorMux(It* first, It* second) : m_Run{first, second} {}

    bool IsEnd() const override { return m_Run.IsEnd(); }

    TConstIteratorMux& Finish() override
    {
        m_Run.Finish();
        return *this;
    }

    TConstIteratorMux& Start() override
    {
        m_Run.Start();
        return *this;
    }

    TConstIteratorMux& Next() override
    {
        m_Run.Next();
        return *this;
    }

    const I& GetCurrent() const override
    {
        const It& current = m_Run.GetCurrentSource();
        return current.GetCurrent();
    }

protected:
    TIteratorRun<It> m_Run;
};

template <class I, class It = IIterator<I>>
class TIteratorMux : public virtual IIterator<I>, public TConstIteratorMux<I, It>
{
public:
    TIteratorMux(It* first, It* second) : TConstIteratorMux<I, It>(first, second) {}

    using TConstIteratorMux<I, It>::GetCurrent;
    I& GetCurrent() override { return this->m_Run.GetCurrentSource().GetCurrent(); }
};

template <class T, class It = IConstValueIterator<T>>
class TConstValueIteratorMux : public virtual IConstValueIterator<T>
{
public:
    TConstValueIteratorMux(It* first, It* second) : m_Run{first, second} {}

    bool IsEnd() const override { return m_Run.IsEnd(); }

    TConstValueIteratorMux& Finish() override
    {
        m_Run.Finish();
        return *this;
    }

    TConstValueIteratorMux& Start() override
    {
        m_Run.Start();
        return *this;
    }

    TConstValueIteratorMux& Next() override
    {
        m_Run.Next();
        return *this;
    }

    T GetCurrent() const override { return m_Run.GetCurrentSource().GetCurrent(); }

protected:
    TConstValueIteratorMux() : m_Run{} {}

    TIteratorRun<It> m_Run;
};

// The same over a list of any number of iterators, added one by one; null entries are allowed.
template <class T, class It = IConstValueIterator<T>>
class TConstValueIteratorStdMux : public TConstValueIteratorMux<T, It>
{
public:
    TConstValueIteratorStdMux() = default;

    // Takes ownership of the iterator (which may be null).
    void AddIterator(It* iterator) { this->m_Run.Add(iterator); }
};

} // namespace Morvane::Containers
