// The preprocessor elements that the parser handles itself: includes, variables and repeats, and the
// system variables every parse starts with.

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

#include <memory>

namespace Morvane::AppEngine
{

namespace
{

// The folder as the getter gives it, or empty.
Core::CCharString SystemFolder(void (*getter)(char**))
{
    char* folder = nullptr;
    getter(&folder);
    Core::CCharString text;
    if (folder != nullptr)
    {
        text.Attach(folder);
    }
    return text;
}

} // namespace

void CSkinParser::SetSystemVariables()
{
    // Skins written for both systems test these two, so they keep the values such skins know.
    m_Variables.SetValue("_SYSTEM_TYPE_", "Mac");
    m_Variables.SetValue("_PROCESSOR_ARCHITECTURE_", "x86");
    const Core::CCharString programs = SystemFolder(&GUI::OSXGUIUtils::GetProgramFilesFolder);
    m_Variables.SetValue("_PROGRAM_FILES_PATH_", programs);
    m_Variables.SetValue("_PROGRAM_FILES_PATH_X86_", programs);
    m_Variables.SetValue("_PROGRAM_FILES_PATH_X64_", programs);
    m_Variables.SetValue("_USER_DOCUMENTS_PATH_", SystemFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder));
}

// ---- includes ----

bool CSkinParser::BeginInclude(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> path(ResolvedFileAttribute(attributes, kFileAttribute));
    return ReadFile(path != nullptr ? path.get() : "");
}

bool CSkinParser::BeginIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> resolved(ResolvedFileAttribute(attributes, kFileAttribute));
    const Core::CCharString path(resolved != nullptr ? resolved.get() : "");
    // Noted before the read, so that a file including itself this way is read once.
    if (!m_IncludedFiles.insert(path).second)
    {
        return true;
    }
    return ReadFile(path);
}

// ---- variables ----

bool CSkinParser::BeginVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
    {
        LogMessage(Core::IMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    if (m_Variables.GetValue(id) != nullptr && !Core::CCharString::Equals(attributes.GetValue("override"), "true"))
    {
        Core::CCharString message(id);
        message.Append(" variable already in use. New definition will overwrite previous one.");
        LogMessage(Core::IMessageLog::kWarning, message);
    }
    if (const char* formula = attributes.GetValue("formula"))
    {
        double value = 0.0;
        if (!ReadNumberFormula(formula, value))
        {
            Core::CCharString message(id);
            message.Append(":'");
            message.Append(formula);
            message.Append("' is an invalid formula.");
            LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
        Core::CCharString text;
        NumberToText(value, text);
        m_Variables.SetValue(id, text);
        return true;
    }
    if (const char* value = attributes.GetValue("value"))
    {
        m_Variables.SetValue(id, value);
    }
    else
    {
        // A variable without a text reads back as absent.
        m_Variables.Remove(id);
    }
    return true;
}

bool CSkinParser::BeginLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    const bool existed = id != nullptr && m_Variables.GetValue(id) != nullptr;
    const bool result = BeginVariable(attributes);
    if (id != nullptr && *id != '\0' && !existed)
    {
        // The depth counts this element: the variable belongs to its parent.
        m_LocalVariables.push_back({m_Depth - 1, Core::CCharString(id)});
    }
    return result;
}

// ---- repeats ----

bool CSkinParser::BeginRepeat(const Containers::IConstNamedAttributes& attributes)
{
    bool result = true;
    if (!ReadIntAttribute(attributes, "count", m_RepeatCount))
    {
        m_RepeatCount = 0;
        result = false;
    }
    if (!ReadIntAttribute(attributes, "start", m_RepeatStart))
    {
        m_RepeatStart = 0;
        result = false;
    }
    const char* list = attributes.GetValue("index_list");
    m_RepeatIndexList = list != nullptr ? list : "";
    if (list != nullptr && attributes.GetValue("count") != nullptr)
    {
        LogMessage(Core::IMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
    }
    m_InRepeat = true;
    Containers::CNamedAttributes templateAttributes;
    templateAttributes.SetValue(CTemplateParser::kIdAttribute, kRepeatTemplateId);
    m_RepeatParser.Begin(templateAttributes);
    const char* indexName = attributes.GetValue("index_name");
    m_RepeatIndexName = indexName != nullptr ? indexName : "index";
    return result;
}

bool CSkinParser::EndRepeat()
{
    m_RepeatParser.End();
    m_InRepeat = false;
    const std::unique_ptr<IParsedTemplate> body(m_RepeatParser.GetTemplates().Detach(kRepeatTemplateId));
    // A repeat inside the body records afresh while this one replays.
    const std::int32_t count = m_RepeatCount;
    const std::int32_t start = m_RepeatStart;
    const Core::CCharString list(m_RepeatIndexList);
    const Core::CCharString indexName(m_RepeatIndexName);
    m_RepeatParser.Clear();
    ResetRepeatState();
    if (body == nullptr)
    {
        return true;
    }
    if (list.GetLength() > 0)
    {
        Core::CCharStringTokenizer token(list, ';');
        for (token.Start(); !token.IsEnd() && !m_Stopped; token.Next())
        {
            ReplayRepeat(*body, indexName, token.GetToken());
        }
    }
    else
    {
        for (std::int32_t step = 0; step < count && !m_Stopped; ++step)
        {
            Core::CCharString index;
            index.Format("%lld", static_cast<long long>(start) + step);
            ReplayRepeat(*body, indexName, index);
        }
    }
    return true;
}

void CSkinParser::ReplayRepeat(IParsedTemplate& body, const char* indexName, const char* index)
{
    // Every turn counts, so that a huge count over an empty body ends as soon as one over elements.
    if (!ChargeElement())
    {
        return;
    }
    Containers::CNamedAttributes parameters;
    parameters.SetValue(indexName, index);
    ++m_Depth;
    {
        const std::unique_ptr<IParsedTemplateInstance> instance(body.Instantiate(parameters, this));
        // No marker: the text expansion also sees the parameters of the template call around it.
        m_InstanceStack.push_back(instance.get());
        instance->Continue();
        RemoveFromInstanceStack(instance.get());
    }
    --m_Depth;
    TrimLocalVariables();
}

} // namespace Morvane::AppEngine
