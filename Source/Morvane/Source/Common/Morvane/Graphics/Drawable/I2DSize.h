#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Graphics
{

// A read-only size. Listening is allowed on a const object: the event is notified after every
// change of the size.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    virtual Core::IEventProvider& GetSizeChangedEvent() const = 0;
    virtual ~IConst2DSize() = default;
};

class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Morvane::Graphics
