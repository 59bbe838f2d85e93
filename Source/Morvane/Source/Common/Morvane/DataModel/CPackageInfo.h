#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/IPackageInfo.h"

namespace Morvane::Audio::Plugin
{

// The plain package information: three texts, no event.
class CPackageInfo : public virtual IPackageInfo
{
public:
    // Null texts give "".
    CPackageInfo(const char* makerName, const char* packageName, const char* variantName);
    CPackageInfo(const CPackageInfo& other) = default;
    CPackageInfo& operator=(const CPackageInfo& other);
    CPackageInfo& operator=(const IPackageInfo& other);
    ~CPackageInfo() override = default;

    const char* GetMakerName() const override { return m_MakerName.GetString(); }
    const char* GetPackageName() const override { return m_PackageName.GetString(); }
    const char* GetVariantName() const override { return m_VariantName.GetString(); }

    void CopyFrom(const IPackageInfo& other);

private:
    Core::CCharString m_MakerName;
    Core::CCharString m_PackageName;
    Core::CCharString m_VariantName;
};

} // namespace Morvane::Audio::Plugin
