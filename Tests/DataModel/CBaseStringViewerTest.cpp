/*
 * Compares a read-only viewer of a string with a control that can also write to it. Both can be
 * connected to another string, or to none, at any time. A viewer fires when the text it shows
 * changes, not simply because the string object is another one. Recorders note changes as "=" and
 * gestures as "begin" and "end", on the viewer's side and, where needed, on the string's.
 */
#include "Morvane/DataModel/CBaseStringViewer.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CStringControl.h"

#include "Support/TRecorder.h"

#include <gtest/gtest.h>

using Morvane::DataModel::Controls::CBaseStringViewer;
using Morvane::DataModel::Controls::CStringControl;
using Morvane::DataModel::Objects::CCaptureString;
using Morvane::Tests::TRecorder;

namespace
{

using CViewerRecorder = TRecorder<CBaseStringViewer>;

// A string whose text is null.
CCaptureString& NullString(CCaptureString& string)
{
    string.SetValue(nullptr);
    return string;
}

TEST(CBaseStringViewerTest, SwitchingStringsFiresOnlyWhenTheTextShownChanges)
{
    struct Case
    {
        const char* m_From;
        const char* m_To;
        bool m_Fires;
    };
    // A null text and no string at all both show as "".
    const Case cases[] = {
        {"abc", "abc", false},
        {"abc", "abd", true},
        {"", nullptr, false},
        {"abc", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_From << " -> " << (c.m_To != nullptr ? c.m_To : "null"));
        CCaptureString from(c.m_From);
        CCaptureString to;
        // The value is set separately because the target text may be null.
        to.SetValue(c.m_To);
        CBaseStringViewer viewer(&from);
        // Attached after the viewer has its first string, so only the switch below is recorded.
        CViewerRecorder events(viewer);
        viewer.Connect(&to);
        EXPECT_EQ(c.m_Fires ? 1u : 0u, events.m_Events.size());
    }
}

TEST(CBaseStringViewerTest, ConnectingFromNoneFiresOnlyForAText)
{
    CCaptureString empty;
    CCaptureString null;
    CCaptureString text("abc");
    // Compares a default string, a null text and a real text; the first two look the same as no
    // string, so connecting them is silent.
    for (CCaptureString* string : {&empty, &NullString(null), &text})
    {
        CBaseStringViewer viewer;
        CViewerRecorder events(viewer);
        viewer.Connect(string);
        EXPECT_EQ(string == &text ? 1u : 0u, events.m_Events.size());
    }
}

TEST(CBaseStringViewerTest, MirrorsTheStringUntilDisconnected)
{
    CCaptureString string("abc");
    string.GetInfo().SetName("title");
    CBaseStringViewer viewer(&string);
    CViewerRecorder events(viewer);
    EXPECT_STREQ("abc", viewer.GetValue());
    EXPECT_STREQ("title", viewer.GetInfo().GetName());

    string.SetValue("abd");
    EXPECT_EQ(1u, events.m_Events.size());
    // Gestures begun on the string are not the viewer's.
    string.BeginCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ(1u, events.m_Events.size());

    // Letting the string go fires nothing: the count is still 1 at the end. The value then reads
    // as null, while the texts of the information read as "".
    viewer.Connect(nullptr);
    EXPECT_EQ(nullptr, viewer.GetValue());
    EXPECT_STREQ("", viewer.GetInfo().GetName());
    EXPECT_STREQ("", viewer.GetInfo().GetDefault());
    string.SetValue("xyz");
    EXPECT_EQ(1u, events.m_Events.size());
}

TEST(CStringControlTest, WritesAndBracketsGesturesOnTheString)
{
    CCaptureString string("abc");
    TRecorder<CCaptureString> stringEvents(string);
    CStringControl control(&string);
    CViewerRecorder events(control);

    // The write goes through to the string, and both sides report it once.
    control.SetValue("abd");
    EXPECT_STREQ("abd", control.GetValue());
    control.BeginCapture();
    // A second begin inside an open gesture is not reported again, and the two ends likewise give
    // a single "end" on each side.
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ((std::vector<std::string>{"=", "begin", "end"}), events.m_Events);
    EXPECT_EQ((std::vector<std::string>{"=", "begin", "end"}), stringEvents.m_Events);
}

TEST(CStringControlTest, WithoutAStringItKeepsOnlyItsOwnGesture)
{
    CCaptureString string("abc");
    TRecorder<CCaptureString> stringEvents(string);
    CStringControl control(&string);
    control.Disconnect();
    CViewerRecorder events(control);

    // With no string connected the write has no target: it is dropped and fires nothing.
    control.SetValue("abd");
    // An end without a begin is ignored; only the pair that follows is recorded.
    control.EndCapture();
    control.BeginCapture();
    control.EndCapture();
    EXPECT_STREQ("abc", string.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), events.m_Events);
    EXPECT_TRUE(stringEvents.m_Events.empty());

    control.Connect(&string);
    // The string still holds "abc", and after reconnecting a write reaches it again.
    control.SetValue("abd");
    EXPECT_STREQ("abd", string.GetValue());
}

} // namespace
