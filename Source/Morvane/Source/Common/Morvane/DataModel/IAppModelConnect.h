#pragma once

#include "Morvane/Runtime/IDynamicObject.h"

namespace Morvane::System
{
class IThreadInvoker;
class ITimerProvider;
} // namespace Morvane::System

// What code outside the skin language (custom actions of the skin engine, custom widgets of the
// data-model widgets) sees of a skin model while it connects to the model's objects by identifier. It
// lives with the model objects so that both layers reach it. Used on the thread that builds and
// drives the skin model.

namespace Morvane::AppEngine
{

class IAppModelConnect
{
public:
    // The object registered under the identifier (not owned), or null.
    virtual Runtime::IDynamicObject* GetObject(const char* id) = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    virtual ~IAppModelConnect() = default;
};

} // namespace Morvane::AppEngine
