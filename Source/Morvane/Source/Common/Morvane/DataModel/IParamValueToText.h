#pragma once

// Turns a parameter value into display text and typed text back into a value. Every parameter
// information object holds one; widgets, host adapters and links call it on the owner's thread.

namespace Morvane::DataModel::Objects
{

class IParamValueToText
{
public:
    // Sets text to a new array that the caller frees with delete[].
    virtual void ValueToText(double value, char*& text) const = 0;
    // True when the text was understood; value is written only then.
    virtual bool TextToValue(const char* text, double& value) const = 0;
    // A new, independent copy owned by the caller.
    virtual IParamValueToText* Clone() const = 0;
    virtual ~IParamValueToText() = default;
};

} // namespace Morvane::DataModel::Objects
