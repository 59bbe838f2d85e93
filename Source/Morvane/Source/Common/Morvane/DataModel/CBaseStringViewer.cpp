/*
 * Reads value and information straight from the connected string and keeps no copy of the text.
 * Connect moves the one value listener between strings, and destruction goes through it too, so no
 * string keeps a pointer to a dead listener.
 */
#include "Morvane/DataModel/CBaseStringViewer.h"

#include "Morvane/Core/CCharString.h"

#include <cstring>

namespace Morvane::DataModel::Controls
{

CBaseStringViewer::CBaseStringViewer(String* string)
    : m_ValueListener(this, &CBaseStringViewer::OnValueChanged)
{
    Connect(string);
}

CBaseStringViewer::~CBaseStringViewer()
{
    Connect(nullptr);
}

const char* CBaseStringViewer::GetValue() const
{
    return m_String != nullptr ? m_String->GetValue() : nullptr;
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    // The cast picks the const GetInfo overload, since m_String points to a non-const object.
    return m_String != nullptr ? static_cast<const String*>(m_String)->GetInfo() : m_OwnInfo;
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo()
{
    return m_String != nullptr ? m_String->GetInfo() : m_OwnInfo;
}

void CBaseStringViewer::Connect(String* string)
{
    // CCharString turns a null text into "".
    Core::CCharString previous;
    if (m_String != nullptr)
    {
        m_String->GetValueChangedEvent().DisconnectAll(&m_ValueListener);
        // Copied while the old string is still current, for the comparison after the switch.
        previous = m_String->GetValue();
    }
    m_String = string;
    if (m_String == nullptr)
    {
        return;
    }
    m_String->GetValueChangedEvent().Connect(&m_ValueListener);
    const char* current = m_String->GetValue();
    // Compares characters, not pointers: from no string to one holding "" stays silent, from "A"
    // to "B" fires.
    if (std::strcmp(current != nullptr ? current : "", previous.GetString()) != 0)
    {
        m_ValueChangedEvent.Notify();
    }
}

bool CBaseStringViewer::SetCaptured(bool captured)
{
    if (captured == m_Captured)
    {
        return false;
    }
    // Stored before the event, so a handler that asks IsCaptured() gets the new state.
    m_Captured = captured;
    (captured ? m_BeginCaptureEvent : m_EndCaptureEvent).Notify();
    return true;
}

} // namespace Morvane::DataModel::Controls
