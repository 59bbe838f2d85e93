#pragma once

#include "Morvane/Core/ICommand.h"

// The listener side and the notifying side of events. Connecting never takes ownership of a listener;
// Disconnect with destroy true deletes it (whether or not it was connected) and nulls the caller's
// pointer, DisconnectAll never deletes.

namespace Morvane::Core
{

class IEventProvider
{
public:
    virtual void Connect(ICommand* listener) = 0;
    // A second entry with exactly the effect of Connect.
    virtual void ConnectListener(ICommand* listener) = 0;
    virtual void Disconnect(ICommand*& listener, bool destroy) = 0;
    virtual void DisconnectAll(ICommand* listener) = 0;
    virtual ~IEventProvider() = default;
};

class INotify
{
public:
    virtual void Notify() const = 0;
    virtual ~INotify() = default;
};

template <class A>
class TIArgEventProvider
{
public:
    virtual void Connect(TIArgCommand<A>* listener) = 0;
    virtual void ConnectListener(TIArgCommand<A>* listener) = 0;
    virtual void Disconnect(TIArgCommand<A>*& listener, bool destroy) = 0;
    virtual void DisconnectAll(TIArgCommand<A>* listener) = 0;
    virtual ~TIArgEventProvider() = default;
};

template <class A>
class TIArgNotify
{
public:
    virtual void Notify(A argument) const = 0;
    virtual ~TIArgNotify() = default;
};

} // namespace Morvane::Core
