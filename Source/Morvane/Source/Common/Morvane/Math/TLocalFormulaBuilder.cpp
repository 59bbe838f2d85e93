/*
 * Parses a formula and builds a tree of function objects from it, the same way for constants,
 * functions of one variable and functions of two. Build checks the text, parses it and hands the
 * root to BuildNode, which chooses a builder method by token type; those methods call BuildNode
 * again for their operands. TKind supplies the classes that differ between the three kinds, so the
 * walk is written once. A null from any operand passes up through every level, and the unique_ptrs
 * on the way delete what was already built. The parametrized builder overrides the virtual steps
 * for names and calls: it tries the plain builder first, then puts a placeholder in the tree and
 * records it with its target.
 */
#include "Morvane/Math/TLocalFormulaBuilder.h"

#include "Morvane/Math/CBinaryFunctionComposition.h"
#include "Morvane/Math/CBinaryFunctionsCombination.h"
#include "Morvane/Math/CConstantComposition.h"
#include "Morvane/Math/CConstantsCombination.h"
#include "Morvane/Math/CFunctionsCombination.h"
#include "Morvane/Math/CFunctionsComposition.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The generated parser header defines a macro for each token type; it comes last.
#include "FormulaParser.h"

namespace Morvane::Math
{

namespace
{

using Node = CFormulaParse::Node;

// One row of the table that BuildCall1 searches for calls of one argument.
struct CUnaryName
{
    // Holds the accessor and not the object, so the shared instance is fetched only when a formula
    // uses the name.
    const char* name;
    IFunction* (*instance)();
};

// Serves all three kinds of builder. The table is searched before a parametrized builder makes a
// placeholder, so a new row takes its name away from formulas that use it as a function parameter
// of one argument.
const CUnaryName kUnaryNames[] = {
    {"exp", &TFunction<&FunctionsLibrary::Exp>::Instance},
    {"log", &TFunction<&FunctionsLibrary::Log>::Instance},
    {"cosh", &TFunction<&FunctionsLibrary::Cosh>::Instance},
    {"sinh", &TFunction<&FunctionsLibrary::Sinh>::Instance},
    {"tanh", &TFunction<&FunctionsLibrary::Tanh>::Instance},
    {"sqrt", &TFunction<&FunctionsLibrary::SquareRoot>::Instance},
    {"cos", &TFunction<&FunctionsLibrary::Cos>::Instance},
    {"sin", &TFunction<&FunctionsLibrary::Sin>::Instance},
    {"tan", &TFunction<&FunctionsLibrary::Tan>::Instance},
    {"floor", &TFunction<&FunctionsLibrary::Floor>::Instance},
    {"ceil", &TFunction<&FunctionsLibrary::Ceil>::Instance},
    {"round", &TFunction<&FunctionsLibrary::Round>::Instance},
    {"abs", &TFunction<&FunctionsLibrary::Abs>::Instance},
};

// The library function of a binary operator node, or null for another node type.
IBinaryFunction* OperatorInstance(unsigned type)
{
    // The result is the shared instance, so a caller must clone it before giving it to a
    // combination, which deletes its function. BuildNode and BuildOperatorChain also use a
    // non-null result as the test for a binary operator; a new operator needs only a case here to
    // be built.
    switch (type)
    {
        case OR:
            return TBinaryFunction<&FunctionsLibrary::Or>::Instance();
        case AND:
            return TBinaryFunction<&FunctionsLibrary::And>::Instance();
        case EQUALS:
            return TBinaryFunction<&FunctionsLibrary::Equality>::Instance();
        case NOTEQUALS:
            return TBinaryFunction<&FunctionsLibrary::NotEqual>::Instance();
        case LTH:
            return TBinaryFunction<&FunctionsLibrary::LowerThan>::Instance();
        case LTEQ:
            return TBinaryFunction<&FunctionsLibrary::LowerThanEqual>::Instance();
        case GT:
            return TBinaryFunction<&FunctionsLibrary::GreaterThan>::Instance();
        case GTEQ:
            return TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>::Instance();
        case PLUS:
            return TBinaryFunction<&FunctionsLibrary::Sum>::Instance();
        case MINUS:
            return TBinaryFunction<&FunctionsLibrary::Difference>::Instance();
        case MULT:
            return TBinaryFunction<&FunctionsLibrary::Product>::Instance();
        case DIV:
            return TBinaryFunction<&FunctionsLibrary::Division>::Instance();
        case MOD:
            // The remainder, not the library's Module.
            return TBinaryFunction<&FunctionsLibrary::Modulo>::Instance();
        case POW:
            return TBinaryFunction<&FunctionsLibrary::Power>::Instance();
        default:
            return nullptr;
    }
}

bool IsNamed(const char* text, const char* name)
{
    // A null text, as GetIdentifier returns for a malformed node, matches no name, so callers need
    // no check of their own.
    return text != nullptr && Core::CCharString::Equals(text, name);
}

bool IsEmpty(const char* text)
{
    // Keeps a placeholder from being recorded under a missing or empty name.
    return text == nullptr || *text == '\0';
}

// The objects each kind of builder makes. Each one takes over its operands only when it succeeds.
template <class T>
struct TKind;

// A constant formula stays a tree: 'sqrt(4)' becomes a composition over the constant 4, not the
// number 2.
template <>
struct TKind<IConstant>
{
    using Constant = CConstant;
    static IConstant* Compose(const IFunction* function, const IConstant* operand)
    {
        // The last argument makes the composition the owner of both objects; the callers release
        // theirs once this returns.
        return new CConstantComposition(function, operand, true);
    }
    static IConstant* Combine(const IConstant* a, const IConstant* b, const IBinaryFunction* function)
    {
        return new CConstantsCombination(a, b, function, true);
    }
};

template <>
struct TKind<IFunction>
{
    using Constant = CConstantFunction;
    static IFunction* Compose(const IFunction* function, const IFunction* operand)
    {
        // The list starts with two null entries, so setting them deletes nothing. Only creating
        // the list can fail on memory, and at that point neither operand has been taken over.
        auto composition = std::make_unique<CFunctionsComposition>(2, true);
        // The argument is evaluated first, then the function.
        composition->SetFunction(0, operand);
        // Entry 1 receives the result of entry 0: for 'exp(-x)' the negation is entry 0 and Exp is
        // entry 1. Swapping the indices would compute -exp(x).
        composition->SetFunction(1, function);
        return composition.release();
    }
    static IFunction* Combine(const IFunction* a, const IFunction* b, const IBinaryFunction* function)
    {
        return new CFunctionsCombination(a, b, function, true);
    }
};

// The outer function still takes one argument here; the operand is what takes two, as in
// 'sqrt(x*y)'.
template <>
struct TKind<IBinaryFunction>
{
    using Constant = CConstantBinaryFunction;
    static IBinaryFunction* Compose(const IFunction* function, const IBinaryFunction* operand)
    {
        return new CBinaryFunctionComposition(function, operand, true);
    }
    static IBinaryFunction* Combine(const IBinaryFunction* a, const IBinaryFunction* b,
                                    const IBinaryFunction* function)
    {
        return new CBinaryFunctionsCombination(a, b, function, true);
    }
};

// The combination is built owning its operands and its function.
template <class T>
T* CombineOwned(std::unique_ptr<T> first, std::unique_ptr<T> second, std::unique_ptr<IBinaryFunction> function)
{
    // The pointers are released only after Combine has returned. If it throws, the three
    // unique_ptrs still own the objects and delete them; releasing earlier would leak them.
    T* combination = TKind<T>::Combine(first.get(), second.get(), function.get());
    first.release();
    second.release();
    function.release();
    return combination;
}

} // namespace

template <class T>
T* TLocalFormulaBuilder<T>::Build(const char* formula)
{
    if (formula == nullptr)
    {
        return nullptr;
    }
    const std::size_t length = std::strlen(formula);
    // Compared as std::size_t, so a huge length is not cut down to an int first. A text of 32768
    // bytes is still parsed, one of 32769 is refused.
    if (length > static_cast<std::size_t>(kMaxLength))
    {
        // Refused before parsing, in the words of the parser's own diagnostics.
        std::fprintf(stderr, "formula : error : %zu characters, longer than the %d a formula may have\n",
                     length, kMaxLength);
        return nullptr;
    }
    try
    {
        // The nodes are read from parse, so it has to stay in scope until BuildNode has returned.
        CFormulaParse parse(formula);
        return parse.Succeeded() ? BuildNode(*parse.GetTree()) : nullptr;
    }
    catch (...)
    {
        // The objects built so far were released on the way out.
        return nullptr;
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildNode(Node& node)
{
    const unsigned type = CFormulaParse::GetType(node);
    // The unary operators, literals, names and calls have their own cases; binary operators are
    // recognised in the default branch through OperatorInstance.
    switch (type)
    {
        case PARAM:
            return BuildParameter(node);
        case NEGATE:
            // A clone is passed because BuildComposition takes ownership; passing the shared
            // instance would have it deleted with the tree.
            return BuildComposition(node, TFunction<&FunctionsLibrary::Negate>::Instance()->Clone());
        case NOT:
            return BuildComposition(node, TFunction<&FunctionsLibrary::Not>::Instance()->Clone());
        case INTEGER:
        case FLOAT:
        {
            double value = 0.0;
            // A number that does not convert fails the formula instead of counting as 0.
            if (!Core::CCharString(CFormulaParse::GetText(node)).ToDouble(value))
            {
                return nullptr;
            }
            return NewConstant(value);
        }
        case BOOLEAN:
        {
            const char* text = CFormulaParse::GetText(node);
            // Truth values are ordinary numbers in the tree, so 'true+true' builds the sum of two
            // constants 1.
            if (IsNamed(text, "true"))
            {
                return NewConstant(1.0);
            }
            return IsNamed(text, "false") ? NewConstant(0.0) : nullptr;
        }
        case IDENT:
            // For a call, the node's text is the function name and its children are the arguments.
            // A call with no argument or with more than three builds nothing.
            switch (CFormulaParse::GetChildCount(node))
            {
                case 1:
                    return BuildCall1(node);
                case 2:
                    return BuildCall2(node);
                case 3:
                    return BuildCall3(node);
                default:
                    return nullptr;
            }
        default:
            if (OperatorInstance(type) != nullptr)
            {
                return BuildOperatorChain(node);
            }
            // String and date literals pass the grammar, but nothing is made of them.
            return nullptr;
    }
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCombination(Node& node, IBinaryFunction* function)
{
    // Ownership is taken before the first check, so each early return below deletes the function.
    std::unique_ptr<IBinaryFunction> combineFunction(function);
    if (CFormulaParse::GetChildCount(node) != 2)
    {
        return nullptr;
    }
    // The first operand is built before the second, so a parametrized builder records the names in
    // 'min(a, b)' as a, then b.
    std::unique_ptr<T> first(BuildNode(*CFormulaParse::GetChild(node, 0)));
    if (first == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<T> second(BuildNode(*CFormulaParse::GetChild(node, 1)));
    if (second == nullptr)
    {
        return nullptr;
    }
    return CombineOwned(std::move(first), std::move(second), std::move(combineFunction));
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildOperatorChain(Node& node)
{
    // Every operator of a chain such as '1+2+3' is the first child of the next one, so the tree is
    // as deep as the chain is long; recursing into first children would take stack per operator.
    std::vector<Node*> operators;
    // For '8-3-2' the loop collects the outer minus, then the inner one, and stops with first at
    // 8.
    Node* first = &node;
    while (OperatorInstance(CFormulaParse::GetType(*first)) != nullptr)
    {
        // Checked here for every operator of the chain, before anything is built, so the second
        // loop can take child 1 without a test.
        if (CFormulaParse::GetChildCount(*first) != 2)
        {
            return nullptr;
        }
        operators.push_back(first);
        first = CFormulaParse::GetChild(*first, 0);
    }
    // The leftmost operand is not a binary operator, so this call does not come straight back to
    // this method for the same chain.
    std::unique_ptr<T> built(BuildNode(*first));
    if (built == nullptr)
    {
        return nullptr;
    }
    // Innermost first: each combination's first operand is fully built before its second, as when
    // each operator builds its two children in turn, so parameters are recorded in text order.
    for (auto it = operators.rbegin(); it != operators.rend(); ++it)
    {
        Node& current = **it;
        // Held by a unique_ptr before the second operand is built, so the clone is deleted if that
        // operand fails.
        std::unique_ptr<IBinaryFunction> function(OperatorInstance(CFormulaParse::GetType(current))->Clone());
        std::unique_ptr<T> second(BuildNode(*CFormulaParse::GetChild(current, 1)));
        if (second == nullptr)
        {
            return nullptr;
        }
        // The move empties built before reset runs, so reset deletes nothing and simply stores the
        // larger tree.
        built.reset(CombineOwned(std::move(built), std::move(second), std::move(function)));
    }
    return built.release();
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildComposition(Node& node, IFunction* function)
{
    // Taken over at once, so a wrong child count or a failed operand deletes the function too.
    std::unique_ptr<IFunction> outer(function);
    if (CFormulaParse::GetChildCount(node) != 1)
    {
        return nullptr;
    }
    std::unique_ptr<T> operand(BuildNode(*CFormulaParse::GetChild(node, 0)));
    if (operand == nullptr)
    {
        return nullptr;
    }
    // Both objects stay owned here until Compose has returned, which covers an exception thrown
    // while the composition is created.
    T* composition = TKind<T>::Compose(outer.get(), operand.get());
    outer.release();
    operand.release();
    return composition;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall1(Node& node)
{
    const char* name = CFormulaParse::GetText(node);
    if (CFormulaParse::GetChildCount(node) != 1 || name == nullptr)
    {
        return nullptr;
    }
    // A name that is not in the table returns null without its argument being visited, so the
    // parametrized override can build that argument itself.
    for (const CUnaryName& entry : kUnaryNames)
    {
        if (IsNamed(name, entry.name))
        {
            return BuildComposition(node, entry.instance()->Clone());
        }
    }
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall2(Node& node)
{
    const char* name = CFormulaParse::GetText(node);
    if (CFormulaParse::GetChildCount(node) != 2 || name == nullptr)
    {
        return nullptr;
    }
    // These are the only two names with two arguments; another name returns null before its
    // arguments are built.
    if (IsNamed(name, "min"))
    {
        return BuildCombination(node, TBinaryFunction<&FunctionsLibrary::Min>::Instance()->Clone());
    }
    if (IsNamed(name, "max"))
    {
        return BuildCombination(node, TBinaryFunction<&FunctionsLibrary::Max>::Instance()->Clone());
    }
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::BuildCall3(Node& /*node*/)
{
    // A conditional "if" would have its place here; what it computes is not settled, so a call with
    // three arguments builds nothing.
    return nullptr;
}

template <class T>
T* TLocalFormulaBuilder<T>::NewConstant(double value)
{
    // Makes a CConstant, CConstantFunction or CConstantBinaryFunction, so a number can be combined
    // with operands of the same kind: the 2 in '2*x' is itself a function.
    return new typename TKind<T>::Constant(value);
}

template <class T>
const char* TLocalFormulaBuilder<T>::GetIdentifier(Node& node)
{
    // The identifier is the text of the PARAM node's only child, not of the node itself.
    if (CFormulaParse::GetChildCount(node) != 1)
    {
        return nullptr;
    }
    return CFormulaParse::GetText(*CFormulaParse::GetChild(node, 0));
}

IConstant* CConstantFormulaBuilder::BuildParameter(Node& node)
{
    // This kind has no variables, so 'x' fails here; in the parametrized builder the same
    // identifier becomes a parameter.
    return IsNamed(GetIdentifier(node), "pi") ? NewConstant(kPi) : nullptr;
}

IFunction* CFunctionFormulaBuilder::BuildParameter(Node& node)
{
    const char* identifier = GetIdentifier(node);
    if (IsNamed(identifier, "pi"))
    {
        return NewConstant(kPi);
    }
    if (IsNamed(identifier, m_VariableName))
    {
        // Each occurrence gets its own clone: the product in 'x*x' owns both operands and deletes
        // each one separately.
        return TFunction<&FunctionsLibrary::Identity>::Instance()->Clone();
    }
    return nullptr;
}

IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParameter(Node& node)
{
    const char* identifier = GetIdentifier(node);
    if (IsNamed(identifier, "pi"))
    {
        return NewConstant(kPi);
    }
    if (IsNamed(identifier, m_XName))
    {
        // A formula that uses one variable is still a function of two: 'x' alone builds the
        // function that returns its first argument.
        return TBinaryFunction<&FunctionsLibrary::X>::Instance()->Clone();
    }
    if (IsNamed(identifier, m_YName))
    {
        return TBinaryFunction<&FunctionsLibrary::Y>::Instance()->Clone();
    }
    return nullptr;
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildParameter(Node& node)
{
    // Trying the plain builder first keeps "pi" and the variable names from becoming parameters.
    if (T* built = Base::BuildParameter(node))
    {
        return built;
    }
    const char* identifier = Base::GetIdentifier(node);
    if (IsEmpty(identifier))
    {
        return nullptr;
    }
    // Each occurrence makes a new placeholder, so 'a*x+a' records two under "a", and binding the
    // name has to reach both.
    auto placeholder = std::make_unique<typename TParametrizedFunction<T>::ConstantPlaceholder>(0.0);
    m_Target->AddConstantParameter(identifier, placeholder.get());
    // The tree receives ownership, while the target keeps only the plain pointer it was given. The
    // placeholder therefore lives as long as the tree that contains it.
    return placeholder.release();
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildCall1(Node& node)
{
    if (T* built = Base::BuildCall1(node))
    {
        return built;
    }
    const char* name = CFormulaParse::GetText(node);
    if (IsEmpty(name))
    {
        return nullptr;
    }
    auto proxy = std::make_unique<CFunctionProxy>();
    // Recorded before the argument is built, so in 'f(a*x)' the name f is added ahead of a.
    m_Target->AddFunctionParameter(name, proxy.get());
    // The proxy takes the place a library function would have in the composition, so binding it
    // later leaves the tree's shape unchanged.
    return this->BuildComposition(node, proxy.release());
}

template <class T>
T* TParametrizedFunctionFormulaBuilder<T>::BuildCall2(Node& node)
{
    if (T* built = Base::BuildCall2(node))
    {
        return built;
    }
    const char* name = CFormulaParse::GetText(node);
    if (IsEmpty(name))
    {
        return nullptr;
    }
    auto proxy = std::make_unique<CBinaryFunctionProxy>();
    // As with one argument, the call's name is recorded first: 'g(a, b)' adds g, then a, then b.
    m_Target->AddBinaryFunctionParameter(name, proxy.get());
    return this->BuildCombination(node, proxy.release());
}

// The template members are defined in this source and declared extern in the header, so other
// sources link against these instantiations. Another kind T would need a TKind specialization and
// a line both here and there.
template class TLocalFormulaBuilder<IConstant>;
template class TLocalFormulaBuilder<IFunction>;
template class TLocalFormulaBuilder<IBinaryFunction>;
template class TParametrizedFunctionFormulaBuilder<IConstant>;
template class TParametrizedFunctionFormulaBuilder<IFunction>;
template class TParametrizedFunctionFormulaBuilder<IBinaryFunction>;

} // namespace Morvane::Math
