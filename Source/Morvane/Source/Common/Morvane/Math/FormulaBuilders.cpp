/*
 * Turns formula texts into constants, curves and surfaces, plain or parametrized. A plain entry
 * point makes a temporary builder and returns what its Build gives. A parametrized one goes
 * through BuildParametrized, which creates the result object first, lets a builder work over it
 * and hands it out only once a function was built. Both paths run inside Guarded, so an exception
 * reaches the caller as null.
 */
#include "Morvane/Math/FormulaBuilders.h"

#include "Morvane/Math/TLocalFormulaBuilder.h"
#include "Morvane/Math/TParametrizedFunction.h"

#include <memory>

namespace Morvane::Math
{

namespace
{

// Builds with a builder made for the formula. Build catches what parsing and building raise; this
// also covers making the builder and the parametrized function.
template <class Make>
auto Guarded(Make make) -> decltype(make())
{
    try
    {
        return make();
    }
    catch (...)
    {
        // The trailing return type makes this nullptr legal: with plain auto, it and the pointer
        // from make() would deduce different types.
        return nullptr;
    }
}

// Fills a new parametrized function through a builder made over it; on failure deletes it.
template <class Builder, class T, class... Names>
TIParametrizedFunction<T>* BuildParametrized(const char* formula, Names... names)
{
    return Guarded(
        [&]() -> TIParametrizedFunction<T>*
        {
            // Declared before the builder, which receives its raw pointer, so the builder is
            // destroyed first on every path. Until release() a null result or an exception deletes
            // the target.
            auto target = std::make_unique<TParametrizedFunction<T>>();
            Builder builder(target.get(), names...);
            T* function = builder.Build(formula);
            if (function == nullptr)
            {
                return nullptr;
            }
            target->SetBuiltFunction(function);
            return target.release();
        });
}

} // namespace

IConstant* BuildConstantFromFormula(const char* formula)
{
    return Guarded([&] { return CConstantFormulaBuilder().Build(formula); });
}

IFunction* BuildCurveFromFormula(const char* formula, const char* variableName)
{
    return Guarded([&] { return CFunctionFormulaBuilder(variableName).Build(formula); });
}

IBinaryFunction* BuildSurfaceFromFormula(const char* formula, const char* xName, const char* yName)
{
    return Guarded([&] { return CBinaryFunctionFormulaBuilder(xName, yName).Build(formula); });
}

TIParametrizedFunction<IConstant>* BuildParametrizedFunctionFromFormula(const char* formula)
{
    // The name pack is empty here, so the builder is constructed from the target alone.
    return BuildParametrized<TParametrizedFunctionFormulaBuilder<IConstant>, IConstant>(formula);
}

TIParametrizedFunction<IFunction>* BuildParametrizedCurveFromFormula(const char* formula,
                                                                     const char* variableName)
{
    return BuildParametrized<CParametrizedFunctionFormulaBuilder, IFunction>(formula, variableName);
}

TIParametrizedFunction<IBinaryFunction>*
BuildParametrizedSurfaceFromFormula(const char* formula, const char* xName, const char* yName)
{
    return BuildParametrized<CParametrizedBinaryFunctionFormulaBuilder, IBinaryFunction>(formula, xName,
                                                                                         yName);
}

} // namespace Morvane::Math
