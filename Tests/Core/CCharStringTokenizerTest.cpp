/*
 * Walks separated texts with the tokenizer in both directions and checks that empty parts count as
 * tokens. A helper collects the tokens of one full walk, and the table derives the backward
 * expectation by reversing the forward one. Further tests change direction in the middle of a
 * walk, where a position kept for one direction only would skip or repeat a token.
 */
#include "Morvane/Core/CCharString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::Core::CCharString;
using Morvane::Core::CCharStringTokenizer;

namespace
{
std::vector<std::string> Walk(const char* text, bool forward)
{
    CCharString source(text);
    CCharStringTokenizer tokenizer(source, ';');
    std::vector<std::string> tokens;
    for (forward ? tokenizer.Start() : tokenizer.StartFromEnd(); !tokenizer.IsEnd();
         forward ? tokenizer.Next() : tokenizer.Previous())
    {
        tokens.push_back(tokenizer.GetToken().GetString());
    }
    // Past the end the token reads as empty, just like a real empty part, so only IsEnd can end
    // the loop.
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "");
    return tokens;
}
} // namespace

TEST(CharStringTokenizer, EmptyPartsCountInBothDirections)
{
    using Tokens = std::vector<std::string>;
    // A text with n separators has n + 1 tokens, except that an empty text has none.
    const struct
    {
        const char* text;
        Tokens forward;
    } cases[] = {
        {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}},
        {"a;", {"a", ""}},
        {";", {"", ""}},
        {"", {}},
        {"a", {"a"}},
        {"a;b;c", {"a", "b", "c"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Walk(c.text, true), c.forward) << c.text;
        const Tokens backward(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(Walk(c.text, false), backward) << c.text;
    }
}

TEST(CharStringTokenizer, ChangingDirectionIsSymmetric)
{
    CCharString source("a;b;c");
    CCharStringTokenizer tokenizer(source, ';');
    tokenizer.Start();
    tokenizer.Next();
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "b");
    tokenizer.Previous();
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "a");
    // Stepping back from the first token also counts as reaching the end.
    tokenizer.Previous();
    EXPECT_TRUE(tokenizer.IsEnd());

    tokenizer.StartFromEnd();
    tokenizer.Previous();
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "b");
    tokenizer.Next();
    // The tokenizer converts to its current token.
    const CCharString& token = tokenizer;
    EXPECT_STREQ(token.GetString(), "c");
    tokenizer.Finish();
    EXPECT_TRUE(tokenizer.IsEnd());
}

TEST(CharStringTokenizer, EmptyMiddleTokenThenReverse)
{
    CCharString source("a;;b");
    CCharStringTokenizer tokenizer(source, ';');
    // The walk goes from "a" to the empty part and back; a zero-length token must not hide the one
    // before it.
    tokenizer.Start();
    tokenizer.Next();
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "");
    tokenizer.Previous();
    EXPECT_STREQ(tokenizer.GetToken().GetString(), "a");
}
