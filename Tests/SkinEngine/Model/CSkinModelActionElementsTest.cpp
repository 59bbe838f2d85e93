#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/SkinEngine/Model/COpenUrlFunctionWrapperCommand.h"
#include "Platform/World/World.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/NativeWorldTest.h"

#include <string>
#include <vector>

namespace SkinModelFactoryTest
{
namespace
{

using DataModel::Objects::CCaptureString;

// Every message of the action, trigger and timer elements, with what the element's parse answers. The
// builders run without a pre-parse, so every id counts as referenced.
TEST(CSkinModelActionElementsTest, EachFaultLogsItsMessageAndFailsAsTheTableSays)
{
    struct Case
    {
        const char* m_Elements;
        const char* m_Message;
        bool m_Built;
        bool m_WithEngine = true;
    };
    const Case cases[] = {
        {"<FUNCTION_INVOKE_ACTION function='OpenUrl' arg_url=\"'x'\"/>",
         "Cannot create action, id field is empty.", false},
        {"<FUNCTION_INVOKE_ACTION id='open' arg_url=\"'x'\"/>",
         "Cannot create action, 'function' field is empty.", false},
        {"<FUNCTION_INVOKE_ACTION id='open' function='OpenURL' arg_url=\"'x'\"/>", "OpenURL: unkown function",
         false},
        {"<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl'/>",
         "Cannot create action, 'arg_url' field is empty.", false},
        {"<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url='site'/>",
         "site: Unknown identifier (object does not exist).", false},
        {"<ACTION id='run' type='Script' script='x'/>",
         "no script engine available, cannot use script actions.", false, false},
        {"<ACTION type='Script' script='x'/>", "cannot create script action, id field is empty", false},
        {"<ACTION id='run' type='script'/>", "script: unkown action type", false},
        {"<ACTION id='run'/>", ": unkown action type", false},
        {"<PARAM id='a'/><ACTION_TRIGGER event_id='a.value_changed'/>",
         "Cannot create action trigger: empty 'action_id' and 'script' attributes.", false},
        {"<ACTION_TRIGGER action_id='run'/>", "Cannot create action trigger: 'event_id' field is empty.",
         false},
        // Without an engine the trigger is still made, with no action: the element stands.
        {"<PARAM id='a'/><ACTION_TRIGGER event_id='a.value_changed' script='x'/>",
         "no script engine available, cannot use script actions.", true, false},
        {"<PARAM id='a'/><ACTION id='run' type='Script' script=''/>"
         "<ACTION_TRIGGER event_id='a.value_changed' action_id='run' condition_formula='('/>",
         "Cannot create action trigger, invalid condition formula.", false},
        {"<ACTION_TRIGGER event_id='nowhere' action_id='run'/>",
         "nowhere: Unknown identifier (object does not exist).", false},
        {"<TIMER refresh_time_ms='5'/>", "Cannot create timer, id field is empty.", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Elements);
        CLiveModel skin;
        if (!c.m_WithEngine)
        {
            skin.m_Factory->SetScriptEngineFactory(nullptr);
        }
        EXPECT_EQ(skin.Parse(c.m_Elements, false), c.m_Built);
        EXPECT_EQ(CountOf(skin.Errors(), c.m_Message), 1) << testing::PrintToString(skin.Errors());
    }
}

class CSkinModelOpenUrlActionTest : public Tests::NativeWorldTest
{
protected:
    // The arguments of the launches since the test started.
    std::vector<Strings> Launched() const
    {
        std::vector<Strings> launched;
        const std::vector<MvPlatform::World::Launch> all = MvPlatform::World::Launches();
        for (std::size_t index = m_Before; index < all.size(); ++index)
        {
            launched.push_back(all[index].openArguments);
        }
        return launched;
    }

    std::size_t m_Before = MvPlatform::World::Launches().size();
};

TEST_F(CSkinModelOpenUrlActionTest, QuotedUrlIsTheAddressAndAnyOtherTextNamesAString)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse(
        "<STRING id='site' default='https://example.org/manual'/>"
        "<FUNCTION_INVOKE_ACTION id='quoted' function='OpenUrl' arg_url=\"'https://example.org/'\"/>"
        "<FUNCTION_INVOKE_ACTION id='named' function='OpenUrl' arg_url='site'/>"
        "<FUNCTION_INVOKE_ACTION id='empty' function='OpenUrl' arg_url=\"''\"/>",
        false))
        << testing::PrintToString(skin.Errors());
    ASSERT_TRUE(skin.Run("quoted"));
    ASSERT_TRUE(skin.Run("named"));
    // Two quotes are an empty address, which opens nothing.
    ASSERT_TRUE(skin.Run("empty"));
    EXPECT_EQ(Launched(), (std::vector<Strings>{{"https://example.org/"}, {"https://example.org/manual"}}));

    // A single quote is too short to be quoted: it names a string, here one that does not exist.
    CLiveModel other;
    EXPECT_FALSE(other.Parse("<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'\"/>", false));
    EXPECT_EQ(CountOf(other.Errors(), "': Unknown identifier (object does not exist)."), 1);
}

TEST_F(CSkinModelOpenUrlActionTest, ActionNobodyRefersToIsNotBuilt)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse("<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url='site'/>", true));
    EXPECT_FALSE(skin.Has("open"));
    EXPECT_TRUE(skin.Errors().empty()) << "the string is not looked for either";
}

// A script action runs its code in the model's engine; "requires" is what lets the code see an object.
TEST(CSkinModelScriptActionTest, ScriptRunsWhenTheActionRunsAndSeesWhatItRequires)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.Parse("<PARAM id='gain' max='10'/><PARAM id='mix' max='10'/>"
                           "<ACTION id='louder' type='Script' script='gain = gain + 2;' "
                           "requires='gain' enabled='false'/>",
                           false))
        << testing::PrintToString(skin.Errors());
    EXPECT_TRUE(skin.Run("louder"));
    EXPECT_EQ(skin.Value("gain"), 0) << "the action is disabled";
    skin.Set("louder.enabled", 1);
    skin.Run("louder");
    skin.Run("louder");
    EXPECT_EQ(skin.Value("gain"), 4);

    CLiveModel blind;
    EXPECT_FALSE(blind.Parse(
        "<PARAM id='gain' max='10'/><ACTION id='louder' type='Script' script='gain = 2;'/>", false));
    EXPECT_FALSE(blind.Errors().empty()) << "gain is unknown to a script that does not require it";
    blind.Run("louder");
    EXPECT_EQ(blind.Value("gain"), 0);
}

// The whole road of a scripted skin model: parameters, a script section, a script action that calls
// it, and a timer that runs the action.
TEST(CSkinModelScriptActionTest, ModelWithScriptSectionAndScriptActionRunsEndToEnd)
{
    CLiveModel skin;
    ASSERT_TRUE(
        skin.Parse("<PARAM id='gain' max='10' exposed='true'/><PARAM id='steps' max='10' exposed='true'/>"
                   "<SCRIPT script='void step(double by) { gain = gain + by; steps = steps + 1; }'/>"
                   "<ACTION id='step' type='Script' script='step(0.5);'/>"
                   "<TIMER id='clock' refresh_time_ms='20'/>"
                   "<ACTION_TRIGGER event_id='clock.elapsed' action_id='step'/>",
                   true))
        << testing::PrintToString(Texts(skin.m_Log));
    skin.m_Timers.TickAll();
    skin.m_Timers.TickAll();
    EXPECT_EQ(skin.Value("gain"), 1.0);
    EXPECT_EQ(skin.Value("steps"), 2);
}

// A type of the application's registry builds, connects and registers its action through the entry;
// the application's types are found before the built-in ones.
TEST(CSkinModelCustomActionTest, RegisteredTypeIsBuiltConnectedAndRun)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.m_Factory->RegisterActionFactory("Write", new CWriteFactory, true));
    ASSERT_TRUE(skin.m_Factory->RegisterBuiltInActionFactory("script", new CWriteFactory, true));
    ASSERT_TRUE(skin.Parse("<PARAM id='target' max='1'/><PARAM id='other' max='1'/>"
                           "<ACTION id='press' type='Write' param_id='target' persistent='true'/>"
                           "<ACTION id='lower' type='script' param_id='other'/>",
                           false))
        << testing::PrintToString(skin.Errors());
    EXPECT_TRUE(skin.Run("press"));
    EXPECT_TRUE(skin.Run("lower"));
    EXPECT_EQ(skin.Value("target"), 1);
    EXPECT_EQ(skin.Value("other"), 1);
    EXPECT_NE(skin.m_Model.GetPersistentObjects()->Find("press"), nullptr);
}

// Tells the model's log whatever its "text" attribute says, each time it runs.
class CTellAction : public CBaseCustomAction
{
public:
    explicit CTellAction(const char* text) : m_Text(text != nullptr ? text : "") {}
    bool Connect(IAppModelConnect&) override { return true; }
    void Disconnect() override {}
    void Execute() override
    {
        if (Core::IMessageLog* log = GetMessageLog())
        {
            log->AddMessage(Core::IMessageLog::kWarning, m_Text.c_str(), 0);
        }
    }

private:
    std::string m_Text;
};

class CTellFactory : public CBaseCustomActionFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override
    {
        return new CTellAction(attributes.GetValue("text"));
    }
};

// What a custom action tells as it runs, long after the build that connected it, reaches the log the
// model's objects report to at that time, and standard error, where a host's console shows it.
TEST(CSkinModelCustomActionTest, AfterTheBuildTheActionTellsTheSkinsLogOfTheMoment)
{
    CLiveModel skin;
    ASSERT_TRUE(skin.m_Factory->RegisterActionFactory("Tell", new CTellFactory, true));
    ASSERT_TRUE(skin.Parse("<ACTION id='tell' type='Tell' text='refused: why'/>", false));
    skin.m_Factory.reset();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(skin.Run("tell"));
    CoreUtilities::CMemMessageLog later;
    skin.m_Model.SetObjectsMessageLog(&later);
    EXPECT_TRUE(skin.Run("tell"));
    skin.m_Model.SetObjectsMessageLog(nullptr);
    EXPECT_TRUE(skin.Run("tell"));
    EXPECT_EQ("warning: refused: why\nwarning: refused: why\nwarning: refused: why\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(Strings{"refused: why"}, skin.Warnings());
    EXPECT_EQ(1, later.GetMessagesCount(Core::IMessageLog::kWarning));
}

class COpenUrlCommandTest : public Tests::NativeWorldTest
{
protected:
    static std::size_t Launched() { return MvPlatform::World::Launches().size(); }

    CCaptureString m_First{"https://example.org/first"};
    CCaptureString m_Second{"/tmp/second file.txt"};
};

TEST_F(COpenUrlCommandTest, OpensTheConnectedStringOnlyWhileConnected)
{
    COpenUrlFunctionWrapperCommand command;
    const std::size_t before = Launched();
    command.Execute();
    EXPECT_EQ(Launched(), before);

    command.Connect(&m_First);
    command.Connect(&m_Second);
    command.Execute();
    ASSERT_EQ(Launched(), before + 1);
    EXPECT_EQ(MvPlatform::World::Launches().back().openArguments, Strings{"/tmp/second file.txt"});

    // The text is read at each run.
    m_Second.SetValue("https://example.org/later");
    command.Execute();
    ASSERT_EQ(Launched(), before + 2);
    EXPECT_EQ(MvPlatform::World::Launches().back().openArguments, Strings{"https://example.org/later"});

    command.Disconnect();
    command.Execute();
    EXPECT_EQ(Launched(), before + 2);
}

} // namespace
} // namespace SkinModelFactoryTest
