#pragma once

namespace Morvane::Core
{

// A change flag that a consumer clears once it has taken the change into account.
class IDirty
{
public:
    virtual bool IsDirty() const = 0;
    virtual void SetClean() = 0;
    virtual void SetDirty() = 0;
    virtual ~IDirty() = default;
};

} // namespace Morvane::Core
