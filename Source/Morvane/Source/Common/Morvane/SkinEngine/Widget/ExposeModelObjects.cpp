/*
 * Makes the objects of one skin model reachable from another under ids prefixed with the source's
 * name. ExposeSubModel wraps exposed objects in proxies tied to the thread invokers of both
 * models, and adds a factory for the source as a whole. The other two functions put the objects
 * themselves into the target's dictionary without ownership, so the objects must outlive those
 * entries. Each path tests its filters against the prefixed id and goes on after a failed add,
 * returning false at the end.
 */
#include "Morvane/SkinEngine/Widget/ExposeModelObjects.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CCurveInfo.h"
#include "Morvane/DataModel/CCustomPropertyInfo.h"
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/CSurfaceInfo.h"
#include "Morvane/DataModel/TConstCaptureObjectMTProxy.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/IDynamicObjectsDictionary.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"

#include <memory>
#include <string>

namespace Morvane::AppEngine
{

namespace
{

namespace DataModelIds = Runtime::TypeIds::DataModel;
using System::IThreadInvoker;

// The id an object gets in the target: with a source named "osc", "gain" becomes "osc.gain"; with
// an unnamed source it stays "gain".
std::string PrefixedId(const ISkinModel& source, const std::string& id)
{
    const std::string name(source.GetName());
    return name.empty() ? id : name + "." + id;
}

// When the object offers the writable (else the read-only) capture interface of the kind, registers a
// proxy of it through the matching add and answers true; *added receives the add's result.
template <class Kind, class Info, class AddWritable, class AddConst>
bool ExposeAs(Runtime::IDynamicObject& object, const char* writableId, const char* constId,
              IThreadInvoker* client, IThreadInvoker* owner, bool* added, AddWritable addWritable,
              AddConst addConst)
{
    using Writable = typename Kind::Object;
    using Const = typename Kind::ConstObject;
    // Writable is asked first, because an object that offers both interfaces would otherwise end
    // up behind a read-only proxy. The static_cast is not checked at run time, so the identifier
    // must be that of Kind::Object.
    if (auto* source = static_cast<Writable*>(object.GetInterface(writableId)))
    {
        *added = addWritable(
            std::make_unique<DataModel::TCaptureObjectMTProxy<Writable, Const, Info>>(source, client, owner));
        // True says that the kind matched, even if the add failed. Answering with the add's result
        // would send the caller's || chain on to the next kind after a failure.
        return true;
    }
    if (auto* source = static_cast<Const*>(object.GetInterface(constId)))
    {
        *added = addConst(
            std::make_unique<DataModel::TConstCaptureObjectMTProxy<Const, Info>>(source, client, owner));
        return true;
    }
    // *added is left as it was, so the caller's initial value survives a kind that does not match.
    return false;
}

// Registers the object behind the proxy of its first kind, in the order surface, curve, custom
// property, parameter, string; false only when an add failed.
bool ExposeProxy(ISkinModel& target, const char* id, Runtime::IDynamicObject& object,
                 ISkinModelExposure* filter, IThreadInvoker* client, IThreadInvoker* owner)
{
    namespace Obj = DataModel::Objects;
    // Stays true when no kind matches: an object with none of the five kinds is passed over
    // without an error. The || chain below stops at the first match, so an object offering both a
    // curve and a parameter is registered as a curve only.
    bool added = true;
    (void)(ExposeAs<SkinModelSurface, Obj::CSurfaceInfo>(
               object, DataModelIds::ICaptureSurface::GUID, DataModelIds::IConstCaptureSurface::GUID, client,
               owner, &added,
               [&](std::unique_ptr<SkinModelSurface::Proxy> p)
               { return target.AddSurface(id, std::move(p), filter); },
               [&](std::unique_ptr<SkinModelSurface::ConstProxy> p)
               { return target.AddConstSurface(id, std::move(p), filter); }) ||
           ExposeAs<SkinModelCurve, Obj::CCurveInfo>(
               object, DataModelIds::ICaptureCurve::GUID, DataModelIds::IConstCaptureCurve::GUID, client,
               owner, &added,
               [&](std::unique_ptr<SkinModelCurve::Proxy> p)
               { return target.AddCurve(id, std::move(p), filter); },
               [&](std::unique_ptr<SkinModelCurve::ConstProxy> p)
               { return target.AddConstCurve(id, std::move(p), filter); }) ||
           ExposeAs<SkinModelCustomProperty, Obj::CCustomPropertyInfo>(
               object, DataModelIds::ICaptureCustomProperty::GUID,
               DataModelIds::IConstCaptureCustomProperty::GUID, client, owner, &added,
               [&](std::unique_ptr<SkinModelCustomProperty::Proxy> p)
               { return target.AddCustomProperty(id, std::move(p), filter); },
               [&](std::unique_ptr<SkinModelCustomProperty::ConstProxy> p)
               { return target.AddConstCustomProperty(id, std::move(p), filter); }) ||
           ExposeAs<SkinModelParam, Obj::CParamInfo>(
               object, DataModelIds::ICaptureParam::GUID, DataModelIds::IConstCaptureParam::GUID, client,
               owner, &added,
               [&](std::unique_ptr<SkinModelParam::Proxy> p)
               { return target.AddParam(id, std::move(p), filter); },
               [&](std::unique_ptr<SkinModelParam::ConstProxy> p)
               { return target.AddConstParam(id, std::move(p), filter); }) ||
           ExposeAs<SkinModelString, Obj::CStringInfo>(
               object, DataModelIds::ICaptureString::GUID, DataModelIds::IConstCaptureString::GUID, client,
               owner, &added,
               [&](std::unique_ptr<SkinModelString::Proxy> p)
               { return target.AddString(id, std::move(p), filter); },
               [&](std::unique_ptr<SkinModelString::ConstProxy> p)
               { return target.AddConstString(id, std::move(p), filter); }));
    return added;
}

// Adds every object of the dictionary that passes to the target, not owned.
bool AddNotOwned(ISkinModel& target, const ISkinModel& source,
                 Runtime::IConstDynamicObjectsDictionary& objects, ISkinModelExposure* include,
                 ISkinModelExposure* exclude)
{
    bool result = true;
    for (const std::string& id : NamesOf(objects))
    {
        const std::string prefixed = PrefixedId(source, id);
        // A null include lets every id in and a null exclude keeps none out. When both filters
        // answer true for an id, exclude wins.
        if ((include != nullptr && !include->IsExposed(prefixed.c_str())) ||
            (exclude != nullptr && exclude->IsExposed(prefixed.c_str())))
        {
            continue;
        }
        // The look-up needs the source's own id, while the entry is added under the prefixed one.
        // A name without an object is skipped and does not count as a failure.
        if (Runtime::IDynamicObject* object = objects.Find(id.c_str()))
        {
            // Add stands left of the && so that one refused object does not keep the later ones
            // out.
            result = target.GetAllObjects()->Add(prefixed.c_str(), object, false) && result;
        }
    }
    return result;
}

} // namespace

bool ExposeSubModel(ISkinModel& target, ISkinModel& source, ISkinModelExposure* filter)
{
    // The client side of each proxy is the target's thread invoker and the owner side the
    // source's; swapping them would reverse the proxy's direction.
    IThreadInvoker* client = target.GetThreadInvoker();
    IThreadInvoker* owner = source.GetThreadInvoker();
    bool result = true;
    const char* name = source.GetName();
    // An unnamed source gets no factory, as there is no key to add it under. The filter sees the
    // bare name here, so it can refuse "osc" and still accept "osc.gain", or the reverse.
    if (*name != '\0' && (filter == nullptr || filter->IsExposed(name)))
    {
        auto* factory = new Runtime::CDynamicObject(1);
        // The factory is built over all objects of the source, not just the exposed ones that get
        // proxies below.
        factory->AddInterface(
            new Core::TOwnership<Runtime::INamedObjectsFactory>(
                new DataModel::Objects::CNamedObjectsMTProxyFactory(source.GetAllObjects(), owner), true),
            Runtime::TypeIds::Runtime::INamedObjectsFactory::GUID);
        // Passed with true, unlike the objects in AddNotOwned: this one was created here and is
        // handed over to the dictionary.
        result = target.GetAllObjects()->Add(name, factory, true);
    }
    Runtime::IDynamicObjectsDictionary* objects = source.GetExposedObjects();
    // Without exposed objects the outcome of the factory step alone is the answer, which is true
    // if that step was skipped.
    if (objects == nullptr)
    {
        return result;
    }
    for (const std::string& id : NamesOf(*objects))
    {
        const std::string prefixed = PrefixedId(source, id);
        if (filter != nullptr && !filter->IsExposed(prefixed.c_str()))
        {
            continue;
        }
        if (Runtime::IDynamicObject* object = objects->Find(id.c_str()))
        {
            // The same filter travels on to the target's add calls, together with the prefixed id
            // it has just accepted.
            result = ExposeProxy(target, prefixed.c_str(), *object, filter, client, owner) && result;
        }
    }
    return result;
}

bool ExposeModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* filter)
{
    Runtime::IDynamicObjectsDictionary* objects = source.GetExposedObjects();
    // A source without exposed objects counts as success. The filter acts as the include side, and
    // nothing is excluded.
    return objects == nullptr || AddNotOwned(target, source, *objects, filter, nullptr);
}

bool ExposeAllModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* include,
                           ISkinModelExposure* exclude)
{
    // Starts from the source's whole dictionary, so objects the source does not expose are added
    // too unless the two filters keep them out.
    IAppObjectsDictionary* objects = source.GetAllObjects();
    return objects == nullptr || AddNotOwned(target, source, *objects, include, exclude);
}

} // namespace Morvane::AppEngine
