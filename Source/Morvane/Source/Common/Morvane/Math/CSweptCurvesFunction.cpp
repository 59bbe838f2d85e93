#include "Morvane/Math/CSweptCurvesFunction.h"

#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Math/FactoryRegistration.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"
#include "Morvane/Serialization/TVectorSerializer.h"

namespace Morvane::Math
{

CSweptCurvesFunction::CSweptCurvesFunction() : m_DefaultFunction(new CConstantFunction(0.0)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : m_DefaultFunction(other.m_DefaultFunction->Clone()), m_Curves(other.m_Curves.GetCount()),
      m_Ring(other.m_Ring)
{
    for (int i = 0; i < m_Curves.GetCount(); ++i)
    {
        m_Curves[i] = CloneOrNull(other.m_Curves[i]);
    }
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    DeleteCurvesFrom(0);
    delete m_DefaultFunction;
}

void CSweptCurvesFunction::SetPointsCount(unsigned count)
{
    DeleteCurvesFrom(0);
    const int size = m_Ring.SetPointsCount(count);
    m_Curves.Resize(0, true);
    m_Curves.Resize(size, true);
    for (int i = 0; i < size; ++i)
    {
        m_Curves[i] = nullptr;
    }
}

void CSweptCurvesFunction::SetDefaultFunction(const IFunction& function)
{
    ReplaceDefault(function.Clone());
}

bool CSweptCurvesFunction::AddCurve(double time, const IFunction& curve)
{
    int slot = 0;
    if (!m_Ring.Advance(time, slot))
    {
        return false;
    }
    // Once the ring is full the slot holds the oldest point.
    delete m_Curves[slot];
    m_Curves[slot] = curve.Clone();
    return true;
}

double CSweptCurvesFunction::Entry(int slot, double y) const
{
    const IFunction* curve = m_Curves[slot];
    return curve != nullptr ? curve->GetValue(y) : m_DefaultFunction->GetValue(y);
}

double CSweptCurvesFunction::GetValue(double x, double y) const
{
    int low = 0;
    int high = 0;
    double ratio = 0.0;
    switch (m_Ring.Find(x, low, high, ratio))
    {
        case CSweptTimeRing::Lookup::Newest:
            return Entry(low, y);
        case CSweptTimeRing::Lookup::Interpolate:
        {
            // The lower curve first, then the upper one.
            const double lowValue = Entry(low, y);
            const double highValue = Entry(high, y);
            return (highValue - lowValue) * ratio + lowValue;
        }
        case CSweptTimeRing::Lookup::Default:
            break;
    }
    return m_DefaultFunction->GetValue(y);
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    Core::TDynamicVector<Serialization::CTypeSerializer> curves(m_Curves.GetCount());
    for (int i = 0; i < m_Curves.GetCount(); ++i)
    {
        curves[i] = Serialization::CTypeSerializer(m_Curves[i]);
    }
    const Serialization::TVectorSerializer<Core::TDynamicVector<Serialization::CTypeSerializer>> values(
        &curves, "value");
    ok = stream.WriteObject("values", values) && ok;
    ok = m_Ring.Serialize(stream) && ok;
    ok = WriteTypedMember(stream, "defaultValue", m_DefaultFunction) && ok;
    return ok;
}

const char* CSweptCurvesFunction::GetClassId() const
{
    return Runtime::TTypeInfo<CSweptCurvesFunction>::GetInstance().GetGUID();
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    // Version 1 holds every field; nothing depends on the stored version.
    std::int32_t version = 0;
    stream.ReadInt("version", version);
    bool ok = ReadCurves(stream);
    ok = m_Ring.DeSerialize(stream, true) && ok;
    ok = ReadDefault(stream) && ok;

    if (!m_Ring.IsConsistent(m_Curves.GetCount()))
    {
        Reset();
        return incremental;
    }
    // Evaluation must never meet an empty curve of a valid point.
    for (int i = 0; i < m_Ring.m_PointsCount; ++i)
    {
        IFunction*& curve = m_Curves[(m_Ring.m_CurrentIndex - i) & m_Ring.m_Mask];
        if (curve == nullptr)
        {
            curve = new CConstantFunction(0.0);
        }
    }
    return ok || incremental;
}

bool CSweptCurvesFunction::ReadCurves(const Serialization::IReadDataStream& stream)
{
    using Readers = Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>>;
    // Each reader is primed with its slot's curve, so that a stored curve of the same class is read into
    // the existing object.
    Readers readers(m_Curves.GetCount());
    for (int i = 0; i < m_Curves.GetCount(); ++i)
    {
        readers[i].SetObject(m_Curves[i]);
    }
    Serialization::TDynamicVectorDeSerializer<Readers> list(&readers, "value");
    if (!stream.ReadObject("values", list))
    {
        for (int i = 0; i < readers.GetCount(); ++i)
        {
            IFunction* read = readers[i].GetObject();
            if (read != nullptr && (i >= m_Curves.GetCount() || read != m_Curves[i]))
            {
                delete read;
            }
        }
        return false;
    }

    const int count = readers.GetCount();
    const int oldCount = m_Curves.GetCount();
    DeleteCurvesFrom(count);
    m_Curves.Resize(count, true);
    for (int i = oldCount; i < count; ++i)
    {
        m_Curves[i] = nullptr;
    }
    for (int i = 0; i < count; ++i)
    {
        IFunction* read = readers[i].GetObject();
        if (read != nullptr && read != m_Curves[i])
        {
            delete m_Curves[i];
            m_Curves[i] = read;
        }
    }
    return true;
}

bool CSweptCurvesFunction::ReadDefault(const Serialization::IReadDataStream& stream)
{
    IFunction* target = m_DefaultFunction;
    Serialization::TRuntimeDeSerializer<IFunction> reader(&target);
    const bool read = stream.ReadObject("defaultValue", reader);
    if (read || !stream.IsIncremental())
    {
        // A failed read leaves no usable object (the reader deletes what it created); a partly read
        // default is replaced as well.
        ReplaceDefault(read && target != nullptr ? target : new CConstantFunction(0.0));
    }
    return read;
}

void CSweptCurvesFunction::ReplaceDefault(IFunction* function)
{
    if (function != m_DefaultFunction)
    {
        delete m_DefaultFunction;
        m_DefaultFunction = function;
    }
}

void CSweptCurvesFunction::DeleteCurvesFrom(int index)
{
    for (int i = index; i < m_Curves.GetCount(); ++i)
    {
        delete m_Curves[i];
        m_Curves[i] = nullptr;
    }
}

void CSweptCurvesFunction::Reset()
{
    DeleteCurvesFrom(0);
    m_Curves.Resize(0, true);
    m_Ring.Clear();
    ReplaceDefault(new CConstantFunction(0.0));
}

} // namespace Morvane::Math

namespace
{

[[maybe_unused]] const bool s_CSweptCurvesFunctionRegistered =
    Morvane::Math::RegisterFactories<Morvane::Math::IBinaryFunction, Morvane::Math::CSweptCurvesFunction>();

} // namespace
