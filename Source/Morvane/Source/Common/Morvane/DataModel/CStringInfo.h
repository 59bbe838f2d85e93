#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/IStringInfo.h"

namespace Morvane::DataModel::Objects
{

// The information of a string value: name, comment, metadata and a default text (empty when the
// creator gives none). Embedded in every string capture object. Not thread-safe.
class CStringInfo : public CObjectInfo, public virtual IStringInfo
{
public:
    explicit CStringInfo(const char* name = nullptr, const char* comment = nullptr,
                         const char* defaultText = nullptr);
    CStringInfo(const CStringInfo& other);
    explicit CStringInfo(const IConstStringInfo& other);
    ~CStringInfo() override = default;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::operator=;

    const char* GetDefault() const override { return m_Default.GetString(); }
    void SetDefault(const char* text) override;
    void CopyFrom(const IConstStringInfo& other) override;

    CStringInfo& operator=(const CStringInfo& other);
    CStringInfo& operator=(const IConstStringInfo& other);

private:
    Core::CCharString m_Default;
};

} // namespace Morvane::DataModel::Objects
