#include "Morvane/DataModel/CParamInfo.h"

#include "Morvane/DataModel/CParamValueToText.h"

namespace Morvane::DataModel::Objects
{

CParamInfo::CParamInfo(ParamType type, double min, double max, double defaultValue, const char* name,
                       const char* unit, const char* comment, IParamValueToText* valueToText,
                       IParamPositionMapper* mapper, const Metadata* metadata)
    : CObjectInfo(name, comment, metadata), m_Type(type), m_Unit(unit), m_Min(min), m_Max(max),
      m_Default(defaultValue), m_LinearMapper(type, min, max),
      m_ValueToText(valueToText != nullptr ? valueToText : CreateDefaultValueToText(type), true),
      m_PositionMapper(mapper != nullptr ? mapper : &m_LinearMapper, mapper != nullptr)
{
}

CParamInfo::CParamInfo(const CParamInfo& other)
    : IConstObjectInfo(), IObjectInfo(), IConstParamInfo(), IParamInfo(), CObjectInfo(other),
      m_Type(other.m_Type), m_Unit(other.GetUnit()), m_Min(other.m_Min), m_Max(other.m_Max),
      m_Default(other.m_Default), m_LinearMapper(other.m_LinearMapper),
      m_ValueToText(other.GetValueToText()->Clone(), true),
      m_PositionMapper(other.GetPositionMapper()->Clone(), true)
{
}

CParamInfo::CParamInfo(const IConstParamInfo& other)
    : CObjectInfo(static_cast<const IConstObjectInfo&>(other)), m_Type(other.GetType()),
      m_Unit(other.GetUnit()), m_Min(other.GetMin()), m_Max(other.GetMax()), m_Default(other.GetDefault()),
      m_LinearMapper(other.GetType(), other.GetMin(), other.GetMax()),
      m_ValueToText(other.GetValueToText()->Clone(), true),
      m_PositionMapper(other.GetPositionMapper()->Clone(), true)
{
}

CParamInfo& CParamInfo::operator=(const CParamInfo& other)
{
    CopyFrom(static_cast<const IConstParamInfo&>(other));
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CParamInfo::SetType(ParamType type)
{
    if (type != m_Type)
    {
        // The value-to-text object keeps its format: a parameter made Real keeps "%.2f" as Integer.
        SetTypeSilently(type);
        NotifyChanged();
    }
}

void CParamInfo::SetUnit(const char* unit)
{
    SetUnitSilently(unit);
    NotifyChanged();
}

void CParamInfo::SetMin(double min)
{
    if (min != m_Min)
    {
        SetMinSilently(min);
        NotifyChanged();
    }
}

void CParamInfo::SetDefault(double defaultValue)
{
    if (defaultValue != m_Default)
    {
        SetDefaultSilently(defaultValue);
        NotifyChanged();
    }
}

void CParamInfo::SetMax(double max)
{
    if (max != m_Max)
    {
        SetMaxSilently(max);
        NotifyChanged();
    }
}

void CParamInfo::SetValueToText(IParamValueToText* valueToText, bool owned)
{
    // Readers never test the object, so null brings back the one the parameter would make itself.
    if (valueToText == nullptr)
    {
        m_ValueToText.Set(CreateDefaultValueToText(m_Type), true);
    }
    else
    {
        m_ValueToText.Set(valueToText, owned);
    }
    NotifyChanged();
}

void CParamInfo::SetPositionMapper(IParamPositionMapper* mapper, bool owned)
{
    if (mapper == nullptr)
    {
        SetDefaultPositionMapper();
        return;
    }
    m_PositionMapper.Set(mapper, owned);
    NotifyChanged();
}

void CParamInfo::SetDefaultPositionMapper()
{
    m_PositionMapper.Set(&m_LinearMapper, false);
    NotifyChanged();
}

void CParamInfo::CopyFrom(const IConstParamInfo& other)
{
    CopyFromSilently(other);
    CopyParamFieldsSilently(other);
    NotifyChanged();
}

void CParamInfo::CopyFromKeepingMetadata(const IConstParamInfo& other)
{
    CopyTextsSilently(other);
    CopyParamFieldsSilently(other);
    NotifyChanged();
}

void CParamInfo::SetTypeSilently(ParamType type)
{
    m_Type = type;
    m_LinearMapper.SetType(type);
}

void CParamInfo::SetUnitSilently(const char* unit)
{
    m_Unit.Set(unit);
}

void CParamInfo::SetMinSilently(double min)
{
    m_Min = min;
    m_LinearMapper.SetMin(min);
}

void CParamInfo::SetDefaultSilently(double defaultValue)
{
    m_Default = defaultValue;
}

void CParamInfo::SetMaxSilently(double max)
{
    m_Max = max;
    m_LinearMapper.SetMax(max);
}

void CParamInfo::CopyParamFieldsSilently(const IConstParamInfo& other)
{
    SetDefaultSilently(other.GetDefault());
    SetMaxSilently(other.GetMax());
    SetMinSilently(other.GetMin());
    SetTypeSilently(other.GetType());
    SetUnitSilently(other.GetUnit());
    // Clones are made before the holders delete their previous objects, which may be the ones cloned.
    m_ValueToText.Set(other.GetValueToText()->Clone(), true);
    m_PositionMapper.Set(other.GetPositionMapper()->Clone(), true);
}

IParamValueToText* CParamInfo::CreateDefaultValueToText(ParamType type)
{
    const bool whole = type == Boolean || type == Integer || type == TwoState;
    return new CParamValueToText(whole ? "%.0f" : "%.2f", false, "{value}");
}

} // namespace Morvane::DataModel::Objects
