#include "Morvane/Audio/Plugin/CAudioPluginModel.h"

#include "GUI/WidgetTestSupport.h"
#include "PluginCoreFixtures.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CGlobalModelAutoLoadSaveUtility.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/System/CEvent.h"
#include "PluginsFilters/Phaser/CStereoPhaser.h"
#include "Support/FileSizeLimit.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace
{

using namespace Morvane;
using namespace Morvane::Tests;
using namespace SkinModelFactoryTest;
using Audio::Plugin::AudioPluginCreationInfo;
using Audio::Plugin::CAudioPluginInternalsBase;
using Audio::Plugin::CAudioPluginModel;

// The data tree of one test product: its model files in "data/Model", its preferences in "prefs".
class CModelPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
    explicit CModelPaths(const std::string& root)
    {
        m_ModelFile = (root + "/data/Model/model.model").c_str();
        m_SharedModelFile = (root + "/data/Model/shared.model").c_str();
        m_GlobalModelFile = (root + "/data/Model/global.model").c_str();
        m_PreferencesFolder = (root + "/prefs/").c_str();
    }
};

using CModelSettings = Audio::Plugin::TAudioPluginConfig<CModelPaths>;

using CParamsView = CoreUtilities::TDynamicCollection<
    DataModel::Objects::CCaptureParam,
    DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
    Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>,
    Core::TNCDynamicVector<DataModel::Objects::CCaptureParam>>;

// How many times each model file was parsed, as the product's factory hook sees it.
std::map<std::string, int> g_Reads;

void CountingHook(AppEngine::CSkinModelFactory*, const char* path)
{
    ++g_Reads[std::filesystem::path(path).filename().string()];
}

// An editor that notes, when it is connected, whether the plug-in model was already built.
class COrderEditor : public CTestEditor
{
public:
    using CTestEditor::CTestEditor;
    void Connect(const Audio::Plugin::IPluginGUIConnections* connections) override
    {
        if (connections != nullptr)
        {
            CAudioPluginModel* model = connections->GetPluginModel();
            m_Log->push_back(model != nullptr && model->GetModel() != nullptr ? "editor after the model"
                                                                              : "editor without a model");
        }
    }
};

// A core over the given filter (the phaser by default), wired to a view of its input parameters as the
// host's, so that the plug-in model is built at once.
class CModelCore : public CAudioPluginInternalsBase
{
public:
    CModelCore(IStaticSettings* settings, Audio::DSP::IFilter* filter = new PluginsFilters::CStereoPhaser(),
               Audio::Plugin::IPluginGUI* editor = nullptr)
        : CAudioPluginInternalsBase(MakeInfo(filter, editor), settings)
    {
        m_Params.m_Vector.Resize(m_InputParamsInfo.GetCount(), true);
        for (int i = 0; i < m_InputParamsInfo.GetCount(); ++i)
        {
            m_Params.m_Vector[i].GetInfo() = m_InputParamsInfo.GetItem(i);
            m_Params.m_Vector[i].SetValue(m_InputParamsInfo.GetItem(i).GetDefault());
        }
        FillGUIConnections(&m_Params, nullptr, nullptr, nullptr);
    }
    ~CModelCore() override { Shutdown(); }

    AppEngine::ISkinModel* Model() { return m_PluginModel.GetModel(); }

    CParamsView m_Params;
    using CAudioPluginInternalsBase::m_GUIConnections;
    using CAudioPluginInternalsBase::m_InputCustomProperties;
    using CAudioPluginInternalsBase::m_PluginModel;

private:
    static AudioPluginCreationInfo MakeInfo(Audio::DSP::IFilter* filter, Audio::Plugin::IPluginGUI* editor)
    {
        AudioPluginCreationInfo info;
        info.filter = filter;
        info.editor = editor;
        info.extendModelFactory = &CountingHook;
        return info;
    }
};

// Runs the function on the model's thread and waits for it.
void OnModelThread(AppEngine::ISkinModel& model, const std::function<void()>& function)
{
    CFunctionCommand command(function);
    model.GetThreadInvoker()->Invoke(&command, false);
}

double ParamValue(AppEngine::ISkinModel& model, const char* id)
{
    double value = -1.0;
    OnModelThread(model,
                  [&]
                  {
                      if (auto* param = ReadOnlyParam(model, id))
                      {
                          value = param->GetValue();
                      }
                  });
    return value;
}

void SetParamValue(AppEngine::ISkinModel& model, const char* id, double value)
{
    OnModelThread(model, [&] { WritableParam(model, id)->SetValue(value); });
}

// A fault must fail these tests, not hang them: no hand-off waits longer than this.
constexpr int kHangGuardMs = 30000;

// Waits, on a listener of the parameter's value-changed event on the model thread, until the parameter
// has the value; false when it did not get there within the hang guard.
bool ReachesValue(AppEngine::ISkinModel& model, const char* id, double expected)
{
    System::CEvent reached;
    ModelDynamicObjects::ConstParam* param = nullptr;
    CFunctionCommand listener(
        [&]
        {
            if (param->GetValue() == expected)
            {
                reached.Set();
            }
        });
    OnModelThread(model,
                  [&]
                  {
                      param = ReadOnlyParam(model, id);
                      if (param != nullptr)
                      {
                          param->GetValueChangedEvent().Connect(&listener);
                          listener.Execute();
                      }
                  });
    const bool result = param != nullptr && reached.Wait(kHangGuardMs);
    OnModelThread(model,
                  [&]
                  {
                      if (param != nullptr)
                      {
                          param->GetValueChangedEvent().DisconnectAll(&listener);
                      }
                  });
    return result;
}

// How many threads this program started are running, and which changed last. A joined thread leaves
// the kernel's list a moment after the join returns, so the kernel's count cannot be waited for; this
// count is kept by the program's own pthread_create below, and waited for on its condition.
struct CLiveThreads
{
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Count = 0;
};

CLiveThreads& LiveThreads()
{
    static CLiveThreads* const threads = new CLiveThreads();
    return *threads;
}

void ChangeLiveThreads(int change)
{
    CLiveThreads& threads = LiveThreads();
    const std::lock_guard<std::mutex> lock(threads.m_Mutex);
    threads.m_Count += change;
    threads.m_Changed.notify_all();
}

struct CCountedStart
{
    void* (*m_Routine)(void*);
    void* m_Argument;
};

// Runs the thread's routine; the thread counts as ended when the routine returns, exits or is
// cancelled (both unwind through here).
void* RunCounted(void* start)
{
    const std::unique_ptr<CCountedStart> counted(static_cast<CCountedStart*>(start));
    struct CEnd
    {
        ~CEnd() { ChangeLiveThreads(-1); }
    } const end;
    return counted->m_Routine(counted->m_Argument);
}

// The threads a test starts from.
int ThreadsBefore()
{
    CLiveThreads& threads = LiveThreads();
    const std::lock_guard<std::mutex> lock(threads.m_Mutex);
    return threads.m_Count;
}

// How many threads run now that did not run before: waits until it is the expected count, or the hang
// guard passed.
int NewThreadsCount(int before, int expected)
{
    CLiveThreads& threads = LiveThreads();
    std::unique_lock<std::mutex> lock(threads.m_Mutex);
    threads.m_Changed.wait_for(lock, std::chrono::milliseconds(kHangGuardMs),
                               [&] { return threads.m_Count - before == expected; });
    return threads.m_Count - before;
}

} // namespace

// Every thread that the program and the libraries it loads start through the C library (a sanitizer's
// own threads do not) is counted while it runs. The program's definition comes before the libraries'.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) noexcept
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    auto* start = new CCountedStart{routine, argument};
    ChangeLiveThreads(+1);
    const int result = next(thread, attributes, &RunCounted, start);
    if (result != 0)
    {
        delete start;
        ChangeLiveThreads(-1);
    }
    return result;
}

namespace
{

using Morvane::Tests::ReadFile;

std::string StateText(const CAudioPluginInternalsBase& core)
{
    Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
    core.Serialize(document);
    char* text = nullptr;
    document.SaveToString(text);
    const std::string saved(text);
    delete[] text;
    return saved;
}

// A state document read from a text, complete or incremental.
class CDocument : public Serialization::CXmlDataObject
{
public:
    CDocument(const std::string& text, bool incremental) : CXmlDataObject("Preset", kAttributeLayout)
    {
        m_Incremental = incremental;
        m_Loaded = LoadFromString(text.c_str(), kTerminatedText);
    }
    bool m_Loaded;
};

bool ReadState(CAudioPluginInternalsBase& core, const std::string& text, bool incremental = false)
{
    const CDocument document(text, incremental);
    return document.m_Loaded && core.DeSerialize(document);
}

constexpr const char* kInstanceModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<MODEL>
  <FORMULA_PARAM id="doubled" formula="dsp.input1 * 2" max="1000" exposed="true"/>
  <PARAM id="level" max="10" default="1" persistent="true" exposed="true"/>
</MODEL>
)";

class PluginModelTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Reads.clear(); }

    void Write(const char* file, const std::string& text) const
    {
        m_Folder.WriteFile(std::string("data/Model/") + file, text);
    }
    std::unique_ptr<CModelCore> MakeCore(Audio::DSP::IFilter* filter = new PluginsFilters::CStereoPhaser(),
                                         Audio::Plugin::IPluginGUI* editor = nullptr)
    {
        return std::make_unique<CModelCore>(&m_Settings, filter, editor);
    }
    std::string Preferences(const std::string& file) const { return m_Folder / ("prefs/" + file); }

    TemporaryFolder m_Folder;
    CModelSettings m_Settings{m_Folder.Path()};
    Log m_Log;
};

TEST_F(PluginModelTest, WithoutModelFilesNothingIsBuiltButAStateLoadStillHoldsTheThread)
{
    const int before = ThreadsBefore();
    {
        auto core = MakeCore();
        CAudioPluginModel& model = core->m_PluginModel;
        EXPECT_EQ(model.GetModel(), nullptr);
        EXPECT_EQ(model.GetSharedModel(), nullptr);
        EXPECT_EQ(model.GetGlobalModel(), nullptr);
        // The core's own message loop is the only new thread.
        EXPECT_EQ(NewThreadsCount(before, 1), 1);

        ASSERT_TRUE(ReadState(*core, StateText(*core)));
        EXPECT_EQ(NewThreadsCount(before, 2), 2);
        // Without an instance model the switch does nothing and the model counts as enabled.
        model.SetEnabled(false);
        EXPECT_TRUE(model.IsEnabled());
        // The "model" section is there and empty.
        EXPECT_NE(StateText(*core).find("<model/>"), std::string::npos) << StateText(*core);
    }
    EXPECT_EQ(NewThreadsCount(before, 0), 0);
    EXPECT_TRUE(g_Reads.empty());
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "prefs/global.model.xml"));
}

TEST_F(PluginModelTest, TheInstanceModelFollowsThePluginParametersAndReachesTheStateRelay)
{
    Write("model.model", kInstanceModel);
    auto core = MakeCore();
    AppEngine::ISkinModel* model = core->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(core->m_PluginModel.IsEnabled());

    core->m_Params.m_Vector[1].SetValue(0.25);
    // The published parameter follows the host's on the model thread's timers.
    EXPECT_TRUE(ReachesValue(*model, "dsp.input1", 0.25));
    EXPECT_EQ(ParamValue(*model, "dsp.input1"), 0.25);
    EXPECT_EQ(ParamValue(*model, "doubled"), 0.5);

    std::atomic<int> stateChanges{0};
    CFunctionCommand counter([&] { ++stateChanges; });
    core->GetStateChangedEvent().Connect(&counter);
    SetParamValue(*model, "level", 7.0);
    EXPECT_GT(stateChanges.load(), 0);
    Core::ICommand* listener = &counter;
    core->GetStateChangedEvent().Disconnect(listener, false);
}

} // namespace

namespace
{

// The state of the instance model goes with the plug-in state, under the model's name.
TEST_F(PluginModelTest, TheStateHoldsTheInstanceModelAndReadsItBack)
{
    Write("model.model", kInstanceModel);
    auto core = MakeCore();
    AppEngine::ISkinModel* model = core->Model();
    ASSERT_NE(model, nullptr);
    SetParamValue(*model, "level", 7.0);
    const std::string saved = StateText(*core);
    EXPECT_NE(saved.find("<model><model>"), std::string::npos) << saved;

    // The switch is off while the state is read and on again afterwards.
    Log switches;
    CFunctionCommand recorder([&] { switches.push_back(model->IsEnabled() ? "on" : "off"); });
    core->m_PluginModel.GetEnableChangedEvent().Connect(&recorder);

    SetParamValue(*model, "level", 3.0);
    ASSERT_TRUE(ReadState(*core, saved));
    EXPECT_EQ(ParamValue(*model, "level"), 7.0);
    ASSERT_GE(switches.size(), 2U);
    EXPECT_EQ(switches.front(), "off");
    EXPECT_EQ(switches.back(), "on");
    EXPECT_TRUE(core->m_PluginModel.IsEnabled());

    // A complete state without the section resets the model; an incremental one leaves it.
    const struct
    {
        const char* state;
        bool incremental;
        double level;
    } cases[] = {
        {"<Preset version=\"4\"/>", true, 7.0},
        {"<Preset version=\"4\"><model><model>broken</model></model></Preset>", false, 7.0},
        {"<Preset version=\"4\"/>", false, 1.0},
        {"<Preset version=\"4\"><model/></Preset>", false, 1.0},
    };
    for (const auto& test : cases)
    {
        SetParamValue(*model, "level", 7.0);
        EXPECT_TRUE(ReadState(*core, test.state, test.incremental)) << test.state;
        EXPECT_EQ(ParamValue(*model, "level"), test.level) << test.state;
        EXPECT_TRUE(core->m_PluginModel.IsEnabled()) << test.state;
    }
    Core::ICommand* listener = &recorder;
    core->m_PluginModel.GetEnableChangedEvent().Disconnect(listener, false);
}

TEST_F(PluginModelTest, ABrokenInstanceModelLeavesTheOtherModelsBuilt)
{
    Write("model.model", "<MODEL><PARAM id=\"x\" max=\"1\"");
    Write("shared.model", "<MODEL><PARAM id=\"level\" max=\"10\" exposed=\"true\"/></MODEL>");
    Write("global.model", "<MODEL><PARAM id=\"gain\" max=\"10\" exposed=\"true\"/></MODEL>");
    auto core = MakeCore();
    EXPECT_EQ(core->Model(), nullptr);
    EXPECT_NE(core->m_PluginModel.GetSharedModel(), nullptr);
    EXPECT_NE(core->m_PluginModel.GetGlobalModel(), nullptr);
    EXPECT_EQ(g_Reads["model.model"], 1);
    // Without an instance model the state's section stays empty and reads do nothing.
    EXPECT_NE(StateText(*core).find("<model/>"), std::string::npos);
    EXPECT_TRUE(ReadState(*core, "<Preset version=\"4\"/>"));
}

// One shared model for the process: read once, kept while an instance holds it, read again afterwards.
TEST_F(PluginModelTest, TheSharedModelIsReadOnceAndLivesWhileAnInstanceHoldsIt)
{
    Write("shared.model",
          "<MODEL id=\"common\"><PARAM id=\"level\" max=\"10\" default=\"4\" exposed=\"true\"/>"
          "</MODEL>");
    Write("model.model", "<MODEL><FORMULA_PARAM id=\"seen\" formula=\"common.level + 1\" max=\"100\""
                         " exposed=\"true\"/></MODEL>");
    auto first = MakeCore();
    auto second = MakeCore();
    EXPECT_EQ(g_Reads["shared.model"], 1);
    AppEngine::ISkinModel* shared = first->m_PluginModel.GetSharedModel();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(second->m_PluginModel.GetSharedModel(), shared);
    ASSERT_NE(second->Model(), nullptr);
    EXPECT_EQ(ParamValue(*second->Model(), "seen"), 5.0);

    first.reset();
    EXPECT_EQ(ParamValue(*second->Model(), "seen"), 5.0);
    EXPECT_EQ(second->m_PluginModel.GetSharedModel(), shared);
    second.reset();
    auto third = MakeCore();
    EXPECT_EQ(g_Reads["shared.model"], 2);
    ASSERT_NE(third->Model(), nullptr);
    EXPECT_EQ(ParamValue(*third->Model(), "seen"), 5.0);
}

// An unnamed model lends its bare identifiers, a named one its identifiers after its name and a dot.
TEST_F(PluginModelTest, TheInstanceModelSeesTheSharedAndGlobalObjects)
{
    Write("shared.model", "<MODEL><PARAM id=\"level\" max=\"10\" default=\"4\" exposed=\"true\"/></MODEL>");
    Write("global.model", "<MODEL id=\"prefs\"><PARAM id=\"gain\" max=\"10\" default=\"2\" exposed=\"true\"/>"
                          "</MODEL>");
    Write("model.model", "<MODEL><FORMULA_PARAM id=\"seen\" formula=\"level * 3 + prefs.gain\" max=\"100\""
                         " exposed=\"true\"/></MODEL>");
    auto core = MakeCore();
    ASSERT_NE(core->Model(), nullptr);
    EXPECT_EQ(ParamValue(*core->Model(), "seen"), 14.0);
}

// A persistent change in the shared model reaches the core, one in the global model does not.
TEST_F(PluginModelTest, OnlyInstanceAndSharedChangesReachTheStateRelay)
{
    Write("shared.model", "<MODEL id=\"common\"><PARAM id=\"level\" max=\"10\" persistent=\"true\""
                          " exposed=\"true\"/></MODEL>");
    Write("global.model", "<MODEL id=\"prefs\"><PARAM id=\"gain\" max=\"10\" persistent=\"true\""
                          " exposed=\"true\"/></MODEL>");
    auto core = MakeCore();
    std::atomic<int> changes{0};
    CFunctionCommand counter([&] { ++changes; });
    core->GetStateChangedEvent().Connect(&counter);
    SetParamValue(*core->m_PluginModel.GetGlobalModel(), "gain", 3.0);
    EXPECT_EQ(changes.load(), 0);
    SetParamValue(*core->m_PluginModel.GetSharedModel(), "level", 3.0);
    EXPECT_GT(changes.load(), 0);
    Core::ICommand* listener = &counter;
    core->GetStateChangedEvent().Disconnect(listener, false);
}

TEST_F(PluginModelTest, ASecondRecordRebuildsOnlyTheInstanceModel)
{
    Write("model.model", kInstanceModel);
    Write("shared.model", "<MODEL><PARAM id=\"level2\" max=\"10\" exposed=\"true\"/></MODEL>");
    Write("global.model", "<MODEL><PARAM id=\"gain\" max=\"10\" exposed=\"true\"/></MODEL>");
    auto core = MakeCore();
    CAudioPluginModel& model = core->m_PluginModel;
    const AppEngine::ISkinModel* shared = model.GetSharedModel();
    const AppEngine::ISkinModel* global = model.GetGlobalModel();
    ASSERT_NE(model.GetModel(), nullptr);
    SetParamValue(*model.GetModel(), "level", 7.0);

    model.SetGUIConnections(&core->m_GUIConnections);
    EXPECT_EQ(g_Reads["model.model"], 2);
    EXPECT_EQ(g_Reads["shared.model"], 1);
    EXPECT_EQ(g_Reads["global.model"], 1);
    EXPECT_EQ(model.GetSharedModel(), shared);
    EXPECT_EQ(model.GetGlobalModel(), global);
    ASSERT_NE(model.GetModel(), nullptr);
    // A new model, at its defaults.
    EXPECT_EQ(ParamValue(*model.GetModel(), "level"), 1.0);
}

} // namespace

namespace
{

constexpr const char* kUnnamedGlobal =
    "<MODEL><PARAM id=\"gain\" max=\"10\" default=\"2\" persistent=\"true\" exposed=\"true\"/></MODEL>";
constexpr const char* kNamedGlobal =
    "<MODEL id=\"prefs\"><PARAM id=\"gain\" max=\"10\" default=\"2\" persistent=\"true\" exposed=\"true\"/>"
    "</MODEL>";

double GlobalGain(CModelCore& core)
{
    return ParamValue(*core.m_PluginModel.GetGlobalModel(), "gain");
}

// The state file is named after the model, or after the model file when the model has no name, and
// holds one object of the same name under the root "Global".
TEST_F(PluginModelTest, TheGlobalModelWritesItsStateFileOnEveryChange)
{
    const struct
    {
        const char* model;
        const char* file;
        const char* object;
    } cases[] = {
        {kUnnamedGlobal, "global.model.xml", "global.model"},
        {kNamedGlobal, "prefs.xml", "prefs"},
    };
    for (const auto& test : cases)
    {
        Write("global.model", test.model);
        {
            auto core = MakeCore();
            ASSERT_NE(core->m_PluginModel.GetGlobalModel(), nullptr) << test.file;
            EXPECT_FALSE(std::filesystem::exists(Preferences(test.file))) << test.file;
            SetParamValue(*core->m_PluginModel.GetGlobalModel(), "gain", 5.0);
            const std::string first = ReadFile(Preferences(test.file));
            SetParamValue(*core->m_PluginModel.GetGlobalModel(), "gain", 6.0);
            EXPECT_NE(ReadFile(Preferences(test.file)), first) << test.file;

            Serialization::CXmlDataObject document("x", Serialization::CXmlDataObject::kAttributeLayout);
            ASSERT_TRUE(document.LoadFromFile(Preferences(test.file).c_str())) << test.file;
            EXPECT_NE(first.find("<Global>"), std::string::npos) << first;
            EXPECT_TRUE(document.Exists(test.object)) << first;
        }
        // Read back by the next process's first instance.
        auto core = MakeCore();
        EXPECT_EQ(GlobalGain(*core), 6.0) << test.file;
        core.reset();
        std::filesystem::remove(Preferences(test.file));
    }
}

TEST_F(PluginModelTest, AMissingOrBrokenStateFileLeavesTheModelsValues)
{
    Write("global.model", kUnnamedGlobal);
    for (const char* text : {static_cast<const char*>(nullptr), "<Global><global.model>", "not xml at all"})
    {
        if (text != nullptr)
        {
            m_Folder.WriteFile("prefs/global.model.xml", text);
        }
        auto core = MakeCore();
        EXPECT_EQ(GlobalGain(*core), 2.0) << (text != nullptr ? text : "(none)");
    }
}

// The saved values are read by a new process: the death-test child starts with no model of this
// process, and the parent hands it the folder it wrote.
TEST_F(PluginModelTest, ANewProcessBuildsTheGlobalModelWithTheSavedValues)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kFolderVariable = "MV_TEST_GLOBAL_MODEL_ROOT";
    // The child runs this test again up to the statement: it finds the parent's tree and writes nothing.
    const char* inherited = std::getenv(kFolderVariable);
    if (inherited == nullptr)
    {
        Write("global.model", kNamedGlobal);
        auto core = MakeCore();
        SetParamValue(*core->m_PluginModel.GetGlobalModel(), "gain", 8.0);
        core.reset();
        setenv(kFolderVariable, m_Folder.Path().c_str(), 1);
    }
    CModelSettings settings{inherited != nullptr ? std::string(inherited) : m_Folder.Path()};
    EXPECT_EXIT(
        {
            bool restored = false;
            {
                CModelCore core(&settings);
                restored = core.m_PluginModel.GetGlobalModel() != nullptr && GlobalGain(core) == 8.0;
            }
            // The child's own, unused folder.
            std::error_code ignored;
            std::filesystem::remove_all(m_Folder.Path(), ignored);
            std::_Exit(restored ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    if (inherited == nullptr)
    {
        unsetenv(kFolderVariable);
    }
}

// A save that cannot be completed (here the file size limit of the process, which holds for every user)
// leaves the previous file byte for byte and no temporary file. Runs in a child, whose limit is its own.
TEST_F(PluginModelTest, AFailedStateFileWriteKeepsThePreviousFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Write("global.model", kUnnamedGlobal);
    const std::string file = Preferences("global.model.xml");
    const std::string folder = m_Folder / "prefs";
    EXPECT_EXIT(
        {
            CModelCore core(&m_Settings);
            SetParamValue(*core.m_PluginModel.GetGlobalModel(), "gain", 5.0);
            const std::string previous = ReadFile(file);
            LimitFileSize(16);
            SetParamValue(*core.m_PluginModel.GetGlobalModel(), "gain", 6.0);
            const bool kept = !previous.empty() && ReadFile(file) == previous;
            const bool alone = std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()) == 1;
            std::error_code ignored;
            std::filesystem::remove_all(m_Folder.Path(), ignored);
            std::_Exit(kept && alone ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A new input custom-property value gets the global model's objects as its preferences.
TEST_F(PluginModelTest, NewCustomPropertyValuesTakeTheGlobalModelAsPreferences)
{
    const TestFilterShape shape{.customProperties = 1, .offers = kOffersPreferences};
    FunctionCounts counts;
    for (const bool global : {false, true})
    {
        std::filesystem::remove_all(m_Folder / "data");
        if (global)
        {
            Write("global.model", kUnnamedGlobal);
        }
        Log log;
        auto core = MakeCore(new CTestFilter(shape, &log, &counts));
        // At construction the instance holds no model yet.
        EXPECT_EQ(std::count(log.begin(), log.end(), "connect -1"), 0);
        auto& item = core->m_InputCustomProperties.m_Vector[0];
        const int connected = global ? 1 : 0;
        // Each road that makes a new value: a set, the reset to the defaults, a state read.
        const std::function<void()> roads[] = {
            [&] { item.SetValue(CConnectableValue(kOffersPreferences, &log, 5)); },
            [&] { core->ResetInputObjectsToDefaults(); },
            [&] { ASSERT_TRUE(ReadState(*core, "<Preset version=\"4\"/>")); },
        };
        for (const auto& road : roads)
        {
            item.SetValue(CConnectableValue(kOffersPreferences, &log, 9));
            log.clear();
            road();
            EXPECT_EQ(std::count(log.begin(), log.end(), "connect -1"), connected) << global;
        }
        core.reset();
    }
}

TEST_F(PluginModelTest, TheRecordReachesThePluginModelBeforeTheEditor)
{
    Write("model.model", kInstanceModel);
    auto core = MakeCore(new PluginsFilters::CStereoPhaser(), new COrderEditor(&m_Log));
    EXPECT_EQ(m_Log, (Log{"editor after the model"}));
    EXPECT_EQ(core->m_GUIConnections.GetPluginModel(), &core->m_PluginModel);
}

// Instances come and go on two threads at once; the model thread and the shared models stay sound.
TEST_F(PluginModelTest, InstancesOfTwoThreadsShareTheModelThread)
{
    Write("model.model", kInstanceModel);
    Write("shared.model",
          "<MODEL><PARAM id=\"level2\" max=\"10\" persistent=\"true\" exposed=\"true\"/></MODEL>");
    const int before = ThreadsBefore();
    auto run = [this]
    {
        for (int round = 0; round < 3; ++round)
        {
            CModelCore core(&m_Settings);
            EXPECT_NE(core.Model(), nullptr);
            EXPECT_NE(core.m_PluginModel.GetSharedModel(), nullptr);
            SetParamValue(*core.Model(), "level", round);
        }
    };
    std::thread one(run);
    std::thread two(run);
    one.join();
    two.join();
    EXPECT_EQ(NewThreadsCount(before, 0), 0);
}

} // namespace

namespace
{

namespace World = MvPlatform::World;

// An editor over a core whose plug-in model has instance and shared models of the test's own.
class EditorOverPluginModelTest : public Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        WidgetTest::SetUp();
    }
    void TearDown() override
    {
        m_Core.reset();
        World::RunUntilIdle();
        WidgetTest::TearDown();
    }

    TemporaryFolder m_Folder;
    CModelSettings m_Settings{m_Folder.Path()};
    std::unique_ptr<CModelCore> m_Core;
};

TEST_F(EditorOverPluginModelTest, AnEditorSkinReachesThePluginModelsBesideThePluginObjects)
{
    m_Folder.WriteFile("data/Model/model.model", kInstanceModel);
    m_Folder.WriteFile("data/Model/shared.model",
                       "<MODEL><PARAM id=\"level2\" max=\"10\" default=\"2\" exposed=\"true\"/></MODEL>");
    const std::string skin = m_Folder.WriteFile(
        "skin.xml",
        "<SKIN width=\"100\" height=\"80\"><FORMULA_PARAM id=\"seen\" formula=\"level + level2 * 10 + "
        "midi.input1.cc * 0\" max=\"1000\" exposed=\"true\"/></SKIN>");
    auto* editor = new Audio::Plugin::CAudioPluginSkinGUI();
    m_Core = std::make_unique<CModelCore>(&m_Settings, new PluginsFilters::CStereoPhaser(), editor);
    editor->SetSkinFilePath(skin.c_str());
    editor->SetUseDefault(false);
    ASSERT_TRUE(editor->Open(Content()));
    World::RunUntilIdle();

    AppEngine::ISkinModel& model = editor->GetSkinWidget().GetSkinData().GetSkinModel();
    EXPECT_NE(WritableParam(model, "level"), nullptr);
    EXPECT_NE(WritableParam(model, "level2"), nullptr);
    EXPECT_NE(WritableParam(model, "midi.input1.cc"), nullptr);
    EXPECT_EQ(model.GetAllObjects()->Find("doubled"), nullptr) << "not referred to by the skin";
    EXPECT_EQ(ReadOnlyParam(model, "seen")->GetValue(), 21.0);

    // A change in the instance model reaches the skin through its proxy: the model thread has posted the
    // update to the main thread before SetParamValue returns, and the skin's timer proxies pass it on at
    // their next tick of the virtual clock, 50 ms on.
    SetParamValue(*m_Core->Model(), "level", 7.0);
    World::RunUntilIdle();
    World::Advance(50);
    EXPECT_EQ(ReadOnlyParam(model, "seen")->GetValue(), 27.0);
    editor->Close();
}

} // namespace
