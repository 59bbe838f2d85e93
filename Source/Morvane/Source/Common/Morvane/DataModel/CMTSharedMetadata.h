#pragma once

#include "Morvane/DataModel/CMTCaptureCurve.h"
#include "Morvane/DataModel/CMTCaptureCustomProperty.h"
#include "Morvane/DataModel/CMTCaptureParam.h"
#include "Morvane/DataModel/CMTCaptureString.h"
#include "Morvane/DataModel/CMTCaptureSurface.h"
#include "Morvane/DataModel/CNamedObjectsFactoryAggregate.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"
#include "Morvane/System/CMutexThreadInvoker.h"

#include <memory>

namespace Morvane::DataModel::Objects
{

class ICustomPropertyInitFactory;

// The framework's metadata: named meta-properties that tell the framework how to treat the object an
// information describes ("locked" when presets load, "persistent", "read_only" …). Each item is a
// thread-safe capture object held in a dictionary of dynamic objects; readers ask for an item by name
// and interface identifier and receive a multi-thread proxy of it, which they own. Further named-object
// factories (the file loaders of custom properties) may be added; they are asked before the items.
//
// Threads: one mutex, the invoker's, guards every item: changes made on the capture objects and every
// read and write of the proxies run under it, on the calling thread. Items and factories are added
// before the set is handed out; afterwards Create, Destroy and CreateNamesIterator only read them.
// A copy holds the source's mutex for the whole copy and takes its own inside it.
class CMTSharedMetadata : public virtual Runtime::IClonableNamedObjectsFactory
{
public:
    // The standard item names.
    static constexpr const char* kLocked = "locked";
    static constexpr const char* kLockContext = "lock_context";
    static constexpr const char* kPersistent = "persistent";
    static constexpr const char* kPersistenceContext = "persistence_context";
    static constexpr const char* kReadOnly = "read_only";
    static constexpr const char* kIsReference = "is_reference";
    static constexpr const char* kLoadFileTypes = "load_file_types";

    // The initializer factory (not owned, null for none) goes to the custom properties added through the
    // add operations.
    explicit CMTSharedMetadata(ICustomPropertyInitFactory* initFactory = nullptr);
    // Equal values in separate objects, the factories cloned; items that are not capture objects stay
    // behind.
    CMTSharedMetadata(const CMTSharedMetadata& other);
    CMTSharedMetadata& operator=(const CMTSharedMetadata&) = delete;
    ~CMTSharedMetadata() override;

    // What a factory creates for the name, else a new proxy of the named item for the interface, bound to
    // the client invoker; null for an unknown name or an interface the item does not answer. The caller
    // releases it (Destroy, or its virtual destructor) before the metadata goes.
    void* Create(const char* name, const char* interfaceId,
                 System::IThreadInvoker* clientInvoker = nullptr) const override;
    // The factories first, then the proxies; false when neither knows the interface.
    bool Destroy(void* object, const char* interfaceId) const override;
    // The item names, then the names the factories report; the caller deletes it.
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override;
    // A copy without initializer factory.
    IClonableNamedObjectsFactory* Clone() const override;

    // An item of each kind, read-only or writable (which also answers the read-only interfaces), with a
    // copy of the information and its default as the value (a parameter clamped into its range). Null
    // when the name is taken: the first item stays and the new one is discarded.
    CMTCaptureParam* AddConstParam(const char* name, const IConstParamInfo& info);
    CMTCaptureParam* AddParam(const char* name, const IConstParamInfo& info);
    CMTCaptureString* AddConstString(const char* name, const IConstStringInfo& info);
    CMTCaptureString* AddString(const char* name, const IConstStringInfo& info);
    CMTCaptureCurve* AddConstCurve(const char* name, const IConstCurveInfo& info);
    CMTCaptureCurve* AddCurve(const char* name, const IConstCurveInfo& info);
    CMTCaptureSurface* AddConstSurface(const char* name, const IConstSurfaceInfo& info);
    CMTCaptureSurface* AddSurface(const char* name, const IConstSurfaceInfo& info);
    CMTCaptureCustomProperty* AddConstCustomProperty(const char* name, const IConstCustomPropertyInfo& info);
    CMTCaptureCustomProperty* AddCustomProperty(const char* name, const IConstCustomPropertyInfo& info);

    // The standard items; parameters are Boolean, 0 to 1, with the texts "Off;On" or "No;Yes".
    CMTCaptureParam* AddLockedDefinition();
    CMTCaptureParam* AddLocked(bool locked);
    CMTCaptureString* AddLockContextDefinition(const char* context);
    CMTCaptureString* AddLockContext(const char* context);
    CMTCaptureParam* AddPersistentDefinition(bool persistent);
    CMTCaptureString* AddPersistenceContextDefinition(const char* contexts);
    CMTCaptureParam* AddReadOnlyDefinition();
    CMTCaptureParam* AddIsReferenceDefinition();
    CMTCaptureString* AddLoadFileTypesDefinition(const char* fileTypes);

    // Adds a built dynamic object, owned from now on (deleted at once when the name is taken).
    bool AddObject(const char* name, Runtime::IDynamicObject* object);
    // Appends a clone of the factory; the caller keeps its own.
    void AddFactory(const Runtime::IClonableNamedObjectsFactory& factory);
    // Deletes the factories and every item.
    void Clear();

private:
    template <class Capture, class Interface, class IConstInfo>
    Capture* AddItem(const char* name, const IConstInfo& info, bool handInitFactory);
    bool CopyAnyItem(const char* name, Runtime::IDynamicObject& item);
    template <class Interface>
    bool CopyItem(const char* name, Runtime::IDynamicObject& item);
    CMTCaptureParam* AddStandardParam(const char* name, bool writable, const char* infoName,
                                      const char* comment, const char* valueTexts, double value);
    CMTCaptureString* AddStandardString(const char* name, bool writable, const char* infoName,
                                        const char* text);

    mutable System::CMutexThreadInvoker m_Invoker;
    Runtime::CDynamicObjectsDictionary m_Items;
    std::unique_ptr<CNamedObjectsFactoryAggregate> m_Factories;
    ICustomPropertyInitFactory* m_InitFactory;
};

} // namespace Morvane::DataModel::Objects
