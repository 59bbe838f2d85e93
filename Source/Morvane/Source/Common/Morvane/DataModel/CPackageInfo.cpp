#include "Morvane/DataModel/CPackageInfo.h"

namespace Morvane::Audio::Plugin
{

CPackageInfo::CPackageInfo(const char* makerName, const char* packageName, const char* variantName)
    : m_MakerName(makerName), m_PackageName(packageName), m_VariantName(variantName)
{
}

CPackageInfo& CPackageInfo::operator=(const CPackageInfo& other)
{
    CopyFrom(other);
    return *this;
}

CPackageInfo& CPackageInfo::operator=(const IPackageInfo& other)
{
    CopyFrom(other);
    return *this;
}

void CPackageInfo::CopyFrom(const IPackageInfo& other)
{
    // Through temporaries, so that copying an object onto itself keeps its texts.
    const Core::CCharString makerName(other.GetMakerName());
    const Core::CCharString packageName(other.GetPackageName());
    const Core::CCharString variantName(other.GetVariantName());
    m_MakerName = makerName;
    m_PackageName = packageName;
    m_VariantName = variantName;
}

} // namespace Morvane::Audio::Plugin
