/*
 * Asks for pixel formats and checks each answer twice: by the pointer returned and by the attempt
 * the world records. The world's GL settings, availability and multisampling, decide what is
 * granted, so a test sets them before it asks. World::Reset puts both settings back and empties
 * the record.
 */
#include "Platform/OpenGL/OpenGL.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{
using Attributes = std::vector<NSOpenGLPixelFormatAttribute>;

// The list ended with 0, as the call takes it.
NSOpenGLPixelFormat* MakeFormat(Attributes attributes)
{
    // The parameter is a copy, so the terminator stays out of the caller's list, and the loop
    // below can still compare the recorded attributes with the unterminated originals.
    attributes.push_back(0);
    return NSOpenGLPixelFormat::alloc()->initWithAttributes(attributes.data());
}

class NSOpenGLPixelFormatTest : public NativeWorldTest
{
};

struct FormatCase
{
    const char* name;
    Attributes attributes;
    bool multisample;
    bool accepted;
};

TEST_F(NSOpenGLPixelFormatTest, AcceptsTheAttributesItKnowsAndSampleBuffersOnlyWhenAllowed)
{
    // Depth 32 passes and 33 does not. Where a list ends in an attribute that takes a value, the
    // call finds the appended 0 there: a depth of 0 is refused, while 0 sample buffers passes even
    // with multisampling switched off.
    const FormatCase cases[] = {
        {"empty", {}, false, true},
        {"plain", {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 32}, false, true},
        {"no recovery", {NSOpenGLPFANoRecovery, NSOpenGLPFADepthSize, 24}, false, true},
        {"too deep", {NSOpenGLPFADepthSize, 33}, false, false},
        {"depth without value", {NSOpenGLPFADepthSize}, false, false},
        {"samples refused",
         {NSOpenGLPFAAccelerated, NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 4},
         false,
         false},
        {"samples allowed",
         {NSOpenGLPFAAccelerated, NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 4},
         true,
         true},
        {"no sample buffers asked", {NSOpenGLPFADoubleBuffer, NSOpenGLPFASampleBuffers}, false, true},
        {"unknown attribute", {NSOpenGLPFADoubleBuffer, 99}, true, false},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without the reset the attempts would add up, and the size check of 1 would fail from the
        // second case on.
        World::Reset();
        World::GL().SetMultisample(c.multisample);
        NSOpenGLPixelFormat* format = MakeFormat(c.attributes);
        EXPECT_EQ(format != nil, c.accepted);
        ASSERT_EQ(World::GL().TriedPixelFormats().size(), 1u);
        EXPECT_EQ(World::GL().TriedPixelFormats()[0].attributes, c.attributes);
        EXPECT_EQ(World::GL().TriedPixelFormats()[0].accepted, c.accepted);
        if (format != nil)
        {
            format->release();
        }
    }
}

TEST_F(NSOpenGLPixelFormatTest, UnavailableGLRefusesEveryFormatAndResetMakesItAvailableAgain)
{
    World::GL().SetAvailable(false);
    World::GL().SetMultisample(true);
    EXPECT_EQ(MakeFormat({}), nil);
    EXPECT_EQ(MakeFormat({NSOpenGLPFADoubleBuffer}), nil);
    // A null list is refused too and still counts as an attempt, which makes three.
    EXPECT_EQ(NSOpenGLPixelFormat::alloc()->initWithAttributes(nullptr), nil);
    EXPECT_EQ(World::GL().TriedPixelFormats().size(), 3u);

    World::Reset();
    EXPECT_TRUE(World::GL().Available());
    EXPECT_FALSE(World::GL().Multisample());
    EXPECT_TRUE(World::GL().TriedPixelFormats().empty());
    NSOpenGLPixelFormat* format = MakeFormat({NSOpenGLPFADoubleBuffer});
    ASSERT_NE(format, nil);
    format->release();
}

} // namespace
} // namespace Morvane::Tests
