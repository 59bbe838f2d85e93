/*
 * Offers each element to the base parser's handlers first and turns only the unhandled ones into
 * tags. The begin call pushes an entry on a stack that the matching end call pops to learn whether
 * an end tag is due. Both leave the element marked as handled, so the caller sees no unknown
 * elements.
 */
#include "Morvane/SkinEngine/Parser/CSkinParserToXmlString.h"

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/XMLText.h"

#include <memory>

namespace Morvane::AppEngine
{

bool CSkinParserToXmlString::CallBeginHandler(const char* name, const Containers::IConstNamedAttributes& attributes,
                                              bool* handled)
{
    const bool result = CSkinParser::CallBeginHandler(name, attributes, handled);
    m_OpenElements.push_back(COpenElement{Core::CCharString(name), !*handled});
    if (*handled)
    {
        return result;
    }
    m_Text.Append("<");
    m_Text.Append(name);
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.NewValuesIterator());
    for (names->Start(), values->Start(); !names->IsEnd() && !values->IsEnd(); names->Next(), values->Next())
    {
        m_Text.Append(" ");
        m_Text.Append(names->GetCurrent());
        m_Text.Append("=\"");
        // Only values are escaped; names go out as they came. A null result from the escape leaves
        // an empty value between the quotes.
        const std::unique_ptr<char[]> escaped(Core::XMLEscape(values->GetCurrent()));
        if (escaped != nullptr)
        {
            m_Text.Append(escaped.get());
        }
        m_Text.Append("\"");
    }
    m_Text.Append(">\n");
    *handled = true;
    return result;
}

bool CSkinParserToXmlString::CallEndHandler(const char* name, bool* handled)
{
    const bool result = CSkinParser::CallEndHandler(name, handled);
    bool startWritten = true;
    // Only an end that matches the innermost open element pops it; any other leaves the stack
    // intact for the ends still to come.
    if (!m_OpenElements.empty() && m_OpenElements.back().m_Name == name)
    {
        startWritten = m_OpenElements.back().m_StartWritten;
        m_OpenElements.pop_back();
    }
    if (*handled)
    {
        return result;
    }
    if (!startWritten)
    {
        *handled = true;
        return true;
    }
    m_Text.Append("</");
    m_Text.Append(name);
    m_Text.Append(">\n");
    *handled = true;
    return true;
}

} // namespace Morvane::AppEngine
