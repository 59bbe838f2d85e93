/*
 * Checks how one skin model's objects are made visible in another. The first fixture runs the
 * source on its own thread, where ExposeSubModel puts proxies into the target that carry reads,
 * writes and change events between threads. The second keeps both models on one thread, where
 * ExposeModelObjects and ExposeAllModelObjects enter the source's own objects into the target. In
 * both, identifiers get the source's name as a prefix, a filter may narrow the choice, and the
 * target has to let go of the objects before the source is destroyed.
 */
#include "Morvane/SkinEngine/Widget/ExposeModelObjects.h"

#include "SkinEngine/ModelThreadFixture.h"
#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/GUI/COSXThreadInvoker.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/INamedObjectsFactory.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/Widget/LoadModelFile.h"
#include "Morvane/SkinEngine/Widget/RemoveModelObjects.h"
#include "Platform/World/World.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{
using namespace SkinModelFactoryTest;
namespace DM = Ids::DataModel;
using MvPlatform::World::IsMainThread;

// An upper limit, not a fixed delay: the wait ends as soon as its condition holds.
constexpr double kWaitMs = 5000;

// A filter of the ids; one of them may be a pattern.
std::unique_ptr<CSkinModelExposure> Filter(std::initializer_list<const char*> ids)
{
    // Callers keep the result in a local and pass get(), so the filter lives through the call that
    // uses it. Tests that want no restriction pass null instead.
    auto filter = std::make_unique<CSkinModelExposure>();
    for (const char* id : ids)
    {
        filter->AddId(id);
    }
    return filter;
}

// The plug-in's scripted model on its message-loop thread, and a skin model on the test's main thread
// (the editor's), whose invoker posts to the main run loop.
class ExposeSubModelTest : public Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // The invoker has to exist before the target, which is given a plain pointer to it. It is
        // released after the target for the same reason.
        m_Invoker = std::make_unique<GUI::COSXThreadInvoker>(MvPlatform::NSThread::mainThread());
        m_Target = std::make_unique<CSkinModel>(&m_Timers, m_Invoker.get(), nullptr, &m_TargetLog);
    }
    void TearDown() override
    {
        // The proxies go with the target, before the source.
        m_Target.reset();
        m_Invoker.reset();
        m_Source.reset();
        NativeWorldTest::TearDown();
    }

    // Loads the fixture into the source on its thread, plus an exposed action of the source's own.
    void LoadSource(const char* fixture)
    {
        m_Source = std::make_unique<CThreadModel>(&m_SourceLog);
        // Run has to finish the work before it returns, since the lambdas in this fixture capture
        // locals by reference and SourceValue uses the result right after it.
        m_Source->Run(
            [&]
            {
                CSkinModel& source = m_Source->Model();
                // A failed ASSERT inside the lambda leaves only the lambda. The failure is
                // recorded, but LoadSource and the test that called it go on.
                ASSERT_TRUE(LoadModelFile(FixturePath(fixture).c_str(), source, m_SourceLog, nullptr))
                    << testing::PrintToString(Texts(m_SourceLog));
                // An action has no proxy kind. Exposing one anyway lets a test show that it is
                // passed over without making the whole exposure fail.
                ASSERT_TRUE(
                    source.AddAction("press", std::make_unique<DataModel::Objects::CAction>(), nullptr));
                ASSERT_TRUE(source.AddExposedObject("press", nullptr));
            });
    }
    double SourceValue(const char* id)
    {
        double value = -1;
        // The parameter belongs to the source's thread, so it is read there and only the plain
        // number crosses over.
        m_Source->Run([&] { value = ReadOnlyParam(m_Source->Model(), id)->GetValue(); });
        return value;
    }
    bool Offers(const char* id, const char* interfaceId)
    {
        // False means either that the identifier is absent or that the object lacks the interface.
        // A test that needs to know which must also check for an interface the object does have.
        Runtime::IDynamicObject* object = m_Target->GetAllObjects()->Find(id);
        return object != nullptr && object->GetInterface(interfaceId) != nullptr;
    }

    // Members are destroyed in reverse order, so the timers and logs, which the models use through
    // plain pointers, outlive both models.
    Tests::CManualTimerProvider m_Timers;
    CoreUtilities::CMemMessageLog m_SourceLog;
    CoreUtilities::CMemMessageLog m_TargetLog;
    std::unique_ptr<CThreadModel> m_Source;
    std::unique_ptr<GUI::COSXThreadInvoker> m_Invoker;
    std::unique_ptr<CSkinModel> m_Target;
};

TEST_F(ExposeSubModelTest, ANamedSourceShowsItsFactoryAndEachExposedObjectBehindItsKindsProxy)
{
    LoadSource("shared.xml");
    ASSERT_TRUE(ExposeSubModel(*m_Target, m_Source->Model(), nullptr))
        << testing::PrintToString(Texts(m_TargetLog));

    // The first interface in the order decides: writable before read-only, and nothing for an action.
    struct Row
    {
        const char* m_Id;
        const char* m_Writable;
        const char* m_ReadOnly;
    };
    // One row for each kind of proxy. A writable source object must answer for both its writable
    // and its read-only interface.
    for (const Row& row :
         {Row{"shared.field", DM::ICaptureSurface::GUID, DM::IConstCaptureSurface::GUID},
          Row{"shared.shape", DM::ICaptureCurve::GUID, DM::IConstCaptureCurve::GUID},
          Row{"shared.table", DM::ICaptureCustomProperty::GUID, DM::IConstCaptureCustomProperty::GUID},
          Row{"shared.gain", DM::ICaptureParam::GUID, DM::IConstCaptureParam::GUID},
          Row{"shared.note", DM::ICaptureString::GUID, DM::IConstCaptureString::GUID}})
    {
        EXPECT_TRUE(Offers(row.m_Id, row.m_Writable)) << row.m_Id;
        EXPECT_TRUE(Offers(row.m_Id, row.m_ReadOnly)) << row.m_Id;
    }
    // The object is present but read-only. The first check proves it exists, so the second can
    // only fail to find the writable interface.
    EXPECT_TRUE(Offers("shared.twice", DM::IConstCaptureParam::GUID));
    EXPECT_FALSE(Offers("shared.twice", DM::ICaptureParam::GUID));
    // Three reasons for absence: "press" is exposed but is an action, "inner" is not exposed, and
    // "gain" is entered only under its prefixed identifier.
    EXPECT_EQ(m_Target->GetAllObjects()->Find("shared.press"), nullptr);
    EXPECT_EQ(m_Target->GetAllObjects()->Find("shared.inner"), nullptr);
    EXPECT_EQ(m_Target->GetAllObjects()->Find("gain"), nullptr);

    // Any source object, exposed or not, is created by identifier through the factory object.
    Runtime::IDynamicObject* entry = m_Target->GetAllObjects()->Find("shared");
    // The source's name alone, without a dot, is the identifier of the factory object.
    ASSERT_NE(entry, nullptr);
    auto* factory = static_cast<Runtime::INamedObjectsFactory*>(
        entry->GetInterface("{DAAB4E88-C323-49DE-A272-A0BB8AD91134}"));
    ASSERT_NE(factory, nullptr);
    // The factory takes the source's own identifier, without the prefix, and the invoker the new
    // proxy is to use.
    void* inner = factory->Create("inner", DM::IConstCaptureParam::GUID, m_Invoker.get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(static_cast<ModelDynamicObjects::ConstParam*>(inner)->GetValue(), 0);
    // Create returned an untyped pointer, so Destroy has to be told the same interface, and the
    // object goes back to the factory that made it instead of being deleted here.
    EXPECT_TRUE(factory->Destroy(inner, DM::IConstCaptureParam::GUID));
}

TEST_F(ExposeSubModelTest, TheTargetReadsACopyWritesToTheSourceThreadAndHearsChangesOnItsOwn)
{
    LoadSource("shared.xml");
    ASSERT_TRUE(ExposeSubModel(*m_Target, m_Source->Model(), nullptr));
    ModelDynamicObjects::Param* gain = WritableParam(*m_Target, "shared.gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetValue(), 2);

    gain->SetValue(5);
    // The write reached the source's real parameter, and the value that depends on it was worked
    // out again there: 5 gives 10.
    EXPECT_EQ(SourceValue("gain"), 5);
    EXPECT_EQ(SourceValue("twice"), 10);

    // Both are atomic because the test must stay well defined even if the listener were called on
    // the wrong thread.
    std::atomic<int> heard{0};
    std::atomic<bool> onMain{true};
    Tests::CFunctionCommand listener(
        [&]
        {
            // The thread is recorded before the count goes up, so a wait that sees the count also
            // sees the result. The "and" keeps a single call off the main thread from being hidden
            // by later good ones.
            onMain = onMain && IsMainThread();
            ++heard;
        });
    gain->GetValueChangedEvent().Connect(&listener);
    m_Source->Run([&] { WritableParam(m_Source->Model(), "gain")->SetValue(7); });
    // The invoker posts to the main run loop, so the event can arrive only while that loop runs.
    // Blocking this thread in any other way would hold the event back.
    EXPECT_TRUE(MvPlatform::World::RunUntil([&] { return heard > 0; }, kWaitMs));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(gain->GetValue(), 7);
    // The listener is a local, while the target lives until TearDown. Left connected, the event
    // would keep a pointer to a dead object.
    gain->GetValueChangedEvent().DisconnectAll(&listener);
}

TEST_F(ExposeSubModelTest, AnUnnamedSourceGetsNoFactoryAndKeepsItsIdentifiers)
{
    LoadSource("unnamed.xml");
    // An object that is both a string and a parameter is shown as the parameter, which comes first.
    m_Source->Run(
        [&]
        {
            // The string interface is added first on purpose for the check: if the order of adding
            // decided, the string would win and the expectations below would fail.
            auto* both = new Runtime::CDynamicObject(2);
            both->AddInterface(new Core::TOwnership<ModelDynamicObjects::String>(
                                   new DataModel::Objects::CCaptureString(), true),
                               DM::ICaptureString::GUID);
            both->AddInterface(new Core::TOwnership<ModelDynamicObjects::Param>(
                                   new DataModel::Objects::CCaptureParam(), true),
                               DM::ICaptureParam::GUID);
            ASSERT_TRUE(m_Source->Model().GetAllObjects()->Add("both", both, true));
            ASSERT_TRUE(m_Source->Model().AddExposedObject("both", nullptr));
        });
    ASSERT_TRUE(ExposeSubModel(*m_Target, m_Source->Model(), nullptr));
    EXPECT_EQ(m_Target->GetAllObjects()->Find(""), nullptr);
    ASSERT_NE(ReadOnlyParam(*m_Target, "level"), nullptr);
    EXPECT_EQ(ReadOnlyParam(*m_Target, "level")->GetValue(), 0.25);
    EXPECT_TRUE(Offers("both", DM::ICaptureParam::GUID));
    // The proxy stands for one kind only, so the source object's second interface is not reachable
    // through it.
    EXPECT_FALSE(Offers("both", DM::ICaptureString::GUID));
}

TEST_F(ExposeSubModelTest, TheFilterChoosesAndATakenIdentifierFailsOnlyItsOwnAdd)
{
    LoadSource("shared.xml");
    auto owned = std::make_unique<DataModel::Objects::CCaptureParam>();
    // The address is kept before ownership moves into the target, to prove later that the entry is
    // still this same object.
    DataModel::Objects::CCaptureParam* taken = owned.get();
    ASSERT_TRUE(m_Target->AddParam("shared.gain", std::move(owned), nullptr));
    // The filter is matched against the prefixed identifiers, so it lists "shared.gain" and not
    // "gain".
    const auto filter = Filter({"shared.gain", "shared.note"});

    // The result is false if any add fails, but the others still take effect: "shared.note" is
    // there afterwards although "shared.gain" was refused.
    EXPECT_FALSE(ExposeSubModel(*m_Target, m_Source->Model(), filter.get()));
    EXPECT_EQ(CountOf(Texts(m_TargetLog, Core::IMessageLog::kError),
                      "'shared.gain' : this object identifier already exists, use another identifier."),
              1)
        << testing::PrintToString(Texts(m_TargetLog));
    // The target's own parameter is neither replaced nor wrapped by the refused add.
    EXPECT_EQ(WritableParam(*m_Target, "shared.gain"), static_cast<ModelDynamicObjects::Param*>(taken));
    EXPECT_NE(
        Interface<ModelDynamicObjects::ConstString>(*m_Target, "shared.note", DM::IConstCaptureString::GUID),
        nullptr);
    EXPECT_EQ(m_Target->GetAllObjects()->Find("shared.shape"), nullptr);
    // The name passes the filter as the prefix of an exposed identifier.
    EXPECT_NE(m_Target->GetAllObjects()->Find("shared"), nullptr);
}

// Both models on the test's thread, as a sub-skin and its containing skin.
class ExposeModelObjectsTest : public ::testing::Test
{
protected:
    void Load(CSkinModel& model, const char* fixture)
    {
        ASSERT_TRUE(LoadModelFile(FixturePath(fixture).c_str(), model, m_Log, nullptr))
            << testing::PrintToString(Texts(m_Log));
    }
    bool Has(const char* id) { return m_Target->GetAllObjects()->Find(id) != nullptr; }

    Tests::CManualTimerProvider m_Timers;
    Tests::CQueueInvoker m_Invoker;
    // One log serves the loader and both models, so the error counts below cover messages from all
    // of them.
    CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<CSkinModel> m_Source =
        std::make_unique<CSkinModel>(&m_Timers, &m_Invoker, nullptr, &m_Log);
    // Declared after the source, so it is destroyed first. The target holds pointers to objects
    // the source owns and must not outlive them.
    std::unique_ptr<CSkinModel> m_Target =
        std::make_unique<CSkinModel>(&m_Timers, &m_Invoker, nullptr, &m_Log);
};

TEST_F(ExposeModelObjectsTest, AddsTheExposedObjectsTheFilterNamesUnderThePrefix)
{
    Load(*m_Source, "global.xml");
    const auto filter = Filter({"global.gain"});
    EXPECT_TRUE(ExposeModelObjects(*m_Target, *m_Source, filter.get()));
    // The same pointer under two identifiers: with both models on one thread the object is shared
    // directly, with no proxy between.
    EXPECT_EQ(m_Target->GetAllObjects()->Find("global.gain"), m_Source->GetAllObjects()->Find("gain"));
    EXPECT_FALSE(Has("global.title"));
    EXPECT_FALSE(Has("global.copy"));

    // A taken identifier fails that add, with the target's error, and the walk goes on.
    ASSERT_TRUE(
        m_Target->AddParam("global.title", std::make_unique<DataModel::Objects::CCaptureParam>(), nullptr));
    // Frees the identifier taken by the first exposure. Otherwise the second one would fail on it
    // as well, and its return below would not show that the walk goes on.
    m_Target->RemoveObject("global.gain");
    EXPECT_FALSE(ExposeModelObjects(*m_Target, *m_Source, nullptr));
    EXPECT_EQ(CountOf(Texts(m_Log, Core::IMessageLog::kError),
                      "'global.title' : this object identifier already exists, use another identifier."),
              1)
        << testing::PrintToString(Texts(m_Log));
    EXPECT_TRUE(Has("global.gain"));

    // Not owned: the target goes first and the source's objects live on.
    m_Target.reset();
    ASSERT_NE(ReadOnlyParam(*m_Source, "gain"), nullptr);
    EXPECT_EQ(ReadOnlyParam(*m_Source, "gain")->GetValue(), 2);
}

TEST_F(ExposeModelObjectsTest, AllObjectsPassTheIncludeFilterAndMissTheExcludeFilter)
{
    Load(*m_Source, "unnamed.xml");
    // Makes sure the object exists in the source, so that its absence from the target later is the
    // work of the filter.
    ASSERT_NE(m_Source->GetAllObjects()->Find("alive"), nullptr);
    // The pattern needs the dot: "alive.*" covers "alive.x" but not "alive2", and "alive" itself
    // has to be named separately.
    const auto exclude = Filter({"alive", "alive.*"});
    EXPECT_TRUE(ExposeAllModelObjects(*m_Target, *m_Source, nullptr, exclude.get()));
    EXPECT_TRUE(Has("level"));
    EXPECT_TRUE(Has("alive2"));
    EXPECT_FALSE(Has("alive"));
    EXPECT_FALSE(Has("alive.x"));

    // Empties the target so that the second call starts fresh. Without this, "level" would already
    // be taken. The source's objects survive, since the target does not own them.
    m_Target->Clear();
    const auto include = Filter({"level"});
    // With only an include filter, whatever it does not name is left out, so "alive2", which
    // passed before, is now missing.
    EXPECT_TRUE(ExposeAllModelObjects(*m_Target, *m_Source, include.get(), nullptr));
    EXPECT_TRUE(Has("level"));
    EXPECT_FALSE(Has("alive2"));
}

// Dropped from the target before the source goes, the shared objects leave nothing behind.
TEST_F(ExposeModelObjectsTest, RemovingTheObjectsBeforeTheSourceGoesLeavesNoDanglingEntry)
{
    Load(*m_Source, "unnamed.xml");
    ASSERT_TRUE(ExposeAllModelObjects(*m_Target, *m_Source, nullptr, nullptr));
    // The source is needed to tell which entries to take out, so this has to run while it still
    // exists.
    RemoveModelObjects(*m_Target, *m_Source);
    EXPECT_FALSE(Has("level"));
    EXPECT_FALSE(Has("alive.x"));
    m_Source.reset();
    // Clearing after the source is gone walks whatever entries remain, so one left behind would
    // point at a destroyed object here.
    m_Target->Clear();
}

} // namespace
