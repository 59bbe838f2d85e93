/*
 * Parses small skin texts that hold curve, surface, recorder and value parameter elements, then
 * looks the finished objects up by id and checks their start values, axis ranges, names, paused
 * states and error texts. The fixture's m_Skin carries the first skin of a test, and a test that
 * needs further skins builds a separate CFormulaModel for each, so that ids and logged errors do
 * not mix.
 */
#include "Morvane/DataModel/CCurveFromParamOverTime.h"

#include "SkinEngine/SkinFormulaModelFixture.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

// With no other source of values, the default of the last axis is the value at the points read:
// y_default='0.5' comes back at x = 0 and x = 7, and z_default='2' at (3, -1).
TEST_F(CSkinModelFormulaElementsTest, CurvesAndSurfacesStartAsTheirLastAxisDefault)
{
    ASSERT_TRUE(
        m_Skin.Parse("<CURVE id='c' name='Curve' x_max='10' y_max='1' y_default='0.5' exposed='true'/>"
                     "<SURFACE id='s' z_max='5' z_default='2' exposed='true'/>"));
    ModelDynamicObjects::ConstCurve* curve = m_Skin.Curve("c");
    ModelDynamicObjects::ConstSurface* surface = m_Skin.Surface("s");
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(surface, nullptr);
    EXPECT_DOUBLE_EQ(curve->GetValue().GetValue(0), 0.5);
    EXPECT_DOUBLE_EQ(curve->GetValue().GetValue(7), 0.5);
    EXPECT_DOUBLE_EQ(curve->GetInfo().GetXInfo().GetMax(), 10.0);
    EXPECT_STREQ(curve->GetInfo().GetName(), "Curve");
    EXPECT_DOUBLE_EQ(surface->GetValue().GetValue(3, -1), 2.0);
}

// Recorder r leaves out duration_ms and paused, so it shows the defaults of 5000 ms and running,
// while q sets both. The paused state is read twice, from the recorder and from the parameter
// "<id>.paused", which holds 1 for paused and 0 for running.
TEST_F(CSkinModelFormulaElementsTest, RecordersTakeTheirDurationPausedStateAndSource)
{
    ASSERT_TRUE(
        m_Skin.Parse("<PARAM id='p' max='1'/>"
                     "<CURVE_FROM_PARAM_OVER_TIME id='r' param_id='p' name='Rec' comment='c'"
                     " exposed='true'/>"
                     "<CURVE_FROM_PARAM_OVER_TIME id='q' param_id='p' paused='true' duration_ms='800'"
                     " exposed='true'/>"
                     "<SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='r' paused='true' exposed='true'/>"
                     "<REQUIRED_OBJECTS object_ids='q.paused;r.paused;s.paused'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    // The cast gives null both for an id that was not found and for a curve of another type, so
    // the assertions below cover both before the pointers are used.
    auto* r = dynamic_cast<DataModel::Objects::CCurveFromParamOverTime*>(m_Skin.Curve("r"));
    auto* q = dynamic_cast<DataModel::Objects::CCurveFromParamOverTime*>(m_Skin.Curve("q"));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(r->GetDuration(), 5000);
    EXPECT_EQ(q->GetDuration(), 800);
    EXPECT_STREQ(r->GetInfo().GetName(), "Rec");
    EXPECT_STREQ(r->GetInfo().GetComment(), "c");
    EXPECT_FALSE(r->IsPaused());
    EXPECT_TRUE(q->IsPaused());
    EXPECT_DOUBLE_EQ(ReadOnlyParam(m_Skin.m_Model, "q.paused")->GetValue(), 1.0);
    EXPECT_EQ(ValueText(*ReadOnlyParam(m_Skin.m_Model, "q.paused")), "paused");
    EXPECT_DOUBLE_EQ(ReadOnlyParam(m_Skin.m_Model, "r.paused")->GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(ReadOnlyParam(m_Skin.m_Model, "s.paused")->GetValue(), 1.0);
    // Bound to its parameter, the recorder takes the parameter's range as its Y axis.
    EXPECT_DOUBLE_EQ(r->GetInfo().GetYInfo().GetMax(), 1.0);
}

// A failed parse does not mean an empty model: v is still created and bound to its curve, although
// its x parameter is missing.
TEST_F(CSkinModelFormulaElementsTest, ValueParamsBindWhatTheyNameUpToTheFirstMissingId)
{
    // Here x_param_id is left out altogether, which gives the "id field is missing" error.
    EXPECT_FALSE(m_Skin.Parse("<CURVE id='c' y_max='10' y_default='4'/>"
                              "<CURVE_VALUE_PARAM id='v' curve_id='c' exposed='true'/>"));
    ASSERT_FALSE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.Errors()[0], "Cannot create curve, an id field is missing.");
    ModelDynamicObjects::ConstParam* v = ReadOnlyParam(m_Skin.m_Model, "v");
    ASSERT_NE(v, nullptr);
    // The curve was bound at linking: the value parameter took its Y axis.
    EXPECT_DOUBLE_EQ(v->GetInfo().GetMax(), 10.0);

    CFormulaModel empty;
    // An x_param_id that is present but empty is looked up like any other id, so the error has
    // nothing in front of its colon.
    EXPECT_FALSE(empty.Parse("<CURVE id='c'/><CURVE_VALUE_PARAM id='v' curve_id='c' x_param_id=''"
                             " exposed='true'/>"));
    EXPECT_EQ(empty.Errors(), (Strings{": Unknown identifier (object does not exist).",
                                       "Fatal error: model parsing failed"}));

    CFormulaModel surface;
    EXPECT_TRUE(surface.Parse("<SURFACE id='s' z_max='100'/><PARAM id='x' max='10' default='2'/>"
                              "<PARAM id='y' max='10' default='3'/>"
                              "<FORMULA_SURFACE id='f' formula='x*y' exposed='true'/>"
                              "<SURFACE_VALUE_PARAM id='v' surface_id='f' x_param_id='x' y_param_id='y'"
                              " exposed='true'/>"))
        << ::testing::PrintToString(Texts(surface.m_Log));
    // The surface x*y is read at the parameter defaults x = 2 and y = 3, which gives 6.
    EXPECT_DOUBLE_EQ(ReadOnlyParam(surface.m_Model, "v")->GetValue(), 6.0);
}

} // namespace
} // namespace SkinModelFactoryTest
