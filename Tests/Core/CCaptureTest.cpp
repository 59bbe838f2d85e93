/*
 * Checks that a capture flag raises its begin and end events only when its state really changes,
 * using two commands that write to one log so that the string shows the order of firing.
 */
#include "Morvane/Core/CCapture.h"

#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::Core::CCapture;
using Morvane::Tests::CFunctionCommand;

namespace
{

TEST(CaptureTest, EventsFireOnlyOnTransitions)
{
    CCapture capture;
    std::string log;
    CFunctionCommand begin([&] { log += "B"; });
    CFunctionCommand end([&] { log += "E"; });
    capture.GetBeginCaptureEvent().Connect(&begin);
    capture.GetEndCaptureEvent().Connect(&end);

    EXPECT_FALSE(capture.IsCaptured());
    // Only the first begin, the first end after it and the last begin change the state.
    capture.EndCapture();
    capture.BeginCapture();
    capture.BeginCapture();
    capture.EndCapture();
    capture.EndCapture();
    capture.BeginCapture();
    EXPECT_EQ(log, "BEB");
    EXPECT_TRUE(capture.IsCaptured());

    // A copy takes the state, not the listeners.
    CCapture copy(capture);
    EXPECT_TRUE(copy.IsCaptured());
    copy.EndCapture();
    EXPECT_EQ(log, "BEB");
    // The commands are destroyed before the capture, so they are taken off its events first.
    capture.GetBeginCaptureEvent().DisconnectAll(&begin);
    capture.GetEndCaptureEvent().DisconnectAll(&end);
}

} // namespace
