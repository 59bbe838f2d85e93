/*
 * Exercises the slot value that keeps one VST plug-in: how it finds its folders, saves path, id
 * and state to a stream, and reads them back. Most tests place a bundle below the fixture's folder
 * root, make a stream by saving a loaded value or by hand, and read it into a fresh value to
 * compare what that holds and writes again. Preferences have to be connected before a stream is
 * read, because reading resolves the stored path against the folder list. When the plug-in cannot
 * be opened or refuses its record, the value must carry the stored data on to the next save.
 */
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"

#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Audio/PluginHost/VSTHost/VSTSlotFixture.h"
#include "Morvane/Audio/Plugin/InitDynamicPropertyValue.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTStateData.h"
#include "Support/ForeignLocale.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
using Audio::DSP::CProcessorIOMap;
using Serialization::CMemDataObject;

// Turns the list into plain strings, in the same order, so that a failed comparison prints
// readable folders and the order of the search is checked too.
std::vector<std::string> FolderTexts(const Core::TPathList& folders)
{
    std::vector<std::string> texts;
    for (const Core::CFilePath& folder : folders)
        texts.emplace_back(folder.GetString());
    return texts;
}

// The value's preferences face; its metadata face has operations of the same names.
Audio::Plugin::IPreferencesConnect& Prefs(CVSTPluginPropertyValue& value)
{
    return value;
}

using CVSTPluginPropertyValueTest = VSTSlotTest;

TEST_F(CVSTPluginPropertyValueTest, FolderListComesFromTheFirstPreferenceFoundElseTheDefaultFolder)
{
    CVSTPluginPropertyValue value;
    EXPECT_EQ(FolderTexts(value.GetSearchFolders()), std::vector<std::string>{kDefaultFolder})
        << "stays literal under a folder root: slot paths are stored relative to it";

    // With no preference set, connecting has to go through all four names. The recorded order is
    // the precedence: the plural names come before the singular ones, and each plain name before
    // its x86 form.
    Prefs(value).Connect(Preferences());
    const char* id = Runtime::TypeIds::DataModel::IConstCaptureString::GUID;
    EXPECT_EQ(m_Preferences.m_Asked, (std::vector<std::string>{std::string("vst_plugins_paths ") + id,
                                                               std::string("vst_plugins_paths_x86 ") + id,
                                                               std::string("vst_plugins_path ") + id,
                                                               std::string("vst_plugins_path_x86 ") + id}));
    EXPECT_EQ(FolderTexts(value.GetSearchFolders()), std::vector<std::string>{kDefaultFolder});

    // Both singular names are set, but the plain one is asked first, so "/X86" never shows. Its
    // text is split at semicolons: "/A;/B;;/C/" gives /A, /B and /C, with the empty entry dropped
    // and the closing slash taken off.
    m_Preferences.Set("vst_plugins_path_x86", "/X86");
    m_Preferences.Set("vst_plugins_path", "/A;/B;;/C/");
    CVSTPluginPropertyValue connected;
    Prefs(connected).Connect(Preferences());
    EXPECT_EQ(FolderTexts(connected.GetSearchFolders()), (std::vector<std::string>{"/A", "/B", "/C"}));
    EXPECT_EQ(FolderTexts(connected.GetSearchFolders()), (std::vector<std::string>{"/A", "/B", "/C"}))
        << "asked twice, not doubled";
    m_Preferences.Set("vst_plugins_path", "/D");
    EXPECT_EQ(FolderTexts(connected.GetSearchFolders()), std::vector<std::string>{"/D"})
        << "read at every call";

    // Clearing the record first lets an empty list prove that the second connection asked for
    // nothing, even though a name of higher rank is set by now.
    m_Preferences.m_Asked.clear();
    m_Preferences.Set("vst_plugins_paths", "/First");
    Prefs(connected).Connect(Preferences());
    EXPECT_TRUE(m_Preferences.m_Asked.empty()) << "a second connection keeps the first preference";
    // The preferences still hold folders here, so getting the default folder shows that
    // disconnecting drops the preference itself.
    Prefs(connected).Disconnect();
    EXPECT_EQ(FolderTexts(connected.GetSearchFolders()), std::vector<std::string>{kDefaultFolder});
}

TEST_F(CVSTPluginPropertyValueTest, PreferenceOutlivesTheFactoryThatTheModelHandsOutForOneCall)
{
    m_Preferences.Set("vst_plugins_paths", "/Model/VST");
    // Held by pointer so that the source can be destroyed before its copy is asked for folders.
    auto value = std::make_unique<CVSTPluginPropertyValue>();
    // The proxy factory of this call is gone when the value reads its folders.
    Audio::Plugin::InitDynamicPropertyValueFromModel(value.get(), nullptr, &m_Preferences.Objects(),
                                                     &m_Preferences.Invoker(), nullptr);
    EXPECT_EQ(FolderTexts(value->GetSearchFolders()), std::vector<std::string>{"/Model/VST"});

    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(value->Clone());
    value.reset();
    // Changed only after the source is gone: the copy must read the preference anew and cannot
    // pass by repeating a list taken over when it was cloned.
    m_Preferences.Set("vst_plugins_paths", "/Moved;/Second");
    auto& copied = dynamic_cast<CVSTPluginPropertyValue&>(*copy);
    EXPECT_EQ(FolderTexts(copied.GetSearchFolders()), (std::vector<std::string>{"/Moved", "/Second"}))
        << "the copy shares the preference and keeps it after its source is gone";
}

TEST_F(CVSTPluginPropertyValueTest, PathIsStoredRelativeToTheFolderThatHoldsItAndFoundInAnotherOne)
{
    // The default folder is reached on disk under the folder root.
    const std::string bundle = PlaceBundle(std::string(kDefaultFolder).substr(1) + "/Sub/Echo.vst");
    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.c_str(), 0));
    CMemDataObject stream;
    ASSERT_TRUE(value.Serialize(stream));
    // Both the folder and the extension are left out of the stored path: the default folder plus
    // "/Sub/Echo.vst" is saved as "Sub/Echo", which makes it usable on a machine with other
    // folders.
    EXPECT_EQ(SlotStreamText(stream, "path"), "Sub/Echo");
    EXPECT_EQ(SlotStreamText(stream, "type"), "vst");

    CVSTPluginPropertyValue sameMachine;
    ASSERT_TRUE(sameMachine.DeSerialize(stream));
    EXPECT_EQ(std::string(sameMachine.GetPath().GetString()), bundle);
    EXPECT_NE(sameMachine.GetPluginItem(), nullptr);

    // Another machine lists two folders, and keeps the bundle only in the second.
    const std::string elsewhere = PlaceBundle("Second/Sub/Echo.vst");
    // The first listed folder holds no such bundle, so the search has to go on. "Sub/Echo" is
    // joined to the second one and gets its extension back, which gives "Second/Sub/Echo.vst".
    m_Preferences.Set("vst_plugins_paths", (FolderRoot() + "/First;" + FolderRoot() + "/Second").c_str());
    CVSTPluginPropertyValue other;
    Prefs(other).Connect(Preferences());
    ASSERT_TRUE(other.DeSerialize(stream));
    EXPECT_EQ(std::string(other.GetPath().GetString()), elsewhere);
    EXPECT_NE(other.GetPluginItem(), nullptr);

    // A bundle outside every folder is stored absolute, without its extension; one the user picked
    // loads from there.
    const std::string outside = PlaceBundle("Outside/Echo.Mono.vst");
    ASSERT_TRUE(other.LoadPlugin(outside.c_str(), 0));
    CMemDataObject absolute;
    other.Serialize(absolute);
    EXPECT_EQ(SlotStreamText(absolute, "path"), FolderRoot() + "/Outside/Echo.Mono");
    // An absolute path outside the user's folders is opened from a stream only after the user
    // picked it, so this has to come before the read.
    PickedByUser(outside);
    CVSTPluginPropertyValue readBack;
    ASSERT_TRUE(readBack.DeSerialize(absolute));
    EXPECT_EQ(std::string(readBack.GetPath().GetString()), outside);
    EXPECT_NE(readBack.GetPluginItem(), nullptr);
}

TEST_F(CVSTPluginPropertyValueTest, StoredPathThatMovedIsLookedForDirectlyInTheFolders)
{
    const std::string bundle = PlaceBundle("Now/Echo.vst");
    PlaceBundle("Now/Deeper/Other.vst");
    m_Preferences.Set("vst_plugins_paths", (FolderRoot() + "/Now").c_str());
    // In both cases the stored folder "Then" does not exist, so the bundle's file name is looked
    // up in "Now". Echo.vst lies directly in it and is found. Other.vst lies one level down, where
    // the search does not go, so the value keeps the stored path with its extension added and
    // loads nothing.
    const struct
    {
        std::string stored;
        std::string expected;
        bool loaded;
    } cases[] = {
        {FolderRoot() + "/Then/Echo", bundle, true},
        {FolderRoot() + "/Then/Other", FolderRoot() + "/Then/Other.vst", false},
    };
    for (const auto& item : cases)
    {
        CVSTPluginPropertyValue value;
        Prefs(value).Connect(Preferences());
        value.DeSerialize(SlotStream(item.stored.c_str(), 0));
        EXPECT_EQ(std::string(value.GetPath().GetString()), item.expected) << item.stored;
        EXPECT_EQ(value.GetPluginItem() != nullptr, item.loaded) << item.stored;
    }
}

TEST_F(CVSTPluginPropertyValueTest, WithoutFolderRootTheDefaultFolderIsLiteralAndFindsNothing)
{
    const std::string bundle = PlaceBundle(std::string(kDefaultFolder).substr(1) + "/Sub/Echo.vst");
    // The root and the environment variable are both taken away, so the default folder can no
    // longer be mapped below the test folder. FolderRoot() still names that folder, as the
    // expected path below shows.
    MvPlatform::World::SetFolderRoot("");
    CScopedEnvironment environment({{"MV_PLATFORM_HOME", std::nullopt}});

    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.c_str(), 0));
    CMemDataObject stream;
    value.Serialize(stream);
    EXPECT_EQ(SlotStreamText(stream, "path"), FolderRoot() + kDefaultFolder + "/Sub/Echo")
        << "the copy under the test folder is outside the literal folder";

    // Where the relative path would name the bundle, were it taken from the working folder.
    const fs::path working = fs::current_path();
    // The working folder belongs to the whole process. It is changed just for the one read and put
    // back before the checks, so that nothing later resolves paths from here.
    fs::current_path(DefaultFolderOnDisk());
    CVSTPluginPropertyValue reader;
    reader.DeSerialize(SlotStream("Sub/Echo", 0));
    fs::current_path(working);
    EXPECT_EQ(reader.GetPluginItem(), nullptr);
    EXPECT_EQ(std::string(reader.GetPath().GetString()), "Sub/Echo.vst")
        << "unresolved, and never looked for relative to the working folder";
}

TEST_F(CVSTPluginPropertyValueTest, StateKeyCarriesTheUnsignedIdInTheClassicLocale)
{
    // A locale that groups digits would turn the id in the key into something like
    // "3,000,000,000", and the record would not be found again. It stays in force until the end of
    // the test, for reading and writing alike.
    CForeignLocale locale;
    if (!locale.IsActive())
        GTEST_SKIP() << CForeignLocale::kMissing;
    // The id is above 2147483647, the largest signed 32-bit value, so as a signed number it is
    // -1294967296. The stream's integer carries the signed form, while the key must be spelled
    // with the unsigned one: "plugin3000000000".
    const std::int32_t id = static_cast<std::int32_t>(3000000000u);
    CMemDataObject stream = SlotStream("/Nowhere/Gone", id);
    CMemDataObject state;
    state.WriteInt("version", 2);
    state.WriteBool("bypassed", true);
    state.WriteInt("uniqueID", id);
    state.WriteInt("programNumber", 1);
    state.WriteString("programName", "Kept");
    stream.WriteObject("plugin", Serialization::CMemDataObjectWriter(&state));

    CVSTPluginPropertyValue value;
    EXPECT_TRUE(value.DeSerialize(stream)) << "a state under \"plugin\" alone is read too";
    ASSERT_NE(value.GetStateData(), nullptr);
    CMemDataObject written;
    value.Serialize(written);
    // The record was read from the bare key "plugin" but is looked up here under the key with the
    // id, which is the form that saving uses.
    const CStateRecord record = SlotStateOf(written, "plugin3000000000");
    EXPECT_EQ(record.uniqueID, id);
    EXPECT_EQ(record.programName, "Kept");
    // The name falls back to the last part of the path, "/Nowhere/Gone" giving "Gone".
    EXPECT_EQ(SlotStreamText(written, "pluginName"), "Gone");
}

TEST_F(CVSTPluginPropertyValueTest, StreamOfAnotherSubPluginReloadsFromTheSamePath)
{
    const std::string shell = PlaceBundle("Shell.vst", MV_TEST_VST2_SHELL_BUNDLE);
    PickedByUser(shell);
    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(shell.c_str(), MvTestVST2::kShellFirstSubID));
    EXPECT_STREQ(value.GetPluginName(), "Shell One");
    CMemDataObject stream;
    value.Serialize(stream);
    // Path and bundle stay the same and only the id changes, so a value that compared just the
    // path would keep "Shell One". The first plug-in's record is removed because it does not
    // belong to the new id.
    stream.WriteInt("pluginID", MvTestVST2::kShellFirstSubID + 1);
    stream.Remove(("plugin" + std::to_string(MvTestVST2::kShellFirstSubID)).c_str());

    value.DeSerialize(stream);
    EXPECT_EQ(value.GetUniqueID(), static_cast<std::int32_t>(MvTestVST2::kShellFirstSubID + 1));
    EXPECT_STREQ(value.GetPluginName(), "Shell Two");
}

TEST_F(CVSTPluginPropertyValueTest, AnotherIOMapReloadsALoadedAndInitialisedPluginWithItsState)
{
    const std::string bundle = PlaceBundle("Echo.vst");
    // The rate 0.0 stands for a value that is loaded but never given a set-up: Init is skipped,
    // and the new map is taken over without a rebuild. At 48000 the plug-in is initialised and has
    // to be built again.
    for (const double sampleRate : {0.0, 48000.0})
    {
        SCOPED_TRACE(sampleRate);
        CVSTPluginPropertyValue value;
        ASSERT_TRUE(value.LoadPlugin(bundle.c_str(), 0));
        if (sampleRate > 0)
            value.Init(HostSetUpAt(sampleRate));
        const CLoadedEffect before = EffectOf(value);
        ASSERT_TRUE(before);
        // Set on the effect itself, so the number lives only in the running plug-in and has to be
        // fetched from it before a rebuild. 0.625 is exact in binary, so no rounding hides a loss.
        before.effect->setParameter(before.effect, 1, 0.625f);
        CMemDataObject stream;
        value.Serialize(stream);
        CProcessorIOMap map;
        map.SetInputsCount(1);
        stream.WriteObject("ioMap", map);
        // Without a state in the stream, what the rebuilt plug-in has it got from the one before.
        stream.WriteBool("savedState", false);

        // Held here, the plug-in before stays alive, so that a new one cannot take its place.
        auto* item = value.GetPluginItem();
        item->AddRef();
        ASSERT_TRUE(value.DeSerialize(stream));
        EXPECT_EQ(value.GetIOMap().GetInputsCount(), 1);
        const bool rebuilt = value.GetPluginItem() != item;
        item->Release();
        EXPECT_EQ(rebuilt, sampleRate > 0) << "nothing is rebuilt before a set-up is given";
        // Looked up again because a rebuild replaces the effect that was set above.
        const CLoadedEffect after = EffectOf(value);
        ASSERT_TRUE(after);
        EXPECT_FLOAT_EQ(after.Parameter(1), 0.625f);
    }
}

TEST_F(CVSTPluginPropertyValueTest, MissingOrRefusedBundleKeepsTheStateUntilItIsBack)
{
    // Two ways to fail at different stages: in the first the bundle is no longer at its path, in
    // the second it is there but its module is plain text that the loader turns down. Both must
    // leave the slot in the same condition.
    const struct
    {
        const char* name;
        void (*breakBundle)(const std::string& bundle);
    } cases[] = {
        {"missing", [](const std::string& bundle) { fs::rename(bundle, bundle + ".away"); }},
        {"refused",
         [](const std::string& bundle)
         {
             // A new file in place of the loaded module: the mapped one must stay intact.
             const std::string executable = TestVST2Module(bundle.c_str());
             fs::rename(executable, executable + ".away");
             std::ofstream(executable) << "not a module\n";
         }},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        // In the default folder, so that only the loader refuses it.
        const std::string relative =
            std::string(kDefaultFolder).substr(1) + "/Kept" + item.name + "/Echo.vst";
        const std::string bundle = PlaceBundle(relative);
        CMemDataObject original;
        {
            // The inner scope ends this value, and with it its hold on the plug-in, before the
            // bundle is broken.
            CVSTPluginPropertyValue loaded;
            ASSERT_TRUE(loaded.LoadPlugin(bundle.c_str(), 0));
            const CLoadedEffect effect = EffectOf(loaded);
            ASSERT_TRUE(effect);
            effect.effect->setParameter(effect.effect, 2, 0.75f);
            loaded.Serialize(original);
        }
        item.breakBundle(bundle);

        CVSTPluginPropertyValue value;
        // The result tells whether the stream was complete, not whether the plug-in came up. It is
        // true here although no plug-in item exists.
        EXPECT_TRUE(value.DeSerialize(original));
        EXPECT_EQ(value.GetPluginItem(), nullptr);
        EXPECT_STREQ(value.GetPluginName(), "MvTestVST2") << "the stored name stays";
        CMemDataObject written;
        value.Serialize(written);
        bool savedState = false;
        EXPECT_TRUE(written.ReadBool("savedState", savedState) && savedState);
        // The bundle was loaded with id 0, yet the record is stored under the id that the effect
        // itself reports.
        const std::string key = "plugin" + std::to_string(MvTestVST2::kTestEffectID);
        EXPECT_EQ(SlotStateOf(written, key.c_str()), SlotStateOf(original, key.c_str()));

        // Back in place: the next load gets the kept state, after its processor was set up.
        fs::remove_all(bundle);
        PlaceBundle(relative);
        // Called while no plug-in is loaded: the value has to remember the set-up and apply it to
        // the plug-in that the next line loads.
        value.Init(HostSetUpAt(44100));
        ASSERT_TRUE(value.LoadPlugin(bundle.c_str(), value.GetUniqueID()));
        const CLoadedEffect back = EffectOf(value);
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(back.Parameter(2), 0.75f);
        // Once the plug-in has taken the kept state, the value drops its own copy, and the plug-in
        // is the one source for the next save.
        EXPECT_EQ(value.GetStateData(), nullptr);
        const std::vector<std::int32_t> opcodes = back.Opcodes();
        const auto setUp = std::find(opcodes.begin(), opcodes.end(), MvPlatform::effSetSampleRate);
        // The state's program is the last one set.
        const auto program = std::find(opcodes.rbegin(), opcodes.rend(), MvPlatform::effSetProgram);
        ASSERT_NE(setUp, opcodes.end());
        ASSERT_NE(program, opcodes.rend());
        // The base of a reverse iterator points one past the element found, so one step back gives
        // the opcode itself. This needs the check against rend above, since without a match the
        // step would go before the first element.
        EXPECT_LT(setUp, program.base() - 1) << "initialised before the state's program is set";
    }
}

// The keys of the state record a slot stream holds under the key, each with its kind.
CMemDataObject RecordOf(const Serialization::IReadDataStream& stream, const std::string& key)
{
    // An absent record marks the test as failed but does not stop it; the caller then goes on with
    // the data of a fresh record.
    Audio::VSTHost::CVSTStateData record;
    EXPECT_TRUE(stream.ReadObject(key.c_str(), record)) << "no record under " << key;
    return record.GetData();
}

TEST_F(CVSTPluginPropertyValueTest, AStoredModuleOutsideTheUsersFoldersIsNeverOpenedNorLost)
{
    const std::string bundle = PlaceBundle("Scratch/Echo.vst");
    const std::string key = "plugin" + std::to_string(MvTestVST2::kTestEffectID);
    // The stream is written by hand instead of being saved from a loaded value, because loading
    // the bundle first would open the very module that must be shown to stay closed.
    CMemDataObject stream = SlotStream((FolderRoot() + "/Scratch/Echo").c_str(), MvTestVST2::kTestEffectID);
    CMemDataObject state;
    state.WriteInt("version", 2);
    state.WriteBool("bypassed", false);
    state.WriteInt("uniqueID", static_cast<std::int32_t>(MvTestVST2::kTestEffectID));
    // The keys carry the parameter index, so 0.75 under "p2" is what Parameter(2) must return at
    // the end of the test.
    state.WriteDouble("p0", 0.25);
    state.WriteDouble("p1", 0.5);
    state.WriteDouble("p2", 0.75);
    state.WriteInt("programNumber", 1);
    state.WriteString("programName", "Shared");
    stream.WriteObject(key.c_str(), Serialization::CMemDataObjectWriter(&state));
    stream.WriteString("pluginName", "Echo From A Friend");

    CVSTPluginPropertyValue value;
    EXPECT_TRUE(value.DeSerialize(stream));
    EXPECT_EQ(value.GetPluginItem(), nullptr);
    EXPECT_FALSE(IsCodeLoaded(bundle)) << "nothing of the module runs";
    // The failure text starts with the full bundle path, extension included, followed by the
    // reason.
    EXPECT_EQ(bundle + ": not in your plug-in folders", std::string(value.GetLoadFailure().GetString()));
    EXPECT_STREQ(value.GetPluginName(), "Echo From A Friend");
    CMemDataObject written;
    value.Serialize(written);
    EXPECT_EQ(SlotStreamText(written, "path"), FolderRoot() + "/Scratch/Echo");
    EXPECT_EQ(SlotStateOf(written, key.c_str()), SlotStateOf(stream, key.c_str()));

    // Once the user picked the module, the same slot brings it back with its state.
    PickedByUser(bundle);
    CVSTPluginPropertyValue again;
    // Reads what the unopened slot wrote, not the first stream, so a state lost on the way through
    // that slot would show up here.
    EXPECT_TRUE(again.DeSerialize(written));
    const CLoadedEffect effect = EffectOf(again);
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect.Parameter(2), 0.75f);
    EXPECT_EQ(again.GetLoadFailure().GetLength(), 0);
}

TEST_F(CVSTPluginPropertyValueTest, StoredModulesOpenFromEveryFolderTheUserKeepsPluginsIn)
{
    // The environment variable lists its folders with a colon between them, while the preference
    // uses a semicolon.
    CScopedEnvironment environment(
        {{"VST_PATH", FolderRoot() + "/FromEnvironment:" + FolderRoot() + "/Other"}});
    m_Preferences.Set("vst_plugins_paths", (FolderRoot() + "/FromPreference").c_str());
    fs::create_directories(FolderRoot() + "/Scratch");
    // The folders come from the preference, the default, the environment variable and the two
    // dotted folders below the root. "FromPreferenceToo" merely begins like a listed folder, so a
    // plain comparison of leading text would wrongly accept it; whole folder names have to match.
    const struct
    {
        std::string relative;
        bool opened;
    } cases[] = {
        {"FromPreference/Echo.vst", true},
        {std::string(kDefaultFolder).substr(1) + "/Echo.vst", true},
        {"FromEnvironment/Echo.vst", true},
        {".vst/Echo.vst", true},
        {".lxvst/Echo.vst", true},
        {"Scratch/Echo.vst", false},
        {"FromPreferenceToo/Echo.vst", false},
    };
    for (const auto& c : cases)
    {
        const std::string bundle = PlaceBundle(c.relative);
        CVSTPluginPropertyValue value;
        Prefs(value).Connect(Preferences());
        // Stored paths have no extension, so the four characters of ".vst" are cut off. The last
        // argument says that no state was saved, which still makes a complete stream.
        EXPECT_TRUE(value.DeSerialize(SlotStream(bundle.substr(0, bundle.size() - 4).c_str(), 0, false)));
        EXPECT_EQ(c.opened, value.GetPluginItem() != nullptr) << c.relative;
        EXPECT_EQ(c.opened, IsCodeLoaded(bundle)) << c.relative;
    }

    // A link in a plug-in folder counts where it leads.
    const std::string outside = PlaceBundle("Scratch/Linked.vst");
    // By its own path the link lies in a listed folder, but its target is in "Scratch". The link
    // has to be followed before the folder check, or the outside module would be opened.
    fs::create_symlink(outside, FolderRoot() + "/FromPreference/Linked.vst");
    CVSTPluginPropertyValue linked;
    Prefs(linked).Connect(Preferences());
    linked.DeSerialize(SlotStream((FolderRoot() + "/FromPreference/Linked").c_str(), 0, false));
    EXPECT_EQ(linked.GetPluginItem(), nullptr);
    EXPECT_FALSE(IsCodeLoaded(outside));
}

// What a slot keeps when its module loads but the record stored with it cannot be read back: the
// stored path, id and record, saved again as they were, and the slot reads true, so that the rest of
// the skin state is read too.
TEST_F(CVSTPluginPropertyValueTest, ARecordThatCannotBeReadKeepsTheSlotAsStored)
{
    const std::string relative = std::string(kDefaultFolder).substr(1) + "/Sub/Echo.vst";
    const std::string bundle = PlaceBundle(relative);
    const std::int32_t id = static_cast<std::int32_t>(MvTestVST2::kTestEffectID);
    const std::string key = "plugin" + std::to_string(MvTestVST2::kTestEffectID);
    CMemDataObject saved;
    {
        CVSTPluginPropertyValue loaded;
        ASSERT_TRUE(loaded.LoadPlugin(bundle.c_str(), 0));
        const CLoadedEffect effect = EffectOf(loaded);
        ASSERT_TRUE(effect);
        // From now on the module's effects keep their state in chunks.
        MvTestVST2::CNextEffects chunks;
        chunks.programChunks = true;
        // Two switches are needed: this one reaches effects created later, when the streams are
        // read back, and the next one the effect that already exists and is about to be saved.
        effect.control->SetNextEffects(chunks);
        effect.control->SetProgramChunks(effect.effect, true);
        loaded.Serialize(saved);
    }
    // Without a chunk in the saved record, the cases that remove or spoil it would prove nothing,
    // so the test stops here.
    ASSERT_TRUE(SlotStateOf(saved, key.c_str()).chunk.has_value());

    // Each case alters its own copy of the stream or of the record. The first three keep the
    // stored id and spoil the record, which the plug-in then refuses. The last stores id + 7 while
    // the module still holds the effect with the plain id, so it fails on the id and gives the
    // other message.
    const struct
    {
        const char* trigger;
        std::function<void(CMemDataObject& stream, CMemDataObject& record)> damage;
        std::int32_t storedID;
        std::string failure;
    } cases[] = {
        {"the chunk failed at save time",
         [](CMemDataObject&, CMemDataObject& record) { record.Remove("chunk"); }, id,
         ": the plug-in refused the state stored with the slot"},
        {"a chunk text that does not decode",
         [](CMemDataObject&, CMemDataObject& record) { record.WriteString("chunk", "not=base64!"); }, id,
         ": the plug-in refused the state stored with the slot"},
        {"an inner id that differs",
         [](CMemDataObject&, CMemDataObject& record) { record.WriteInt("uniqueID", id + 1); }, id,
         ": the plug-in refused the state stored with the slot"},
        {"a path naming another effect",
         [](CMemDataObject& stream, CMemDataObject&) { stream.WriteInt("pluginID", id + 7); }, id + 7,
         ": holds another plug-in than the one stored with the slot"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.trigger);
        CMemDataObject stream;
        Serialization::CMemDataObjectWriter(&saved).Serialize(stream);
        CMemDataObject record = RecordOf(stream, key);
        c.damage(stream, record);
        // Converted to unsigned first, as keys are spelled that way; a negative id would otherwise
        // put a minus sign into the key.
        const std::string storedKey = "plugin" + std::to_string(static_cast<std::uint32_t>(c.storedID));
        // Removed before the damaged record is written, because in three of the cases both keys
        // are the same and a later removal would delete the new record.
        stream.Remove(key.c_str());
        stream.WriteObject(storedKey.c_str(), Serialization::CMemDataObjectWriter(&record));

        CVSTPluginPropertyValue value;
        EXPECT_TRUE(value.DeSerialize(stream));
        // The module does open, as the check after the loop shows, but the slot keeps no plug-in
        // from it and goes on with what was stored.
        EXPECT_EQ(value.GetPluginItem(), nullptr);
        EXPECT_EQ(std::string(value.GetPath().GetString()), bundle);
        EXPECT_EQ(value.GetUniqueID(), c.storedID);
        EXPECT_EQ(bundle + c.failure, std::string(value.GetLoadFailure().GetString()));
        EXPECT_STREQ(value.GetPluginName(), "MvTestVST2");

        CMemDataObject written;
        value.Serialize(written);
        EXPECT_EQ(SlotStreamText(written, "path"), "Sub/Echo");
        std::int32_t writtenID = 0;
        EXPECT_TRUE(written.ReadInt("pluginID", writtenID));
        EXPECT_EQ(writtenID, c.storedID);
        EXPECT_EQ(SlotStateOf(written, storedKey.c_str()), SlotStateOf(stream, storedKey.c_str()));
        // Compared as raw text as well, since one case holds a text that cannot be decoded and
        // must still come out unchanged.
        EXPECT_EQ(SlotStreamText(RecordOf(written, storedKey), "chunk"),
                  SlotStreamText(RecordOf(stream, storedKey), "chunk"))
            << "a chunk text kept as it was";
    }
    EXPECT_TRUE(IsCodeLoaded(bundle)) << "a module of the user's";
}

TEST_F(CVSTPluginPropertyValueTest, RelocationNeedsTheSamePluginAndKeepsItsState)
{
    // No pick is recorded for these bundles: a direct call to load or relocate opens a path
    // outside the user's folders, unlike a path read from a stream.
    const std::string bundle = PlaceBundle("Old/Echo.vst");
    const std::string moved = PlaceBundle("New/Echo.vst");
    const std::string shell = PlaceBundle("Shell.vst", MV_TEST_VST2_SHELL_BUNDLE);
    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.c_str(), 0));
    const CLoadedEffect effect = EffectOf(value);
    ASSERT_TRUE(effect);
    effect.effect->setParameter(effect.effect, 0, 0.125f);
    // Held here, the plug-in stays alive, so that a replacement could not take its place.
    auto* item = value.GetPluginItem();
    item->AddRef();
    // The shell loads but offers other plug-ins, and the second path does not exist. Either
    // refusal must leave the current plug-in and its path as they were.
    EXPECT_FALSE(value.RelocatePlugin(shell.c_str()));
    EXPECT_FALSE(value.RelocatePlugin((FolderRoot() + "/Nowhere.vst").c_str()));
    EXPECT_EQ(value.GetPluginItem(), item);
    item->Release();
    EXPECT_EQ(std::string(value.GetPath().GetString()), bundle);

    EXPECT_TRUE(value.RelocatePlugin(moved.c_str()));
    EXPECT_EQ(std::string(value.GetPath().GetString()), moved);
    // The parameter was set on the old effect, so finding 0.125 on the one fetched now shows that
    // its state was carried over to the new path.
    const CLoadedEffect relocated = EffectOf(value);
    ASSERT_TRUE(relocated);
    EXPECT_FLOAT_EQ(relocated.Parameter(0), 0.125f);
}

TEST_F(CVSTPluginPropertyValueTest, EqualityNameAndCopies)
{
    // Builds values from paths where no bundle exists, so the comparisons below rest on the stored
    // path, id and map alone. Unless told otherwise it stores no name and an input count of -1.
    const auto read = [](const char* path, std::int32_t id, const char* name = nullptr, int inputs = -1)
    {
        auto value = std::make_unique<CVSTPluginPropertyValue>();
        CMemDataObject stream = SlotStream(path, id);
        if (name != nullptr)
            stream.WriteString("pluginName", name);
        CProcessorIOMap map;
        map.SetInputsCount(inputs);
        stream.WriteObject("ioMap", map);
        value->DeSerialize(stream);
        return value;
    };
    const auto base = read("/Gone/Echo", 7);
    EXPECT_TRUE(base->IsEqual(*read("/Gone/Echo", 7)));
    EXPECT_FALSE(base->IsEqual(*read("/Gone/Echo", 7, nullptr, 1))) << "the common comparison";
    EXPECT_FALSE(base->IsEqual(*read("/Gone/Other", 7)));
    EXPECT_FALSE(base->IsEqual(*read("/Gone/Echo", 8)));
    // A value of another class compares as different instead of failing in a cast.
    EXPECT_FALSE(base->IsEqual(CTestPluginPropertyValue()));

    EXPECT_STREQ(base->GetPluginName(), "Echo");
    EXPECT_STREQ(read("/Gone/Echo", 7, "Stored")->GetPluginName(), "Stored");
    CVSTPluginPropertyValue loaded;
    ASSERT_TRUE(loaded.LoadPlugin(MV_TEST_VST2_BUNDLE, 0));
    EXPECT_STREQ(loaded.GetPluginName(), "MvTestVST2");

    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(loaded.Clone());
    const auto& loadedCopy = dynamic_cast<const CVSTPluginPropertyValue&>(*copy);
    EXPECT_EQ(loadedCopy.GetPluginItem(), loaded.GetPluginItem());
    // One reference belongs to the source and one to its copy: cloning a loaded value shares the
    // running plug-in and does not open a second one.
    EXPECT_EQ(loaded.GetPluginItem()->GetRefCount(), 2);
    EXPECT_TRUE(loadedCopy.IsEqual(loaded));

    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> keptCopy(base->Clone());
    const auto& kept = dynamic_cast<const CVSTPluginPropertyValue&>(*keptCopy);
    ASSERT_NE(kept.GetStateData(), nullptr);
    EXPECT_NE(kept.GetStateData(), base->GetStateData()) << "a state copy of its own";
}

TEST_F(CVSTPluginPropertyValueTest, CompleteStreamNeedsThePathAndTheFlag)
{
    CVSTPluginPropertyValue value;
    // The three streams lack the path, lack the flag, and have both with the flag set to false.
    // Only the last is complete, so the flag must be present but need not be true, and that the
    // bundle does not exist plays no part.
    EXPECT_FALSE(value.DeSerialize(SlotStream(nullptr, 0)));
    EXPECT_FALSE(value.DeSerialize(SlotStream("/Gone/Echo", 0, std::nullopt)));
    CMemDataObject withoutState = SlotStream("/Gone/Echo", 0, false);
    EXPECT_TRUE(value.DeSerialize(withoutState));
}

TEST_F(CVSTPluginPropertyValueTest, ObjectsFactoryCreatesTheValueAndTheLoaderByClass)
{
    const char* valueClass = Runtime::TypeIds::Audio::VSTHost::CVSTPluginPropertyValue::GUID;
    const char* loaderClass = Runtime::TypeIds::Audio::VSTHost::CVSTPluginPropertyLoader::GUID;
    const char* dynamicValue = Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValue::GUID;
    const char* slotValue = Runtime::TypeIds::Audio::PluginHost::IAudioPluginPropertyValue::GUID;
    const char* loader = Runtime::TypeIds::DataModel::Objects::IDynamicPropertyValueLoader::GUID;

    // The cast is unchecked, so its type has to match the interface id given as the second
    // argument. The caller owns the object, hence the smart pointer.
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> asValue(
        static_cast<DataModel::Objects::IDynamicPropertyValue*>(
            Runtime::CreateObject(valueClass, dynamicValue)));
    ASSERT_NE(asValue, nullptr);
    EXPECT_STREQ(asValue->GetClassId(), valueClass);
    std::unique_ptr<Audio::PluginHost::IAudioPluginPropertyValue> asSlot(
        static_cast<Audio::PluginHost::IAudioPluginPropertyValue*>(
            Runtime::CreateObject(valueClass, slotValue)));
    EXPECT_NE(asSlot, nullptr);
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValueLoader> asLoader(
        static_cast<DataModel::Objects::IDynamicPropertyValueLoader*>(
            Runtime::CreateObject(loaderClass, loader)));
    EXPECT_NE(asLoader, nullptr);
    // Asking a class for an interface it does not offer must give null, not a pointer that the
    // caller would then use under the wrong type.
    EXPECT_EQ(Runtime::CreateObject(loaderClass, dynamicValue), nullptr);
    EXPECT_EQ(Runtime::CreateObject(valueClass, loader), nullptr);
}

} // namespace
} // namespace Morvane::Tests
