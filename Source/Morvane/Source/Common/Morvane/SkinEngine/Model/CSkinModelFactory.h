#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Model/ICustomActionModelFactory.h"
#include "Morvane/SkinEngine/Model/ICustomAppModel.h"
#include "Morvane/SkinEngine/Model/ISkinCollectionItemBuilders.h"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The builder of one skin model from the MODEL section of a QSML text: it registers the builders of the
// MODEL vocabulary's table (SkinModelElementTable.h) with a skin parser, reads the section in two passes
// (a pre-parse that only collects the identifiers the section refers to, then the parse that runs the
// element builders), and runs the build phases when MODEL ends. It owns the build context the builders
// share. Skins, collection items and plug-in model files each make one on the stack for one parse and
// one build.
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
    static constexpr const char* kRootElement = "MODEL";
    static constexpr const char* kVersion = "2.4";
    static constexpr const char* kParamMaxConstant = "_PARAM_MAX_";
    // The "%f" text of the largest double is 316 characters; the buffer leaves room to spare.
    static constexpr int kParamMaxBufferSize = 626;
    static constexpr const char* kAliveId = CSkinModelBuildContext::kAliveId;
    static constexpr const char* kLoaderInterfaceId = CSkinModelBuildContext::kLoaderInterfaceId;
    static constexpr int kMaximumRefreshTime = CSkinModelBuildContext::kMaximumRefreshTime;

    // None of the arguments is owned; the log, the parser and the target model must not be null and
    // must outlive the factory. A factory without parent model installs the process-wide script engine
    // factory in its model; a collection item's runs its scripts in the parent's engine.
    CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* targetModel,
                      ISkinModel* parentModel);
    CSkinModelFactory(const CSkinModelFactory&) = delete;
    CSkinModelFactory& operator=(const CSkinModelFactory&) = delete;
    ~CSkinModelFactory() override;

    // The state of the build that the element builders share.
    CSkinModelBuildContext& Context() { return m_Context; }

    // ICustomAppModel.
    bool RegisterActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned) override;
    bool SetConstant(const char* name, const char* text) override;
    IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) override;

    void SetParentModel(ISkinModel* parentModel) { m_Context.SetParentModel(parentModel); }
    ISkinModel* GetParentModel() const { return m_Context.ParentModel(); }
    ISkinModel* GetTargetModel() const { return m_Context.TargetModel(); }
    CSkinParser* GetParser() const { return m_Context.Parser(); }
    bool RegisterBuiltInActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned);
    bool UnregisterActionFactory(const char* typeName);
    bool UnregisterBuiltInActionFactory(const char* typeName);
    // The application's types first, then the built-in ones; null when neither knows the type.
    CCustomActionFactoryEntry* FindActionFactory(const char* typeName) const
    {
        return m_Context.FindActionFactory(typeName);
    }
    void SetCaptureContext(Core::ICapture* context) { m_Context.SetCaptureContext(context); }
    // The plug-in's own folders that the skin's scripts may reach through their file types, beside
    // the folder of the skin file being read; given by whoever loads the skin, before it does.
    void SetScriptUserFolders(std::vector<std::string> folders)
    {
        m_Context.SetScriptUserFolders(std::move(folders));
    }
    // Of the parent model when there is one, else of the target model. A top-level factory gives the
    // engine the folders its scripts may reach.
    IAppScriptEngine* GetScriptEngine() { return m_Context.GetScriptEngine(); }
    IAppScriptEngine* GetScriptEngineIfAny() const { return m_Context.GetScriptEngineIfAny(); }
    // The defines handed to the parser before each pass; an owner may add its own before the first.
    const Containers::CNamedAttributes& GetConstants() const { return m_Context.Constants(); }
    Containers::CNamedAttributes& GetConstants() { return m_Context.Constants(); }
    void ImportParserDefines();
    void RegisterElementHandlers();

    // The end of MODEL: runs every build phase over what the elements queued in the context (see
    // SkinModelBuildPhases.h), ANDing their results; no phase stops the build.
    bool BuildModel() override;
    // Forgets the per-parse state and deletes the queued commands; constants, registries, the parent
    // model and the capture context stay, so the same factory can parse and build again.
    void Clean() { m_Context.Clean(); }

    // Parsing. The file variants read a path, the string variants a text in memory. A parse with
    // usePreParse runs the pre-parse first unless one succeeded already; otherwise every identifier
    // becomes referenced ("*").
    bool ParseModelFile(const char* path, bool usePreParse);
    bool ParseModelString(const char* text, bool usePreParse);
    // The pre-parse alone, for an owner that publishes its own objects between the passes; the result
    // is also kept as the pre-parsed flag.
    bool PreParseModelFile(const char* path);
    bool PreParseModelString(const char* text);
    bool IsPreParsed() const { return m_Context.IsPreParsed(); }
    void RegisterPreParseHandlers();
    void ExportDefinesToParser();
    // Adds every ';'-separated piece (an empty one included) to the filter, by default the referenced ids.
    void AddIdList(const char* text, ISkinModelExposure* filter = nullptr);
    void AddReferencedId(const Containers::IConstNamedAttributes& attributes, const char* name);
    static const char* GetVersion() { return kVersion; }

    // The shared attribute readers that the skin's widget elements use too (see Readers/CommonAttributes.h).
    bool SetUpEnabledState(Core::IEnable& object, const Containers::IConstNamedAttributes& attributes,
                           const char* prefix);
    bool SetUpReverse(DataModel::IReverse& object, const Containers::IConstNamedAttributes& attributes,
                      const char* prefix);
    void AddPersistentId(const char* id);
    // Always true.
    bool ReadValueFormat(DataModel::Objects::CParamValueToText& valueToText,
                         const Containers::IConstNamedAttributes& attributes);
    bool SetUpObjectMetadata(DataModel::CObjectInfo& info,
                             const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // Always true; the flag is kept for the build (true while a collection builds its provisional item).
    bool SetUpModelRoot(const Containers::IConstNamedAttributes& attributes, bool preCompiling);
    bool SetUpModelRoot(const Containers::CNamedAttributes& attributes, bool preCompile) override;
    bool IsPreCompiling() const { return m_Context.IsPreCompiling(); }
    // Hands a collection's item factory to the pending collection; with none pending it is deleted.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* factory);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* factory);

    // ICustomActionModelFactory.
    Core::IMessageLog* GetMessageLog() override { return m_Context.Log(); }
    Runtime::IDynamicObject* FindObject(const char* id) override { return m_Context.FindObject(id); }
    // The dictionary FindObject reads: all objects of the parent model when there is one, else of the
    // target model. The deferred connections of the skin's widgets look their objects up in it.
    IAppObjectsDictionary* GetObjects() const override { return m_Context.Objects(); }
    ISkinModelExposure& GetReferencedIds() override { return *m_Context.ReferencedIds(); }
    ISkinModelExposure& GetExposedIds() { return *m_Context.ExposedIds(); }
    void AddLinkCommand(Core::TIReturnCommand<bool>* command) override { m_Context.AddLinkCommand(command); }
    void SetUpEnabledState(Core::IEnable& object,
                           const Containers::IConstNamedAttributes& attributes) override;
    void SetUpObjectMetadata(DataModel::CObjectInfo& info,
                             const Containers::IConstNamedAttributes& attributes) override;
    ISkinModel& GetSkinModel() override { return *m_Context.TargetModel(); }

    // The COLLECTION and FOREACH elements' builders, for the widget collections that share them.
    bool BuildCollection(const Containers::IConstNamedAttributes& attributes);
    bool BuildForEach(const Containers::IConstNamedAttributes& attributes);

private:
    bool RunPreParse(const char* source, bool isFile);
    bool Parse(const char* source, bool isFile, bool usePreParse);

    CSkinModelBuildContext m_Context;
};

} // namespace Morvane::AppEngine
