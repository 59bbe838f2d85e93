/*
 * Drives a skin parser over a model's text and connects each element of the vocabulary table to
 * its builder. The constructor gathers the parser's defines as constants, and each pass resets the
 * parser, registers the handlers of that pass and hands the constants back before reading. The
 * pre-parse and the parse share one build context, whose pre-parsed flag decides whether a parse
 * has to run the pre-parse itself. Much of the remaining code passes calls on to that context or
 * to the shared attribute readers.
 */
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Morvane/SkinEngine/Model/Builders/CollectionBuilders.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/SkinModelBuildPhases.h"
#include "Morvane/SkinEngine/Model/SkinModelElementTable.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <array>
#include <cfloat>
#include <cstdio>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

// Created on first use, once, whichever thread asks first.
IAppScriptEngineFactory& ProcessScriptEngineFactory()
{
    static AppEngineAngelScript::CASAppScriptEngineFactory factory;
    return factory;
}

// The parser's commands of one element: each forwards to the element's builder with the build context.
// The parse pass's begin also remembers a failure for the build.
class CBuilderBegin : public CSkinParser::BeginHandler
{
public:
    // The handler keeps references, not copies, so it may run only while the factory that holds
    // the context is alive.
    CBuilderBegin(CSkinModelBuildContext& context, const ISkinModelElementBuilder& builder)
        : m_Context(context), m_Builder(builder)
    {
    }

    bool Execute(const Attributes& attributes) override
    {
        const bool built = m_Builder.Begin(m_Context, attributes);
        // A failure sticks: after results of true, false and true the flag stays false, although
        // the last element was built.
        m_Context.SetElementsBuilt(m_Context.AreElementsBuilt() && built);
        return built;
    }

private:
    CSkinModelBuildContext& m_Context;
    const ISkinModelElementBuilder& m_Builder;
};

// Unlike the begin handler, this one leaves the elements-built flag alone; a failing end is
// reported to the parser through the return value.
class CBuilderEnd : public CSkinParser::EndHandler
{
public:
    CBuilderEnd(CSkinModelBuildContext& context, const ISkinModelElementBuilder& builder)
        : m_Context(context), m_Builder(builder)
    {
    }

    bool Execute() override { return m_Builder.End(m_Context); }

private:
    CSkinModelBuildContext& m_Context;
    const ISkinModelElementBuilder& m_Builder;
};

// Runs in the collecting pass, so its result goes to the parser without touching the
// elements-built flag that the build relies on.
class CBuilderPreParse : public CSkinParser::BeginHandler
{
public:
    CBuilderPreParse(CSkinModelBuildContext& context, const ISkinModelElementBuilder& builder)
        : m_Context(context), m_Builder(builder)
    {
    }

    bool Execute(const Attributes& attributes) override { return m_Builder.PreParse(m_Context, attributes); }

private:
    CSkinModelBuildContext& m_Context;
    const ISkinModelElementBuilder& m_Builder;
};

class CBuilderPreParseEnd : public CSkinParser::EndHandler
{
public:
    CBuilderPreParseEnd(CSkinModelBuildContext& context, const ISkinModelElementBuilder& builder)
        : m_Context(context), m_Builder(builder)
    {
    }

    bool Execute() override { return m_Builder.PreParseEnd(m_Context); }

private:
    CSkinModelBuildContext& m_Context;
    const ISkinModelElementBuilder& m_Builder;
};

// The meaning of source depends on isFile: a path when true, the model text itself when false.
// Both passes go through here, so they must be given the same pair to read the same model.
bool RunModelParser(CSkinParser& parser, const char* source, bool isFile)
{
    return isFile ? parser.ParseFile(source) : parser.ParseString(source);
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinModel* targetModel,
                                     ISkinModel* parentModel)
    : m_Context(log, parser, targetModel)
{
    SetParentModel(parentModel);
    if (parentModel == nullptr)
    {
        targetModel->SetScriptEngineFactory(&ProcessScriptEngineFactory());
    }
    // Copies what the owner defined in the parser before making the factory, so those defines can
    // be handed over again after each Reset().
    ImportParserDefines();
    // Written once: formatting its 309 digits was a large part of setting up every collection item.
    static const std::array<char, kParamMaxBufferSize> largest = []
    {
        std::array<char, kParamMaxBufferSize> text{};
        // "%f" writes plain decimals without an exponent: 309 digits, the point and 6 decimals
        // make 316 characters, which with the terminating zero fit the buffer.
        std::snprintf(text.data(), text.size(), "%f", DBL_MAX);
        return text;
    }();
    // Set after the import, so the factory's value is the last one written under this name even
    // when the parser already had a define called that.
    SetConstant(kParamMaxConstant, largest.data());
    // Parse() registers the handlers again after its reset; doing it here too serves an owner that
    // runs the parser itself without going through the Parse methods.
    RegisterElementHandlers();
}

CSkinModelFactory::~CSkinModelFactory()
{
    Clean();
}

bool CSkinModelFactory::RegisterActionFactory(const char* typeName, ICustomActionFactory* factory, bool owned)
{
    return m_Context.ActionFactories().Register(typeName, factory, owned, m_Context);
}

// Built-in types have a registry of their own, which FindActionFactory() asks second. An
// application type of the same name therefore hides the built-in one until it is unregistered.
bool CSkinModelFactory::RegisterBuiltInActionFactory(const char* typeName, ICustomActionFactory* factory,
                                                     bool owned)
{
    return m_Context.BuiltInActionFactories().Register(typeName, factory, owned, m_Context);
}

bool CSkinModelFactory::UnregisterActionFactory(const char* typeName)
{
    return m_Context.ActionFactories().Unregister(typeName);
}

bool CSkinModelFactory::UnregisterBuiltInActionFactory(const char* typeName)
{
    return m_Context.BuiltInActionFactories().Unregister(typeName);
}

// Changes the constants but not the parser, which receives them at the next
// ExportDefinesToParser(). A constant set while a pass is running is therefore handed over at the
// start of the next one. Only a null name is refused.
bool CSkinModelFactory::SetConstant(const char* name, const char* text)
{
    if (name == nullptr)
    {
        return false;
    }
    m_Context.Constants().SetValue(name, text);
    return true;
}

IAppScriptEngineFactory* CSkinModelFactory::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    return m_Context.OwnerModel().SetScriptEngineFactory(factory);
}

void CSkinModelFactory::ImportParserDefines()
{
    const Containers::CNamedAttributes& defines = m_Context.Parser()->GetVariables();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(defines.NewNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(defines.NewValuesIterator());
    if (names == nullptr || values == nullptr)
    {
        return;
    }
    // Names and values come from two separate iterators and are paired by position, so both must
    // advance together. The loop stops as soon as either one ends.
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        SetConstant(names->GetCurrent(), values->GetCurrent());
    }
}

// The reverse of ImportParserDefines(). Both passes call it after resetting the parser and before
// reading, so that constants added since the last pass are available to the text.
void CSkinModelFactory::ExportDefinesToParser()
{
    const Containers::CNamedAttributes& constants = m_Context.Constants();
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(constants.NewNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(constants.NewValuesIterator());
    if (names == nullptr || values == nullptr)
    {
        return;
    }
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        m_Context.Parser()->AddDefine(names->GetCurrent(), values->GetCurrent());
    }
}

// A handler is created only for the steps a builder declares: one with a begin step and no end
// step gets a begin handler alone. A builder that gains a step must also report it in Steps(), or
// the step is not run.
void CSkinModelFactory::RegisterElementHandlers()
{
    CSkinParser& parser = *m_Context.Parser();
    for (const SSkinModelElementRow& row : GetSkinModelElementTable())
    {
        const SModelElementSteps steps = row.builder->Steps();
        if (steps.begin)
        {
            parser.RegisterBeginHandler(row.name, new CBuilderBegin(m_Context, *row.builder));
        }
        if (steps.end)
        {
            parser.RegisterEndHandler(row.name, new CBuilderEnd(m_Context, *row.builder));
        }
    }
}

// Registers under the same element names and through the same parser calls as
// RegisterElementHandlers(), which is why each pass resets the parser before registering its own
// kind.
void CSkinModelFactory::RegisterPreParseHandlers()
{
    CSkinParser& parser = *m_Context.Parser();
    for (const SSkinModelElementRow& row : GetSkinModelElementTable())
    {
        const SModelElementSteps steps = row.builder->Steps();
        if (steps.preParse)
        {
            parser.RegisterBeginHandler(row.name, new CBuilderPreParse(m_Context, *row.builder));
        }
        if (steps.preParseEnd)
        {
            parser.RegisterEndHandler(row.name, new CBuilderPreParseEnd(m_Context, *row.builder));
        }
    }
}

bool CSkinModelFactory::BuildModel()
{
    return RunModelBuildPhases(m_Context);
}

bool CSkinModelFactory::BuildCollection(const Attributes& attributes)
{
    // One instance can serve every factory, since what belongs to a particular build is passed in
    // through the context. This direct call bypasses CBuilderBegin, which would record a failure
    // in the elements-built flag, so the caller has to look at the result.
    static const ModelBuilders::CCollectionBuilder builder;
    return builder.Begin(m_Context, attributes);
}

bool CSkinModelFactory::BuildForEach(const Attributes& attributes)
{
    static const ModelBuilders::CForEachBuilder builder;
    return builder.Begin(m_Context, attributes);
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* factory)
{
    m_Context.SetCollectionItemFactory(factory);
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* factory)
{
    m_Context.SetForEachItemFactory(factory);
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

// Each call overwrites the flag, so a failed pre-parse also cancels an earlier successful one.
// After a success, the next Parse() goes straight to the parse pass.
bool CSkinModelFactory::PreParseModelFile(const char* path)
{
    m_Context.SetPreParsed(RunPreParse(path, true));
    return m_Context.IsPreParsed();
}

bool CSkinModelFactory::PreParseModelString(const char* text)
{
    m_Context.SetPreParsed(RunPreParse(text, false));
    return m_Context.IsPreParsed();
}

// Leaves the pre-parsed flag to its callers. The order matters: the reset comes first, and
// handlers and defines must be in place before the parser reads the source.
bool CSkinModelFactory::RunPreParse(const char* source, bool isFile)
{
    CSkinParser& parser = *m_Context.Parser();
    parser.Reset();
    parser.SetRootElementName(kRootElement);
    m_Context.LogInformation("Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportDefinesToParser();
    // Reading a file moves the parser's root path to the file's folder; the parse pass must find a
    // relative path where the pre-parse found it.
    const Core::CCharString rootPath(parser.GetRootPath());
    const bool result = RunModelParser(*m_Context.Parser(), source, isFile);
    // Runs whether or not parsing succeeded, because the result is held back until the path is
    // restored.
    parser.SetRootPath(rootPath);
    return result;
}

// Returns true when the parser got through the source. The build phases run within this call, when
// the MODEL element ends, so everything they need must be set up beforehand.
bool CSkinModelFactory::Parse(const char* source, bool isFile, bool usePreParse)
{
    // The pre-parse runs only when it is wanted and has not succeeded yet. If it fails, the flag
    // stays false and a later call tries again.
    if (!m_Context.IsPreParsed() && usePreParse)
    {
        m_Context.SetPreParsed(RunPreParse(source, isFile));
        if (!m_Context.IsPreParsed())
        {
            m_Context.LogError("Fatal error: model parsing failed");
            return false;
        }
    }
    else
    {
        // The owner has used the referenced ids already (or wants none): the model's own objects get
        // every sub-id.
        m_Context.ReferencedIds()->AddId("*");
        // Matters when usePreParse is false, as with true this branch is reached only if the flag
        // is already set. After a successful pre-parse, ParseModelString(text, false) clears the
        // flag, so a later parse with pre-parse collects the ids anew, while ParseModelFile(path,
        // false) keeps it.
        if (!isFile)
        {
            m_Context.SetPreParsed(usePreParse);
        }
    }
    m_Context.LogInformation("Parsing the model...");
    CSkinParser& parser = *m_Context.Parser();
    parser.Reset();
    parser.SetRootElementName(kRootElement);
    // Puts the element builders in place for this pass; after a pre-parse the parser was last set
    // up with the collecting handlers.
    RegisterElementHandlers();
    ExportDefinesToParser();
    if (!RunModelParser(*m_Context.Parser(), source, isFile))
    {
        m_Context.LogError("Fatal error: model parsing failed");
        return false;
    }
    return true;
}

// The readers that the widget elements share with the model elements.

void CSkinModelFactory::AddIdList(const char* text, ISkinModelExposure* filter)
{
    // The qualification is required here and in the methods below: inside the class, the plain
    // name finds the member, which hides the free function of the same name.
    AppEngine::AddIdList(m_Context, text, filter);
}

void CSkinModelFactory::AddReferencedId(const Attributes& attributes, const char* name)
{
    AppEngine::AddReferencedId(m_Context, attributes, name);
}

bool CSkinModelFactory::SetUpEnabledState(Core::IEnable& object, const Attributes& attributes,
                                          const char* prefix)
{
    return AppEngine::SetUpEnabledState(m_Context, object, attributes, prefix);
}

// The form that custom actions reach through ICustomActionModelFactory: it reads the attributes
// without a prefix and drops the result that the other overload returns.
void CSkinModelFactory::SetUpEnabledState(Core::IEnable& object, const Attributes& attributes)
{
    AppEngine::SetUpEnabledState(m_Context, object, attributes, nullptr);
}

bool CSkinModelFactory::SetUpReverse(DataModel::IReverse& object, const Attributes& attributes,
                                     const char* prefix)
{
    return AppEngine::SetUpReverse(m_Context, object, attributes, prefix);
}

void CSkinModelFactory::AddPersistentId(const char* id)
{
    AppEngine::AddPersistentId(m_Context, id);
}

bool CSkinModelFactory::ReadValueFormat(DataModel::Objects::CParamValueToText& valueToText,
                                        const Attributes& attributes)
{
    return AppEngine::ReadValueFormat(m_Context, valueToText, attributes);
}

bool CSkinModelFactory::SetUpObjectMetadata(DataModel::CObjectInfo& info, const Attributes& attributes,
                                            const char* prefix)
{
    return AppEngine::SetUpObjectMetadata(m_Context, info, attributes, prefix);
}

void CSkinModelFactory::SetUpObjectMetadata(DataModel::CObjectInfo& info, const Attributes& attributes)
{
    AppEngine::SetUpObjectMetadata(m_Context, info, attributes, nullptr);
}

bool CSkinModelFactory::SetUpModelRoot(const Attributes& attributes, bool preCompiling)
{
    return AppEngine::SetUpModelRoot(m_Context, attributes, preCompiling);
}

// The cast views the same attributes through the interface that the shared reader takes; nothing
// is copied, so both overloads end in the same reader.
bool CSkinModelFactory::SetUpModelRoot(const Containers::CNamedAttributes& attributes, bool preCompile)
{
    return AppEngine::SetUpModelRoot(m_Context, static_cast<const Attributes&>(attributes), preCompile);
}

} // namespace Morvane::AppEngine
