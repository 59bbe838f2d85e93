#pragma once

#include "Morvane/Core/ICommand.h"

// Commands bound to a member function without argument. A command never owns its bound object; a
// member that is virtual dispatches on the object's dynamic type. A command whose object or member is
// null does nothing (a return command then returns a value-initialised result), so a half-built or
// cleared command is harmless to run.

namespace Morvane::Core
{

template <class T>
class TCommand : public virtual ICommand
{
public:
    using Method = void (T::*)();

    TCommand() = default;
    TCommand(T* object, Method method) : m_Method(method), m_Object(object) {}

    void Set(T* object, Method method)
    {
        m_Object = object;
        m_Method = method;
    }

    T* GetObject() const { return m_Object; }

    void Execute() override
    {
        if (m_Object != nullptr && m_Method != nullptr)
        {
            (m_Object->*m_Method)();
        }
    }

private:
    Method m_Method = nullptr;
    T* m_Object = nullptr;
};

template <class T>
class TConstCommand : public virtual ICommand
{
public:
    using Method = void (T::*)() const;

    TConstCommand() = default;
    TConstCommand(const T* object, Method method) : m_Method(method), m_Object(object) {}

    void Set(const T* object, Method method)
    {
        m_Object = object;
        m_Method = method;
    }

    const T* GetObject() const { return m_Object; }

    void Execute() override
    {
        if (m_Object != nullptr && m_Method != nullptr)
        {
            (m_Object->*m_Method)();
        }
    }

private:
    Method m_Method = nullptr;
    const T* m_Object = nullptr;
};

template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
    using Method = R (T::*)();

    TReturnCommand() = default;
    TReturnCommand(T* object, Method method) : m_Method(method), m_Object(object) {}

    R Execute() override
    {
        if (m_Object == nullptr || m_Method == nullptr)
        {
            return R();
        }
        return (m_Object->*m_Method)();
    }

private:
    Method m_Method = nullptr;
    T* m_Object = nullptr;
};

} // namespace Morvane::Core
