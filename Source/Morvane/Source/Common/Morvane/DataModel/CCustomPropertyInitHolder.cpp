#include "Morvane/DataModel/CCustomPropertyInitHolder.h"

namespace Morvane::DataModel::Objects
{

void CCustomPropertyInitHolder::SetFactory(ICustomPropertyInitFactory* factory)
{
    m_Init.reset();
    m_Factory = factory;
}

ICustomPropertyInit* CCustomPropertyInitHolder::GetInit(const IConstCustomPropertyInfo& info)
{
    if (m_Factory != nullptr && m_Init == nullptr)
    {
        m_Init.reset(m_Factory->Create());
        if (m_Init != nullptr)
        {
            m_Init->Connect(&info);
        }
    }
    return m_Init.get();
}

} // namespace Morvane::DataModel::Objects
