#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/TDefaultFunction.h"
#include "Morvane/Math/CConstantFunction.h"

namespace Morvane::DataModel::Objects
{

// The information of a curve y = f(x): the X and Y axes as parameter informations and a default curve,
// either set explicitly or computed as a constant at the Y axis's default. Any change of an axis fires
// this information's changed event once and makes a computed default follow the new Y default. Not
// thread-safe.
class CCurveInfo : public CObjectInfo, public virtual ICurveInfo
{
public:
    // Default axes (real, range 0 to 0, default 0) and no explicit default.
    explicit CCurveInfo(const char* name = nullptr, const char* comment = nullptr);
    // Copies of the axes; a clone of the default curve when one is given.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
               const IConstParamInfo& yInfo, const Math::IFunction* defaultCurve = nullptr);
    // A computed default of the other stays computed.
    CCurveInfo(const CCurveInfo& other);
    // The other's default, computed or not, becomes an explicit default.
    explicit CCurveInfo(const IConstCurveInfo& other);
    ~CCurveInfo() override;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::operator=;

    const CParamInfo& GetXInfo() const override { return m_XInfo; }
    const CParamInfo& GetXInfo() override { return m_XInfo; }
    const CParamInfo& GetYInfo() const override { return m_YInfo; }
    const CParamInfo& GetYInfo() override { return m_YInfo; }
    const Math::IFunction& GetDefaultCurve() const override
    {
        return m_DefaultCurve.Get(m_YInfo.GetDefault());
    }

    // The axis copies the given information and this information fires once.
    void SetXInfo(const IConstParamInfo& info) override { m_XInfo.CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) override { m_YInfo.CopyFrom(info); }
    void SetDefaultCurve(const Math::IFunction& curve) override;
    // Texts, metadata, axes and the other's default as an explicit default; fires once. Copying an
    // object onto itself is safe.
    void CopyFrom(const IConstCurveInfo& other) override;

    CCurveInfo& operator=(const CCurveInfo& other);
    CCurveInfo& operator=(const IConstCurveInfo& other);

private:
    void ConnectAxisListener();
    void DisconnectAxisListener();
    void OnAxisInfoChanged();

    CParamInfo m_XInfo;
    CParamInfo m_YInfo;
    Core::TCommand<CCurveInfo> m_AxisListener;
    TDefaultFunction<Math::IFunction, Math::CConstantFunction> m_DefaultCurve;
};

} // namespace Morvane::DataModel::Objects
