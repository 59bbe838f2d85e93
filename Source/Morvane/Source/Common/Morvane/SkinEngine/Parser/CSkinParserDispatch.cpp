// The parser's element dispatch: every element the reader reports or a template replays passes the
// nesting bound and the element budget, then goes to the open definition, template or repeat recording,
// the definition it names, the template it calls, the content recording, or its handler.

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Morvane::AppEngine
{

bool CSkinParser::StartElement(const char* name, Containers::INamedAttributes& attributes)
{
    if (!m_Parsing && m_Nesting == 0 && m_DefinitionChain == 0)
    {
        ResetBudget();
    }
    if (m_Stopped)
    {
        return false;
    }
    // The steps of a definition chain are one element: only the first one counts and nests.
    const bool counted = m_DefinitionChain == 0;
    if (counted)
    {
        if (m_Nesting >= kMaximumNesting)
        {
            Core::CCharString reason;
            reason.Format("the skin nests elements more than %d deep", static_cast<int>(kMaximumNesting));
            StopParse(reason);
            return false;
        }
        if (!ChargeElement())
        {
            return false;
        }
        ++m_Nesting;
    }
    const bool result = DispatchStart(name, attributes);
    m_Ok = m_Ok && result;
    return result;
}

bool CSkinParser::EndElement(const char* name)
{
    if (m_Stopped)
    {
        return false;
    }
    const bool counted = m_DefinitionChain == 0;
    const bool result = DispatchEnd(name);
    if (counted && m_Nesting > 0)
    {
        --m_Nesting;
    }
    m_Ok = m_Ok && result;
    return result;
}

bool CSkinParser::DispatchStart(const char* name, Containers::INamedAttributes& attributes)
{
    if (m_InRepeat)
    {
        m_RepeatParser.RecordElement(name, attributes);
        return true;
    }
    if (m_InDefine)
    {
        ++m_Depth;
        if (m_BeginHandlers.count(Core::CCharString(name)) != 0)
        {
            Core::CCharString message(name);
            message.Append(
                ": you cannot redefine reserved elements. Please choose another name for your definition");
            LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
        if (!SubstituteVariables(attributes))
        {
            return false;
        }
        m_DefineParser.Define(name, attributes);
        return true;
    }
    if (m_InTemplate)
    {
        m_TemplateParser.RecordElement(name, attributes);
        return true;
    }
    if (m_InUndefine)
    {
        ++m_Depth;
        m_DefineParser.Undefine(name);
        return true;
    }
    if (m_RootElementName.GetLength() > 0)
    {
        if (!m_RootSeen)
        {
            m_RootSeen = true;
            if (m_RootElementName != name)
            {
                Core::CCharString message("Invalid file: root element must be '");
                message.Append(m_RootElementName);
                message.Append("'");
                LogMessage(Core::IMessageLog::kError, message);
                return false;
            }
        }
        else if (m_RootElementName == name)
        {
            Core::CCharString message("Invalid file: '");
            message.Append(m_RootElementName);
            message.Append("' is reserved for root element");
            LogMessage(Core::IMessageLog::kError, message);
            return false;
        }
    }
    if (const char* baseType = m_DefineParser.Resolve(name, attributes))
    {
        return DispatchDefinedStart(name, baseType, attributes);
    }
    if (!SubstituteVariables(attributes))
    {
        return false;
    }
    if (IParsedTemplate* parsedTemplate = m_TemplateParser.GetTemplates().Find(name))
    {
        return CallTemplate(name, *parsedTemplate, attributes);
    }
    if (m_Recorder != nullptr && m_RecorderDepth >= 0)
    {
        ++m_RecorderDepth;
        m_Recorder->RecordElement(name, attributes);
        return true;
    }
    ++m_Depth;
    bool handled = false;
    return CallBeginHandler(name, attributes, &handled);
}

bool CSkinParser::DispatchDefinedStart(const char* name, const char* baseType,
                                       Containers::INamedAttributes& attributes)
{
    if (m_DefinitionChain >= kMaximumDefinitionChain)
    {
        Core::CCharString message(name);
        message.Append(": definition chain too long (cyclic definition)");
        LogMessage(Core::IMessageLog::kError, message);
        return false;
    }
    // The definition may go while its element is dispatched: the base type is copied.
    const Core::CCharString base(baseType);
    ++m_DefinitionChain;
    StartElement(base, attributes);
    --m_DefinitionChain;
    return true;
}

bool CSkinParser::DispatchDefinedEnd(const char* baseType)
{
    // The end of an element whose start stopped at the chain limit reaches nothing, as its start did.
    if (m_DefinitionChain >= kMaximumDefinitionChain)
    {
        return true;
    }
    const Core::CCharString base(baseType);
    ++m_DefinitionChain;
    EndElement(base);
    --m_DefinitionChain;
    return true;
}

bool CSkinParser::CallTemplate(const char* name, IParsedTemplate& parsedTemplate,
                               Containers::INamedAttributes& attributes)
{
    IParsedTemplateInstance* unfinished = nullptr;
    bool result = true;
    if (m_RecursiveTemplates.count(Core::CCharString(name)) != 0)
    {
        // Reported once, where the instance bound was met.
        result = false;
    }
    else if (parsedTemplate.GetInstancesCount() > kMaximumTemplateInstances)
    {
        // The text says 128 while the check allows 128 live instances: both are kept as users know them.
        Core::CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 128 times.");
        LogMessage(Core::IMessageLog::kWarning, message);
        result = false;
        // A template calling itself twice would meet this bound at every leaf of its call tree: once
        // met, the template is called no more in this parse, and the calls around it end as they do.
        m_RecursiveTemplates.insert(Core::CCharString(name));
    }
    else
    {
        ++m_Depth;
        std::unique_ptr<IParsedTemplateInstance> instance(parsedTemplate.Instantiate(attributes, this));
        m_InstanceStack.push_back(nullptr);
        m_InstanceStack.push_back(instance.get());
        if (instance->Continue())
        {
            RemoveFromInstanceStack(instance.get());
        }
        else
        {
            // It stopped at its inner-content point: the calling element's children come next, and
            // its end tag finishes the replay.
            unfinished = instance.release();
        }
        --m_Depth;
        TrimLocalVariables();
    }
    m_ElementStack.push_back(unfinished);
    return result;
}

void CSkinParser::RemoveFromInstanceStack(IParsedTemplateInstance* instance)
{
    const auto found = std::find(m_InstanceStack.rbegin(), m_InstanceStack.rend(), instance);
    if (found == m_InstanceStack.rend())
    {
        return;
    }
    auto position = std::next(found).base();
    // The instance and the marker pushed before it.
    if (position != m_InstanceStack.begin() && *std::prev(position) == nullptr)
    {
        --position;
        m_InstanceStack.erase(position, position + 2);
    }
    else
    {
        m_InstanceStack.erase(position);
    }
}

void CSkinParser::EndTemplateCall()
{
    if (m_ElementStack.empty())
    {
        return;
    }
    std::unique_ptr<IParsedTemplateInstance> instance(m_ElementStack.back());
    m_ElementStack.pop_back();
    if (instance != nullptr)
    {
        instance->Continue();
        RemoveFromInstanceStack(instance.get());
    }
}

bool CSkinParser::DispatchEnd(const char* name)
{
    if (m_InRepeat && m_RepeatParser.RecordsEnd(name))
    {
        m_RepeatParser.RecordEnd(name);
        return true;
    }
    if (m_InTemplate && m_TemplateParser.RecordsEnd(name))
    {
        m_TemplateParser.RecordEnd(name);
        return true;
    }
    if (!m_InDefine && !m_InUndefine)
    {
        if (const char* baseType = m_DefineParser.GetBaseType(name))
        {
            return DispatchDefinedEnd(baseType);
        }
    }
    if (m_TemplateParser.GetTemplates().Find(name) != nullptr)
    {
        EndTemplateCall();
        return true;
    }
    if (m_Recorder != nullptr && m_RecorderDepth > 0)
    {
        --m_RecorderDepth;
        m_Recorder->RecordEnd(name);
        return true;
    }
    // Inside "DEFINE" and "UNDEFINE" only their own end reaches a handler.
    bool result = true;
    bool handled = false;
    if ((!m_InDefine || Core::CCharString::Equals(name, kDefineElement)) &&
        (!m_InUndefine || Core::CCharString::Equals(name, kUndefineElement)))
    {
        result = CallEndHandler(name, &handled);
    }
    --m_Depth;
    TrimLocalVariables();
    return result;
}

void CSkinParser::TrimLocalVariables()
{
    while (!m_LocalVariables.empty() && m_LocalVariables.back().m_OwnerDepth > m_Depth)
    {
        m_Variables.Remove(m_LocalVariables.back().m_Name);
        m_LocalVariables.pop_back();
    }
}

} // namespace Morvane::AppEngine
