/*
 * Checks that the host application writes its name into the plug-in's fixed buffer without
 * overrunning it, and that it creates message objects.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostApplication.h"

#include "Platform/VST3/VST3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;

TEST(CVST3HostApplication, GivesHostedPlugInsTheFrameworksNameWithinTheirBuffer)
{
    Audio::VST3Host::CVST3HostApplication host;
    String128 name;
    // The filler makes any excess write visible: the name takes units 0 to 19, its zero is at 20,
    // and 21 must still be x.
    std::fill(std::begin(name), std::end(name), u'x');
    ASSERT_EQ(kResultOk, host.getName(name));
    EXPECT_EQ("Quendrix's VST3 Host", ConvertUTF16ToUTF8(name));
    EXPECT_EQ(u'\0', name[20]);
    EXPECT_EQ(u'x', name[21]) << "nothing is written past the name's zero";
    // A String128 has room for 127 units and the zero.
    EXPECT_LE(std::strlen(Audio::VST3Host::CVST3HostApplication::kHostName), 127u);

    // The rest is the stand-in's host application: messages for the plug-in.
    TUID messageId;
    std::memcpy(messageId, IMessage::iid, sizeof(TUID));
    void* object = nullptr;
    ASSERT_EQ(kResultOk, host.createInstance(messageId, messageId, &object));
    EXPECT_EQ(0u, static_cast<IMessage*>(object)->release());
}

} // namespace
} // namespace Morvane::Tests
