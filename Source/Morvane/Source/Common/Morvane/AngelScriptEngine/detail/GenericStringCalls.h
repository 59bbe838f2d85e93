#pragma once

// Calls of methods that take or return script strings (and other script values), made through the
// engine's generic calling convention. A string or value that the engine keeps on a script's stack
// may sit at an address aligned to four bytes only, where code of ours must not touch it as a C++
// object: arguments are copied by the engine onto its heap before they are read, and results are
// copied by the engine into their place. Included by the .cpp files that register script functions.

#include <angelscript.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Morvane::AngelScriptEngine::detail
{

// The text of the string argument at index, copied through the engine.
inline std::string StringArgument(AngelScript::asIScriptGeneric* generic, AngelScript::asUINT index)
{
    AngelScript::asIScriptEngine* engine = generic->GetEngine();
    AngelScript::asITypeInfo* type = engine->GetTypeInfoByName("string");
    void* copy = engine->CreateScriptObjectCopy(generic->GetArgAddress(index), type);
    if (copy == nullptr)
    {
        return std::string();
    }
    std::string text = *static_cast<const std::string*>(copy);
    engine->ReleaseScriptObject(copy, type);
    return text;
}

template <class Result>
void SetResult(AngelScript::asIScriptGeneric* generic, Result& result)
{
    if constexpr (std::is_same_v<Result, bool>)
    {
        generic->SetReturnByte(result ? 1 : 0);
    }
    else if constexpr (std::is_pointer_v<Result>)
    {
        // A handle: the reference the function gave goes to the script, as in a native call.
        generic->SetReturnAddress(const_cast<void*>(static_cast<const void*>(result)));
    }
    else if constexpr ((std::is_integral_v<Result> || std::is_enum_v<Result>)&&sizeof(Result) == 4)
    {
        generic->SetReturnDWord(static_cast<AngelScript::asDWORD>(result));
    }
    else if constexpr (std::is_integral_v<Result> && sizeof(Result) == 8)
    {
        generic->SetReturnQWord(static_cast<AngelScript::asQWORD>(result));
    }
    else if constexpr (std::is_same_v<Result, double>)
    {
        generic->SetReturnDouble(result);
    }
    else
    {
        // A value type: the engine copies it into the place it chose.
        generic->SetReturnObject(&result);
    }
}

// The argument at index as the native function's parameter type takes it: strings copied through the
// engine, references and handles as the addresses the engine passes, numbers by value.
template <class Parameter>
decltype(auto) Argument(AngelScript::asIScriptGeneric* generic, AngelScript::asUINT index)
{
    using Plain = std::remove_cv_t<std::remove_reference_t<Parameter>>;
    if constexpr (std::is_same_v<Plain, std::string>)
    {
        return StringArgument(generic, index);
    }
    else if constexpr (std::is_reference_v<Parameter>)
    {
        return *static_cast<Plain*>(generic->GetArgAddress(index));
    }
    else if constexpr (std::is_pointer_v<Plain>)
    {
        return static_cast<Plain>(generic->GetArgAddress(index));
    }
    else if constexpr (std::is_same_v<Plain, bool>)
    {
        return generic->GetArgByte(index) != 0;
    }
    else if constexpr (std::is_same_v<Plain, double>)
    {
        return generic->GetArgDouble(index);
    }
    else
    {
        static_assert(std::is_enum_v<Plain> || (std::is_integral_v<Plain> && sizeof(Plain) == 4),
                      "an argument type without a generic reading");
        return static_cast<Plain>(generic->GetArgDWord(index));
    }
}

// Calls the function with the arguments read in order, then hands its result (if any) to the engine.
template <class Call>
void CallAndSetResult(AngelScript::asIScriptGeneric* generic, Call call)
{
    using Result = decltype(call());
    if constexpr (std::is_void_v<Result>)
    {
        call();
    }
    else if constexpr (std::is_lvalue_reference_v<Result>)
    {
        // A reference result (an operator that returns its object) is the address of what it names.
        auto* address = &call();
        SetResult(generic, address);
    }
    else
    {
        Result result = call();
        SetResult(generic, result);
    }
}

template <class Function>
struct FunctionTraits;

template <class Object, class Result, class... Parameters>
struct FunctionTraits<Result (Object::*)(Parameters...)>
{
    using Class = Object;
    using Arguments = std::tuple<Parameters...>;
};

template <class Object, class Result, class... Parameters>
struct FunctionTraits<Result (Object::*)(Parameters...) const>
{
    using Class = const Object;
    using Arguments = std::tuple<Parameters...>;
};

template <class Result, class... Parameters>
struct FunctionTraits<Result (*)(Parameters...)>
{
    using Arguments = std::tuple<Parameters...>;
};

// Where the object of a call comes from: the script object it is called on, or the object a global
// function was registered with (the auxiliary pointer).
enum class EObject
{
    kScriptObject,
    kAuxiliary,
};

template <auto Method, EObject Source, std::size_t... Index>
void CallMethodAt(AngelScript::asIScriptGeneric* generic, std::index_sequence<Index...>)
{
    using Traits = FunctionTraits<decltype(Method)>;
    using Arguments = typename Traits::Arguments;
    auto* self = static_cast<typename Traits::Class*>(
        Source == EObject::kScriptObject ? generic->GetObject() : generic->GetAuxiliary());
    CallAndSetResult(
        generic,
        [&]() -> decltype(auto)
        {
            // Braces read the arguments in order; strings are copied out before the call.
            std::tuple<decltype(Argument<std::tuple_element_t<Index, Arguments>>(generic, 0))...> arguments{
                Argument<std::tuple_element_t<Index, Arguments>>(generic, Index)...};
            return (self->*Method)(std::get<Index>(arguments)...);
        });
}

// A method of ours, called on the script object or on the auxiliary object of a global function.
template <auto Method, EObject Source = EObject::kScriptObject>
void CallMethod(AngelScript::asIScriptGeneric* generic)
{
    constexpr std::size_t kArity = std::tuple_size_v<typename FunctionTraits<decltype(Method)>::Arguments>;
    CallMethodAt<Method, Source>(generic, std::make_index_sequence<kArity>());
}

// The methods of the script file types: every argument a string.
template <auto Method>
void CallWithStrings(AngelScript::asIScriptGeneric* generic)
{
    CallMethod<Method>(generic);
}

template <auto Function, bool kObjectFirst, std::size_t... Index>
void CallFunctionAt(AngelScript::asIScriptGeneric* generic, std::index_sequence<Index...>)
{
    using Arguments = typename FunctionTraits<decltype(Function)>::Arguments;
    CallAndSetResult(
        generic,
        [&]() -> decltype(auto)
        {
            if constexpr (kObjectFirst)
            {
                using Self = std::tuple_element_t<0, Arguments>;
                std::tuple<decltype(Argument<std::tuple_element_t<Index + 1, Arguments>>(generic, 0))...>
                    arguments{Argument<std::tuple_element_t<Index + 1, Arguments>>(generic, Index)...};
                return Function(static_cast<Self>(generic->GetObject()), std::get<Index>(arguments)...);
            }
            else
            {
                std::tuple<decltype(Argument<std::tuple_element_t<Index, Arguments>>(generic, 0))...>
                    arguments{Argument<std::tuple_element_t<Index, Arguments>>(generic, Index)...};
                return Function(std::get<Index>(arguments)...);
            }
        });
}

// A plain function registered as a global function of scripts.
template <auto Function>
void CallFunction(AngelScript::asIScriptGeneric* generic)
{
    constexpr std::size_t kArity = std::tuple_size_v<typename FunctionTraits<decltype(Function)>::Arguments>;
    CallFunctionAt<Function, false>(generic, std::make_index_sequence<kArity>());
}

// A plain function registered as a method whose first parameter is the script object.
template <auto Function>
void CallObjectFirst(AngelScript::asIScriptGeneric* generic)
{
    constexpr std::size_t kArity = std::tuple_size_v<typename FunctionTraits<decltype(Function)>::Arguments>;
    CallFunctionAt<Function, true>(generic, std::make_index_sequence<kArity - 1>());
}

} // namespace Morvane::AngelScriptEngine::detail
