#pragma once

// Test doubles for the model value serializers, the generic property values, the file loader and the
// model dynamic objects: two function classes and a custom property value class registered in the
// objects factory, each counting its live instances, its clones and the instances the factory made;
// an initializer that logs its calls; a stream view that reports itself incremental at every level; and
// a serializer that writes whatever a test function writes.

#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerialize.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace ModelValueTest
{

// Per-class counters. Reset clears the clone and creation counts; the live count is always absolute.
struct CCounts
{
    int m_Live = 0;
    int m_Clones = 0;
    int m_Created = 0;
    void Reset() { m_Clones = m_Created = 0; }
};

inline constexpr char kFunctionAId[] = "{3C0B8F52-6A1D-4E27-9B44-51F0A7D2C8E1}";
inline constexpr char kFunctionBId[] = "{9E4D2A71-0C35-4B8F-A6E2-7D13C5F09B46}";
inline constexpr char kNumberValueId[] = "{B2F7416C-8D09-4A3E-95C1-E06A2B4F7D38}";

// A constant function stored as "value"; the default constructor is the factory's.
template <const char* ClassId>
class TCountingFunction : public Morvane::Math::IFunction
{
public:
    static inline CCounts s_Counts;

    TCountingFunction() : m_Value(0)
    {
        ++s_Counts.m_Live;
        ++s_Counts.m_Created;
    }
    explicit TCountingFunction(double value) : m_Value(value) { ++s_Counts.m_Live; }
    TCountingFunction(const TCountingFunction&) = delete;
    ~TCountingFunction() override { --s_Counts.m_Live; }

    double GetValue(double) const override { return m_Value; }
    IFunction* Clone() const override
    {
        ++s_Counts.m_Clones;
        return new TCountingFunction(m_Value);
    }
    const char* GetClassId() const override { return ClassId; }
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("value", m_Value);
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadDouble("value", m_Value);
    }

    double m_Value;
};

using CFunctionA = TCountingFunction<kFunctionAId>;
using CFunctionB = TCountingFunction<kFunctionBId>;

// A custom property value holding a number stored as "number"; equal to another with the same number.
class CNumberValue : public Morvane::DataModel::Objects::IDynamicPropertyValue
{
public:
    static inline CCounts s_Counts;

    CNumberValue() : m_Number(0)
    {
        ++s_Counts.m_Live;
        ++s_Counts.m_Created;
    }
    explicit CNumberValue(int number) : m_Number(number) { ++s_Counts.m_Live; }
    CNumberValue(const CNumberValue&) = delete;
    ~CNumberValue() override { --s_Counts.m_Live; }

    void* GetInterface(const char* id) override { return IsOwn(id) ? this : nullptr; }
    const void* GetInterface(const char* id) const override { return IsOwn(id) ? this : nullptr; }
    IDynamicPropertyValue* Clone() const override
    {
        ++s_Counts.m_Clones;
        auto* clone = new CNumberValue(m_Number);
        clone->m_Prepared = m_Prepared;
        return clone;
    }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        const auto* number = static_cast<const CNumberValue*>(other.GetInterface(kNumberValueId));
        return number != nullptr && number->m_Number == m_Number;
    }
    const char* GetClassId() const override { return kNumberValueId; }
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("number", m_Number);
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("number", m_Number);
    }

    int m_Number;
    // Set by CLogInitializer on the values it prepares.
    bool m_Prepared = false;

private:
    static bool IsOwn(const char* id) { return id != nullptr && std::strcmp(id, kNumberValueId) == 0; }
};

// Logs "connect <info name>" and "execute <class id>", and marks number values as prepared.
class CLogInitializer : public Morvane::DataModel::Objects::ICustomPropertyInit
{
public:
    explicit CLogInitializer(std::vector<std::string>* log) : m_Log(log) {}
    ~CLogInitializer() override { m_Log->push_back("deleted"); }

    void Connect(const Morvane::DataModel::Objects::IConstCustomPropertyInfo* info) override
    {
        m_Log->push_back(std::string("connect ") + (info != nullptr ? info->GetName() : "null"));
    }
    void Execute(Morvane::DataModel::Objects::IDynamicPropertyValue* value) override
    {
        m_Log->push_back(std::string("execute ") + value->GetClassId());
        if (auto* number = static_cast<CNumberValue*>(value->GetInterface(kNumberValueId)))
        {
            number->m_Prepared = true;
        }
    }

private:
    std::vector<std::string>* m_Log;
};

class CLogInitializerFactory : public Morvane::DataModel::Objects::ICustomPropertyInitFactory
{
public:
    explicit CLogInitializerFactory(std::vector<std::string>* log) : m_Log(log) {}
    Morvane::DataModel::Objects::ICustomPropertyInit* Create() override
    {
        ++m_Created;
        return new CLogInitializer(m_Log);
    }

    int m_Created = 0;

private:
    std::vector<std::string>* m_Log;
};

// A read stream that reports itself incremental, as do the child objects read through it.
class CIncrementalView : public virtual Morvane::Serialization::IReadDataStream
{
public:
    explicit CIncrementalView(const IReadDataStream& stream) : m_Stream(stream) {}

    bool IsIncremental() const override { return true; }
    bool ReadBool(const char* name, bool& value) const override { return m_Stream.ReadBool(name, value); }
    bool ReadInt(const char* name, std::int32_t& value) const override
    {
        return m_Stream.ReadInt(name, value);
    }
    bool ReadInt64(const char* name, std::int64_t& value) const override
    {
        return m_Stream.ReadInt64(name, value);
    }
    bool ReadFloat(const char* name, float& value) const override { return m_Stream.ReadFloat(name, value); }
    bool ReadDouble(const char* name, double& value) const override
    {
        return m_Stream.ReadDouble(name, value);
    }
    bool ReadString(const char* name, char*& value) const override
    {
        return m_Stream.ReadString(name, value);
    }
    bool ReadBytes(const char* name, void*& data, std::uint32_t& size) const override
    {
        return m_Stream.ReadBytes(name, data, size);
    }
    bool ReadBytes(const char* name, void*& data, std::int32_t& size) const override
    {
        return m_Stream.ReadBytes(name, data, size);
    }
    bool ReadBytesInto(const char* name, void* buffer, std::uint32_t& size) const override
    {
        return m_Stream.ReadBytesInto(name, buffer, size);
    }
    const Morvane::Containers::IConstNamedAttributes* GetNamedAttributes() const override
    {
        return m_Stream.GetNamedAttributes();
    }
    bool ReadObject(const char* name, Morvane::Serialization::IDeSerialize& object) const override
    {
        CChild child(object);
        return m_Stream.ReadObject(name, child);
    }

private:
    // Hands the child level to the object through a view of its own.
    class CChild : public virtual Morvane::Serialization::IDeSerialize
    {
    public:
        explicit CChild(IDeSerialize& object) : m_Object(object) {}
        bool DeSerialize(const IReadDataStream& stream) override
        {
            const CIncrementalView view(stream);
            return m_Object.DeSerialize(view);
        }

    private:
        IDeSerialize& m_Object;
    };

    const IReadDataStream& m_Stream;
};

// Writes the fields a test function writes.
class CFieldsWriter : public virtual Morvane::Serialization::ISerialize
{
public:
    explicit CFieldsWriter(std::function<bool(Morvane::Serialization::IWriteDataStream&)> write)
        : m_Write(std::move(write))
    {
    }
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return m_Write(stream);
    }

private:
    std::function<bool(Morvane::Serialization::IWriteDataStream&)> m_Write;
};

} // namespace ModelValueTest

namespace Morvane::Runtime::TypeIds::ModelValueTest
{
struct CFunctionA
{
    static constexpr char Name[] = "CFunctionA";
    static constexpr char GUID[] = "{3C0B8F52-6A1D-4E27-9B44-51F0A7D2C8E1}";
};
struct CFunctionB
{
    static constexpr char Name[] = "CFunctionB";
    static constexpr char GUID[] = "{9E4D2A71-0C35-4B8F-A6E2-7D13C5F09B46}";
};
struct CNumberValue
{
    static constexpr char Name[] = "CNumberValue";
    static constexpr char GUID[] = "{B2F7416C-8D09-4A3E-95C1-E06A2B4F7D38}";
};
} // namespace Morvane::Runtime::TypeIds::ModelValueTest

MV_RUNTIME_TYPE_INFO(ModelValueTest::CFunctionA, ModelValueTest::CFunctionA);
MV_RUNTIME_TYPE_INFO(ModelValueTest::CFunctionB, ModelValueTest::CFunctionB);
MV_RUNTIME_TYPE_INFO(ModelValueTest::CNumberValue, ModelValueTest::CNumberValue);
