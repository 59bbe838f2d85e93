#pragma once

#include "Morvane/Containers/IValueVector.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Containers/TIdentityConverter.h"
#include "Morvane/Containers/VectorSource.h"

// Windows onto a range of another list: item i of the view is item start + i of the source, converted.
// A count of -1 means the source's whole count, read at each call (used with start 0). Views own
// nothing: the source must outlive the view. A view without a source is empty.

namespace Morvane::Containers
{

template <class Vector>
class TVectorWindow
{
public:
    TVectorWindow(int start, int count, Vector* source) : m_Start(start), m_Count(count), m_Source(source) {}

    void Set(int start, int count, Vector* source)
    {
        m_Start = start;
        m_Count = count;
        m_Source = source;
    }

    int GetStart() const { return m_Start; }
    Vector* GetSource() const { return m_Source; }

protected:
    int CountItems() const
    {
        if (m_Source == nullptr)
        {
            return 0;
        }
        return m_Count == -1 ? VectorSource::GetCount(*m_Source) : m_Count;
    }

    int m_Start;
    int m_Count;
    Vector* m_Source;
};

// A writable view over a vector of T (a TDynamicVector, an Array or an IVector).
template <class T, class I, class Vector, class Converter = TIdentityConverter<I>>
class TVectorAdapter : public virtual IVector<I>, public TVectorWindow<Vector>
{
public:
    explicit TVectorAdapter(int start = 0, int count = -1, Vector* source = nullptr)
        : TVectorWindow<Vector>(start, count, source)
    {
    }

    int GetCount() const override { return this->CountItems(); }

    const I& GetItem(int index) const override
    {
        const Vector& source = *this->m_Source;
        return Converter::Convert(VectorSource::GetItem(source, this->m_Start + index));
    }

    I& GetItem(int index) override
    {
        return Converter::Convert(VectorSource::GetItem(*this->m_Source, this->m_Start + index));
    }
};

// A read-only view over a vector of T or over another IConstVector.
template <class I, class T, class Vector, class Converter = TIdentityConverter<I>>
class TConstVectorAdapter : public virtual IConstVector<I>, public TVectorWindow<const Vector>
{
public:
    explicit TConstVectorAdapter(int start = 0, int count = -1, const Vector* source = nullptr)
        : TVectorWindow<const Vector>(start, count, source)
    {
    }

    int GetCount() const override { return this->CountItems(); }

    const I& GetItem(int index) const override
    {
        return Converter::Convert(VectorSource::GetItem(*this->m_Source, this->m_Start + index));
    }
};

// A read-only view over another IConstValueVector.
template <class T, class Source = IConstValueVector<T>, class Converter = TValueIdentityConverter<T>>
class TConstValueVectorAdapter : public virtual IConstValueVector<T>, public TVectorWindow<const Source>
{
public:
    explicit TConstValueVectorAdapter(int start = 0, int count = -1, const Source* source = nullptr)
        : TVectorWindow<const Source>(start, count, source)
    {
    }

    int GetCount() const override { return this->CountItems(); }

    T GetValue(int index) const override
    {
        return Converter::Convert(this->m_Source->GetValue(this->m_Start + index));
    }
};

} // namespace Morvane::Containers
