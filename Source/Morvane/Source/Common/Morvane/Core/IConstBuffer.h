#pragma once

#include <cstdint>

namespace Morvane::Core
{

// A read-only block of bytes, such as the data that the clipboard hands out.
class IConstBuffer
{
public:
    virtual const void* GetData() const = 0;
    virtual std::uint32_t GetSize() const = 0;
    virtual ~IConstBuffer() = default;
};

} // namespace Morvane::Core
