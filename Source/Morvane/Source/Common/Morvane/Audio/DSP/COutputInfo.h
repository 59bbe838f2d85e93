#pragma once

#include "Morvane/Audio/DSP/IOutputInfo.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CObjectInfo.h"

namespace Morvane::Audio::DSP
{

// The description of one output channel. Every channel a configuration adds when its outputs grow is
// a default one, so unlabelled channels read "Out"; the hosted plug-in adapters name them after the
// plug-in's channel labels.
class COutputInfo : public DataModel::CObjectInfo, public virtual IOutputInfo
{
public:
    explicit COutputInfo(const char* name = "Out", const char* comment = nullptr,
                         const Metadata* metadata = nullptr)
        : CObjectInfo(name, comment, metadata)
    {
    }
    COutputInfo(const COutputInfo& other) = default;
    ~COutputInfo() override = default;

    // Name, comment and a clone of the metadata; both fire the changed event.
    COutputInfo& operator=(const COutputInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
    COutputInfo& operator=(const IOutputInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
};

// The outputs of a configuration, stored by value.
using COutputInfoCollection = CoreUtilities::TDynamicCollection<COutputInfo, IOutputInfo>;

} // namespace Morvane::Audio::DSP
