#pragma once

#include "Platform/VST3/VST3Base.h"

#include <atomic>

namespace Morvane::Audio::VST3Host
{

// The reference-counted FUnknown face of the framework's VST 3 host objects (the component handler,
// the editor's plug frame): the count starts at 1, changes atomically, and the release that takes it
// to 0 deletes the object through its virtual destructor. A class that also implements other VST 3
// interfaces overrides their addRef and release once, forwarding here, so every face shares one count.
class VST3FUnknown : public MvPlatform::FUnknown
{
public:
    VST3FUnknown() = default;
    VST3FUnknown(const VST3FUnknown&) = delete;
    VST3FUnknown& operator=(const VST3FUnknown&) = delete;

    MvPlatform::uint32 addRef() override { return m_References.fetch_add(1, std::memory_order_relaxed) + 1; }
    MvPlatform::uint32 release() override
    {
        const MvPlatform::uint32 count = m_References.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
        {
            delete this;
        }
        return count;
    }

protected:
    virtual ~VST3FUnknown() = default;

private:
    std::atomic<MvPlatform::uint32> m_References{1};
};

} // namespace Morvane::Audio::VST3Host
