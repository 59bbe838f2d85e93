#include "Morvane/Math/CFormulaParse.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

// The generated headers define a macro for each token name; they come last.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Morvane::Math
{

namespace
{

// The end of a text literal that starts at the quote, or null when the lexer would not take it as one
// (no closing quote, a control character or an unknown escape): the lexer then goes on after the
// quote, so the brackets that follow count.
const char* SkipStringLiteral(const char* quote)
{
    const char* p = quote + 1;
    while (*p != '\0')
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\'')
        {
            return p + 1;
        }
        if (c < 0x20)
        {
            return nullptr;
        }
        if (c == '\\')
        {
            const char next = p[1];
            if (next == '\'' || next == '\\' || next == 'n' || next == 'r' || next == 't')
            {
                p += 2;
                continue;
            }
            if (next == 'u' && std::isxdigit(static_cast<unsigned char>(p[2])) &&
                std::isxdigit(static_cast<unsigned char>(p[3])) &&
                std::isxdigit(static_cast<unsigned char>(p[4])) &&
                std::isxdigit(static_cast<unsigned char>(p[5])))
            {
                p += 6;
                continue;
            }
            return nullptr;
        }
        ++p;
    }
    return nullptr;
}

// The offset of the first opening bracket that goes deeper than the limit, or -1. Every nesting level
// of the parser and of the builders opens a bracket (a parenthesis or a call), so counting them in the
// text bounds the recursion of both; brackets inside text and date literals are not nesting.
long FindTooDeepBracket(const char* formula, int limit)
{
    int depth = 0;
    const char* p = formula;
    while (*p != '\0')
    {
        if (*p == '\'')
        {
            if (const char* end = SkipStringLiteral(p))
            {
                p = end;
                continue;
            }
        }
        else if (*p == '#')
        {
            if (const char* end = std::strchr(p + 1, '#'))
            {
                p = end + 1;
                continue;
            }
        }
        else if (*p == '(')
        {
            if (++depth > limit)
            {
                return static_cast<long>(p - formula);
            }
        }
        else if (*p == ')' && depth > 0)
        {
            --depth;
        }
        ++p;
    }
    return -1;
}

} // namespace

struct CFormulaParse::Objects
{
    pANTLR3_INPUT_STREAM input = nullptr;
    pFormulaLexer lexer = nullptr;
    pANTLR3_COMMON_TOKEN_STREAM tokens = nullptr;
    pFormulaParser parser = nullptr;

    ~Objects()
    {
        if (parser != nullptr)
        {
            parser->free(parser);
        }
        if (tokens != nullptr)
        {
            tokens->free(tokens);
        }
        if (lexer != nullptr)
        {
            lexer->free(lexer);
        }
        if (input != nullptr)
        {
            input->close(input);
        }
    }
};

CFormulaParse::CFormulaParse(const char* formula) : m_Objects(nullptr), m_Tree(nullptr)
{
    if (formula == nullptr)
    {
        return;
    }
    // Refused before the generated parser recurses: a formula nested thousands deep would exhaust the
    // stack of the thread that reads the skin.
    const long tooDeep = FindTooDeepBracket(formula, kMaxNesting);
    if (tooDeep >= 0)
    {
        std::fprintf(stderr, "formula : error : nested deeper than %d brackets at offset %ld\n", kMaxNesting,
                     tooDeep);
        return;
    }
    auto objects = std::make_unique<Objects>();
    // A short stream name: the runtime prints it with every diagnostic, and the formula itself would
    // make the report of a long formula with many errors grow with its square. Each diagnostic names
    // its own position.
    static const char kStreamName[] = "formula";
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(formula));
    objects->input =
        antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(std::strlen(formula)),
                              reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(kStreamName)));
    if (objects->input == nullptr)
    {
        return;
    }
    objects->lexer = FormulaLexerNew(objects->input);
    if (objects->lexer == nullptr)
    {
        return;
    }
    objects->tokens = antlr3CommonTokenStreamSourceNew(ANTLR3_SIZE_HINT, TOKENSOURCE(objects->lexer));
    if (objects->tokens == nullptr)
    {
        return;
    }
    objects->parser = FormulaParserNew(objects->tokens);
    if (objects->parser == nullptr)
    {
        return;
    }
    m_Objects = objects.release();

    FormulaParser_expression_return result = m_Objects->parser->expression(m_Objects->parser);
    pANTLR3_BASE_RECOGNIZER recognizer = m_Objects->parser->pParser->rec;
    if (recognizer->getNumberOfSyntaxErrors(recognizer) == 0)
    {
        m_Tree = result.tree;
    }
}

CFormulaParse::~CFormulaParse()
{
    m_Tree = nullptr;
    delete m_Objects;
}

unsigned CFormulaParse::GetType(Node& node)
{
    return node.getType(&node);
}

const char* CFormulaParse::GetText(Node& node)
{
    pANTLR3_STRING text = node.getText(&node);
    return text != nullptr ? reinterpret_cast<const char*>(text->chars) : nullptr;
}

unsigned CFormulaParse::GetChildCount(Node& node)
{
    return node.getChildCount(&node);
}

CFormulaParse::Node* CFormulaParse::GetChild(Node& node, unsigned index)
{
    return static_cast<Node*>(node.getChild(&node, index));
}

} // namespace Morvane::Math
