#pragma once

// The command interfaces: one deferred call of one member function on one object. Commands are the
// framework's only callback mechanism; event providers, thread invokers, timers and threads hold them.
// A command is deleted through the virtual destructor of its interface by whoever owns it: an operation
// that takes a command together with an owned or destroy flag deletes it when the flag is true.

namespace Morvane::Core
{

class ICommand
{
public:
    virtual void Execute() = 0;
    virtual ~ICommand() = default;
};

template <class A>
class TIArgCommand
{
public:
    virtual void Execute(A argument) = 0;
    virtual ~TIArgCommand() = default;
};

template <class R>
class TIReturnCommand
{
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() = default;
};

template <class R, class A>
class TIArgReturnCommand
{
public:
    virtual R Execute(A argument) = 0;
    virtual ~TIArgReturnCommand() = default;
};

} // namespace Morvane::Core
