/*
 * Checks a text edit box from both ends while simulated clicks, keys and pasteboard text drive it:
 * what the native field shows and what the text source receives. One log subscribes to the
 * source's value, begin and end events and to the box's return event, so a test compares a single
 * ordered list of events. Focus matters throughout: a click on the field starts an edit in the
 * window's field editor with the whole text selected, so typed or pasted text replaces the old
 * one.
 */
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"

#include "../WidgetTestSupport.h"
#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Morvane/Graphics/CFont.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/IFont.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Morvane::Core::C2DPoint;
using Morvane::Core::C2DRectangle;
using Morvane::DataModel::CCaptureText;
using Morvane::Graphics::RGBColor;
using Morvane::GUI::Widgets::CTextEditBoxBase;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CTestWidget;
using namespace MvPlatform;
namespace Input = MvPlatform::World::Input;

namespace
{

using Events = std::vector<std::string>;

// The source's values ("=text"), gestures and the box's return events, in order.
class CSourceLog
{
public:
    explicit CSourceLog(CCaptureText& source) : m_Source(source)
    {
        // The source is given the addresses of this object's commands, and those commands capture
        // this, so the log must stay where it was built while it is connected.
        m_Source.GetValueChangedEvent().Connect(&m_Value);
        m_Source.GetBeginCaptureEvent().Connect(&m_Begin);
        m_Source.GetEndCaptureEvent().Connect(&m_End);
    }
    ~CSourceLog()
    {
        m_Source.GetValueChangedEvent().DisconnectAll(&m_Value);
        m_Source.GetBeginCaptureEvent().DisconnectAll(&m_Begin);
        m_Source.GetEndCaptureEvent().DisconnectAll(&m_End);
    }

    Events Take()
    {
        Events taken;
        // Empties the log as it is read, so each comparison covers only the steps since the last
        // one.
        taken.swap(m_Events);
        return taken;
    }

    Events m_Events;
    // Public because the fixture connects it to the box. The log knows only the source, so the
    // fixture also has to disconnect it.
    CFunctionCommand m_Return{[this] { m_Events.push_back("return"); }};

private:
    CCaptureText& m_Source;
    // The value is read when the event fires, so typing "12" with updates on logs "=1" and then
    // "=12".
    CFunctionCommand m_Value{[this] { m_Events.push_back(std::string("=") + m_Source.GetValue()); }};
    CFunctionCommand m_Begin{[this] { m_Events.push_back("begin"); }};
    CFunctionCommand m_End{[this] { m_Events.push_back("end"); }};
};

std::string Text(NSString* string)
{
    // Building a std::string from a null pointer is undefined, so nil becomes "<nil>", which also
    // keeps a missing string apart from an empty one.
    return string != nil && string->UTF8String() != nullptr ? string->UTF8String() : "<nil>";
}

Morvane::Graphics::CFont Sized(int size)
{
    Morvane::Graphics::CFont font(Morvane::Graphics::GetDefaultFont().GetDescription());
    font.GetDescription().SetSize(size, Morvane::Graphics::kFontSizeModeCharacter);
    return font;
}

class CTextEditBoxBaseTest : public Morvane::Tests::WidgetTest
{
protected:
    // The framework shares native fonts for the process; the sizes the tests use are made once here,
    // before any test counts the objects it leaves.
    static void SetUpTestSuite()
    {
        // These are the sizes the font test passes to Sized; a further size used there belongs in
        // this list too.
        for (int size : {14, 16})
        {
            Sized(size).GetNativeFont();
        }
    }

    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(CreateAt(m_Host, C2DRectangle(0, 0, 400, 300)));
        m_Box = std::make_unique<CTextEditBoxBase>(m_Source);
        m_Box->GetReturnEvent().Connect(&m_Log.m_Return);
        m_Box->SetPosition(C2DPoint(10, 10));
        ASSERT_TRUE(m_Box->Create(&m_Host));
    }

    void TearDown() override
    {
        // Uses the box without a null check, so a test that destroys the box must put another in
        // its place before it ends.
        m_Box->GetReturnEvent().DisconnectAll(&m_Log.m_Return);
        m_Box.reset();
        m_Host.DestroyNative();
        // The general pasteboard is shared between tests, so text left on it could be pasted by a
        // later one.
        NSPasteboard::generalPasteboard()->clearContents();
        WidgetTest::TearDown();
    }

    NSTextField* Field() { return static_cast<NSTextField*>(m_Box->GetNativeHandle()); }
    // NO asks for the window's existing field editor without making one, so the result is nil
    // until an edit has created it.
    NSText* Editor() { return m_Window->fieldEditor_forObject(NO, nil); }

    static void SetPasteboardText(const std::string& text)
    {
        NSPasteboard* pasteboard = NSPasteboard::generalPasteboard();
        // The type has to be declared before its data can be set; declaring it also drops the
        // earlier contents.
        pasteboard->declareTypes_owner(NSArray::arrayWithObject(NSPasteboardTypeUTF8PlainText), nil);
        pasteboard->setData_forType(NSData::dataWithBytes_length(text.data(), text.size()),
                                    NSPasteboardTypeUTF8PlainText);
    }

    static std::string PasteboardText()
    {
        NSData* data = NSPasteboard::generalPasteboard()->dataForType(NSPasteboardTypeUTF8PlainText);
        // The data carries no terminating zero, so the string is built from pointer and length.
        return data != nil ? std::string(static_cast<const char*>(data->bytes()), data->length()) : "<none>";
    }

    CTestWidget m_Host;
    // The source is declared before the log and the box because both take a reference to it;
    // destruction in reverse order then keeps it alive longest.
    CCaptureText m_Source{"start"};
    CSourceLog m_Log{m_Source};
    std::unique_ptr<CTextEditBoxBase> m_Box;
};

TEST_F(CTextEditBoxBaseTest, ANewBoxShowsTheSourceInABorderedScrollableField)
{
    CTextEditBoxBase box(m_Source);
    EXPECT_EQ(75, box.GetSize().GetWidth());
    EXPECT_EQ(23, box.GetSize().GetHeight());
    EXPECT_TRUE(box.CanBecomeKeyView());
    EXPECT_EQ(&m_Source, &box.GetTextSource());
    EXPECT_EQ(nullptr, box.GetFont());
    // Without a native field there is no text to return. GetNativeText hands over an array that
    // the caller must delete, hence the unique_ptr.
    EXPECT_EQ(nullptr, std::unique_ptr<char[]>(box.GetNativeText()).get());

    EXPECT_EQ("start", Text(Field()->stringValue()));
    EXPECT_EQ(YES, Field()->isBordered());
    EXPECT_EQ(YES, Field()->cell()->isScrollable());
    EXPECT_EQ(YES, static_cast<NSView*>(Field())->isKindOfClass(NSTextField::class_()));
    EXPECT_STREQ("start", std::unique_ptr<char[]>(m_Box->GetNativeText()).get());

    Input::MouseMove(Input::At(Field(), 5, 5));
    EXPECT_EQ("IBeam", World::CursorName());
}

TEST_F(CTextEditBoxBaseTest, TypedTextIsCommittedInOneGesture)
{
    struct Case
    {
        bool updateWhileTyping;
        Events expected;
    };
    // Without updates, the text goes out once, when Tab ends the edit. With them, each key sends
    // the text so far and the end of the edit sends it again, so "=12" appears twice. Either way
    // one begin and one end enclose the values.
    const Case cases[] = {
        {false, {"begin", "=12", "end"}},
        {true, {"begin", "=1", "=12", "=12", "end"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.updateWhileTyping ? "update while typing" : "update when editing ends");
        m_Box->SetUpdateWhileTyping(c.updateWhileTyping);
        // Making the window its own first responder takes the focus from the field, so the click
        // starts a new edit for each row.
        m_Window->makeFirstResponder(m_Window);
        Input::Click(Field());
        Input::Type("12");
        Input::Press(Input::Tab);
        EXPECT_EQ(c.expected, m_Log.Take());
        EXPECT_STREQ("12", m_Source.GetValue());
        EXPECT_FALSE(m_Source.IsCaptured());
    }
}

TEST_F(CTextEditBoxBaseTest, LeavingWithoutAChangeSendsNothing)
{
    Input::Click(Field());
    // During an edit the first responder is the shared field editor, not the field itself.
    ASSERT_EQ(static_cast<NSResponder*>(Editor()), m_Window->firstResponder());
    Input::Press(Input::Tab);
    Input::Click(Field());
    m_Window->makeFirstResponder(m_Window);

    // The field was entered and left without typing, and not even an empty begin and end pair was
    // sent.
    EXPECT_EQ(Events{}, m_Log.Take());
    EXPECT_EQ(nil, Field()->currentEditor());
}

TEST_F(CTextEditBoxBaseTest, ReturnEndsTheEditAndItsReleaseFiresTheReturnEvent)
{
    m_Box->SetUpdateWhileTyping(false);
    Input::Click(Field());
    Input::Type("7");
    // Press and release are sent apart to show which does what: the press commits the text, the
    // release fires the return event.
    Input::KeyDown(Input::Return);
    EXPECT_EQ((Events{"begin", "=7", "end"}), m_Log.Take());
    Input::KeyUp(Input::Return);
    EXPECT_EQ(Events{"return"}, m_Log.Take());

    // Other key-ups fire nothing; after Return the next change is a new gesture.
    Input::Type("8");
    // The value becomes "8" and not "78", so the text was selected again after the first Return
    // and the new key replaced it.
    Input::Press(Input::Return);
    EXPECT_EQ((Events{"begin", "=8", "end", "return"}), m_Log.Take());
}

TEST_F(CTextEditBoxBaseTest, CommandKeysEditTheFocusedBoxThroughThePasteboard)
{
    SetPasteboardText("pasted");
    Input::Click(Field());
    m_Log.Take();

    // The click selected all of "start", so the paste replaces it and does not append to it.
    Input::Press(U'v', NSCommandKeyMask);
    EXPECT_EQ("pasted", Text(Field()->stringValue()));
    Input::Press(U'a', NSCommandKeyMask);
    EXPECT_EQ(6U, Editor()->selectedRange().length);
    // Other text goes on the pasteboard before the copy and again before the cut, so that finding
    // "pasted" there proves that each key wrote it.
    SetPasteboardText("other");
    Input::Press(U'c', NSCommandKeyMask);
    EXPECT_EQ("pasted", PasteboardText());
    SetPasteboardText("other");
    Input::Press(U'x', NSCommandKeyMask);
    EXPECT_EQ("", Text(Field()->stringValue()));
    EXPECT_EQ("pasted", PasteboardText());
    // None of them reached the responder chain as a key.
    EXPECT_EQ(std::vector<std::string>{}, World::Beeps());
}

TEST_F(CTextEditBoxBaseTest, OnlyCommandAloneMakesAKeyEquivalent)
{
    SetPasteboardText("pasted");
    Input::Click(Field());
    struct Case
    {
        const char* name;
        NSUInteger modifiers;
    };
    const Case cases[] = {{"shift", NSShiftKeyMask},
                          {"option", NSAlternateKeyMask},
                          {"control", NSControlKeyMask},
                          {"caps lock", 0x10000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input::Press(U'v', NSCommandKeyMask | c.modifiers);
        EXPECT_EQ("start", Text(Field()->stringValue()));
    }
    // They went to the field editor and on up the chain instead.
    EXPECT_EQ(4U, World::Beeps().size());
}

TEST_F(CTextEditBoxBaseTest, ABoxWithoutTheFocusTakesNoKeyEquivalent)
{
    SetPasteboardText("pasted");
    // There was no click, so the box lacks the focus and leaves the key alone; it ends as a beep.
    Input::Press(U'v', NSCommandKeyMask);
    EXPECT_EQ("start", Text(Field()->stringValue()));
    EXPECT_EQ(std::vector<std::string>{"v"}, World::Beeps());
}

TEST_F(CTextEditBoxBaseTest, ASourceChangeShowsOnlyADifferentText)
{
    Input::Click(Field());
    // Five is the length of "start": the click selected the whole text.
    ASSERT_EQ(5U, Editor()->selectedRange().length);

    // The same text leaves the field, and so the selection of the edit, alone.
    m_Source.SetValue("start");
    EXPECT_EQ(5U, Editor()->selectedRange().length);

    m_Source.SetValue("new");
    EXPECT_EQ("new", Text(Field()->stringValue()));
    // Replacing the text during the edit drops the selection, which is how the test tells a
    // rewrite of the field from no action.
    EXPECT_EQ(0U, Editor()->selectedRange().length);

    // SetText changes only what the field shows; the source keeps "new".
    m_Box->SetText("shown only");
    EXPECT_EQ("shown only", Text(Field()->stringValue()));
    EXPECT_STREQ("new", m_Source.GetValue());
}

TEST_F(CTextEditBoxBaseTest, ColoursReachTheFieldOnlyWhenTheyChange)
{
    // Member pointers let one loop run the same checks on both colours.
    struct Case
    {
        const char* name;
        void (CTextEditBoxBase::*set)(const RGBColor&);
        const RGBColor& (CTextEditBoxBase::*get)() const;
        NSColor* (NSTextField::*native)();
    };
    const Case cases[] = {
        {"text", &CTextEditBoxBase::SetTextColor, &CTextEditBoxBase::GetTextColor, &NSTextField::textColor},
        {"background", &CTextEditBoxBase::SetBackgroundColor, &CTextEditBoxBase::GetBackgroundColor,
         &NSTextField::backgroundColor},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NSColor* marker = (Field()->*c.native)();
        // A copy, because the getter returns a reference and the setter should not be handed the
        // box's own stored colour.
        const RGBColor stored = ((*m_Box).*c.get)();
        ((*m_Box).*c.set)(stored);
        // Compares object addresses, not colour values: the field must still hold the same NSColor
        // after an equal colour is set.
        EXPECT_EQ(marker, (Field()->*c.native)());

        ((*m_Box).*c.set)(RGBColor{51, 102, 255});
        NSColor* shown = (Field()->*c.native)();
        // Components of 0 to 255 map to 0 to 1: 51 / 255 is 0.2, 102 / 255 is 0.4 and 255 / 255 is
        // 1.
        EXPECT_NEAR(0.2, shown->redComponent(), 1e-6);
        EXPECT_NEAR(0.4, shown->greenComponent(), 1e-6);
        EXPECT_NEAR(1.0, shown->blueComponent(), 1e-6);
        EXPECT_DOUBLE_EQ(1.0, shown->alphaComponent());
        EXPECT_EQ((RGBColor{51, 102, 255}), ((*m_Box).*c.get)());
    }

    // The edit background is kept but never shown, also while editing.
    NSColor* background = Field()->backgroundColor();
    m_Box->SetEditBackgroundColor(RGBColor{200, 0, 0});
    Input::Click(Field());
    EXPECT_EQ(background, Field()->backgroundColor());
    EXPECT_EQ((RGBColor{200, 0, 0}), m_Box->GetEditBackgroundColor());
}

TEST_F(CTextEditBoxBaseTest, GetFontAdoptsTheFieldsNativeFontWhenItDiffers)
{
    // No font was set on the box, yet once it is created it returns one that wraps the field's
    // native font.
    Morvane::Graphics::IFont* adopted = m_Box->GetFont();
    ASSERT_NE(nullptr, adopted);
    EXPECT_EQ(static_cast<const void*>(Field()->font()), adopted->GetNativeFont());
    // The same native font keeps the stored font.
    EXPECT_EQ(adopted, m_Box->GetFont());

    Morvane::Graphics::CFont font(Sized(14));
    m_Box->SetFont(font);
    EXPECT_EQ(m_Box->GetFont()->GetNativeFont(), static_cast<const void*>(Field()->font()));
    EXPECT_EQ(14, m_Box->GetFont()->GetDescription().GetSize());

    Morvane::Graphics::CFont other(Sized(16));
    // Changes the native field without telling the box. The next GetFont has to notice the
    // different native font and report size 16, not the stored 14. The cast is there because
    // setFont takes a non-const font.
    Field()->setFont(const_cast<NSFont*>(static_cast<const NSFont*>(other.GetNativeFont())));
    EXPECT_EQ(static_cast<const void*>(Field()->font()), m_Box->GetFont()->GetNativeFont());
    EXPECT_EQ(16, m_Box->GetFont()->GetDescription().GetSize());
}

TEST_F(CTextEditBoxBaseTest, SettersReachTheField)
{
    m_Box->SetBordered(false);
    EXPECT_EQ(NO, Field()->isBordered());
    m_Box->SetEditable(false);
    EXPECT_EQ(NO, Field()->isEditable());
    // Editing is switched on again for the SelectAll checks, which expect the field to be in an
    // edit.
    m_Box->SetEditable(true);

    // No click comes first, so SelectAll itself has to give the field the focus and start the
    // edit.
    m_Box->SelectAll();
    EXPECT_EQ(Editor(), Field()->currentEditor());
    EXPECT_EQ(5U, Editor()->selectedRange().length);
    EXPECT_TRUE(m_Box->HasFocus());
}

TEST_F(CTextEditBoxBaseTest, ABoxDestroyedDuringAnEditHearsOfNothingLater)
{
    Input::Click(Field());
    Input::Type("x");
    // Drops whatever typing "x" has logged, so that the final check sees only what comes after the
    // box is destroyed.
    m_Log.Take();
    m_Box.reset();

    Input::Type("y");
    Input::Press(Input::Return);
    EXPECT_EQ(Events{}, m_Log.Take());
    // TearDown uses the box to disconnect the return command, so one must exist. It needs no
    // native field for that.
    m_Box = std::make_unique<CTextEditBoxBase>(m_Source);
}

} // namespace
