#pragma once

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace Morvane::Tests
{

// The stack that hosts give their worker threads (the default of a secondary thread on macOS).
constexpr std::size_t kSmallStackSize = 512 * 1024;

// Runs the work on a new thread with a stack of kSmallStackSize and waits for it to end, so that a
// test shows that work fits in such a stack (a sanitizer reports the overflow if it does not).
inline void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kSmallStackSize);
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* data) -> void*
        {
            (*static_cast<const std::function<void()>*>(data))();
            return nullptr;
        },
        const_cast<std::function<void()>*>(&work));
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(0, created);
    pthread_join(thread, nullptr);
}

} // namespace Morvane::Tests
