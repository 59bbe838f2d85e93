#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/TDefaultFunction.h"
#include "Morvane/Math/CConstantBinaryFunction.h"

namespace Morvane::DataModel::Objects
{

// The information of a surface z = f(x, y): the X, Y and Z axes as parameter informations and a default
// surface, either set explicitly or computed as a constant at the Z axis's default. Any change of an
// axis fires this information's changed event once and makes a computed default follow the new Z
// default. Not thread-safe.
class CSurfaceInfo : public CObjectInfo, public virtual ISurfaceInfo
{
public:
    // Default axes (real, range 0 to 0, default 0) and no explicit default.
    explicit CSurfaceInfo(const char* name = nullptr, const char* comment = nullptr);
    // Copies of the axes; no explicit default.
    CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                 const IConstParamInfo& yInfo, const IConstParamInfo& zInfo);
    // A computed default of the other stays computed.
    CSurfaceInfo(const CSurfaceInfo& other);
    // The other's default, computed or not, becomes an explicit default.
    explicit CSurfaceInfo(const IConstSurfaceInfo& other);
    ~CSurfaceInfo() override;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::operator=;

    const CParamInfo& GetXInfo() const override { return m_XInfo; }
    const CParamInfo& GetXInfo() override { return m_XInfo; }
    const CParamInfo& GetYInfo() const override { return m_YInfo; }
    const CParamInfo& GetYInfo() override { return m_YInfo; }
    const CParamInfo& GetZInfo() const override { return m_ZInfo; }
    const CParamInfo& GetZInfo() override { return m_ZInfo; }
    const Math::IBinaryFunction& GetDefaultSurface() const override
    {
        return m_DefaultSurface.Get(m_ZInfo.GetDefault());
    }

    // The axis copies the given information and this information fires once.
    void SetXInfo(const IConstParamInfo& info) override { m_XInfo.CopyFrom(info); }
    void SetYInfo(const IConstParamInfo& info) override { m_YInfo.CopyFrom(info); }
    void SetZInfo(const IConstParamInfo& info) override { m_ZInfo.CopyFrom(info); }
    void SetDefaultSurface(const Math::IBinaryFunction& surface) override;
    // Texts, metadata, axes and the other's default as an explicit default, as for curves; fires once.
    // Copying an object onto itself is safe.
    void CopyFrom(const IConstSurfaceInfo& other) override;

    CSurfaceInfo& operator=(const CSurfaceInfo& other);
    CSurfaceInfo& operator=(const IConstSurfaceInfo& other);

private:
    void ConnectAxisListener();
    void DisconnectAxisListener();
    void OnAxisInfoChanged();

    CParamInfo m_XInfo;
    CParamInfo m_YInfo;
    CParamInfo m_ZInfo;
    Core::TCommand<CSurfaceInfo> m_AxisListener;
    TDefaultFunction<Math::IBinaryFunction, Math::CConstantBinaryFunction> m_DefaultSurface;
};

} // namespace Morvane::DataModel::Objects
