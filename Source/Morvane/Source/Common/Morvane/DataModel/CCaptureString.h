#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TCaptureObject.h"

namespace Morvane::DataModel::Objects
{

// The plain capture object of a string value: an owned copy of the text, which may be null after a
// set of null (and only then), with its CStringInfo. Skins' string variables and the filter's published
// texts are held in one. No lock; one thread at a time.
class CCaptureString : public virtual TCaptureObject<IConstStringInfo, CStringInfo, Core::CEventProvider>
{
public:
    using Base = TCaptureObject<IConstStringInfo, CStringInfo, Core::CEventProvider>;

    // A null text gives "".
    explicit CCaptureString(const char* text = nullptr);
    CCaptureString(const CCaptureString& other);
    ~CCaptureString() override = default;

    using Base::SetValue;
    // Passes only a text that differs from the current one on to ChangeValue.
    void WriteValue(const char* text) override;
    // Called for an accepted change: stores a copy of the text (null stays null) and fires value-changed.
    // Subclasses override it to react to the change.
    virtual void ChangeValue(const char* text);
};

} // namespace Morvane::DataModel::Objects
