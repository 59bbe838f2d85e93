#pragma once

#include "Morvane/Audio/DSP/IInputInfo.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CObjectInfo.h"

namespace Morvane::Audio::DSP
{

// The description of one input channel. Every channel a configuration adds when its inputs grow is
// a default one, so unlabelled channels read "In"; the hosted plug-in adapters name them after the
// plug-in's channel labels.
class CInputInfo : public DataModel::CObjectInfo, public virtual IInputInfo
{
public:
    explicit CInputInfo(const char* name = "In", const char* comment = nullptr,
                        const Metadata* metadata = nullptr)
        : CObjectInfo(name, comment, metadata)
    {
    }
    CInputInfo(const CInputInfo& other) = default;
    ~CInputInfo() override = default;

    // Name, comment and a clone of the metadata; both fire the changed event.
    CInputInfo& operator=(const CInputInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
    CInputInfo& operator=(const IInputInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
};

// The inputs of a configuration, stored by value.
using CInputInfoCollection = CoreUtilities::TDynamicCollection<CInputInfo, IInputInfo>;

} // namespace Morvane::Audio::DSP
