#include "Morvane/DataModel/CConstantToCaptureParamAdapter.h"

#include "Morvane/Math/CConstant.h"

namespace Morvane::DataModel::Objects
{

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const Math::IConstant* constant, bool owned)
    : m_Info(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr),
      m_Constant(constant != nullptr ? constant : new Math::CConstant(0.0),
                 constant != nullptr ? owned : true)
{
}

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), m_Info(other.m_Info),
      m_Constant(other.m_Constant), m_Captured(other.m_Captured)
{
}

} // namespace Morvane::DataModel::Objects
