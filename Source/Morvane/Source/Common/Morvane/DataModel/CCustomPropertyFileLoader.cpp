#include "Morvane/DataModel/CCustomPropertyFileLoader.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/DataModel/IDynamicPropertyValueLoader.h"

using namespace Morvane;
using DataModel::Objects::IDynamicPropertyValue;
using DataModel::Objects::IDynamicPropertyValueLoader;

namespace
{
IDynamicPropertyValueLoader* CreateValueLoader(const Runtime::INamedObjectsFactory& metadata,
                                               const char* name)
{
    return static_cast<IDynamicPropertyValueLoader*>(
        metadata.Create(name, Runtime::TTypeInfo<IDynamicPropertyValueLoader>::GetInstance().GetGUID()));
}
} // namespace

CCustomPropertyFileLoader::CCustomPropertyFileLoader(Property* property,
                                                     DataModel::Objects::ICustomPropertyInit* initializer)
    : m_Property(property), m_Initializer(initializer)
{
}

bool CCustomPropertyFileLoader::Load(const char* path)
{
    const DataModel::Objects::IConstCustomPropertyInfo& info = m_Property->GetInfo();
    const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
    if (metadata == nullptr || path == nullptr)
    {
        return false;
    }
    Core::CCharString extension;
    extension.Attach(Core::CFilePath::GetExtension(path));
    if (extension.GetLength() < 2)
    {
        return false;
    }

    Core::CCharString loaderName;
    loaderName.AssignSubString(extension, 1, -1);
    loaderName.Append(kLoaderSuffix);
    loaderName.MakeLower();
    std::unique_ptr<IDynamicPropertyValueLoader> loader(CreateValueLoader(*metadata, loaderName.GetString()));
    if (loader == nullptr)
    {
        loader.reset(CreateValueLoader(*metadata, kAnyLoaderName));
    }
    if (loader == nullptr)
    {
        return false;
    }

    if (m_Initializer != nullptr)
    {
        m_Initializer->Connect(&info);
    }
    const std::unique_ptr<IDynamicPropertyValue> value(loader->Load(path, m_Initializer.get()));
    if (value == nullptr)
    {
        return false;
    }
    m_Property->SetValue(*value);
    return true;
}
