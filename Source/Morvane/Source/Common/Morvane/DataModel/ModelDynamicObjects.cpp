/*
 * Wraps data model objects in dynamic objects, sets of interface pointers stored under type
 * identifiers. The static type of the pointer picks the Build overload. For a writable value or
 * group, Build first runs the read-only overload on the same object, then appends the writing
 * entries. However many entries point to an object, at most one carries its ownership. The context
 * supplies a persistency policy for groups and an initializer factory for custom properties. A
 * null object gives a null result.
 */
#include "Morvane/DataModel/ModelDynamicObjects.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CCustomPropertyFileLoader.h"
#include "Morvane/DataModel/CObjectsGroupContentValueSerializer.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/ModelValueSerializer.h"

namespace ModelDynamicObjects
{
namespace
{
namespace Ids = Morvane::Runtime::TypeIds::DataModel;
namespace Core = Morvane::Core;
namespace DataModel = Morvane::DataModel;
namespace Serialization = Morvane::Serialization;

template <class I>
const char* GuidOf()
{
    return Morvane::Runtime::TTypeInfo<I>::GetInstance().GetGUID();
}

// The serializers of plain values (typed fields) and of object values (type-tagged children).
struct CPlainKind
{
    // CPlainKind and CTypedKind use the same two alias names, so the Build templates can ask for
    // Serializer and DeSerializer without knowing which kind they have.
    template <class O>
    using Serializer = ModelValueSerializer<O>;
    template <class O>
    using DeSerializer = ModelValueDeSerializer<O>;
};

struct CTypedKind
{
    template <class O>
    using Serializer = ModelTypedValueSerializer<O>;
    template <class O>
    using DeSerializer = ModelTypedValueDeSerializer<O>;
};

// The read-only and writable capture identifiers and the serializers of each value kind.
template <class IConstInfo>
struct TKind;

// Token pasting forms the identifiers: Kind = Param reads Ids::IConstCaptureParam::GUID and
// Ids::ICaptureParam::GUID. The primary TKind has no definition, so an information type without a
// row below fails to compile instead of getting a wrong identifier.
#define MV_MODEL_VALUE_KIND(Info, Base, Kind)                                                                \
    template <>                                                                                              \
    struct TKind<Objects::Info> : Base                                                                       \
    {                                                                                                        \
        static constexpr const char* kConstId = Ids::IConstCapture##Kind::GUID;                              \
        static constexpr const char* kId = Ids::ICapture##Kind::GUID;                                        \
    }

MV_MODEL_VALUE_KIND(IConstParamInfo, CPlainKind, Param);
MV_MODEL_VALUE_KIND(IConstStringInfo, CPlainKind, String);
MV_MODEL_VALUE_KIND(IConstCurveInfo, CTypedKind, Curve);
MV_MODEL_VALUE_KIND(IConstSurfaceInfo, CTypedKind, Surface);
MV_MODEL_VALUE_KIND(IConstCustomPropertyInfo, CTypedKind, CustomProperty);
#undef MV_MODEL_VALUE_KIND

template <class I>
void Add(Result& dynamicObject, I* object, bool owned, const char* interfaceId)
{
    dynamicObject.AddInterface(new Core::TOwnership<I>(object, owned), interfaceId);
}

// A null context and a context without a policy both give null.
const DataModel::IDataModelPersistencyPolicy* PolicyOf(const Context* context)
{
    return context != nullptr ? context->m_PersistencyPolicy : nullptr;
}

// Each call asks the factory for another initializer. Null results when there is no context or
// factory, or when the factory itself returns null.
Objects::ICustomPropertyInit* CreateInitializer(const Context* context)
{
    return context != nullptr && context->m_InitializerFactory != nullptr
               ? context->m_InitializerFactory->Create()
               : nullptr;
}

// The five entries of every read-only value and group, the object's own entry first. The serializer is
// owned by the new dynamic object in every case.
template <class Object>
Result* BuildReadOnly(Object* object, bool owned, int furtherEntries, const char* objectId,
                      Serialization::IValueSerialize* serializer)
{
    auto* dynamicObject = new Result(furtherEntries + 5);
    // Only this entry receives the caller's owned flag. The entries below that point to the same
    // object pass false, otherwise it would have two owners.
    Add<Object>(*dynamicObject, object, owned, objectId);
    Add<Core::IValueChangedEventProvider>(*dynamicObject, object, false,
                                          GuidOf<Core::IValueChangedEventProvider>());
    Add<Core::IConstCapture>(*dynamicObject, object, false, GuidOf<Core::IConstCapture>());
    // The address of the information is kept, so GetInfo must return a reference that stays valid
    // as long as the object, not one to a temporary.
    Add<const DataModel::IConstObjectInfo>(*dynamicObject, &object->GetInfo(), false,
                                           Ids::IConstObjectInfo::GUID);
    Add<Serialization::IValueSerialize>(*dynamicObject, serializer, true,
                                        GuidOf<Serialization::IValueSerialize>());
    return dynamicObject;
}

// The entries a writable value or group adds after its read-only ones; the file loader, when given,
// goes between "ICapture" and the deserializer.
template <class Object>
Result* AddWritable(Result* dynamicObject, Object* object, const char* objectId,
                    DataModel::IFileLoader* fileLoader, Serialization::IValueSerializable* deserializer)
{
    // Not owned, because the read-only entry added earlier already carries the owned flag.
    // dynamicObject must not be null here; callers ensure this by rejecting a null object first.
    Add<Object>(*dynamicObject, object, false, objectId);
    Add<Core::ICapture>(*dynamicObject, object, false, GuidOf<Core::ICapture>());
    if (fileLoader != nullptr)
    {
        Add<DataModel::IFileLoader>(*dynamicObject, fileLoader, true, GuidOf<DataModel::IFileLoader>());
    }
    Add<Serialization::IValueSerializable>(*dynamicObject, deserializer, true,
                                           GuidOf<Serialization::IValueSerializable>());
    // The same deserializer under its second interface; the entry above already owns it.
    Add<Serialization::IValueDeSerialize>(*dynamicObject, deserializer, false,
                                          GuidOf<Serialization::IValueDeSerialize>());
    return dynamicObject;
}

// A dynamic object of one entry.
template <class Object>
Result* BuildSingle(Object* object, bool owned, int furtherEntries, const char* objectId)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    auto* dynamicObject = new Result(furtherEntries + 1);
    Add<Object>(*dynamicObject, object, owned, objectId);
    return dynamicObject;
}
} // namespace

template <class Value, class IConstInfo>
Result* Build(const Context*, DataModel::TIConstCaptureObject<Value, IConstInfo>* object, bool owned,
              int furtherEntries)
{
    using Object = DataModel::TIConstCaptureObject<Value, IConstInfo>;
    using Kind = TKind<IConstInfo>;
    // This must come before the serializer is created and before BuildReadOnly calls GetInfo on
    // the object.
    if (object == nullptr)
    {
        return nullptr;
    }
    return BuildReadOnly(object, owned, furtherEntries, Kind::kConstId,
                         new typename Kind::template Serializer<Object>(object));
}

template <class Value, class IConstInfo>
Result* Build(const Context* context, DataModel::TICaptureObject<Value, IConstInfo>* object, bool owned,
              int furtherEntries)
{
    using Object = DataModel::TICaptureObject<Value, IConstInfo>;
    using Kind = TKind<IConstInfo>;
    if (object == nullptr)
    {
        return nullptr;
    }
    constexpr bool isCustomProperty = std::is_same_v<IConstInfo, Objects::IConstCustomPropertyInfo>;
    typename Kind::template DeSerializer<Object>* deserializer = nullptr;
    // Only the custom property deserializer is given an initializer. The branch is chosen at
    // compile time, so the other constructor call is never instantiated for a kind that may lack
    // it.
    if constexpr (isCustomProperty)
    {
        deserializer = new typename Kind::template DeSerializer<Object>(object, CreateInitializer(context));
    }
    else
    {
        deserializer = new typename Kind::template DeSerializer<Object>(object);
    }
    // The conversion to the read-only type selects the other overload. Passing object itself would
    // match this function best and recurse without end.
    DataModel::TIConstCaptureObject<Value, IConstInfo>* readOnly = object;
    Result* dynamicObject = Build(context, readOnly, owned, furtherEntries + (isCustomProperty ? 4 : 3));
    DataModel::IFileLoader* fileLoader = nullptr;
    if constexpr (isCustomProperty)
    {
        // A second CreateInitializer call, so the file loader and the deserializer do not share
        // one initializer.
        fileLoader = new CCustomPropertyFileLoader(object, CreateInitializer(context));
    }
    return AddWritable(dynamicObject, object, Kind::kId, fileLoader, deserializer);
}

// The template bodies are visible only in this source file, so other sources can link just the
// instantiations listed here. A new value kind needs a TKind row and its own pair of lines.
template Result* Build(const Context*, ConstParam*, bool, int);
template Result* Build(const Context*, Param*, bool, int);
template Result* Build(const Context*, ConstString*, bool, int);
template Result* Build(const Context*, String*, bool, int);
template Result* Build(const Context*, ConstCurve*, bool, int);
template Result* Build(const Context*, Curve*, bool, int);
template Result* Build(const Context*, ConstSurface*, bool, int);
template Result* Build(const Context*, Surface*, bool, int);
template Result* Build(const Context*, ConstCustomProperty*, bool, int);
template Result* Build(const Context*, CustomProperty*, bool, int);

// Actions get a single entry, with no changed event, capture state, information or serializer.
Result* Build(const Context*, Objects::IConstAction* object, bool owned, int furtherEntries)
{
    return BuildSingle(object, owned, furtherEntries, GuidOf<Objects::IConstAction>());
}

Result* Build(const Context*, DataModel::IConstCollection* object, bool owned, int furtherEntries)
{
    return BuildSingle(object, owned, furtherEntries, GuidOf<DataModel::IConstCollection>());
}

Result* Build(const Context*, DataModel::ICollection* object, bool owned, int furtherEntries)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    auto* dynamicObject = new Result(furtherEntries + 2);
    // Here the writable entry below carries the owned flag, unlike values and groups, where the
    // read-only one does.
    Add<DataModel::IConstCollection>(*dynamicObject, object, false, GuidOf<DataModel::IConstCollection>());
    Add<DataModel::ICollection>(*dynamicObject, object, owned, GuidOf<DataModel::ICollection>());
    return dynamicObject;
}

Result* Build(const Context* context, DataModel::IConstObjectsGroup* object, bool owned, int furtherEntries)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    // The policy goes to the serializer, so it can decide which content is saved.
    return BuildReadOnly(object, owned, furtherEntries, GuidOf<DataModel::IConstObjectsGroup>(),
                         new CObjectsGroupContentValueSerializer(object, PolicyOf(context)));
}

Result* Build(const Context* context, DataModel::IObjectsGroup* object, bool owned, int furtherEntries)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    auto* deserializer = new CObjectsGroupContentValueDeSerializer(object, PolicyOf(context));
    // As with values, the read-only pointer type prevents this overload from calling itself. The
    // context is passed on, so serializer and deserializer receive the same policy.
    DataModel::IConstObjectsGroup* readOnly = object;
    return AddWritable(Build(context, readOnly, owned, furtherEntries + 3), object,
                       GuidOf<DataModel::IObjectsGroup>(), nullptr, deserializer);
}

} // namespace ModelDynamicObjects
