#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Controls
{

// The mirror of a string capture object that text widgets hold: it shows the value and information of
// the string it is connected to (or none), re-announces the string's value changes, and fires
// value-changed when switching strings changes the text shown. Its capture state is its own and never
// mirrors gestures begun on the string. The string is not owned and must outlive the connection. Not
// thread-safe: it lives on the GUI thread.
class CBaseStringViewer : public virtual TIConstCaptureObject<const char*, Objects::IConstStringInfo>
{
public:
    using String = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;

    explicit CBaseStringViewer(String* string = nullptr);
    CBaseStringViewer(const CBaseStringViewer&) = delete;
    CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
    ~CBaseStringViewer() override;

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }
    // Null while no string is connected.
    const char* GetValue() const override;
    // The viewer's own empty information while no string is connected.
    const Objects::IConstStringInfo& GetInfo() const override;
    const Objects::IConstStringInfo& GetInfo() override;
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured; }

    // Fires value-changed only when the new string's text differs from the previous one's (a null text
    // and no string count as ""); connecting none fires nothing.
    void Connect(String* string);

protected:
    String* GetString() const { return m_String; }
    // Sets the own capture state and fires its event; nothing when it does not change.
    bool SetCaptured(bool captured);

private:
    void OnValueChanged() { m_ValueChangedEvent.Notify(); }

    bool m_Captured = false;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    mutable Core::CEventProvider m_ValueChangedEvent;
    String* m_String = nullptr;
    Core::TCommand<CBaseStringViewer> m_ValueListener;
    Objects::CStringInfo m_OwnInfo;
};

} // namespace Morvane::DataModel::Controls
