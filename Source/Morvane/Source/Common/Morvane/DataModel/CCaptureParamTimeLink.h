#pragma once

#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TCaptureObjectTimeLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Glides one parameter linearly to the value of another; skins build one per animated link element,
// and the parameter animator drives its parameter through one.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                            TICaptureObject<double, IConstParamInfo>>
{
public:
    using ISource = TIConstCaptureObject<double, IConstParamInfo>;
    using ITarget = TICaptureObject<double, IConstParamInfo>;

    explicit CCaptureParamTimeLink(System::ITimerProvider* timerProvider, ISource* source = nullptr,
                                   ITarget* target = nullptr);
    ~CCaptureParamTimeLink() override = default;

protected:
    bool PrepareTransition() override;
    bool Step(double progress) override;

private:
    double m_StartValue = 0.0;
    double m_EndValue = 0.0;
};

} // namespace Morvane::DataModel::Objects
