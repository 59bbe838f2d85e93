#include "Morvane/Math/CSweptValues.h"

#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Serialization/TVectorSerializer.h"

namespace Morvane::Math
{

void CSweptValues::SetPointsCount(unsigned count)
{
    const int size = m_Ring.SetPointsCount(count);
    m_Values.Resize(0, true);
    m_Values.Resize(size, true);
    for (int i = 0; i < size; ++i)
    {
        m_Values[i] = 0.0;
    }
}

bool CSweptValues::AddValue(double time, double value)
{
    int slot = 0;
    if (!m_Ring.Advance(time, slot))
    {
        return false;
    }
    m_Values[slot] = value;
    return true;
}

double CSweptValues::GetValue(double x) const
{
    int low = 0;
    int high = 0;
    double ratio = 0.0;
    switch (m_Ring.Find(x, low, high, ratio))
    {
        case CSweptTimeRing::Lookup::Newest:
            return m_Values[low];
        case CSweptTimeRing::Lookup::Interpolate:
            return (m_Values[high] - m_Values[low]) * ratio + m_Values[low];
        case CSweptTimeRing::Lookup::Default:
            break;
    }
    return m_DefaultValue;
}

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    const Serialization::TVectorSerializer<Core::TDynamicVector<double>> values(&m_Values, "value");
    ok = stream.WriteObject("values", values) && ok;
    ok = m_Ring.Serialize(stream) && ok;
    ok = stream.WriteDouble("defaultValue", m_DefaultValue) && ok;
    return ok;
}

const char* CSweptValues::GetClassId() const
{
    return Runtime::TTypeInfo<CSweptValues>::GetInstance().GetGUID();
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    // Version 1 holds every field; a missing version only makes the read count as failed.
    std::int32_t version = 0;
    bool ok = stream.ReadInt("version", version);
    Serialization::TDynamicVectorDeSerializer<Core::TDynamicVector<double>> values(&m_Values, "value");
    ok = stream.ReadObject("values", values) && ok;
    ok = m_Ring.DeSerialize(stream, false) && ok;
    ok = ReadDoubleField(stream, "defaultValue", m_DefaultValue) && ok;

    if (!m_Ring.IsConsistent(m_Values.GetCount()))
    {
        m_Values.Resize(0, true);
        m_Ring.Clear();
        m_DefaultValue = 0.0;
        return incremental;
    }
    return ok || incremental;
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CSweptValuesRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IFunction, Morvane::Math::CSweptValues>();

} // namespace
