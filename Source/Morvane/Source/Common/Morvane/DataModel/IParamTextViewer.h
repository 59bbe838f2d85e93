#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/DataModel/IParamViewer.h"
#include "Morvane/DataModel/TICaptureValue.h"

namespace Morvane::DataModel::Controls
{

// The text of a parameter's current value, for text widgets, tooltips, edit boxes and fine-edit
// dialogs; its value is that text and its capture state is the parameter's.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>, public virtual Core::IDisconnect
{
public:
    ~IParamTextViewer() override = default;

    virtual Core::IEventProvider& GetTextChangedEvent() const = 0;
    // Never null.
    virtual const char* GetText() const = 0;
    // Null while no parameter is connected.
    virtual IConstParamCapture* GetParam() const = 0;
};

// A parameter text that can be typed: the text is parsed and written to the parameter.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
public:
    ~IParamTextControl() override = default;

    virtual void SetText(const char* text) = 0;
    virtual IParamCapture* GetWritableParam() const = 0;
};

} // namespace Morvane::DataModel::Controls
