/*
 * Checks how a plug-in's main skin model is loaded from a file. DefinePluginConstants turns the
 * plug-in record into named text constants; LoadPluginModelFile pre-parses the file, publishes the
 * plug-in objects it refers to and then parses it in full. The load tests run the loader on a
 * message-loop thread and judge it by the identifiers left in the model, the texts of its objects
 * and the messages logged. Other models can be passed in, and their objects must outlive the links
 * made to them.
 */
#include "Morvane/Audio/Plugin/LoadPluginModelFile.h"

#include "PluginObjectsFixture.h"
#include "SkinEngine/ModelThreadFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/DefinePluginConstants.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Model/DictionaryNames.h"
#include "Morvane/System/CEvent.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace SkinModelFactoryTest;
using Audio::Plugin::DefinePluginConstants;
using Audio::Plugin::LoadPluginModelFile;
using PluginObjectsTest::CPluginObjects;
namespace Obj = DataModel::Objects;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Named attributes that also keep every pair in the order it was set.
class CRecordingAttributes : public Containers::CNamedAttributes
{
public:
    // The pair is recorded and then passed on, so m_Set shows order and repeats while GetValue
    // keeps working. Both arguments become std::string, so neither may be null.
    void SetValue(const char* name, const char* value) override
    {
        m_Set.emplace_back(name, value);
        CNamedAttributes::SetValue(name, value);
    }
    Pairs m_Set;
};

// One folder ends in a slash and the other does not; the expected constants repeat both exactly,
// so the paths have to be published unchanged.
class CTestPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    CTestPaths()
    {
        m_UserDataFolder = "/home/user/Documents/Quendrix/Phaser 3/";
        m_FactoryDataFolder = "/plugins/Phaser 3 data";
    }
};

// The plug-in of the publication tests, with its product information and folders.
struct CPlugin : CPluginObjects
{
    CPlugin()
    {
        // The product and the paths are members of this struct and are already built when the
        // constructor body runs, so their addresses can be handed to the record here.
        m_Record.SetProductInfo(&m_Product);
        m_Record.SetDataPath(&m_Paths);
    }
    Audio::DSP::CFilterProductInfo m_Product{"Quendrix Audio", "Phaser 3", "3.0.2", "(c) Quendrix", "", 0,
                                             "Phaser"};
    CTestPaths m_Paths;
};

TEST(DefinePluginConstantsTest, SetsTheNineteenConstantsInOrder)
{
    CPlugin plugin;
    CRecordingAttributes constants;
    DefinePluginConstants(plugin.m_Record, constants);
    // Two channel counts come first, then four product texts, two folders and eleven object
    // counts. Comparing the recorded list catches a changed order or a constant set twice, which a
    // lookup by name would miss.
    const Pairs expected = {{"PLUGIN_AUDIO_INPUTS_COUNT", "2"},
                            {"PLUGIN_AUDIO_OUTPUTS_COUNT", "2"},
                            {"PLUGIN_NAME", "Phaser 3"},
                            {"PLUGIN_VERSION", "3.0.2"},
                            {"PLUGIN_COPYRIGHT", "(c) Quendrix"},
                            {"PLUGIN_MANUFACTURER", "Quendrix Audio"},
                            {"PLUGIN_USER_DOCUMENTS_PATH", "/home/user/Documents/Quendrix/Phaser 3/"},
                            {"PLUGIN_DATA_PATH", "/plugins/Phaser 3 data"},
                            {"PLUGIN_INPUT_PARAMS_COUNT", "4"},
                            {"PLUGIN_INPUT_STRINGS_COUNT", "1"},
                            {"PLUGIN_INPUT_CURVES_COUNT", "1"},
                            {"PLUGIN_INPUT_SURFACES_COUNT", "1"},
                            {"PLUGIN_INPUT_CUSTOM_PROPERTIES_COUNT", "2"},
                            {"PLUGIN_OUTPUT_PARAMS_COUNT", "1"},
                            {"PLUGIN_PRIVATE_OUTPUT_PARAMS_COUNT", "1"},
                            {"PLUGIN_OUTPUT_STRINGS_COUNT", "1"},
                            {"PLUGIN_OUTPUT_CURVES_COUNT", "1"},
                            {"PLUGIN_OUTPUT_SURFACES_COUNT", "1"},
                            {"PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT", "1"}};
    EXPECT_EQ(constants.m_Set, expected);
}

TEST(DefinePluginConstantsTest, MissingSourcesLeaveTheirConstantsUnsetAndCountZero)
{
    CPlugin plugin;
    plugin.m_Record.SetProcessInfo(nullptr);
    plugin.m_Record.SetProductInfo(nullptr);
    plugin.m_Record.SetDataPath(nullptr);
    plugin.m_Record.SetInputStrings(nullptr);
    plugin.m_Record.SetOutputCustomProperties(nullptr);
    // A count of ten and more is written in full.
    for (int i = 0; i < 8; ++i)
    {
        // The fixture starts with four input parameters, so eight more make the two-digit count 12
        // expected below.
        plugin.AddInput(Obj::CParamInfo(Obj::Real, 0, 1, 0, "More", nullptr, nullptr));
    }
    CRecordingAttributes constants;
    DefinePluginConstants(plugin.m_Record, constants);
    // Of the nineteen constants, the missing process info takes away two, the product four and the
    // paths two, which leaves the eleven counts. A missing collection still writes its count, as
    // "0".
    ASSERT_EQ(constants.m_Set.size(), 11U);
    EXPECT_EQ(constants.m_Set.front(),
              (std::pair<std::string, std::string>{"PLUGIN_INPUT_PARAMS_COUNT", "12"}));
    EXPECT_EQ(constants.GetValue("PLUGIN_NAME"), nullptr);
    EXPECT_EQ(constants.GetValue("PLUGIN_AUDIO_INPUTS_COUNT"), nullptr);
    EXPECT_EQ(constants.GetValue("PLUGIN_DATA_PATH"), nullptr);
    EXPECT_STREQ(constants.GetValue("PLUGIN_INPUT_STRINGS_COUNT"), "0");
    EXPECT_STREQ(constants.GetValue("PLUGIN_OUTPUT_CUSTOM_PROPERTIES_COUNT"), "0");
}

// The hook receives nothing but the factory and the path, so it has no other place to leave what
// it saw. SetUp empties the list before each test.
std::vector<std::string> g_HookPaths;

void RecordingHook(AppEngine::CSkinModelFactory* factory, const char* path)
{
    // Before anything is parsed the constants are there and the model is still empty.
    EXPECT_STREQ(factory->GetConstants().GetValue("PLUGIN_NAME"), "Phaser 3");
    // The file defines "hold", and the test finds it after the load, so its absence here shows
    // that the hook runs before the full parse.
    EXPECT_EQ(factory->GetTargetModel()->GetAllObjects()->Find("hold"), nullptr);
    g_HookPaths.emplace_back(path);
}

// Fails in the middle of a load, to show that the exception does not leave LoadPluginModelFile.
void ThrowingHook(AppEngine::CSkinModelFactory*, const char*)
{
    throw std::bad_alloc();
}

// The plug-in's main model on a real message-loop thread, as the plug-in model loads it.
class LoadPluginModelFileTest : public ::testing::Test
{
protected:
    void SetUp() override { g_HookPaths.clear(); }

    bool Load(const char* fixture, ISkinModel* other1 = nullptr, ISkinModel* other2 = nullptr,
              Audio::Plugin::ExtendModelFactoryFunction hook = nullptr)
    {
        bool result = false;
        // The loader runs on the loop thread, which owns the model. The lambda writes to a local
        // by reference, so this relies on Run returning after the lambda has finished.
        m_Thread.Run(
            [&]
            {
                // Both listeners are null here; the listener test calls the loader directly for
                // that reason.
                result =
                    LoadPluginModelFile(FixturePath(fixture).c_str(), m_Thread.Model(), m_Plugin.m_Record,
                                        m_Log, nullptr, nullptr, other1, other2, hook);
            });
        return result;
    }
    // The model's identifiers that begin with the prefix.
    Strings IdsStartingWith(const std::string& prefix)
    {
        Strings ids;
        m_Thread.Run(
            [&]
            {
                for (const std::string& id : AppEngine::NamesOf(*m_Thread.Model().GetAllObjects()))
                {
                    // An empty prefix matches each identifier, which lets a test ask whether the
                    // model holds anything at all.
                    if (id.compare(0, prefix.size(), prefix) == 0)
                    {
                        ids.push_back(id);
                    }
                }
            });
        return ids;
    }
    bool Has(const char* id) { return m_Thread.Model().GetAllObjects()->Find(id) != nullptr; }
    std::string Text(const char* id)
    {
        const auto* text = Interface<ModelDynamicObjects::ConstString>(
            m_Thread.Model(), id, Ids::DataModel::IConstCaptureString::GUID);
        // The placeholder covers a missing object as well as one that is not a constant string, so
        // a failed comparison shows text instead of reading through null.
        return text != nullptr ? text->GetValue() : "(none)";
    }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Strings Infos() const { return Texts(m_Log, Core::IMessageLog::kInformation); }

    // The order matters: the thread is built with the log's address and is destroyed first, so the
    // plug-in and the log are still there while its model goes away.
    CPlugin m_Plugin;
    CoreUtilities::CMemMessageLog m_Log;
    CThreadModel m_Thread{&m_Log};
};

TEST_F(LoadPluginModelFileTest, PublishesOnlyWhatTheFileRefersToThenLetsEveryIdentifierPass)
{
    ASSERT_TRUE(Load("input3.xml", nullptr, nullptr, &RecordingHook)) << testing::PrintToString(Texts(m_Log));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    // One message ends with the text of the other, so both counts can be 1 only if CountOf
    // compares whole messages.
    EXPECT_EQ(CountOf(Infos(), "Pre-Parsing the model..."), 1);
    EXPECT_EQ(CountOf(Infos(), "Parsing the model..."), 1);
    // The fixture has four input parameters, yet one appears, because the file refers to no other.
    EXPECT_EQ(IdsStartingWith("dsp."), (Strings{"dsp.input3"}));
    EXPECT_EQ(IdsStartingWith("midi."), (Strings{"midi.last_message"}));
    EXPECT_TRUE(Has("hold"));
    // An identifier that exists nowhere is accepted once loading is over, so the restriction to
    // referenced names ends with the load.
    EXPECT_TRUE(m_Thread.Model().GetReferencedIds()->IsExposed("anything.at.all"));
    EXPECT_EQ(Text("name"), "Phaser 3");
    EXPECT_EQ(Text("strings"), "1");
    // A single entry also shows that the hook ran once for the whole load, not once for each pass.
    EXPECT_EQ(g_HookPaths, (Strings{FixturePath("input3.xml")}));
}

// The published parameter follows the core on the loop's timers and signals listener 1 (a parameter of
// type 3 leaves listener 2 out).
TEST_F(LoadPluginModelFileTest, TheListenersHearThePublishedObjectsOnTheLoopThread)
{
    // Atomic because the listeners count on the loop thread while the test thread reads.
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    System::CEvent heard;
    Tests::CFunctionCommand listener1(
        [&]
        {
            ++first;
            heard.Set();
        });
    Tests::CFunctionCommand listener2([&] { ++second; });
    bool loaded = false;
    m_Thread.Run(
        [&]
        {
            loaded =
                LoadPluginModelFile(FixturePath("input3.xml").c_str(), m_Thread.Model(), m_Plugin.m_Record,
                                    m_Log, &listener1, &listener2, nullptr, nullptr, nullptr);
        });
    ASSERT_TRUE(loaded);
    // This changes the plug-in's own parameter from the test thread; the model's "dsp.input3"
    // picks the value up later on the loop.
    m_Plugin.Input(3).SetValue(1);
    // Heard at the loop's next tick; the wait only keeps a fault from hanging the test.
    EXPECT_TRUE(heard.Wait(30000));
    m_Thread.Run(
        [&]
        {
            EXPECT_EQ(ReadOnlyParam(m_Thread.Model(), "dsp.input3")->GetValue(), 1);
            // The listeners are locals and the thread is a fixture member that outlives them, so
            // the model has to let go of them before the test returns.
            m_Thread.Model().Clear();
        });
    // Read once the loop has finished that tick, so that a listener 2 called after listener 1 is seen.
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, 0);
}

TEST_F(LoadPluginModelFileTest, AFileWithoutPluginReferencesGetsOnlyTheLastMIDIMessage)
{
    ASSERT_TRUE(Load("own.xml"));
    EXPECT_EQ(IdsStartingWith("dsp."), Strings{});
    // The last MIDI message is published although the file does not mention it, unlike the "dsp."
    // objects.
    EXPECT_EQ(IdsStartingWith("midi."), (Strings{"midi.last_message"}));
}

TEST_F(LoadPluginModelFileTest, WithoutAMIDIControllerOrProductTheFileGetsNeither)
{
    m_Plugin.m_Record.SetMIDIController(nullptr);
    m_Plugin.m_Record.SetProductInfo(nullptr);
    ASSERT_TRUE(Load("input3.xml"));
    EXPECT_EQ(IdsStartingWith("midi."), Strings{});
    // An undefined constant stays in the text as written and does not make the load fail.
    EXPECT_EQ(Text("name"), "$PLUGIN_NAME$");
}

TEST_F(LoadPluginModelFileTest, APreParseFailurePublishesNothingAndStops)
{
    for (const char* fixture : {"missing.xml", "wrong-root.xml"})
    {
        // Each fixture has to log its own error; without clearing, those of the first would
        // satisfy the check for the second.
        m_Log.Clear();
        EXPECT_FALSE(Load(fixture)) << fixture;
        EXPECT_FALSE(Errors().empty()) << fixture;
        // The full pass announces itself with this message, so a count of zero shows that it never
        // began.
        EXPECT_EQ(CountOf(Infos(), "Parsing the model..."), 0) << fixture;
        EXPECT_EQ(IdsStartingWith(""), Strings{}) << fixture;
    }
}

TEST_F(LoadPluginModelFileTest, AFullPassFailureKeepsWhatWasBuilt)
{
    EXPECT_FALSE(Load("broken-link.xml"));
    EXPECT_EQ(CountOf(Errors(), "Fatal error: model parsing failed"), 1)
        << testing::PrintToString(Texts(m_Log));
    // There is no rollback: both the file's own object and the plug-in parameter published for it
    // remain after the failure.
    EXPECT_TRUE(Has("built"));
    EXPECT_TRUE(Has("dsp.input0"));
}

TEST_F(LoadPluginModelFileTest, AnExceptionIsReportedAsAFailedParse)
{
    EXPECT_FALSE(Load("input3.xml", nullptr, nullptr, &ThrowingHook));
    // The throw comes from the hook, before publication, so there is one error and the model is
    // still empty, in contrast to a failure during the full pass.
    EXPECT_EQ(Errors(), (Strings{"Fatal error: model parsing failed"}));
    EXPECT_EQ(IdsStartingWith(""), Strings{});
    // The loop thread lives on and loads the file afterwards.
    EXPECT_TRUE(Load("input3.xml"));
}

TEST_F(LoadPluginModelFileTest, TheOtherModelsObjectsResolveUnderTheirModelsName)
{
    CoreUtilities::CMemMessageLog otherLog;
    // Declared outside the lambdas because the models are made in one run on the loop thread, used
    // by the load and released in another run.
    std::unique_ptr<CSkinModel> global;
    std::unique_ptr<CSkinModel> unnamed;
    m_Thread.Run(
        [&]
        {
            // Each model gets one real parameter from 0 to 1 under the given identifier. The model
            // is built with the loop's timer provider and invoker, so this has to run on the loop
            // thread.
            auto make = [&](const char* name, const char* id)
            {
                auto model = std::make_unique<CSkinModel>(m_Thread.Model().GetTimerProvider(),
                                                          &m_Thread.Invoker(), nullptr, &otherLog);
                model->SetName(name);
                auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
                param->GetInfo().CopyFrom(Obj::CParamInfo(Obj::Real, 0, 1, 0, id, nullptr, nullptr));
                EXPECT_TRUE(model->AddParam(id, std::move(param), nullptr));
                EXPECT_TRUE(model->AddExposedObject(id, nullptr));
                return model;
            };
            global = make("global", "gain");
            unnamed = make("", "level");
        });
    ASSERT_TRUE(Load("other-models.xml", global.get(), unnamed.get()))
        << testing::PrintToString(Texts(m_Log));
    m_Thread.Run(
        [&]
        {
            // The file's links follow the other models' objects once the model runs.
            m_Thread.Model().SetEnabled(true);
            // The two values differ, so links crossed between the models would show up as 0.75 in
            // "mirror" or 0.5 in "echo".
            WritableParam(*global, "gain")->SetValue(0.5);
            WritableParam(*unnamed, "level")->SetValue(0.75);
            ASSERT_EQ(ReadOnlyParam(*global, "gain")->GetValue(), 0.5);
            EXPECT_EQ(ReadOnlyParam(m_Thread.Model(), "mirror")->GetValue(), 0.5);
            EXPECT_EQ(ReadOnlyParam(m_Thread.Model(), "echo")->GetValue(), 0.75);
            // The same pointer is found under both names: "gain" of the model called "global"
            // appears as "global.gain" and is not a copy.
            EXPECT_EQ(m_Thread.Model().GetAllObjects()->Find("global.gain"),
                      global->GetAllObjects()->Find("gain"));
            // Shared, not owned: the model drops them before the other models go.
            m_Thread.Model().Clear();
            global.reset();
            unnamed.reset();
        });
}

} // namespace
