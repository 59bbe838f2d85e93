/*
 * Checks the three ways a VST bundle path turns into slot values. The iterator walks a bundle and
 * hands out one factory per plug-in, a factory creates a value for its path and id, and the loader
 * goes from a path to a value in one call and can report it to a command. A path that holds no
 * plug-in must give an empty walk or a null result at each of these stages. The bundles and
 * helpers come from the shared slot fixture.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginIterator.h"

#include "Audio/PluginHost/VSTHost/VSTSlotFixture.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::PluginHost::IAudioPluginPropertyValue;
using Audio::PluginHost::IAudioPluginPropertyValueFactory;
using Audio::VSTHost::CVSTPluginIterator;
using Audio::VSTHost::CVSTPluginPropertyLoader;
using Audio::VSTHost::CVSTPluginPropertyValueFactory;
using DataModel::Objects::IDynamicPropertyValue;

using CVSTPluginListingTest = VSTSlotTest;

TEST_F(CVSTPluginListingTest, IteratorGivesOneFactoryPerSubPluginOfAShellAndOneForAPlainBundle)
{
    const struct
    {
        const char* bundle;
        std::vector<std::pair<std::int32_t, std::string>> expected;
    } cases[] = {
        {MV_TEST_VST2_SHELL_BUNDLE,
         {{MvTestVST2::kShellFirstSubID, "Shell One"},
          {MvTestVST2::kShellFirstSubID + 1, "Shell Two"},
          {MvTestVST2::kShellFirstSubID + 2, "Shell Three"}}},
        {MV_TEST_VST2_BUNDLE, {{0, "MvTestVST2"}}},
        {"/Nowhere/Gone.vst", {}},
    };
    for (const auto& item : cases)
    {
        CVSTPluginIterator plugins(item.bundle);
        std::vector<std::pair<std::int32_t, std::string>> listed;
        // Filled only when a walk reaches a second item, which just the shell does, so the other
        // two cases skip the clone checks below.
        std::unique_ptr<IAudioPluginPropertyValueFactory> second;
        for (plugins.Start(); !plugins.IsEnd(); plugins.Next())
        {
            // The cast is unchecked: it relies on the iterator handing out this factory type,
            // whose id and name the general interface is not asked for here.
            const auto& factory = static_cast<const CVSTPluginPropertyValueFactory&>(plugins.GetCurrent());
            listed.emplace_back(factory.GetUniqueID(), factory.GetName());
            if (listed.size() == 2)
                second.reset(factory.Clone());
        }
        plugins.Finish();
        EXPECT_EQ(listed, item.expected) << item.bundle;
        if (second == nullptr)
            continue;
        // Finish has already run, so the clone has to hold its own path and id to create the
        // value.
        std::unique_ptr<IAudioPluginPropertyValue> value(second->CreateValue());
        ASSERT_NE(value, nullptr) << "a clone outlives the walk";
        EXPECT_STREQ(value->GetPluginName(), "Shell Two");
    }
}

TEST_F(CVSTPluginListingTest, FactoryRefusesANegativeIdAndAnUnloadableBundle)
{
    const struct
    {
        const char* bundle;
        std::int32_t uniqueID;
        bool created;
    } cases[] = {
        {MV_TEST_VST2_BUNDLE, 0, true},
        {MV_TEST_VST2_BUNDLE, -1, false},
        {MV_TEST_VST2_SHELL_BUNDLE, static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID), true},
        {"/Nowhere/Gone.vst", 0, false},
    };
    for (const auto& item : cases)
    {
        const CVSTPluginPropertyValueFactory factory("Name", item.bundle, item.uniqueID);
        std::unique_ptr<IAudioPluginPropertyValue> value(factory.CreateValue());
        EXPECT_EQ(value != nullptr, item.created) << item.bundle << " " << item.uniqueID;
        if (value != nullptr)
        {
            EXPECT_NE(value->GetPluginItem(), nullptr);
        }
    }
}

TEST_F(CVSTPluginListingTest, LoaderHandsTheCommandTheCopyItReturns)
{
    CVSTPluginPropertyLoader loader;
    CRecordingLoadCommand command;
    std::unique_ptr<IDynamicPropertyValue> value(loader.Load(MV_TEST_VST2_BUNDLE, &command));
    ASSERT_NE(value, nullptr);
    // Pointers are compared, so the command must have been given the very object that is returned,
    // not an equal one.
    EXPECT_EQ(command.m_Values, std::vector<IDynamicPropertyValue*>{value.get()});
    const auto& slot = dynamic_cast<const CVSTPluginPropertyValue&>(*value);
    ASSERT_NE(slot.GetPluginItem(), nullptr);
    EXPECT_EQ(slot.GetPluginItem()->GetRefCount(), 1) << "the temporary value let go of its reference";
    std::unique_ptr<IDynamicPropertyValue> withoutCommand(loader.Load(MV_TEST_VST2_BUNDLE, nullptr));
    EXPECT_NE(withoutCommand, nullptr);

    const std::string text = PlaceBundle("Text.vst");
    // Removing the module first makes the next line write a new file instead of writing through
    // whatever stood at that path.
    std::remove(TestVST2Module(text.c_str()).c_str());
    std::ofstream(TestVST2Module(text.c_str())) << "text\n";
    for (const std::string& path : {std::string("/Nowhere/Gone.vst"), text})
    {
        EXPECT_EQ(loader.Load(path.c_str(), &command), nullptr) << path;
    }
    // The command still holds the value of the first load, so one entry means that neither failing
    // path added another.
    EXPECT_EQ(command.m_Values.size(), 1u) << "nothing runs for a bundle that does not load";
}

} // namespace
} // namespace Morvane::Tests
