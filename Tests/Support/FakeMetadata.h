#pragma once

#include "Morvane/Runtime/IClonableNamedObjectsFactory.h"

// A metadata object for information-object tests: it creates nothing, carries a tag that its clones
// copy, and counts the live instances in a process-wide counter so that tests see every clone and
// every deletion. Reset s_Alive at the start of each test that reads it.

namespace Morvane::Tests
{

class CFakeMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    static inline int s_Alive = 0;

    explicit CFakeMetadata(int tag = 0) : m_Tag(tag) { ++s_Alive; }
    CFakeMetadata(const CFakeMetadata& other) : m_Tag(other.m_Tag) { ++s_Alive; }
    ~CFakeMetadata() override { --s_Alive; }

    void* Create(const char*, const char*, System::IThreadInvoker*) const override { return nullptr; }
    bool Destroy(void*, const char*) const override { return false; }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }
    IClonableNamedObjectsFactory* Clone() const override { return new CFakeMetadata(*this); }

    int m_Tag;
};

// The tag of a metadata pointer that tests know to be a CFakeMetadata; -1 for null.
inline int MetadataTag(const Runtime::IClonableNamedObjectsFactory* metadata)
{
    const auto* fake = dynamic_cast<const CFakeMetadata*>(metadata);
    return fake != nullptr ? fake->m_Tag : -1;
}

} // namespace Morvane::Tests
