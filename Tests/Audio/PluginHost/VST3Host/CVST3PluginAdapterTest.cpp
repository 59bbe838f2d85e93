#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"

#include "Audio/PluginHost/VST3Host/TestVST3Host.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostApplication.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Platform/VST3/Streams.h"
#include "Support/AudioPluginConformance.h"
#include "Support/CHangGuard.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::VST3Host::CreateVST3PluginAdapter;
using Audio::VST3Host::CVST3ComponentHandler;
using Audio::VST3Host::CVST3PluginAdapter;
using Audio::VST3Host::CVST3Preset;
using Audio::VST3Host::CVST3ShellIterator;
using Audio::VST3Host::ListVST3ModulePlugins;
using Log = std::vector<std::string>;

// A test module's bundle, loaded once; LoadBundle keeps a reference of the process's own at every
// call, so the tests load each module themselves only this once.
void* TestModuleBundle(const char* modulePath)
{
    static std::map<std::string, void*> bundles;
    void*& bundle = bundles[modulePath];
    if (bundle == nullptr)
    {
        bundle = System::LoadBundle(modulePath);
    }
    return bundle;
}

MvTestVST3::Control& ControlOf(const char* modulePath)
{
    auto control = reinterpret_cast<MvTestVST3::FakeControlProc>(
        System::GetBundleFunction(TestModuleBundle(modulePath), MvTestVST3::kFakeControlName));
    return *control();
}

// The references on a module's bundle object. Each load of the module adds one that the process
// keeps for good, and the adapter or iterator holds one more while it lives.
CFIndex BundleReferences(const char* modulePath)
{
    return CFGetRetainCount(TestModuleBundle(modulePath));
}

// Whether the entries appear in the log in this order (other entries may lie between them).
::testing::AssertionResult InOrder(const Log& log, const Log& entries)
{
    auto at = log.begin();
    for (const std::string& entry : entries)
    {
        at = std::find(at, log.end(), entry);
        if (at == log.end())
        {
            std::string text;
            for (const std::string& line : log)
            {
                text += "\n  " + line;
            }
            return ::testing::AssertionFailure() << "\"" << entry << "\" missing or out of order in:" << text;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

int Count(const Log& log, const std::string& entry)
{
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Every test starts from the test modules' defaults and checks at its end that each module's live
// objects, factory references and bundle references are back where they were.
class CVST3PluginAdapterTest : public NativeWorldTest
{
protected:
    struct Baseline
    {
        const char* path;
        int32 liveObjects;
        int32 factoryReferences;
    };

    // The modules are loaded before the world's mark: they stay for the process.
    CVST3PluginAdapterTest()
    {
        for (const char* path : {MV_TEST_VST3_BUNDLE, MV_TEST_VST3_NO_ENTRY_BUNDLE, MV_TEST_VST3_NO_FACTORY_BUNDLE})
        {
            ControlOf(path);
        }
    }

    void SetUp() override
    {
        NativeWorldTest::SetUp();
        for (const char* path : {MV_TEST_VST3_BUNDLE, MV_TEST_VST3_NO_ENTRY_BUNDLE, MV_TEST_VST3_NO_FACTORY_BUNDLE})
        {
            ControlOf(path).Reset();
            m_Baselines.push_back(Baseline{path, 0, 0});
        }
        TakeBaselines();
    }

    void TearDown() override
    {
        m_Adapter.reset();
        ExpectBaselines();
        NativeWorldTest::TearDown();
    }

    void TakeBaselines()
    {
        for (Baseline& baseline : m_Baselines)
        {
            baseline.liveObjects = ControlOf(baseline.path).liveObjects;
            baseline.factoryReferences = ControlOf(baseline.path).factoryReferences;
        }
    }

    void ExpectBaselines()
    {
        for (const Baseline& baseline : m_Baselines)
        {
            SCOPED_TRACE(baseline.path);
            EXPECT_EQ(baseline.liveObjects, ControlOf(baseline.path).liveObjects);
            EXPECT_EQ(baseline.factoryReferences, ControlOf(baseline.path).factoryReferences);
        }
    }

    MvTestVST3::Control& Control() { return ControlOf(MV_TEST_VST3_BUNDLE); }
    int32 LiveObjects() { return Control().liveObjects - m_Baselines[0].liveObjects; }

    std::unique_ptr<CVST3PluginAdapter> Create(const char* classId = MvTestVST3::kDelayClassId,
                                               const char* path = MV_TEST_VST3_BUNDLE)
    {
        m_Reason = "";
        return CreateVST3PluginAdapter(path, classId, &m_Reason, &m_Timers);
    }

    CVST3PluginAdapter& Load(const char* classId = MvTestVST3::kDelayClassId)
    {
        m_Adapter = Create(classId);
        EXPECT_NE(nullptr, m_Adapter) << m_Reason.GetString();
        if (m_Adapter == nullptr)
        {
            throw std::runtime_error("the test module did not load");
        }
        return *m_Adapter;
    }

    Audio::VST3Host::CVST3HostParamsAdapter& Parameters() { return m_Adapter->GetProcessor().GetParametersAdapter(); }

    std::vector<Baseline> m_Baselines;
    CManualTimerProvider m_Timers;
    Core::CCharString m_Reason;
    std::unique_ptr<CVST3PluginAdapter> m_Adapter;
};

TEST_F(CVST3PluginAdapterTest, LoadEntersTheModuleAndBuildsTheAdapterInOrder)
{
    Control().logLoading = true;
    const CFIndex references = BundleReferences(MV_TEST_VST3_BUNDLE);
    CVST3PluginAdapter& adapter = Load();
    EXPECT_TRUE(InOrder(Control().log,
                        {"bundleEntry", "GetPluginFactory", "component initialize", "getControllerClassId",
                         "controller initialize", "controller connect", "component connect", "component getState",
                         "controller setComponentState", "setKnobMode 2", "createView editor",
                         "view isPlatformTypeSupported NSView"}));
    EXPECT_EQ(1, Count(Control().log, "bundleEntry"));
    EXPECT_EQ(1, Count(Control().log, "controller initialize"));

    EXPECT_EQ(std::string(Audio::VST3Host::CVST3HostApplication::kHostName), Control().hostName);
    EXPECT_EQ("Quendrix's VST3 Host", Control().hostName);
    EXPECT_NE(nullptr, Control().handler);
    EXPECT_EQ(CVST3PluginAdapter::kLinearKnobMode, Control().knobMode);
    EXPECT_NE(nullptr, adapter.GetEditor());
    EXPECT_EQ(0, std::memcmp(MvTestVST3::kDelayClassId, adapter.GetClassId(), sizeof(TUID)));

    const auto& info = adapter.GetProductInfo();
    EXPECT_STREQ("Test Delay", info.GetName());
    EXPECT_STREQ("Morvane Tests", info.GetMaker());
    EXPECT_STREQ("Morvane Tests", info.GetCopyright());
    EXPECT_STREQ("1.0.0", info.GetVersion());
    EXPECT_EQ(Audio::DSP::FilterCategory::kDelay, info.GetCategory());

    // Component, controller and view stay; the load's own references on the factory are given back,
    // and the adapter holds one reference on the bundle until it goes.
    EXPECT_EQ(3, LiveObjects());
    EXPECT_EQ(m_Baselines[0].factoryReferences, Control().factoryReferences);
    EXPECT_EQ(references + 2, BundleReferences(MV_TEST_VST3_BUNDLE));
    m_Adapter.reset();
    EXPECT_EQ(references + 1, BundleReferences(MV_TEST_VST3_BUNDLE));
}

TEST_F(CVST3PluginAdapterTest, EveryFailedLoadGivesNullAndGivesBackWhatItTook)
{
    static constexpr TUID kUnknownClassId = {'n', 'o', ' ', 's', 'u', 'c', 'h', ' ', 'c', 'l', 'a', 's', 's', 0, 0, 0};
    struct Case
    {
        const char* name;
        const char* path;
        std::function<void(MvTestVST3::Control&)> set;
        const char* classId;
        // The reason names the module and says this.
        const char* why;
        // The module's log after the load, from its first entry.
        Log log;
    };
    // A controller whose count is refused is ended before the component, as the adapter ends them.
    const Log refusedCount = {"bundleEntry",          "GetPluginFactory",      "component initialize",
                              "getControllerClassId", "controller initialize", "controller terminate",
                              "component terminate",  "controller deleted",    "component deleted"};
    const std::vector<Case> cases = {
        {"bundleEntry answers false", MV_TEST_VST3_BUNDLE, [](auto& c) { c.failBundleEntry = true; },
         MvTestVST3::kDelayClassId, "bundleEntry refused", {"bundleEntry"}},
        {"no GetPluginFactory", MV_TEST_VST3_NO_FACTORY_BUNDLE, [](auto&) {}, MvTestVST3::kDelayClassId,
         "no GetPluginFactory", {"bundleEntry"}},
        {"null factory", MV_TEST_VST3_BUNDLE, [](auto& c) { c.nullFactory = true; }, MvTestVST3::kDelayClassId,
         "no factory", {"bundleEntry", "GetPluginFactory"}},
        {"unknown class id", MV_TEST_VST3_BUNDLE, [](auto&) {}, kUnknownClassId, "no component",
         {"bundleEntry", "GetPluginFactory"}},
        {"no IComponent", MV_TEST_VST3_BUNDLE, [](auto& c) { c.noComponentInterface = true; },
         MvTestVST3::kDelayClassId, "no component", {"bundleEntry", "GetPluginFactory", "component deleted"}},
        {"no VST 3 processor", MV_TEST_VST3_BUNDLE, [](auto& c) { c.noAudioProcessor = true; },
         MvTestVST3::kDelayClassId, "no VST 3 processor", {"bundleEntry", "GetPluginFactory", "component deleted"}},
        {"failing initialize", MV_TEST_VST3_BUNDLE, [](auto& c) { c.failComponentInitialize = true; },
         MvTestVST3::kDelayClassId, "failed to initialize",
         {"bundleEntry", "GetPluginFactory", "component initialize", "component terminate", "component deleted"}},
        {"2^31-1 parameters", MV_TEST_VST3_BUNDLE,
         [](auto& c)
         {
             c.declareParameterCount = true;
             c.declaredParameters = std::numeric_limits<int32>::max();
         },
         MvTestVST3::kDelayClassId, "declares 2147483647 parameters (getParameterCount; 0 to 16384",
         refusedCount},
        {"-1 parameters", MV_TEST_VST3_BUNDLE,
         [](auto& c)
         {
             c.declareParameterCount = true;
             c.declaredParameters = -1;
         },
         MvTestVST3::kDelayClassId, "declares -1 parameters", refusedCount},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MvTestVST3::Control& control = ControlOf(c.path);
        control.Reset();
        control.logLoading = true;
        c.set(control);
        TakeBaselines();
        const CFIndex references = BundleReferences(c.path);
        EXPECT_EQ(nullptr, Create(c.classId, c.path));
        EXPECT_EQ(references + 1, BundleReferences(c.path)) << "the load's own reference on the bundle is given back";
        EXPECT_NE(std::string::npos, std::string(m_Reason.GetString()).find(c.path)) << m_Reason.GetString();
        EXPECT_NE(std::string::npos, std::string(m_Reason.GetString()).find(c.why)) << m_Reason.GetString();
        EXPECT_EQ(c.log, control.log);
        ExpectBaselines();
    }
}

TEST_F(CVST3PluginAdapterTest, AModuleWithoutBundleEntryLoads)
{
    MvTestVST3::Control& control = ControlOf(MV_TEST_VST3_NO_ENTRY_BUNDLE);
    control.logLoading = true;
    m_Adapter = Create(MvTestVST3::kGainClassId, MV_TEST_VST3_NO_ENTRY_BUNDLE);
    ASSERT_NE(nullptr, m_Adapter) << m_Reason.GetString();
    EXPECT_EQ("GetPluginFactory", control.log.front());
    EXPECT_STREQ("Test Gain", m_Adapter->GetProductInfo().GetName());
}

// Files that are not one of our VST 3 modules are refused from the files alone: none of them is
// ever mapped into the process, so nothing of them runs.
TEST_F(CVST3PluginAdapterTest, ForeignFilesAreRefusedBeforeAnyOfTheirCodeIsLoaded)
{
    TemporaryFolder folder;
    namespace fs = std::filesystem;
    const auto copyModule = [&](const std::string& from, const std::string& to) {
        fs::create_directories(fs::path(to).parent_path());
        fs::copy_file(from, to);
        return to;
    };
    const std::string testModule = std::string(MV_TEST_VST3_BUNDLE) + "/Contents/x86_64-linux/MvTestVST3.so";
    struct Case
    {
        const char* name;
        std::string path;
        // The file the reason names, and the executable that must stay unloaded ("" for none).
        std::string named;
        std::string executable;
    };
    std::vector<Case> cases;
    {
        const std::string exe = copyModule(std::string(MV_TEST_BUNDLE_PATH) + "/Contents/x86_64-linux/MvTestBundle.so",
                                           folder / "Foreign.vst3/Contents/x86_64-linux/Foreign.so");
        cases.push_back({"a module without the identity", folder / "Foreign.vst3", exe, exe});
    }
    {
        const std::string exe = folder.WriteFile("Text.vst3/Contents/x86_64-linux/Text.so", "not a module\n");
        cases.push_back({"a text file as executable", folder / "Text.vst3", exe, exe});
    }
    folder.MakeFolder("Empty.vst3/Contents");
    cases.push_back({"a bundle without executable", folder / "Empty.vst3", folder / "Empty.vst3", ""});
    {
        const std::string exe = copyModule(std::string(MV_TEST_VST2_BUNDLE) + "/Contents/x86_64-linux/MvTestVST2.so",
                                           folder / "Wrong.vst3/Contents/x86_64-linux/Wrong.so");
        cases.push_back({"a VST 2 module", folder / "Wrong.vst3", exe, exe});
    }
    {
        const std::string exe = copyModule(testModule, folder / "Plain.so");
        cases.push_back({"a plain shared object, our module's own", exe, exe, exe});
    }
    cases.push_back({"an identity of another version", MV_TEST_VST3_OTHER_VERSION_BUNDLE,
                     std::string(MV_TEST_VST3_OTHER_VERSION_BUNDLE) + ": VST 3 module identity of another",
                     std::string(MV_TEST_VST3_OTHER_VERSION_BUNDLE) + "/Contents/x86_64-linux/MvTestVST3OtherVersion.so"});

    Control().logLoading = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nullptr, Create(MvTestVST3::kDelayClassId, c.path.c_str()));
        EXPECT_NE(std::string::npos, std::string(m_Reason.GetString()).find(c.named)) << m_Reason.GetString();
        EXPECT_TRUE(ListVST3ModulePlugins(c.path.c_str()).empty());
        if (!c.executable.empty())
        {
            void* handle = dlopen(c.executable.c_str(), RTLD_NOW | RTLD_NOLOAD);
            EXPECT_EQ(nullptr, handle) << c.executable << " was loaded";
            if (handle != nullptr)
            {
                dlclose(handle);
            }
        }
    }
    EXPECT_TRUE(Control().log.empty());
}

TEST_F(CVST3PluginAdapterTest, ProductInformationComesFromTheFactory)
{
    // Without IPluginFactory2 only the class name is known; the factory's vendor fills maker and
    // copyright, and the category stays unknown.
    Control().factory2 = false;
    {
        CVST3PluginAdapter& adapter = Load();
        const auto& info = adapter.GetProductInfo();
        EXPECT_STREQ("Test Delay", info.GetName());
        EXPECT_STREQ("Morvane Tests", info.GetMaker());
        EXPECT_STREQ("Morvane Tests", info.GetCopyright());
        EXPECT_STREQ("", info.GetVersion());
        EXPECT_EQ(Audio::DSP::FilterCategory::kUnknown, info.GetCategory());
        m_Adapter.reset();
    }
    Control().factory2 = true;
    const struct
    {
        const char* subCategories;
        int32_t category;
    } cases[] = {{"Fx|Delay|Stereo", 8}, {"Fx|Tools", 0}, {"Instrument|Synth", 1}, {"Spatial", 14}, {"Analyzer|Fx", 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.subCategories);
        Control().delaySubCategories = c.subCategories;
        EXPECT_EQ(c.category, Load().GetProductInfo().GetCategory());
        m_Adapter.reset();
    }
}

TEST_F(CVST3PluginAdapterTest, TheControllerIsTheComponentItselfTheNamedClassOrTheLastControllerClass)
{
    // A single component is its own controller: no other is asked for or made.
    Control().singleComponentClass = true;
    Load(MvTestVST3::kSingleClassId);
    EXPECT_EQ(0, Count(Control().log, "getControllerClassId"));
    EXPECT_EQ(1, Count(Control().log, "controller initialize"));
    EXPECT_EQ(3, LiveObjects()) << "the component, its own controller and the view";
    EXPECT_NE(nullptr, m_Adapter->GetController());
    EXPECT_NE(nullptr, m_Adapter->GetEditor());
    m_Adapter.reset();

    // A component that names its controller gets that class, even when the module lists another.
    Control().Reset();
    Control().secondControllerClass = true;
    Load();
    EXPECT_TRUE(InOrder(Control().log, {"getControllerClassId", "controller initialize"}));
    EXPECT_EQ(0, Count(Control().log, "second controller initialize"));
    m_Adapter.reset();

    // Without a name every controller class is made and the last one kept; the one it replaces is
    // ended and goes.
    Control().Reset();
    Control().namesController = false;
    Control().secondControllerClass = true;
    Control().logLoading = true;
    Load();
    EXPECT_TRUE(InOrder(Control().log, {"getControllerClassId", "controller terminate", "controller deleted",
                                        "second controller initialize"}));
    EXPECT_EQ(0, Count(Control().log, "controller initialize"));
    EXPECT_EQ(3, LiveObjects());
    Control().log.clear();
    m_Adapter.reset();
    EXPECT_TRUE(InOrder(Control().log, {"second controller terminate", "second controller deleted"}));
}

TEST_F(CVST3PluginAdapterTest, AnEditorNeedsAViewSupportingNSView)
{
    Control().viewNSView = false;
    Control().logLoading = true;
    EXPECT_EQ(nullptr, Load().GetEditor());
    EXPECT_TRUE(InOrder(Control().log, {"createView editor", "view isPlatformTypeSupported NSView", "view deleted"}));
    EXPECT_EQ(2, LiveObjects()) << "the view is released";
    m_Adapter.reset();

    Control().view = false;
    EXPECT_EQ(nullptr, Load().GetEditor());
}

TEST_F(CVST3PluginAdapterTest, TheRootProgramListBecomesThePresets)
{
    struct Case
    {
        const char* name;
        std::function<void(MvTestVST3::Control&)> set;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"five programs", [](auto&) {}, {0, 0.25, 0.5, 0.75, 1}},
        {"one program", [](auto& c) { c.programs = {u"Only"}; }, {0}},
        {"the program-change parameter first",
         [](auto& c) { std::rotate(c.parameters.begin(), c.parameters.begin() + 3, c.parameters.begin() + 4); },
         {0, 0.25, 0.5, 0.75, 1}},
        {"the parameter outside the root unit", [](auto& c) { c.parameters[3].unitId = 1; }, {}},
        {"no program list", [](auto& c) { c.rootProgramList = kNoProgramListId; }, {}},
        {"no unit information", [](auto& c) { c.unitInfo = false; }, {}},
        {"no program-change parameter", [](auto& c) { c.parameters[3].flags = ParameterInfo::kCanAutomate; }, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Control().Reset();
        c.set(Control());
        auto& presets = Load().GetPresets();
        ASSERT_EQ(static_cast<int>(c.values.size()), presets.GetCount());
        for (int index = 0; index < presets.GetCount(); ++index)
        {
            const auto& preset = static_cast<const CVST3Preset&>(presets.GetItem(index));
            EXPECT_EQ(c.values[size_t(index)], preset.GetValue());
            EXPECT_EQ(int32(MvTestVST3::kProgramId), preset.GetParameterId());
        }
        m_Adapter.reset();
    }

    // Names come from the list; loading one sets the program on the controller and the processor.
    Control().Reset();
    CVST3PluginAdapter& adapter = Load();
    auto& presets = adapter.GetPresets();
    EXPECT_STREQ("Init", presets.GetItem(0).GetName());
    EXPECT_STREQ("Narrow", presets.GetItem(4).GetName());
    Control().log.clear();
    presets.GetItem(2).Load();
    EXPECT_EQ(Log{"setParamNormalized 103 0.5"}, Control().log);
    EXPECT_EQ(0.5, Parameters().GetNormalizedValue(Parameters().FindParameterIndex(MvTestVST3::kProgramId)));
}

// A handler that records what reaches it into a log it is given, the module's, so that the order of
// both parts' calls shows.
class CRecordingHandler final : public IComponentHandler
{
public:
    explicit CRecordingHandler(Log& log) : m_Log(log) {}

    tresult queryInterface(const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult beginEdit(ParamID id) override { return Record("beginEdit " + std::to_string(id)); }
    tresult performEdit(ParamID id, ParamValue value) override
    {
        return Record("performEdit " + std::to_string(id) + " " + std::to_string(value));
    }
    tresult endEdit(ParamID id) override { return Record("endEdit " + std::to_string(id)); }
    tresult restartComponent(int32) override { return kResultOk; }

    tresult Record(std::string entry)
    {
        m_Log.push_back(std::move(entry));
        return kResultOk;
    }
    Log& m_Log;
};

TEST(CVST3PresetTest, LoadSetsTheControllerThenEditsOnceAndANegativeIdSendsNothing)
{
    CTestVST3Plugin plugin;
    plugin.Create();
    CRecordingHandler handler(plugin.Control().log);
    plugin.Control().log.clear();
    CVST3Preset("Soft", int32(MvTestVST3::kProgramId), 0.25, plugin.Controller(), &handler).Load();
    EXPECT_EQ((Log{"setParamNormalized 103 0.25", "performEdit 103 0.250000"}), plugin.Control().log)
        << "one edit, without begin or end";

    plugin.Control().log.clear();
    CVST3Preset("None", -1, 0.25, plugin.Controller(), &handler).Load();
    CVST3Preset().Load();
    EXPECT_TRUE(plugin.Control().log.empty());
}

TEST_F(CVST3PluginAdapterTest, TheStateHoldsBothPartsAndRestoresThemInOrder)
{
    using MvTestVST3::MakeState;
    // A stored state made by hand: the component's gain L and the controller's gain R differ from
    // the defaults.
    const std::vector<char> component = MakeState(MvTestVST3::kComponentStateMagic, {{MvTestVST3::kGainLId, 0.75}});
    const std::vector<char> controller = MakeState(MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainRId, 0.5}});
    CTestXmlDataObject stored;
    stored.WriteInt("version", 1);
    stored.WriteBool("bypassed", true);
    stored.WriteBytes("chunk", component.data(), int32(component.size()));
    stored.WriteBytes("controllerChunk", controller.data(), int32(controller.size()));

    CVST3PluginAdapter& first = Load();
    Control().log.clear();
    EXPECT_TRUE(first.DeSerialize(stored));
    EXPECT_TRUE(InOrder(Control().log, {"component setState", "controller setComponentState", "controller setState"}));
    EXPECT_TRUE(first.GetAudioProcessor().GetBypass());

    // Saved again, the component's state holds its gain L; the controller's has gain L from the
    // component's state and gain R from its own.
    CTestXmlDataObject saved;
    ASSERT_TRUE(first.Serialize(saved));
    int32 version = 0;
    bool bypassed = false;
    EXPECT_TRUE(saved.ReadInt("version", version));
    EXPECT_EQ(1, version);
    EXPECT_TRUE(saved.ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    const auto readValues = [&](const CTestXmlDataObject& stream, const char* key, uint32 magic) {
        void* data = nullptr;
        uint32 size = 0;
        MvTestVST3::Values values;
        EXPECT_TRUE(stream.ReadBytes(key, data, size)) << key;
        EXPECT_TRUE(MvTestVST3::ParseState(magic, std::vector<char>(static_cast<char*>(data), static_cast<char*>(data) + size),
                                           values))
            << key;
        delete[] static_cast<char*>(data);
        return values;
    };
    const auto value = [](const MvTestVST3::Values& values, ParamID id) {
        for (const auto& [known, normalized] : values)
        {
            if (known == id)
            {
                return normalized;
            }
        }
        return -1.0;
    };
    const auto componentValues = readValues(saved, "chunk", MvTestVST3::kComponentStateMagic);
    const auto controllerValues = readValues(saved, "controllerChunk", MvTestVST3::kControllerStateMagic);
    EXPECT_EQ(0.75, value(componentValues, MvTestVST3::kGainLId));
    EXPECT_EQ(0.75, value(controllerValues, MvTestVST3::kGainLId));
    EXPECT_EQ(0.5, value(controllerValues, MvTestVST3::kGainRId));

    // A second adapter takes all of it.
    auto second = Create();
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->DeSerialize(saved));
    CTestXmlDataObject again;
    ASSERT_TRUE(second->Serialize(again));
    EXPECT_EQ(saved.Text(), again.Text());
}

TEST_F(CVST3PluginAdapterTest, MissingOrFailingStatesAreReportedAndLeaveThePluginAsItWas)
{
    CVST3PluginAdapter& adapter = Load();
    CTestXmlDataObject before;
    ASSERT_TRUE(adapter.Serialize(before));

    // An undo snapshot may lack the chunk: accepted, nothing reaches the plug-in. A complete stream
    // without one is not a state of this plug-in.
    CTestXmlDataObject incremental(true);
    incremental.WriteBool("bypassed", false);
    Control().log.clear();
    EXPECT_TRUE(adapter.DeSerialize(incremental));
    CTestXmlDataObject complete;
    complete.WriteInt("version", 1);
    complete.WriteBool("bypassed", false);
    EXPECT_FALSE(adapter.DeSerialize(complete));
    const std::vector<char> empty;
    complete.WriteBytes("chunk", empty.data(), 0);
    EXPECT_TRUE(adapter.DeSerialize(complete)) << "an empty chunk is read, and changes nothing";
    EXPECT_TRUE(Control().log.empty());

    // The component failing its state fails the save; the controller failing its own leaves only
    // its key out.
    Control().failComponentGetState = true;
    CTestXmlDataObject failed;
    EXPECT_FALSE(adapter.Serialize(failed));
    Control().failComponentGetState = false;
    Control().failControllerGetState = true;
    CTestXmlDataObject partial;
    EXPECT_TRUE(adapter.Serialize(partial));
    uint32 size = 0;
    EXPECT_TRUE(partial.ReadBytesInto("chunk", nullptr, size));
    EXPECT_FALSE(partial.ReadBytesInto("controllerChunk", nullptr, size));
    Control().failControllerGetState = false;

    CTestXmlDataObject after;
    ASSERT_TRUE(adapter.Serialize(after));
    EXPECT_EQ(before.Text(), after.Text());
}

TEST_F(CVST3PluginAdapterTest, TearDownDisconnectsDetachesAndEndsThePartsInOrder)
{
    // A started plug-in: it is stopped and deactivated first, as the published order has it.
    Load().GetAudioProcessor().Init(48000.0, Audio::DSP::CProcessSetup{.maxBlockSize = 64});
    Control().logLoading = true;
    Control().log.clear();
    m_Adapter.reset();
    EXPECT_TRUE(InOrder(Control().log,
                        {"setProcessing 0", "setActive 0", "controller disconnect", "component disconnect",
                         "view setFrame null", "view deleted", "controller terminate", "controller deleted",
                         "component terminate", "component deleted"}));
    EXPECT_EQ(1, Count(Control().log, "setProcessing 0"));
    EXPECT_EQ(1, Count(Control().log, "setActive 0"));
    EXPECT_EQ(nullptr, Control().handler) << "the controller gave its handler back at terminate";

    // One never started is not stopped.
    Load();
    Control().log.clear();
    m_Adapter.reset();
    EXPECT_EQ(0, Count(Control().log, "setProcessing 0"));
    EXPECT_EQ(0, Count(Control().log, "setActive 0"));
}

// Waits, without a clock, until another thread has made the condition true.
template <class Condition>
void AwaitHandOff(Condition condition)
{
    while (!condition())
    {
        std::this_thread::yield();
    }
}

// The handler the plug-in was given, with a reference of the caller's, as a controller keeps it.
CVST3ComponentHandler* TakeHandler(MvTestVST3::Control& control)
{
    auto* handler = static_cast<CVST3ComponentHandler*>(control.handler);
    handler->addRef();
    return handler;
}

TEST_F(CVST3PluginAdapterTest, UnloadWaitsForAnEditInsideAndLaterEditsReachNothing)
{
    CHangGuard hang("an unload while a plug-in's edit is inside");
    Load();
    CVST3ComponentHandler* handler = TakeHandler(Control());
    // The framework's listener is busy when the unload begins.
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    CFunctionCommand listener(
        [&]
        {
            inside = true;
            AwaitHandOff([&] { return release.load(); });
        });
    Parameters().GetAdapter(0).GetValueChangedEvent().Connect(&listener);
    std::thread plugin([&] { EXPECT_EQ(kResultOk, handler->performEdit(MvTestVST3::kGainLId, 0.75)); });
    AwaitHandOff([&] { return inside.load(); });
    // The unload closes the handler, then waits for the edit inside; the listener ends it only once it
    // saw the handler closed, so the unload went no further before.
    std::thread releaser(
        [&]
        {
            AwaitHandOff([&] { return handler->GetGuard().IsClosed(); });
            EXPECT_EQ(1u, handler->GetGuard().GetCallsInside());
            release = true;
        });
    m_Adapter.reset();
    releaser.join();
    plugin.join();
    EXPECT_EQ(1, listener.GetRunCount());
    EXPECT_EQ(kResultOk, handler->performEdit(MvTestVST3::kGainLId, 0.5));
    EXPECT_EQ(kResultOk, handler->beginEdit(MvTestVST3::kGainLId));
    EXPECT_EQ(1, listener.GetRunCount());
    handler->release();
}

TEST_F(CVST3PluginAdapterTest, APluginThreadEditingWhileItIsUnloadedReachesNothingFreed)
{
    CHangGuard hang("unloads while a plug-in thread edits");
    std::atomic<int> heard{0};
    CFunctionCommand listener([&] { heard.fetch_add(1); });
    for (int round = 0; round < 400; ++round)
    {
        Load();
        CVST3ComponentHandler* handler = TakeHandler(Control());
        Parameters().GetAdapter(0).GetValueChangedEvent().Connect(&listener);
        std::atomic<bool> stop{false};
        std::atomic<int> edits{0};
        std::thread plugin(
            [&]
            {
                for (int n = 0; !stop.load(); ++n)
                {
                    handler->beginEdit(MvTestVST3::kGainLId);
                    handler->performEdit(MvTestVST3::kGainLId, (n % 100) / 100.0);
                    handler->endEdit(MvTestVST3::kGainLId);
                    edits.fetch_add(1);
                }
            });
        AwaitHandOff([&] { return edits.load() > 0; });
        m_Adapter.reset();
        // The plug-in keeps editing after the unload, as one whose thread outlives its controller's
        // terminate: nothing more reaches the framework.
        const int before = heard.load();
        const int made = edits.load();
        AwaitHandOff([&] { return edits.load() > made + 2; });
        EXPECT_EQ(before, heard.load());
        stop = true;
        plugin.join();
        handler->release();
    }
    EXPECT_GT(heard.load(), 0);
}

// The component's values as it holds them now, asked of the component itself (not through a save).
MvTestVST3::Values ComponentValues(CVST3PluginAdapter& adapter)
{
    auto* stream = new MemoryStream;
    MvTestVST3::Values values;
    EXPECT_EQ(kResultOk, adapter.GetComponent()->getState(stream));
    MvTestVST3::ParseState(MvTestVST3::kComponentStateMagic,
                           std::vector<char>(stream->getData(), stream->getData() + stream->getSize()),
                           values);
    stream->release();
    return values;
}

double ValueOf(const MvTestVST3::Values& values, ParamID id)
{
    for (const auto& [known, normalized] : values)
    {
        if (known == id)
        {
            return normalized;
        }
    }
    return -1.0;
}

void StartAdapter(CVST3PluginAdapter& adapter)
{
    adapter.GetAudioProcessor().Init(48000.0, Audio::DSP::CProcessSetup{.maxBlockSize = 64});
}

void RunBlock(CVST3PluginAdapter& adapter)
{
    Audio::DSP::CProcessContext block;
    block.samplesCount = 64;
    adapter.GetAudioProcessor().Process(block);
}

// Whether the last process call handed the plug-in a point for the parameter.
bool LastBlockSent(MvTestVST3::Control& control, ParamID id)
{
    const auto& points = control.processes.back().points;
    return std::any_of(points.begin(), points.end(),
                       [id](const MvTestVST3::Point& point) { return point.id == id; });
}

TEST_F(CVST3PluginAdapterTest, AfterAStateReadEveryEditReachesThePluginAndNothingIsSentBack)
{
    // Gain L (plain = 2 × normalized) at 0.4, saved, set to 1.6 and the save read back: the host shows
    // 0.4, and setting 1.6 again must reach the plug-in. Then a fresh slot reads a state of 1.6, and
    // setting the default 0.5 must reach it.
    Audio::VST3Host::CVST3HostParamAdapter* gain = nullptr;
    CVST3PluginAdapter& adapter = Load();
    StartAdapter(adapter);
    gain = &Parameters().GetAdapter(0);
    gain->SetValue(0.4);
    RunBlock(adapter);
    CTestXmlDataObject at04;
    ASSERT_TRUE(adapter.Serialize(at04));
    gain->SetValue(1.6);
    RunBlock(adapter);
    CTestXmlDataObject at16;
    ASSERT_TRUE(adapter.Serialize(at16));

    ASSERT_TRUE(adapter.DeSerialize(at04));
    EXPECT_DOUBLE_EQ(0.4, gain->GetValue());
    EXPECT_EQ(0.2, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));
    Control().processes.clear();
    RunBlock(adapter);
    EXPECT_FALSE(Control().processes.back().hasParameterChanges) << "what the state holds is not sent back";
    gain->SetValue(1.6);
    RunBlock(adapter);
    EXPECT_TRUE(LastBlockSent(Control(), MvTestVST3::kGainLId));
    EXPECT_EQ(0.8, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));

    // A project reload.
    m_Adapter.reset();
    CVST3PluginAdapter& reloaded = Load();
    StartAdapter(reloaded);
    ASSERT_TRUE(reloaded.DeSerialize(at16));
    gain = &Parameters().GetAdapter(0);
    EXPECT_DOUBLE_EQ(1.6, gain->GetValue());
    EXPECT_DOUBLE_EQ(0.8, Parameters().GetNormalizedValue(0));
    gain->SetValue(0.5);
    RunBlock(reloaded);
    EXPECT_EQ(0.25, ValueOf(ComponentValues(reloaded), MvTestVST3::kGainLId));
}

TEST_F(CVST3PluginAdapterTest, AControllerOnlyStateSendsWhatItChanged)
{
    // A controller state that moves gain R, which the component's state did not: the component is
    // sent the value the controller shows.
    CVST3PluginAdapter& adapter = Load();
    StartAdapter(adapter);
    const std::vector<char> controller =
        MvTestVST3::MakeState(MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainRId, 0.5}});
    CTestXmlDataObject incremental(true);
    incremental.WriteBytes("controllerChunk", controller.data(), int32(controller.size()));
    ASSERT_TRUE(adapter.DeSerialize(incremental));
    RunBlock(adapter);
    EXPECT_EQ(0.5, ValueOf(ComponentValues(adapter), MvTestVST3::kGainRId));
}

TEST_F(CVST3PluginAdapterTest, AProgramOrAPresetFileIsFollowedSoEveryLaterEditReachesThePlugin)
{
    // The programs set gain L; a later edit of gain L back to where it was before must reach the
    // plug-in.
    Control().programGains = {0.1, 0.3, 0.6, 0.7, 0.9};
    CVST3PluginAdapter& adapter = Load();
    StartAdapter(adapter);
    Audio::VST3Host::CVST3HostParamAdapter& gain = Parameters().GetAdapter(0);
    const double before = gain.GetValue();
    adapter.GetPresets().GetItem(2).Load();
    EXPECT_DOUBLE_EQ(0.6, Parameters().GetNormalizedValue(0));
    RunBlock(adapter);
    EXPECT_FALSE(LastBlockSent(Control(), MvTestVST3::kGainLId)) << "the program sets it in the plug-in";
    EXPECT_TRUE(LastBlockSent(Control(), MvTestVST3::kProgramId));
    EXPECT_EQ(0.6, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));
    gain.SetValue(before);
    RunBlock(adapter);
    EXPECT_EQ(0.25, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));

    // A preset file saved at gain L 1.6, loaded after gain L went back to 0.5.
    TemporaryFolder folder;
    const std::string path = folder / "High.vstpreset";
    gain.SetValue(1.6);
    ASSERT_TRUE(adapter.GetPresetFileWriter()->Save(path.c_str()));
    gain.SetValue(0.5);
    RunBlock(adapter);
    ASSERT_TRUE(adapter.GetPresetFileReader()->Load(path.c_str()));
    EXPECT_DOUBLE_EQ(1.6, gain.GetValue());
    Control().processes.clear();
    RunBlock(adapter);
    EXPECT_FALSE(Control().processes.back().hasParameterChanges);
    gain.SetValue(0.5);
    RunBlock(adapter);
    EXPECT_EQ(0.25, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));
}

TEST_F(CVST3PluginAdapterTest, ASaveRightAfterAnEditHoldsTheEdit)
{
    // The idle timer never runs and no block comes: the host stopped calling the processor.
    CVST3PluginAdapter& adapter = Load();
    StartAdapter(adapter);
    Parameters().GetAdapter(0).SetValue(1.6);
    CTestXmlDataObject saved;
    ASSERT_TRUE(adapter.Serialize(saved));
    EXPECT_EQ(0.8, ValueOf(ComponentValues(adapter), MvTestVST3::kGainLId));

    // Read into a fresh slot, it plays and shows 1.6.
    m_Adapter.reset();
    CVST3PluginAdapter& reloaded = Load();
    ASSERT_TRUE(reloaded.DeSerialize(saved));
    EXPECT_EQ(0.8, ValueOf(ComponentValues(reloaded), MvTestVST3::kGainLId));
    EXPECT_DOUBLE_EQ(1.6, Parameters().GetAdapter(0).GetValue());

    // A preset file saved right after an edit holds it too.
    StartAdapter(reloaded);
    Parameters().GetAdapter(1).SetValue(1.2);
    TemporaryFolder folder;
    const std::string path = folder / "Edited.vstpreset";
    ASSERT_TRUE(reloaded.GetPresetFileWriter()->Save(path.c_str()));
    EXPECT_EQ(0.6, ValueOf(ComponentValues(reloaded), MvTestVST3::kGainRId));
}

TEST_F(CVST3PluginAdapterTest, ListingGivesTheModulesAudioClassesEnteringItEachTime)
{
    const auto plugins = ListVST3ModulePlugins(MV_TEST_VST3_BUNDLE);
    ASSERT_EQ(2u, plugins.size());
    EXPECT_EQ(0, std::memcmp(MvTestVST3::kDelayClassId, plugins[0].classId.data(), sizeof(TUID)));
    EXPECT_STREQ("Test Delay", plugins[0].name.GetString());
    EXPECT_EQ(0, std::memcmp(MvTestVST3::kGainClassId, plugins[1].classId.data(), sizeof(TUID)));
    EXPECT_STREQ("Test Gain", plugins[1].name.GetString());
    Control().singleComponentClass = true;
    EXPECT_EQ(3u, ListVST3ModulePlugins(MV_TEST_VST3_BUNDLE).size());
    EXPECT_EQ(2, Count(Control().log, "bundleEntry"));

    // A refused entry leaves the iterator holding nothing: the next start enters the module again.
    Control().failBundleEntry = true;
    EXPECT_TRUE(ListVST3ModulePlugins(MV_TEST_VST3_BUNDLE).empty());
    CVST3ShellIterator iterator(MV_TEST_VST3_BUNDLE);
    const CFIndex references = BundleReferences(MV_TEST_VST3_BUNDLE);
    iterator.Start();
    EXPECT_TRUE(iterator.IsDone());
    EXPECT_EQ(references + 1, BundleReferences(MV_TEST_VST3_BUNDLE)) << "the iterator holds no reference";
    Control().failBundleEntry = false;
    iterator.Start();
    ASSERT_FALSE(iterator.IsDone());
    EXPECT_EQ(5, Count(Control().log, "bundleEntry"));
    EXPECT_STREQ("Test Delay", iterator.GetClassInfo().name);
    iterator.Close();
    EXPECT_TRUE(iterator.IsDone());

    // A module without the factory entry lists nothing.
    EXPECT_TRUE(ListVST3ModulePlugins(MV_TEST_VST3_NO_FACTORY_BUNDLE).empty());
}

TEST_F(CVST3PluginAdapterTest, ConformsToTheHostedPluginContract)
{
    CheckAudioPluginConformance(Load(), 48000.0, 256);
}

} // namespace
} // namespace Morvane::Tests
