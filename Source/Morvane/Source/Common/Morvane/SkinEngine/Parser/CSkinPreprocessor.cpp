/*
 * Executes the elements that shape a skin before its content is handled: includes, definitions,
 * templates, variables and repeats. The handlers work directly on the parser's own state, so their
 * effect is seen by the elements parsed after them. Includes and variables are complete at their
 * start tag, while the other elements raise a parser flag at the start and lower it at the end. A
 * repeat records its body between its two tags and replays it into the same parser at the end tag,
 * within the parser's element budget.
 */
#include "Morvane/SkinEngine/Parser/CSkinPreprocessor.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/Parser/CTemplateParser.h"

#include <cstdint>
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

// The elements under the node that a replay dispatches, each at least once; an inner-content point
// replays nothing. The recording nests no deeper than the parse's nesting budget.
std::int64_t CountReplayedElements(const CTemplateNode& node)
{
    std::int64_t count = 0;
    // The node itself is not counted: a root with two children, one of which has a child of its
    // own, gives 3. An inner-content point is left out together with anything below it.
    for (const std::unique_ptr<CTemplateNode>& child : node.GetChildren())
    {
        if (!child->IsInnerContent())
        {
            count += 1 + CountReplayedElements(*child);
        }
    }
    return count;
}

} // namespace

// Must run before a parse that uses these elements. Each command keeps a pointer to this object,
// which therefore has to live as long as the commands can be called.
void CSkinPreprocessor::RegisterElements()
{
    using Begin = Core::TArgReturnCommand<CSkinPreprocessor, bool, const Containers::IConstNamedAttributes&>;
    using End = Core::TReturnCommand<CSkinPreprocessor, bool>;
    CSkinParser& parser = m_Parser;
    parser.RegisterBeginHandler(CSkinParser::kIncludeElement,
                                new Begin(this, &CSkinPreprocessor::BeginInclude));
    parser.RegisterBeginHandler(CSkinParser::kIncludeOnceElement,
                                new Begin(this, &CSkinPreprocessor::BeginIncludeOnce));
    parser.RegisterBeginHandler(CSkinParser::kDefineElement,
                                new Begin(this, &CSkinPreprocessor::BeginDefine));
    parser.RegisterEndHandler(CSkinParser::kDefineElement, new End(this, &CSkinPreprocessor::EndDefine));
    parser.RegisterBeginHandler(CSkinParser::kUndefineElement,
                                new Begin(this, &CSkinPreprocessor::BeginUndefine));
    parser.RegisterEndHandler(CSkinParser::kUndefineElement, new End(this, &CSkinPreprocessor::EndUndefine));
    parser.RegisterBeginHandler(CSkinParser::kTemplateElement,
                                new Begin(this, &CSkinPreprocessor::BeginTemplate));
    parser.RegisterEndHandler(CSkinParser::kTemplateElement, new End(this, &CSkinPreprocessor::EndTemplate));
    parser.RegisterBeginHandler(CSkinParser::kVariableElement,
                                new Begin(this, &CSkinPreprocessor::BeginVariable));
    parser.RegisterBeginHandler(CSkinParser::kLocalVariableElement,
                                new Begin(this, &CSkinPreprocessor::BeginLocalVariable));
    parser.RegisterBeginHandler(CSkinParser::kRepeatElement,
                                new Begin(this, &CSkinPreprocessor::BeginRepeat));
    parser.RegisterEndHandler(CSkinParser::kRepeatElement, new End(this, &CSkinPreprocessor::EndRepeat));
}

void CSkinPreprocessor::Clear()
{
    // Forgetting the files lets the next parse read its include-once files again.
    m_IncludedFiles.clear();
    ResetRepeatState();
}

// Used both on a full clear and by EndRepeat before it replays, so that no count, list or name
// carries over to the next repeat.
void CSkinPreprocessor::ResetRepeatState()
{
    m_RepeatCount = 0;
    m_RepeatStart = 0;
    m_RepeatIndexList.Empty();
    m_RepeatIndexName.Empty();
    m_Parser.m_InRepeat = false;
}

// ---- definitions and templates ----

bool CSkinPreprocessor::BeginDefine(const Containers::IConstNamedAttributes&)
{
    m_Parser.m_InDefine = true;
    return true;
}

bool CSkinPreprocessor::EndDefine()
{
    m_Parser.m_InDefine = false;
    return true;
}

bool CSkinPreprocessor::BeginUndefine(const Containers::IConstNamedAttributes&)
{
    m_Parser.m_InUndefine = true;
    return true;
}

bool CSkinPreprocessor::EndUndefine()
{
    m_Parser.m_InUndefine = false;
    return true;
}

bool CSkinPreprocessor::BeginTemplate(const Containers::IConstNamedAttributes& attributes)
{
    m_Parser.m_InTemplate = true;
    // The flag is up before Begin runs and stays up if Begin fails; EndTemplate lowers it.
    return m_Parser.m_TemplateParser.Begin(attributes);
}

bool CSkinPreprocessor::EndTemplate()
{
    m_Parser.m_TemplateParser.End();
    m_Parser.m_InTemplate = false;
    return true;
}

// ---- system variables ----

void CSkinPreprocessor::SetSystemVariables()
{
    // Skins written for both systems test these two, so they keep the values such skins know.
    m_Parser.m_Variables.SetValue("_SYSTEM_TYPE_", "Mac");
    m_Parser.m_Variables.SetValue("_PROCESSOR_ARCHITECTURE_", "x86");
    // One folder is looked up once and serves all three names, so the 32-bit and 64-bit variants
    // do not differ here.
    const Core::CCharString programs = SystemFolder(&GUI::OSXGUIUtils::GetProgramFilesFolder);
    m_Parser.m_Variables.SetValue("_PROGRAM_FILES_PATH_", programs);
    m_Parser.m_Variables.SetValue("_PROGRAM_FILES_PATH_X86_", programs);
    m_Parser.m_Variables.SetValue("_PROGRAM_FILES_PATH_X64_", programs);
    m_Parser.m_Variables.SetValue("_USER_DOCUMENTS_PATH_",
                                  SystemFolder(&GUI::OSXGUIUtils::GetUserDocumentsFolder));
}

// ---- includes ----

bool CSkinPreprocessor::BeginInclude(const Containers::IConstNamedAttributes& attributes)
{
    // A missing file attribute becomes an empty path, and the result of ReadFile decides whether
    // the element succeeds.
    const std::unique_ptr<char[]> path(
        m_Parser.ResolvedFileAttribute(attributes, CSkinParser::kFileAttribute));
    return m_Parser.ReadFile(path != nullptr ? path.get() : "");
}

bool CSkinPreprocessor::BeginIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
    const std::unique_ptr<char[]> resolved(
        m_Parser.ResolvedFileAttribute(attributes, CSkinParser::kFileAttribute));
    const Core::CCharString path(resolved != nullptr ? resolved.get() : "");
    // Noted before the read, so that a file including itself this way is read once.
    if (!m_IncludedFiles.insert(path).second)
    {
        return true;
    }
    return m_Parser.ReadFile(path);
}

// ---- variables ----

bool CSkinPreprocessor::BeginVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (id == nullptr || *id == '\0')
    {
        m_Parser.LogMessage(Core::IMessageLog::kError,
                            "mandatory id for VARIABLE attribute empty or missing");
        return false;
    }
    // The override attribute only silences the warning; the earlier value is replaced with or
    // without it.
    if (m_Parser.m_Variables.GetValue(id) != nullptr &&
        !Core::CCharString::Equals(attributes.GetValue("override"), "true"))
    {
        Core::CCharString message(id);
        message.Append(" variable already in use. New definition will overwrite previous one.");
        m_Parser.LogMessage(Core::IMessageLog::kWarning, message);
    }
    // A formula takes precedence over a value attribute. If it is invalid, the handler returns
    // before the variable is touched, so an earlier value remains.
    if (const char* formula = attributes.GetValue("formula"))
    {
        double value = 0.0;
        if (!m_Parser.ReadNumberFormula(formula, value))
        {
            Core::CCharString message(id);
            message.Append(":'");
            message.Append(formula);
            message.Append("' is an invalid formula.");
            m_Parser.LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
        Core::CCharString text;
        // Whole results are stored without a fraction, so a formula worth 4.0 reads back as "4"
        // and can serve as an integer attribute.
        CSkinParser::NumberToText(value, text);
        m_Parser.m_Variables.SetValue(id, text);
        return true;
    }
    if (const char* value = attributes.GetValue("value"))
    {
        m_Parser.m_Variables.SetValue(id, value);
    }
    else
    {
        // A variable without a text reads back as absent.
        m_Parser.m_Variables.Remove(id);
    }
    return true;
}

bool CSkinPreprocessor::BeginLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    // This has to be asked before BeginVariable, which may create the variable. One that existed
    // already is given the new value but no local entry, so it does not become local to this
    // element.
    const bool existed = id != nullptr && m_Parser.m_Variables.GetValue(id) != nullptr;
    const bool result = BeginVariable(attributes);
    if (id != nullptr && *id != '\0' && !existed)
    {
        // The depth counts this element: the variable belongs to its parent.
        m_Parser.m_LocalVariables.push_back({m_Parser.m_Depth - 1, Core::CCharString(id)});
    }
    return result;
}

// ---- repeats ----

bool CSkinPreprocessor::BeginRepeat(const Containers::IConstNamedAttributes& attributes)
{
    bool result = true;
    if (!m_Parser.ReadIntAttribute(attributes, "count", m_RepeatCount))
    {
        // A failed read may have left a partial number, such as 2 from "2x". The count is set back
        // to 0 so that an invalid count repeats nothing, while the body is still recorded up to
        // its end tag.
        m_RepeatCount = 0;
        result = false;
    }
    if (!m_Parser.ReadIntAttribute(attributes, "start", m_RepeatStart))
    {
        m_RepeatStart = 0;
        result = false;
    }
    // With an index list, its tokens set both the number of turns and the index texts; count and
    // start then have no effect.
    const char* list = attributes.GetValue("index_list");
    m_RepeatIndexList = list != nullptr ? list : "";
    if (list != nullptr && attributes.GetValue("count") != nullptr)
    {
        m_Parser.LogMessage(Core::IMessageLog::kWarning,
                            "REPEAT: index_list attribute overrides count attribute");
    }
    m_Parser.m_InRepeat = true;
    Containers::CNamedAttributes templateAttributes;
    // The body is recorded as a template under a fixed id, which EndRepeat uses to fetch it again.
    templateAttributes.SetValue(CTemplateParser::kIdAttribute, CSkinParser::kRepeatTemplateId);
    m_Parser.m_RepeatParser.Begin(templateAttributes);
    const char* indexName = attributes.GetValue("index_name");
    m_RepeatIndexName = indexName != nullptr ? indexName : "index";
    return result;
}

bool CSkinPreprocessor::EndRepeat()
{
    m_Parser.m_RepeatParser.End();
    m_Parser.m_InRepeat = false;
    // Detaching takes the body out of the recorder, so it survives the Clear below and is released
    // when this method ends.
    const std::unique_ptr<IParsedTemplate> body(
        m_Parser.m_RepeatParser.GetTemplates().Detach(CSkinParser::kRepeatTemplateId));
    // A repeat inside the body records afresh while this one replays.
    const std::int32_t count = m_RepeatCount;
    const std::int32_t start = m_RepeatStart;
    const Core::CCharString list(m_RepeatIndexList);
    const Core::CCharString indexName(m_RepeatIndexName);
    // The recorder and the repeat members must be free before the first turn, because a nested
    // repeat uses the same ones. From here on only the local copies above are read.
    m_Parser.m_RepeatParser.Clear();
    ResetRepeatState();
    if (body == nullptr)
    {
        return true;
    }
    // Each turn charges itself and, outside a definition chain, every element of the body; a repeat
    // that cannot fit stops the parse now rather than after building a budget's worth of elements.
    std::int64_t turns = count;
    if (list.GetLength() > 0)
    {
        // The list is walked once just to count: "a;b;c" gives 3 turns, whatever count says.
        turns = 0;
        Core::CCharStringTokenizer token(list, ';');
        for (token.Start(); !token.IsEnd(); token.Next())
        {
            ++turns;
        }
    }
    const auto* root = dynamic_cast<const CTemplateNode*>(body.get());
    // A body of 4 elements costs 5 per turn, so 10 turns need 50. Inside a definition chain only
    // the turns are counted here, which makes it 10. The product is formed in 64 bits, as a large
    // count would overflow 32.
    const std::int64_t perTurn =
        1 + (root != nullptr && m_Parser.m_DefinitionChain == 0 ? CountReplayedElements(*root) : 0);
    // A count of zero or less needs no budget, and the loop below then runs no turn.
    if (turns > 0 && !m_Parser.CanChargeElements(turns * perTurn))
    {
        return true;
    }
    if (list.GetLength() > 0)
    {
        Core::CCharStringTokenizer token(list, ';');
        // Replaying a body can itself stop the parse, so the flag is tested before each turn.
        for (token.Start(); !token.IsEnd() && !m_Parser.m_Stopped; token.Next())
        {
            ReplayRepeat(*body, indexName, token.GetToken());
        }
    }
    else
    {
        for (std::int32_t step = 0; step < count && !m_Parser.m_Stopped; ++step)
        {
            Core::CCharString index;
            // A start of 5 and a count of 3 give the indexes 5, 6 and 7. The sum is formed as a
            // long long, so a start near the 32-bit limit does not overflow.
            index.Format("%lld", static_cast<long long>(start) + step);
            ReplayRepeat(*body, indexName, index);
        }
    }
    return true;
}

// Runs one turn: the body is instantiated with the index as its single parameter and played into
// the parser. When the element budget refuses the charge, the turn is dropped before any state
// changes.
void CSkinPreprocessor::ReplayRepeat(IParsedTemplate& body, const char* indexName, const char* index)
{
    // Every turn counts, so that a huge count over an empty body ends as soon as one over elements.
    if (!m_Parser.ChargeElement())
    {
        return;
    }
    Containers::CNamedAttributes parameters;
    parameters.SetValue(indexName, index);
    // The turn runs one level deeper, so a local variable at the top of the body is noted at that
    // deeper level. The trim comes after the depth is lowered again, so that such variables end
    // with the turn and do not reach the next one.
    ++m_Parser.m_Depth;
    {
        const std::unique_ptr<IParsedTemplateInstance> instance(body.Instantiate(parameters, &m_Parser));
        // No marker: the text expansion also sees the parameters of the template call around it.
        m_Parser.m_InstanceStack.push_back(instance.get());
        instance->Continue();
        // The stack holds a plain pointer, so the instance must be taken off before the end of
        // this block destroys it.
        m_Parser.RemoveFromInstanceStack(instance.get());
    }
    --m_Parser.m_Depth;
    m_Parser.TrimLocalVariables();
}

} // namespace Morvane::AppEngine
