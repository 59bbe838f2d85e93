// The builders of the MODEL elements that feed the model's script engine: SCRIPT (a section of code,
// inline or from a file) and SCRIPT_OBJECT_CLASS (the script class of one model object).

#include "Morvane/AppEngineAngelScript/IAppScriptEngine.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <memory>
#include <string>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;

using detail::IsEmpty;

} // namespace

Core::CCharString CSkinModelFactory::NextSectionName(const char* path)
{
    const Core::CCharString key(path != nullptr ? path : "");
    const int count = ++m_ScriptSections[key];
    Core::CCharString name;
    name.Format("%s#%d", key.GetString(), count);
    return name;
}

bool CSkinModelFactory::BuildScript(const Attributes& attributes)
{
    const char* script = attributes.GetValue("script");
    const char* source = attributes.GetValue("src");
    if (script == nullptr && source == nullptr)
    {
        LogError("SCRIPT: missing mandatory src attribute.");
        return false;
    }
    IAppScriptEngine* engine = GetScriptEngine();
    if (engine == nullptr)
    {
        LogMessage(Core::IMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
        return false;
    }
    if (m_ParentModel != nullptr)
    {
        // Every item would add the same code to the one engine of the skin.
        LogError("cannot use SCRIPT tag inside of a collection - tag is ignored.");
        return false;
    }
    AddIdList(attributes.GetValue("requires"), m_ExposedIds);
    if (!IsEmpty(script))
    {
        // Numbered per file and offset by the element's line, so that messages point into the skin file.
        const Core::CCharString name = NextSectionName(m_Parser->GetCurrentFilePath());
        return engine->AddScriptSection(name, script, m_Log,
                                        static_cast<int>(m_Parser->GetCurrentLine()) - 1);
    }
    if (IsEmpty(source))
    {
        return true;
    }
    Core::CCharString path(m_Parser->GetRootPath());
    Core::CFilePath::Append(path, source);
    const char* preprocess = attributes.GetValue("preprocess");
    if (preprocess == nullptr || std::string(preprocess) != "true")
    {
        return engine->AddScriptFile(path, m_Log);
    }
    char* loaded = nullptr;
    if (!LoadTextFile(path, loaded, m_Log))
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
    m_Parser->ExpandText(text.get(), &expanded);
    const std::unique_ptr<char[]> code(expanded);
    if (code == nullptr)
    {
        // The expansion ran past the skin's budget: the parse has stopped and said why.
        return false;
    }
    const Core::CCharString name = NextSectionName(path);
    return engine->AddScriptSection(name, code.get(), m_Log, 0);
}

bool CSkinModelFactory::SetScriptObjectClass(const Attributes& attributes)
{
    IAppScriptEngine* engine = GetScriptEngine();
    if (engine == nullptr)
    {
        LogMessage(Core::IMessageLog::kWarning,
                   "SCRIPT_OBJECT_CLASS: current engine does not supports scripts.");
        return false;
    }
    return engine->SetObjectClass(attributes.GetValue("object_id"), attributes.GetValue("class_name"));
}

} // namespace Morvane::AppEngine
