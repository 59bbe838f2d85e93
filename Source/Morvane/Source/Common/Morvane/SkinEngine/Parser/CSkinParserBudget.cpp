// The budget of a parse (elements, text bytes) and the text expansions charged to it: variables and
// template parameters put into attributes and into texts that handlers expand.

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/CFilePath.h"

#include <algorithm>

namespace Morvane::AppEngine
{

namespace
{

constexpr char kSkinVariableDelimiter = '$';

} // namespace

void CSkinParser::ResetBudget()
{
    m_RecursiveFiles.clear();
    m_RecursiveTemplates.clear();
    m_ElementCount = 0;
    m_FileReads = 0;
    m_TextAllowance = static_cast<std::size_t>(kMaximumTextBytes);
    m_Nesting = 0;
    m_Stopped = false;
}

bool CSkinParser::ChargeElement()
{
    if (!CanChargeElements(1))
    {
        return false;
    }
    ++m_ElementCount;
    return true;
}

bool CSkinParser::CanChargeElements(std::int64_t elements)
{
    if (elements > kMaximumElements - m_ElementCount)
    {
        Core::CCharString reason;
        reason.Format("the skin expands to more than %lld elements",
                      static_cast<long long>(kMaximumElements));
        StopParse(reason);
        return false;
    }
    return true;
}

bool CSkinParser::ChargeText(std::size_t bytes)
{
    if (bytes > m_TextAllowance)
    {
        m_TextAllowance = 0;
        Core::CCharString reason;
        reason.Format("the skin expands to more than %lld bytes of text",
                      static_cast<long long>(kMaximumTextBytes));
        StopParse(reason);
        return false;
    }
    m_TextAllowance -= bytes;
    return true;
}

void CSkinParser::StopParse(const char* reason)
{
    if (m_Stopped)
    {
        return;
    }
    m_Stopped = true;
    m_Ok = false;
    Core::CFilePath file(m_CurrentFile);
    file.MakeRelative(m_RootPath);
    Core::CCharString message;
    message.Format("line %d: ", static_cast<int>(GetCurrentLine()));
    message.Append(reason);
    if (file.GetLength() > 0)
    {
        message.Append(" (");
        message.Append(file);
        message.Append(")");
    }
    LogMessage(Core::IMessageLog::kError, message);
}

bool CSkinParser::SubstituteVariables(Containers::INamedAttributes& attributes)
{
    if (!Containers::SubstituteDelimitedNamesInAttributesWithin(m_Variables, attributes,
                                                                kSkinVariableDelimiter, m_TextAllowance))
    {
        ChargeText(1);
        return false;
    }
    return true;
}

void CSkinParser::SubstituteParameters(const Containers::IConstNamedAttributes& parameters,
                                       Containers::INamedAttributes& attributes, char delimiter)
{
    // The parameters of an outermost element replayed outside a parse come before its start.
    if (!m_Parsing && m_Nesting == 0 && m_DefinitionChain == 0)
    {
        ResetBudget();
    }
    if (m_Stopped)
    {
        return;
    }
    if (!Containers::SubstituteDelimitedNamesInAttributesWithin(parameters, attributes, delimiter,
                                                                m_TextAllowance))
    {
        // The element that follows is refused: the parse has stopped.
        ChargeText(1);
    }
}

void CSkinParser::ExpandText(const char* text, char** out)
{
    *out = nullptr;
    if (m_Stopped)
    {
        return;
    }
    // Only the innermost template call counts, with the repeats running inside it: the parameters of
    // the templates around that call are cut off by its marker.
    auto first = m_InstanceStack.begin();
    const auto marker = std::find(m_InstanceStack.rbegin(), m_InstanceStack.rend(), nullptr);
    if (marker != m_InstanceStack.rend())
    {
        first = marker.base();
    }
    // A script file is as shared as the skin: a name that stands for a long text, repeated, would
    // otherwise build gigabytes outside the budget.
    Core::CCharString expanded(text);
    for (auto instance = first; instance != m_InstanceStack.end(); ++instance)
    {
        if (!(*instance)->ExpandTextWithin(expanded, m_TextAllowance))
        {
            ChargeText(1);
            return;
        }
    }
    if (!Containers::SubstituteDelimitedNamesWithin(m_Variables, expanded, kSkinVariableDelimiter,
                                                    m_TextAllowance))
    {
        ChargeText(1);
        return;
    }
    *out = expanded.CreateCopy();
}

} // namespace Morvane::AppEngine
