#include "Platform/Carbon/CarbonEvents.h"

using namespace MvPlatform;

struct MvPlatform::OpaqueEventLoopRef
{
};

namespace
{
OpaqueEventLoopRef mainEventLoop;
} // namespace

EventLoopRef MvPlatform::GetMainEventLoop()
{
    return &mainEventLoop;
}

CFRunLoopRef MvPlatform::GetCFRunLoopFromEventLoop(EventLoopRef inEventLoop)
{
    return inEventLoop == &mainEventLoop ? CFRunLoopGetMain() : nullptr;
}
