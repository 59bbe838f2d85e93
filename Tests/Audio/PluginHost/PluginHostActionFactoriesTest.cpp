/*
 * Checks that the plug-in hosting action types enter the process-wide list of action factories,
 * and that a skin model built from that list yields working load and capture actions.
 * HostingTypesListed keeps the types listed for a scope; HostingSkinTest holds one as a member,
 * hands the listed factories to a model factory in SetUp and parses small MODEL texts against
 * objects lent by a test model. A test publishes its objects, then shares them, then parses,
 * because ShareObjects passes on just the entries present when it runs. Reports are read from the
 * fixture's message log, and a capture that ran shows as a file on disk.
 */
#include "Morvane/Audio/PluginHost/PluginHostActionFactories.h"
#include "Audio/PluginHost/CaptureTestSupport.h"
#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Morvane/Audio/Plugin/PluginActionFactories.h"
#include "Morvane/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/Audio/PluginHost/detail/CaptureCounter.h"
#include "Morvane/Audio/PluginHost/detail/DirectoryMenuTable.h"
#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Support/FakeAudioPlugin.h"
#include "Support/FakeMetadata.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestAppModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

namespace fs = std::filesystem;
using Audio::PluginHost::CCapturePluginAsImpulseActionFactory;
using Audio::PluginHost::CLoadAudioPluginActionFactory;

// The order counts: the registration test compares the listed names with this array in sequence,
// then takes entry 0 for the load factory and entry 1 for the capture factory.
constexpr const char* kHostingTypes[] = {"load_plugin_action", "capture_plugin_impulse_action"};

// The hosting types leave the process-wide list as they found it.
class HostingTypesListed
{
public:
    HostingTypesListed() { Audio::PluginHost::RegisterPluginHostActionFactories(); }
    // Not copyable, because the destructor of a copy would take the types off the list while the
    // first object still relies on them.
    HostingTypesListed(const HostingTypesListed&) = delete;
    HostingTypesListed& operator=(const HostingTypesListed&) = delete;
    ~HostingTypesListed()
    {
        // Removal goes by type name, one call a name. That also undoes a repeated registration,
        // since a name is listed once however often it was registered.
        for (const char* type : kHostingTypes)
        {
            Audio::Plugin::RemoveActionFactoryType(type);
        }
    }
};

TEST(PluginHostActionFactoriesTest, RegisteringTwiceListsEachHostingTypeOnceWithItsFactory)
{
    const HostingTypesListed listed;
    // The guard above has registered once already, so this is the repetition under test.
    Audio::PluginHost::RegisterPluginHostActionFactories();
    std::vector<std::string> names;
    for (const Audio::Plugin::ActionFactoryType& type : Audio::Plugin::GetActionFactoryTypes())
    {
        names.emplace_back(type.typeName.GetString());
    }
    // Comparing whole vectors checks the order and the absence of further types as well, so the
    // list has to be empty when the test starts.
    EXPECT_EQ(names, (std::vector<std::string>(std::begin(kHostingTypes), std::end(kHostingTypes))));

    const auto& types = Audio::Plugin::GetActionFactoryTypes();
    // An assertion that ends the test, because the indexes 0 and 1 below would otherwise reach
    // past the end of a shorter list.
    ASSERT_EQ(types.size(), 2u);
    // A maker answers a raw pointer, which the test takes over. The null arguments do for this
    // purpose: just the dynamic type of the factory is looked at.
    std::unique_ptr<AppEngine::ICustomActionFactory> load(types[0].maker(nullptr, nullptr));
    std::unique_ptr<AppEngine::ICustomActionFactory> capture(types[1].maker(nullptr, nullptr));
    EXPECT_NE(dynamic_cast<CLoadAudioPluginActionFactory*>(load.get()), nullptr);
    EXPECT_NE(dynamic_cast<CCapturePluginAsImpulseActionFactory*>(capture.get()), nullptr);
}

// A skin model built by a model factory into which the listed types were registered, as the editor
// object registers them; its slot, rate and "global" objects come from a test model.
class HostingSkinTest : public CaptureDocumentsTest
{
protected:
    void SetUp() override
    {
        CaptureDocumentsTest::SetUp();
        m_Factory = std::make_unique<AppEngine::CSkinModelFactory>(&m_Log, &m_Parser, &m_Skin, nullptr);
        m_Factory->SetCaptureContext(&m_Capture);
        // The list is already filled here: m_Listed is a member, so its constructor ran before
        // SetUp.
        for (const Audio::Plugin::ActionFactoryType& type : Audio::Plugin::GetActionFactoryTypes())
        {
            m_Factory->RegisterActionFactory(type.typeName.GetString(), type.maker(&m_Capture, nullptr),
                                             true);
        }
    }
    void TearDown() override
    {
        // The factory goes first, as it was given pointers to the skin, the parser and the log.
        // The skin is emptied next, while the objects it borrowed from m_Objects still exist.
        m_Factory.reset();
        m_Skin.Clear();
        Audio::PluginHost::detail::ReleaseDirectoryMenusForTesting();
        NativeWorldTest::TearDown();
    }

    // A slot "slot" holding a 1-in/1-out test plug-in of gain 0.5, and the sample rate.
    void PublishSlotWithTestPlugin()
    {
        CTestPluginPropertyValue value;
        CFakePluginSettings settings;
        settings.inputs = 1;
        settings.outputs = 1;
        settings.gains = {0.5f};
        value.Load(settings);
        m_Objects.AddCustomProperty("slot", value);
        m_Objects.AddParam("dsp.sample_rate", 44100.0, 0, 1e6);
    }

    // The test model's objects, not owned, become objects of the skin model.
    void ShareObjects()
    {
        // A single pass over the entries of the moment: an object added to m_Objects afterwards is
        // not found by the skin until this is called again.
        for (const auto& [id, object] : m_Objects.m_Objects)
        {
            m_Skin.GetAllObjects()->Add(id.c_str(), object.get(), false);
        }
    }
    bool Parse(const std::string& elements)
    {
        const std::string text = "<MODEL>" + elements + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), false);
    }
    // Answers null both for an unknown id and for an object that does not give the action
    // interface. The cast from void* holds because the GUID asked for names the very type cast to.
    DataModel::Objects::IConstAction* Action(const char* id)
    {
        Runtime::IDynamicObject* object = m_Skin.GetAllObjects()->Find(id);
        return object != nullptr ? static_cast<DataModel::Objects::IConstAction*>(object->GetInterface(
                                       Runtime::TypeIds::DataModel::Objects::IConstAction::GUID))
                                 : nullptr;
    }

    // Declaration order is lifetime order. The types are listed before the other members exist and
    // leave the list after those are gone; m_Log precedes the parser and the skin, which take its
    // address; m_Objects outlives the skin that borrows from it.
    HostingTypesListed m_Listed;
    CTestAppModel m_Objects;
    CFakeMetadata m_Global;
    CManualTimerProvider m_Timers;
    CQueueInvoker m_Invoker;
    Core::CCapture m_Capture;
    CoreUtilities::CMemMessageLog m_Log;
    AppEngine::CSkinParser m_Parser{&m_Log};
    AppEngine::CSkinModel m_Skin{&m_Timers, &m_Invoker, nullptr, &m_Log};
    std::unique_ptr<AppEngine::CSkinModelFactory> m_Factory;
};

TEST_F(HostingSkinTest, EachHostingTypePublishesItsActionAndTheCaptureRecordsTheSlot)
{
    PublishSlotWithTestPlugin();
    m_Objects.AddGlobal(m_Global);
    ShareObjects();

    ASSERT_TRUE(
        Parse("<ACTION id='host' type='load_plugin_action' plugin_property_id='slot'/>"
              "<ACTION id='capture' type='capture_plugin_impulse_action' plugin_property_id='slot'/>"));
    ASSERT_NE(Action("host"), nullptr);
    DataModel::Objects::IConstAction* capture = Action("capture");
    ASSERT_NE(capture, nullptr);

    capture->Execute();
    // Looked for as soon as Execute returns, without waiting, so the capture has to write its file
    // within the call.
    EXPECT_TRUE(fs::exists(File(1)));
}

// A plug-in without a global model publishes no "global" preferences source. Both actions do without it,
// and report nothing: any error would refuse the whole skin.
TEST_F(HostingSkinTest, WithoutAPreferencesSourceTheActionsReportNothingAndTheCaptureRuns)
{
    PublishSlotWithTestPlugin();
    ShareObjects();

    ASSERT_TRUE(
        Parse("<ACTION id='host' type='load_plugin_action' plugin_property_id='slot'/>"
              "<ACTION id='capture' type='capture_plugin_impulse_action' plugin_property_id='slot'/>"));
    for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
    {
        // rfind with start position 0 answers 0 just when the text begins with "global", the place
        // where a report names its identifier. Messages about other things pass this loop.
        EXPECT_NE(std::string(m_Log.GetMessages()[i].m_Text.GetString()).rfind("global", 0), 0u)
            << m_Log.GetMessages()[i].m_Text.GetString();
    }
    Action("capture")->Execute();
    EXPECT_TRUE(fs::exists(File(1)));
}

// A skin that names nothing that exists still gets its actions; what is missing is reported.
TEST_F(HostingSkinTest, AnActionNamingMissingObjectsIsPublishedAndReportsThem)
{
    // The result of Parse is left alone here: the test is about the published action and the
    // logged report, whichever way the parse as a whole ends.
    Parse("<ACTION id='host' type='load_plugin_action' plugin_property_id='nowhere'/>");
    EXPECT_NE(Action("host"), nullptr);
    bool reported = false;
    for (int i = 0; i < m_Log.GetMessages().GetCount(); ++i)
    {
        reported = reported || std::string(m_Log.GetMessages()[i].m_Text.GetString()) ==
                                   "nowhere: Unknown identifier (object does not exist).";
    }
    EXPECT_TRUE(reported);
}

// The action built by the skin keeps the skin's log: a slot restored later, naming a module it does
// not open, is told there, with the reason, long after the build.
TEST_F(HostingSkinTest, ARefusedSlotIsToldToTheSkinsLogAfterTheBuild)
{
    PublishSlotWithTestPlugin();
    ShareObjects();
    ASSERT_TRUE(Parse("<ACTION id='host' type='load_plugin_action' plugin_property_id='slot'/>"));
    // With the factory gone and the log emptied, a message found below can come neither from the
    // build nor by way of the factory.
    m_Factory.reset();
    m_Log.Clear();

    Serialization::CMemDataObject stream;
    stream.WriteString("type", "vst");
    stream.WriteString("path", MV_TEST_VST2_FOREIGN_MODULE);
    stream.WriteInt("pluginID", 0);
    stream.WriteBool("savedState", false);
    Audio::VSTHost::CVSTPluginPropertyValue refused;
    // Reading the stream succeeds although its module will not be opened: a refused module is no
    // read error, so the refusal has to be told in some other way.
    ASSERT_TRUE(refused.DeSerialize(stream));
    testing::internal::CaptureStderr();
    // The skin borrowed this same property object, so setting it here reaches the action built
    // above. The capture of stderr encloses this one call.
    m_Objects.m_CustomProperties.at("slot")->SetValue(refused);
    const std::string told = testing::internal::GetCapturedStderr();

    const std::string reason = std::string(MV_TEST_VST2_FOREIGN_MODULE) + ": not in your plug-in folders";
    // Exactly one message, so the refusal is not told twice. The index below needs it too.
    ASSERT_EQ(1, m_Log.GetMessages().GetCount());
    EXPECT_EQ(reason, std::string(m_Log.GetMessages()[0].m_Text.GetString()));
    EXPECT_EQ(Core::IMessageLog::kInformation, m_Log.GetMessages()[0].m_Type);
    EXPECT_EQ("info: " + reason + "\n", told);
}

} // namespace
} // namespace Morvane::Tests
