#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/TIValueFactory.h"

// Capture-object factories: a value obtained by copy (CreateValue), its capture (edit gesture) state
// and, for the object factories, the information object that describes it. The editor treats a
// factory like a capture object whose value it copies; the read-only forms can neither set the value
// nor begin or end a gesture.

namespace Morvane::DataModel
{

template <class V>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<V>,
                                   public virtual Core::IConstCapture
{
public:
    ~TIConstCaptureValueFactory() override = default;
};

template <class V>
class TICaptureValueFactory : public virtual Core::TIValueFactory<V>,
                              public virtual TIConstCaptureValueFactory<V>,
                              public virtual Core::ICapture
{
public:
    ~TICaptureValueFactory() override = default;
};

template <class V, class IConstInfo>
class TIConstCaptureObjectFactory : public virtual TIConstCaptureValueFactory<V>
{
public:
    // Both forms return the same information object.
    virtual const IConstInfo& GetInfo() const = 0;
    virtual const IConstInfo& GetInfo() = 0;
    ~TIConstCaptureObjectFactory() override = default;
};

template <class V, class IConstInfo>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<V, IConstInfo>,
                               public virtual TICaptureValueFactory<V>
{
public:
    ~TICaptureObjectFactory() override = default;
};

} // namespace Morvane::DataModel
