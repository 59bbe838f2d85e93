#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Containers/IVector.h"

#include <utility>

// Two lists presented as one: the count is the sum of both counts, item i comes from the first source
// below its count and from the second at i minus that count. Swap exchanges the sources. The sources are
// not owned and must outlive the mux; a null source counts as empty.

namespace Morvane::Containers
{

template <class V>
class TMuxSources
{
protected:
    TMuxSources(V* first, V* second) : m_FirstSource(first), m_SecondSource(second) {}

    int FirstCount() const { return m_FirstSource != nullptr ? m_FirstSource->GetCount() : 0; }
    int SecondCount() const { return m_SecondSource != nullptr ? m_SecondSource->GetCount() : 0; }

    // The source that holds item index, and the index within it.
    std::pair<V*, int> Locate(int index) const
    {
        const int firstCount = FirstCount();
        if (index < firstCount)
        {
            return {m_FirstSource, index};
        }
        return {m_SecondSource, index - firstCount};
    }

    void SwapSources() { std::swap(m_FirstSource, m_SecondSource); }

    V* m_FirstSource;
    V* m_SecondSource;
};

template <class I, class V = IConstVector<I>>
class TConstVectorMux : public virtual IConstVector<I>, private TMuxSources<const V>
{
public:
    TConstVectorMux(const V* first, const V* second) : TMuxSources<const V>(first, second) {}

    int GetCount() const override { return this->FirstCount() + this->SecondCount(); }

    const I& GetItem(int index) const override
    {
        const auto [source, position] = this->Locate(index);
        return source->GetItem(position);
    }

    virtual void Swap() { this->SwapSources(); }
};

// The writable twin keeps its own pair of read-write sources; Swap exchanges both pairs.
template <class I, class V = IVector<I>>
class TVectorMux : public virtual IVector<I>, public TConstVectorMux<I, V>, private TMuxSources<V>
{
public:
    TVectorMux(V* first, V* second) : TConstVectorMux<I, V>(first, second), TMuxSources<V>(first, second) {}

    using TConstVectorMux<I, V>::GetCount;
    using TConstVectorMux<I, V>::GetItem;

    void Swap() override
    {
        TConstVectorMux<I, V>::Swap();
        TMuxSources<V>::SwapSources();
    }

    I& GetItem(int index) override
    {
        const auto [source, position] = TMuxSources<V>::Locate(index);
        return source->GetItem(position);
    }
};

template <class T, class V = IConstValueVector<T>>
class TConstValueVectorMux : public virtual IConstValueVector<T>, private TMuxSources<const V>
{
public:
    TConstValueVectorMux(const V* first, const V* second) : TMuxSources<const V>(first, second) {}

    int GetCount() const override { return this->FirstCount() + this->SecondCount(); }

    T GetValue(int index) const override
    {
        const auto [source, position] = this->Locate(index);
        return source->GetValue(position);
    }

    virtual void Swap() { this->SwapSources(); }
};

} // namespace Morvane::Containers
