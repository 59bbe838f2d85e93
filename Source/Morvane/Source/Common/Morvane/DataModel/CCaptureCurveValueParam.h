#pragma once

#include "Morvane/DataModel/CCaptureValueParamBase.h"
#include "Morvane/DataModel/ICurveInfo.h"

namespace Morvane::DataModel::Objects
{

// A read-only parameter whose value is a curve read at the position another parameter gives: the gain
// of a filter curve at a chosen frequency. Its information is a copy of the curve's Y axis. The value is
// computed on every read; without a curve or a position it is the information's default.
class CCaptureCurveValueParam : public CCaptureValueParamBase
{
public:
    using Curve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Position = TIConstCaptureObject<double, IConstParamInfo>;

    explicit CCaptureCurveValueParam(Curve* curve = nullptr, Position* position = nullptr);
    ~CCaptureCurveValueParam() override;

    double GetValue() const override;
    void Disconnect() override;

    // Null detaches. Attaching or detaching fires no value-changed.
    void SetCurve(Curve* curve);
    void SetPosition(Position* position);

private:
    void OnCurveInfoChanged() { SetInfo(m_Curve->GetInfo().GetYInfo()); }

    Curve* m_Curve = nullptr;
    Position* m_Position = nullptr;
    CInput m_CurveInput{this};
    CInput m_PositionInput{this};
    Core::TCommand<CCaptureCurveValueParam> m_CurveInfoListener;
};

} // namespace Morvane::DataModel::Objects
