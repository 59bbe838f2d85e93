#pragma once

#include "Morvane/Core/ICommand.h"

#include <type_traits>

// Commands bound to a member function taking one argument, and the wrapper that stores an argument so
// that such a command can run where a plain ICommand is expected (posted to a thread invoker, connected
// to an event). A command never owns its bound object; a null object or member does nothing.

namespace Morvane::Core
{

template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
    using Object = T;
    using Argument = A;
    using Method = void (T::*)(A);

    TArgCommand() = default;
    TArgCommand(T* object, Method method) : m_Method(method), m_Object(object) {}

    void Execute(A argument) override
    {
        if (m_Object != nullptr && m_Method != nullptr)
        {
            (m_Object->*m_Method)(static_cast<A>(argument));
        }
    }

private:
    Method m_Method = nullptr;
    T* m_Object = nullptr;
};

template <class T, class A>
class TConstArgCommand : public virtual TIArgCommand<A>
{
public:
    using Object = const T;
    using Argument = A;
    using Method = void (T::*)(A) const;

    TConstArgCommand() = default;
    TConstArgCommand(const T* object, Method method) : m_Method(method), m_Object(object) {}

    void Execute(A argument) override
    {
        if (m_Object != nullptr && m_Method != nullptr)
        {
            (m_Object->*m_Method)(static_cast<A>(argument));
        }
    }

private:
    Method m_Method = nullptr;
    const T* m_Object = nullptr;
};

template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
    using Method = R (T::*)(A);

    TArgReturnCommand() = default;
    TArgReturnCommand(T* object, Method method) : m_Method(method), m_Object(object) {}

    R Execute(A argument) override
    {
        if (m_Object == nullptr || m_Method == nullptr)
        {
            return R();
        }
        return (m_Object->*m_Method)(static_cast<A>(argument));
    }

private:
    Method m_Method = nullptr;
    T* m_Object = nullptr;
};

// Runs a TArgCommand or TConstArgCommand with an argument stored at construction. When the argument is
// a pointer or a reference to an object and the wrapper owns it, the wrapper deletes it when destroyed
// (a text, char pointer, with array delete). A copy never owns the argument: only the original deletes.
template <class C>
class TArgCommandWrapper : public virtual ICommand
{
public:
    using Argument = typename C::Argument;

    TArgCommandWrapper(const C& command, Argument argument, bool ownsArgument = false)
        : m_Command(command), m_Argument(static_cast<Argument>(argument)), m_OwnsArgument(ownsArgument)
    {
    }

    TArgCommandWrapper(typename C::Object* object, typename C::Method method, Argument argument,
                       bool ownsArgument = false)
        : m_Command(object, method), m_Argument(static_cast<Argument>(argument)), m_OwnsArgument(ownsArgument)
    {
    }

    TArgCommandWrapper(const TArgCommandWrapper& other)
        : m_Command(other.m_Command), m_Argument(static_cast<Argument>(other.m_Argument)),
          m_OwnsArgument(false)
    {
    }

    TArgCommandWrapper& operator=(const TArgCommandWrapper&) = delete;

    ~TArgCommandWrapper() override
    {
        if (m_OwnsArgument)
        {
            DeleteArgument();
        }
    }

    void Execute() override { m_Command.Execute(static_cast<Argument>(m_Argument)); }

private:
    void DeleteArgument()
    {
        using Stored = std::remove_reference_t<Argument>;
        if constexpr (std::is_pointer_v<Stored>)
        {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<Stored>>;
            if constexpr (std::is_same_v<Pointee, char>)
            {
                delete[] m_Argument;
            }
            else if constexpr (std::is_class_v<Pointee>)
            {
                delete m_Argument;
            }
        }
        else if constexpr (std::is_reference_v<Argument> && std::is_class_v<Stored>)
        {
            delete &m_Argument;
        }
    }

    C m_Command;
    Argument m_Argument;
    bool m_OwnsArgument;
};

} // namespace Morvane::Core
