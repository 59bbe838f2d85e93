#pragma once

// Helpers of the function object tests: streams over one XML element, complete or incremental, and a
// function that counts its live instances.

#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/MemberSerialization.h"
#include "Morvane/Serialization/CXmlBaseDataObject.h"

#include <tinyxml2.h>

#include <cmath>

namespace MathTest
{

// One XML element that tests write records into and read them back from, through a complete or an
// incremental stream.
class CTestDocument
{
public:
    CTestDocument() : m_Root(m_Document.NewElement("Root")) { m_Document.InsertEndChild(m_Root); }

    Morvane::Serialization::CXmlBaseDataObject Complete()
    {
        return Morvane::Serialization::CXmlBaseDataObject(m_Root, 0, nullptr, false);
    }
    Morvane::Serialization::CXmlBaseDataObject Incremental()
    {
        return Morvane::Serialization::CXmlBaseDataObject(m_Root, 0, nullptr, true);
    }

    // Writes the object's own fields at the root.
    void Write(const Morvane::Serialization::ISerialize& object)
    {
        auto stream = Complete();
        object.Serialize(stream);
    }
    void Remove(const char* name) { Complete().Remove(name); }
    // Replaces a field by a type-tagged null member.
    void WriteNullMember(const char* name)
    {
        auto stream = Complete();
        Morvane::Math::WriteTypedMember(stream, name, nullptr);
    }

private:
    tinyxml2::XMLDocument m_Document;
    tinyxml2::XMLElement* m_Root;
};

// f(x) = m_Factor times x; counts the live instances to show what a composite deletes. It is not
// registered with the objects factory.
class CCountingFunction : public virtual Morvane::Math::IFunction
{
public:
    static inline int s_Alive = 0;

    explicit CCountingFunction(double factor = 1.0) : m_Factor(factor) { ++s_Alive; }
    CCountingFunction(const CCountingFunction& other) : m_Factor(other.m_Factor) { ++s_Alive; }
    ~CCountingFunction() override { --s_Alive; }

    bool Serialize(Morvane::Serialization::IWriteDataStream& /*stream*/) const override { return true; }
    const char* GetClassId() const override { return nullptr; }
    double GetValue(double x) const override { return m_Factor * x; }
    Morvane::Math::IFunction* Clone() const override { return new CCountingFunction(*this); }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& /*stream*/) override { return true; }

    double m_Factor;
};

// Equal values, NaN equal to NaN and zeros told apart by their sign.
inline bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
    {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace MathTest
