/*
 * Loads small skin descriptions that contain formula-driven params, curves and surfaces, then
 * checks the values, events and error texts that result. Most tests hand markup to the fixture's
 * m_Skin, look the built objects up by id, change a source param and read the formula again. Two
 * go below the parser: one connects sources to a CFormulaParam directly, the other calls Begin on
 * the builders with hand-made attributes. A separate CFormulaModel is used wherever errors must
 * not mix with those of another load.
 */
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/Builders/CurveAndSurfaceBuilders.h"
#include "Morvane/SkinEngine/Model/Builders/ParamBuilders.h"

#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureParamAnimation.h"
#include "Morvane/DataModel/CCurveFromParamOverTime.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/SkinEngine/Model/CFormulaParam.h"

#include "SkinEngine/SkinFormulaModelFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/CTestClock.h"
#include "Support/EventLog.h"
#include "Support/ManualTimerProvider.h"
#include "Support/SmallStack.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

using ModelBuilders::CFormulaCurveBuilder;
using ModelBuilders::CFormulaParamBuilder;
using ModelBuilders::CFormulaSurfaceBuilder;
using DataModel::Objects::CCaptureParam;

// A constant formula needs no source: 2*3 reads 6 straight after the load, and the empty error
// list shows that no name lookup failed. The max of 10 comes from the markup and lies above the
// result.
TEST_F(CSkinModelFormulaElementsTest, AFormulaWithoutNamesReadsAtOnceAndBindsNothing)
{
    ASSERT_TRUE(m_Skin.Parse("<FORMULA_PARAM id='f' formula='2*3' max='10' exposed='true'/>"));
    ModelDynamicObjects::ConstParam* f = ReadOnlyParam(m_Skin.m_Model, "f");
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->GetValue(), 6.0);
    EXPECT_DOUBLE_EQ(f->GetInfo().GetMax(), 10.0);
    EXPECT_TRUE(m_Skin.Errors().empty());
}

// Watches are attached after the first read, so the log holds only what the later source changes
// cause.
TEST_F(CSkinModelFormulaElementsTest, AFormulaFollowsItsParametersWithOneChangePerSourceChange)
{
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='a' max='10' default='1'/><PARAM id='b' max='10' default='2'/>"
                             "<FORMULA_PARAM id='f' formula='a+b' exposed='true'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    ModelDynamicObjects::ConstParam* f = ReadOnlyParam(m_Skin.m_Model, "f");
    ModelDynamicObjects::Param* a = WritableParam(m_Skin.m_Model, "a");
    ModelDynamicObjects::Param* b = WritableParam(m_Skin.m_Model, "b");
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->GetValue(), 3.0);
    Tests::CEventLog events;
    events.Watch(f->GetValueChangedEvent(), "value");
    events.Watch(f->GetBeginCaptureEvent(), "begin");
    events.Watch(f->GetEndCaptureEvent(), "end");
    // Only a changes, so the sum goes from 1+2 to 5+2, and the log must hold exactly one value
    // event.
    a->SetValue(5);
    // Take also empties the log: the gesture check further down expects only begin and end,
    // without this value event.
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_DOUBLE_EQ(f->GetValue(), 7.0);

    // Overlapping gestures of both sources make one gesture of the formula, which never reads captured.
    a->BeginCapture();
    // b begins before a ends, so the gestures overlap. The formula reports begin once for the
    // first and end once when none is left; a plain relay of both sources would log four events.
    b->BeginCapture();
    EXPECT_FALSE(f->IsCaptured());
    a->EndCapture();
    b->EndCapture();
    EXPECT_EQ(events.Take(), (Strings{"begin", "end"}));
    EXPECT_FALSE(f->IsCaptured());
}

// Works on CFormulaParam without a parser, because the same name has to be connected to two
// different sources.
TEST_F(CSkinModelFormulaElementsTest, ANameBoundTwiceKeepsTheLastBinding)
{
    CCaptureParam first;
    CCaptureParam second;
    // Declared after its sources, so that it lets go of them first.
    CFormulaParam f(Math::BuildParametrizedFunctionFromFormula("a*2"));
    // Both ranges are widened before any value is set, so that 10 and 20 fit within them.
    first.GetInfo().SetMax(100);
    second.GetInfo().SetMax(100);
    first.SetValue(3);
    second.SetValue(4);
    f.ConnectParam("a", first);
    f.ConnectParam("a", second);
    EXPECT_DOUBLE_EQ(f.GetValue(), 8.0);
    // The replaced source must have no effect: were it still bound, the formula would read 10*2 =
    // 20 instead of staying at 4*2 = 8.
    first.SetValue(10);
    EXPECT_DOUBLE_EQ(f.GetValue(), 8.0);
    second.SetValue(20);
    EXPECT_DOUBLE_EQ(f.GetValue(), 40.0);
}

// One name syntax covers different kinds of source: c(4) calls a curve, gain reads a param, and t,
// u and v are the formula's own variables, named by attributes.
TEST_F(CSkinModelFormulaElementsTest, FormulaNamesBindByKind)
{
    ASSERT_TRUE(m_Skin.Parse("<CURVE id='c' y_default='0.5' y_max='10'/>"
                             "<FORMULA_PARAM id='f' formula='c(4) * 2' exposed='true'/>"
                             "<PARAM id='gain' max='10' default='3'/>"
                             "<FORMULA_CURVE id='fc' formula='t * gain' variable='t' exposed='true'/>"
                             "<FORMULA_SURFACE id='fs' formula='u * v * gain' x_variable='u' y_variable='v'"
                             " z_max='1000' exposed='true'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    // The curve has no points, so c(4) yields its default 0.5, and doubling gives 1.
    EXPECT_DOUBLE_EQ(ReadOnlyParam(m_Skin.m_Model, "f")->GetValue(), 1.0);
    ModelDynamicObjects::ConstCurve* curve = m_Skin.Curve("fc");
    ModelDynamicObjects::ConstSurface* surface = m_Skin.Surface("fs");
    ASSERT_NE(curve, nullptr);
    ASSERT_NE(surface, nullptr);
    // With gain at 3, the curve at t=2 gives 2*3 = 6 and the surface at (2, 5) gives 2*5*3 = 30.
    EXPECT_DOUBLE_EQ(curve->GetValue().GetValue(2), 6.0);
    EXPECT_DOUBLE_EQ(surface->GetValue().GetValue(2, 5), 30.0);
    EXPECT_DOUBLE_EQ(surface->GetInfo().GetZInfo().GetMax(), 1000.0);

    Tests::CEventLog events;
    events.Watch(surface->GetValueChangedEvent(), "surface");
    // Changing gain to 1 must reach both objects: the surface announces it once, and fresh reads
    // give 2*1 = 2 and 2*5*1 = 10.
    WritableParam(m_Skin.m_Model, "gain")->SetValue(1);
    EXPECT_EQ(events.Take(), Strings{"surface"});
    EXPECT_DOUBLE_EQ(curve->GetValue().GetValue(2), 2.0);
    EXPECT_DOUBLE_EQ(surface->GetValue().GetValue(2, 5), 10.0);
}

TEST_F(CSkinModelFormulaElementsTest, FormulaFailuresAndUnreferencedFormulas)
{
    using Builder = const ISkinModelElementBuilder*;
    // The builders are named locals because the table below stores their addresses, which must
    // stay valid through the loop.
    const CFormulaParamBuilder formulaParam;
    const CFormulaCurveBuilder formulaCurve;
    const CFormulaSurfaceBuilder formulaSurface;
    // A null m_Id leaves the id attribute out altogether, while "" sets it to an empty text; both
    // must end in the same kind of message.
    struct Case
    {
        Builder m_Builder;
        const char* m_Id;
        const char* m_Formula;
        const char* m_Message;
    };
    const Case cases[] = {
        {&formulaParam, nullptr, "1", "Cannot create param, id field is empty."},
        {&formulaParam, "f", "1+", "Cannot create param, invalid formula."},
        {&formulaCurve, "", "x", "Cannot create curve, id field is empty."},
        {&formulaCurve, "c", "x*(", "Cannot create curve, invalid formula."},
        {&formulaSurface, nullptr, "x*y",
         "Cannot create surface, id field is empty."},
        {&formulaSurface, "s", ")", "Cannot create surface, invalid formula."},
    };
    // A new model per case keeps the error lists apart, so each can be compared with exactly one
    // message. Rows that test the id carry a well-formed formula, leaving the id as the sole
    // reason to fail.
    for (const Case& c : cases)
    {
        // Called without the pre-parse, which reports a broken formula on its own; nobody refers to the id.
        CFormulaModel skin;
        Containers::CNamedAttributes attributes = Attributes({{"formula", c.m_Formula}});
        if (c.m_Id != nullptr)
        {
            attributes.SetValue("id", c.m_Id);
        }
        EXPECT_FALSE(c.m_Builder->Begin(skin.m_Factory->Context(), attributes)) << c.m_Message;
        EXPECT_EQ(skin.Errors(), Strings{c.m_Message});
    }

    // Nobody names f: it is not built, and its name is never looked up.
    ASSERT_TRUE(m_Skin.Parse("<FORMULA_PARAM id='f' formula='missing * 2'/>"
                             "<FORMULA_CURVE id='c' formula='x * missing'/>"));
    EXPECT_EQ(m_Skin.Find("f"), nullptr);
    EXPECT_EQ(m_Skin.Find("c"), nullptr);
    EXPECT_TRUE(m_Skin.Errors().empty());
}

// Formula length must not turn into stack depth: a parse, bind or teardown that recursed once per
// term could overflow the small stack.
TEST_F(CSkinModelFormulaElementsTest, AFormulaOfAnyLengthLoadsOrIsRefusedOnASmallStack)
{
    // Joins the given number of a's with plus signs, so chain(3) is "a+a+a". With a at 1 the sum
    // equals the number of terms.
    const auto chain = [](int terms)
    {
        std::string text = "a";
        for (int i = 1; i < terms; ++i)
        {
            text += "+a";
        }
        return text;
    };
    const std::string model =
        "<PARAM id='a' max='10' default='1'/><FORMULA_PARAM id='f' max='100000' formula='";
    // Ten thousand terms are within the length a formula may have; a million are not.
    const std::string longFormula = model + chain(10000) + "' exposed='true'/>";
    const std::string hugeFormula = model + chain(1000000) + "' exposed='true'/>";
    // Each flag starts at the opposite of the expected result, so a lambda that never ran would
    // fail the test.
    bool longLoaded = false;
    bool hugeLoaded = true;
    CFormulaModel huge;
    // Only the refused formula writes a diagnostic: a sanitizer's report on the other stays in sight.
    Tests::RunOnSmallStack([&] { longLoaded = m_Skin.Parse(longFormula); });
    testing::internal::CaptureStderr();
    Tests::RunOnSmallStack([&] { hugeLoaded = huge.Parse(hugeFormula); });
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(longLoaded) << ::testing::PrintToString(m_Skin.Errors());
    ModelDynamicObjects::ConstParam* f = ReadOnlyParam(m_Skin.m_Model, "f");
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->GetValue(), 10000.0);
    // Every one of the ten thousand names follows its source.
    WritableParam(m_Skin.m_Model, "a")->SetValue(2);
    // Ten thousand terms at 2 make 20000, which the formula's max of 100000 leaves room for.
    EXPECT_DOUBLE_EQ(f->GetValue(), 20000.0);

    EXPECT_FALSE(hugeLoaded);
    const Strings errors = huge.Errors();
    // Stops here when the list is empty, since front() needs at least one entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "f: cannot create object (invalid formula)");
    EXPECT_EQ(ReadOnlyParam(huge.m_Model, "f"), nullptr);
    // The refusal must also explain itself on stderr. Only the first 400 characters are printed on
    // failure, as the output could be very long.
    EXPECT_NE(diagnostics.find("longer than"), std::string::npos) << diagnostics.substr(0, 400);
}

// Two failures with different outcomes: a refused load_file_types attribute makes Parse return
// false yet leaves f in the model, whereas an id already taken by a PARAM refuses the formula
// itself.
TEST_F(CSkinModelFormulaElementsTest, AFormulaParamFailsWithItsInformationOrItsRegistration)
{
    EXPECT_FALSE(m_Skin.Parse("<FORMULA_PARAM id='f' formula='1' load_file_types='*.wav' exposed='true'/>"));
    EXPECT_NE(ReadOnlyParam(m_Skin.m_Model, "f"), nullptr);

    CFormulaModel duplicate;
    EXPECT_FALSE(
        duplicate.Parse("<PARAM id='f' exposed='true'/><FORMULA_PARAM id='f' formula='g' exposed='true'/>"
                        "<PARAM id='g' exposed='true'/>"));
    // The refused formula queued no binding, so g was never looked up as its source.
    for (const std::string& error : duplicate.Errors())
    {
        EXPECT_EQ(error.find("g:"), std::string::npos) << error;
    }
}

} // namespace
} // namespace SkinModelFactoryTest
