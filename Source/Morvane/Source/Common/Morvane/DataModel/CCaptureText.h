#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/TICaptureValue.h"

namespace Morvane::DataModel
{

// A captured text without an information object, lighter than a string capture object: the text that
// text lights and tooltips display. Its text is never null, and every set fires, also with the same
// text. No lock; one thread at a time.
class CCaptureText : public virtual TICaptureValue<const char*>, public Core::CCapture
{
public:
    // A null text gives "".
    explicit CCaptureText(const char* text = nullptr) : m_Text(text) {}
    // Copies the text; the copy is not captured and has no listeners.
    CCaptureText(const CCaptureText& other);
    ~CCaptureText() override = default;

    // Replaces the text without firing anything.
    CCaptureText& operator=(const char* text);

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    const char* GetValue() const override { return m_Text.GetString(); }
    // Fires value-changed every time.
    void SetValue(const char* text) override;

private:
    Core::CCharString m_Text;
    mutable Core::CEventProvider m_ValueChangedEvent;
};

} // namespace Morvane::DataModel
