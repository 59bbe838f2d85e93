#pragma once

// A framework object that owns a native view or window: its creation and destruction, the size of
// the native object itself, and the timers and thread invoker of its GUI thread. GUI thread, except
// the thread invoker, which any thread may use.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::System
{
class ITimerProvider;
class IThreadInvoker;
} // namespace Morvane::System

namespace Morvane::GUI
{

// Takes the native handle an object hands out with PassNativeHandle.
class INativeHandleReceiver
{
public:
    virtual ~INativeHandleReceiver() = default;
    // The handle is borrowed for the call.
    virtual bool ReceiveNativeHandle(void* handle) = 0;
};

class ISystemObjectDestroy
{
public:
    // Destroys the native object; the framework object lives on without it.
    virtual void Destroy() = 0;
    virtual ~ISystemObjectDestroy() = default;
};

class ISystemObject : public virtual ISystemObjectDestroy
{
public:
    virtual Core::IEventProvider& GetCreatedEvent() const = 0;
    virtual Core::IEventProvider& GetDestroyedEvent() const = 0;
    virtual bool IsCreated() const = 0;
    virtual Core::C2DSize GetNativeSize() const = 0;
    // (0, 0, native size).
    virtual Core::C2DRectangle GetNativeRect() const = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    // The receiver's answer; false without a native object.
    virtual bool PassNativeHandle(INativeHandleReceiver& receiver) = 0;
};

} // namespace Morvane::GUI
