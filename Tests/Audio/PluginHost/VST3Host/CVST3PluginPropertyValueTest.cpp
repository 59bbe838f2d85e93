/*
 * Checks how a VST3 slot value stores, restores, compares, copies and relocates its plug-in. Most
 * tests build a slot stream, read it into a value and write it out again, then compare the path,
 * class id, name and state record on either side. A state lives either in the running plug-in or,
 * while none is loaded, in the slot itself, and the tests follow it as it moves between the two.
 * DeSerialize opens modules only from accepted folders or user picks, so tests that place a module
 * elsewhere register it with PickedByUser first, while LoadPlugin takes an absolute path without
 * that step.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValue.h"

#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Audio/PluginHost/VST3Host/VST3SlotFixture.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
using Audio::DSP::CProcessorIOMap;
using Serialization::CMemDataObject;

// Fails the running test when Serialize does, but still returns the stream, so the comparisons
// that follow report what was written up to then.
CMemDataObject Saved(const CVST3PluginPropertyValue& value)
{
    CMemDataObject stream;
    EXPECT_TRUE(value.Serialize(stream));
    return stream;
}

// A state is filed per class: for the delay class the key is "plugin" followed directly by its 32
// hex digits, with no separator.
std::string StateKey(const char* classText)
{
    return std::string("plugin") + classText;
}

// The state the loaded plug-in of a value writes now.
std::optional<CVST3StateRecord> PluginState(const CVST3PluginPropertyValue& value)
{
    // Without a plug-in the result is nullopt, and two nullopts compare equal. A test that
    // compares two results should therefore also check that a plug-in is loaded, as the callers
    // here do.
    auto* item = value.GetPluginItem();
    if (item == nullptr)
    {
        return std::nullopt;
    }
    CMemDataObject stream;
    item->Get()->Serialize(stream);
    CVST3StateRecord record;
    record.DeSerialize(stream);
    return record;
}

// Counts every name a factory is asked for.
class CCountingFactory : public Runtime::INamedObjectsFactory
{
public:
    // The overrides are const, which is why the counter is mutable. Each answers with nothing
    // after counting, so a caller gets no object to go on with.
    void* Create(const char*, const char*, System::IThreadInvoker*) const override
    {
        ++m_Asked;
        return nullptr;
    }
    bool Destroy(void*, const char*) const override
    {
        ++m_Asked;
        return false;
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        ++m_Asked;
        return nullptr;
    }
    mutable int m_Asked = 0;
};

using CVST3PluginPropertyValueTest = VST3SlotTest;

// Each case goes through a full round trip: the module path given to LoadPlugin, the text written
// under "path", and the path another value reads back from that text.
TEST_F(CVST3PluginPropertyValueTest, PathIsStoredRelativeToTheLiteralFolderWithoutItsExtension)
{
    // Only the last extension is cut and ".vst3" is put back on reading. So "Delay.Mono.vst3" is
    // stored as "Delay.Mono" and returns unchanged, while "/Users/x/Delay.module" is stored as
    // "/Users/x/Delay" and returns as "/Users/x/Delay.vst3". A path below the default folder also
    // loses that folder, so "Sub/Delay.vst3" inside it becomes "Sub/Delay".
    const struct
    {
        std::string module;
        std::string stored;
        std::string readBack;
    } cases[] = {
        {"/Library/Audio/Plug-Ins/VST3/Delay.vst3", "Delay", "/Library/Audio/Plug-Ins/VST3/Delay.vst3"},
        {"/Library/Audio/Plug-Ins/VST3/Sub/Delay.vst3", "Sub/Delay",
         "/Library/Audio/Plug-Ins/VST3/Sub/Delay.vst3"},
        // The folder is compared without regard to case, and read back in its own.
        {"/library/audio/plug-ins/vst3/Delay.vst3", "Delay", "/Library/Audio/Plug-Ins/VST3/Delay.vst3"},
        {"/Users/x/Plug-Ins/Delay.vst3", "/Users/x/Plug-Ins/Delay", "/Users/x/Plug-Ins/Delay.vst3"},
        {"/Library/Audio/Plug-Ins/VST3/Delay.Mono.vst3", "Delay.Mono",
         "/Library/Audio/Plug-Ins/VST3/Delay.Mono.vst3"},
        {"/Users/x/Delay.module", "/Users/x/Delay", "/Users/x/Delay.vst3"},
        // The VST 2 folder is another one.
        {"/Library/Audio/Plug-ins/VST/Delay.vst3", "/Library/Audio/Plug-ins/VST/Delay",
         "/Library/Audio/Plug-ins/VST/Delay.vst3"},
        // A module reached through the folder's place on disk.
        {FolderRoot() + kDefaultFolder + "/Sub/Delay.vst3", "Sub/Delay",
         "/Library/Audio/Plug-Ins/VST3/Sub/Delay.vst3"},
    };
    EXPECT_STREQ(Audio::VST3Host::GetDefaultVST3Folder(), kDefaultFolder);
    for (const auto& item : cases)
    {
        CVST3PluginPropertyValue value;
        // A failed load still records the path and class id. The rest of the case depends on that,
        // since no module exists at these paths.
        EXPECT_FALSE(value.LoadPlugin(item.module.c_str(), MvTestVST3::kDelayClassId)) << "nothing is there";
        EXPECT_EQ(std::string(value.GetPath().GetString()), item.module);
        const CMemDataObject stream = Saved(value);
        EXPECT_EQ(SlotStreamText(stream, "path"), item.stored) << item.module;

        CVST3PluginPropertyValue readBack;
        // The result is not looked at, because only the path and class id matter here.
        readBack.DeSerialize(stream);
        EXPECT_EQ(std::string(readBack.GetPath().GetString()), item.readBack) << item.module;
        EXPECT_EQ(HexOf(readBack.GetPluginClassId()), kDelayClassText);
    }
}

TEST_F(CVST3PluginPropertyValueTest, StreamHoldsTheSlotFieldsAndTheLoadedPluginsState)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kDelayClassId));

    const CMemDataObject stream = Saved(value);
    CProcessorIOMap map;
    // Only the presence and readability of the map are checked, its content is not compared.
    EXPECT_TRUE(stream.ReadObject("ioMap", map));
    EXPECT_EQ(SlotStreamText(stream, "type"), "vst3");
    // This folder is not the default one, so the absolute path is stored, again without its
    // extension.
    EXPECT_EQ(SlotStreamText(stream, "path"), FolderRoot() + "/Plug-Ins/MvTestVST3");
    EXPECT_EQ(SlotStreamText(stream, "pluginID"), kDelayClassText);
    bool savedState = false;
    EXPECT_TRUE(stream.ReadBool("savedState", savedState));
    EXPECT_TRUE(savedState);
    const auto state = StateUnder(stream, StateKey(kDelayClassText));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->version, 1);
    EXPECT_TRUE(state->chunk);
    // The slot does not write a copy from load time: the stored record must equal what the plug-in
    // writes when asked again now.
    EXPECT_EQ(state, PluginState(value));
    EXPECT_EQ(SlotStreamText(stream, "pluginName"), "Test Delay");

    CVST3PluginPropertyValue empty;
    // Saving an empty slot succeeds as well. Its class id is written as 32 zeros and no state
    // record goes under the key made from them.
    const CMemDataObject nothing = Saved(empty);
    EXPECT_EQ(SlotStreamText(nothing, "pluginID"), std::string(32, '0'));
    EXPECT_TRUE(nothing.ReadBool("savedState", savedState));
    EXPECT_FALSE(savedState) << "no plug-in and no kept state";
    EXPECT_FALSE(StateUnder(nothing, StateKey("00000000000000000000000000000000")));
}

TEST_F(CVST3PluginPropertyValueTest, ModuleInTheFolderOnDiskIsStoredRelativeAndLoadsFromThatText)
{
    // Dropping the leading slash makes the literal folder relative, so PlaceModule puts it below
    // the test's root. The module then lies at the root followed by the literal default folder.
    const std::string module = PlaceModule(std::string(kDefaultFolder).substr(1) + "/Sub/MvTestVST3.vst3");
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kDelayClassId));
    const CMemDataObject stream = Saved(value);
    EXPECT_EQ(SlotStreamText(stream, "path"), "Sub/MvTestVST3");

    CVST3PluginPropertyValue readBack;
    EXPECT_TRUE(readBack.DeSerialize(stream));
    EXPECT_EQ(std::string(readBack.GetPath().GetString()),
              std::string(kDefaultFolder) + "/Sub/MvTestVST3.vst3")
        << "kept literal; only loading goes to the disk";
    EXPECT_NE(readBack.GetPluginItem(), nullptr);
    // Means something only together with the check above it, as two empty results would be equal
    // too.
    EXPECT_EQ(PluginState(readBack), PluginState(value));

    // A module moved within the folder is found by its name, packages are not looked into.
    const std::string moved = PlaceModule(std::string(kDefaultFolder).substr(1) + "/Other/MvTestVST3.vst3");
    // The second module is placed before the first goes away, so the stored "Sub/MvTestVST3" leads
    // nowhere while a module of the same file name lies under "Other".
    RemoveModule(module);
    CVST3PluginPropertyValue found;
    EXPECT_TRUE(found.DeSerialize(stream));
    // After the search the slot names the place on disk where the module was found, unlike the
    // read above, which kept the literal folder.
    EXPECT_EQ(std::string(found.GetPath().GetString()), moved);
    EXPECT_NE(found.GetPluginItem(), nullptr);
}

// The id text must be 32 characters long and hex digits throughout, in either case. The shorter
// text has 30 digits and the longer one 34. The texts with "G", "0x" and a space have 32
// characters each, so length alone would let them through.
TEST_F(CVST3PluginPropertyValueTest, ClassIdIsReadOnlyAsExactly32HexDigits)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    // The folder is not one of the accepted ones. Without the pick even the well-formed ids would
    // load nothing, and the table would prove nothing about the id.
    PickedByUser(module);
    const std::string path = FolderRoot() + "/Plug-Ins/MvTestVST3";
    const struct
    {
        const char* text;
        bool loads;
    } cases[] = {
        {kDelayClassText, true},
        {"4d76546573745653543344656c617900", true},
        {"", false},
        {"4D76546573745653543344656C6179", false},
        {"4D76546573745653543344656C61790000", false},
        {"4D76546573745653543344656C6179G0", false},
        {"0x4D76546573745653543344656C6179", false},
        {"4D765465737456535433 4656C617900", false},
    };
    for (const auto& item : cases)
    {
        CVST3PluginPropertyValue value;
        // A malformed id is no failed read: the result stays true, the slot just ends up with the
        // zero id and no plug-in.
        EXPECT_TRUE(value.DeSerialize(SlotStream(path.c_str(), item.text, false))) << item.text;
        EXPECT_EQ(value.GetPluginItem() != nullptr, item.loads) << item.text;
        EXPECT_EQ(HexOf(value.GetPluginClassId()), item.loads ? kDelayClassText : std::string(32, '0'))
            << item.text;
    }

    // An incremental stream's malformed id leaves the current one.
    CVST3PluginPropertyValue value;
    // The gain class is used so that a kept id can be told from both the zero id and the delay id
    // of the table.
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kGainClassId));
    const CMemDataObject snapshot = SlotStream(nullptr, "not an id", std::nullopt);
    // A complete stream replaces a bad id with zeros, as the table shows. Seen through the
    // incremental view the same kind of text counts as no change, so the loaded plug-in survives
    // too.
    EXPECT_TRUE(value.DeSerialize(CIncrementalView(snapshot)));
    EXPECT_EQ(HexOf(value.GetPluginClassId()), kGainClassText);
    EXPECT_NE(value.GetPluginItem(), nullptr);
}

// Follows one state record through the whole detour: read without a usable module, saved, read by
// a second value, saved again, and given to the plug-in once a good module lies at the same path.
// Losing it at any step would lose the user's settings when a project is saved on a machine
// without the plug-in.
TEST_F(CVST3PluginPropertyValueTest, MissingOrRefusedModuleKeepsItsStateBytesUntilItIsBack)
{
    namespace fs = std::filesystem;
    const std::string folder = FolderRoot() + "/Plug-Ins";
    fs::create_directories(folder + "/Text.vst3/Contents/x86_64-linux");
    std::ofstream(folder + "/Text.vst3/Contents/x86_64-linux/Text.so") << "not a module\n";
    const struct
    {
        const char* name;
        std::string executable;
    } cases[] = {
        {"Missing", ""},
        {"Text", ""},
        {"Foreign", std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so"},
        // An identity, but of the other interface.
        {"Wrong", std::string(MV_TEST_VST2_BUNDLE) + "/Contents/x86_64-linux/MvTestVST2.so"},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.name);
        if (!item.executable.empty())
        {
            PlaceModule(std::string("Plug-Ins/") + item.name + ".vst3", item.executable);
        }
        const std::string stored = folder + "/" + item.name;
        const CVST3StateRecord state = ModuleState(0.75);
        CMemDataObject stream = SlotStream(stored.c_str(), kDelayClassText);
        WriteState(stream, StateKey(kDelayClassText), state);
        // This name differs from the module's own "Test Delay", so finding it later shows that it
        // came from the stream.
        stream.WriteString("pluginName", "Kept Delay");

        CVST3PluginPropertyValue value;
        EXPECT_TRUE(value.DeSerialize(stream));
        EXPECT_EQ(value.GetPluginItem(), nullptr);
        EXPECT_FALSE(IsCodeLoaded(stored + ".vst3")) << "nothing of a refused module runs";
        EXPECT_STREQ(value.GetPluginName(), "Kept Delay");
        const CMemDataObject written = Saved(value);
        EXPECT_EQ(SlotStreamText(written, "path"), stored);
        EXPECT_EQ(SlotStreamText(written, "pluginID"), kDelayClassText);
        bool savedState = false;
        EXPECT_TRUE(written.ReadBool("savedState", savedState));
        EXPECT_TRUE(savedState);
        EXPECT_EQ(StateUnder(written, StateKey(kDelayClassText)), state);

        // Saved and read once more by another value, still the same bytes.
        CVST3PluginPropertyValue again;
        // The second value has only the stream written by the first, so whatever it saves must
        // have survived that trip.
        EXPECT_TRUE(again.DeSerialize(written));
        EXPECT_EQ(StateUnder(Saved(again), StateKey(kDelayClassText)), state);

        // The module is back: the plug-in gets the kept state.
        RemoveModule(stored + ".vst3");
        PlaceModule(std::string("Plug-Ins/") + item.name + ".vst3");
        // The path and class id match those the kept state was read with, which is what lets the
        // load hand that state to the plug-in.
        EXPECT_TRUE(again.LoadPlugin((stored + ".vst3").c_str(), MvTestVST3::kDelayClassId));
        // Once the plug-in has taken the state the slot keeps no copy, so the next save asks the
        // plug-in and cannot write an old record.
        EXPECT_EQ(again.GetSavedState(), nullptr);
        const auto restored = PluginState(again);
        EXPECT_TRUE(CarriesGain(restored, 0.75));
        // Bypass is checked apart from the gain, because the two are separate parts of the record.
        EXPECT_EQ(restored->bypassed, true);
    }
}

// A record may lie under the bare key "plugin" instead of the key with the class id. It is
// accepted on reading, but writing uses the key with the class id.
TEST_F(CVST3PluginPropertyValueTest, StateStoredUnderPluginAloneIsRestored)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    PickedByUser(module);
    const std::string stored = FolderRoot() + "/Plug-Ins/MvTestVST3";
    const CVST3StateRecord state = ModuleState(0.5);
    CMemDataObject stream = SlotStream(stored.c_str(), kDelayClassText);
    WriteState(stream, "plugin", state);

    CVST3PluginPropertyValue loaded;
    EXPECT_TRUE(loaded.DeSerialize(stream));
    EXPECT_TRUE(CarriesGain(PluginState(loaded), 0.5));

    // Kept while the module is missing, and then written under the class's own key.
    RemoveModule(module);
    CVST3PluginPropertyValue missing;
    EXPECT_TRUE(missing.DeSerialize(stream));
    EXPECT_EQ(StateUnder(Saved(missing), StateKey(kDelayClassText)), state);

    // Under neither key a complete stream reads false.
    CVST3PluginPropertyValue nowhere;
    // This stream carries no record under either key, and DeSerialize reports that with false,
    // unlike a missing module, which still reads true.
    EXPECT_FALSE(nowhere.DeSerialize(SlotStream(stored.c_str(), kDelayClassText)));
}

// A changed I/O map needs a new plug-in instance, and the running state has to be carried over to
// it. Addresses tell whether an instance was replaced.
TEST_F(CVST3PluginPropertyValueTest, NewIOMapReloadsTheLoadedPluginWithItsState)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    CVST3PluginPropertyValue value;
    // Gives the value a sample rate of 48000. The idle value at the end skips this call and is
    // therefore not reloaded.
    value.Init(HostSetUpAt(48000.0));
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kDelayClassId));
    const CVST3StateRecord state = ModuleState(0.625);
    {
        CMemDataObject record;
        // The state goes straight into the running plug-in and not into the slot, so only asking
        // the plug-in before the reload can preserve the gain of 0.625.
        state.WriteTo(record);
        ASSERT_TRUE(value.GetPluginItem()->Get()->DeSerialize(record));
    }
    const auto* before = value.GetPluginItem()->Get();
    CMemDataObject stream = Saved(value);

    // The same stream changes nothing.
    EXPECT_TRUE(value.DeSerialize(stream));
    EXPECT_EQ(value.GetPluginItem()->Get(), before);

    CProcessorIOMap map;
    map.SetInputsCount(1);
    CMemDataObject changed;
    // The stream holds nothing but the map. Read through the incremental view, the fields it lacks
    // keep their values, so the path and class id for the reload come from the slot.
    changed.WriteObject("ioMap", map);
    // Held here, the plug-in before stays alive, so that a new one cannot take its address.
    auto* item = value.GetPluginItem();
    item->AddRef();
    EXPECT_TRUE(value.DeSerialize(CIncrementalView(changed)));
    ASSERT_NE(value.GetPluginItem(), nullptr);
    EXPECT_NE(value.GetPluginItem()->Get(), before) << "a new instance for the new map";
    // Released only after the addresses have been compared, and it balances the AddRef above.
    item->Release();
    // The state was parked in the slot for the reload at most. With the new instance running none
    // may be left there.
    EXPECT_EQ(value.GetSavedState(), nullptr);
    EXPECT_TRUE(CarriesGain(PluginState(value), 0.625));

    // Without a sample rate there is nothing to reload for.
    CVST3PluginPropertyValue idle;
    ASSERT_TRUE(idle.LoadPlugin(module.c_str(), MvTestVST3::kDelayClassId));
    const auto* idlePlugin = idle.GetPluginItem()->Get();
    EXPECT_TRUE(idle.DeSerialize(CIncrementalView(changed)));
    EXPECT_EQ(idle.GetPluginItem()->Get(), idlePlugin);
}

// A stored path is opened by itself only from accepted places. Elsewhere the slot keeps its path
// and state and gives the reason, and the same stream loads once the user has picked the module.
TEST_F(CVST3PluginPropertyValueTest, StoredModulesOpenOnlyFromTheUsersFoldersOrPicks)
{
    const struct
    {
        std::string relative;
        bool opened;
    } cases[] = {
        {std::string(kDefaultFolder).substr(1) + "/Sub/Kept.vst3", true},
        {".vst3/Home.vst3", true},
        {"Scratch/Shared.vst3", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.relative);
        const std::string module = PlaceModule(c.relative);
        // Cuts the five characters of ".vst3", since streams hold paths without it:
        // ".../Scratch/Shared.vst3" becomes ".../Scratch/Shared".
        const std::string stored = module.substr(0, module.size() - 5);
        const CVST3StateRecord state = ModuleState(0.25);
        CMemDataObject stream = SlotStream(stored.c_str(), kDelayClassText);
        WriteState(stream, StateKey(kDelayClassText), state);

        CVST3PluginPropertyValue value;
        EXPECT_TRUE(value.DeSerialize(stream));
        EXPECT_EQ(c.opened, value.GetPluginItem() != nullptr);
        // Checked apart from the plug-in pointer, because a refusal has to come before the
        // module's code is loaded and not merely before a plug-in is created.
        EXPECT_EQ(c.opened, IsCodeLoaded(module));
        if (c.opened)
        {
            continue;
        }
        EXPECT_EQ(module + ": not in your plug-in folders", std::string(value.GetLoadFailure().GetString()));
        const CMemDataObject written = Saved(value);
        EXPECT_EQ(SlotStreamText(written, "path"), stored);
        EXPECT_EQ(StateUnder(written, StateKey(kDelayClassText)), state);

        PickedByUser(module);
        CVST3PluginPropertyValue picked;
        // Reads what the refused slot wrote and not the first stream, so a gain of 0.25 proves
        // that the refusal lost nothing.
        EXPECT_TRUE(picked.DeSerialize(written));
        EXPECT_TRUE(CarriesGain(PluginState(picked), 0.25));
    }
}

// Here the module itself is fine and in the default folder, and the plug-in turns down the record.
// The slot then behaves as if the plug-in were missing, since running it with default settings
// would replace the stored state on the next save.
TEST_F(CVST3PluginPropertyValueTest, ARecordThePluginRefusesKeepsTheSlotAsStored)
{
    const std::string module = PlaceModule(std::string(kDefaultFolder).substr(1) + "/MvTestVST3.vst3");
    CVST3StateRecord state = ModuleState(0.5);
    // Without its chunk the record can still be written and read, but the plug-in does not accept
    // it.
    state.chunk.reset();
    CMemDataObject stream = SlotStream("MvTestVST3", kDelayClassText);
    WriteState(stream, StateKey(kDelayClassText), state);
    stream.WriteString("pluginName", "Kept Delay");

    CVST3PluginPropertyValue value;
    // A refused record reads true, whereas a stream with no record at all reads false.
    EXPECT_TRUE(value.DeSerialize(stream)) << "the rest of the skin state is read too";
    EXPECT_EQ(value.GetPluginItem(), nullptr);
    EXPECT_EQ(std::string(value.GetPath().GetString()), std::string(kDefaultFolder) + "/MvTestVST3.vst3");
    EXPECT_EQ(std::string(kDefaultFolder) +
                  "/MvTestVST3.vst3: the plug-in refused the state stored with the slot",
              std::string(value.GetLoadFailure().GetString()));
    EXPECT_STREQ(value.GetPluginName(), "Kept Delay");
    const CMemDataObject written = Saved(value);
    EXPECT_EQ(SlotStreamText(written, "path"), "MvTestVST3");
    EXPECT_EQ(SlotStreamText(written, "pluginID"), kDelayClassText);
    // The record comes back as stored, still without a chunk, and is not swapped for a state of
    // the plug-in's own.
    EXPECT_EQ(StateUnder(written, StateKey(kDelayClassText)), state);
}

TEST_F(CVST3PluginPropertyValueTest, RelativePathIsNeverLoadedAgainstTheWorkingFolder)
{
    PlaceModule("Plug-Ins/MvTestVST3.vst3");
    const fs::path working = fs::current_path();
    // From this folder the relative path would lead to the placed module, so a loader that
    // resolved it against the working folder would succeed and be noticed.
    fs::current_path(FolderRoot());
    CVST3PluginPropertyValue value;
    const bool loaded = value.LoadPlugin("Plug-Ins/MvTestVST3.vst3", MvTestVST3::kDelayClassId);
    const bool relocated = value.RelocatePlugin("Plug-Ins/MvTestVST3.vst3");
    // The working folder belongs to the whole process. It is put back before the results, kept in
    // locals, are checked.
    fs::current_path(working);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(relocated);
    EXPECT_EQ(std::string(value.GetPath().GetString()), "Plug-Ins/MvTestVST3.vst3");
    EXPECT_FALSE(IsCodeLoaded(FolderRoot() + "/Plug-Ins/MvTestVST3.vst3"));
}

TEST_F(CVST3PluginPropertyValueTest, EqualityNeedsTheBaseComparisonTheClassIdAndThePath)
{
    // Nothing exists at these paths, so each load fails and leaves just the path and class id. The
    // values then differ in nothing but what the table varies.
    const auto made = [](const char* path, const MvPlatform::TUID classId, int inputs)
    {
        auto value = std::make_unique<CVST3PluginPropertyValue>();
        value->LoadPlugin(path, classId);
        CProcessorIOMap map;
        map.SetInputsCount(inputs);
        value->SetIOMap(map);
        return value;
    };
    // The "same" case repeats these arguments in a separate object, so equality must come from the
    // content and not from identity.
    const auto reference = made("/A/Delay.vst3", MvTestVST3::kDelayClassId, 2);
    const struct
    {
        const char* what;
        std::unique_ptr<CVST3PluginPropertyValue> other;
        bool equal;
    } cases[] = {
        {"same", made("/A/Delay.vst3", MvTestVST3::kDelayClassId, 2), true},
        {"another I/O map", made("/A/Delay.vst3", MvTestVST3::kDelayClassId, 1), false},
        {"another class", made("/A/Delay.vst3", MvTestVST3::kGainClassId, 2), false},
        {"another path", made("/B/Delay.vst3", MvTestVST3::kDelayClassId, 2), false},
        {"the path in another case", made("/a/Delay.vst3", MvTestVST3::kDelayClassId, 2), false},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(reference->IsEqual(*item.other), item.equal) << item.what;
        // Asked from the other side too, so that the comparison has to be symmetric.
        EXPECT_EQ(item.other->IsEqual(*reference), item.equal) << item.what;
    }
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(reference->Clone());
    EXPECT_TRUE(reference->IsEqual(*copy));

    CTestPluginPropertyValue otherFormat;
    CProcessorIOMap map;
    map.SetInputsCount(2);
    // The same input count as the reference, so the maps cannot be the reason for the difference.
    otherFormat.SetIOMap(map);
    EXPECT_FALSE(reference->IsEqual(otherFormat)) << "an equal I/O map of another format";
}

// One value goes through all the steps, so their order matters: each name shows what the previous
// step left behind. The sequence is empty, file name, stored name, loaded name, kept name and file
// name again.
TEST_F(CVST3PluginPropertyValueTest, PluginNameIsTheLoadedNameElseTheStoredOneElseTheFileName)
{
    CVST3PluginPropertyValue value;
    EXPECT_STREQ(value.GetPluginName(), "");
    // Only the last extension is taken off the file name, so "Delay.Mono.vst3" gives "Delay.Mono"
    // and not "Delay".
    value.LoadPlugin("/Nowhere/Delay.Mono.vst3", MvTestVST3::kDelayClassId);
    EXPECT_STREQ(value.GetPluginName(), "Delay.Mono");

    CMemDataObject stream = SlotStream("/Nowhere/Delay.Mono", kDelayClassText);
    stream.WriteString("pluginName", "Stored Delay");
    value.DeSerialize(stream);
    EXPECT_STREQ(value.GetPluginName(), "Stored Delay");

    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kGainClassId));
    EXPECT_STREQ(value.GetPluginName(), "Test Gain");
    // Takes the plug-in away but passes the same class id, so the remembered name still fits.
    value.SetPlugin(nullptr, module.c_str(), MvTestVST3::kGainClassId);
    EXPECT_STREQ(value.GetPluginName(), "Test Gain") << "the name of the last load is kept";
    // The id changes from gain to delay, which drops "Test Gain". As the load fails too, the file
    // name is what remains.
    value.LoadPlugin("/Nowhere/Delay.vst3", MvTestVST3::kDelayClassId);
    EXPECT_STREQ(value.GetPluginName(), "Delay") << "another class clears the stored name";
}

TEST_F(CVST3PluginPropertyValueTest, PreferencesConnectionAsksNothing)
{
    CVST3PluginPropertyValue value;
    CCountingFactory preferences;
    // Goes through the interface, as a host would, and shows that the value offers it.
    Audio::Plugin::IPreferencesConnect& face = value;
    face.Connect(preferences);
    face.Disconnect();
    EXPECT_EQ(preferences.m_Asked, 0);
}

// Two halves: without a plug-in each copy holds a state of its own, and with one both copies point
// to the same plug-in item.
TEST_F(CVST3PluginPropertyValueTest, CopySharesThePluginAndKeepsItsOwnSavedState)
{
    const std::string stored = FolderRoot() + "/Plug-Ins/Missing";
    CMemDataObject stream = SlotStream(stored.c_str(), kDelayClassText);
    WriteState(stream, StateKey(kDelayClassText), ModuleState(0.25));
    CVST3PluginPropertyValue value;
    // The module is missing, so the gain of 0.25 stays in the slot, where the clone has to copy
    // it.
    value.DeSerialize(stream);
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(value.Clone());

    CMemDataObject later = SlotStream(stored.c_str(), kDelayClassText);
    WriteState(later, StateKey(kDelayClassText), ModuleState(1.0));
    // Replaces the state of the original after the clone was made. If they shared one record the
    // copy would now show 1.0 instead of 0.25.
    value.DeSerialize(later);
    const auto& copied = dynamic_cast<CVST3PluginPropertyValue&>(*copy);
    EXPECT_EQ(StateUnder(Saved(copied), StateKey(kDelayClassText)), ModuleState(0.25));
    EXPECT_EQ(StateUnder(Saved(value), StateKey(kDelayClassText)), ModuleState(1.0));

    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    ASSERT_TRUE(value.LoadPlugin(module.c_str(), MvTestVST3::kDelayClassId));
    std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> loadedCopy(value.Clone());
    // The pointers are compared, not the states, so a second instance with equal settings would
    // fail here.
    EXPECT_EQ(dynamic_cast<CVST3PluginPropertyValue&>(*loadedCopy).GetPluginItem(), value.GetPluginItem());
}

// Both modules stay on disk, so the path shows which one is in use and the gain shows that the
// state went along.
TEST_F(CVST3PluginPropertyValueTest, RelocationKeepsTheRunningPluginsState)
{
    const std::string first = PlaceModule("Old/MvTestVST3.vst3");
    const std::string second = PlaceModule("New/MvTestVST3.vst3");
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(first.c_str(), MvTestVST3::kDelayClassId));
    const CVST3StateRecord state = ModuleState(0.875);
    {
        CMemDataObject record;
        state.WriteTo(record);
        // Set in the plug-in after loading, so 0.875 is a running value that no stream has ever
        // held.
        ASSERT_TRUE(value.GetPluginItem()->Get()->DeSerialize(record));
    }

    // The failed attempt comes first, so the one that follows also shows that the slot was still
    // usable, with its state intact.
    EXPECT_FALSE(value.RelocatePlugin((FolderRoot() + "/Nowhere/MvTestVST3.vst3").c_str()));
    EXPECT_EQ(std::string(value.GetPath().GetString()), first) << "a failed relocation changes nothing";
    EXPECT_TRUE(value.RelocatePlugin(second.c_str()));
    EXPECT_EQ(std::string(value.GetPath().GetString()), second);
    EXPECT_TRUE(CarriesGain(PluginState(value), 0.875));
}

} // namespace
} // namespace Morvane::Tests
