#pragma once

#include "Morvane/DataModel/ICustomPropertyInit.h"
#include "Morvane/DataModel/IFileLoader.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <memory>

// Loads a custom property's value from a file: the IFileLoader of every writable custom property. The
// file types and the class that reads each one come from the skin: the property's metadata hands out a
// value loader named after the lower-cased extension followed by "_file_loader", or else the one named
// "ANY_file_loader". Runs on the property's thread.
class CCustomPropertyFileLoader : public virtual Morvane::DataModel::IFileLoader
{
public:
    using Property =
        Morvane::DataModel::TICaptureObject<const Morvane::DataModel::Objects::IDynamicPropertyValue&,
                                            Morvane::DataModel::Objects::IConstCustomPropertyInfo>;

    static constexpr const char* kLoaderSuffix = "_file_loader";
    static constexpr const char* kAnyLoaderName = "ANY_file_loader";

    // The property is not owned; the initializer (or null) is.
    CCustomPropertyFileLoader(Property* property,
                              Morvane::DataModel::Objects::ICustomPropertyInit* initializer);

    // False, with the property unchanged, when the property has no metadata, the path has no extension,
    // no value loader is found or the loader reads no value.
    bool Load(const char* path) override;

private:
    Property* m_Property;
    std::unique_ptr<Morvane::DataModel::Objects::ICustomPropertyInit> m_Initializer;
};
