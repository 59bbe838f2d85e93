#include "Morvane/DataModel/CMTSharedMetadata.h"

#include "Morvane/Containers/TIteratorMux.h"
#include "Morvane/Core/CAutoLock.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/Runtime/TypeIdentifiers.h"

namespace Morvane::DataModel::Objects
{

namespace
{

namespace Ids = Runtime::TypeIds::DataModel;

// Items are published without persistency policy and initializer factory; the creators keep nothing of
// it, but a process-wide object costs nothing and can never dangle.
const ModelDynamicObjectContext kItemContext{};

// The thread-safe capture class of a kind and the identifiers of its writable and read-only interfaces.
template <class IConstInfo>
struct TItemKind;
template <>
struct TItemKind<IConstParamInfo>
{
    using Capture = CMTCaptureParam;
    using WritableId = Ids::ICaptureParam;
    using ReadOnlyId = Ids::IConstCaptureParam;
};
template <>
struct TItemKind<IConstStringInfo>
{
    using Capture = CMTCaptureString;
    using WritableId = Ids::ICaptureString;
    using ReadOnlyId = Ids::IConstCaptureString;
};
template <>
struct TItemKind<IConstCurveInfo>
{
    using Capture = CMTCaptureCurve;
    using WritableId = Ids::ICaptureCurve;
    using ReadOnlyId = Ids::IConstCaptureCurve;
};
template <>
struct TItemKind<IConstSurfaceInfo>
{
    using Capture = CMTCaptureSurface;
    using WritableId = Ids::ICaptureSurface;
    using ReadOnlyId = Ids::IConstCaptureSurface;
};
template <>
struct TItemKind<IConstCustomPropertyInfo>
{
    using Capture = CMTCaptureCustomProperty;
    using WritableId = Ids::ICaptureCustomProperty;
    using ReadOnlyId = Ids::IConstCaptureCustomProperty;
};

// The information interface of a capture interface and the identifier under which an item answers it.
template <class Interface>
struct TItemInterface;
template <class T, class IConstInfo>
struct TItemInterface<TIConstCaptureObject<T, IConstInfo>>
{
    using ConstInfo = IConstInfo;
    static constexpr const char* kId = TItemKind<IConstInfo>::ReadOnlyId::GUID;
};
template <class T, class IConstInfo>
struct TItemInterface<TICaptureObject<T, IConstInfo>>
{
    using ConstInfo = IConstInfo;
    static constexpr const char* kId = TItemKind<IConstInfo>::WritableId::GUID;
};

} // namespace

CMTSharedMetadata::CMTSharedMetadata(ICustomPropertyInitFactory* initFactory) : m_InitFactory(initFactory) {}

CMTSharedMetadata::CMTSharedMetadata(const CMTSharedMetadata& other)
    : Runtime::INamedObjectsFactory(), Runtime::IClonableNamedObjectsFactory(),
      m_InitFactory(other.m_InitFactory)
{
    Core::CAutoLock lock(other.m_Invoker.GetLock());
    if (other.m_Factories != nullptr)
    {
        m_Factories = std::make_unique<CNamedObjectsFactoryAggregate>(*other.m_Factories);
    }
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> items(other.m_Items.CreateIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(other.m_Items.CreateNamesIterator());
    for (items->Start(), names->Start(); !items->IsEnd() && !names->IsEnd(); items->Next(), names->Next())
    {
        CopyAnyItem(names->GetCurrent(), items->GetCurrent());
    }
}

CMTSharedMetadata::~CMTSharedMetadata()
{
    m_Factories.reset();
    m_Items.Clear();
}

// Copies the item as the first of the capture interfaces it answers, the writable form of a kind before
// the read-only one, since a writable item answers both; other items are not copied.
bool CMTSharedMetadata::CopyAnyItem(const char* name, Runtime::IDynamicObject& item)
{
    using namespace ModelDynamicObjects;
    return CopyItem<Param>(name, item) || CopyItem<ConstParam>(name, item) || CopyItem<String>(name, item) ||
           CopyItem<ConstString>(name, item) || CopyItem<Curve>(name, item) ||
           CopyItem<ConstCurve>(name, item) || CopyItem<Surface>(name, item) ||
           CopyItem<ConstSurface>(name, item) || CopyItem<CustomProperty>(name, item) ||
           CopyItem<ConstCustomProperty>(name, item);
}

template <class Interface>
bool CMTSharedMetadata::CopyItem(const char* name, Runtime::IDynamicObject& item)
{
    auto* source = static_cast<Interface*>(item.GetInterface(TItemInterface<Interface>::kId));
    if (source == nullptr)
    {
        return false;
    }
    using Capture = typename TItemKind<typename TItemInterface<Interface>::ConstInfo>::Capture;
    Capture* copy = AddItem<Capture, Interface>(name, source->GetInfo(), false);
    if (copy != nullptr)
    {
        copy->SetValue(source->GetValue());
    }
    return true;
}

template <class Capture, class Interface, class IConstInfo>
Capture* CMTSharedMetadata::AddItem(const char* name, const IConstInfo& info, bool handInitFactory)
{
    auto* object = new Capture(&m_Invoker.GetLock());
    object->GetInfo().CopyFrom(info);
    object->SetValue(TCaptureKind<IConstInfo>::GetDefault(info));
    // The dynamic object owns the capture object, and the dictionary deletes both when it refuses them.
    if (!m_Items.Add(
            name, ModelDynamicObjects::Build(&kItemContext, static_cast<Interface*>(object), true, 0), true))
    {
        return nullptr;
    }
    if constexpr (std::is_same_v<Capture, CMTCaptureCustomProperty>)
    {
        if (handInitFactory)
        {
            object->SetInitFactory(m_InitFactory);
        }
    }
    return object;
}

void* CMTSharedMetadata::Create(const char* name, const char* interfaceId,
                                System::IThreadInvoker* clientInvoker) const
{
    if (m_Factories != nullptr)
    {
        if (void* created = m_Factories->Create(name, interfaceId, clientInvoker))
        {
            return created;
        }
    }
    const CNamedObjectsMTProxyFactory proxies(&m_Items, &m_Invoker);
    return proxies.Create(name, interfaceId, clientInvoker);
}

bool CMTSharedMetadata::Destroy(void* object, const char* interfaceId) const
{
    if (m_Factories != nullptr && m_Factories->Destroy(object, interfaceId))
    {
        return true;
    }
    const CNamedObjectsMTProxyFactory proxies(&m_Items, &m_Invoker);
    return proxies.Destroy(object, interfaceId);
}

Containers::IConstValueIterator<const char*>* CMTSharedMetadata::CreateNamesIterator() const
{
    Containers::IConstValueIterator<const char*>* itemNames = m_Items.CreateNamesIterator();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> factoryNames(
        m_Factories != nullptr ? m_Factories->CreateNamesIterator() : nullptr);
    if (factoryNames == nullptr || factoryNames->Start().IsEnd())
    {
        return itemNames;
    }
    return new Containers::TConstValueIteratorMux<const char*>(itemNames, factoryNames.release());
}

Runtime::IClonableNamedObjectsFactory* CMTSharedMetadata::Clone() const
{
    auto* copy = new CMTSharedMetadata(*this);
    copy->m_InitFactory = nullptr;
    return copy;
}

CMTCaptureParam* CMTSharedMetadata::AddConstParam(const char* name, const IConstParamInfo& info)
{
    return AddItem<CMTCaptureParam, ModelDynamicObjects::ConstParam>(name, info, true);
}

CMTCaptureParam* CMTSharedMetadata::AddParam(const char* name, const IConstParamInfo& info)
{
    return AddItem<CMTCaptureParam, ModelDynamicObjects::Param>(name, info, true);
}

CMTCaptureString* CMTSharedMetadata::AddConstString(const char* name, const IConstStringInfo& info)
{
    return AddItem<CMTCaptureString, ModelDynamicObjects::ConstString>(name, info, true);
}

CMTCaptureString* CMTSharedMetadata::AddString(const char* name, const IConstStringInfo& info)
{
    return AddItem<CMTCaptureString, ModelDynamicObjects::String>(name, info, true);
}

CMTCaptureCurve* CMTSharedMetadata::AddConstCurve(const char* name, const IConstCurveInfo& info)
{
    return AddItem<CMTCaptureCurve, ModelDynamicObjects::ConstCurve>(name, info, true);
}

CMTCaptureCurve* CMTSharedMetadata::AddCurve(const char* name, const IConstCurveInfo& info)
{
    return AddItem<CMTCaptureCurve, ModelDynamicObjects::Curve>(name, info, true);
}

CMTCaptureSurface* CMTSharedMetadata::AddConstSurface(const char* name, const IConstSurfaceInfo& info)
{
    return AddItem<CMTCaptureSurface, ModelDynamicObjects::ConstSurface>(name, info, true);
}

CMTCaptureSurface* CMTSharedMetadata::AddSurface(const char* name, const IConstSurfaceInfo& info)
{
    return AddItem<CMTCaptureSurface, ModelDynamicObjects::Surface>(name, info, true);
}

CMTCaptureCustomProperty* CMTSharedMetadata::AddConstCustomProperty(const char* name,
                                                                    const IConstCustomPropertyInfo& info)
{
    return AddItem<CMTCaptureCustomProperty, ModelDynamicObjects::ConstCustomProperty>(name, info, true);
}

CMTCaptureCustomProperty* CMTSharedMetadata::AddCustomProperty(const char* name,
                                                               const IConstCustomPropertyInfo& info)
{
    return AddItem<CMTCaptureCustomProperty, ModelDynamicObjects::CustomProperty>(name, info, true);
}

CMTCaptureParam* CMTSharedMetadata::AddStandardParam(const char* name, bool writable, const char* infoName,
                                                     const char* comment, const char* valueTexts,
                                                     double value)
{
    const CParamInfo info(Boolean, 0.0, 1.0, value, infoName, "", comment, new CEnumToText(valueTexts, 0));
    return writable ? AddParam(name, info) : AddConstParam(name, info);
}

CMTCaptureString* CMTSharedMetadata::AddStandardString(const char* name, bool writable, const char* infoName,
                                                       const char* text)
{
    const CStringInfo info(infoName, "", text);
    return writable ? AddString(name, info) : AddConstString(name, info);
}

CMTCaptureParam* CMTSharedMetadata::AddLockedDefinition()
{
    return AddStandardParam(kLocked, false, "Locked", "Item is Locked when loading presets", "Off;On", 1.0);
}

CMTCaptureParam* CMTSharedMetadata::AddLocked(bool locked)
{
    return AddStandardParam(kLocked, true, "Locked", "If true, item is Locked when loading presets", "Off;On",
                            locked ? 1.0 : 0.0);
}

CMTCaptureString* CMTSharedMetadata::AddLockContextDefinition(const char* context)
{
    return AddStandardString(kLockContext, false, "Lock Context", context);
}

CMTCaptureString* CMTSharedMetadata::AddLockContext(const char* context)
{
    return AddStandardString(kLockContext, true, "Lock Context", context);
}

CMTCaptureParam* CMTSharedMetadata::AddPersistentDefinition(bool persistent)
{
    return AddStandardParam(kPersistent, false, "Persistent", "Object not saved if false", "No;Yes",
                            persistent ? 1.0 : 0.0);
}

CMTCaptureString* CMTSharedMetadata::AddPersistenceContextDefinition(const char* contexts)
{
    return AddStandardString(kPersistenceContext, false, "Persistence Context", contexts);
}

CMTCaptureParam* CMTSharedMetadata::AddReadOnlyDefinition()
{
    return AddStandardParam(kReadOnly, false, "Read Only", "Object not editable if true", "No;Yes", 1.0);
}

CMTCaptureParam* CMTSharedMetadata::AddIsReferenceDefinition()
{
    return AddStandardParam(kIsReference, false, "Is Reference Type",
                            "Object can be cloned without much memory usage", "No;Yes", 1.0);
}

CMTCaptureString* CMTSharedMetadata::AddLoadFileTypesDefinition(const char* fileTypes)
{
    return AddStandardString(kLoadFileTypes, false, "File Types", fileTypes);
}

bool CMTSharedMetadata::AddObject(const char* name, Runtime::IDynamicObject* object)
{
    return m_Items.Add(name, object, true);
}

void CMTSharedMetadata::AddFactory(const Runtime::IClonableNamedObjectsFactory& factory)
{
    if (m_Factories == nullptr)
    {
        m_Factories = std::make_unique<CNamedObjectsFactoryAggregate>();
    }
    m_Factories->AddFactory(factory);
}

void CMTSharedMetadata::Clear()
{
    m_Factories.reset();
    m_Items.Clear();
}

} // namespace Morvane::DataModel::Objects
