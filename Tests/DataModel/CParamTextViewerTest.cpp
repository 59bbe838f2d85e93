#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamControl.h"

#include "Support/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Morvane::DataModel::Controls::CParamControl;
using Morvane::DataModel::Controls::CParamTextControl;
using Morvane::DataModel::Controls::CParamTextViewer;
using Morvane::DataModel::Objects::Boolean;
using Morvane::DataModel::Objects::CCaptureParam;
using Morvane::DataModel::Objects::Integer;
using Morvane::DataModel::Objects::ParamType;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CEventLog;
using Events = std::vector<std::string>;

namespace
{

void Configure(CCaptureParam& param, ParamType type, double max, const char* unit, double value)
{
    param.GetInfo().SetType(type);
    param.GetInfo().SetMax(max);
    param.GetInfo().SetUnit(unit);
    param.SetValue(value);
}

// A real frequency parameter 0..1000 Hz at 440; real parameters show themselves with two decimals.
class CParamTextViewerTest : public testing::Test
{
protected:
    void SetUp() override { Configure(m_Param, Real, 1000.0, "Hz", 440.0); }

    CCaptureParam m_Param;
};

TEST_F(CParamTextViewerTest, ShowsTheParametersOwnTextAndItsUnit)
{
    CParamTextViewer viewer(&m_Param);
    EXPECT_STREQ("440.00 Hz", viewer.GetText());
    EXPECT_STREQ("440.00 Hz", viewer.GetValue());

    CEventLog events;
    events.Watch(viewer.GetTextChangedEvent(), "text");
    m_Param.SetValue(220.0);
    m_Param.GetInfo().SetUnit("kHz");
    EXPECT_EQ((Events{"text", "text"}), events.Take());
    EXPECT_STREQ("220.00 kHz", viewer.GetText());
    // Same text, no event.
    m_Param.GetInfo().SetUnit("kHz");
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(CParamTextViewerTest, TheNumberFormatComesOnceFromTheFirstParameter)
{
    struct Case
    {
        const char* m_Name;
        ParamType m_Type;
        double m_Value;
        const char* m_Text;
    };
    const Case cases[] = {
        {"real", Real, 440.0, "440.0 Hz"},
        {"integer", Integer, 3.0, "3 Hz"},
        {"boolean", Boolean, 1.0, "1 Hz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CCaptureParam param;
        Configure(param, c.m_Type, 1000.0, "Hz", c.m_Value);
        CParamTextViewer viewer(&param);
        // Changing the template re-formats at once.
        CEventLog events;
        events.Watch(viewer.GetTextChangedEvent(), "text");
        viewer.GetTextObject().SetTemplate("{value} {unit}");
        EXPECT_EQ((Events{"text"}), events.Take());
        EXPECT_STREQ(c.m_Text, viewer.GetText());
    }

    // Built without a parameter it keeps the real format for an integer connected later.
    CCaptureParam steps;
    Configure(steps, Integer, 10.0, nullptr, 3.0);
    CParamTextViewer viewer;
    viewer.GetTextObject().SetTemplate("{value}");
    viewer.Connect(&steps);
    EXPECT_STREQ("3.0", viewer.GetText());
}

TEST_F(CParamTextViewerTest, TypedTextIsClampedWrittenAndShownFormatted)
{
    struct Case
    {
        const char* m_Typed;
        double m_Value;
        const char* m_Text;
    };
    const Case cases[] = {
        {"500", 500.0, "500.00 Hz"},
        {"1500", 1000.0, "1000.00 Hz"},
        {"-3", 0.0, "0.00 Hz"},
        {"inf", 1000.0, "1000.00 Hz"},
        {"-inf", 0.0, "0.00 Hz"},
        // Not a value: nothing is written and the text returns to the value's.
        {"loud", 440.0, "440.00 Hz"},
        {"nan", 440.0, "440.00 Hz"},
        {"", 440.0, "440.00 Hz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Typed);
        m_Param.SetValue(440.0);
        CParamTextControl control(&m_Param);
        control.SetText(c.m_Typed);
        EXPECT_EQ(c.m_Value, m_Param.GetValue());
        EXPECT_STREQ(c.m_Text, control.GetText());
    }
}

TEST_F(CParamTextViewerTest, EveryTypedTextIsAnnouncedAndTheFormattedOneOnlyWhenItDiffers)
{
    struct Case
    {
        const char* m_Typed;
        int m_FirstEvents;
        int m_SecondEvents;
    };
    const Case cases[] = {
        // The write re-formats, then the typed text is announced; typed again, the value stays and
        // only the re-format differs from what was typed.
        {"500", 2, 2},
        {"440.00 Hz", 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Typed);
        m_Param.SetValue(440.0);
        CParamTextControl control(&m_Param);
        CEventLog events;
        events.Watch(control.GetTextChangedEvent(), "text");
        control.SetText(c.m_Typed);
        EXPECT_EQ(static_cast<size_t>(c.m_FirstEvents), events.Take().size());
        control.SetText(c.m_Typed);
        EXPECT_EQ(static_cast<size_t>(c.m_SecondEvents), events.Take().size());
    }
}

TEST_F(CParamTextViewerTest, WithoutAParameterTypingOnlyAnnounces)
{
    CParamTextControl control;
    CEventLog events;
    events.Watch(control.GetTextChangedEvent(), "text");
    control.SetText("12");
    EXPECT_EQ((Events{"text"}), events.Take());
    EXPECT_STREQ("12", control.GetText());
    control.SetText(control.GetText());
    EXPECT_STREQ("12", control.GetText());
    EXPECT_FALSE(control.IsCaptured());
    control.BeginCapture();
    EXPECT_FALSE(control.IsCaptured());
}

TEST_F(CParamTextViewerTest, TheCaptureStateIsTheParameters)
{
    CParamTextControl control(&m_Param);
    CEventLog events;
    events.Watch(control.GetBeginCaptureEvent(), "begin");
    events.Watch(control.GetEndCaptureEvent(), "end");
    control.BeginCapture();
    EXPECT_TRUE(m_Param.IsCaptured());
    EXPECT_TRUE(control.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ((Events{"begin", "end"}), events.Take());

    control.Disconnect();
    m_Param.BeginCapture();
    EXPECT_FALSE(control.IsCaptured());
    control.SetText("100");
    EXPECT_EQ(440.0, m_Param.GetValue());
    EXPECT_TRUE(events.Take().empty());
    m_Param.EndCapture();
}

// What a knob and the label under it see of one drag.
TEST_F(CParamTextViewerTest, AControlAndATextViewerSeeOneGestureInOrder)
{
    CParamControl control(&m_Param);
    CParamTextViewer label(&m_Param);
    CEventLog events;
    events.Watch(control.GetBeginCaptureEvent(), "control begin");
    events.Watch(control.GetEndCaptureEvent(), "control end");
    events.Watch(control.GetPositionChangedEvent(), "position");
    events.Watch(label.GetBeginCaptureEvent(), "label begin");
    events.Watch(label.GetEndCaptureEvent(), "label end");
    events.Watch(label.GetTextChangedEvent(), "label text");

    struct Step
    {
        const char* m_Name;
        std::function<void()> m_Action;
        Events m_Events;
    };
    const Step steps[] = {
        {"begin", [&] { control.BeginCapture(); }, {"control begin", "label begin"}},
        {"move", [&] { control.SetPosition(0.5); }, {"position", "label text"}},
        {"same value", [&] { control.SetPosition(0.5); }, {}},
        {"reset", [&] { control.ResetToDefault(); }, {"position", "label text"}},
        {"end", [&] { control.EndCapture(); }, {"control end", "label end"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.m_Name);
        step.m_Action();
        EXPECT_EQ(step.m_Events, events.Take());
    }
    EXPECT_STREQ("0.00 Hz", label.GetText());
}

} // namespace
