#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/DataModel/TMultipleCaptureObjectLink.h"

namespace Morvane::DataModel::Objects
{

// Joins the texts of several strings, in source order with a separator between neighbours, and writes
// the result into several strings, the one that changed included.
class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                        TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using ISource = TIConstCaptureObject<const char*, IConstStringInfo>;
    using ITarget = TICaptureObject<const char*, IConstStringInfo>;

    CMultipleCaptureStringLink() = default;
    ~CMultipleCaptureStringLink() override = default;

    // Null is the empty separator.
    void SetSeparator(const char* separator);
    const char* GetSeparator() const { return m_Separator.GetString(); }

protected:
    void UpdateTargets(ISource* origin) override;

private:
    Core::CCharString m_Separator;
};

} // namespace Morvane::DataModel::Objects
