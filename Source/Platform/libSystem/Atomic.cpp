/*
 * Maps the barrier addition onto the compiler's sequentially consistent add-and-fetch builtin.
 */
#include "Platform/libSystem/libSystem.h"

namespace MvPlatform
{

int32_t OSAtomicAdd32Barrier(int32_t amount, volatile int32_t* value)
{
    return __atomic_add_fetch(value, amount, __ATOMIC_SEQ_CST);
}

} // namespace MvPlatform
