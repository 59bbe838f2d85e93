#pragma once

// Calls of methods that take or return script strings (and other script values), made through the
// engine's generic calling convention. A string or value that the engine keeps on a script's stack
// may sit at an address aligned to four bytes only, where code of ours must not touch it as a C++
// object: arguments are copied by the engine onto its heap before they are read, and results are
// copied by the engine into their place. Included by the .cpp files of the script file types only.

#include <angelscript.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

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
    else if constexpr (std::is_integral_v<Result> && sizeof(Result) == 4)
    {
        generic->SetReturnDWord(static_cast<AngelScript::asDWORD>(result));
    }
    else if constexpr (std::is_integral_v<Result> && sizeof(Result) == 8)
    {
        generic->SetReturnQWord(static_cast<AngelScript::asQWORD>(result));
    }
    else
    {
        // A value type: the engine copies it into the place it chose.
        generic->SetReturnObject(&result);
    }
}

template <class Method>
struct MethodTraits;

template <class Object, class Result, class... Arguments>
struct MethodTraits<Result (Object::*)(Arguments...)>
{
    using Class = Object;
    static constexpr std::size_t kArity = sizeof...(Arguments);
};

template <class Object, class Result, class... Arguments>
struct MethodTraits<Result (Object::*)(Arguments...) const>
{
    using Class = Object;
    static constexpr std::size_t kArity = sizeof...(Arguments);
};

// Calls a method whose arguments are all strings (none to two) and whose result is a bool, an
// integer or a value type.
template <auto Method>
void CallWithStrings(AngelScript::asIScriptGeneric* generic)
{
    using Traits = MethodTraits<decltype(Method)>;
    auto* self = static_cast<typename Traits::Class*>(generic->GetObject());
    auto result = [&]
    {
        if constexpr (Traits::kArity == 0)
        {
            return (self->*Method)();
        }
        else if constexpr (Traits::kArity == 1)
        {
            return (self->*Method)(StringArgument(generic, 0));
        }
        else
        {
            const std::string first = StringArgument(generic, 0);
            return (self->*Method)(first, StringArgument(generic, 1));
        }
    }();
    SetResult(generic, result);
}

} // namespace Morvane::AngelScriptEngine::detail
