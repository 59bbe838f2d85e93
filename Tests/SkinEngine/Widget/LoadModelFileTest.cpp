#include "Morvane/SkinEngine/Widget/LoadModelFile.h"

#include "SkinEngine/ModelThreadFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace SkinModelFactoryTest;

// The calls of the factory hook, and what the factory held at the call.
struct CHookCall
{
    CSkinModelFactory* m_Factory;
    std::string m_Path;
    bool m_Parsed;
};
std::vector<CHookCall> g_HookCalls;

void RecordingHook(CSkinModelFactory* factory, const char* path)
{
    g_HookCalls.push_back(
        {factory, path, factory->GetTargetModel()->GetAllObjects()->Find("gain") != nullptr});
}

// An action type that the pre-parse creates well and whose creation in the full pass throws, as a
// parser or a product's code may.
class CThrowingFactory : public CWriteFactory
{
public:
    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) override
    {
        if (++m_Creations > 1)
        {
            throw std::runtime_error("no action today");
        }
        return CWriteFactory::CreateAction(attributes);
    }

private:
    int m_Creations = 0;
};

void RegisterThrowingAction(CSkinModelFactory* factory, const char*)
{
    factory->RegisterActionFactory("Throw", new CThrowingFactory, true);
}

void ThrowingHook(CSkinModelFactory*, const char*)
{
    throw std::bad_alloc();
}

class LoadModelFileTest : public ::testing::Test
{
protected:
    void SetUp() override { g_HookCalls.clear(); }

    bool Load(const char* fixture, ModelFactoryHook hook = nullptr)
    {
        bool result = false;
        m_Thread.Run(
            [&] { result = LoadModelFile(FixturePath(fixture).c_str(), m_Thread.Model(), m_Log, hook); });
        return result;
    }
    bool Has(const char* id) { return m_Thread.Model().GetAllObjects()->Find(id) != nullptr; }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Strings Infos() const { return Texts(m_Log, Core::IMessageLog::kInformation); }

    CoreUtilities::CMemMessageLog m_Log;
    CThreadModel m_Thread{&m_Log};
};

TEST_F(LoadModelFileTest, BuildsThePlainFileAndKeepsOnlyWhatItRefersToInTheFilter)
{
    ASSERT_TRUE(Load("global.xml", &RecordingHook)) << testing::PrintToString(Texts(m_Log));
    EXPECT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
    EXPECT_EQ(CountOf(Infos(), "Pre-Parsing the model..."), 1);
    EXPECT_EQ(CountOf(Infos(), "Parsing the model..."), 1);
    EXPECT_STREQ(m_Thread.Model().GetName(), "global");
    EXPECT_TRUE(Has("gain"));
    EXPECT_TRUE(Has("copy"));
    // Nothing refers to it, and no "*" joined the filter.
    EXPECT_FALSE(Has("unused"));
    ISkinModelExposure& referenced = *m_Thread.Model().GetReferencedIds();
    EXPECT_TRUE(referenced.IsExposed("gain"));
    EXPECT_FALSE(referenced.IsExposed("unused"));
    EXPECT_FALSE(referenced.IsExposed("dsp.input0"));
    // No "PLUGIN_" constant is defined: the define stays as the file wrote it.
    const auto* title = Interface<ModelDynamicObjects::ConstString>(
        m_Thread.Model(), "title", Ids::DataModel::IConstCaptureString::GUID);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetValue(), "$PLUGIN_NAME$");

    // The hook ran once, with the factory and the path, before anything was parsed.
    ASSERT_EQ(g_HookCalls.size(), 1U);
    EXPECT_NE(g_HookCalls[0].m_Factory, nullptr);
    EXPECT_EQ(g_HookCalls[0].m_Path, FixturePath("global.xml"));
    EXPECT_FALSE(g_HookCalls[0].m_Parsed);
}

TEST_F(LoadModelFileTest, FailuresAnswerFalseAndSayWhy)
{
    struct Case
    {
        const char* m_Fixture;
        bool m_FullPass;
    };
    for (const Case& test : {Case{"missing.xml", false}, Case{"wrong-root.xml", false},
                             Case{"malformed.xml", false}, Case{"broken-link.xml", true}})
    {
        m_Log.Clear();
        EXPECT_FALSE(Load(test.m_Fixture)) << test.m_Fixture;
        EXPECT_EQ(CountOf(Errors(), "Fatal error: model parsing failed"), 1) << test.m_Fixture;
        EXPECT_EQ(CountOf(Infos(), "Parsing the model..."), test.m_FullPass ? 1 : 0) << test.m_Fixture;
    }
    // What the failed build made before it failed stays in the model.
    EXPECT_TRUE(Has("built"));
}

// An exception from the build or from the hook ends neither the loop thread nor the process: the load
// answers false, the log says so, and what was built before stays.
TEST_F(LoadModelFileTest, AnExceptionIsCaughtAndReportedAsAFailedParse)
{
    EXPECT_FALSE(Load("throwing-action.xml", &RegisterThrowingAction));
    EXPECT_EQ(CountOf(Errors(), "Fatal error: model parsing failed"), 1)
        << testing::PrintToString(Texts(m_Log));
    EXPECT_TRUE(Has("kept"));
    EXPECT_FALSE(Has("boom"));

    m_Log.Clear();
    EXPECT_FALSE(Load("global.xml", &ThrowingHook));
    EXPECT_EQ(Errors(), (Strings{"Fatal error: model parsing failed"}));
    EXPECT_EQ(CountOf(Infos(), "Pre-Parsing the model..."), 0);

    // The loop still runs, and the model takes a good file afterwards.
    EXPECT_TRUE(Load("global.xml"));
    EXPECT_TRUE(Has("gain"));
}

} // namespace
