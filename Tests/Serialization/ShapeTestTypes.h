#pragma once

// Small type-serializable test classes registered in the objects factory under the test interface
// IShape: a circle, a square, and a class whose identifier no factory knows. Every shape counts the
// live instances, so that tests see what a reader created and deleted.

#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ITypeSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace SerializationTest
{

class IShape : public virtual Morvane::Serialization::ITypeSerializable
{
public:
    IShape() { ++s_Alive; }
    IShape(const IShape&) : Morvane::Serialization::ITypeSerializable() { ++s_Alive; }
    ~IShape() override { --s_Alive; }
    virtual IShape* Clone() const = 0;

    inline static int s_Alive = 0;
};

// One double field; the class identifier decides the class.
template <const char* ClassId>
class TShape : public IShape
{
public:
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("size", m_Size);
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        ++m_Reads;
        return stream.ReadDouble("size", m_Size);
    }
    const char* GetClassId() const override { return ClassId; }
    IShape* Clone() const override { return new TShape(*this); }

    double m_Size = 1;
    int m_Reads = 0;
};

// The circle's identifier is one whose content key is known from elsewhere.
inline constexpr char kCircleId[] = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
inline constexpr char kCircleContentKey[] = "Y29udGVudHs4M0E5RjZCMS0yMzYwLTQ0ZjItOUVBMi1DMEE3NUE0N0E1NTR9";
inline constexpr char kSquareId[] = "{5D1F7C2A-0B3E-4F6A-9C8D-7E6F5A4B3C2D}";
inline constexpr char kUnknownId[] = "{00000000-1111-2222-3333-444444444444}";

using CCircle = TShape<kCircleId>;
using CSquare = TShape<kSquareId>;
using CUnknown = TShape<kUnknownId>;

} // namespace SerializationTest

namespace Morvane::Runtime::TypeIds::SerializationTest
{
struct IShape
{
    static constexpr char Name[] = "IShape";
    static constexpr char GUID[] = "{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}";
};
struct CCircle
{
    static constexpr char Name[] = "CCircle";
    static constexpr char GUID[] = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
};
struct CSquare
{
    static constexpr char Name[] = "CSquare";
    static constexpr char GUID[] = "{5D1F7C2A-0B3E-4F6A-9C8D-7E6F5A4B3C2D}";
};
} // namespace Morvane::Runtime::TypeIds::SerializationTest

MV_RUNTIME_TYPE_INFO(SerializationTest::IShape, SerializationTest::IShape);
MV_RUNTIME_TYPE_INFO(SerializationTest::CCircle, SerializationTest::CCircle);
MV_RUNTIME_TYPE_INFO(SerializationTest::CSquare, SerializationTest::CSquare);
