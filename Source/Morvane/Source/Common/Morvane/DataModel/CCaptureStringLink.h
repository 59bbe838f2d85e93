#pragma once

#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Mirrors a text into another string value; skins build one per link element of this kind.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                                     TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using ISource = TIConstCaptureObject<const char*, IConstStringInfo>;
    using ITarget = TICaptureObject<const char*, IConstStringInfo>;

    explicit CCaptureStringLink(ISource* source = nullptr, ITarget* target = nullptr)
        : TCaptureObjectLink<ISource, ITarget>(source, target)
    {
    }
    ~CCaptureStringLink() override = default;
};

} // namespace Morvane::DataModel::Objects
