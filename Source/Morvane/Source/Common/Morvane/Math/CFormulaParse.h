#pragma once

// The runtime's tree node, kept opaque here so that the generated token macros stay out of headers.
struct ANTLR3_BASE_TREE_struct;

namespace Morvane::Math
{

// One parse of one formula text with the generated formula lexer and parser: the tree it yields lives
// as long as this object, which releases the parser, the token stream, the lexer and the input stream,
// in that order. Used on the stack by the formula builders; nothing else reads the tree.
//
// Syntax errors and lexical errors are reported on the standard error stream by the runtime, each with
// its position; only the syntax errors fail the parse. A formula nested deeper than kMaxNesting is
// refused with one such report of its own.
class CFormulaParse
{
public:
    using Node = ANTLR3_BASE_TREE_struct;

    // The deepest nesting of brackets and calls that is parsed; deeper formulas are refused before
    // the parser recurses, so that neither it nor the builders run out of stack on a host's thread.
    static constexpr int kMaxNesting = 64;

    // A null formula is not parsed and fails.
    explicit CFormulaParse(const char* formula);
    ~CFormulaParse();

    CFormulaParse(const CFormulaParse&) = delete;
    CFormulaParse& operator=(const CFormulaParse&) = delete;

    // True when the text was parsed without a syntax error; only then is there a tree.
    bool Succeeded() const { return m_Tree != nullptr; }
    Node* GetTree() const { return m_Tree; }

    // What the walkers ask of a node. Texts are those written in the formula and stay valid while the
    // parse lives; the imaginary nodes read "PARAM" and "NEGATE".
    static unsigned GetType(Node& node);
    static const char* GetText(Node& node);
    static unsigned GetChildCount(Node& node);
    static Node* GetChild(Node& node, unsigned index);

private:
    struct Objects;
    Objects* m_Objects;
    Node* m_Tree;
};

} // namespace Morvane::Math
