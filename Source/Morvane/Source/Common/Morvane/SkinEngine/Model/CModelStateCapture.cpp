// How a model state is taken from a dictionary of persistent objects and put back into one.

#include "Morvane/SkinEngine/Model/CModelState.h"

#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/IConstCustomPropertyInfo.h"
#include "Morvane/DataModel/ICurveInfo.h"
#include "Morvane/DataModel/IObjectsGroup.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/ISurfaceInfo.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CMetadataItemPersistentProxy.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Morvane::AppEngine
{
namespace
{
namespace DataModelIds = Runtime::TypeIds::DataModel;
using Param = ModelDynamicObjects::Param;
using Curve = ModelDynamicObjects::Curve;
using Surface = ModelDynamicObjects::Surface;
using String = ModelDynamicObjects::String;
using CustomProperty = ModelDynamicObjects::CustomProperty;

// Appended to an object's name on capture and cut off again on apply: an object "notes" has its
// count stored as "notes.count" and its metadata as "notes.meta". Records keep these names, so a
// changed suffix would no longer match stored states.
constexpr const char* kCountSuffix = ".count";
constexpr const char* kMetaSuffix = ".meta";

// The pointer arrives as void*, so the compiler cannot check the cast: the identifier must be the
// one that belongs to I. Null means that the object does not offer the interface.
template <class I>
const I* FindAs(const Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<const I*>(object.GetInterface(interfaceId));
}

template <class I>
I* FindAs(Runtime::IDynamicObject& object, const char* interfaceId)
{
    return static_cast<I*>(object.GetInterface(interfaceId));
}

// An unknown name and an object without the interface both give null, so Apply skips stored values
// the present model has no place for.
template <class I>
I* FindAs(Runtime::IDynamicObjectsDictionary& objects, const char* name, const char* interfaceId)
{
    Runtime::IDynamicObject* object = objects.Find(name);
    return object != nullptr ? FindAs<I>(*object, interfaceId) : nullptr;
}

// The stored name without its suffix, cut by length whatever it is: stored names are trusted to end
// with the suffix they were written with.
Core::CCharString WithoutSuffix(const Core::CCharString& name, std::size_t suffixLength)
{
    Core::CCharString result;
    // For "gain.meta" and a suffix of 5 this is 9 - 5 = 4, which leaves "gain". A name no longer
    // than the suffix gives an empty result rather than a negative length.
    const int length = name.GetLength() - static_cast<int>(suffixLength);
    if (length > 0)
    {
        result.AssignLeft(name, length);
    }
    return result;
}

Core::CCharString WithSuffix(const char* name, const char* suffix)
{
    Core::CCharString result(name);
    result.Append(suffix);
    return result;
}

const DataModel::IDataModelPersistencyPolicy& Policy()
{
    return DataModel::CDataModelPersistencyPolicy::GetInstance();
}
} // namespace

// Walks the dictionary twice, first for collection counts and then for values, and calls itself
// for metadata items and groups. Each nested state gets the same context and incremental flag, so
// it can be applied on its own terms later.
void CModelState::Capture(const Runtime::IConstDynamicObjectsDictionary& objects,
                          const Containers::IConstNamedAttributes* context, bool incremental)
{
    // Empties the state's own attributes as well, so the context passed in must not be the one
    // this state holds.
    Clear();
    if (context != nullptr)
    {
        m_NamedAttributes.Assign(*context);
    }
    m_Incremental = incremental;

    // Objects and names come from two iterators stepped together; the pairing relies on both
    // running in the same order. If one ends early, the walk stops there.
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> iterator(
        objects.CreateConstIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects.CreateNamesIterator());
    if (iterator != nullptr && names != nullptr)
    {
        const DataModel::IDataModelPersistencyPolicy& policy = Policy();

        // Counts first, without asking the policy: items must exist before their values are applied.
        for (iterator->Start(), names->Start(); !iterator->IsEnd() && !names->IsEnd();
             iterator->Next(), names->Next())
        {
            const auto* collection =
                FindAs<DataModel::ICollection>(iterator->GetCurrent(), DataModelIds::ICollection::GUID);
            if (collection != nullptr)
            {
                // Recorded for every collection, empty ones too, so that a count of 0 can shrink a
                // collection on apply.
                m_CollectionCounts.emplace_back(WithSuffix(names->GetCurrent(), kCountSuffix),
                                                collection->GetCount());
            }
        }

        for (iterator->Start(), names->Start(); !iterator->IsEnd() && !names->IsEnd();
             iterator->Next(), names->Next())
        {
            const Runtime::IDynamicObject& object = iterator->GetCurrent();
            const char* name = names->GetCurrent();

            const auto* info = FindAs<DataModel::IConstObjectInfo>(object, DataModelIds::IConstObjectInfo::GUID);
            if (info != nullptr && info->GetMetadata() != nullptr)
            {
                // Holds the proxies only while the nested state is captured. The policy is asked
                // per metadata item inside the collecting function, not for the object as a whole.
                Runtime::CDynamicObjectsDictionary items;
                if (CollectSavedMetadataItems(*info->GetMetadata(), items, context, &policy))
                {
                    // Reached only when at least one item is to be saved, so objects without saved
                    // metadata leave no entry. The empty state is added first and filled in place,
                    // which avoids copying a filled one.
                    m_Meta.emplace_back(WithSuffix(name, kMetaSuffix), CModelState());
                    CModelState& nested = m_Meta.back().m_Value;
                    // Has to precede the nested capture, which reads the factory to make its
                    // property commands and to set its initialised flag.
                    nested.SetPropertyValueInitializer(m_PropertyValueInitializer);
                    nested.Capture(items, context, incremental);
                }
            }
            // The interface checks from here on are independent: an object that answers several of
            // them is stored under the same name in several lists.
            if (const auto* param = FindAs<Param>(object, DataModelIds::ICaptureParam::GUID);
                param != nullptr && policy.ShouldSave(context, &param->GetInfo()))
            {
                m_Params.emplace_back(name, param->GetValue());
            }
            if (const auto* curve = FindAs<Curve>(object, DataModelIds::ICaptureCurve::GUID);
                curve != nullptr && policy.ShouldSave(context, &curve->GetInfo()))
            {
                m_Curves.emplace_back();
                m_Curves.back().m_Name = name;
                // The state keeps a clone, so later edits of the live curve do not change what was
                // captured. Surfaces and properties are stored the same way.
                m_Curves.back().SetValue(curve->GetValue().Clone());
            }
            if (const auto* surface = FindAs<Surface>(object, DataModelIds::ICaptureSurface::GUID);
                surface != nullptr && policy.ShouldSave(context, &surface->GetInfo()))
            {
                m_Surfaces.emplace_back();
                m_Surfaces.back().m_Name = name;
                m_Surfaces.back().SetValue(surface->GetValue().Clone());
            }
            if (const auto* text = FindAs<String>(object, DataModelIds::ICaptureString::GUID);
                text != nullptr && policy.ShouldSave(context, &text->GetInfo()))
            {
                const char* value = text->GetValue();
                // A null text is stored as an empty one, so applying it sets an empty string.
                m_Strings.emplace_back(name, Core::CCharString(value != nullptr ? value : ""));
            }
            if (const auto* property = FindAs<CustomProperty>(object, DataModelIds::ICaptureCustomProperty::GUID);
                property != nullptr && policy.ShouldSave(context, &property->GetInfo()))
            {
                m_Properties.emplace_back();
                CPropertyValue& element = m_Properties.back();
                element.m_Name = name;
                element.SetValue(property->GetValue().Clone());
                DataModel::Objects::ICustomPropertyInit* init =
                    m_PropertyValueInitializer != nullptr ? m_PropertyValueInitializer->Create() : nullptr;
                if (init != nullptr)
                {
                    // The command is connected to this property's info but not run, since the
                    // value was just cloned from the live property. Apply relies on this when it
                    // finds the initialised flag set.
                    init->Connect(&property->GetInfo());
                    element.SetOnCreate(init);
                }
            }
            // A group refused by the policy is left out with everything in it; the objects of an
            // accepted group are still asked about one by one in the nested capture.
            if (const auto* group = FindAs<DataModel::IObjectsGroup>(object, DataModelIds::IObjectsGroup::GUID);
                group != nullptr && policy.ShouldSave(context, &group->GetInfo()))
            {
                m_Groups.emplace_back(name, CModelState());
                CModelState& nested = m_Groups.back().m_Value;
                nested.SetPropertyValueInitializer(m_PropertyValueInitializer);
                nested.Capture(group->GetObjects(), context, incremental);
            }
        }
    }
    SortByName();
    // With a factory the elements already went through their setup above, so the next Apply does
    // not repeat it. Without one the flag stays false, and a factory set later gets its turn in
    // Apply.
    m_PropertyValuesInitialized = m_PropertyValueInitializer != nullptr;
}

// Works from structure to values: collection counts, then metadata and groups, then defaults for
// what a full state does not mention, and last the stored values. It is not const because it may
// give property elements new commands and sets the initialised flag.
void CModelState::Apply(Runtime::IDynamicObjectsDictionary& objects)
{
    // The context recorded with the state decides what is restored, not one of the moment of
    // applying.
    const Containers::IConstNamedAttributes* context = &m_NamedAttributes;
    const DataModel::IDataModelPersistencyPolicy& policy = Policy();

    for (const CCountValue& element : m_CollectionCounts)
    {
        auto* collection = FindAs<DataModel::ICollection>(
            objects, WithoutSuffix(element.m_Name, std::char_traits<char>::length(kCountSuffix)),
            DataModelIds::ICollection::GUID);
        // A collection that already has the right size is left alone. With 5 items against a
        // stored 3, SetCount(3) is called before any value is looked up, so later lookups see the
        // resized collection.
        if (collection != nullptr && collection->GetCount() != element.m_Value)
        {
            collection->SetCount(element.m_Value);
        }
    }

    for (CNestedStateValue& element : m_Meta)
    {
        const auto* info = FindAs<DataModel::IConstObjectInfo>(
            objects, WithoutSuffix(element.m_Name, std::char_traits<char>::length(kMetaSuffix)),
            DataModelIds::IConstObjectInfo::GUID);
        // Metadata of an object that no longer exists, or that has none now, is passed over.
        if (info != nullptr && info->GetMetadata() != nullptr)
        {
            Runtime::CDynamicObjectsDictionary items;
            if (CollectRestorableMetadataItems(*info->GetMetadata(), items, context, &policy))
            {
                // The nested state applies with its own context and incremental flag. If it is
                // full, items collected here that it does not mention go back to their defaults.
                element.m_Value.Apply(items);
            }
        }
    }

    for (CNestedStateValue& element : m_Groups)
    {
        auto* group = FindAs<DataModel::IObjectsGroup>(objects, element.m_Name, DataModelIds::IObjectsGroup::GUID);
        // A refused group is skipped as a whole: neither its stored values nor its defaults reach
        // its objects.
        if (group != nullptr && policy.ShouldLoad(context, &group->GetInfo()))
        {
            element.m_Value.Apply(group->GetObjects());
        }
    }

    // An incremental state holds only changes, so what it does not mention keeps its current
    // value.
    if (!m_Incremental)
    {
        // A full state restores every persistent object it does not mention to its default.
        using Map = std::unordered_map<Core::CCharString, Runtime::IDynamicObject*,
                                       CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;
        // Filled after the counts were applied, so it holds no pointers from before the
        // collections changed size. The pointers are borrowed from the dictionary and used only
        // within this block.
        Map unmentioned;
        {
            // The inner block ends both iterators before any object is given a new value.
            const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> iterator(
                objects.CreateIterator());
            const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(
                objects.CreateNamesIterator());
            if (iterator != nullptr && names != nullptr)
            {
                for (iterator->Start(), names->Start(); !iterator->IsEnd() && !names->IsEnd();
                     iterator->Next(), names->Next())
                {
                    // If a name repeats, the first object stays in the map and later ones are not
                    // reset.
                    unmentioned.emplace(Core::CCharString(names->GetCurrent()), &iterator->GetCurrent());
                }
            }
        }
        const auto forget = [&unmentioned](const auto& list)
        {
            for (const auto& element : list)
            {
                // One mention in any of the value lists spares the whole object. If only "cutoff"
                // is stored, as a param, an object "cutoff" that also offers a curve keeps that
                // curve, while an unmentioned "drive" is reset.
                unmentioned.erase(element.m_Name);
            }
        };
        forget(m_Params);
        forget(m_Curves);
        forget(m_Surfaces);
        forget(m_Strings);
        forget(m_Properties);
        // Counts, groups and metadata do not count as a mention, so an object known only from
        // those lists is still a candidate here. The map has no fixed order, so the resets must
        // not depend on one another.
        for (const auto& [name, object] : unmentioned)
        {
            const auto* info = FindAs<DataModel::IConstObjectInfo>(*object, DataModelIds::IConstObjectInfo::GUID);
            // An object without info is put to the policy with a null pointer; the policy alone
            // decides whether it is reset.
            if (!policy.ShouldLoad(context, info))
            {
                continue;
            }
            // Every capture interface the object answers gets its default, not only the first.
            if (auto* param = FindAs<Param>(*object, DataModelIds::ICaptureParam::GUID))
            {
                param->SetValue(param->GetInfo().GetDefault());
            }
            if (auto* curve = FindAs<Curve>(*object, DataModelIds::ICaptureCurve::GUID))
            {
                curve->SetValue(curve->GetInfo().GetDefaultCurve());
            }
            if (auto* surface = FindAs<Surface>(*object, DataModelIds::ICaptureSurface::GUID))
            {
                surface->SetValue(surface->GetInfo().GetDefaultSurface());
            }
            if (auto* text = FindAs<String>(*object, DataModelIds::ICaptureString::GUID))
            {
                text->SetValue(text->GetInfo().GetDefault());
            }
            if (auto* property = FindAs<CustomProperty>(*object, DataModelIds::ICaptureCustomProperty::GUID))
            {
                property->SetValue(property->GetInfo().GetDefaultValue());
            }
        }
    }

    // Elements are applied in list order, so among repeated names the last one wins. A value the
    // policy refuses leaves the object as it is, because its name already kept it out of the
    // resets above.
    for (const CParamValue& element : m_Params)
    {
        auto* param = FindAs<Param>(objects, element.m_Name, DataModelIds::ICaptureParam::GUID);
        if (param != nullptr && policy.ShouldLoad(context, &param->GetInfo()))
        {
            param->SetValue(element.m_Value);
        }
    }
    for (const CCurveValue& element : m_Curves)
    {
        // An element can lack a value object, and its value is dereferenced below. Such an element
        // changes nothing, and its object is not reset either, since the name counts as mentioned.
        auto* curve = element.GetValue() != nullptr
                          ? FindAs<Curve>(objects, element.m_Name, DataModelIds::ICaptureCurve::GUID)
                          : nullptr;
        if (curve != nullptr && policy.ShouldLoad(context, &curve->GetInfo()))
        {
            curve->SetValue(*element.GetValue());
        }
    }
    for (const CSurfaceValue& element : m_Surfaces)
    {
        auto* surface = element.GetValue() != nullptr
                            ? FindAs<Surface>(objects, element.m_Name, DataModelIds::ICaptureSurface::GUID)
                            : nullptr;
        if (surface != nullptr && policy.ShouldLoad(context, &surface->GetInfo()))
        {
            surface->SetValue(*element.GetValue());
        }
    }
    for (const CStringValue& element : m_Strings)
    {
        auto* text = FindAs<String>(objects, element.m_Name, DataModelIds::ICaptureString::GUID);
        if (text != nullptr && policy.ShouldLoad(context, &text->GetInfo()))
        {
            text->SetValue(element.m_Value);
        }
    }
    for (CPropertyValue& element : m_Properties)
    {
        auto* property = FindAs<CustomProperty>(objects, element.m_Name, DataModelIds::ICaptureCustomProperty::GUID);
        if (property == nullptr)
        {
            continue;
        }
        // Typical for a state read from a stream: its commands were made without knowing the
        // property they belong to. The first Apply with a factory replaces each with one connected
        // to the live property's info and runs it on the stored value. This happens before the
        // policy is asked, so a refused property is initialised too.
        if (!m_PropertyValuesInitialized && m_PropertyValueInitializer != nullptr)
        {
            if (DataModel::Objects::ICustomPropertyInit* init = m_PropertyValueInitializer->Create())
            {
                // Connecting comes first so that the command knows its property when it runs on
                // the value.
                init->Connect(&property->GetInfo());
                element.SetOnCreate(init);
                // The command accepts a null value.
                element.GetOnCreate()->Execute(element.GetValue());
            }
        }
        // Checked after the command has run, so the value is tested as the command leaves it.
        if (element.GetValue() != nullptr && policy.ShouldLoad(context, &property->GetInfo()))
        {
            property->SetValue(*element.GetValue());
        }
    }
    // Further applies reuse the prepared values until ResetPropertyValueInits or Clear drops the
    // flag; a state going to another model needs that reset first. Nested states have set their
    // own flags in their own Apply.
    m_PropertyValuesInitialized = m_PropertyValueInitializer != nullptr;
}

} // namespace Morvane::AppEngine
