#pragma once

#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/COptionalText.h"
#include "Morvane/DataModel/IConstProductInfo.h"

namespace Morvane::DataModel::Objects
{

// The plain, copyable product information: the About window keeps one and fills it from the plug-in's
// product information. The object information's name is the product name and its comment the product
// description. Used on the thread of its owner.
class CProductInfo : public CObjectInfo, public virtual IConstProductInfo
{
public:
    CProductInfo(const char* maker, const char* name, const char* version, const char* copyright,
                 const char* description);
    // Takes the other's short name through GetShortName, so an empty one becomes the other's name.
    explicit CProductInfo(const IConstProductInfo& other);
    CProductInfo(const CProductInfo& other);
    CProductInfo& operator=(const CProductInfo& other);
    ~CProductInfo() override = default;

    const char* GetMaker() const override { return m_Maker.GetString(); }
    const char* GetShortName() const override;
    const char* GetVersion() const override { return m_Version.Get(); }
    const char* GetCopyright() const override { return m_Copyright.Get(); }

    // Fire only when the text differs.
    void SetMaker(const char* maker);
    void SetShortName(const char* shortName);
    // A null text removes the stored one; both always fire.
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);

    using CObjectInfo::CopyFrom;
    // Copies through the setters, so the changed event fires once per setter that fires and once more
    // at the end.
    void CopyFrom(const IConstProductInfo& other);

private:
    Core::CCharString m_Maker;
    COptionalText m_Version;
    COptionalText m_Copyright;
    Core::CCharString m_ShortName;
};

} // namespace Morvane::DataModel::Objects
