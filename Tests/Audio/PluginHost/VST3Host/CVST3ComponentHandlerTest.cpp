/*
 * Calls a component handler through the raw VST 3 interfaces, as a plug-in does, and checks what
 * reaches the parameter collection behind it. The fixture builds the collection first and hands
 * its plain pointer to the handler, so an edit runs from the handler to the collection and on to
 * the events of one parameter's adapter. Detach cuts that path while the handler itself lives on
 * by its reference count, because a plug-in may still hold and call it.
 */
#include "Audio/PluginHost/VST3Host/VST3ParameterFixture.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MvPlatform;
using Morvane::Audio::VST3Host::CVST3ComponentHandler;

namespace Morvane::Tests
{
namespace
{

class VST3ComponentHandlerTest : public VST3ParameterTest
{
protected:
    void SetUp() override
    {
        // Build fills m_Parameters, so it has to run before the handler takes the pointer.
        Build();
        m_Handler = new CVST3ComponentHandler(m_Parameters.get());
    }
    void TearDown() override
    {
        // Gives back the creator's reference. The handler holds a plain pointer to the collection,
        // so it goes first, while the collection is still there.
        m_Handler->release();
        VST3ParameterTest::TearDown();
    }
    CVST3ComponentHandler* m_Handler = nullptr;
};

TEST_F(VST3ComponentHandlerTest, EveryCallAnswersItsResultAttachedOrDetached)
{
    IComponentHandler* primary = m_Handler;
    IComponentHandler2* second = m_Handler;
    IUnitHandler* units = m_Handler;
    struct Case
    {
        const char* name;
        std::function<tresult()> call;
        tresult expected;
    };
    // The calls are kept as lambdas so that the same list can run twice. An unknown id such as
    // 12345 is still answered with kResultOk, and only requestOpenEditor is declined.
    const Case cases[] = {
        {"beginEdit", [&] { return primary->beginEdit(MvTestVST3::kGainLId); }, kResultOk},
        {"performEdit", [&] { return primary->performEdit(MvTestVST3::kGainLId, 0.5); }, kResultOk},
        {"endEdit", [&] { return primary->endEdit(MvTestVST3::kGainLId); }, kResultOk},
        {"unknown id", [&] { return primary->performEdit(12345, 0.5); }, kResultOk},
        {"restartComponent", [&] { return primary->restartComponent(0x7FFFFFFF); }, kResultOk},
        {"notifyUnitSelection", [&] { return units->notifyUnitSelection(1); }, kResultOk},
        {"notifyProgramListChange", [&] { return units->notifyProgramListChange(1, 2); }, kResultOk},
        {"setDirty", [&] { return second->setDirty(1); }, kResultOk},
        {"requestOpenEditor", [&] { return second->requestOpenEditor("editor"); }, kNotImplemented},
        {"startGroupEdit", [&] { return second->startGroupEdit(); }, kResultOk},
        {"finishGroupEdit", [&] { return second->finishGroupEdit(); }, kResultOk},
    };
    // The attached pass comes first because nothing here attaches the handler again after Detach.
    for (bool detached : {false, true})
    {
        if (detached)
        {
            m_Handler->Detach();
        }
        for (const Case& c : cases)
        {
            EXPECT_EQ(c.expected, c.call()) << c.name << (detached ? " detached" : "");
        }
    }
}

TEST_F(VST3ComponentHandlerTest, QueryInterfaceGivesEachFaceWithOneMoreReference)
{
    void* face = nullptr;
    ASSERT_EQ(kResultOk, m_Handler->queryInterface(IComponentHandler2::iid, &face));
    auto* second = static_cast<IComponentHandler2*>(face);
    EXPECT_EQ(kResultOk, second->setDirty(1));
    // The count is shared by all the interfaces: 1 from the creator, 2 after the query, 3 here.
    // The two releases, one of them through the queried interface, bring it back to 1.
    EXPECT_EQ(3u, m_Handler->addRef());
    EXPECT_EQ(2u, m_Handler->release());
    EXPECT_EQ(1u, second->release());

    for (const char* iid : {IComponentHandler::iid, IUnitHandler::iid, FUnknown::iid})
    {
        ASSERT_EQ(kResultOk, m_Handler->queryInterface(iid, &face));
        EXPECT_NE(nullptr, face);
        EXPECT_EQ(1u, static_cast<FUnknown*>(face)->release());
    }
    // A non-null start value shows that a refused query itself writes null.
    face = reinterpret_cast<void*>(1);
    EXPECT_EQ(kNoInterface, m_Handler->queryInterface(IEditController::iid, &face));
    EXPECT_EQ(nullptr, face);
}

TEST(VST3ComponentHandler, TheLastReleaseDeletesIt)
{
    // Detached, so that no collection is needed; ASan reports a handler that release left alive.
    auto* handler = new CVST3ComponentHandler(nullptr);
    // The count goes from 1 to 2 here, so the first release must answer 1 and leave the handler
    // alive.
    handler->addRef();
    EXPECT_EQ(1u, handler->release());
    EXPECT_EQ(0u, handler->release());
}

TEST_F(VST3ComponentHandlerTest, EditsBecomeValuesAndGesturesOfTheParameter)
{
    auto& gain = m_Parameters->GetAdapter(0);
    CEventCounter begins(gain.GetBeginCaptureEvent());
    CEventCounter changes(gain.GetValueChangedEvent());
    CEventCounter ends(gain.GetEndCaptureEvent());
    // An end without a begin is accepted but fires no event.
    m_Handler->endEdit(MvTestVST3::kGainLId);
    EXPECT_EQ(0, ends.Count());
    m_Handler->beginEdit(MvTestVST3::kGainLId);
    // The repeated begin adds no event, and the single end below closes the gesture: two begins
    // and one end give one event of each kind.
    m_Handler->beginEdit(MvTestVST3::kGainLId);
    m_Handler->performEdit(MvTestVST3::kGainLId, 0.9);
    m_Handler->endEdit(MvTestVST3::kGainLId);
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(1, changes.Count());
    EXPECT_EQ(1, ends.Count());
    EXPECT_EQ(0.9, m_Parameters->GetNormalizedValue(0));

    // The module's own editor edits through the handler it was given.
    m_Plugin.Controller()->setComponentHandler(m_Handler);
    m_Plugin.Control().edit(MvTestVST3::kGainRId, 0.3);
    EXPECT_EQ(0.3, m_Parameters->GetNormalizedValue(1));
    // The controller must not go on pointing at a handler that TearDown releases.
    m_Plugin.Controller()->setComponentHandler(nullptr);

    m_Handler->Detach();
    m_Handler->beginEdit(MvTestVST3::kGainLId);
    m_Handler->performEdit(MvTestVST3::kGainLId, 0.1);
    // Both expectations hold what was there before Detach: the begin count stays at 1, and the
    // value stays 0.9 instead of becoming 0.1.
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(0.9, m_Parameters->GetNormalizedValue(0));
}

} // namespace
} // namespace Morvane::Tests
