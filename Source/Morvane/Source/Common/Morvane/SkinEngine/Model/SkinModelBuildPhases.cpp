#include "Morvane/SkinEngine/Model/SkinModelBuildPhases.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

template <class Command>
void RunBuildCommandsAndDelete(std::list<Command*>& commands, bool& ok)
{
    for (Command* command : commands)
    {
        ok = command->Execute() && ok;
    }
    for (Command* command : commands)
    {
        delete command;
    }
    commands.clear();
}

// Runs the commands in order. A command that can watch its identifier stays, as a binding, with the
// model that holds its target, so that its connection follows the objects of that identifier as
// collection items come and go; it watches from the moment it ran, as a later command may already
// change a collection's count. The others are deleted.
void RunLinkCommandsAndKeep(std::list<Core::TIReturnCommand<bool>*>& commands, CSkinModel* keeper, bool& ok)
{
    std::vector<IAppObjectBinding*> kept;
    std::vector<Core::TIReturnCommand<bool>*> done;
    for (Core::TIReturnCommand<bool>* command : commands)
    {
        ok = command->Execute() && ok;
        auto* binding = dynamic_cast<IAppObjectBinding*>(command);
        if (keeper != nullptr && binding != nullptr && binding->Watch())
        {
            kept.push_back(binding);
        }
        else
        {
            done.push_back(command);
        }
    }
    commands.clear();
    for (Core::TIReturnCommand<bool>* command : done)
    {
        delete command;
    }
    for (IAppObjectBinding* binding : kept)
    {
        keeper->KeepBinding(std::unique_ptr<IAppObjectBinding>(binding));
    }
}

template <class Command>
void DeleteBuildCommands(std::list<Command*>& commands)
{
    for (Command* command : commands)
    {
        delete command;
    }
    commands.clear();
}

void StoreObjectsIn(CSkinModelBuildContext& context, ISkinModel& model)
{
    IAppObjectsDictionary& ownObjects = *context.TargetModel()->GetAllObjects();
    for (const std::string& id : NamesOf(ownObjects))
    {
        Runtime::IDynamicObject* object = ownObjects.Find(id.c_str());
        if (context.PersistentIds().IsExposed(id.c_str()))
        {
            model.AddPersistentObject(id.c_str(), object, true);
        }
        if (context.ExposedIds()->IsExposed(id.c_str()))
        {
            model.AddExposedObject(id.c_str(), object);
        }
    }
}

bool DeclareScriptModel(CSkinModelBuildContext& context, ISkinModel& model, IAppScriptEngine& engine)
{
    CAppObjectsDictionary scriptObjects;
    IAppObjectsDictionary& allObjects = *model.GetAllObjects();
    for (const std::string& id : NamesOf(allObjects))
    {
        if (context.ExposedIds()->IsExposed(id.c_str()))
        {
            scriptObjects.Add(id.c_str(), allObjects.Find(id.c_str()), false);
        }
    }
    Runtime::IDynamicObjectsDictionary& exposedObjects = *model.GetExposedObjects();
    for (const std::string& id : NamesOf(exposedObjects))
    {
        // An id already taken keeps its first object.
        if (scriptObjects.Find(id.c_str()) == nullptr)
        {
            scriptObjects.Add(id.c_str(), exposedObjects.Find(id.c_str()), false);
        }
    }
    return engine.DeclareModelClasses(scriptObjects, context.Log());
}

} // namespace

bool RunModelBuildPhases(CSkinModelBuildContext& context)
{
    bool ok = true;
    IAppObjectsDictionary& ownObjects = *context.TargetModel()->GetAllObjects();
    if (context.ParentModel() != nullptr)
    {
        IAppObjectsDictionary& parentObjects = *context.ParentModel()->GetAllObjects();
        for (const std::string& id : NamesOf(ownObjects))
        {
            ok = parentObjects.Add(id.c_str(), ownObjects.Find(id.c_str()), false) && ok;
        }
    }

    context.LogInformation("Pre-Linking objects (managing dynamic collections)...");
    RunBuildCommandsAndDelete(context.Queues().PreLinkCommands(), ok);

    ISkinModel& model = context.ParentModel() != nullptr ? *context.ParentModel() : *context.TargetModel();
    if (context.ParentModel() == nullptr || context.IsPreCompiling())
    {
        context.LogInformation("Pre-Compiling Collections...");
        for (CSkinCollectionBase* collection : context.Queues().CollectionsToPreCompile())
        {
            ok = collection->PreCompile() && ok;
        }
        IAppScriptEngine* engine = model.GetScriptEngineIfAny();
        if (engine != nullptr && context.ParentModel() == nullptr)
        {
            // Before any script of the skin runs, whichever element made the engine.
            context.GiveScriptFolders(*engine);
            context.LogInformation("Pre-Compiling Script Model...");
            ok = DeclareScriptModel(context, model, *engine) && ok;
        }
        if (!context.IsPreCompiling())
        {
            // The provisional items only had to stand for all items while the classes were declared:
            // all of them leave the model first, then all of them go.
            for (CSkinCollectionBase* collection : context.Queues().CollectionsToPreCompile())
            {
                collection->DisconnectPreCompiledItem();
            }
            for (CSkinCollectionBase* collection : context.Queues().CollectionsToPreCompile())
            {
                collection->RemovePreCompiledItem();
            }
        }
        context.Queues().CollectionsToPreCompile().clear();
    }

    if (!context.IsPreCompiling())
    {
        context.LogInformation("Storing objects information...");
        StoreObjectsIn(context, model);
        if (IAppScriptEngine* engine = model.GetScriptEngineIfAny())
        {
            if (context.ParentModel() == nullptr)
            {
                context.LogInformation("Building Script Model...");
                ok = engine->BindVariables(*model.GetExposedObjects()) && ok;
            }
            context.LogInformation("Compiling Scripts...");
            ok = engine->BuildScripts(context.Log()) && ok;
        }
    }

    context.LogInformation("Setting up collections count...");
    // A collection gets its initial items only from a model that built so far without a fault, its
    // elements included.
    if (ok && context.AreElementsBuilt() && !context.IsPreCompiling())
    {
        for (Core::ICommand* command : context.Queues().CountCommands())
        {
            command->Execute();
        }
    }
    DeleteBuildCommands(context.Queues().CountCommands());

    context.LogInformation("Linking objects...");
    RunLinkCommandsAndKeep(context.Queues().LinkCommands(), dynamic_cast<CSkinModel*>(context.TargetModel()),
                           ok);

    context.LogInformation("Executing Post Build Commands");
    RunBuildCommandsAndDelete(context.Queues().PostBuildCommands(), ok);

    context.LogInformation("Cleaning...");
    context.Clean();

    if (!context.IsPreCompiling())
    {
        context.TargetModel()->SetEnabled(true);
    }
    return ok;
}

} // namespace Morvane::AppEngine
