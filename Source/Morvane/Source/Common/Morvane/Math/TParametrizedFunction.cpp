#include "Morvane/Math/TParametrizedFunction.h"

#include "Morvane/Containers/TStdIterator.h"

namespace Morvane::Math
{

namespace
{

// Hands out the name of a map entry.
struct CEntryToName
{
    template <class Entry>
    static const char* Convert(const Entry& entry)
    {
        return entry.first.GetString();
    }
};

template <class Map>
Containers::IConstValueIterator<const char*>* NewNamesIterator(const Map& map)
{
    return new Containers::TStdConstValueIterator<const char*, Map, CEntryToName>(map);
}

template <class Map>
auto* FindPlaceholders(Map& map, const char* name)
{
    if (name == nullptr)
    {
        return static_cast<typename Map::mapped_type*>(nullptr);
    }
    auto found = map.find(Core::CCharString(name));
    return found != map.end() && !found->second.empty() ? &found->second : nullptr;
}

// One clone for all the placeholders of the name: the first owns it, so that it is deleted once; each
// placeholder deletes the target it owned before.
template <class Map, class F>
bool Bind(Map& map, const char* name, const F& function)
{
    auto* placeholders = FindPlaceholders(map, name);
    if (placeholders == nullptr)
    {
        return false;
    }
    const F* clone = function.Clone();
    bool first = true;
    for (auto* placeholder : *placeholders)
    {
        placeholder->m_Value.Set(clone, first);
        first = false;
    }
    return true;
}

} // namespace

template <class T>
TParametrizedFunction<T>::~TParametrizedFunction()
{
    m_ConstantParameters.clear();
    m_FunctionParameters.clear();
    m_BinaryFunctionParameters.clear();
    delete m_BuiltFunction;
}

template <class T>
bool TParametrizedFunction<T>::SetConstantParameter(const char* name, double value)
{
    auto* placeholders = FindPlaceholders(m_ConstantParameters, name);
    if (placeholders == nullptr)
    {
        return false;
    }
    for (auto* placeholder : *placeholders)
    {
        placeholder->SetValue(value);
    }
    return true;
}

template <class T>
bool TParametrizedFunction<T>::SetFunctionParameter(const char* name, const IFunction& function)
{
    return Bind(m_FunctionParameters, name, function);
}

template <class T>
bool TParametrizedFunction<T>::SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function)
{
    return Bind(m_BinaryFunctionParameters, name, function);
}

template <class T>
Containers::IConstValueIterator<const char*>* TParametrizedFunction<T>::NewConstantParametersIterator() const
{
    return NewNamesIterator(m_ConstantParameters);
}

template <class T>
Containers::IConstValueIterator<const char*>* TParametrizedFunction<T>::NewFunctionParametersIterator() const
{
    return NewNamesIterator(m_FunctionParameters);
}

template <class T>
Containers::IConstValueIterator<const char*>*
TParametrizedFunction<T>::NewBinaryFunctionParametersIterator() const
{
    return NewNamesIterator(m_BinaryFunctionParameters);
}

template <class T>
void TParametrizedFunction<T>::AddConstantParameter(const char* name, ConstantPlaceholder* placeholder)
{
    m_ConstantParameters[Core::CCharString(name)].push_back(placeholder);
}

template <class T>
void TParametrizedFunction<T>::AddFunctionParameter(const char* name, CFunctionProxy* placeholder)
{
    m_FunctionParameters[Core::CCharString(name)].push_back(placeholder);
}

template <class T>
void TParametrizedFunction<T>::AddBinaryFunctionParameter(const char* name, CBinaryFunctionProxy* placeholder)
{
    m_BinaryFunctionParameters[Core::CCharString(name)].push_back(placeholder);
}

template <class T>
void TParametrizedFunction<T>::SetBuiltFunction(T* function)
{
    if (function != m_BuiltFunction)
    {
        delete m_BuiltFunction;
        m_BuiltFunction = function;
    }
}

template class TParametrizedFunction<IConstant>;
template class TParametrizedFunction<IFunction>;
template class TParametrizedFunction<IBinaryFunction>;

} // namespace Morvane::Math
