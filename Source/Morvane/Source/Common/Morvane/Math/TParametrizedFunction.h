#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Math/CBinaryFunctionProxy.h"
#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Math/CFunctionProxy.h"
#include "Morvane/Math/TIParametrizedFunction.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Morvane::Math
{

// The placeholder of a named number in a formula of kind T: a constant object of that kind holding 0
// until it is set.
template <class T>
using TConstantPlaceholder = std::conditional_t<
    std::is_same_v<T, IConstant>, CConstant,
    std::conditional_t<std::is_same_v<T, IFunction>, CConstantFunction, CConstantBinaryFunction>>;

// The parametrized function the formula builders fill: it owns the built tree and records, by name,
// the placeholders that the tree holds. The records only point to the placeholders; the tree owns
// them. A function placeholder stands for Identity and a binary-function placeholder for Average until
// it is bound.
template <class T>
class TParametrizedFunction : public virtual TIParametrizedFunction<T>
{
public:
    using ConstantPlaceholder = TConstantPlaceholder<T>;

    TParametrizedFunction() : m_BuiltFunction(nullptr) {}
    TParametrizedFunction(const TParametrizedFunction&) = delete;
    TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;
    // Drops the records, then deletes the tree and with it every placeholder, once.
    ~TParametrizedFunction() override;

    T* GetFunction() const override { return m_BuiltFunction; }
    bool SetConstantParameter(const char* name, double value) override;
    bool SetFunctionParameter(const char* name, const IFunction& function) override;
    bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) override;
    Containers::IConstValueIterator<const char*>* NewConstantParametersIterator() const override;
    Containers::IConstValueIterator<const char*>* NewFunctionParametersIterator() const override;
    Containers::IConstValueIterator<const char*>* NewBinaryFunctionParametersIterator() const override;

    // Record a placeholder of the tree under its name, after those made before it; used by the
    // builders while they build.
    void AddConstantParameter(const char* name, ConstantPlaceholder* placeholder);
    void AddFunctionParameter(const char* name, CFunctionProxy* placeholder);
    void AddBinaryFunctionParameter(const char* name, CBinaryFunctionProxy* placeholder);

    // Takes ownership of the tree whose placeholders were recorded, deleting the one held before.
    void SetBuiltFunction(T* function);

    template <class P>
    using ParametersMap =
        std::unordered_map<Core::CCharString, std::vector<P*>, CoreUtilities::CCharStringHash,
                           CoreUtilities::CCharStringEquals>;

    ParametersMap<ConstantPlaceholder> m_ConstantParameters;
    ParametersMap<CFunctionProxy> m_FunctionParameters;
    ParametersMap<CBinaryFunctionProxy> m_BinaryFunctionParameters;
    T* m_BuiltFunction;
};

extern template class TParametrizedFunction<IConstant>;
extern template class TParametrizedFunction<IFunction>;
extern template class TParametrizedFunction<IBinaryFunction>;

} // namespace Morvane::Math
