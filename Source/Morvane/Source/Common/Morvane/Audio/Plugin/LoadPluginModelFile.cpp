/*
 * Loads a model file in two passes over one factory, all inside a callback run by
 * RunModelFileLoad. The first pass finds out which identifiers the file refers to, the objects
 * published between the passes are filtered by that set, and the second pass builds against them.
 * Moving the publishing before the first pass would leave it without a filter, and moving it after
 * the second would leave the file's references without objects.
 */
#include "Morvane/Audio/Plugin/LoadPluginModelFile.h"

#include "Morvane/Audio/Plugin/DefinePluginConstants.h"
#include "Morvane/Audio/Plugin/PublishPluginObjects.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Widget/ExposeModelObjects.h"
#include "Morvane/SkinEngine/Widget/LoadModelFile.h"

#include <initializer_list>

namespace Morvane::Audio::Plugin
{

bool LoadPluginModelFile(const char* path, AppEngine::CSkinModel& model,
                         const IPluginGUIConnections& connections, Core::IMessageLog& log,
                         Core::ICommand* listener1, Core::ICommand* listener2,
                         AppEngine::ISkinModel* otherModel1, AppEngine::ISkinModel* otherModel2,
                         ExtendModelFactoryFunction hook)
{
    // The callback captures this function's arguments by reference, so it is valid only while this
    // call is running and must not be stored.
    return AppEngine::RunModelFileLoad(model, log,
                                       [&](AppEngine::CSkinModelFactory& factory)
                                       {
                                           // Defined before the hook runs and before any parsing,
                                           // so the hook and both passes work with a factory that
                                           // already has them.
                                           DefinePluginConstants(connections, factory.GetConstants());
                                           if (hook != nullptr)
                                           {
                                               // Called between the constants and the first pass,
                                               // so whatever the hook adds to the factory is in
                                               // place for both passes.
                                               hook(&factory, path);
                                           }
                                           if (!factory.PreParseModelFile(path))
                                           {
                                               // Leaves before anything is published, since the set
                                               // of referenced identifiers cannot be relied on
                                               // after a failed first pass.
                                               return false;
                                           }
                                           // What the file refers to, and nothing else, is created for it.
                                           AppEngine::ISkinModelExposure* referenced =
                                               model.GetReferencedIds();
                                           // The referenced set is the filter here. The listeners
                                           // are passed on unchecked, and the last argument keeps
                                           // polling off.
                                           PublishPluginObjects(model, connections, referenced, listener1,
                                                                listener2, nullptr, nullptr, false);
                                           for (AppEngine::ISkinModel* other : {otherModel1, otherModel2})
                                           {
                                               // Either model may be absent on its own. Those given
                                               // are handled in argument order, after the plug-in's
                                               // own objects and with the same filter.
                                               if (other != nullptr)
                                               {
                                                   AppEngine::ExposeModelObjects(model, *other, referenced);
                                               }
                                           }
                                           // The pre-parse succeeded: every identifier passes from now on.
                                           return factory.ParseModelFile(path, true);
                                       });
}

} // namespace Morvane::Audio::Plugin
