#pragma once

namespace Morvane::DataModel
{

// What every capture-object proxy offers besides the capture object it stands for: the skin model
// switches all its proxies on and off together and brings them up to date at once when it is enabled.
class IProxyValueUpdate
{
public:
    // Brings the proxy up to date with its source now and fires the pending events.
    virtual void Update() = 0;
    // While updating is off, Update does nothing, whoever calls it; changes stay recorded.
    virtual void EnableUpdate(bool enable) = 0;
    virtual ~IProxyValueUpdate() = default;
};

} // namespace Morvane::DataModel
