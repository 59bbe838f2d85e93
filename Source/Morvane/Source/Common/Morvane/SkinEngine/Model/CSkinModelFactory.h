#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Model/ICustomActionModelFactory.h"
#include "Morvane/SkinEngine/Model/ICustomAppModel.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The builder of one skin model from the MODEL section of a QSML text: it registers the MODEL
// vocabulary with a skin parser, reads the section in two passes (a pre-parse that only collects the
// identifiers the section refers to, then the parse that runs the element builders), queues what must
// wait for other objects, and runs the build phases when MODEL ends. Skins, collection items and plug-in
// model files each make one on the stack for one parse and one build.
//
// Threads: none of its own and no lock; everything runs on the thread that parses (the host's main
// thread for skins, the model thread for model files).

namespace Morvane::Core
{
class ICapture;
class IRefreshTime;
} // namespace Morvane::Core

namespace Morvane::DataModel
{
class IReverse;
}

namespace Morvane::DataModel::Objects
{
class CParamValueToText;
class CParamInfo;
class CMTSharedMetadata;
class CCurveFromParamOverTime;
class CCaptureSurfaceFromCurveOverTime;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Math
{
class IConstant;
class IFunction;
class IBinaryFunction;
template <class T>
class TIParametrizedFunction;
} // namespace Morvane::Math

namespace Morvane::AppEngine
{

class CSkinCollection;
class CSkinCollectionBase;
class CSkinParser;
class CForEachSkinCollection;
class IAppScriptEngine;
class IAppObjectsDictionary;
class ISkinModel;

class CSkinModelFactory : public virtual ICustomAppModel,
                          public virtual ICustomActionModelFactory,
                          public virtual ISkinModelItemBuild
{
public:
    using BeginHandler = bool (CSkinModelFactory::*)(const Containers::IConstNamedAttributes&);
    using EndHandler = bool (CSkinModelFactory::*)();

    // One row of the MODEL vocabulary: an element and the members that build it (the end may be null).
    struct SElementHandlers
    {
        const char* m_Element;
        BeginHandler m_Begin;
        EndHandler m_End;
    };

    static constexpr const char* kRootElement = "MODEL";
    static constexpr const char* kVersion = "2.4";
    static constexpr const char* kParamMaxConstant = "_PARAM_MAX_";
    // The "%f" text of the largest double is 316 characters; the buffer leaves room to spare.
    static constexpr int kParamMaxBufferSize = 626;
    static constexpr const char* kAliveId = "alive";
    static constexpr const char* kLoaderInterfaceId = "{B65A11D7-5588-436B-9418-4E0C965068B1}";
    static constexpr int kMaximumRefreshTime = 1000000;
    // The element table of the parse pass, in registration order.
    static const std::vector<SElementHandlers>& GetElementTable();

    // None of the arguments is owned; the log, the parser and the target model must not be null and
    // must outlive the factory. A factory without parent model installs the process-wide script engine
    // factory in its model; a collection item's runs its scripts in the parent's engine.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* targetModel,
                      ISkinModel* parentModel);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    ~CSkinModelFactory() override;

    // ICustomAppModel.
    bool RegisterActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned) override;
    bool SetConstant(const char* name, const char* text) override;
    IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) override;

    void SetParentModel(ISkinModel* parentModel);
    ISkinModel* GetParentModel() const { return m_ParentModel; }
    ISkinModel* GetTargetModel() const { return m_TargetModel; }
    CSkinParser* GetParser() const { return m_Parser; }
    bool RegisterBuiltInActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned);
    bool UnregisterActionFactory(const char* typeName);
    bool UnregisterBuiltInActionFactory(const char* typeName);
    // The application's types first, then the built-in ones; null when neither knows the type.
    CCustomActionFactoryEntry* FindActionFactory(const char* typeName) const;
    void SetCaptureContext(Core::ICapture* context) { m_CaptureContext = context; }
    Core::ICapture* GetCaptureContext() const { return m_CaptureContext; }
    // The plug-in's own folders that the skin's scripts may reach through their file types, beside
    // the folder of the skin file being read; given by whoever loads the skin, before it does.
    void SetScriptUserFolders(std::vector<std::string> folders) { m_ScriptUserFolders = std::move(folders); }
    // Of the parent model when there is one, else of the target model. A top-level factory gives the
    // engine the folders its scripts may reach.
    IAppScriptEngine* GetScriptEngine();
    IAppScriptEngine* GetScriptEngineIfAny() const;
    // The defines handed to the parser before each pass; an owner may add its own before the first.
    const Containers::CNamedAttributes& GetConstants() const { return m_Constants; }
    Containers::CNamedAttributes& GetConstants() { return m_Constants; }
    void ImportParserDefines();
    void RegisterElementHandlers();

    // The queues of the build. Each takes the command over; see BuildModel for when they run.
    void AddPreLinkCommand(Core::TIReturnCommand<bool>* command);
    void AddCountCommand(Core::ICommand* command);
    void AddPostBuildCommand(Core::TIReturnCommand<bool>* command);
    // Not owned: the model owns its collections.
    void AddCollectionToPreCompile(CSkinCollectionBase* collection);

    // The end of MODEL: runs every build phase, ANDing their results; no phase stops the build.
    bool BuildModel() override;
    // Forgets the per-parse state and deletes the queued commands; constants, registries, the parent
    // model and the capture context stay, so the same factory can parse and build again.
    void Clean();

    // Parsing. The file variants read a path, the string variants a text in memory. A parse with
    // usePreParse runs the pre-parse first unless one succeeded already; otherwise every identifier
    // becomes referenced ("*").
    bool ParseModelFile(const char* path, bool usePreParse);
    bool ParseModelString(const char* text, bool usePreParse);
    // The pre-parse alone, for an owner that publishes its own objects between the passes; the result
    // is also kept as the pre-parsed flag.
    bool PreParseModelFile(const char* path);
    bool PreParseModelString(const char* text);
    bool IsPreParsed() const { return m_PreParsed; }
    void RegisterPreParseHandlers();
    void ExportDefinesToParser();
    // Adds every ';'-separated piece (an empty one included) to the filter, by default the referenced ids.
    void AddIdList(const char* text, ISkinModelExposure* filter = nullptr);
    // Every ';'-separated piece, in order; an absent list has none, an empty text one empty piece.
    static std::vector<std::string> SplitList(const char* text);
    void AddReferencedId(const Containers::IConstNamedAttributes& attributes, const char* name);
    // Makes every parameter, curve and surface the formula reads referenced; false, with an error under
    // the name, when the formula did not build (a null function).
    bool RegisterFormulaReferences(const char* name,
                                   const Math::TIParametrizedFunction<Math::IConstant>* function);
    bool RegisterFormulaReferences(const char* name,
                                   const Math::TIParametrizedFunction<Math::IFunction>* function);
    bool RegisterFormulaReferences(const char* name,
                                   const Math::TIParametrizedFunction<Math::IBinaryFunction>* function);
    static bool IsQuotedText(const char* text);
    static const char* GetVersion() { return kVersion; }

    // The shared attribute readers. The bool results say whether the element may still be built; a
    // prefix may be null.
    bool ReadLinkEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& from,
                      Core::CCharString& to);
    bool ReadConnectionEnds(const Containers::IConstNamedAttributes& attributes, Core::CCharString& id1,
                            Core::CCharString& id2);
    bool SetUpEnabledState(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix);
    bool SetUpReverse(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                      const char* prefix);
    bool SetUpRefreshTime(Core::IRefreshTime& object, const Containers::IConstNamedAttributes& attributes,
                          const char* attributeName = nullptr);
    void RegisterPersistenceAndExposure(const char* id, const Containers::IConstNamedAttributes& attributes);
    void AddPersistentId(const char* id);
    const CSkinModelExposure& GetPersistentIds() const { return m_PersistentIds; }
    // Always true.
    bool ReadValueFormat(DataModel::Objects::CParamValueToText& valueToText,
                         const Containers::IConstNamedAttributes& attributes);
    bool SetUpObjectMetadata(DataModel::CObjectInfo& info,
                             const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // Always true; the flag is kept for the build (true while a collection builds its provisional item).
    bool SetUpModelRoot(const Containers::IConstNamedAttributes& attributes, bool preCompiling);
    bool SetUpModelRoot(const Containers::CNamedAttributes& attributes, bool preCompile) override;
    bool IsPreCompiling() const { return m_PreCompiling; }
    // Hands a collection's item factory to the pending collection; with none pending it is deleted.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);
    void SetPendingCollection(CSkinCollection* collection) { m_PendingCollection = collection; }
    void SetPendingForEach(CForEachSkinCollection* collection) { m_PendingForEach = collection; }
    // The text goes to out as an array-new buffer ending in a zero byte, or null for an empty file.
    static bool LoadTextFile(const char* path, char*& out, Core::IMessageLog* log);
    static void AddFileLoaderDefinition(DataModel::Objects::CMTSharedMetadata& metadata, const char* name,
                                        const char* classId);

    // The derived parameters of elements, each published under id + "." + its word only when the id is
    // not empty and the skin refers to the derived id; true when nothing had to be published.
    bool PublishPausedParam(const char* id, DataModel::Objects::CCurveFromParamOverTime& recorder);
    bool PublishPausedParam(const char* id, DataModel::Objects::CCaptureSurfaceFromCurveOverTime& recorder);
    // The count of a COLLECTION, its range and initial count from "min_count", "max_count" and "count";
    // initialCount receives the clamped count that the collection's count command sets. The collection
    // also gets the range its restored counts are limited to.
    bool PublishCountParam(const char* id, CSkinCollection& collection,
                           const Containers::IConstNamedAttributes& attributes, int& initialCount);
    // The read-only count of a FOREACH.
    bool PublishCountParam(const char* id, CForEachSkinCollection& collection);
    // The value format of a parameter as a writable string.
    bool PublishValueFormatString(const char* id, const char* prefix,
                                  DataModel::Objects::CParamValueToText& valueToText);
    // Fills a parameter's or an axis's information from the attributes read with the prefix (null for
    // none): type, range, default, unit, metadata, the number format and the enumeration items, and
    // publishes id + "." + prefix + "enum_values" and "value_format" when referenced. False when the
    // metadata or a publication failed; the information is filled in any case.
    bool ReadParamInfo(DataModel::Objects::CParamInfo& info,
                       const Containers::IConstNamedAttributes& attributes, const char* prefix);

    // ICustomActionModelFactory.
    Core::IMessageLog* GetMessageLog() override { return m_Log; }
    Runtime::IDynamicObject* FindObject(const char* id) override;
    // The dictionary FindObject reads: all objects of the parent model when there is one, else of the
    // target model. The deferred connections of the skin's widgets look their objects up in it.
    IAppObjectsDictionary* GetObjects() const override { return m_Objects; }
    ISkinModelExposure& GetReferencedIds() override { return *m_ReferencedIds; }
    ISkinModelExposure& GetExposedIds() { return *m_ExposedIds; }
    void AddLinkCommand(Core::TIReturnCommand<bool>* command) override;
    void SetUpEnabledState(Core::IEnable& object,
                           const Containers::IConstNamedAttributes& attributes) override;
    void SetUpObjectMetadata(DataModel::CObjectInfo& info,
                             const Containers::IConstNamedAttributes& attributes) override;
    ISkinModel& GetSkinModel() override { return *m_TargetModel; }

    // The builders of the MODEL elements that declare the skin's own values. Each answers whether the
    // element was built as written; an element nobody refers to is skipped with success.
    bool BuildParam(const Containers::IConstNamedAttributes& attributes);
    bool BuildFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool BuildParamAnimator(const Containers::IConstNamedAttributes& attributes);
    bool BuildCurve(const Containers::IConstNamedAttributes& attributes);
    bool BuildFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool BuildCurveFromParamOverTime(const Containers::IConstNamedAttributes& attributes);
    bool BuildCurveValueParam(const Containers::IConstNamedAttributes& attributes);
    bool BuildSurface(const Containers::IConstNamedAttributes& attributes);
    bool BuildFormulaSurface(const Containers::IConstNamedAttributes& attributes);
    bool BuildSurfaceFromCurveOverTime(const Containers::IConstNamedAttributes& attributes);
    bool BuildSurfaceValueParam(const Containers::IConstNamedAttributes& attributes);
    bool BuildString(const Containers::IConstNamedAttributes& attributes);
    bool BuildProperty(const Containers::IConstNamedAttributes& attributes);
    bool BuildPropertySelector(const Containers::IConstNamedAttributes& attributes);
    bool DeclarePersistentObjects(const Containers::IConstNamedAttributes& attributes);
    bool DeclareExposedObjects(const Containers::IConstNamedAttributes& attributes);
    // An "OpenUrl" action; a script action or one of a registered action type.
    bool BuildFunctionInvokeAction(const Containers::IConstNamedAttributes& attributes);
    bool BuildAction(const Containers::IConstNamedAttributes& attributes);
    // A periodic event id + ".elapsed", built whether referenced or not; a group of existing objects.
    bool BuildTimer(const Containers::IConstNamedAttributes& attributes);
    // One trigger per event id, all sharing the action and the condition.
    bool BuildActionTrigger(const Containers::IConstNamedAttributes& attributes);
    bool BuildGroup(const Containers::IConstNamedAttributes& attributes);
    // A collection whose items are copies of the element's content, built whether referenced or not; its
    // end hands the recorded content to it as its item factory. FOREACH is the same over other
    // collections, which it follows.
    bool BuildCollection(const Containers::IConstNamedAttributes& attributes);
    bool EndCollection();
    bool BuildForEach(const Containers::IConstNamedAttributes& attributes);
    bool EndForEach();
    // A script section, inline or from a file, for the model's script engine; the script class of an
    // object.
    bool BuildScript(const Containers::IConstNamedAttributes& attributes);
    bool SetScriptObjectClass(const Containers::IConstNamedAttributes& attributes);

    // The builders of the links and connections between model objects.
    bool BuildParamLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildParamConnection(const Containers::IConstNamedAttributes& attributes);
    bool BuildCurveLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildSurfaceLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildStringLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildPropertyLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildParamToStringLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildParamAnimatedLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildParamMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildCurveMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool BuildStringMultiLink(const Containers::IConstNamedAttributes& attributes);

private:
    // The folder of the skin file being read and the user folders, for the engine of a top-level
    // factory; a collection item's factory leaves its parent's engine as the top level set it.
    void GiveScriptFolders(IAppScriptEngine& engine) const;
    class CPreParseIds;
    class CElementBuilder;

    template <class Link>
    bool AddOneWayLink(Link* link, const Containers::IConstNamedAttributes& attributes,
                       const Core::CCharString& from, const Core::CCharString& to, bool result);
    template <class Link>
    bool ReadMultipleLink(Link& link, const Containers::IConstNamedAttributes& attributes,
                          const Core::CCharString& from, const Core::CCharString& to);
    template <class Link>
    bool ReadLinkTransfer(Link& link, const Containers::IConstNamedAttributes& attributes);
    template <class Owner>
    bool PublishModeParam(Owner& owner, const Containers::IConstNamedAttributes& attributes);
    template <class Link>
    bool BuildCopyLink(const Containers::IConstNamedAttributes& attributes);

    bool BeginModel(const Containers::IConstNamedAttributes& attributes);
    bool RunPreParse(const char* source, bool isFile);
    bool Parse(const char* source, bool isFile, bool usePreParse);
    bool RunParser(const char* source, bool isFile);
    void LogMessage(int type, const char* text) const;
    void LogInformation(const char* text) const { LogMessage(Core::IMessageLog::kInformation, text); }
    void LogError(const char* text) const { LogMessage(Core::IMessageLog::kError, text); }
    const char* CurrentElementName() const;
    bool IsReferenced(const Core::CCharString& id) const;
    // Both ends of a link or connection; false, logging the missing one (the second first), when
    // either is absent or empty.
    bool ReadEnds(const Containers::IConstNamedAttributes& attributes, const char* kind, const char* firstName,
                  const char* secondName, Core::CCharString& first, Core::CCharString& second);
    // The element's "id" when something refers to it, else null with ok saying whether the element
    // is fine as it is (nothing refers to it) or failed (no id, logged with the kind of object).
    const char* ReferencedId(const Containers::IConstNamedAttributes& attributes, const char* kind,
                             bool& ok) const;
    void StoreObjectsIn(ISkinModel& model);
    // path + "#" + the next number of the sections taken from that path.
    Core::CCharString NextSectionName(const char* path);
    bool DeclareScriptModel(ISkinModel& model, IAppScriptEngine& engine);
    void DeleteCommands();

    // The pre-parse handlers.
    bool PreParseModel(const Containers::IConstNamedAttributes& attributes);
    bool PreParseLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseMultiLink(const Containers::IConstNamedAttributes& attributes);
    bool PreParseConnection(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFunctionInvokeAction(const Containers::IConstNamedAttributes& attributes);
    bool PreParseAction(const Containers::IConstNamedAttributes& attributes);
    bool PreParseActionTrigger(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaParam(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaCurve(const Containers::IConstNamedAttributes& attributes);
    bool PreParseFormulaSurface(const Containers::IConstNamedAttributes& attributes);
    bool PreParseBeginCollection(const Containers::IConstNamedAttributes& attributes);
    bool PreParseEndCollection();
    bool PreParseEndForEach();
    bool ReplayRecordedContent(bool forEach);
    void AddPersistentOrExposedId(const Containers::IConstNamedAttributes& attributes);

    std::list<Core::TIReturnCommand<bool>*> m_PreLinkCommands;
    std::vector<CSkinCollectionBase*> m_CollectionsToPreCompile;
    std::list<Core::ICommand*> m_CountCommands;
    std::list<Core::TIReturnCommand<bool>*> m_LinkCommands;
    std::list<Core::TIReturnCommand<bool>*> m_PostBuildCommands;
    CSkinModelExposure m_PersistentIds;
    Core::IMessageLog* m_Log;
    CSkinParser* m_Parser;
    ISkinModel* m_TargetModel;
    ISkinModel* m_ParentModel = nullptr;
    IAppObjectsDictionary* m_Objects = nullptr;
    ISkinModelExposure* m_ReferencedIds = nullptr;
    ISkinModelExposure* m_ExposedIds = nullptr;
    bool m_PreParsed = false;
    CForEachSkinCollection* m_PendingForEach = nullptr;
    CSkinCollection* m_PendingCollection = nullptr;
    Containers::CNamedAttributes m_Constants;
    std::vector<std::string> m_ScriptUserFolders;
    std::map<Core::CCharString, int> m_ScriptSections;
    CCustomActionFactoryTable m_ActionFactories;
    CCustomActionFactoryTable m_BuiltInActionFactories;
    Core::ICapture* m_CaptureContext = nullptr;
    bool m_PreCompiling = false;
    // False once an element of the running parse failed to build.
    bool m_ElementsBuilt = true;
};

} // namespace Morvane::AppEngine
