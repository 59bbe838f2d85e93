#pragma once

// Uniform access to the sources that views and adapters sit on: the framework's vectors and arrays
// (GetCount and indexing), the collection interfaces (GetCount and GetItem) and standard containers
// (size and indexing).

namespace Morvane::Containers::VectorSource
{

template <class Source>
int GetCount(const Source& source)
{
    if constexpr (requires { source.GetCount(); })
    {
        return source.GetCount();
    }
    else
    {
        return static_cast<int>(source.size());
    }
}

template <class Source>
decltype(auto) GetItem(Source& source, int index)
{
    if constexpr (requires { source.GetItem(index); })
    {
        return source.GetItem(index);
    }
    else
    {
        return source[index];
    }
}

} // namespace Morvane::Containers::VectorSource
