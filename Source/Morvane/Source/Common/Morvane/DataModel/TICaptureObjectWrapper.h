#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/DataModel/TICaptureObject.h"

// A capture object that listens to a source (another capture object, a property of an object) and can be
// disconnected from it: proxies, animators and value wrappers.

namespace Morvane::DataModel
{

template <class T, class IConstInfo>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect,
                                    public virtual TIConstCaptureObject<T, IConstInfo>
{
public:
    ~TIConstCaptureObjectWrapper() override = default;
};

template <class T, class IConstInfo>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, IConstInfo>,
                               public virtual TICaptureObject<T, IConstInfo>
{
public:
    ~TICaptureObjectWrapper() override = default;
};

} // namespace Morvane::DataModel
