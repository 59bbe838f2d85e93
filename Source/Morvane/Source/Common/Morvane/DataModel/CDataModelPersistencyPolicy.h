#pragma once

#include "Morvane/DataModel/IDataModelPersistencyPolicy.h"

namespace Morvane::DataModel
{

// The persistency rules of the data model, read from the standard metadata items:
// - "persistent" = 0: the value is never saved nor loaded;
// - "persistence_context": the contexts in which the value is saved and loaded (every context when
//   absent; a stream without a context always qualifies);
// - "locked" = 1: the value is not loaded while the lock applies, that is while the stream's context
//   matches "lock_context" ("Preset" when absent); the "locked" item itself is then neither saved nor
//   loaded, so that loading a preset cannot unlock a value.
// A context list is a ";"-separated list of context names; a leading "-" makes it an exclusion list and
// a leading "+" is ignored. Stateless: one process-wide instance, safe on any thread.
class CDataModelPersistencyPolicy : public IDataModelPersistencyPolicy
{
public:
    // Built on first use and never deleted.
    static CDataModelPersistencyPolicy& GetInstance();

    // True when the context is one of the list's items, or, for a list that begins with "-", when it
    // is none of them. Items match whole, never as prefixes; an empty list matches nothing and "-"
    // alone matches everything.
    static bool MatchesContext(const char* context, const char* list);

    bool ShouldSaveMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                const Runtime::INamedObjectsFactory* metadata,
                                const char* itemName) const override;
    bool ShouldLoadMetadataItem(const Containers::IConstNamedAttributes* attributes,
                                const Runtime::INamedObjectsFactory* metadata,
                                const char* itemName) const override;
    bool ShouldSave(const Containers::IConstNamedAttributes* attributes,
                    const IConstObjectInfo* info) const override;
    bool ShouldLoad(const Containers::IConstNamedAttributes* attributes,
                    const IConstObjectInfo* info) const override;

    CDataModelPersistencyPolicy(const CDataModelPersistencyPolicy&) = delete;
    CDataModelPersistencyPolicy& operator=(const CDataModelPersistencyPolicy&) = delete;

private:
    CDataModelPersistencyPolicy() = default;
    ~CDataModelPersistencyPolicy() override = default;
};

} // namespace Morvane::DataModel
