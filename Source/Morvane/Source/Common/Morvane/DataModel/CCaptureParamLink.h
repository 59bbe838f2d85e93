#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IReverse.h"
#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// Drives one parameter from another through a transfer function (a response curve or a formula),
// optionally mirrored (reverse), mapped between the two ranges through [0, 1] (normalized), or adding
// the source's changes to the target's current value instead of copying it (relative, the skins' "diff"
// mode). A new range of the target re-maps the value at once.
//
// Unlike the gated source updates, every change of a transfer setting writes the target directly,
// whatever the enabled and paused flags (unless m_ModifyOnly).
class CCaptureParamLink : public TCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                    TICaptureObject<double, IConstParamInfo>>,
                          public virtual IReverse
{
public:
    using ISource = TIConstCaptureObject<double, IConstParamInfo>;
    using ITarget = TICaptureObject<double, IConstParamInfo>;

    // A target given here is watched for range changes, as one given later through SetTarget.
    explicit CCaptureParamLink(ISource* source = nullptr, ITarget* target = nullptr);
    ~CCaptureParamLink() override;

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_ReverseChangedEvent; }

    // Switching relative mode on writes nothing; switching it off writes the absolute value.
    void SetRelative(bool relative);
    bool IsRelative() const { return m_Relative; }
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_Normalized; }
    // The forward function of the code, shared and not owned.
    void SetResponseCurve(ResponseCurve code);
    // With owned true the link deletes the function when it is replaced by another or destroyed.
    void SetTransferFunction(const Math::IFunction* function, bool owned);
    const Math::IFunction* GetTransferFunction() const { return m_TransferFunction.Get(); }

    // The target value for a source value x, through the two ends' ranges as they are now (an end that
    // is missing counts as the range 0 to 0).
    double TransferValue(double x) const;

protected:
    void UpdateTarget() override;
    void OnEnabled() override;
    void OnTargetChanging() override;
    void OnTargetChanged() override;

private:
    void OnTargetInfoChanged();
    // The update of a changed setting.
    void UpdateUnlessModifyOnly();

    Core::TOwnership<const Math::IFunction> m_TransferFunction;
    bool m_Reverse = false;
    mutable Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized = false;
    bool m_Relative = false;
    double m_LastSourceValue = 0.0;
    Core::TCommand<CCaptureParamLink> m_TargetInfoListener;
};

} // namespace Morvane::DataModel::Objects
