#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <vector>

namespace Morvane::AppEngine
{

// A parser that writes every element it has no handler for back out as XML text: one start or end tag
// per line, no declaration, no indentation, no text content. The preprocessor's elements are still
// executed. Element handlers replay recorded content (inline SVG) into it to obtain that content as
// text. Used on the thread of the parse.
class CSkinParserToXmlString : public CSkinParser
{
public:
    explicit CSkinParserToXmlString(Core::IMessageLog* log) : CSkinParser(log) {}
    ~CSkinParserToXmlString() override = default;

    bool CallBeginHandler(const char* name, const Containers::IConstNamedAttributes& attributes,
                          bool* handled) override;
    bool CallEndHandler(const char* name, bool* handled) override;

    const Core::CCharString& GetText() const { return m_Text; }

private:
    Core::CCharString m_Text;
    // Per open element, whether its start tag was written: an element whose start a handler took (a
    // preprocessor element with no end handler) gets no end tag either, so the text stays well formed.
    // An end that matches no open start (the base skipped that start) is written as before.
    struct COpenElement
    {
        Core::CCharString m_Name;
        bool m_StartWritten;
    };
    std::vector<COpenElement> m_OpenElements;
};

} // namespace Morvane::AppEngine
