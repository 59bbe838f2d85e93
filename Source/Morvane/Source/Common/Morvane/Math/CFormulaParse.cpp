#include "Morvane/Math/CFormulaParse.h"

#include <cstring>
#include <memory>

// The generated headers define a macro for each token name; they come last.
#include "FormulaLexer.h"
#include "FormulaParser.h"

namespace Morvane::Math
{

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
    auto objects = std::make_unique<Objects>();
    // The text is its own stream name, so that the runtime's diagnostics show the formula.
    auto* bytes = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(formula));
    objects->input = antlr3StringStreamNew(bytes, ANTLR3_ENC_8BIT,
                                           static_cast<ANTLR3_UINT32>(std::strlen(formula)), bytes);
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
