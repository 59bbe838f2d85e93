/*
 * Ties a connection to the helper's lifetime. A null provider makes both ends do nothing, so an
 * optional event needs no check by the owner.
 */
#include "Morvane/CoreUtilities/CCallbackHelper.h"

namespace Morvane::CoreUtilities
{

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_Provider(provider), m_Listener(listener)
{
    if (m_Provider != nullptr)
    {
        m_Provider->Connect(m_Listener);
    }
}

CCallbackHelper::~CCallbackHelper()
{
    if (m_Provider != nullptr)
    {
        m_Provider->DisconnectAll(m_Listener);
    }
}

} // namespace Morvane::CoreUtilities
