#pragma once

// The calling thread's floating-point modes kept across one call into a hosted module's code. A module
// may set flush-to-zero, denormals-are-zero or another rounding inside any of its calls and leave them
// so; the host's own arithmetic, the phaser's subnormal outputs among it, must go on in the thread's
// own modes. The guard runs on the audio thread too: the modes are read once before the call and
// written back only when the call changed them, with no allocation and no lock. Inline: it wraps every
// call of the block path.
//
// Threads: any; a guard belongs to the thread that made it.

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace Morvane::Audio::PluginHost::detail
{

class CGuestFloatingPointModes
{
public:
#if defined(__x86_64__) || defined(__i386__)
    CGuestFloatingPointModes() noexcept : m_Modes(_mm_getcsr()) {}
    ~CGuestFloatingPointModes()
    {
        // Only the control bits count: the exception flags below them change with nearly any
        // arithmetic, and writing the register is far dearer than reading it.
        if (((_mm_getcsr() ^ m_Modes) & kControlBits) != 0)
        {
            _mm_setcsr(m_Modes);
        }
    }
#else
    CGuestFloatingPointModes() noexcept
    {
        std::fegetenv(&m_Modes);
    }
    ~CGuestFloatingPointModes()
    {
        std::fesetenv(&m_Modes);
    }
#endif
    CGuestFloatingPointModes(const CGuestFloatingPointModes&) = delete;
    CGuestFloatingPointModes& operator=(const CGuestFloatingPointModes&) = delete;

private:
#if defined(__x86_64__) || defined(__i386__)
    // MXCSR bits 6 to 15: denormals-are-zero, the exception masks, the rounding and flush-to-zero.
    static constexpr unsigned kControlBits = 0xFFC0u;
    unsigned m_Modes;
#else
    std::fenv_t m_Modes;
#endif
};

} // namespace Morvane::Audio::PluginHost::detail
