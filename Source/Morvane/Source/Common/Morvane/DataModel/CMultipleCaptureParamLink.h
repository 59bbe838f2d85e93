#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IReverse.h"
#include "Morvane/DataModel/ResponseCurve.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/DataModel/TMultipleCaptureObjectLink.h"
#include "Morvane/Math/IFunction.h"

namespace Morvane::DataModel::Objects
{

// Combines the values of several parameters (the largest, the mean, whether they are in order, ...)
// and writes the result, through a transfer function, optionally normalized and reversed, into several
// parameters. An optional trigger range limits which source values start an update, and which targets
// an update without origin writes (those outside the range).
class CMultipleCaptureParamLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                        TICaptureObject<double, IConstParamInfo>>,
      public virtual IReverse
{
public:
    using ISource = TIConstCaptureObject<double, IConstParamInfo>;
    using ITarget = TICaptureObject<double, IConstParamInfo>;
    using IValues = Containers::IConstIterator<Core::TIConstValue<double>>;
    // Walks the values from the first to the end, in source order. The link calls it with at least one
    // value.
    using CombineOperation = double (*)(IValues& values);

    // The skins' "mux_function" names. The first six give 0 for no value (the negated ones -0).
    static double CombineMax(IValues& values);     // "max"
    static double CombineMin(IValues& values);     // "min"
    static double CombineMean(IValues& values);    // "mean"
    static double CombineNegMax(IValues& values);  // "-max"
    static double CombineNegMin(IValues& values);  // "-min"
    static double CombineNegMean(IValues& values); // "-mean"
    // 1 when every value stands in the relation to the one before it (always for one value or none),
    // else 0. A NaN passes "<=" and "=" and fails the three others.
    static double CombineIncreasing(IValues& values);    // "<"
    static double CombineNonDecreasing(IValues& values); // "<="
    static double CombineDecreasing(IValues& values);    // ">"
    static double CombineNonIncreasing(IValues& values); // ">="
    static double CombineEqual(IValues& values);         // "="
    // The operation of a "mux_function" name; CombineMean for null or any other name.
    static CombineOperation GetCombineOperation(const char* name);

    // Combines with CombineMax through the linear curve.
    CMultipleCaptureParamLink();
    ~CMultipleCaptureParamLink() override;

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reverse; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_ReverseChangedEvent; }

    void SetCombineOperation(CombineOperation operation);
    // The forward function of the code, shared and not owned.
    void SetResponseCurve(ResponseCurve code);
    // With owned true the link deletes the function when it is replaced by another or destroyed. Writes
    // the targets also while the link is disabled (unless m_ModifyOnly).
    void SetTransferFunction(const Math::IFunction* function, bool owned);
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return m_Normalized; }
    // The trigger setters only store; the bounds are included in the range.
    void SetTriggerMin(double min) { m_TriggerMin = min; }
    void SetTriggerMax(double max) { m_TriggerMax = max; }
    void EnableTriggerMin(bool enable) { m_TriggerMinEnabled = enable; }
    void EnableTriggerMax(bool enable) { m_TriggerMaxEnabled = enable; }

protected:
    void UpdateTargets(ISource* origin) override;

private:
    // True for null. In normalized mode the object's value is first normalized into its own range.
    bool IsInTriggerRange(const ISource* object) const;
    double ComputeValue() const;
    void UpdateIfEnabled();

    Core::TOwnership<const Math::IFunction> m_TransferFunction;
    bool m_Reverse = false;
    CombineOperation m_CombineOperation = &CombineMax;
    mutable Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized = false;
    double m_TriggerMin = 0.0;
    double m_TriggerMax = 0.0;
    bool m_TriggerMinEnabled = false;
    bool m_TriggerMaxEnabled = false;
};

} // namespace Morvane::DataModel::Objects
