#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"

#include "SkinEngine/GUIActionsTestSupport.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/IFileLoader.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::AppEngine::GUIActions;
using namespace MvPlatform;
using Morvane::Tests::MakeConnectedAction;

namespace
{

using Journal = std::vector<std::string>;
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

using Morvane::Tests::ReadFile;

// Answers the next alert, checking that it is the error box with the text and title.
void ExpectErrorBox(const std::string& text, const std::string& title)
{
    World::Expect::Alert()
        .WithTitle(title)
        .Matching("text " + text, [text](const World::LoopInfo& loop) { return loop.detail == text; })
        .Choose(0);
}

// A loader of its own that takes the files whose name ends in ".mine".
class CMineLoader : public DataModel::IFileLoader
{
public:
    explicit CMineLoader(Tests::CJournalParam& target) : m_Target(target) {}
    bool Load(const char* path) override
    {
        m_Asked.emplace_back(path);
        if (!std::string(path).ends_with(".mine"))
        {
            return false;
        }
        m_Target.SetValue(9);
        return true;
    }
    Tests::CJournalParam& m_Target;
    std::vector<std::string> m_Asked;
};

class CObjectFileActionsTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // Writes the parameter "value" with the applicative type into a file and answers its path.
    std::string SaveParam(double value, const char* type, const std::string& name = "saved.xml")
    {
        Tests::CTestAppModel model;
        model.AddParam("source", value);
        const std::string path = m_Files / name;
        EXPECT_TRUE(SaveObjectToFile(*model.m_Objects["source"], path.c_str(), type, ""));
        return path;
    }

    Tests::TemporaryFolder m_Files;
    Tests::CTestAppModel m_Model;
};

TEST_F(CObjectFileActionsTest, SavedFilesNameTheTypesNextToTheContent)
{
    m_Model.AddParam("gain", 0.25);
    m_Model.AddString("label", "a<b");
    struct Case
    {
        const char* object;
        const char* type;
        std::string expected;
    };
    const Case cases[] = {
        {"gain", "Preset",
         "<Export applicative_type=\"Preset\" data_type=\"{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}\" "
         "content=\"0.25\"/>\n"},
        {"label", "",
         "<Export applicative_type=\"\" data_type=\"{30196F3F-B5D5-4571-930A-83D3F0E32D16}\" "
         "content=\"a&lt;b\"/>\n"},
    };
    for (const Case& test : cases)
    {
        const std::string path = m_Files / (std::string(test.object) + ".xml");
        const auto action = MakeConnectedAction<CSaveObjectActionFactory>(
            m_Model,
            {{"object_id", test.object}, {"applicative_type", test.type}, {"file_path", path.c_str()}});
        action->Execute();
        EXPECT_EQ(ReadFile(path), kDeclaration + test.expected) << test.object;
    }
}

TEST_F(CObjectFileActionsTest, FilesOfAnotherDataTypeOrApplicativeTypeAreRefused)
{
    const std::string path = SaveParam(0.5, "Preset");
    m_Model.AddParam("param", 0.1);
    m_Model.AddString("text", "kept");
    struct Case
    {
        const char* object;
        const char* type;
        bool loads;
    };
    const Case cases[] = {
        {"param", "Preset", true}, {"param", "", true}, {"param", "Other", false},
        {"text", "Preset", false}, {"text", "", false},
    };
    for (const Case& test : cases)
    {
        m_Model.m_Params["param"]->SetValue(0.1);
        CObjectFileLoader loader;
        loader.SetApplicativeType(test.type);
        loader.SetObject(m_Model.m_Objects[test.object].get());
        EXPECT_EQ(loader.Load(path.c_str()), test.loads) << test.object << " " << test.type;
        EXPECT_DOUBLE_EQ(m_Model.m_Params["param"]->GetValue(), test.loads ? 0.5 : 0.1);
        EXPECT_STREQ(m_Model.m_Strings["text"]->GetValue(), "kept");
    }
    CObjectFileLoader loader;
    EXPECT_FALSE(loader.Load(path.c_str()));
}

TEST_F(CObjectFileActionsTest, FileWithoutTheTypeFieldsOrWithAnyRootLoadsWhenItsContentReads)
{
    auto& param = m_Model.AddParam("param", 0.1);
    const std::pair<const char*, double> cases[] = {
        {"<Anything content=\"0.75\"/>", 0.75},
        {"<Root applicative_type=\"Preset\" content=\"0.5\"/>", 0.5},
        {"<Export data_type=\"{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}\" content=\"0.25\"/>", 0.25},
    };
    for (const auto& [text, value] : cases)
    {
        const std::string path = m_Files.WriteFile("hand.xml", text);
        CObjectFileLoader loader;
        loader.SetApplicativeType("Preset");
        loader.SetObject(m_Model.m_Objects["param"].get());
        EXPECT_TRUE(loader.Load(path.c_str())) << text;
        EXPECT_DOUBLE_EQ(param.GetValue(), value) << text;
    }
    CObjectFileLoader loader;
    loader.SetObject(m_Model.m_Objects["param"].get());
    EXPECT_FALSE(loader.Load(m_Files.WriteFile("broken.xml", "<Export content=").c_str()));
    EXPECT_FALSE(loader.Load((m_Files / "missing.xml").c_str()));
}

TEST_F(CObjectFileActionsTest, ObjectsOwnLoaderComesFirstAndTheObjectFileWhenItRefuses)
{
    Tests::CJournalParam param;
    CMineLoader mine(param);
    std::unique_ptr<Runtime::CDynamicObject> object(
        CreateParamDynamicObject<Runtime::CDynamicObject>(&m_Model.m_Context, &param, false, 1));
    object->AddInterface(new Core::TOwnership<DataModel::IFileLoader>(&mine, false),
                         Runtime::TypeIds::DataModel::IFileLoader::GUID);
    CObjectFileLoader loader;
    loader.SetObject(object.get());

    // Its own format, which the object file road could not read.
    EXPECT_TRUE(loader.Load(m_Files.WriteFile("state.mine", "not xml").c_str()));
    EXPECT_DOUBLE_EQ(param.GetValue(), 9);
    EXPECT_TRUE(loader.Load(SaveParam(0.5, "").c_str()));
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);
    EXPECT_EQ(mine.m_Asked.size(), 2u);
}

TEST_F(CObjectFileActionsTest, LoadIsOneGestureAndSilencesAliveOnlyWhenItWasOn)
{
    const std::string path = SaveParam(3, "");
    for (const double aliveBefore : {0.0, 1.0})
    {
        Tests::CTestAppModel model;
        auto& target = model.AddParam("param", 0.1);
        auto& alive = model.AddParam("alive", aliveBefore);
        std::vector<double> aliveDuringRead;
        Tests::CFunctionCommand probe([&] { aliveDuringRead.push_back(alive.GetValue()); });
        target.GetValueChangedEvent().Connect(&probe);
        const auto action = MakeConnectedAction<CLoadObjectActionFactory>(
            model, {{"object_id", "param"}, {"file_path", path.c_str()}});
        action->Execute();
        target.GetValueChangedEvent().DisconnectAll(&probe);

        EXPECT_EQ(aliveDuringRead, std::vector<double>{0.0}) << aliveBefore;
        EXPECT_DOUBLE_EQ(alive.GetValue(), aliveBefore);
        EXPECT_EQ(alive.m_Journal, aliveBefore == 0 ? Journal{} : (Journal{"set 0", "set 1"}));
        EXPECT_EQ(target.m_Journal, (Journal{"begin", "set 3", "end"}));
    }
}

TEST_F(CObjectFileActionsTest, RelativePathLoadsFromTheRootFolderWhereTheFileExists)
{
    m_Files.MakeFolder("first/presets");
    m_Files.MakeFolder("second/presets");
    SaveParam(0.5, "", "second/presets/a.xml");
    auto& param = m_Model.AddParam("param", 0.1);
    m_Model.AddParam("index", 0);
    const std::string roots = (m_Files / "first") + ";" + (m_Files / "second");
    bool connected = false;
    const auto action = MakeConnectedAction<CLoadObjectActionFactory>(m_Model,
                                                                      {{"object_id", "param"},
                                                                       {"file_path", "presets/a.xml"},
                                                                       {"root_path", roots.c_str()},
                                                                       {"root_path_index_param_id", "index"}},
                                                                      &connected);
    EXPECT_TRUE(connected);
    action->Execute();
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);
}

TEST_F(CObjectFileActionsTest, PathStringAndUnresolvedIdentifiersOfTheLoad)
{
    const std::string path = SaveParam(0.5, "");
    auto& param = m_Model.AddParam("param", 0.1);
    m_Model.AddString("path", path.c_str());
    bool connected = true;
    const auto action = MakeConnectedAction<CLoadObjectActionFactory>(
        m_Model,
        {{"object_id", "param"}, {"file_path_string_id", "path"}, {"root_path_index_param_id", "path"}},
        &connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(m_Model.Messages(),
              (std::vector<std::string>{"path: Unknown parameter identifier (wrong object type).",
                                        "alive: Unknown identifier (object does not exist)."}));
    action->Execute();
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);

    // Without a target the load fails with the box.
    const auto orphan =
        MakeConnectedAction<CLoadObjectActionFactory>(m_Model, {{"object_id", "missing"}}, &connected);
    EXPECT_FALSE(connected);
    ExpectErrorBox("Could not load data from file.", "Load File Error");
    orphan->Execute();
}

TEST_F(CObjectFileActionsTest, LoadDialogWritesWhetherAPathWasChosen)
{
    auto& param = m_Model.AddParam("param", 0.1);
    auto& result = m_Model.AddParam("result", 5);
    const std::string defaultFolder = m_Files / "presets/user";
    const auto action = MakeConnectedAction<CLaunchObjectLoadDialogActionFactory>(
        m_Model, {{"object_id", "param"},
                  {"result_param_id", "result"},
                  {"default_path", defaultFolder.c_str()},
                  {"title", "Load"},
                  {"file_types", "*.xml"}});

    World::Expect::OpenPanel().Dismiss();
    action->Execute();
    EXPECT_EQ(result.m_Journal, Journal{"set 0"});
    const World::LoopInfo shown = World::Shown().back().loop;
    EXPECT_EQ(shown.title, "Load");
    EXPECT_EQ(shown.detail, defaultFolder);
    EXPECT_EQ(shown.items, (std::vector<std::string>{"", "xml"}));
    EXPECT_TRUE(std::filesystem::is_directory(defaultFolder));

    World::Expect::OpenPanel().Choose({m_Files.WriteFile("bad.xml", "nonsense")});
    ExpectErrorBox("Could not load data from file.", "Load File Error");
    action->Execute();
    EXPECT_EQ(result.m_Journal, (Journal{"set 0", "set 1"}));
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.1);

    World::Expect::OpenPanel().Choose({SaveParam(0.5, "")});
    action->Execute();
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);
}

TEST_F(CObjectFileActionsTest, FailedWriteShowsTheSaveErrorBox)
{
    m_Model.AddParam("param", 0.5);
    auto& result = m_Model.AddParam("result", 5);
    const std::string unwritable = m_Files / "no/such/folder/a.xml";
    const auto save = MakeConnectedAction<CSaveObjectActionFactory>(
        m_Model, {{"object_id", "param"}, {"file_path", unwritable.c_str()}});
    ExpectErrorBox("Could not save data to file.\n\n" + unwritable, "Save File Error");
    save->Execute();

    const auto dialog = MakeConnectedAction<CLaunchObjectSaveDialogActionFactory>(
        m_Model, {{"object_id", "param"}, {"result_param_id", "result"}});
    World::Expect::SavePanel().Choose({unwritable});
    ExpectErrorBox("Could not save data to file.\n\n" + unwritable, "Save File Error");
    dialog->Execute();
    // The result still says that a path was chosen.
    EXPECT_EQ(result.m_Journal, Journal{"set 1"});
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(CObjectFileActionsTest, SaveDialogAppendsAnExtensionOnlyFromAPatternWithoutStar)
{
    m_Model.AddParam("param", 0.5);
    const std::pair<const char*, const char*> cases[] = {
        {"*.preset;*.xml", "a.preset"}, {"*", "a"}, {"*.*", "a"}};
    for (const auto& [types, written] : cases)
    {
        std::filesystem::remove_all(m_Files / "out");
        std::filesystem::create_directories(m_Files / "out");
        const auto dialog = MakeConnectedAction<CLaunchObjectSaveDialogActionFactory>(
            m_Model, {{"object_id", "param"}, {"file_types", types}, {"applicative_type", "Preset"}});
        World::Expect::SavePanel().Choose({m_Files / "out/a"});
        dialog->Execute();
        EXPECT_TRUE(std::filesystem::exists(m_Files / ("out/" + std::string(written)))) << types;
    }
}

TEST_F(CObjectFileActionsTest, FactoriesHandOutTheConcreteActions)
{
    auto& param = m_Model.AddParam("param", 0.1);
    CLoadObjectActionFactory loadFactory;
    const std::unique_ptr<CLoadObjectAction> load(
        loadFactory.CreateAction(Tests::ActionAttributes({{"object_id", "param"}})));
    EXPECT_TRUE(load->Connect(m_Model));
    load->SetFilePath(SaveParam(0.5, "").c_str());
    load->Execute();
    EXPECT_DOUBLE_EQ(param.GetValue(), 0.5);

    CLaunchObjectSaveDialogActionFactory saveFactory;
    const std::unique_ptr<CLaunchObjectSaveDialogAction> save(
        saveFactory.CreateAction(Tests::ActionAttributes({{"object_id", "param"}})));
    EXPECT_TRUE(save->Connect(m_Model));
    World::Expect::SavePanel().Choose({m_Files / "b.xml"});
    save->Execute();
    EXPECT_TRUE(std::filesystem::exists(m_Files / "b.xml"));
}

} // namespace
