#pragma once

namespace Morvane::Core
{

// Anything an owner deletes later through a list of IDestroy.
class IDestroy
{
public:
    virtual ~IDestroy() = default;
};

} // namespace Morvane::Core
