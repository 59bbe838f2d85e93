/*
 * Drives the default settings of an audio plugin through their assignments, setters, events and
 * the preferences file they are kept in. Most tests use a fixture that points a paths object into
 * a temporary folder, create settings on it, change or load values and read them back through
 * copies. A settings object has to be given its parameter descriptions before loading, because
 * stored CC items only fill entries that already exist. The last two tests go through the plugin
 * configuration, which loads the settings once and must not let concurrent callers read them
 * earlier.
 */
#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/DataModel/CPackageInfo.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDataStreams.h"
#include "Support/TypeTables.h"

#include <gtest/gtest.h>

#include <atomic>

#include <thread>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Morvane::Audio::Plugin;
using Morvane::Containers::IConstVector;
using Morvane::CoreUtilities::TDynamicCollection;
using Morvane::DataModel::Objects::CParamInfo;
using Morvane::DataModel::Objects::IConstParamInfo;
using Morvane::DataModel::Objects::IParamPositionMapper;
using Morvane::DataModel::Objects::Real;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::TemporaryFolder;

namespace
{

using CDescriptions = TDynamicCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;
using CSettings = TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// Paths set by the test.
class CTestDataPath : public CAudioPluginFilePathsBase
{
public:
    CTestDataPath(const std::string& dataFolder, const std::string& preferencesFile)
    {
        m_FactoryDataFolder = dataFolder.c_str();
        m_DefaultSkinFile = (dataFolder + "/Skins/default.xml").c_str();
        m_GlobalPreferencesFile = preferencesFile.c_str();
    }
};

// A mapper that is not the range: positions p give 100 + 10 p.
class COffsetMapper : public virtual IParamPositionMapper
{
public:
    // The two conversions are inverses: position 1 gives 110, and 110 gives position 1 again.
    // Positions 0 and 1 map to 100 and 110, which cannot be mistaken for the range 0 to 20 of the
    // descriptions.
    double ValueToPosition(double value) const override { return (value - 100.0) / 10.0; }
    double PositionToValue(double position) const override { return 100.0 + 10.0 * position; }
    IParamPositionMapper* Clone() const override { return new COffsetMapper(); }
};

// All descriptions are alike, with the range 0 to 20, so differences between the assigned entries
// come from their index alone.
CDescriptions Descriptions(int count)
{
    CDescriptions descriptions;
    descriptions.GetVector().Resize(count, true);
    for (int index = 0; index < count; ++index)
        descriptions.GetVector()[index] = CParamInfo(Real, 0.0, 20.0, 0.4, "Rate", "Hz", "");
    return descriptions;
}

// Gives entries in their initial state. Copying settings into them leaves any surplus entries as
// they are, which the tests use to see how many were filled.
CSettings Settings(int count)
{
    CSettings settings;
    settings.GetVector().Resize(count, true);
    return settings;
}

using Morvane::Tests::ReadFile;

// The channel and number expected for the entry at index.
struct Assignment
{
    int index;
    int channel;
    int number;
};

class DefaultSettingsTest : public testing::Test
{
protected:
    DefaultSettingsTest()
        : m_Data(m_Folder / "Factory/phaser data"), m_PreferencesFile(m_Folder / "Preferences/global.pref"),
          m_Path(m_Data, m_PreferencesFile)
    {
    }

    // Two inputs and one output, as the golden file has them.
    void InitSmall(CAudioPluginDefaultSettings& settings)
    {
        CDescriptions inputs;
        inputs.GetVector().Resize(2, true);
        inputs.GetVector()[0] = CParamInfo(Real, -24.0, 24.0, 0.0, "Gain", "dB", "");
        inputs.GetVector()[1] = CParamInfo(Real, 0.0, 20.0, 0.4, "Rate", "Hz", "");
        CDescriptions outputs;
        outputs.GetVector().Resize(1, true);
        outputs.GetVector()[0] = CParamInfo(Real, 0.0, 1.0, 0.0, "Level", "", "");
        settings.InitCCSettings(inputs, outputs);
    }

    // Writes to the same place that the constructor gave to m_Path, so the two relative paths must
    // stay equal.
    void WritePreferences(const std::string& text) const
    {
        m_Folder.WriteFile("Preferences/global.pref", text);
    }

    // If count is larger than the number of inputs, the surplus entries of the copy keep their
    // initial values.
    static CSettings Inputs(const CAudioPluginDefaultSettings& settings, int count)
    {
        CSettings copy = Settings(count);
        settings.CopyInputCCSettings(copy);
        return copy;
    }

    static std::string SkinFile(const CAudioPluginDefaultSettings& settings)
    {
        char* path = nullptr;
        settings.GetSkinFile(path);
        // The settings hand over an array the caller must release. The returned string is built
        // before the owner is destroyed, so it does not refer to freed memory. The path has to be
        // non-null, even when there is no skin.
        std::unique_ptr<char[]> owner(path);
        return path;
    }

    // The order of these members matters, as they are initialised in the order of declaration: the
    // two paths are built from the folder, and m_Path from the two paths.
    TemporaryFolder m_Folder;
    std::string m_Data;
    std::string m_PreferencesFile;
    CTestDataPath m_Path;
};

TEST_F(DefaultSettingsTest, StartsAtTheFactoryDefaults)
{
    // Nothing is initialised or loaded here, so the values come from the constructor and the paths
    // object alone.
    CAudioPluginDefaultSettings settings(&m_Path);
    EXPECT_EQ(SkinFile(settings), m_Data + "/Skins/default.xml");
    EXPECT_EQ(settings.GetProgramChangeChannel(), -1);
    EXPECT_EQ(settings.GetOutputRefreshRate(), 50.0);
    EXPECT_EQ(settings.GetDefaultOutputRefreshRate(), 50.0);
}

TEST_F(DefaultSettingsTest, InputAssignmentUsesChannelZeroForFewInputsAndRunsFromChannelOneForMany)
{
    struct Case
    {
        int count;
        std::vector<Assignment> expected;
    };
    // Up to 127 inputs, the number is the index on channel 0. With 130, the channel is 1 + index /
    // 128 and the number index % 128, so entry 128 is number 0 on channel 2.
    const Case cases[] = {
        {9, {{0, 0, 0}, {1, 0, 1}, {8, 0, 8}}},
        {127, {{0, 0, 0}, {126, 0, 126}}},
        {130, {{0, 1, 0}, {127, 1, 127}, {128, 2, 0}, {129, 2, 1}}},
    };
    for (const Case& item : cases)
    {
        CAudioPluginDefaultSettings settings(&m_Path);
        settings.InitCCSettings(Descriptions(item.count), Descriptions(0));
        CSettings copy = Inputs(settings, item.count);
        for (const Assignment& expected : item.expected)
        {
            const IMIDICCSetting& setting = copy.GetItem(expected.index);
            EXPECT_EQ(setting.GetChannel(), expected.channel)
                << item.count << " inputs, entry " << expected.index;
            EXPECT_EQ(setting.GetNumber(), expected.number)
                << item.count << " inputs, entry " << expected.index;
            EXPECT_FALSE(setting.IsMIDIEnabled());
            EXPECT_TRUE(setting.IsAutomationEnabled());
            EXPECT_EQ(setting.GetMin(), 0.0);
            EXPECT_EQ(setting.GetMax(), 20.0) << "the range of \"Rate\"";
        }
    }
}

TEST_F(DefaultSettingsTest, OutputAssignmentRunsFromChannelOneNumberOneAndWrapsThroughSixteenChannels)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    settings.InitCCSettings(Descriptions(0), Descriptions(2048));
    CSettings copy = Settings(2048);
    settings.CopyOutputCCSettings(copy);
    // Counting starts one step in: entry i takes number (i + 1) % 128 on channel (i + 1) / 128 %
    // 16 + 1. Entry 127 thus starts channel 2 at number 0, and entry 2047, the last of 16 * 128,
    // wraps round to the one place skipped at the start, channel 1 number 0.
    for (const Assignment& expected : {Assignment{0, 1, 1}, Assignment{126, 1, 127}, Assignment{127, 2, 0},
                                       Assignment{2046, 16, 127}, Assignment{2047, 1, 0}})
    {
        EXPECT_EQ(copy.GetItem(expected.index).GetChannel(), expected.channel) << "entry " << expected.index;
        EXPECT_EQ(copy.GetItem(expected.index).GetNumber(), expected.number) << "entry " << expected.index;
        EXPECT_FALSE(copy.GetItem(expected.index).IsAutomationEnabled());
    }
}

TEST_F(DefaultSettingsTest, AssignmentTakesTheRangeFromTheMapperAndLeavesCurveAndType)
{
    CDescriptions inputs = Descriptions(2);
    // The mapper has to be set before InitCCSettings is given the descriptions, and only on entry
    // 1.
    inputs.GetVector()[1].SetPositionMapper(new COffsetMapper(), true);
    CAudioPluginDefaultSettings settings(&m_Path);
    settings.InitCCSettings(inputs, Descriptions(0));

    CSettings given = Settings(3);
    // All three entries get values that differ from the defaults, so that what the assignment
    // overwrites can be told from what it leaves alone.
    for (int index = 0; index < 3; ++index)
    {
        given.GetItem(index).SetCurve(2);
        given.GetItem(index).SetType(CMIDICCSetting::kTypeNote);
        given.GetItem(index).SetMIDIEnabled(true);
    }
    settings.GetDefaultInputCCSettings(given);
    // The limits are the mapper's values at positions 0 and 1, not the 0 and 20 of the
    // description.
    EXPECT_EQ(given.GetItem(1).GetMin(), 100.0);
    EXPECT_EQ(given.GetItem(1).GetMax(), 110.0);
    EXPECT_EQ(given.GetItem(1).GetCurve(), 2);
    EXPECT_EQ(given.GetItem(1).GetType(), CMIDICCSetting::kTypeNote);
    EXPECT_FALSE(given.GetItem(1).IsMIDIEnabled());
    EXPECT_TRUE(given.GetItem(2).IsMIDIEnabled()) << "only as many entries as there are descriptions";
}

TEST_F(DefaultSettingsTest, SaveWritesTheGoldenFileAndLoadRestoresEveryValue)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    InitSmall(settings);
    settings.SetSkinFile((m_Data + "/Skins/x.xml").c_str());
    settings.Save();
    const std::string golden = ReadFile(Morvane::Tests::GetTestDataFolder() / "Plugin" / "global.pref");
    // An empty text would make the comparison with the golden file meaningless, so the test stops
    // here if it could not be read.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ReadFile(m_PreferencesFile), golden);

    // From here on the values differ from those a new object starts with. A field that was not
    // written or not read would therefore come back as its default and be noticed.
    CSettings changed = Settings(2);
    settings.CopyInputCCSettings(changed);
    changed.GetItem(1).SetChannel(5);
    changed.GetItem(1).SetNumber(74);
    changed.GetItem(1).SetMIDIEnabled(true);
    changed.GetItem(1).SetCurve(3);
    changed.GetItem(1).SetMin(2.5);
    changed.GetItem(1).SetType(CMIDICCSetting::kTypeNoteOnOff);
    settings.SetInputCCSettings(changed);
    CSettings output = Settings(1);
    output.GetItem(0).SetNumber(9);
    settings.SetOutputCCSettings(output);
    settings.SetOutputRefreshRate(30.0);
    settings.SetProgramChangeChannel(16);
    settings.SetSkinFile("/elsewhere/skin.xml");
    settings.Save();

    CAudioPluginDefaultSettings loaded(&m_Path);
    // The loaded object needs the same descriptions first, since loading creates no entries of its
    // own.
    InitSmall(loaded);
    loaded.Load();
    EXPECT_TRUE(Inputs(loaded, 2).GetVector()[1] == changed.GetVector()[1]);
    CSettings loadedOutput = Settings(1);
    loaded.CopyOutputCCSettings(loadedOutput);
    EXPECT_TRUE(loadedOutput.GetVector()[0] == output.GetVector()[0]);
    EXPECT_EQ(loaded.GetOutputRefreshRate(), 30.0);
    EXPECT_EQ(loaded.GetProgramChangeChannel(), 16);
    EXPECT_EQ(SkinFile(loaded), "/elsewhere/skin.xml") << "a skin elsewhere is stored absolute";
}

TEST_F(DefaultSettingsTest, ASkinInsideTheFactoryDataIsStoredRelativeAndReadBackAbsolute)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    // This path differs from the factory folder only in letter case, and the skin file itself does
    // not exist. The folder is cut off on saving and leaves Skins/x.xml.
    settings.SetSkinFile((m_Folder / "FACTORY/Phaser Data/Skins/x.xml").c_str());
    settings.Save();
    EXPECT_NE(ReadFile(m_PreferencesFile).find("skinFile=\"Skins/x.xml\""), std::string::npos)
        << "the factory folder is matched without letter case";

    CAudioPluginDefaultSettings loaded(&m_Path);
    loaded.Load();
    // Loading puts the current data folder in front of the stored path, so the result has that
    // folder's spelling and not the one passed to SetSkinFile.
    EXPECT_EQ(SkinFile(loaded), m_Data + "/Skins/x.xml");
}

TEST_F(DefaultSettingsTest, MissingOrMalformedFilesLeaveTheDefaultsButKeepTheProgramChangeChannel)
{
    // The missing file has to come first, because the later rounds write a file that stays in the
    // fixture's folder. The cast gives the null entry the same type as the texts, without which
    // the list's type could not be deduced.
    for (const char* text : {static_cast<const char*>(nullptr), "<GlobalSettings version=\"4\"", "not xml"})
    {
        if (text != nullptr)
            WritePreferences(text);
        CAudioPluginDefaultSettings settings(&m_Path);
        InitSmall(settings);
        // Each value is moved away from its default before loading, so the checks below show that
        // a failed load resets it instead of leaving it untouched.
        CSettings changed = Settings(2);
        changed.GetItem(0).SetNumber(77);
        settings.SetInputCCSettings(changed);
        settings.SetOutputRefreshRate(10.0);
        settings.SetSkinFile("/some/skin.xml");
        settings.SetProgramChangeChannel(7);

        settings.Load();
        EXPECT_EQ(Inputs(settings, 2).GetItem(0).GetNumber(), 0) << (text ? text : "missing file");
        EXPECT_EQ(settings.GetOutputRefreshRate(), 50.0);
        EXPECT_EQ(SkinFile(settings), m_Data + "/Skins/default.xml");
        // The program change channel is the exception: it keeps the value set before the load.
        EXPECT_EQ(settings.GetProgramChangeChannel(), 7);
    }
}

TEST_F(DefaultSettingsTest, OlderVersionsTakeTheDefaultsOfTheFieldsTheyLacked)
{
    struct Case
    {
        int version;
        double rate;
        int channel;
    };
    // The text holds both attributes each time, and the version decides which of them count:
    // neither for 2, the rate for 3, both for 4.
    for (const Case& item : {Case{2, 50.0, -1}, Case{3, 25.0, -1}, Case{4, 25.0, 3}})
    {
        WritePreferences("<GlobalSettings version=\"" + std::to_string(item.version) +
                         "\" outputRefreshRate=\"25\" programChangeChannel=\"3\"/>");
        CAudioPluginDefaultSettings settings(&m_Path);
        // The value set here must not survive. A readable file of an older version puts the
        // default in its place, whereas an unreadable file would leave it.
        settings.SetProgramChangeChannel(9);
        settings.Load();
        EXPECT_EQ(settings.GetOutputRefreshRate(), item.rate) << "version " << item.version;
        EXPECT_EQ(settings.GetProgramChangeChannel(), item.channel) << "version " << item.version;
    }
}

// A rate the output timer cannot work with is limited; one that is no number gives the default.
TEST_F(DefaultSettingsTest, AStoredRefreshRateIsLimitedToAWorkableRange)
{
    struct Case
    {
        const char* stored;
        double rate;
    };
    // Numbers are limited to 1 through 1000, infinity included, so even the tiny positive 1e-300
    // becomes 1. NaN is neither below nor above a limit and needs its own rule, the default of 50.
    for (const Case& item : {Case{"25", 25.0}, Case{"0", 1.0}, Case{"-5", 1.0}, Case{"1e-300", 1.0},
                             Case{"nan", 50.0}, Case{"1e300", 1000.0}, Case{"inf", 1000.0}})
    {
        WritePreferences(std::string("<GlobalSettings version=\"4\" outputRefreshRate=\"") + item.stored + "\"/>");
        CAudioPluginDefaultSettings settings(&m_Path);
        settings.Load();
        EXPECT_EQ(settings.GetOutputRefreshRate(), item.rate) << item.stored;
    }
}

TEST_F(DefaultSettingsTest, StoredItemsFillTheExistingEntriesOnly)
{
    const std::string item =
        "channel=\"4\" version=\"3\" number=\"44\" midiEnabled=\"1\" automationEnabled=\"1\" "
        "curve=\"Linear\" min=\"0\" max=\"1\" type=\"CC\"";
    // The file holds three items for two inputs, so the third has no entry to go to.
    WritePreferences("<GlobalSettings version=\"4\"><inputCCSettings itemCount=\"3\"><item0 " + item +
                     "/><item1 " + item + "/><item2 " + item + "/></inputCCSettings></GlobalSettings>");
    CAudioPluginDefaultSettings more(&m_Path);
    InitSmall(more);
    more.Load();
    EXPECT_EQ(Inputs(more, 3).GetItem(1).GetNumber(), 44);
    // The copy is one entry longer than the settings. Its last entry is not filled and shows its
    // initial number, not the stored 44.
    EXPECT_EQ(Inputs(more, 3).GetItem(2).GetNumber(), 0) << "no entry beyond the parameters";

    // Now there are fewer items than inputs. Entry 1 has none and must show number 1 on channel 0,
    // as the assignment for few inputs gives it.
    WritePreferences("<GlobalSettings version=\"4\"><inputCCSettings itemCount=\"1\"><item0 " + item +
                     "/></inputCCSettings></GlobalSettings>");
    CAudioPluginDefaultSettings fewer(&m_Path);
    InitSmall(fewer);
    fewer.Load();
    EXPECT_EQ(Inputs(fewer, 2).GetItem(0).GetNumber(), 44);
    EXPECT_EQ(Inputs(fewer, 2).GetItem(1).GetNumber(), 1) << "the rest keep the default assignment";
    EXPECT_EQ(Inputs(fewer, 2).GetItem(1).GetChannel(), 0);
}

TEST_F(DefaultSettingsTest, WithoutAPreferencesPathLoadAndSaveDoNothing)
{
    CTestDataPath noPreferences(m_Data, "");
    CAudioPluginDefaultSettings settings(&noPreferences);
    settings.SetOutputRefreshRate(10.0);
    settings.Load();
    // With no path, loading returns before it resets anything. A path whose file is missing would
    // have brought the rate back to 50.
    EXPECT_EQ(settings.GetOutputRefreshRate(), 10.0);
    settings.Save();
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Preferences"));

    // Without a paths object there is no data folder and no default skin either, and the skin is
    // then an empty string.
    CAudioPluginDefaultSettings detached(nullptr);
    detached.Load();
    detached.Save();
    EXPECT_EQ(SkinFile(detached), "");
}

TEST_F(DefaultSettingsTest, SaveCreatesTheFolderAndGivesUpWhenItCannot)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    // The fixture does not create the Preferences folder, so it is Save that has to make it.
    settings.Save();
    EXPECT_TRUE(std::filesystem::exists(m_PreferencesFile));

    // A plain file takes the place of a folder here, so no folder can be created below it. Save
    // has to return quietly, without an exception reaching the test.
    m_Folder.WriteFile("Blocked");
    CTestDataPath blocked(m_Data, m_Folder / "Blocked/Sub/global.pref");
    CAudioPluginDefaultSettings unsaved(&blocked);
    unsaved.Save();
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Blocked/Sub"));
}

// Counts the notifications of the four events.
struct CEventCounts
{
    // Connects one listener to each event. The order of the list is the order of the results of
    // Counts: input CC settings, output CC settings, other changes, refresh rate.
    explicit CEventCounts(CAudioPluginDefaultSettings& settings)
    {
        for (Morvane::Core::IEventProvider* event :
             {settings.GetInputCCSettingsChangedEvent(), settings.GetOutputCCSettingsChangedEvent(),
              settings.GetOtherChangedEvent(), settings.GetOutputRefreshRateChangedEvent()})
        {
            // The listener has an empty function, as only its run count is of interest.
            listeners.push_back(std::make_unique<CFunctionCommand>(std::function<void()>()));
            event->Connect(listeners.back().get());
            events.push_back(event);
        }
    }
    // The events hold on to the listeners, so these are disconnected before they are destroyed.
    // The settings must outlive this object, which holds if they are declared before it.
    ~CEventCounts()
    {
        for (size_t index = 0; index < events.size(); ++index)
            events[index]->DisconnectAll(listeners[index].get());
    }
    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (const auto& listener : listeners)
            counts.push_back(listener->GetRunCount());
        return counts;
    }

    // Both vectors are filled together, and the destructor relies on entry i of one belonging to
    // entry i of the other.
    std::vector<Morvane::Core::IEventProvider*> events;
    std::vector<std::unique_ptr<CFunctionCommand>> listeners;
};

TEST_F(DefaultSettingsTest, LoadingNotifiesNothing)
{
    // The stored rate and number differ from the defaults, so the load below really changes values
    // and its silence means something.
    CAudioPluginDefaultSettings saved(&m_Path);
    InitSmall(saved);
    saved.SetOutputRefreshRate(20.0);
    CSettings changed = Settings(2);
    changed.GetItem(0).SetNumber(5);
    saved.SetInputCCSettings(changed);
    saved.Save();

    CAudioPluginDefaultSettings settings(&m_Path);
    InitSmall(settings);
    // Connected after InitSmall, so only what happens during the load is counted.
    CEventCounts counts(settings);
    settings.Load();
    EXPECT_EQ(settings.GetOutputRefreshRate(), 20.0);
    EXPECT_EQ(counts.Counts(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(DefaultSettingsTest, RefreshRateNotifiesOnChangesOnlyAndNeverStoresNaN)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    CEventCounts counts(settings);
    settings.SetOutputRefreshRate(25.0);
    settings.SetOutputRefreshRate(25.0);
    // NaN is unequal to any value, itself included, so a plain test for a change would let it
    // through and notify. It must be dropped without either.
    settings.SetOutputRefreshRate(std::nan(""));
    EXPECT_EQ(settings.GetOutputRefreshRate(), 25.0);
    // Of the three calls only the first, from 50 to 25, counts as a change.
    EXPECT_EQ(counts.Counts(), (std::vector<int>{0, 0, 0, 1}));

    WritePreferences("<GlobalSettings version=\"4\" outputRefreshRate=\"nan\"/>");
    settings.Load();
    EXPECT_EQ(settings.GetOutputRefreshRate(), 50.0) << "nor from a file";
}

TEST_F(DefaultSettingsTest, CCSettingsSettersCopyTheCommonPrefixAndLetListenersReadBack)
{
    CAudioPluginDefaultSettings settings(&m_Path);
    InitSmall(settings);
    int readBack = -1;
    // The listener asks for the settings while they are still notifying. It gets 61 only if the
    // new values are stored before the event is raised, and it would hang if a lock that cannot be
    // re-entered were still held.
    CFunctionCommand listener([&] { readBack = Inputs(settings, 2).GetItem(1).GetNumber(); });
    settings.GetInputCCSettingsChangedEvent()->Connect(&listener);

    // The third entry has no counterpart in the settings and is ignored.
    CSettings longer = Settings(3);
    for (int index = 0; index < 3; ++index)
        longer.GetItem(index).SetNumber(60 + index);
    settings.SetInputCCSettings(longer);
    EXPECT_EQ(listener.GetRunCount(), 1);
    EXPECT_EQ(readBack, 61) << "the listener re-enters the input lock on the notifying thread";

    CSettings shorter = Settings(1);
    shorter.GetItem(0).SetNumber(3);
    settings.SetInputCCSettings(shorter);
    EXPECT_EQ(Inputs(settings, 2).GetItem(0).GetNumber(), 3);
    // The shorter list replaced entry 0 only, so entry 1 still has the number from the longer one.
    EXPECT_EQ(Inputs(settings, 2).GetItem(1).GetNumber(), 61);
    // The listener is declared after the settings and is destroyed before them, so it has to be
    // disconnected while it still exists.
    settings.GetInputCCSettingsChangedEvent()->DisconnectAll(&listener);
}

TEST_F(DefaultSettingsTest, StaticSettingsLoadTheGlobalSettingsOnce)
{
    Morvane::Tests::TemporaryFolder roots;
    const CPackageInfo package("Maker", "Package", "Stereo");
    TAudioPluginConfig<CAudioPluginDllFilePaths> config(
        &package, CPluginLocations((roots / "lib/phaser.so").c_str(), "", (roots / "prefs").c_str(),
                                   (roots / "docs").c_str(), ""));
    const std::string preferences = config.GetDataPath()->GetGlobalPreferencesFilePath();
    // The path is made of the preferences root, the maker's name and the library's file name
    // without its extension.
    ASSERT_EQ(preferences, roots / "prefs/Maker/phaser/global.pref");

    // The stream is a temporary that is closed at the end of the statement, so the text is in the
    // file before it is loaded.
    std::ofstream(preferences) << "<GlobalSettings version=\"4\" outputRefreshRate=\"30\"/>";
    config.LoadGlobalSettings(Descriptions(3), Descriptions(1));
    EXPECT_EQ(config.GetDefaultSettings()->GetOutputRefreshRate(), 30.0);

    std::ofstream(preferences) << "<GlobalSettings version=\"4\" outputRefreshRate=\"40\"/>";
    // Both the file and the number of inputs have changed, but the second call must take up
    // neither.
    config.LoadGlobalSettings(Descriptions(5), Descriptions(1));
    EXPECT_EQ(config.GetDefaultSettings()->GetOutputRefreshRate(), 30.0);
    CSettings copy = Settings(5);
    // The marker shows whether entry 4 gets filled. It would be overwritten if the settings had
    // grown to five inputs.
    copy.GetItem(4).SetNumber(99);
    config.GetDefaultSettings()->CopyInputCCSettings(copy);
    EXPECT_EQ(copy.GetItem(2).GetNumber(), 2);
    EXPECT_EQ(copy.GetItem(4).GetNumber(), 99) << "the settings keep the first call's three inputs";
}

// Instances created at the same time on several threads: none of them reads the settings before the one
// load is over.
TEST_F(DefaultSettingsTest, ConcurrentInstancesSeeTheGlobalSettingsLoaded)
{
    Morvane::Tests::TemporaryFolder roots;
    const CPackageInfo package("Maker", "Package", "Stereo");
    const auto inputs = Descriptions(3);
    const auto outputs = Descriptions(1);
    for (int round = 0; round < 20; ++round)
    {
        // The load happens once for each configuration, so each round needs a new one to run the
        // race again.
        TAudioPluginConfig<CAudioPluginDllFilePaths> config(
            &package, CPluginLocations((roots / "lib/phaser.so").c_str(), "", (roots / "prefs").c_str(),
                                       (roots / "docs").c_str(), ""));
        const std::string preferences = config.GetDataPath()->GetGlobalPreferencesFilePath();
        // An output stream does not create folders, so the folder is made first.
        std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
        std::ofstream(preferences) << "<GlobalSettings version=\"4\" outputRefreshRate=\"30\"/>";

        std::atomic<int> waiting{4};
        std::atomic<int> early{0};
        std::vector<std::thread> threads;
        for (int index = 0; index < 4; ++index)
            threads.emplace_back(
                [&]
                {
                    // Each thread counts itself down and waits until all four have arrived, so
                    // that the calls to LoadGlobalSettings start as close together as possible.
                    waiting.fetch_sub(1);
                    while (waiting.load() > 0)
                        std::this_thread::yield();
                    config.LoadGlobalSettings(inputs, outputs);
                    // One thread does the loading, and the calls of the others may return only
                    // after it has finished. A thread that came back too soon would see the
                    // default rate of 50 instead of 30.
                    if (config.GetDefaultSettings()->GetOutputRefreshRate() != 30.0)
                        early.fetch_add(1);
                });
        for (std::thread& thread : threads)
            thread.join();
        // Threads only count what they saw, and the check is made here once all of them have been
        // joined.
        EXPECT_EQ(early.load(), 0) << "round " << round;
    }
}

} // namespace
