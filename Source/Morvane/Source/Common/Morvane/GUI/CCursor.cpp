#include "Morvane/GUI/CCursor.h"

#include "Morvane/GUI/NativeGUIUtilsCursors.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace Morvane::GUI
{

CCursor::CCursor(void* nativeCursor) : m_Data(new CSharedData)
{
    m_Data->m_Native = nativeCursor;
}

CCursor::CCursor(const CCursor& other) : m_Data(Share(other.m_Data)) {}

CCursor::~CCursor()
{
    Release();
}

CCursor::CSharedData* CCursor::Share(CSharedData* data)
{
    // A holder that gave its record away joins nobody: it starts an empty record of its own.
    if (data == nullptr)
    {
        return new CSharedData;
    }
    data->m_Count.fetch_add(1, std::memory_order_relaxed);
    data->m_Event.Notify();
    return data;
}

void CCursor::Release()
{
    if (m_Data == nullptr)
    {
        return;
    }
    if (m_Data->m_Count.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        if (m_Data->m_OwnsNative != 0 && m_Data->m_Native != nullptr)
        {
            MvPlatform::CFRelease(m_Data->m_Native);
        }
        delete m_Data;
    }
    m_Data = nullptr;
}

void* CCursor::GetNative() const
{
    return m_Data != nullptr ? m_Data->m_Native : nullptr;
}

void* CCursor::GetNative()
{
    return static_cast<const CCursor*>(this)->GetNative();
}

CCursor* CCursor::Clone() const
{
    return new CCursor(*this);
}

CCursor* CCursor::Clone()
{
    return static_cast<const CCursor*>(this)->Clone();
}

void CCursor::SetNative(void* nativeCursor)
{
    // The new record is made first, so a failed allocation leaves this holder as it was.
    auto* data = new CSharedData;
    data->m_Native = nativeCursor;
    Release();
    m_Data = data;
}

Core::IEventProvider& CCursor::GetHolderAddedEvent()
{
    if (m_Data == nullptr)
    {
        m_Data = new CSharedData;
    }
    return m_Data->m_Event;
}

CCursor* CCursor::CreateStandard(int kind)
{
    void* native = NativeGUIUtils::GetSystemCursor(kind);
    return native != nullptr ? new CCursor(native) : nullptr;
}

void* CCursorAdapter::Detach()
{
    if (m_Data == nullptr)
    {
        return nullptr;
    }
    void* native = m_Data->m_Native;
    m_Data->m_Native = nullptr;
    Release();
    return native;
}

} // namespace Morvane::GUI
