#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/COptionalText.h"
#include "Morvane/DataModel/IParamInfo.h"

namespace Morvane::DataModel::Objects
{

// The information object of a parameter. It owns its value-to-text object (a CParamValueToText with
// "%.0f" for types 0, 1 and 3 and "%.2f" otherwise when none is given) and either uses its embedded
// linear mapper, kept in step with type and range, or holds a mapper of its own. Copies own clones of
// both, also when the copied parameter used its embedded mapper. Nothing enforces min <= default <= max.
// Not thread-safe: it belongs to the thread of its owner.
class CParamInfo : public CObjectInfo, public virtual IParamInfo
{
public:
    // The value-to-text object and the mapper, when given, are owned by the parameter.
    CParamInfo(ParamType type, double min, double max, double defaultValue, const char* name,
               const char* unit, const char* comment, IParamValueToText* valueToText = nullptr,
               IParamPositionMapper* mapper = nullptr, const Metadata* metadata = nullptr);
    // Real, range 0 to 0, default 0, no name, unit or comment: the item that description collections
    // build before they are filled.
    CParamInfo() : CParamInfo(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr) {}
    CParamInfo(const CParamInfo& other);
    explicit CParamInfo(const IConstParamInfo& other);
    CParamInfo& operator=(const CParamInfo& other);
    CParamInfo& operator=(const IConstParamInfo& other);
    ~CParamInfo() override = default;

    ParamType GetType() const override { return m_Type; }
    const char* GetUnit() const override { return m_Unit.Get(); }
    const IParamValueToText* GetValueToText() const override { return m_ValueToText.Get(); }
    const IParamPositionMapper* GetPositionMapper() const override { return m_PositionMapper.Get(); }
    double GetMin() const override { return m_Min; }
    double GetDefault() const override { return m_Default; }
    double GetMax() const override { return m_Max; }

    // Type, range and default fire only on a change; the unit always fires.
    void SetType(ParamType type) override;
    void SetUnit(const char* unit) override;
    void SetMin(double min) override;
    void SetDefault(double defaultValue) override;
    void SetMax(double max) override;
    // Null restores the default value-to-text object (respectively the embedded mapper).
    void SetValueToText(IParamValueToText* valueToText, bool owned) override;
    void SetPositionMapper(IParamPositionMapper* mapper, bool owned) override;
    using CObjectInfo::CopyFrom;
    void CopyFrom(const IConstParamInfo& other) override;
    // As CopyFrom, but keeps the own metadata: the parameter animation follows the parameter it animates.
    virtual void CopyFromKeepingMetadata(const IConstParamInfo& other);

    // Returns to the embedded linear mapper.
    void SetDefaultPositionMapper();

protected:
    // Store without comparing and without firing; type and range also go into the embedded mapper.
    void SetTypeSilently(ParamType type);
    void SetUnitSilently(const char* unit);
    void SetMinSilently(double min);
    void SetDefaultSilently(double defaultValue);
    void SetMaxSilently(double max);

private:
    void CopyParamFieldsSilently(const IConstParamInfo& other);
    // The value-to-text object a parameter of the type makes for itself.
    static IParamValueToText* CreateDefaultValueToText(ParamType type);

    ParamType m_Type;
    COptionalText m_Unit;
    double m_Min;
    double m_Max;
    double m_Default;
    CLinearPositionMapper m_LinearMapper;
    Core::TOwnership<IParamValueToText> m_ValueToText;
    Core::TOwnership<IParamPositionMapper> m_PositionMapper;
};

} // namespace Morvane::DataModel::Objects
