#pragma once

#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"
#include "Morvane/System/CMTEventProvider.h"

namespace Morvane::DataModel::Objects
{

// The thread-safe capture object of a string value: an owned copy of the text (null only after a set
// of null), starting at the information's default "". Threads as for CMTCaptureParam: with a lock every
// change runs under it with its notification; GetValue reads without a lock.
class CMTCaptureString
    : public virtual TCaptureObject<IConstStringInfo, CStringInfo, System::CMTEventProvider>
{
public:
    using Base = TCaptureObject<IConstStringInfo, CStringInfo, System::CMTEventProvider>;

    // The lock is not owned and must outlive the object.
    explicit CMTCaptureString(Core::ILock* lock = nullptr);
    // No lock and no listeners.
    CMTCaptureString(const CMTCaptureString& other);
    ~CMTCaptureString() override = default;

    using Base::SetValue;
    // Passes only a text that differs from the current one on to ChangeValue.
    void WriteValue(const char* text) override;
    // Called for an accepted change: stores a copy of the text and fires value-changed.
    virtual void ChangeValue(const char* text);
};

} // namespace Morvane::DataModel::Objects
