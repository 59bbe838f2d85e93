#pragma once

// The saved state of a skin's model: the values of its persistent objects by name, the item counts of
// its collections, nested states for its objects groups and for the metadata items of its objects, and
// the context the state was taken in. It travels inside the host's state chunk and inside preset files
// as the skin model's "state" object; skin widgets and sub-skins keep states of their own to carry
// values across a reload. Single-thread: used on the thread that owns the skin model.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/TSerializableNamedTypedPointer.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"

#include <cstdint>
#include <list>

namespace Morvane::Containers
{
class IConstNamedAttributes;
}

namespace Morvane::Runtime
{
class IConstDynamicObjectsDictionary;
class IDynamicObjectsDictionary;
} // namespace Morvane::Runtime

namespace Morvane::AppEngine
{
class CModelState;

using CParamValue = Serialization::TSerializableNamedValue<double>;
using CCurveValue = Serialization::TSerializableNamedTypedPointer<Math::IFunction>;
using CSurfaceValue = Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>;
using CStringValue = Serialization::TSerializableNamedValue<char*>;
using CPropertyValue =
    Serialization::TSerializableNamedTypedPointer<DataModel::Objects::IDynamicPropertyValue>;
using CCountValue = Serialization::TSerializableNamedValue<std::int32_t>;
using CNestedStateValue = Serialization::TSerializableNamedValue<CModelState>;

class CModelState : public virtual Serialization::ISerializable
{
public:
    static constexpr std::int32_t kVersion = 5;

    // The factory is not owned and may be null.
    explicit CModelState(DataModel::Objects::ICustomPropertyInitFactory* factory = nullptr);
    // Names are copied, value objects and commands shared, nested states copied deep.
    CModelState(const CModelState& other);
    CModelState& operator=(const CModelState& other);
    ~CModelState() override;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads over what the state holds: lists of older records stay as they are, lists missing from a
    // complete stream are emptied. Always true on an incremental stream.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Empties every list, the context and both flags; the factory is kept.
    void Clear();
    // Gives every property element (nested states too) a fresh command of the new factory; the same
    // factory changes nothing. Returns the previous factory.
    DataModel::Objects::ICustomPropertyInitFactory*
    SetPropertyValueInitializer(DataModel::Objects::ICustomPropertyInitFactory* factory);
    DataModel::Objects::ICustomPropertyInitFactory* GetPropertyValueInitializer() const
    {
        return m_PropertyValueInitializer;
    }
    // Makes the property values be initialised again for the objects of the next model they are
    // applied to.
    void ResetPropertyValueInits();

    // Records what the persistency policy saves from the dictionary; the context may be null.
    void Capture(const Runtime::IConstDynamicObjectsDictionary& objects,
                 const Containers::IConstNamedAttributes* context, bool incremental);
    // Puts the state back into the dictionary's objects, with the state's context.
    void Apply(Runtime::IDynamicObjectsDictionary& objects);

    // Stable sort of every list by name, in byte order; nested states are left as they are.
    void SortByName();

    bool IsIncremental() const { return m_Incremental; }
    bool ArePropertyValuesInitialized() const { return m_PropertyValuesInitialized; }
    const Containers::CNamedAttributes& GetNamedAttributes() const { return m_NamedAttributes; }

    // The lists, each sorted by name after a capture or a read; names may repeat.
    std::list<CParamValue>& GetParams() { return m_Params; }
    const std::list<CParamValue>& GetParams() const { return m_Params; }
    std::list<CCurveValue>& GetCurves() { return m_Curves; }
    const std::list<CCurveValue>& GetCurves() const { return m_Curves; }
    std::list<CSurfaceValue>& GetSurfaces() { return m_Surfaces; }
    const std::list<CSurfaceValue>& GetSurfaces() const { return m_Surfaces; }
    std::list<CStringValue>& GetStrings() { return m_Strings; }
    const std::list<CStringValue>& GetStrings() const { return m_Strings; }
    std::list<CPropertyValue>& GetProperties() { return m_Properties; }
    const std::list<CPropertyValue>& GetProperties() const { return m_Properties; }
    std::list<CCountValue>& GetCollectionCounts() { return m_CollectionCounts; }
    const std::list<CCountValue>& GetCollectionCounts() const { return m_CollectionCounts; }
    std::list<CNestedStateValue>& GetGroups() { return m_Groups; }
    const std::list<CNestedStateValue>& GetGroups() const { return m_Groups; }
    std::list<CNestedStateValue>& GetMeta() { return m_Meta; }
    const std::list<CNestedStateValue>& GetMeta() const { return m_Meta; }

private:
    // The factory's new command viewed as what property elements run, or null.
    CPropertyValue::Command* CreatePropertyCommand() const;
    void RenewPropertyCommands();

    std::list<CParamValue> m_Params;
    std::list<CCurveValue> m_Curves;
    std::list<CSurfaceValue> m_Surfaces;
    std::list<CStringValue> m_Strings;
    std::list<CPropertyValue> m_Properties;
    std::list<CCountValue> m_CollectionCounts;
    std::list<CNestedStateValue> m_Groups;
    std::list<CNestedStateValue> m_Meta;
    DataModel::Objects::ICustomPropertyInitFactory* m_PropertyValueInitializer;
    bool m_PropertyValuesInitialized = false;
    Containers::CNamedAttributes m_NamedAttributes;
    bool m_Incremental = false;
};

// Element initializers of the state reader: a new property element gets a fresh command of the
// factory; a new nested state gets the factory. A null factory does nothing.
class CPropNameValueInit : public virtual Core::TIArgCommand<CPropertyValue&>
{
public:
    explicit CPropNameValueInit(DataModel::Objects::ICustomPropertyInitFactory* factory) : m_Factory(factory)
    {
    }
    void Execute(CPropertyValue& element) override;

private:
    DataModel::Objects::ICustomPropertyInitFactory* m_Factory;
};

class CModelStateNameValueInit : public virtual Core::TIArgCommand<CNestedStateValue&>
{
public:
    explicit CModelStateNameValueInit(DataModel::Objects::ICustomPropertyInitFactory* factory)
        : m_Factory(factory)
    {
    }
    void Execute(CNestedStateValue& element) override;

private:
    DataModel::Objects::ICustomPropertyInitFactory* m_Factory;
};

} // namespace Morvane::AppEngine
