#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/IObjectInfo.h"

namespace Morvane::DataModel
{

// The common part of every information class: name, comment, optional metadata and the changed event.
// Derived classes copy this part silently (CopyFromSilently) and fire once after their own fields.
// Every constructor and one-argument setter leaves the object with a private clone of the metadata;
// only the two-argument SetMetadata shares a metadata object. Not thread-safe: an information object
// belongs to the thread of its owner and runs its listeners synchronously on it.
class CObjectInfo : public virtual IObjectInfo
{
public:
    using Metadata = Runtime::IClonableNamedObjectsFactory;

    explicit CObjectInfo(const char* name = nullptr, const char* comment = nullptr,
                         const Metadata* metadata = nullptr);
    // Copies never take the listeners of the copied object.
    CObjectInfo(const CObjectInfo& other);
    explicit CObjectInfo(const IConstObjectInfo& other);
    ~CObjectInfo() override = default;

    const char* GetName() const override { return m_Name.GetString(); }
    const char* GetComment() const override { return m_Comment.GetString(); }
    const Metadata* GetMetadata() const override { return m_Metadata.Get(); }
    Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }

    // Both fire even when the text does not change.
    void SetName(const char* name) override;
    void SetComment(const char* comment) override;
    void SetMetadata(const Metadata* metadata) override;
    void CopyFrom(const IConstObjectInfo& other) override;
    // Name and comment only.
    virtual void CopyTexts(const IConstObjectInfo& other);
    virtual CObjectInfo& operator=(const IConstObjectInfo& other);
    CObjectInfo& operator=(const CObjectInfo& other);
    // Names and comments, exactly; the metadata is not compared.
    virtual bool IsEqual(const IConstObjectInfo& other) const;

    // Stores the pointer itself with the given flag: shares a metadata object without owning it.
    void SetMetadata(const Metadata* metadata, bool owned);

protected:
    void CopyFromSilently(const IConstObjectInfo& other);
    void CopyTextsSilently(const IConstObjectInfo& other);
    void SetMetadataSilently(const Metadata* metadata);
    void SetMetadataSilently(const Metadata* metadata, bool owned);
    void NotifyChanged() const { m_ChangedEvent.Notify(); }

private:
    mutable Core::CEventProvider m_ChangedEvent;
    Core::CCharString m_Name;
    Core::CCharString m_Comment;
    Core::TOwnership<const Metadata> m_Metadata;
};

} // namespace Morvane::DataModel
