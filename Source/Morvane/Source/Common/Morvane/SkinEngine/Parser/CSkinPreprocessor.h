#pragma once

// The preprocessor elements that the skin parser handles itself (definitions, templates, includes,
// variables and repeats) and the system variables every parse starts with. Owned by one skin parser,
// whose parse state it works on, and called on that parser's thread only.

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Core/CCharString.h"

#include <cstdint>
#include <set>

namespace Morvane::AppEngine
{

class CSkinParser;
class IParsedTemplate;

class CSkinPreprocessor
{
public:
    // The parser outlives its preprocessor.
    explicit CSkinPreprocessor(CSkinParser& parser) : m_Parser(parser) {}
    CSkinPreprocessor(const CSkinPreprocessor&) = delete;
    CSkinPreprocessor& operator=(const CSkinPreprocessor&) = delete;

    // Registers the built-in elements with the parser, which owns the handlers.
    void RegisterElements();
    void SetSystemVariables();
    // Forgets the files included once and the repeat being recorded.
    void Clear();

private:
    bool BeginDefine(const Containers::IConstNamedAttributes& attributes);
    bool EndDefine();
    bool BeginUndefine(const Containers::IConstNamedAttributes& attributes);
    bool EndUndefine();
    bool BeginTemplate(const Containers::IConstNamedAttributes& attributes);
    bool EndTemplate();
    bool BeginInclude(const Containers::IConstNamedAttributes& attributes);
    bool BeginIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool BeginVariable(const Containers::IConstNamedAttributes& attributes);
    bool BeginLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool BeginRepeat(const Containers::IConstNamedAttributes& attributes);
    bool EndRepeat();
    void ReplayRepeat(IParsedTemplate& body, const char* indexName, const char* index);
    void ResetRepeatState();

    CSkinParser& m_Parser;
    std::set<Core::CCharString> m_IncludedFiles;
    // The open repeat's attributes, read at its start and replayed at its end.
    std::int32_t m_RepeatCount = 0;
    std::int32_t m_RepeatStart = 0;
    Core::CCharString m_RepeatIndexList;
    Core::CCharString m_RepeatIndexName;
};

} // namespace Morvane::AppEngine
