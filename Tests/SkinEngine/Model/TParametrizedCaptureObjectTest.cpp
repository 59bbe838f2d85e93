/*
 * Checks curves and surfaces whose formulas use parameters or curves of the model by name. The
 * formula object is built first, then Link queues its connect commands and BuildModel runs them;
 * after that a change in a source reaches the formula and raises its value event. CEventLog notes
 * the watched events by label, and Take returns and empties the list. Tests that call Watch after
 * Link therefore leave out whatever the binding itself raised.
 */
#include "Morvane/SkinEngine/Model/TParametrizedCaptureObject.h"

#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/Math/FormulaBuilders.h"
#include "Support/EventLog.h"

namespace SkinModelFactoryTest
{
namespace
{
using Morvane::Tests::CEventLog;
using Objects = std::vector<Runtime::IDynamicObject*>;

class ParametrizedCaptureObjectTest : public SkinModelFactoryFixture
{
protected:
    DataModel::Objects::CCaptureParam& Param(const char* id, double value)
    {
        auto& param = AddParam(m_Model, id);
        // The range is set before the value, so that test values such as -1 and 50 lie inside it.
        param.GetInfo().SetMin(-100);
        param.GetInfo().SetMax(100);
        param.SetValue(value);
        return param;
    }

    // A curve source published under the id; the model owns it.
    DataModel::Objects::CCaptureCurve& Curve(const char* id, const char* formula)
    {
        auto curve = std::make_unique<DataModel::Objects::CCaptureCurve>(
            Math::BuildCurveFromFormula(formula, "x"), true);
        // Taken before the pointer is moved away. The move changes the owner, not the object's
        // address, so the reference stays good while the model keeps the curve.
        DataModel::Objects::CCaptureCurve& published = *curve;
        m_OwnIds.AddId(id);
        // EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(
            m_Model.AddCurve(id, std::unique_ptr<SkinModelCurve::Object>(std::move(curve)), &m_OwnIds));
        return published;
    }

    // The commands the formula builders queue, run by the linking phase.
    template <class Owner>
    bool Link(Owner& owner)
    {
        // This only queues the commands. Nothing is bound until BuildModel runs them, and its
        // result is false if a name was not found.
        AddFormulaConnectCommands(*m_Factory, m_Model.GetAllObjects(), owner);
        return m_Factory->BuildModel();
    }

    static std::unique_ptr<CFormulaCurve> FormulaCurve(const char* formula)
    {
        // Only "x" is declared as the variable; the other names in the formula are left for the
        // connect commands to bind.
        return std::make_unique<CFormulaCurve>(Math::BuildParametrizedCurveFromFormula(formula, "x"));
    }
};

TEST_F(ParametrizedCaptureObjectTest, ACurveFollowsItsParameterWithOneEventPerChange)
{
    auto& gain = Param("gain", 2);
    auto curve = FormulaCurve("x * gain + gain");
    CEventLog events;
    ASSERT_TRUE(Link(*curve));
    // 3 * 2 + 2 = 8, and with gain at 5 below, 3 * 5 + 5 = 20.
    EXPECT_EQ(curve->GetValue().GetValue(3), 8);
    events.Watch(curve->GetValueChangedEvent(), "value");

    // The formula uses gain twice, yet one change may raise only one event.
    gain.SetValue(5);
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_EQ(curve->GetValue().GetValue(3), 20);
    // The shown function is the formula's own expression, never a copy.
    EXPECT_EQ(&curve->GetValue(), curve->GetParametrizedFunction().GetFunction());
}

TEST_F(ParametrizedCaptureObjectTest, ASurfaceFollowsItsParameterTheSameWay)
{
    auto& gain = Param("gain", 2);
    CFormulaSurface surface(Math::BuildParametrizedSurfaceFromFormula("x * y * gain", "x", "y"));
    CEventLog events;
    ASSERT_TRUE(Link(surface));
    // 2 * 3 * 2 = 12, and -6 once gain is -1.
    EXPECT_EQ(surface.GetValue().GetValue(2, 3), 12);
    events.Watch(surface.GetValueChangedEvent(), "value");

    gain.SetValue(-1);
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_EQ(surface.GetValue().GetValue(2, 3), -6);
}

TEST_F(ParametrizedCaptureObjectTest, CaptureGesturesOfTheSourcesArePassedOnOnce)
{
    auto& a = Param("a", 1);
    auto& b = Param("b", 1);
    // The gesture starts before the curve is linked, so binding must notice a capture already
    // under way and raise "begin" for it.
    a.BeginCapture();
    auto curve = FormulaCurve("x * a * b");
    CEventLog events;
    events.Watch(curve->GetBeginCaptureEvent(), "begin");
    events.Watch(curve->GetEndCaptureEvent(), "end");

    ASSERT_TRUE(Link(*curve));
    EXPECT_EQ(events.Take(), Strings{"begin"});
    // b joins while a is still held, and b is still held when a ends. At least one source stays
    // captured throughout, so neither step raises an event.
    b.BeginCapture();
    a.EndCapture();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_FALSE(curve->IsCaptured());
    b.EndCapture();
    EXPECT_EQ(events.Take(), Strings{"end"});

    // Only a gesture on the curve itself sets its own flag.
    curve->BeginCapture();
    EXPECT_TRUE(curve->IsCaptured());
    // The count covers captured sources only, so the curve's own gesture leaves it at 0.
    EXPECT_EQ(curve->GetCaptureCount(), 0);
}

TEST_F(ParametrizedCaptureObjectTest, DisconnectForgetsACaptureAndStopsFollowing)
{
    auto& gain = Param("gain", 2);
    auto curve = FormulaCurve("x * gain");
    CEventLog events;
    ASSERT_TRUE(Link(*curve));
    events.Watch(curve->GetValueChangedEvent(), "value");
    events.Watch(curve->GetEndCaptureEvent(), "end");
    gain.BeginCapture();
    EXPECT_EQ(curve->GetCaptureCount(), 1);

    // Drops the held capture without an "end" event, and the later EndCapture of gain raises none
    // either.
    curve->Disconnect();
    EXPECT_EQ(curve->GetCaptureCount(), 0);
    gain.SetValue(7);
    gain.EndCapture();
    EXPECT_TRUE(events.Take().empty());
    // Still 1 * 2: the last value before the disconnect stays, and the 7 does not arrive.
    EXPECT_EQ(curve->GetValue().GetValue(1), 2);
}

TEST_F(ParametrizedCaptureObjectTest, ACurveSourceHandsACopyOfItsFunction)
{
    auto& shape = Curve("shape", "2 * x");
    auto curve = FormulaCurve("shape(x) + 1");
    CEventLog events;
    ASSERT_TRUE(Link(*curve));
    // 2 * 3 + 1 = 7; with the new shape below it is 3 * 3 + 1 = 10.
    EXPECT_EQ(curve->GetValue().GetValue(3), 7);
    events.Watch(curve->GetValueChangedEvent(), "value");

    const std::unique_ptr<Math::IFunction> square(Math::BuildCurveFromFormula("x * x", "x"));
    shape.SetValue(*square);
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_EQ(curve->GetValue().GetValue(3), 10);
}

TEST_F(ParametrizedCaptureObjectTest, UnknownNamesBindSilentlyAndRebindingReplaces)
{
    auto& gain = Param("gain", 2);
    auto& other = Param("other", 3);
    auto& stranger = Param("stranger", 4);
    auto curve = FormulaCurve("x * gain");
    CEventLog events;
    ASSERT_TRUE(Link(*curve));
    events.Watch(curve->GetValueChangedEvent(), "value");

    // The formula has no such name, so this call binds nothing and a later change of stranger
    // raises no event.
    curve->ConnectParam("nothing", stranger);
    stranger.SetValue(9);
    EXPECT_TRUE(events.Take().empty());
    // A curve of that name is not a parameter of the formula either.
    curve->ConnectCurve("gain", Curve("shape", "x"));
    EXPECT_TRUE(events.Take().empty());

    // Rebinding takes effect at once: the event comes without any change of other, and the value
    // is 1 * 3.
    curve->ConnectParam("gain", other);
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_EQ(curve->GetValue().GetValue(1), 3);
    // The former source must be let go, or this change would raise an event and overwrite the 3.
    gain.SetValue(50);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(curve->GetValue().GetValue(1), 3);
}

TEST_F(ParametrizedCaptureObjectTest, AMissingSourceLeavesItsPlaceholderAndFailsTheBuild)
{
    Param("gain", 2);
    auto curve = FormulaCurve("x * gain * missing");
    CEventLog events;
    EXPECT_FALSE(Link(*curve));
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kError),
                      "missing: Unknown identifier (object does not exist)."),
              1);
    events.Watch(curve->GetValueChangedEvent(), "value");
    // The command for gain ran although the one for "missing" failed, so the formula still follows
    // gain.
    WritableParam(m_Model, "gain")->SetValue(4);
    EXPECT_EQ(events.Take(), Strings{"value"});
}

TEST_F(ParametrizedCaptureObjectTest, AValueSetThroughTheBaseReplacesTheShownFunction)
{
    auto& gain = Param("gain", 2);
    auto curve = FormulaCurve("x * gain");
    CEventLog events;
    ASSERT_TRUE(Link(*curve));
    const std::unique_ptr<Math::IFunction> flat(Math::BuildCurveFromFormula("5", "x"));
    curve->SetValue(*flat);
    EXPECT_EQ(curve->GetValue().GetValue(1), 5);
    // The curve shows a function of its own, not the caller's object, which the test goes on
    // owning.
    EXPECT_NE(&curve->GetValue(), flat.get());
    events.Watch(curve->GetValueChangedEvent(), "value");

    gain.SetValue(3);
    // The event still comes although the shown value stays 5, so a listener cannot take it as
    // proof of a new value.
    EXPECT_EQ(events.Take(), Strings{"value"});
    EXPECT_EQ(curve->GetValue().GetValue(1), 5);
    // The formula underneath keeps following its parameter, 1 * 3 = 3, while GetValue shows the
    // function that was set.
    EXPECT_EQ(curve->GetParametrizedFunction().GetFunction()->GetValue(1), 3);
}

} // namespace
} // namespace SkinModelFactoryTest
