/*
 * Pins down the trees, error reports and limits of the formula parser. Most checks go through
 * Parse, which builds a CFormulaParse while standard error is captured and turns the outcome into
 * text: the tree as Print writes it, or "failed". The table of formulas then compares plain
 * strings. The tests for deep or long formulas run on a small stack, so recursion that grows with
 * the input would show up as a crash there.
 */
#include "Morvane/Math/CFormulaParse.h"

#include "Support/SmallStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The generated headers define a macro for each token name; they come last.
#include "FormulaParser.h"

// The parser's token-name table, which the runtime's diagnostics print.
extern "C" pANTLR3_UINT8 FormulaParserTokenNames[];

using Morvane::Math::CFormulaParse;

namespace
{

// A tree as text: each node is its token name, followed by its text in quotes when that differs from
// the name, then its children in parentheses.
std::string Print(CFormulaParse::Node& node)
{
    const unsigned type = CFormulaParse::GetType(node);
    std::string text = reinterpret_cast<const char*>(FormulaParserTokenNames[type]);
    const char* written = CFormulaParse::GetText(node);
    // A node without text, or whose text equals its name, prints as the bare name. That is why
    // PARAM and NEGATE stand alone in the expected trees while a name x prints as IDENT'x'.
    if (written != nullptr && text != written)
    {
        text += "'" + std::string(written) + "'";
    }
    const unsigned count = CFormulaParse::GetChildCount(node);
    if (count > 0)
    {
        text += "(";
        for (unsigned i = 0; i < count; ++i)
        {
            // The recursion goes one call deeper per tree level, so this helper is unfit for long
            // operator chains, whose trees are as deep as the chain is long.
            text += (i > 0 ? ", " : "") + Print(*CFormulaParse::GetChild(node, i));
        }
        text += ")";
    }
    return text;
}

// The tree of a successful parse, or "failed"; the runtime's diagnostics are kept out of the log.
std::string Parse(const char* formula, std::string* diagnostics = nullptr)
{
    // The capture has to start before the parse is constructed, because the constructor already
    // reports errors. Google Test allows one capture of standard error at a time, so a caller must
    // not hold one when calling this.
    testing::internal::CaptureStderr();
    std::string result;
    {
        CFormulaParse parse(formula);
        // The tree is printed while the parse object still exists; only the finished string leaves
        // the scope.
        result = parse.Succeeded() ? Print(*parse.GetTree()) : "failed";
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    // The string is assigned, not appended to, so a caller can reuse it and sees the report of the
    // latest formula only.
    if (diagnostics != nullptr)
    {
        *diagnostics = errors;
    }
    return result;
}

// One formula with its expected text. "failed" cannot be mistaken for a tree, because a printed
// tree starts with a token name and no token has that name.
struct TreeCase
{
    const char* formula;
    const char* tree;
};

class FormulaTreeTest : public testing::TestWithParam<TreeCase>
{
};

TEST_P(FormulaTreeTest, BuildsTheTree)
{
    EXPECT_EQ(GetParam().tree, Parse(GetParam().formula)) << GetParam().formula;
}

// The rows fix some choices that differ from common languages: the sign binds tighter than the
// power, so -2^2 is (-2)^2, and the power groups from the left, so 2^3^2 is (2^3)^2. "not" binds
// tighter than a comparison, so "not c = 1" compares "not c" with 1. A call is a bare IDENT, while
// a name on its own is wrapped in PARAM.
const TreeCase kTrees[] = {
    // Operators keep their text as written.
    {"x or y", "OR'or'(PARAM(IDENT'x'), PARAM(IDENT'y'))"},
    {"x || y", "OR'||'(PARAM(IDENT'x'), PARAM(IDENT'y'))"},
    {"x or(y)", "OR'or'(PARAM(IDENT'x'), PARAM(IDENT'y'))"},
    {"xory", "PARAM(IDENT'xory')"},
    {"a && b", "AND'&&'(PARAM(IDENT'a'), PARAM(IDENT'b'))"},
    {"a = b", "EQUALS'='(PARAM(IDENT'a'), PARAM(IDENT'b'))"},
    {"a == b", "EQUALS'=='(PARAM(IDENT'a'), PARAM(IDENT'b'))"},
    {"a <> b", "NOTEQUALS'<>'(PARAM(IDENT'a'), PARAM(IDENT'b'))"},
    {"a != b", "NOTEQUALS'!='(PARAM(IDENT'a'), PARAM(IDENT'b'))"},
    {"1<=2>=3", "GTEQ'>='(LTEQ'<='(INTEGER'1', INTEGER'2'), INTEGER'3')"},
    // Precedence and associativity.
    {"-2^2", "POW'^'(NEGATE(INTEGER'2'), INTEGER'2')"},
    {"2^3^2", "POW'^'(POW'^'(INTEGER'2', INTEGER'3'), INTEGER'2')"},
    {"1 - 2 - 3", "MINUS'-'(MINUS'-'(INTEGER'1', INTEGER'2'), INTEGER'3')"},
    {"a < b < c", "LTH'<'(LTH'<'(PARAM(IDENT'a'), PARAM(IDENT'b')), PARAM(IDENT'c'))"},
    {"2^-1", "POW'^'(INTEGER'2', NEGATE(INTEGER'1'))"},
    {"1 + 2 * 3 % 4", "PLUS'+'(INTEGER'1', MOD'%'(MULT'*'(INTEGER'2', INTEGER'3'), INTEGER'4'))"},
    {"a or b and not c = 1",
     "OR'or'(PARAM(IDENT'a'), AND'and'(PARAM(IDENT'b'), EQUALS'='(NOT'not'(PARAM(IDENT'c')), INTEGER'1')))"},
    {"(1 + 2) / 3", "DIV'/'(PLUS'+'(INTEGER'1', INTEGER'2'), INTEGER'3')"},
    {"-(-1)", "NEGATE(NEGATE(INTEGER'1'))"},
    {"not (not x)", "NOT'not'(NOT'not'(PARAM(IDENT'x')))"},
    {"!x", "NOT'!'(PARAM(IDENT'x'))"},
    // Calls and parameters.
    {"f()", "IDENT'f'"},
    {"f(1, x + 2, g(3))", "IDENT'f'(INTEGER'1', PLUS'+'(PARAM(IDENT'x'), INTEGER'2'), IDENT'g'(INTEGER'3'))"},
    {"x", "PARAM(IDENT'x')"},
    // Literals and identifiers.
    {".5", "FLOAT'.5'"},
    {"12.25", "FLOAT'12.25'"},
    {"true", "BOOLEAN'true'"},
    {"True", "PARAM(IDENT'True')"},
    {"AND", "PARAM(IDENT'AND')"},
    {"a.b.c", "PARAM(IDENT'a.b.c')"},
    {"$x_1.y", "PARAM(IDENT'$x_1.y')"},
    {"order", "PARAM(IDENT'order')"},
    {"nothing", "PARAM(IDENT'nothing')"},
    {"true.x", "PARAM(IDENT'true.x')"},
    {"false2", "PARAM(IDENT'false2')"},
    {"#2019-04-01 12:00#", "DATETIME'#2019-04-01 12:00#'"},
    {"'it\\'s'", "STRING''it\\'s''"},
    {"'\\u00e9\\n'", "STRING''\\u00e9\\n''"},
    {"'\xe9'", "STRING''\xe9''"},
    // Syntax errors.
    {"--1", "failed"},
    {"not -x", "failed"},
    {"-!x", "failed"},
    {"!!x", "failed"},
    {"f(,)", "failed"},
    {"f(1,)", "failed"},
    {"x y", "failed"},
    {"x not", "failed"},
    {"2x", "failed"},
    {"1 2", "failed"},
    {"1e3", "failed"},
    {"", "failed"},
    {"   ", "failed"},
    {"(1 + 2", "failed"},
    {"1 + 2)", "failed"},
    {"'\\b'", "failed"},
    // A character that starts no token is dropped with a lexical error only.
    {"1 + 2 ?", "PLUS'+'(INTEGER'1', INTEGER'2')"},
    {"1 + \x80 2", "PLUS'+'(INTEGER'1', INTEGER'2')"},
};

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaTreeTest, testing::ValuesIn(kTrees));

TEST(FormulaParseTest, ANullTextIsNotParsed)
{
    CFormulaParse parse(nullptr);
    // Parse relies on this pair: it asks Succeeded() first, which keeps Print from dereferencing a
    // null tree.
    EXPECT_FALSE(parse.Succeeded());
    EXPECT_EQ(nullptr, parse.GetTree());
}

TEST(FormulaParseTest, ReportsErrorsOnStandardErrorNamingThePosition)
{
    std::string diagnostics;
    EXPECT_NE("failed", Parse("1 + 2 ?", &diagnostics));
    // Offsets count from zero: "1 + 2 " takes 0 to 5, so the question mark is at 6. The report
    // gives this position without quoting the formula.
    EXPECT_NE(std::string::npos, diagnostics.find("offset 6")) << diagnostics;
    EXPECT_EQ(std::string::npos, diagnostics.find("1 + 2")) << diagnostics;

    EXPECT_EQ("failed", Parse("x y", &diagnostics));
    EXPECT_FALSE(diagnostics.empty());
}

// Wraps a 1 in depth pairs of brackets: Nested("f(2, ", 2, ")") gives "f(2, f(2, 1))".
std::string Nested(const std::string& open, int depth, const std::string& close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
    {
        text += open;
    }
    text += "1";
    for (int i = 0; i < depth; ++i)
    {
        text += close;
    }
    return text;
}

TEST(FormulaParseTest, NestingUpToTheLimitParsesOnASmallStackAndDeeperIsRefused)
{
    struct Case
    {
        std::string formula;
        bool parses;
    };
    const int limit = CFormulaParse::kMaxNesting;
    // The three forms at the limit load the stack differently: plain brackets, a sign on each
    // level, and a call with an earlier argument on each level. The rows with 10000 brackets need
    // the refusal to come before the recursion gets that deep.
    std::vector<Case> cases = {
        {Nested("(", limit, ")"), true},
        {Nested("-(", limit, ")"), true},
        {Nested("f(2, ", limit, ")"), true},
        {Nested("(", limit + 1, ")"), false},
        {Nested("g(", limit + 1, ")"), false},
        {Nested("(", 10000, ")"), false},
        {Nested("f(", 10000, ")"), false},
        // Brackets inside texts and dates are not nesting.
        {"'" + std::string(10000, '(') + "' + #" + std::string(10000, '(') + "#", true},
    };
    for (Case& c : cases)
    {
        std::string result;
        std::string diagnostics;
        // Print runs on the small stack as well, so for nested calls the tree must also be
        // printable there. The results are read right after this call, which therefore must not
        // return before the lambda has finished.
        Morvane::Tests::RunOnSmallStack([&] { result = Parse(c.formula.c_str(), &diagnostics); });
        EXPECT_EQ(c.parses, result != "failed") << c.formula.substr(0, 40) << " of " << c.formula.size();
        if (!c.parses)
        {
            EXPECT_NE(std::string::npos, diagnostics.find("nested")) << diagnostics;
            // With this bound the report cannot contain a formula of 10000 brackets.
            EXPECT_LT(diagnostics.size(), 200u) << diagnostics;
        }
    }
}

TEST(FormulaParseTest, AFlatChainLoopsInTheParserAndNestsOnlyInTheTree)
{
    // Twenty thousand terms, more than a recursion per operator would fit in a small stack.
    const int terms = 20000;
    for (const char* op : {"+", " or ", "^"})
    {
        std::string formula = "1";
        for (int i = 1; i < terms; ++i)
        {
            formula += op;
            formula += "1";
        }
        // -1 stays in place when the parse fails, which keeps a failure apart from a tree without
        // operators.
        int depth = -1;
        Morvane::Tests::RunOnSmallStack(
            [&]
            {
                // Captures by itself instead of calling Parse, because Print would recurse through
                // all 19999 levels of the tree.
                testing::internal::CaptureStderr();
                {
                    CFormulaParse parse(formula.c_str());
                    if (parse.Succeeded())
                    {
                        // Every operator is the first child of the next one.
                        depth = 0;
                        CFormulaParse::Node* node = parse.GetTree();
                        // Operators have two children and the final INTEGER has none. For 1+1+1
                        // the loop passes two PLUS nodes and stops with depth 2.
                        while (CFormulaParse::GetChildCount(*node) == 2)
                        {
                            ++depth;
                            node = CFormulaParse::GetChild(*node, 0);
                        }
                    }
                }
                // Ends the capture, which the next operator's CaptureStderr() needs; the text
                // itself is of no interest.
                testing::internal::GetCapturedStderr();
            });
        EXPECT_EQ(terms - 1, depth) << op;
    }
}

TEST(FormulaParseTest, ManyErrorsReportGrowsWithTheFormulaNotWithItsSquare)
{
    std::string formula = "1";
    for (int i = 0; i < 2000; ++i)
    {
        formula += " ?";
    }
    std::string diagnostics;
    Parse(formula.c_str(), &diagnostics);
    EXPECT_FALSE(diagnostics.empty());
    // The formula has 4001 characters, so the bound is 800200. Quoting the whole formula in each
    // of 2000 errors would take about eight million.
    EXPECT_LT(diagnostics.size(), 200 * formula.size()) << diagnostics.substr(0, 400);
    EXPECT_EQ(std::string::npos, diagnostics.find(formula.substr(0, 40)));
}

TEST(FormulaParseTest, AControlCharacterInAStringIsALexicalError)
{
    // These are a raw tab and a raw line feed inside the quotes, unlike the written escape \n that
    // the table accepts.
    for (const char* formula : {"'a\tb'", "'a\nb'"})
    {
        std::string diagnostics;
        Parse(formula, &diagnostics);
        EXPECT_NE(std::string::npos, diagnostics.find("lexer error")) << diagnostics;
    }
}

TEST(FormulaParseTest, TokenTypesAndNamesAreFixed)
{
    // The position in this list is the token type. The first four are ANTLR's reserved types, so
    // the grammar's own tokens start at 4.
    const char* const names[] = {"<invalid>",     "<EOR>",    "<DOWN>",    "<UP>",
                                 "PARAM",         "NEGATE",   "STRING",    "OR",
                                 "AND",           "EQUALS",   "NOTEQUALS", "LTH",
                                 "LTEQ",          "GT",       "GTEQ",      "PLUS",
                                 "MINUS",         "MULT",     "DIV",       "MOD",
                                 "POW",           "NOT",      "INTEGER",   "FLOAT",
                                 "DATETIME",      "BOOLEAN",  "IDENT",     "EscapeSequence",
                                 "UnicodeEscape", "HexDigit", "WS",        "'('",
                                 "')'",           "','"};
    for (unsigned type = 0; type < sizeof(names) / sizeof(names[0]); ++type)
    {
        EXPECT_STREQ(names[type], reinterpret_cast<const char*>(FormulaParserTokenNames[type])) << type;
    }

    const unsigned types[] = {PARAM,         NEGATE,   STRING,   OR,      AND,   EQUALS,
                              NOTEQUALS,     LTH,      LTEQ,     GT,      GTEQ,  PLUS,
                              MINUS,         MULT,     DIV,      MOD,     POW,   NOT,
                              INTEGER,       FLOAT,    DATETIME, BOOLEAN, IDENT, EscapeSequence,
                              UnicodeEscape, HexDigit, WS,       T__31,   T__32, T__33};
    for (unsigned i = 0; i < sizeof(types) / sizeof(types[0]); ++i)
    {
        // The list of types leaves out the four reserved ones, hence the shift: IDENT is at
        // position 22 here and has type 26.
        EXPECT_EQ(4 + i, types[i]) << names[4 + i];
    }
}

} // namespace
