#include "Morvane/GUI/CCursor.h"

#include "Morvane/GUI/NativeGUIUtilsCursors.h"

#include "Platform/CoreFoundation/CoreFoundation.h"

namespace Morvane::GUI
{

CCursor::CCursor(void* nativeCursor) : m_Data(new CSharedData)
{
    m_Data->m_Native = nativeCursor;
}

CCursor::CCursor(const CCursor& other) : m_Data(other.m_Data)
{
    m_Data->m_Count.fetch_add(1, std::memory_order_relaxed);
}

CCursor::~CCursor()
{
    if (m_Data->m_Count.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        if (m_Data->m_Native != nullptr)
        {
            MvPlatform::CFRelease(m_Data->m_Native);
        }
        delete m_Data;
    }
}

void* CCursor::GetNative() const
{
    return m_Data->m_Native;
}

CCursor* CCursor::CreateStandard(int kind)
{
    void* native = NativeGUIUtils::GetSystemCursor(kind);
    return native != nullptr ? new CCursor(native) : nullptr;
}

} // namespace Morvane::GUI
