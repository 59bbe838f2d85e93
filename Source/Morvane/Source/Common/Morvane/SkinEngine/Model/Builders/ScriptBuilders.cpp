// The builders of the MODEL elements that feed the model's script engine: SCRIPT (a section of code,
// inline or from a file) and SCRIPT_OBJECT_CLASS (the script class of one model object).

#include "Morvane/SkinEngine/Model/Builders/ScriptBuilders.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/Readers/CommonAttributes.h"
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <memory>
#include <string>

namespace Morvane::AppEngine::ModelBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

using detail::IsEmpty;

} // namespace

bool CScriptBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    const char* script = attributes.GetValue("script");
    const char* source = attributes.GetValue("src");
    if (script == nullptr && source == nullptr)
    {
        context.LogError("SCRIPT: missing mandatory src attribute.");
        return false;
    }
    IAppScriptEngine* engine = context.GetScriptEngine();
    if (engine == nullptr)
    {
        context.LogMessage(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
        return false;
    }
    if (context.ParentModel() != nullptr)
    {
        // Every item would add the same code to the one engine of the skin.
        context.LogError("cannot use SCRIPT tag inside of a collection - tag is ignored.");
        return false;
    }
    AddIdList(context, attributes.GetValue("requires"), context.ExposedIds());
    if (!IsEmpty(script))
    {
        // Numbered per file and offset by the element's line, so that messages point into the skin file.
        const Core::CCharString name = context.NextSectionName(context.Parser()->GetCurrentFilePath());
        return engine->AddScriptSection(name, script, context.Log(),
                                        static_cast<int>(context.Parser()->GetCurrentLine()) - 1);
    }
    if (IsEmpty(source))
    {
        return true;
    }
    Core::CCharString path(context.Parser()->GetRootPath());
    Core::CFilePath::Append(path, source);
    const char* preprocess = attributes.GetValue("preprocess");
    if (preprocess == nullptr || std::string(preprocess) != "true")
    {
        return engine->AddScriptFile(path, context.Log());
    }
    char* loaded = nullptr;
    if (!LoadTextFile(path, loaded, context.Log()))
    {
        // The loader has said why; the skin goes on without the file.
        return true;
    }
    const std::unique_ptr<char[]> text(loaded);
    if (text == nullptr)
    {
        // An empty file: there is nothing to preprocess, and a section without code is no section.
        return true;
    }
    char* expanded = nullptr;
    context.Parser()->ExpandText(text.get(), &expanded);
    const std::unique_ptr<char[]> code(expanded);
    if (code == nullptr)
    {
        // The expansion ran past the skin's budget: the parse has stopped and said why.
        return false;
    }
    const Core::CCharString name = context.NextSectionName(path);
    return engine->AddScriptSection(name, code.get(), context.Log(), 0);
}

bool CScriptObjectClassBuilder::Begin(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    IAppScriptEngine* engine = context.GetScriptEngine();
    if (engine == nullptr)
    {
        context.LogMessage(Core::IMessageLog::kWarning,
                           "SCRIPT_OBJECT_CLASS: current engine does not supports scripts.");
        return false;
    }
    return engine->SetObjectClass(attributes.GetValue("object_id"), attributes.GetValue("class_name"));
}

bool CScriptBuilder::PreParse(CSkinModelBuildContext& context, const Attributes& attributes) const
{
    MarkReferencedIds(context, attributes, {}, {"requires"}, false);
    return true;
}

} // namespace Morvane::AppEngine::ModelBuilders
