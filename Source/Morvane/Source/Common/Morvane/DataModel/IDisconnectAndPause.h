#pragma once

#include "Morvane/Core/IDisconnect.h"

namespace Morvane::DataModel
{

// An object of a skin model that ties model values together (a link, a connection, an animator): the
// model pauses it while the model is disabled and disconnects it before the values go away.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
    // While paused the object writes nothing; resuming brings it back in step with its sources.
    virtual void Pause(bool paused) = 0;
    ~IDisconnectAndPause() override = default;
};

} // namespace Morvane::DataModel
