#include "Morvane/SkinEngine/Model/SkinModelElementTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using namespace Morvane::AppEngine;
using Names = std::set<std::string>;

// Every MODEL element has a builder, each name is listed once, and each pass knows exactly its own
// elements: REQUIRED_OBJECTS only the pre-parse, TIMER and SCRIPT_OBJECT_CLASS only the parse, and only
// MODEL, COLLECTION and FOREACH end.
TEST(SkinModelElementTableTest, EveryElementTypeHasABuilder)
{
    const Names parsed = {"MODEL",
                          "PARAM_LINK",
                          "PARAM_TO_STRING_LINK",
                          "PARAM_MULTI_LINK",
                          "PARAM_CONNECTION",
                          "CURVE_LINK",
                          "SURFACE_LINK",
                          "CURVE_MULTI_LINK",
                          "STRING_LINK",
                          "STRING_MULTI_LINK",
                          "PARAM_ANIMATED_LINK",
                          "PROPERTY_LINK",
                          "PARAM",
                          "FORMULA_PARAM",
                          "PARAM_ANIMATOR",
                          "CURVE",
                          "FORMULA_CURVE",
                          "CURVE_FROM_PARAM_OVER_TIME",
                          "CURVE_VALUE_PARAM",
                          "SURFACE",
                          "FORMULA_SURFACE",
                          "SURFACE_FROM_CURVE_OVER_TIME",
                          "SURFACE_VALUE_PARAM",
                          "STRING",
                          "FUNCTION_INVOKE_ACTION",
                          "ACTION",
                          "ACTION_TRIGGER",
                          "TIMER",
                          "PROPERTY",
                          "CONST_PROPERTY_SELECTOR",
                          "PERSISTENT_PARAMS",
                          "PERSISTENT_OBJECTS",
                          "EXPOSED_OBJECTS",
                          "COLLECTION",
                          "FOREACH",
                          "GROUP",
                          "SCRIPT",
                          "SCRIPT_OBJECT_CLASS"};
    Names preParsed = parsed;
    preParsed.erase("TIMER");
    preParsed.erase("SCRIPT_OBJECT_CLASS");
    preParsed.insert("REQUIRED_OBJECTS");

    Names seen;
    Names begins;
    Names ends;
    Names preParseBegins;
    Names preParseEnds;
    for (const SSkinModelElementRow& row : GetSkinModelElementTable())
    {
        ASSERT_NE(nullptr, row.builder) << row.name;
        EXPECT_TRUE(seen.insert(row.name).second) << row.name;
        EXPECT_EQ(row.builder, FindSkinModelElementBuilder(row.name)) << row.name;
        const SModelElementSteps steps = row.builder->Steps();
        for (auto [taken, names] : {std::pair{steps.begin, &begins}, std::pair{steps.end, &ends},
                                    std::pair{steps.preParse, &preParseBegins},
                                    std::pair{steps.preParseEnd, &preParseEnds}})
        {
            if (taken)
            {
                names->insert(row.name);
            }
        }
    }
    EXPECT_EQ(parsed, begins);
    EXPECT_EQ((Names{"MODEL", "COLLECTION", "FOREACH"}), ends);
    EXPECT_EQ(preParsed, preParseBegins);
    EXPECT_EQ((Names{"COLLECTION", "FOREACH"}), preParseEnds);
    EXPECT_EQ(nullptr, FindSkinModelElementBuilder("SKIN"));
    EXPECT_EQ(nullptr, FindSkinModelElementBuilder(nullptr));
}

} // namespace
