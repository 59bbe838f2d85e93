// The parameter and the string edit boxes, typed into as a user does.

#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringEditBox.h"

#include "ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Morvane::DataModel::GUIWidgets::CGUISysStringEditBox;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::CLoggingString;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

class CGUISysTextEditBoxTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    void Place(Morvane::GUI::Widgets::CTextEditBoxBase& box)
    {
        box.SetPosition(C2DPoint(10, 10));
        ASSERT_TRUE(box.Create(&m_Host));
    }

    static NSTextField* Field(Morvane::GUI::IWidget& box)
    {
        return static_cast<NSTextField*>(box.GetNativeHandle());
    }
    static std::string Shown(Morvane::GUI::IWidget& box) { return Field(box)->stringValue()->UTF8String(); }

    CLoggingParam m_Param{Real, 20.0, 1000.0, 100.0, "Frequency", "Hz"};
};

TEST_F(CGUISysTextEditBoxTest, TheParameterBoxWritesTheClampedValueOnceWhenEditingEnds)
{
    // Return and Tab both end the editing, so the same steps must give the same log for either
    // key.
    for (char32_t key : {Input::Return, Input::Tab})
    {
        SCOPED_TRACE(key == Input::Return ? "Return" : "Tab");
        // The first pass leaves the parameter at its maximum. It is set back, and the log of that
        // is dropped, so that both passes start alike.
        m_Param.SetValue(100.0);
        m_Param.Take();
        CGUISysParamTextEditBox box(&m_Param);
        Place(box);
        EXPECT_EQ("100.00 Hz", Shown(box));

        Input::Click(Field(box));
        Input::Type("2000");
        // An incomplete number is never parsed: the gesture is open, nothing is written.
        EXPECT_EQ(Writes{"begin"}, m_Param.Take());
        Input::Press(key);
        // 2000 lies above the maximum and is clamped to 1000 before the write, so the parameter
        // receives one value and it is in range.
        EXPECT_EQ((Writes{"=1000", "end"}), m_Param.Take());
        // The field is rewritten from the stored value; the typed "2000" does not stay.
        EXPECT_EQ("1000.00 Hz", Shown(box));
        // Keeps the click of the next pass from counting as the second half of a double click.
        World::Advance(1000);
    }
}

TEST_F(CGUISysTextEditBoxTest, AnUnboundParameterBoxShowsNothingAndWritesNothingUntilItIsBound)
{
    CGUISysParamTextEditBox box;
    Place(box);
    EXPECT_EQ("", Shown(box));
    Input::Click(Field(box));
    Input::Type("500");
    Input::Press(Input::Return);
    // The unbound box accepts the keys, but nothing reaches the parameter, not even the start of a
    // gesture.
    EXPECT_EQ(Writes{}, m_Param.Take());

    // Binding an existing box is enough to fill its field; no redraw is asked for.
    box.GetTextControl().Connect(&m_Param);
    EXPECT_EQ("100.00 Hz", Shown(box));
    // A fresh edit: after Return the field would keep editing with the caret where the click puts it.
    m_Window->makeFirstResponder(m_Window);
    World::Advance(1000);
    Input::Click(Field(box));
    Input::Type("500");
    Input::Press(Input::Return);
    EXPECT_EQ((Writes{"begin", "=500", "end"}), m_Param.Take());
}

TEST_F(CGUISysTextEditBoxTest, TheStringBoxWritesAtEveryKeystroke)
{
    CLoggingString string("start");
    std::vector<std::string> seen;
    // Reads the string inside the change event, so it records the text as other observers of the
    // string would find it at that moment.
    CFunctionCommand observer([&] { seen.emplace_back(string.GetValue()); });
    string.GetValueChangedEvent().Connect(&observer);
    {
        CGUISysStringEditBox box(&string);
        Place(box);
        EXPECT_EQ("start", Shown(box));
        Input::Click(Field(box));
        Input::Type("abc");
        // The first entry is "a" and not "starta": the click that starts the edit selects the old
        // text, and the first key replaces it.
        EXPECT_EQ((std::vector<std::string>{"a", "ab", "abc"}), seen);
        Input::Press(Input::Return);
        // The gesture ends with the editing, not with the last keystroke.
        EXPECT_FALSE(string.IsCaptured());
        // The string set elsewhere shows in the field.
        string.SetValue("other");
        EXPECT_EQ("other", Shown(box));
    }
    // The observer is destroyed before the string, so it is taken off the event first.
    string.GetValueChangedEvent().DisconnectAll(&observer);
}

TEST_F(CGUISysTextEditBoxTest, AnUnboundStringBoxShowsNothingAndWritesNothing)
{
    CLoggingString string("start");
    CGUISysStringEditBox box;
    Place(box);
    EXPECT_EQ("", Shown(box));
    Input::Click(Field(box));
    Input::Type("x");
    Input::Press(Input::Return);
    // The string exists already but is not connected yet, so the typed text has nowhere to go.
    EXPECT_EQ(Writes{}, string.Take());
    box.GetStringControl().Connect(&string);
    EXPECT_EQ("start", Shown(box));
}

} // namespace
