#pragma once

// Test doubles for model states: a curve and a custom property value that the objects factory can
// re-create by class identifier, an init factory whose commands record what they were connected to and
// run on, and a metadata object whose items are writable parameters created anew for every request.

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ModelStateTest
{
using namespace Morvane;

// y = slope * x, stored as its "slope".
class CTestCurve : public Math::IFunction
{
public:
    static constexpr const char* kClassId = "{2F7D3A90-6E1B-4C58-A3D2-9B04E6F1C725}";
    // One counter for the whole program, shared by all tests that include this header, so compare
    // it with its value at the start of a test.
    static inline int s_Alive = 0;

    explicit CTestCurve(double slope = 0) : m_Slope(slope) { ++s_Alive; }
    ~CTestCurve() override { --s_Alive; }
    double GetValue(double x) const override { return m_Slope * x; }
    // Goes through the slope constructor, so the clone is counted in s_Alive and its destructor's
    // decrement is matched.
    IFunction* Clone() const override { return new CTestCurve(m_Slope); }
    const char* GetClassId() const override { return kClassId; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("slope", m_Slope);
    }
    // Gives a factory-made curve, which starts with slope 0, its stored slope.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return stream.ReadDouble("slope", m_Slope);
    }

    double m_Slope;
};

// A property value holding one number "n".
class CTestPropertyValue : public DataModel::Objects::IDynamicPropertyValue
{
public:
    static constexpr const char* kClassId = "{5C2E8D14-7A3B-4F61-9B0D-2E4A6C8F1B37}";

    explicit CTestPropertyValue(int number = 0) : m_Number(number) {}
    // Answers null for every identifier, so code that needs the number has to use dynamic_cast, as
    // CTestInit does.
    void* GetInterface(const char*) override { return nullptr; }
    const void* GetInterface(const char*) const override { return nullptr; }
    const char* GetClassId() const override { return kClassId; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("n", m_Number);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("n", m_Number);
    }
    IDynamicPropertyValue* Clone() const override { return new CTestPropertyValue(m_Number); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // The pointer form of dynamic_cast yields null for another value class, so a mismatch
        // compares as unequal instead of throwing.
        const auto* value = dynamic_cast<const CTestPropertyValue*>(&other);
        return value != nullptr && value->m_Number == m_Number;
    }

    std::int32_t m_Number;
};

// Registers both classes with the objects factory for as long as it lives.
class CTestTypesRegistration
{
public:
    CTestTypesRegistration()
    {
        // Class identifiers of their own, so that no framework class is displaced.
        m_Registered =
            Runtime::RegisterObjectFactory(CTestCurve::kClassId, CurveInterface(), &m_Curves) &&
            Runtime::RegisterObjectFactory(CTestPropertyValue::kClassId, PropertyInterface(), &m_Properties);
    }
    // The objects factory was given the addresses of m_Curves and m_Properties. A destructor body
    // runs before the members are destroyed, so both entries are withdrawn while the creators
    // still exist.
    ~CTestTypesRegistration()
    {
        Runtime::UnregisterObjectFactory(CTestCurve::kClassId, CurveInterface());
        Runtime::UnregisterObjectFactory(CTestPropertyValue::kClassId, PropertyInterface());
    }

    // True only if both registrations succeeded; after a failed first one the second is not tried.
    bool m_Registered = false;

private:
    // Registering and unregistering both take the interface identifier from here, so the two calls
    // use the same key.
    static const char* CurveInterface()
    {
        return Runtime::TTypeInfo<Math::IFunction>::GetInstance().GetGUID();
    }
    static const char* PropertyInterface()
    {
        return Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetGUID();
    }

    struct CCurveFactory : Runtime::IObjectFactory
    {
        void* Create(const char*, const char*) override
        {
            // The cast comes before the conversion to void*, which keeps just an address. A caller
            // that casts back to IFunction needs the address of that base, not of the whole curve.
            return static_cast<Math::IFunction*>(new CTestCurve());
        }
    } m_Curves;
    struct CPropertyFactory : Runtime::IObjectFactory
    {
        void* Create(const char*, const char*) override
        {
            return static_cast<DataModel::Objects::IDynamicPropertyValue*>(new CTestPropertyValue());
        }
    } m_Properties;
};

// What the init commands of one factory did, in order: "connect <info name>", "run <n or null>".
struct CInitLog
{
    std::vector<std::string> m_Events;
    // Only rises, while m_Alive also falls with each deletion: after three creations and two
    // deletions they read 3 and 1.
    int m_Created = 0;
    int m_Alive = 0;
};

// Holds a reference to the factory's log and writes to it even in its destructor, so each command
// must be deleted before its factory.
class CTestInit : public DataModel::Objects::ICustomPropertyInit
{
public:
    explicit CTestInit(CInitLog& log) : m_Log(log) { ++m_Log.m_Alive; }
    ~CTestInit() override { --m_Log.m_Alive; }
    void Connect(const DataModel::Objects::IConstCustomPropertyInfo* info) override
    {
        m_Log.m_Events.push_back(std::string("connect ") + (info != nullptr ? info->GetName() : "null"));
    }
    void Execute(DataModel::Objects::IDynamicPropertyValue* value) override
    {
        // Null for a missing value and for a value of another class alike; both are logged as "run
        // null".
        const auto* number = dynamic_cast<CTestPropertyValue*>(value);
        m_Log.m_Events.push_back("run " + (number != nullptr ? std::to_string(number->m_Number) : "null"));
    }

private:
    CInitLog& m_Log;
};

class CTestInitFactory : public DataModel::Objects::ICustomPropertyInitFactory
{
public:
    DataModel::Objects::ICustomPropertyInit* Create() override
    {
        ++m_Log.m_Created;
        return new CTestInit(m_Log);
    }

    CInitLog m_Log;
};

// The value interfaces a metadata item offers; the model state only asks whether they exist.
class CItemValue : public virtual Serialization::IValueSerializable
{
public:
    // Reports success without touching the holder, so no number travels through this object.
    bool Serialize(Serialization::IWriteDataHolder&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataHolder&) override { return true; }
};

// A writable parameter whose value lives in the metadata, so that every object handed out for an item
// shows the same value.
class CItemParam : public DataModel::Objects::CCaptureParam
{
public:
    // Keeps a reference to the slot, not a copy, so the metadata that owns the slot must outlive
    // the parameter.
    CItemParam(double& slot, const char* name) : m_Slot(slot)
    {
        GetInfo().SetName(name);
        GetInfo().SetMax(100);
    }
    double GetValue() const override { return m_Slot; }
    void SetValue(double value) override { m_Slot = value; }

private:
    double& m_Slot;
};

// Metadata of number items. Every Create makes a new object the caller hands back with Destroy, which
// deletes it; the counts show how often each interface was asked for and handed back.
class CTestItemsMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    using ConstParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using Param = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    void Set(const char* name, double value)
    {
        // Has to be checked before the assignment below, which inserts the key. Set("a", 1),
        // Set("b", 2), Set("a", 3) leaves the names a, b and the value 3 for a.
        if (m_Values.count(name) == 0)
        {
            m_Names.emplace_back(name);
        }
        m_Values[name] = value;
    }
    // Throws std::out_of_range for a name that was never set.
    double Get(const char* name) const { return m_Values.at(name); }

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker* = nullptr) const override
    {
        // Counted before the name is looked up, so requests that end in null are included. A null
        // identifier is left out because it cannot become a string key.
        if (interfaceId != nullptr)
        {
            ++m_Created[interfaceId];
        }
        // A null name is treated like an unknown one, since find would have to build a std::string
        // from it.
        const auto slot = name != nullptr ? m_Values.find(name) : m_Values.end();
        if (slot == m_Values.end() || interfaceId == nullptr)
        {
            return nullptr;
        }
        namespace Ids = Runtime::TypeIds;
        // The method is const, so the map is const here, yet the parameters need a writable slot.
        // Map nodes stay in place when other names are added, so the reference remains valid.
        double& value = const_cast<double&>(slot->second);
        if (std::strcmp(interfaceId, Ids::Serialization::IValueSerializable::GUID) == 0)
        {
            // Each branch casts to the exact type that Destroy casts back to for the same
            // identifier; change the two together.
            return static_cast<Serialization::IValueSerializable*>(new CItemValue());
        }
        if (std::strcmp(interfaceId, Ids::Serialization::IValueDeSerialize::GUID) == 0)
        {
            return static_cast<Serialization::IValueDeSerialize*>(new CItemValue());
        }
        if (std::strcmp(interfaceId, Ids::DataModel::IConstObjectInfo::GUID) == 0)
        {
            return static_cast<DataModel::IConstObjectInfo*>(new DataModel::Objects::CParamInfo(
                DataModel::Objects::Real, 0, 100, 0, name, nullptr, nullptr));
        }
        if (std::strcmp(interfaceId, Ids::DataModel::IConstCaptureParam::GUID) == 0)
        {
            return static_cast<ConstParam*>(new CItemParam(value, name));
        }
        if (std::strcmp(interfaceId, Ids::DataModel::ICaptureParam::GUID) == 0)
        {
            return static_cast<Param*>(new CItemParam(value, name));
        }
        // An interface not listed above gives null even for a known name.
        return nullptr;
    }

    // The void* carries no type, so the caller must pass the identifier it gave to Create. An
    // unlisted identifier is still counted, but the object is not deleted and the result is false.
    bool Destroy(void* object, const char* interfaceId) const override
    {
        namespace Ids = Runtime::TypeIds;
        ++m_Destroyed[interfaceId];
        if (std::strcmp(interfaceId, Ids::Serialization::IValueSerializable::GUID) == 0)
        {
            delete static_cast<Serialization::IValueSerializable*>(object);
        }
        else if (std::strcmp(interfaceId, Ids::Serialization::IValueDeSerialize::GUID) == 0)
        {
            delete static_cast<Serialization::IValueDeSerialize*>(object);
        }
        else if (std::strcmp(interfaceId, Ids::DataModel::IConstObjectInfo::GUID) == 0)
        {
            delete static_cast<DataModel::IConstObjectInfo*>(object);
        }
        else if (std::strcmp(interfaceId, Ids::DataModel::IConstCaptureParam::GUID) == 0)
        {
            delete static_cast<ConstParam*>(object);
        }
        else if (std::strcmp(interfaceId, Ids::DataModel::ICaptureParam::GUID) == 0)
        {
            delete static_cast<Param*>(object);
        }
        else
        {
            return false;
        }
        return true;
    }

    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        return new Containers::TStdConstValueIterator<const char*, std::vector<Core::CCharString>>(m_Names);
    }
    // Copies the values, names and both counts so far. Parameters made by the original keep
    // writing to the original's map, not to the clone's.
    IClonableNamedObjectsFactory* Clone() const override { return new CTestItemsMetadata(*this); }

    // Keyed by interface identifier; mutable because Create and Destroy are const.
    mutable std::map<std::string, int> m_Created;
    mutable std::map<std::string, int> m_Destroyed;

private:
    std::map<std::string, double> m_Values;
    // Kept beside the map, which sorts its keys, so that names are listed in the order they were
    // first set.
    std::vector<Core::CCharString> m_Names;
};

} // namespace ModelStateTest
