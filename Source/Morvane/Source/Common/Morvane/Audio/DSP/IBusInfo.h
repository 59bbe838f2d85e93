#pragma once

#include "Morvane/DataModel/IObjectInfo.h"

#include <cstdint>

namespace Morvane::Audio::DSP
{

// The read-only description of a bus: a named group of consecutive channels of one direction
// ("Input", "Main", "Side Chain", "Aux 1", ...). The first channel is an index within the
// configuration's inputs (for an input bus) or outputs (for an output bus).
class IBusInfo : public virtual DataModel::IConstObjectInfo
{
public:
    virtual std::int32_t GetFirstChannel() const = 0;
    virtual std::int32_t GetChannelsCount() const = 0;
};

} // namespace Morvane::Audio::DSP
