#include "Morvane/SkinEngine/Model/CAppEngineTimer.h"

#include "Morvane/System/ITimerProvider.h"

namespace Morvane::AppEngine
{

CAppEngineTimer::CAppEngineTimer(System::ITimerProvider* provider) : m_Provider(provider) {}

CAppEngineTimer::~CAppEngineTimer()
{
    m_EnableChanged.SetEnabled(false);
    SetEnabled(false);
}

void CAppEngineTimer::SetRefreshTime(int milliseconds)
{
    if (milliseconds == m_Period)
    {
        return;
    }
    m_Period = milliseconds;
    if (m_Enabled && m_Provider != nullptr)
    {
        m_Provider->RemoveTimer(this, false);
        m_Provider->AddTimer(m_Period, this);
    }
}

void CAppEngineTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    if (m_Provider != nullptr)
    {
        if (enabled)
        {
            m_Provider->AddTimer(m_Period, this);
        }
        else
        {
            m_Provider->RemoveTimer(this, false);
        }
    }
    m_EnableChanged.Notify();
}

void CAppEngineTimer::Execute()
{
    m_Elapsed.Notify();
}

} // namespace Morvane::AppEngine
