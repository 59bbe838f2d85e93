/*
 * Checks how the plug-in loading action factory turns named attributes into settings, sub-actions
 * and a directory menu. A fixture builds actions through Create, keeps them alive in m_Actions,
 * and each test then reads the finished action back. Directory menus sit in a table outside the
 * fixture and are shared by key, so actions have to go first and the table be released after them,
 * or menu counts carry over into later checks. The last test needs no fixture and pins the hash
 * function for menu keys to known values.
 */
#include "Morvane/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/GUI/CDirectoryMenuBuilder.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestAppModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::PluginHost::CLoadAudioPluginAction;
using Audio::PluginHost::CLoadAudioPluginActionFactory;
using LoadSettings = CLoadAudioPluginAction::Settings;
using FactoryPairs = std::vector<std::pair<const char*, const char*>>;
using FactoryTexts = std::vector<std::string>;

// Sets the pairs in the order given. An empty list yields an attribute set with nothing in it,
// which is how the tests express "no attribute given".
Containers::CNamedAttributes FactoryAttributes(const FactoryPairs& pairs)
{
    Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : pairs)
    {
        attributes.SetValue(name, value);
    }
    return attributes;
}

// Converts to standard strings so that a whole list can be compared with one EXPECT_EQ, by content
// and position. Empty entries are carried over, so "a;;b" still shows up as three texts.
FactoryTexts FactoryListTexts(const std::vector<Core::CCharString>& list)
{
    FactoryTexts texts;
    for (const Core::CCharString& entry : list)
    {
        texts.emplace_back(entry.GetString());
    }
    return texts;
}

class LoadActionFactoryTest : public NativeWorldTest
{
protected:
    // The order matters: actions hold references to the shared menus, so they are destroyed first,
    // then the table drops its own, and only then does the base class tear down.
    void TearDown() override
    {
        m_Actions.clear();
        // The shared menus are native menus: the live-object check must not find them.
        Audio::PluginHost::detail::ReleaseDirectoryMenusForTesting();
        NativeWorldTest::TearDown();
    }

    // The fixture takes ownership of the new action, so the returned reference stays valid until
    // m_Actions is cleared, in TearDown or by the test itself. The cast also checks that the
    // factory makes the expected concrete type.
    CLoadAudioPluginAction& Create(const FactoryPairs& pairs)
    {
        AppEngine::ICustomAction* made = m_Factory.CreateAction(FactoryAttributes(pairs));
        auto* action = dynamic_cast<CLoadAudioPluginAction*>(made);
        EXPECT_NE(action, nullptr);
        m_Actions.emplace_back(made);
        return *action;
    }

    // Declared ahead of the factory and the actions because members are destroyed in reverse
    // order: the log outlives whatever may report to it.
    CoreUtilities::CMemMessageLog m_Log;
    // Both constructor arguments are null here; the one test that reads messages attaches m_Log
    // itself.
    CLoadAudioPluginActionFactory m_Factory{nullptr, nullptr};
    std::vector<std::unique_ptr<AppEngine::ICustomAction>> m_Actions;
};

// One row: the attributes to pass in and the four settings expected from them.
struct FactoryDefaultCase
{
    const char* what;
    FactoryPairs attributes;
    const char* sampleRateId;
    const char* maxBlockSizeId;
    const char* noPluginText;
    bool copyPaste;
};

// An empty id counts as missing and gets the default, so "" for sample_rate_param_id gives
// "dsp.sample_rate". An empty no_plugin_string is a real value and stays "", and "No Plug-in"
// appears only when the attribute is absent.
TEST_F(LoadActionFactoryTest, DefaultsFillAbsentOrEmptyIdsAndOnlyAnAbsentNoPluginText)
{
    // The last three rows pin the copy-paste switch: lower-case "false" turns it off, while
    // "FALSE" and "0" leave it on, as does leaving the attribute out.
    const FactoryDefaultCase cases[] = {
        {"nothing given", {}, "dsp.sample_rate", "dsp.max_block_size", "No Plug-in", true},
        {"empty ids",
         {{"sample_rate_param_id", ""}, {"max_block_size_param_id", ""}},
         "dsp.sample_rate",
         "dsp.max_block_size",
         "No Plug-in",
         true},
        {"own ids",
         {{"sample_rate_param_id", "rate"}, {"max_block_size_param_id", "block"}},
         "rate",
         "block",
         "No Plug-in",
         true},
        {"empty no-plug-in text", {{"no_plugin_string", ""}}, "dsp.sample_rate", "dsp.max_block_size", "", true},
        {"own no-plug-in text", {{"no_plugin_string", "Empty"}}, "dsp.sample_rate", "dsp.max_block_size", "Empty",
         true},
        {"FALSE", {{"enable_copy_paste", "FALSE"}}, "dsp.sample_rate", "dsp.max_block_size", "No Plug-in", true},
        {"0", {{"enable_copy_paste", "0"}}, "dsp.sample_rate", "dsp.max_block_size", "No Plug-in", true},
        {"false", {{"enable_copy_paste", "false"}}, "dsp.sample_rate", "dsp.max_block_size", "No Plug-in", false},
    };
    for (const FactoryDefaultCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const LoadSettings& s = Create(c.attributes).GetSettings();
        EXPECT_STREQ(s.sampleRateParamId.GetString(), c.sampleRateId);
        EXPECT_STREQ(s.maxBlockSizeParamId.GetString(), c.maxBlockSizeId);
        EXPECT_STREQ(s.noPluginString.GetString(), c.noPluginText);
        EXPECT_EQ(s.enableCopyPaste, c.copyPaste);
    }
}

// Each single-valued attribute lands in its own setting, and only there.
TEST_F(LoadActionFactoryTest, EachIdentifierAttributeConfiguresItsOwnSetting)
{
    // Pairs an attribute name with a pointer to the member it must fill, so the same rows drive
    // both the input and the checks. A further plain string setting needs just one more row.
    const std::pair<const char*, Core::CCharString LoadSettings::*> table[] = {
        {"plugin_property_id", &LoadSettings::pluginPropertyId},
        {"plugin_name_string_id", &LoadSettings::pluginNameStringId},
        {"plugin_custom_name_string_id", &LoadSettings::pluginCustomNameStringId},
        {"plugin_error_param_id", &LoadSettings::pluginErrorParamId},
        {"plugin_bypass_param_id", &LoadSettings::pluginBypassParamId},
        {"plugin_show_editor_param_id", &LoadSettings::pluginShowEditorParamId},
        {"plugin_editor_h_position_param_id", &LoadSettings::pluginEditorHPositionParamId},
        {"plugin_editor_v_position_param_id", &LoadSettings::pluginEditorVPositionParamId},
        {"plugin_loaded_param_id", &LoadSettings::pluginLoadedParamId},
        {"track_plugin_undo_param_id", &LoadSettings::trackPluginUndoParamId},
        {"always_on_top_param_id", &LoadSettings::alwaysOnTopParamId},
        {"vst_path_string_id", &LoadSettings::vstPathStringId},
        {"message_string_id", &LoadSettings::messageStringId},
        {"param_mapping_property_id", &LoadSettings::paramMappingPropertyId},
        {"midi_routing_property_id", &LoadSettings::midiRoutingPropertyId},
        {"display_prefix", &LoadSettings::displayPrefix},
        {"generic_editor_skin_path", &LoadSettings::genericEditorSkinPath},
    };
    FactoryPairs attributes;
    std::vector<std::string> values;
    for (const auto& [name, member] : table)
    {
        // Every value contains its own attribute name, so two settings swapped by mistake would
        // differ from what is expected; display_prefix, for instance, must read "value of
        // display_prefix".
        values.push_back(std::string("value of ") + name);
    }
    // Runs after the values are complete, since the pairs keep bare c_str() pointers: growing the
    // vector could move the strings and leave those pointers dangling.
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        attributes.emplace_back(table[i].first, values[i].c_str());
    }
    const LoadSettings& s = Create(attributes).GetSettings();
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        EXPECT_EQ((s.*table[i].second).GetString(), values[i]) << table[i].first;
    }
    // A second action without attributes shows that these settings default to empty text.
    const LoadSettings& empty = Create({}).GetSettings();
    for (const auto& [name, member] : table)
    {
        EXPECT_STREQ((empty.*member).GetString(), "") << name;
    }
}

// Splitting happens at semicolons with nothing dropped or trimmed: "a;;b" gives "a", "" and "b",
// and " In 1 ;Out" keeps the spaces around "In 1". Empty text gives an empty list, not a list with
// one empty entry.
TEST_F(LoadActionFactoryTest, ListsKeepEveryTokenInPlaceEmptyAndUntrimmedOnes)
{
    const std::pair<const char*, std::vector<Core::CCharString> LoadSettings::*> lists[] = {
        {"mapping_parameters_ids", &LoadSettings::mappingParametersIds},
        {"mapping_parameters_names_strings_ids", &LoadSettings::mappingParametersNamesStringsIds},
        {"mapping_enabled_param_ids", &LoadSettings::mappingEnabledParamIds},
        {"midi_input_ports", &LoadSettings::midiInputPorts},
        {"midi_output_ports", &LoadSettings::midiOutputPorts},
    };
    const struct
    {
        // Null means the attribute is left out altogether, which is a separate case from passing
        // "".
        const char* text;
        FactoryTexts entries;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {"a", {"a"}},
        {"a;;b", {"a", "", "b"}},
        {" In 1 ;Out", {" In 1 ", "Out"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "absent");
        FactoryPairs attributes;
        if (c.text != nullptr)
        {
            for (const auto& [name, member] : lists)
            {
                attributes.emplace_back(name, c.text);
            }
        }
        const LoadSettings& s = Create(attributes).GetSettings();
        for (const auto& [name, member] : lists)
        {
            EXPECT_EQ(FactoryListTexts(s.*member), c.entries) << name;
        }
    }
}

TEST_F(LoadActionFactoryTest, WithoutTheLoadSaveObjectOtherLoadSaveAttributesBuildNothing)
{
    CLoadAudioPluginAction& action = Create({{"load_save_directories", "/tmp"},
                                             {"load_save_file_types", "xml"},
                                             {"load_save_applicative_type", "Phaser"}});
    EXPECT_EQ(action.GetSaveDialogAction(), nullptr);
    EXPECT_EQ(action.GetLoadAction(), nullptr);
    EXPECT_EQ(action.GetDirectoryMenu(), nullptr);
    // A count of zero shows that no menu was put in the table either. It relies on earlier tests
    // having released theirs in TearDown.
    EXPECT_EQ(Audio::PluginHost::detail::GetDirectoryMenuCount(), 0u);
}

// The sub-actions read the attributes without their prefix and report to the factory's log: both
// look for the object named by "load_save_object_id", the load action also for its path string.
TEST_F(LoadActionFactoryTest, TheSubActionsReadThePrefixStrippedAttributesAndReportToTheFactorysLog)
{
    // Attached before Create, so the log is already in place when the factory makes the
    // sub-actions.
    m_Factory.SetMessageLog(&m_Log);
    // The last two attributes are decoys under the unprefixed names. Their values contain
    // "unprefixed", so a sub-action that picked them up would reveal itself in the messages.
    CLoadAudioPluginAction& action = Create({{"load_save_object_id", "preset"},
                                             {"load_save_file_path_string_id", "path"},
                                             {"object_id", "unprefixed"},
                                             {"file_path_string_id", "unprefixed path"}});
    ASSERT_NE(action.GetSaveDialogAction(), nullptr);
    ASSERT_NE(action.GetLoadAction(), nullptr);
    ASSERT_NE(action.GetDirectoryMenu(), nullptr);
    EXPECT_STREQ(action.GetDirectoryMenu()->GetMenu().GetTitle(), "Select");

    CTestAppModel model;
    // The model has no object called "preset" or "path", so both connections fail and leave their
    // reasons in the log.
    EXPECT_FALSE(action.GetLoadAction()->Connect(model));
    EXPECT_FALSE(action.GetSaveDialogAction()->Connect(model));
    FactoryTexts messages;
    for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
    {
        messages.emplace_back(m_Log.GetMessages()[i].m_Text.GetString());
    }
    const FactoryTexts expected = {"preset: Unknown identifier (object does not exist).",
                            "path: Unknown identifier (object does not exist)."};
    // Looks for presence alone: order, repeats and additional messages do not matter, as both
    // sub-actions look for "preset".
    for (const std::string& text : expected)
    {
        EXPECT_NE(std::find(messages.begin(), messages.end(), text), messages.end()) << text;
    }
    for (const std::string& text : messages)
    {
        EXPECT_EQ(text.find("unprefixed"), std::string::npos) << text;
    }
    // Done while the model still exists: it is a local and is gone before TearDown destroys the
    // actions.
    action.GetLoadAction()->Disconnect();
    action.GetSaveDialogAction()->Disconnect();
}

// One row: attributes for a second action, and whether it must end up with the same menu as the
// fixed first one.
struct MenuSharingCase
{
    const char* what;
    FactoryPairs second;
    bool shared;
};

TEST_F(LoadActionFactoryTest, ActionsWithTheSameFoldersTypesAndRootShareOneSelectMenu)
{
    const FactoryPairs first = {{"load_save_object_id", "a"},
                         {"load_save_directories", "/presets"},
                         {"load_save_file_types", "xml"},
                         {"load_save_root_path", "/root"}};
    // The three "other" rows each change a single part of the key. The final row adds a plain
    // "directories" with a different folder, which must not affect the key.
    const MenuSharingCase cases[] = {
        {"same three, other object and title",
         {{"load_save_object_id", "b"},
          {"load_save_title", "Other"},
          {"load_save_directories", "/presets"},
          {"load_save_file_types", "xml"},
          {"load_save_root_path", "/root"}},
         true},
        {"other folders",
         {{"load_save_object_id", "a"},
          {"load_save_directories", "/other"},
          {"load_save_file_types", "xml"},
          {"load_save_root_path", "/root"}},
         false},
        {"other types",
         {{"load_save_object_id", "a"},
          {"load_save_directories", "/presets"},
          {"load_save_file_types", "txt"},
          {"load_save_root_path", "/root"}},
         false},
        {"other root",
         {{"load_save_object_id", "a"},
          {"load_save_directories", "/presets"},
          {"load_save_file_types", "xml"},
          {"load_save_root_path", "/elsewhere"}},
         false},
        {"unprefixed ones do not count",
         {{"load_save_object_id", "a"},
          {"directories", "/other"},
          {"load_save_directories", "/presets"},
          {"load_save_file_types", "xml"},
          {"load_save_root_path", "/root"}},
         true},
    };
    for (const MenuSharingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLoadAudioPluginAction& one = Create(first);
        CLoadAudioPluginAction& two = Create(c.second);
        ASSERT_NE(one.GetDirectoryMenu(), nullptr);
        ASSERT_NE(two.GetDirectoryMenu(), nullptr);
        EXPECT_EQ(one.GetDirectoryMenu() == two.GetDirectoryMenu(), c.shared);
        EXPECT_EQ(one.GetDirectoryMenuKey() == two.GetDirectoryMenuKey(), c.shared);
        // Rebuilds the first action's key from names without the prefix, tying the stored key to
        // what the menu builder computes for the same folders, types and root.
        Containers::CNamedAttributes stripped;
        stripped.SetValue("directories", "/presets");
        stripped.SetValue("file_types", "xml");
        stripped.SetValue("root_path", "/root");
        EXPECT_STREQ(one.GetDirectoryMenuKey().GetString(),
                     AppEngine::CDirectoryMenuBuilder::GetCacheKey(stripped).GetString());
        EXPECT_EQ(Audio::PluginHost::detail::GetDirectoryMenuCount(), c.shared ? 1u : 2u);
        // Resets the table for the next row. Without it, "other folders" would leave two menus
        // behind and "other types" would then count three instead of two.
        m_Actions.clear();
        Audio::PluginHost::detail::ReleaseDirectoryMenusForTesting();
    }
}

// The table holds a reference of its own: the menu outlives the actions that used it, and the next
// action with the same key finds it again.
TEST_F(LoadActionFactoryTest, TheTableKeepsASharedMenuAfterItsActionsAreGone)
{
    const FactoryPairs attributes = {{"load_save_object_id", "a"}, {"load_save_directories", "/presets"}};
    Audio::PluginHost::detail::CDirectoryMenuHolder* menu = Create(attributes).GetDirectoryMenu();
    ASSERT_NE(menu, nullptr);
    Create(attributes);
    // One reference from the table and one from each of the two actions.
    EXPECT_EQ(menu->GetReferenceCount(), 3);
    m_Actions.clear();
    // Reading through the raw pointer is still valid here because the table's reference keeps the
    // menu alive. For the same reason, the equal address below means the same menu and not a new
    // one at a reused address.
    EXPECT_EQ(menu->GetReferenceCount(), 1);
    EXPECT_EQ(Create(attributes).GetDirectoryMenu(), menu);
}

// Empty text returns the FNV offset basis unchanged. For "a" the byte 0x61 is XORed in first,
// giving 0x811c9da4, and the product with the prime 0x01000193, cut to 32 bits, is 0xe40c292c;
// multiplying before the XOR would give another result.
TEST(DirectoryMenuKeyHashTest, IsThirtyTwoBitFNV1a)
{
    EXPECT_EQ(Audio::PluginHost::detail::HashKeyText(""), 0x811c9dc5u);
    EXPECT_EQ(Audio::PluginHost::detail::HashKeyText("a"), 0xe40c292cu);
    EXPECT_EQ(Audio::PluginHost::detail::HashKeyText("foobar"), 0xbf9cf968u);
}

} // namespace
} // namespace Morvane::Tests
