#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/Runtime/IDynamicObject.h"

namespace Morvane::AppEngine
{

class IAppObjectsDictionary;
class ISkinModel;
class ISkinModelExposure;

// What the custom actions need of the skin model factory that builds them: its log, its objects, the
// identifiers the skin refers to, its link commands and the set-up steps of a new model object. The
// model factory implements it; the actions reach nothing else of it. Used on the thread that builds
// the skin model.
class ICustomActionModelFactory
{
public:
    virtual Core::IMessageLog* GetMessageLog() = 0;
    // Looks the identifier up among all objects of the model being built; null when there is none.
    virtual Runtime::IDynamicObject* FindObject(const char* id) = 0;
    // The identifiers that widgets, scripts and actions refer to (AddId, IsExposed).
    virtual ISkinModelExposure& GetReferencedIds() = 0;
    // Takes ownership; the commands run in order in the linking phase and their results are ANDed into
    // the build's result.
    virtual void AddLinkCommand(Core::TIReturnCommand<bool>* command) = 0;
    virtual void SetUpEnabledState(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes) = 0;
    virtual void SetUpObjectMetadata(DataModel::CObjectInfo& info,
                                     const Containers::IConstNamedAttributes& attributes) = 0;
    // The skin model being built.
    virtual ISkinModel& GetSkinModel() = 0;
    // The dictionary FindObject reads, when the factory has one to hand out; the connections of the
    // actions then follow the objects of collection items as they come and go.
    virtual IAppObjectsDictionary* GetObjects() const { return nullptr; }
    virtual ~ICustomActionModelFactory() = default;
};

} // namespace Morvane::AppEngine
