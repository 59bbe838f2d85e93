#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Math/CFormulaParse.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TParametrizedFunction.h"

#include <type_traits>

namespace Morvane::Math
{

// Turns the tree of a formula into function objects of kind T (IConstant, IFunction or
// IBinaryFunction) without evaluating anything: numbers become constants, operators and named
// functions clones of the library's functions, and each operator or call a composition or a
// combination that owns its operands and its function. The whole tree belongs to its root. A builder
// lives on the stack for one formula; the entry functions of FormulaBuilders.h make them.
//
// Every operation returns null when its part of the formula cannot be built and then leaves nothing
// behind. A build uses only the objects it creates and the shared library instances, so builds may
// run on several threads.
template <class T>
class TLocalFormulaBuilder
{
public:
    using Node = CFormulaParse::Node;

    // The only named constant.
    static constexpr double kPi = 3.141592653589793;

    // The longest formula text that is parsed and built, in bytes. Each binary operator of a chain
    // such as '1+1+...' nests the tree one level deeper, and evaluating and copying that tree recurse
    // once per level: the limit bounds that depth (about half the length) and the parser's memory,
    // which grows by hundreds of bytes per character. Longer texts are refused before parsing, with
    // one diagnostic on the standard error stream.
    static constexpr int kMaxLength = 32768;

    // The function of the formula, owned by the caller; null for a null text, a text longer than
    // kMaxLength, a syntax error or a formula that cannot be built. Catches every exception raised
    // while parsing or building.
    T* Build(const char* formula);
    // Builds one node. A chain of binary operators is built in a loop along its first operands, so
    // the walk recurses only into second operands, calls and brackets, whose depth the parser
    // bounds, and never once per operator of the chain.
    T* BuildNode(Node& node);
    // Builds the node's two children and merges them under function, which it takes over (and
    // deletes on failure).
    T* BuildCombination(Node& node, IBinaryFunction* function);

    // A PARAM node: "pi", a variable of the builder, or a failure.
    virtual T* BuildParameter(Node& node) = 0;
    // Builds the node's only child and applies function to it, which it takes over (and deletes on
    // failure).
    virtual T* BuildComposition(Node& node, IFunction* function);
    // Calls of a named function with one, two or three arguments.
    virtual T* BuildCall1(Node& node);
    virtual T* BuildCall2(Node& node);
    // No builder makes anything of a call with three arguments, "if" included.
    virtual T* BuildCall3(Node& node);

protected:
    TLocalFormulaBuilder() = default;
    ~TLocalFormulaBuilder() = default;

    // A constant object of the builder's kind.
    static T* NewConstant(double value);
    // The identifier of a PARAM node, or null when the node is malformed.
    static const char* GetIdentifier(Node& node);

private:
    // A binary operator node and the operator nodes under it along their first children, built from
    // the innermost operator outwards: the same combinations, built in the same order, as building
    // each operator's two children in turn.
    T* BuildOperatorChain(Node& node);
};

class CConstantFormulaBuilder : public TLocalFormulaBuilder<IConstant>
{
public:
    IConstant* BuildParameter(Node& node) override;
};

// Formulas of one variable, named "x" unless the constructor is given another name (a null name
// matches no identifier).
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<IFunction>
{
public:
    explicit CFunctionFormulaBuilder(const char* variableName = "x") : m_VariableName(variableName) {}

    // "pi" is tested first, so a variable named "pi" cannot be used.
    IFunction* BuildParameter(Node& node) override;

    Core::CCharString m_VariableName;
};

// Formulas of two variables, named "x" and "y" unless the constructor is given other names; when
// both are the same, the identifier is the first variable.
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<IBinaryFunction>
{
public:
    explicit CBinaryFunctionFormulaBuilder(const char* xName = "x", const char* yName = "y")
        : m_XName(xName), m_YName(yName)
    {
    }

    IBinaryFunction* BuildParameter(Node& node) override;

    Core::CCharString m_XName;
    Core::CCharString m_YName;
};

template <class T>
using TFormulaBuilderOf = std::conditional_t<
    std::is_same_v<T, IConstant>, CConstantFormulaBuilder,
    std::conditional_t<std::is_same_v<T, IFunction>, CFunctionFormulaBuilder, CBinaryFunctionFormulaBuilder>>;

// A builder that makes a placeholder wherever the plain builder of the same kind fails on a name: an
// unknown identifier becomes a constant parameter holding 0, an unknown call of one argument a
// function parameter (Identity until bound) and an unknown call of two arguments a binary-function
// parameter (Average until bound). Each placeholder is recorded under its name in m_Target, which
// the builder does not own.
template <class T>
class TParametrizedFunctionFormulaBuilder : protected TFormulaBuilderOf<T>
{
public:
    using Base = TFormulaBuilderOf<T>;
    using Node = typename Base::Node;

    template <class... Names>
    explicit TParametrizedFunctionFormulaBuilder(TParametrizedFunction<T>* target, Names... names)
        : Base(names...), m_Target(target)
    {
    }

    using Base::Build;

    T* BuildParameter(Node& node) override;
    T* BuildCall1(Node& node) override;
    T* BuildCall2(Node& node) override;

    TParametrizedFunction<T>* m_Target;
};

class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<IFunction>
{
public:
    CParametrizedFunctionFormulaBuilder(TParametrizedFunction<IFunction>* target, const char* variableName)
        : TParametrizedFunctionFormulaBuilder<IFunction>(target, variableName)
    {
    }
};

class CParametrizedBinaryFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<IBinaryFunction>
{
public:
    CParametrizedBinaryFunctionFormulaBuilder(TParametrizedFunction<IBinaryFunction>* target,
                                              const char* xName, const char* yName)
        : TParametrizedFunctionFormulaBuilder<IBinaryFunction>(target, xName, yName)
    {
    }
};

extern template class TLocalFormulaBuilder<IConstant>;
extern template class TLocalFormulaBuilder<IFunction>;
extern template class TLocalFormulaBuilder<IBinaryFunction>;
extern template class TParametrizedFunctionFormulaBuilder<IConstant>;
extern template class TParametrizedFunctionFormulaBuilder<IFunction>;
extern template class TParametrizedFunctionFormulaBuilder<IBinaryFunction>;

} // namespace Morvane::Math
