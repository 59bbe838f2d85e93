#pragma once

namespace Morvane::Core
{

// Refreshes an object from its source.
class IUpdate
{
public:
    virtual void Update() = 0;
    virtual ~IUpdate() = default;
};

} // namespace Morvane::Core
