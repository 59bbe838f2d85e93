// The fine-edit dialogs, opened as their owners open them and driven with injected keys and clicks.

#include "Morvane/DataModel/GUIWidgets/CGUISysFineEditDialog.h"

#include "ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Platform/AppKit/AppKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DSize;
using Morvane::DataModel::Controls::CParamControl;
using Morvane::DataModel::GUIWidgets::CGUISysFineEditDialog;
using Morvane::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using Morvane::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CLoggingParam;
using Morvane::Tests::CLoggingString;
using Morvane::Tests::Writes;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

// The tests read what a dialog does to its parameter from the log of m_Param: "begin" and "end"
// enclose a gesture, "=500" is a written value. Take() returns the entries since the last Take()
// and empties the log, so a call whose result is ignored just drops what opening the dialog has
// logged.
class CGUISysFineEditDialogTest : public Morvane::Tests::ModelWidgetTest
{
protected:
    // As the owners do: hidden, created over the host's window, placed clear of it (its content
    // spans x 100 to 500 and y 680 to 980 from the screen's top left), brought to front, shown.
    void Open(CGUISysFineEditDialog& dialog)
    {
        dialog.Show(false);
        ASSERT_TRUE(dialog.Create(static_cast<void*>(m_Window)));
        dialog.SetPosition(C2DPoint(700, 100));
        dialog.ShowTopmost();
        dialog.Show(true);
    }

    static NSWindow* Panel(CGUISysFineEditDialog& dialog)
    {
        return static_cast<NSWindow*>(dialog.GetNativeHandle());
    }
    static NSTextField* Field(CGUISysFineEditDialog& dialog)
    {
        return static_cast<NSTextField*>(dialog.GetEditBox().GetNativeHandle());
    }
    static std::string Shown(CGUISysFineEditDialog& dialog)
    {
        return Field(dialog)->stringValue()->UTF8String();
    }

    // A click on the host's window, which takes the key status from the panel.
    void ClickElsewhere()
    {
        // Time passes first, so that this click does not pair up with an earlier one as a double
        // click.
        World::Advance(1000);
        Input::Click(Input::At(ViewOf(m_Host), 200, 150));
    }

    // Declared before m_Control, which is given its address and is therefore destroyed first.
    CLoggingParam m_Param{Real, 20.0, 1000.0, 100.0, "Frequency", "Hz"};
    CParamControl m_Control{&m_Param};
};

TEST_F(CGUISysFineEditDialogTest, OpensAFocusedUtilityPanelTitledWithTheParameterInOneGesture)
{
    CGUISysParamFineEditDialog dialog(&m_Control);
    Open(dialog);
    NSWindow* panel = Panel(dialog);
    ASSERT_NE(nil, panel);
    EXPECT_TRUE(panel->isKindOfClass(NSPanel::class_()));
    EXPECT_EQ(17U, panel->styleMask());
    EXPECT_STREQ("Frequency", panel->title()->UTF8String());
    EXPECT_EQ(YES, panel->isKeyWindow());
    EXPECT_EQ(110, dialog.GetEditBox().GetSize().GetWidth());
    EXPECT_EQ("100.00 Hz", Shown(dialog));
    // A text field has a current editor only while it is being edited. That shared editor, not the
    // field itself, is then the window's first responder, so focus is checked on it.
    NSText* editor = Field(dialog)->currentEditor();
    ASSERT_NE(nil, editor);
    EXPECT_EQ(static_cast<NSResponder*>(editor), panel->firstResponder());
    // "100.00 Hz" has nine characters, so a selection of nine covers the whole text and the first
    // typed key replaces it.
    EXPECT_EQ(9U, editor->selectedRange().length);
    // Opening alone starts the gesture; no value is written by it.
    EXPECT_EQ(Writes{"begin"}, m_Param.Take());
    EXPECT_TRUE(m_Control.IsCaptured());
    dialog.DestroyNative();
}

TEST_F(CGUISysFineEditDialogTest, ReturnWritesTheTypedValueEndsTheGestureAndCloses)
{
    CGUISysParamFineEditDialog dialog(&m_Control);
    Open(dialog);
    m_Param.Take();
    Input::Type("500");
    // Typing leaves the parameter untouched; the number is written when Return ends the editing.
    EXPECT_EQ(Writes{}, m_Param.Take());
    Input::Press(Input::Return);
    EXPECT_EQ((Writes{"=500", "end"}), m_Param.Take());
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(m_Control.IsCaptured());
}

TEST_F(CGUISysFineEditDialogTest, EscapeCloses)
{
    CGUISysParamFineEditDialog dialog(&m_Control);
    Open(dialog);
    m_Param.Take();
    Input::Press(Input::Escape);
    EXPECT_FALSE(dialog.IsCreated());
    // Nothing was typed, so the log holds the end of the gesture without a value before it.
    EXPECT_EQ(Writes{"end"}, m_Param.Take());
}

TEST_F(CGUISysFineEditDialogTest, LosingTheKeyStatusClosesAtTheNextTurnOnly)
{
    CGUISysParamFineEditDialog dialog(&m_Control);
    Open(dialog);
    m_Param.Take();
    std::vector<bool> openAtKeyChange;
    // Notes whether the dialog still exists at the moment the focus change is announced.
    CFunctionCommand listener([&] { openAtKeyChange.push_back(dialog.IsCreated()); });
    dialog.GetFocusChangedEvent().Connect(&listener);
    ClickElsewhere();
    // The listener is a local of this test, so it is taken off the event before it goes out of
    // scope.
    dialog.GetFocusChangedEvent().DisconnectAll(&listener);
    // One announcement, with the dialog still created: the close is posted and runs after the
    // event. Closing inside the event would destroy the panel under the listeners still being
    // called.
    EXPECT_EQ(std::vector<bool>{true}, openAtKeyChange);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(Writes{"end"}, m_Param.Take());
}

TEST_F(CGUISysFineEditDialogTest, TheFieldFollowsTheControlToAnotherParameter)
{
    CLoggingParam other(Real, 0.0, 10.0, 5.0, "Depth", "dB");
    CGUISysParamFineEditDialog dialog(&m_Control);
    Open(dialog);
    // Binds the control to another parameter while the dialog is open. The field shows the new
    // value at once, and the gesture that is logged from here on belongs to the new parameter.
    m_Control.Connect(&other);
    EXPECT_EQ("5.00 dB", Shown(dialog));
    // The new text replaced the selected one; the user selects it to type over it.
    Input::Press(U'a', NSCommandKeyMask);
    Input::Type("7");
    Input::Press(Input::Return);
    EXPECT_EQ((Writes{"begin", "=7", "end"}), other.Take());
    // The typed 7 went to the other parameter alone; this one keeps its starting value.
    EXPECT_EQ(100.0, m_Param.GetValue());
    // The other parameter is a local and dies before the fixture's control, so the control goes
    // back to the parameter that outlives it.
    m_Control.Connect(&m_Param);
}

TEST_F(CGUISysFineEditDialogTest, AControlWithoutParameterShowsAnEmptyFieldAndWritesNothing)
{
    CParamControl unbound;
    CGUISysParamFineEditDialog dialog(&unbound);
    Open(dialog);
    EXPECT_EQ("", Shown(dialog));
    // The panel takes keys and closes on Return as usual, but there is no parameter behind the
    // control to receive the 7.
    Input::Type("7");
    Input::Press(Input::Return);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(Writes{}, m_Param.Take());
}

TEST_F(CGUISysFineEditDialogTest, DeletingAnOpenDialogEndsItsGesture)
{
    // Held by pointer so that the test can delete the dialog while its panel is still open.
    auto dialog = std::make_unique<CGUISysParamFineEditDialog>(&m_Control);
    Open(*dialog);
    m_Param.Take();
    dialog.reset();
    EXPECT_EQ(Writes{"end"}, m_Param.Take());
    EXPECT_FALSE(m_Control.IsCaptured());
}

TEST_F(CGUISysFineEditDialogTest, APostedCloseDiesWithTheDialogOrItsPanel)
{
    // Deleted while its close is queued.
    auto dialog = std::make_unique<CGUISysParamFineEditDialog>(&m_Control);
    Open(*dialog);
    // Takes the key status from the panel directly. The close is then queued but has not run yet,
    // unlike after ClickElsewhere(), where the dialog is already gone on return.
    m_Window->makeKeyWindow();
    dialog.reset();
    // Gives the queued close its turn after the dialog has been deleted; it must not touch the
    // dead object, and the log shows a single "end".
    World::RunUntilIdle();
    EXPECT_EQ((Writes{"begin", "end"}), m_Param.Take());

    // Closed otherwise while its close is queued, then opened again: the old close leaves the new
    // panel alone.
    CGUISysParamFineEditDialog again(&m_Control);
    Open(again);
    m_Window->makeKeyWindow();
    again.DestroyNative();
    Open(again);
    // The close queued for the first panel gets its turn while the second one is open. Were it to
    // act on the dialog as it is now, IsCreated() would be false and the log would hold a second
    // "end".
    World::RunUntilIdle();
    EXPECT_TRUE(again.IsCreated());
    EXPECT_EQ((Writes{"begin", "end", "begin"}), m_Param.Take());
    again.DestroyNative();
}

TEST_F(CGUISysFineEditDialogTest, TheStringDialogIsTitledWithTheStringAndWritesEveryKeystroke)
{
    CLoggingString string("old");
    string.GetInfo().SetName("Preset name");
    CGUISysStringFineEditDialog dialog(&string);
    // As the hosting actions make it; the panel's content takes the field's size.
    dialog.SetEditBoxWidth(120);
    Open(dialog);
    EXPECT_EQ(C2DSize(120, 23), dialog.GetEditBox().GetSize());
    EXPECT_EQ(C2DSize(120, 23), dialog.GetNativeSize());
    EXPECT_STREQ("Preset name", Panel(dialog)->title()->UTF8String());
    EXPECT_EQ("old", Shown(dialog));
    // The old text is selected when the dialog opens, so the first key replaces it: the log starts
    // with "=a" and not with "=olda".
    Input::Type("ab");
    Input::Press(Input::Return);
    EXPECT_FALSE(dialog.IsCreated());
    // The end of editing writes the text once more.
    EXPECT_EQ((Writes{"begin", "=a", "=ab", "=ab", "end"}), string.Take());
}

} // namespace
