#pragma once

namespace Morvane::Runtime
{

// Run-time type information of one type: its display name and its identifier, the text under which the
// type is registered in the objects factory and asked for on dynamic objects.
class IRTTypeInfo
{
public:
    // Never null.
    virtual const char* GetName() const = 0;
    virtual const char* GetGUID() const = 0;
    virtual ~IRTTypeInfo() = default;
};

} // namespace Morvane::Runtime
