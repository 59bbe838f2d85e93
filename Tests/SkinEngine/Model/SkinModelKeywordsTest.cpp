/*
 * Checks how attribute texts become the integer codes of a skin model. The helpers put one text
 * into a fresh attribute set and pass it through the reader under test, and the tables list the
 * code expected for each text.
 */
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"

#include "Morvane/Containers/CNamedAttributes.h"

#include <gtest/gtest.h>

namespace
{
using namespace Morvane;

int ResponseCurveOf(const char* text)
{
    // A null text leaves the attribute unset, which tests absence apart from the empty text.
    Containers::CNamedAttributes attributes;
    if (text != nullptr)
    {
        attributes.SetValue("response_curve", text);
    }
    return AppEngine::ReadResponseCurve(attributes, "response_curve");
}

int ParamTypeOf(const char* text)
{
    Containers::CNamedAttributes attributes;
    if (text != nullptr)
    {
        attributes.SetValue("x_type", text);
    }
    return AppEngine::ReadParamType(attributes, "x_type");
}

TEST(SkinModelKeywordsTest, ResponseCurveKeywordsMatchExactly)
{
    // Code 6 is the fallback: case and length count, so "LOG" and "log " with its trailing blank
    // get it like an absent attribute.
    const std::pair<const char*, int> cases[] = {
        {"log3", 0},   {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},   {nullptr, 6},
        {"exp", 7},    {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12}, {"LOG", 6},
        {"Square", 6}, {"linear", 6}, {"log0", 6},  {"exp0", 6},        {"", 6},      {"log ", 6},
    };
    for (const auto& [text, code] : cases)
    {
        EXPECT_EQ(ResponseCurveOf(text), code) << (text != nullptr ? text : "(absent)");
    }
}

TEST(SkinModelKeywordsTest, ParameterTypeKeywords)
{
    const std::pair<const char*, int> cases[] = {
        {"boolean", 0}, {"integer", 1}, {"enumeration", 1}, {nullptr, 2}, {"real", 2}, {"Boolean", 2},
    };
    for (const auto& [text, code] : cases)
    {
        EXPECT_EQ(ParamTypeOf(text), code) << (text != nullptr ? text : "(absent)");
    }
}

} // namespace
