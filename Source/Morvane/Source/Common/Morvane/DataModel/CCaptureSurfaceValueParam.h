#pragma once

#include "Morvane/DataModel/CCaptureValueParamBase.h"
#include "Morvane/DataModel/ISurfaceInfo.h"

namespace Morvane::DataModel::Objects
{

// A read-only parameter whose value is a surface read at the position two other parameters give: the
// value of a surface under a cursor. Its information is a copy of the surface's Z axis. The value is
// computed on every read; without the surface or either position it is the information's default.
class CCaptureSurfaceValueParam : public CCaptureValueParamBase
{
public:
    using Surface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
    using Position = TIConstCaptureObject<double, IConstParamInfo>;

    explicit CCaptureSurfaceValueParam(Surface* surface = nullptr, Position* x = nullptr,
                                       Position* y = nullptr);
    ~CCaptureSurfaceValueParam() override;

    double GetValue() const override;
    void Disconnect() override;

    // Null detaches. Attaching or detaching fires no value-changed.
    void SetSurface(Surface* surface);
    void SetPositionX(Position* x);
    void SetPositionY(Position* y);

private:
    void OnSurfaceInfoChanged() { SetInfo(m_Surface->GetInfo().GetZInfo()); }

    Surface* m_Surface = nullptr;
    Position* m_X = nullptr;
    Position* m_Y = nullptr;
    CInput m_SurfaceInput{this};
    CInput m_XInput{this};
    CInput m_YInput{this};
    Core::TCommand<CCaptureSurfaceValueParam> m_SurfaceInfoListener;
};

} // namespace Morvane::DataModel::Objects
