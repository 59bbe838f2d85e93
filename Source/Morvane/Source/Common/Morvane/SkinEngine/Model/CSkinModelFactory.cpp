#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

#include <array>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using BeginCommand = Core::TArgReturnCommand<CSkinModelFactory, bool, const Attributes&>;
using EndCommand = Core::TReturnCommand<CSkinModelFactory, bool>;

// Created on first use, once, whichever thread asks first.
IAppScriptEngineFactory& ProcessScriptEngineFactory()
{
    static AppEngineAngelScript::CASAppScriptEngineFactory factory;
    return factory;
}

template <class Command>
void RunAndDelete(std::list<Command*>& commands, bool& ok)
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
void RunAndKeep(std::list<Core::TIReturnCommand<bool>*>& commands, CSkinModel* keeper, bool& ok)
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
void DeleteAll(std::list<Command*>& commands)
{
    for (Command* command : commands)
    {
        delete command;
    }
    commands.clear();
}

using detail::Equals;

using detail::IsEmpty;

} // namespace

// Collects the identifiers a pre-parsed element names: plain ids, ';'-separated lists, and its own id when
// it is marked persistent or exposed.
class CSkinModelFactory::CPreParseIds : public CSkinParser::BeginHandler
{
public:
    CPreParseIds(CSkinModelFactory& factory, std::vector<const char*> ids, std::vector<const char*> lists,
                 bool ownId)
        : m_Factory(factory), m_Ids(std::move(ids)), m_Lists(std::move(lists)), m_OwnId(ownId)
    {
    }

    bool Execute(const Attributes& attributes) override
    {
        for (const char* name : m_Ids)
        {
            m_Factory.AddReferencedId(attributes, name);
        }
        for (const char* name : m_Lists)
        {
            m_Factory.AddIdList(attributes.GetValue(name));
        }
        if (m_OwnId)
        {
            m_Factory.AddPersistentOrExposedId(attributes);
        }
        return true;
    }

private:
    CSkinModelFactory& m_Factory;
    std::vector<const char*> m_Ids;
    std::vector<const char*> m_Lists;
    bool m_OwnId;
};

// Runs one element's builder and remembers a failure for the build.
class CSkinModelFactory::CElementBuilder : public CSkinParser::BeginHandler
{
public:
    CElementBuilder(CSkinModelFactory& factory, BeginHandler handler) : m_Factory(factory), m_Handler(handler)
    {
    }

    bool Execute(const Attributes& attributes) override
    {
        const bool built = (m_Factory.*m_Handler)(attributes);
        m_Factory.m_ElementsBuilt = m_Factory.m_ElementsBuilt && built;
        return built;
    }

private:
    CSkinModelFactory& m_Factory;
    BeginHandler m_Handler;
};

const std::vector<CSkinModelFactory::SElementHandlers>& CSkinModelFactory::GetElementTable()
{
    // The builders of the other elements add their rows here, in the vocabulary's order.
    static const std::vector<SElementHandlers> table = {
        {kRootElement, &CSkinModelFactory::BeginModel, &CSkinModelFactory::BuildModel},
        // The skin's own values.
        {"PARAM", &CSkinModelFactory::BuildParam, nullptr},
        {"FORMULA_PARAM", &CSkinModelFactory::BuildFormulaParam, nullptr},
        {"PARAM_ANIMATOR", &CSkinModelFactory::BuildParamAnimator, nullptr},
        {"CURVE", &CSkinModelFactory::BuildCurve, nullptr},
        {"FORMULA_CURVE", &CSkinModelFactory::BuildFormulaCurve, nullptr},
        {"CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::BuildCurveFromParamOverTime, nullptr},
        {"CURVE_VALUE_PARAM", &CSkinModelFactory::BuildCurveValueParam, nullptr},
        {"SURFACE", &CSkinModelFactory::BuildSurface, nullptr},
        {"FORMULA_SURFACE", &CSkinModelFactory::BuildFormulaSurface, nullptr},
        {"SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::BuildSurfaceFromCurveOverTime, nullptr},
        {"SURFACE_VALUE_PARAM", &CSkinModelFactory::BuildSurfaceValueParam, nullptr},
        {"STRING", &CSkinModelFactory::BuildString, nullptr},
        {"PROPERTY", &CSkinModelFactory::BuildProperty, nullptr},
        {"CONST_PROPERTY_SELECTOR", &CSkinModelFactory::BuildPropertySelector, nullptr},
        {"PERSISTENT_PARAMS", &CSkinModelFactory::DeclarePersistentObjects, nullptr},
        {"PERSISTENT_OBJECTS", &CSkinModelFactory::DeclarePersistentObjects, nullptr},
        {"EXPOSED_OBJECTS", &CSkinModelFactory::DeclareExposedObjects, nullptr},
        // The links and connections between them.
        {"PARAM_LINK", &CSkinModelFactory::BuildParamLink, nullptr},
        {"PARAM_CONNECTION", &CSkinModelFactory::BuildParamConnection, nullptr},
        {"CURVE_LINK", &CSkinModelFactory::BuildCurveLink, nullptr},
        {"SURFACE_LINK", &CSkinModelFactory::BuildSurfaceLink, nullptr},
        {"STRING_LINK", &CSkinModelFactory::BuildStringLink, nullptr},
        {"PROPERTY_LINK", &CSkinModelFactory::BuildPropertyLink, nullptr},
        {"PARAM_TO_STRING_LINK", &CSkinModelFactory::BuildParamToStringLink, nullptr},
        {"PARAM_ANIMATED_LINK", &CSkinModelFactory::BuildParamAnimatedLink, nullptr},
        {"PARAM_MULTI_LINK", &CSkinModelFactory::BuildParamMultiLink, nullptr},
        {"CURVE_MULTI_LINK", &CSkinModelFactory::BuildCurveMultiLink, nullptr},
        {"STRING_MULTI_LINK", &CSkinModelFactory::BuildStringMultiLink, nullptr},
        // Actions, timers, collections, groups and scripts.
        {"FUNCTION_INVOKE_ACTION", &CSkinModelFactory::BuildFunctionInvokeAction, nullptr},
        {"ACTION", &CSkinModelFactory::BuildAction, nullptr},
        {"ACTION_TRIGGER", &CSkinModelFactory::BuildActionTrigger, nullptr},
        {"TIMER", &CSkinModelFactory::BuildTimer, nullptr},
        {"COLLECTION", &CSkinModelFactory::BuildCollection, &CSkinModelFactory::EndCollection},
        {"FOREACH", &CSkinModelFactory::BuildForEach, &CSkinModelFactory::EndForEach},
        {"GROUP", &CSkinModelFactory::BuildGroup, nullptr},
        {"SCRIPT", &CSkinModelFactory::BuildScript, nullptr},
        {"SCRIPT_OBJECT_CLASS", &CSkinModelFactory::SetScriptObjectClass, nullptr},
    };
    return table;
}

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* targetModel,
                                     ISkinModel* parentModel)
    : m_Log(log), m_Parser(parser), m_TargetModel(targetModel)
{
    SetParentModel(parentModel);
    if (parentModel == nullptr)
    {
        m_TargetModel->SetScriptEngineFactory(&ProcessScriptEngineFactory());
    }
    ImportParserDefines();
    // Written once: formatting its 309 digits was a large part of setting up every collection item.
    static const std::array<char, kParamMaxBufferSize> largest = []
    {
        std::array<char, kParamMaxBufferSize> text{};
        std::snprintf(text.data(), text.size(), "%f", DBL_MAX);
        return text;
    }();
    SetConstant(kParamMaxConstant, largest.data());
    RegisterElementHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Clean();
    DeleteAll(m_PostBuildCommands);
}

bool CSkinModelFactory::RegisterActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned)
{
    return m_ActionFactories.Register(typeName, factory, owned, *this);
}

bool CSkinModelFactory::RegisterBuiltInActionFactory(const char* typeName, ICustomActionFactory* factory,
                                                     bool owned)
{
    return m_BuiltInActionFactories.Register(typeName, factory, owned, *this);
}

bool CSkinModelFactory::UnregisterActionFactory(const char* typeName)
{
    return m_ActionFactories.Unregister(typeName);
}

bool CSkinModelFactory::UnregisterBuiltInActionFactory(const char* typeName)
{
    return m_BuiltInActionFactories.Unregister(typeName);
}

CCustomActionFactoryEntry* CSkinModelFactory::FindActionFactory(const char* typeName) const
{
    return CCustomActionFactoryTable::Find(m_ActionFactories, m_BuiltInActionFactories, typeName);
}

bool CSkinModelFactory::SetConstant(const char* name, const char* text)
{
    if (name == nullptr)
    {
        return false;
    }
    m_Constants.SetValue(name, text);
    return true;
}

IAppScriptEngineFactory* CSkinModelFactory::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    ISkinModel& model = m_ParentModel != nullptr ? *m_ParentModel : *m_TargetModel;
    return model.SetScriptEngineFactory(factory);
}

void CSkinModelFactory::SetParentModel(ISkinModel* parentModel)
{
    m_ParentModel = parentModel;
    ISkinModel& model = parentModel != nullptr ? *parentModel : *m_TargetModel;
    m_Objects = model.GetAllObjects();
    m_ReferencedIds = model.GetReferencedIds();
    m_ExposedIds = model.GetExposedIds();
}

IAppScriptEngine* CSkinModelFactory::GetScriptEngine()
{
    IAppScriptEngine* engine = (m_ParentModel != nullptr ? m_ParentModel : m_TargetModel)->GetScriptEngine();
    if (engine != nullptr)
    {
        GiveScriptFolders(*engine);
    }
    return engine;
}

void CSkinModelFactory::GiveScriptFolders(IAppScriptEngine& engine) const
{
    if (m_ParentModel == nullptr)
    {
        const char* skinFolder = m_Parser->GetRootPath();
        engine.SetFileFolders(skinFolder != nullptr ? skinFolder : "", m_ScriptUserFolders);
    }
}

IAppScriptEngine* CSkinModelFactory::GetScriptEngineIfAny() const
{
    return (m_ParentModel != nullptr ? m_ParentModel : m_TargetModel)->GetScriptEngineIfAny();
}

void CSkinModelFactory::ImportParserDefines()
{
    const Containers::CNamedAttributes& defines = m_Parser->GetVariables();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(defines.NewNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(defines.NewValuesIterator());
    if (names == nullptr || values == nullptr)
    {
        return;
    }
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        SetConstant(names->GetCurrent(), values->GetCurrent());
    }
}

void CSkinModelFactory::ExportDefinesToParser()
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_Constants.NewNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(m_Constants.NewValuesIterator());
    if (names == nullptr || values == nullptr)
    {
        return;
    }
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        m_Parser->AddDefine(names->GetCurrent(), values->GetCurrent());
    }
}

void CSkinModelFactory::RegisterElementHandlers()
{
    for (const SElementHandlers& row : GetElementTable())
    {
        m_Parser->RegisterBeginHandler(row.m_Element, new CElementBuilder(*this, row.m_Begin));
        if (row.m_End != nullptr)
        {
            m_Parser->RegisterEndHandler(row.m_Element, new EndCommand(this, row.m_End));
        }
    }
}

void CSkinModelFactory::AddPreLinkCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_PreLinkCommands.push_back(command);
    }
}

void CSkinModelFactory::AddCountCommand(Core::ICommand* command)
{
    if (command != nullptr)
    {
        m_CountCommands.push_back(command);
    }
}

void CSkinModelFactory::AddLinkCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_LinkCommands.push_back(command);
    }
}

void CSkinModelFactory::AddPostBuildCommand(Core::TIReturnCommand<bool>* command)
{
    if (command != nullptr)
    {
        m_PostBuildCommands.push_back(command);
    }
}

void CSkinModelFactory::AddCollectionToPreCompile(CSkinCollectionBase* collection)
{
    if (collection != nullptr)
    {
        m_CollectionsToPreCompile.push_back(collection);
    }
}

Runtime::IDynamicObject* CSkinModelFactory::FindObject(const char* id)
{
    return id != nullptr ? m_Objects->Find(id) : nullptr;
}

void CSkinModelFactory::LogMessage(int type, const char* text) const
{
    if (m_Log != nullptr)
    {
        m_Log->AddMessage(type, text, 0);
    }
}

const char* CSkinModelFactory::CurrentElementName() const
{
    return m_Parser->GetCurrentElementName();
}

bool CSkinModelFactory::IsReferenced(const Core::CCharString& id) const
{
    return m_ReferencedIds->IsExposed(id.GetString());
}

// Build phases.

bool CSkinModelFactory::BuildModel()
{
    bool ok = true;
    IAppObjectsDictionary& ownObjects = *m_TargetModel->GetAllObjects();
    if (m_ParentModel != nullptr)
    {
        IAppObjectsDictionary& parentObjects = *m_ParentModel->GetAllObjects();
        for (const std::string& id : NamesOf(ownObjects))
        {
            ok = parentObjects.Add(id.c_str(), ownObjects.Find(id.c_str()), false) && ok;
        }
    }

    LogInformation("Pre-Linking objects (managing dynamic collections)...");
    RunAndDelete(m_PreLinkCommands, ok);

    ISkinModel& model = m_ParentModel != nullptr ? *m_ParentModel : *m_TargetModel;
    if (m_ParentModel == nullptr || m_PreCompiling)
    {
        LogInformation("Pre-Compiling Collections...");
        for (CSkinCollectionBase* collection : m_CollectionsToPreCompile)
        {
            ok = collection->PreCompile() && ok;
        }
        IAppScriptEngine* engine = model.GetScriptEngineIfAny();
        if (engine != nullptr && m_ParentModel == nullptr)
        {
            // Before any script of the skin runs, whichever element made the engine.
            GiveScriptFolders(*engine);
            LogInformation("Pre-Compiling Script Model...");
            ok = DeclareScriptModel(model, *engine) && ok;
        }
        if (!m_PreCompiling)
        {
            // The provisional items only had to stand for all items while the classes were declared:
            // all of them leave the model first, then all of them go.
            for (CSkinCollectionBase* collection : m_CollectionsToPreCompile)
            {
                collection->DisconnectPreCompiledItem();
            }
            for (CSkinCollectionBase* collection : m_CollectionsToPreCompile)
            {
                collection->RemovePreCompiledItem();
            }
        }
        m_CollectionsToPreCompile.clear();
    }

    if (!m_PreCompiling)
    {
        LogInformation("Storing objects information...");
        StoreObjectsIn(model);
        if (IAppScriptEngine* engine = model.GetScriptEngineIfAny())
        {
            if (m_ParentModel == nullptr)
            {
                LogInformation("Building Script Model...");
                ok = engine->BindVariables(*model.GetExposedObjects()) && ok;
            }
            LogInformation("Compiling Scripts...");
            ok = engine->BuildScripts(m_Log) && ok;
        }
    }

    LogInformation("Setting up collections count...");
    // A collection gets its initial items only from a model that built so far without a fault, its
    // elements included.
    if (ok && m_ElementsBuilt && !m_PreCompiling)
    {
        for (Core::ICommand* command : m_CountCommands)
        {
            command->Execute();
        }
    }
    DeleteAll(m_CountCommands);

    LogInformation("Linking objects...");
    RunAndKeep(m_LinkCommands, dynamic_cast<CSkinModel*>(m_TargetModel), ok);

    LogInformation("Executing Post Build Commands");
    RunAndDelete(m_PostBuildCommands, ok);

    LogInformation("Cleaning...");
    Clean();

    if (!m_PreCompiling)
    {
        m_TargetModel->SetEnabled(true);
    }
    return ok;
}

void CSkinModelFactory::StoreObjectsIn(ISkinModel& model)
{
    IAppObjectsDictionary& ownObjects = *m_TargetModel->GetAllObjects();
    for (const std::string& id : NamesOf(ownObjects))
    {
        Runtime::IDynamicObject* object = ownObjects.Find(id.c_str());
        if (m_PersistentIds.IsExposed(id.c_str()))
        {
            model.AddPersistentObject(id.c_str(), object, true);
        }
        if (m_ExposedIds->IsExposed(id.c_str()))
        {
            model.AddExposedObject(id.c_str(), object);
        }
    }
}

bool CSkinModelFactory::DeclareScriptModel(ISkinModel& model, IAppScriptEngine& engine)
{
    CAppObjectsDictionary scriptObjects;
    IAppObjectsDictionary& allObjects = *model.GetAllObjects();
    for (const std::string& id : NamesOf(allObjects))
    {
        if (m_ExposedIds->IsExposed(id.c_str()))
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
    return engine.DeclareModelClasses(scriptObjects, m_Log);
}

void CSkinModelFactory::Clean()
{
    m_PersistentIds.Clear();
    m_PreParsed = false;
    m_ScriptSections.clear();
    m_ElementsBuilt = true;
    DeleteAll(m_PreLinkCommands);
    DeleteAll(m_CountCommands);
    DeleteAll(m_LinkCommands);
}

bool CSkinModelFactory::BeginModel(const Attributes& attributes)
{
    SetUpModelRoot(attributes, false);
    return true;
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_PendingCollection != nullptr)
    {
        CSkinCollection* collection = m_PendingCollection;
        m_PendingCollection = nullptr;
        collection->SetItemFactory(factory);
    }
    else
    {
        delete factory;
    }
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    if (m_PendingForEach != nullptr)
    {
        CForEachSkinCollection* collection = m_PendingForEach;
        m_PendingForEach = nullptr;
        collection->SetItemFactory(factory);
    }
    else
    {
        delete factory;
    }
    return true;
}

// Parsing.

bool CSkinModelFactory::ParseModelFile(const char* path, bool usePreParse)
{
    return Parse(path, true, usePreParse);
}

bool CSkinModelFactory::ParseModelString(const char* text, bool usePreParse)
{
    return Parse(text, false, usePreParse);
}

bool CSkinModelFactory::PreParseModelFile(const char* path)
{
    m_PreParsed = RunPreParse(path, true);
    return m_PreParsed;
}

bool CSkinModelFactory::PreParseModelString(const char* text)
{
    m_PreParsed = RunPreParse(text, false);
    return m_PreParsed;
}

bool CSkinModelFactory::RunParser(const char* source, bool isFile)
{
    return isFile ? m_Parser->ParseFile(source) : m_Parser->ParseString(source);
}

bool CSkinModelFactory::RunPreParse(const char* source, bool isFile)
{
    m_Parser->Reset();
    m_Parser->SetRootElementName(kRootElement);
    LogInformation("Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportDefinesToParser();
    // Reading a file moves the parser's root path to the file's folder; the parse pass must find a
    // relative path where the pre-parse found it.
    const Core::CCharString rootPath(m_Parser->GetRootPath());
    const bool result = RunParser(source, isFile);
    m_Parser->SetRootPath(rootPath);
    return result;
}

bool CSkinModelFactory::Parse(const char* source, bool isFile, bool usePreParse)
{
    if (!m_PreParsed && usePreParse)
    {
        m_PreParsed = RunPreParse(source, isFile);
        if (!m_PreParsed)
        {
            LogError("Fatal error: model parsing failed");
            return false;
        }
    }
    else
    {
        // The owner has used the referenced ids already (or wants none): the model's own objects get
        // every sub-id.
        m_ReferencedIds->AddId("*");
        if (!isFile)
        {
            m_PreParsed = usePreParse;
        }
    }
    LogInformation("Parsing the model...");
    m_Parser->Reset();
    m_Parser->SetRootElementName(kRootElement);
    RegisterElementHandlers();
    ExportDefinesToParser();
    if (!RunParser(source, isFile))
    {
        LogError("Fatal error: model parsing failed");
        return false;
    }
    return true;
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    using Ids = std::vector<const char*>;
    auto begin = [this](const char* element, BeginHandler handler)
    { m_Parser->RegisterBeginHandler(element, new BeginCommand(this, handler)); };
    auto ids = [this](const char* element, Ids plain, Ids lists, bool ownId)
    {
        m_Parser->RegisterBeginHandler(element,
                                       new CPreParseIds(*this, std::move(plain), std::move(lists), ownId));
    };
    begin(kRootElement, &CSkinModelFactory::PreParseModel);
    for (const char* link : {"PARAM_LINK", "PARAM_TO_STRING_LINK", "CURVE_LINK", "SURFACE_LINK",
                             "STRING_LINK", "PARAM_ANIMATED_LINK", "PROPERTY_LINK"})
    {
        begin(link, &CSkinModelFactory::PreParseLink);
    }
    for (const char* link : {"PARAM_MULTI_LINK", "CURVE_MULTI_LINK", "STRING_MULTI_LINK"})
    {
        begin(link, &CSkinModelFactory::PreParseMultiLink);
    }
    begin("PARAM_CONNECTION", &CSkinModelFactory::PreParseConnection);
    for (const char* element : {"PARAM", "CURVE", "SURFACE", "STRING", "PROPERTY"})
    {
        ids(element, {}, {}, true);
    }
    begin("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::PreParseFunctionInvokeAction);
    begin("ACTION", &CSkinModelFactory::PreParseAction);
    begin("ACTION_TRIGGER", &CSkinModelFactory::PreParseActionTrigger);
    for (const char* element : {"CONST_PROPERTY_SELECTOR", "PERSISTENT_PARAMS", "PERSISTENT_OBJECTS",
                                "EXPOSED_OBJECTS", "REQUIRED_OBJECTS"})
    {
        ids(element, {}, {"object_ids", "param_ids"}, false);
    }
    ids("PARAM_ANIMATOR", {"param_id"}, {}, true);
    ids("CURVE_FROM_PARAM_OVER_TIME", {"param_id"}, {}, true);
    ids("CURVE_VALUE_PARAM", {"curve_id", "x_param_id"}, {}, true);
    ids("SURFACE_FROM_CURVE_OVER_TIME", {"curve_id"}, {}, true);
    ids("SURFACE_VALUE_PARAM", {"surface_id", "x_param_id", "y_param_id"}, {}, true);
    begin("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
    begin("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
    begin("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
    begin("COLLECTION", &CSkinModelFactory::PreParseBeginCollection);
    m_Parser->RegisterEndHandler("COLLECTION",
                                 new EndCommand(this, &CSkinModelFactory::PreParseEndCollection));
    begin("FOREACH", &CSkinModelFactory::PreParseBeginCollection);
    m_Parser->RegisterEndHandler("FOREACH", new EndCommand(this, &CSkinModelFactory::PreParseEndForEach));
    ids("GROUP", {}, {"object_ids"}, true);
    ids("SCRIPT", {}, {"requires"}, false);
}

void CSkinModelFactory::AddIdList(const char* text, ISkinModelExposure* filter)
{
    ISkinModelExposure& target = filter != nullptr ? *filter : *m_ReferencedIds;
    if (IsEmpty(text))
    {
        return;
    }
    for (const std::string& piece : SplitList(text))
    {
        target.AddId(piece.c_str());
    }
}

std::vector<std::string> CSkinModelFactory::SplitList(const char* text)
{
    std::vector<std::string> pieces;
    if (text == nullptr)
    {
        return pieces;
    }
    const std::string list(text);
    std::size_t start = 0;
    while (true)
    {
        const std::size_t separator = list.find(';', start);
        pieces.push_back(
            list.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
        if (separator == std::string::npos)
        {
            return pieces;
        }
        start = separator + 1;
    }
}

void CSkinModelFactory::AddReferencedId(const Attributes& attributes, const char* name)
{
    if (const char* id = attributes.GetValue(name))
    {
        m_ReferencedIds->AddId(id);
    }
}

void CSkinModelFactory::AddPersistentOrExposedId(const Attributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id != nullptr &&
        (Equals(attributes.GetValue("persistent"), "true") || Equals(attributes.GetValue("exposed"), "true")))
    {
        m_ReferencedIds->AddId(id);
    }
}

namespace
{

template <class Function>
bool AddFormulaNames(const char* name, const Function* function, Core::IMessageLog* log,
                     ISkinModelExposure& referencedIds)
{
    if (function == nullptr)
    {
        if (log != nullptr)
        {
            Core::CCharString text(name);
            text.Append(": cannot create object (invalid formula)");
            log->AddMessage(Core::IMessageLog::kError, text, 0);
        }
        return false;
    }
    using Names = std::unique_ptr<Containers::IConstValueIterator<const char*>>;
    // Parameters, then curves, then surfaces.
    std::array<Names, 3> lists = {Names(function->NewConstantParametersIterator()),
                                  Names(function->NewFunctionParametersIterator()),
                                  Names(function->NewBinaryFunctionParametersIterator())};
    for (Names& names : lists)
    {
        if (names == nullptr)
        {
            continue;
        }
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            if (const char* parameter = names->GetCurrent())
            {
                referencedIds.AddId(parameter);
            }
        }
    }
    return true;
}

} // namespace

bool CSkinModelFactory::RegisterFormulaReferences(
    const char* name, const Math::TIParametrizedFunction<Math::IConstant>* function)
{
    return AddFormulaNames(name, function, m_Log, *m_ReferencedIds);
}

bool CSkinModelFactory::RegisterFormulaReferences(
    const char* name, const Math::TIParametrizedFunction<Math::IFunction>* function)
{
    return AddFormulaNames(name, function, m_Log, *m_ReferencedIds);
}

bool CSkinModelFactory::RegisterFormulaReferences(
    const char* name, const Math::TIParametrizedFunction<Math::IBinaryFunction>* function)
{
    return AddFormulaNames(name, function, m_Log, *m_ReferencedIds);
}

bool CSkinModelFactory::IsQuotedText(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    const std::size_t length = std::strlen(text);
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

bool CSkinModelFactory::PreParseModel(const Attributes& attributes)
{
    m_TargetModel->SetName(attributes.GetValue("id"));
    return true;
}

bool CSkinModelFactory::PreParseLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkEnds(attributes, from, to))
    {
        m_ReferencedIds->AddId(from);
        m_ReferencedIds->AddId(to);
    }
    return true;
}

bool CSkinModelFactory::PreParseMultiLink(const Attributes& attributes)
{
    Core::CCharString from;
    Core::CCharString to;
    if (ReadLinkEnds(attributes, from, to))
    {
        AddIdList(from);
        AddIdList(to);
    }
    return true;
}

bool CSkinModelFactory::PreParseConnection(const Attributes& attributes)
{
    Core::CCharString id1;
    Core::CCharString id2;
    if (ReadConnectionEnds(attributes, id1, id2))
    {
        m_ReferencedIds->AddId(id1);
        m_ReferencedIds->AddId(id2);
    }
    return true;
}

bool CSkinModelFactory::PreParseFunctionInvokeAction(const Attributes& attributes)
{
    if (Equals(attributes.GetValue("function"), "OpenUrl"))
    {
        // An address in quotes is a literal, anything else names a string object.
        const char* url = attributes.GetValue("arg_url");
        if (url != nullptr && !IsQuotedText(url))
        {
            m_ReferencedIds->AddId(url);
        }
    }
    return true;
}

bool CSkinModelFactory::PreParseAction(const Attributes& attributes)
{
    const char* type = attributes.GetValue("type");
    bool result = true;
    if (Equals(type, "Script"))
    {
        AddIdList(attributes.GetValue("requires"));
    }
    else if (CCustomActionFactoryEntry* entry = FindActionFactory(type))
    {
        result = entry->PreParse(attributes);
    }
    else
    {
        // The spelling is the one skin authors have always seen.
        Core::CCharString text(type);
        text.Append(": unkown action type");
        LogError(text);
        result = false;
    }
    AddPersistentOrExposedId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseActionTrigger(const Attributes& attributes)
{
    AddReferencedId(attributes, "action_id");
    AddIdList(attributes.GetValue("event_id"));
    AddIdList(attributes.GetValue("event_ids"));
    bool result = true;
    if (const char* condition = attributes.GetValue("condition_formula"))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> function(
            Math::BuildParametrizedFunctionFromFormula(condition));
        result = RegisterFormulaReferences("ACTION_TRIGGER", function.get());
    }
    AddIdList(attributes.GetValue("requires"));
    return result;
}

bool CSkinModelFactory::PreParseFormulaParam(const Attributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> function(
            Math::BuildParametrizedFunctionFromFormula(attributes.GetValue("formula")));
        result = RegisterFormulaReferences(id, function.get());
    }
    AddPersistentOrExposedId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaCurve(const Attributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> function(
            Math::BuildParametrizedCurveFromFormula(attributes.GetValue("formula"), "x"));
        result = RegisterFormulaReferences(id, function.get());
    }
    AddPersistentOrExposedId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseFormulaSurface(const Attributes& attributes)
{
    bool result = true;
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        const std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> function(
            Math::BuildParametrizedSurfaceFromFormula(attributes.GetValue("formula"), "x", "y"));
        result = RegisterFormulaReferences(id, function.get());
    }
    AddPersistentOrExposedId(attributes);
    return result;
}

bool CSkinModelFactory::PreParseBeginCollection(const Attributes& attributes)
{
    m_Parser->BeginContentRecording(std::make_unique<Containers::CNamedAttributes>(attributes));
    const char* id = attributes.GetValue("id");
    if (!IsEmpty(id) &&
        (Equals(attributes.GetValue("persistent"), "true") || Equals(attributes.GetValue("exposed"), "true")))
    {
        Core::CCharString count(id);
        count.Append(".count");
        m_ReferencedIds->AddId(count);
    }
    return true;
}

bool CSkinModelFactory::PreParseEndCollection()
{
    return ReplayRecordedContent(false);
}

bool CSkinModelFactory::PreParseEndForEach()
{
    return ReplayRecordedContent(true);
}

bool CSkinModelFactory::ReplayRecordedContent(bool forEach)
{
    std::unique_ptr<Containers::CNamedAttributes> attributes;
    const std::unique_ptr<IParsedTemplate> recorded(m_Parser->EndContentRecording(&attributes));
    if (recorded == nullptr || attributes == nullptr)
    {
        return true;
    }
    // The items' ids are only known after the build: the template names them all with "[*]".
    const char* itemName = attributes->GetValue("item_name");
    Core::CCharString itemIdName(itemName != nullptr ? itemName : "item");
    itemIdName.Append("_id");
    const char* id = attributes->GetValue("id");
    Core::CCharString allItems(id != nullptr ? id : "");
    allItems.Append("[*]");
    Containers::CNamedAttributes defines;
    defines.SetValue(itemIdName, allItems);
    if (forEach)
    {
        for (const std::string& source : SplitList(attributes->GetValue("collection_id")))
        {
            defines.SetValue((source + "_" + itemIdName.GetString()).c_str(), (source + "[*]").c_str());
        }
    }
    const std::unique_ptr<IParsedTemplateInstance> instance(recorded->Instantiate(defines, m_Parser));
    if (instance != nullptr && !instance->Continue())
    {
        // A replay pauses once, at its inner-content point; recorded content has none to fill.
        instance->Continue();
    }
    return true;
}

} // namespace Morvane::AppEngine
