#pragma once

namespace Morvane::Containers
{

// The number of items of a list; indices everywhere are signed 32-bit and never checked.
class IConstCount
{
public:
    virtual int GetCount() const = 0;
    virtual ~IConstCount() = default;
};

class ICount : public virtual IConstCount
{
public:
    virtual void SetCount(int count) = 0;
};

} // namespace Morvane::Containers
