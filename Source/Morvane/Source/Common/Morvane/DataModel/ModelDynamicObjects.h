#pragma once

#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Runtime/CDynamicObject.h"

#include <type_traits>

// The dynamic objects through which skins, scripts, formulas, actions and the shared metadata reach
// model objects by interface identifier. Each creator wraps one object (a capture object of any kind,
// an action, a collection or an objects group) in a new CDynamicObject that answers, under each
// interface identifier the object's kind offers, the object seen through that interface, together with
// a value serializer and, for writable objects, a value deserializer (and, for custom properties, a file
// loader). The wrapped object is deleted with the dynamic object only when owned is true; the serializers
// and the file loader always are. furtherEntries announces how many interfaces the caller will add with
// CDynamicObject::AddInterface (a hint for sizing only).
//
// Every creator has two forms: Create…DynamicObject(…) returns the IDynamicObject, and
// Create…DynamicObject<Morvane::Runtime::CDynamicObject>(…) the CDynamicObject itself, so that further
// interfaces can be added before the object is published. A null object gives null. The caller owns the
// result. Single-thread: the creators run on the thread of the objects' owner.

namespace Morvane::DataModel
{
class IConstObjectsGroup;
class IObjectsGroup;
class IConstCollection;
class ICollection;
class IDataModelPersistencyPolicy;
} // namespace Morvane::DataModel

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
class IConstAction;
class ICustomPropertyInitFactory;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

// What the creators need besides the object. Its owner holds it by value and keeps both pointers alive
// as long as the dynamic objects; either may be null.
struct ModelDynamicObjectContext
{
    // Used by the objects group serializers; null saves and loads everything.
    const Morvane::DataModel::IDataModelPersistencyPolicy* m_PersistencyPolicy = nullptr;
    // Asked for the initializers of a custom property's deserializer and file loader.
    Morvane::DataModel::Objects::ICustomPropertyInitFactory* m_InitializerFactory = nullptr;
};

namespace ModelDynamicObjects
{
namespace Objects = Morvane::DataModel::Objects;

using ConstParam = Morvane::DataModel::TIConstCaptureObject<double, Objects::IConstParamInfo>;
using Param = Morvane::DataModel::TICaptureObject<double, Objects::IConstParamInfo>;
using ConstString = Morvane::DataModel::TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using String = Morvane::DataModel::TICaptureObject<const char*, Objects::IConstStringInfo>;
using ConstCurve =
    Morvane::DataModel::TIConstCaptureObject<const Morvane::Math::IFunction&, Objects::IConstCurveInfo>;
using Curve = Morvane::DataModel::TICaptureObject<const Morvane::Math::IFunction&, Objects::IConstCurveInfo>;
using ConstSurface = Morvane::DataModel::TIConstCaptureObject<const Morvane::Math::IBinaryFunction&,
                                                              Objects::IConstSurfaceInfo>;
using Surface =
    Morvane::DataModel::TICaptureObject<const Morvane::Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ConstCustomProperty = Morvane::DataModel::TIConstCaptureObject<const Objects::IDynamicPropertyValue&,
                                                                     Objects::IConstCustomPropertyInfo>;
using CustomProperty = Morvane::DataModel::TICaptureObject<const Objects::IDynamicPropertyValue&,
                                                           Objects::IConstCustomPropertyInfo>;

// The two result forms of the creators.
template <class R>
concept Form = std::is_same_v<R, Morvane::Runtime::IDynamicObject> ||
    std::is_same_v<R, Morvane::Runtime::CDynamicObject>;

// One builder per object kind (defined for the five value kinds); the creators below pick them by the
// object's type.
using Context = ModelDynamicObjectContext;
using Result = Morvane::Runtime::CDynamicObject;
template <class Value, class IConstInfo>
Result* Build(const Context* context, Morvane::DataModel::TIConstCaptureObject<Value, IConstInfo>* object,
              bool owned, int furtherEntries);
template <class Value, class IConstInfo>
Result* Build(const Context* context, Morvane::DataModel::TICaptureObject<Value, IConstInfo>* object,
              bool owned, int furtherEntries);
Result* Build(const Context* context, Objects::IConstAction* object, bool owned, int furtherEntries);
Result* Build(const Context* context, Morvane::DataModel::IConstCollection* object, bool owned,
              int furtherEntries);
Result* Build(const Context* context, Morvane::DataModel::ICollection* object, bool owned,
              int furtherEntries);
Result* Build(const Context* context, Morvane::DataModel::IConstObjectsGroup* object, bool owned,
              int furtherEntries);
Result* Build(const Context* context, Morvane::DataModel::IObjectsGroup* object, bool owned,
              int furtherEntries);
} // namespace ModelDynamicObjects

#define MV_MODEL_DYNAMIC_OBJECT_CREATOR(Name, Object)                                                        \
    template <class R = Morvane::Runtime::IDynamicObject>                                                    \
    requires ModelDynamicObjects::Form<R> R* Name(const ModelDynamicObjectContext* context, Object* object,  \
                                                  bool owned, int furtherEntries)                            \
    {                                                                                                        \
        return ModelDynamicObjects::Build(context, object, owned, furtherEntries);                           \
    }

// Read-only values: the read-only capture (owned as asked), "IValueChangedEventProvider",
// "IConstCapture", "IConstObjectInfo" and "Serialization::IValueSerialize".
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstParamDynamicObject, ModelDynamicObjects::ConstParam)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstStringDynamicObject, ModelDynamicObjects::ConstString)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstCurveDynamicObject, ModelDynamicObjects::ConstCurve)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstSurfaceDynamicObject, ModelDynamicObjects::ConstSurface)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstCustomPropertyDynamicObject,
                                ModelDynamicObjects::ConstCustomProperty)

// Writable values: the read-only entries, then the writable capture, "ICapture", for custom properties
// "IFileLoader", then "Serialization::IValueSerializable" and "Serialization::IValueDeSerialize" (one
// deserializer, distinct from the serializer).
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateParamDynamicObject, ModelDynamicObjects::Param)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateStringDynamicObject, ModelDynamicObjects::String)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateCurveDynamicObject, ModelDynamicObjects::Curve)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateSurfaceDynamicObject, ModelDynamicObjects::Surface)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateCustomPropertyDynamicObject, ModelDynamicObjects::CustomProperty)

// "IConstAction" only.
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateActionDynamicObject, Morvane::DataModel::Objects::IConstAction)
// "IConstCollection"; the writable form adds "ICollection", which holds the owned object.
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstCollectionDynamicObject, Morvane::DataModel::IConstCollection)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateCollectionDynamicObject, Morvane::DataModel::ICollection)
// The read-only entries with "IConstObjectsGroup" first; the writable form adds "IObjectsGroup",
// "ICapture" and the deserializer entries. The group serializers use the context's persistency policy.
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateConstObjectsGroupDynamicObject, Morvane::DataModel::IConstObjectsGroup)
MV_MODEL_DYNAMIC_OBJECT_CREATOR(CreateObjectsGroupDynamicObject, Morvane::DataModel::IObjectsGroup)

#undef MV_MODEL_DYNAMIC_OBJECT_CREATOR
