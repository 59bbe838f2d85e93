#pragma once

// A framework object over a native object made elsewhere: letting go gives the native object its
// own class back and leaves it alive. GUI thread.

namespace Morvane::GUI
{

class IObjectAdapter
{
public:
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};

} // namespace Morvane::GUI
