#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/TIValue.h"

// A value together with its capture state, for code that needs neither the information object nor the
// value's kind beyond T (text lights, tooltips, links between values).

namespace Morvane::DataModel
{

template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
public:
    ~TIConstCaptureValue() override = default;
};

template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
public:
    ~TICaptureValue() override = default;
};

} // namespace Morvane::DataModel
