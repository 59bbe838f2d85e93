#pragma once

#include <atomic>
#include <cstddef>

// Counts heap allocations made between Start and Stop, in sanitizer builds, through the sanitizer
// runtime's allocation hooks; tests of audio-thread code assert that a stretch of code allocates
// nothing. Elsewhere IsAvailable answers false and the tests skip.

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*,
                                                                              std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace Morvane::Tests
{

class CAllocationCounter
{
public:
    static bool IsAvailable()
    {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }

    void Start()
    {
        s_Allocations = 0;
        s_Counting = true;
    }

    // The allocations since Start.
    int Stop()
    {
        s_Counting = false;
        return s_Allocations.load();
    }

private:
    static void OnAllocation(const volatile void*, std::size_t)
    {
        if (s_Counting.load())
        {
            ++s_Allocations;
        }
    }
    static void OnFree(const volatile void*) {}

    static inline std::atomic<bool> s_Counting{false};
    static inline std::atomic<int> s_Allocations{0};
};

} // namespace Morvane::Tests
