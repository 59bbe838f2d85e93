/*
 * Checks the elements that create values in a skin model, above all parameters and parameter
 * animators, along with the connector that detaches a listener from an event. Most tests parse a
 * short text and then look up the resulting objects by id; two also call the parameter builder
 * directly, to reach checks that a normal parse would settle earlier. An element is built only
 * when its id counts as referenced, so many texts mark objects as exposed or persistent to have
 * them created. Time-dependent behaviour is driven by a test clock and timers ticked by hand.
 */
#include "Morvane/SkinEngine/Model/Builders/ParamBuilders.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCaptureParamAnimation.h"
#include "Morvane/SkinEngine/Model/CEventConnector.h"

#include "SkinEngine/SkinFormulaModelFixture.h"
#include "SkinEngine/SkinModelTestDoubles.h"
#include "SkinEngine/SkinValueModelFixture.h"
#include "Support/CTestClock.h"
#include "Support/FunctionCommand.h"

#include <string>

namespace SkinModelFactoryTest
{
namespace
{

using ModelBuilders::CParamBuilder;
using SkinModelTest::CCallLog;
using SkinModelTest::CFakeScriptEngineFactory;

TEST(CSkinModelValueElementsMessagesTest, ElementsWithoutTheirIdsFailWithTheirOwnMessage)
{
    struct Case
    {
        const char* m_Element;
        const char* m_Message;
    };
    // An empty id is treated like an absent one. The animator needs two ids and gives the same
    // message whichever is absent. The derived curve and surface elements share the message of the
    // plain ones, so the text alone does not tell which element failed.
    const Case cases[] = {
        {"<PARAM min='0'/>", "Cannot create parameter, id field is empty."},
        {"<PARAM id=''/>", "Cannot create parameter, id field is empty."},
        {"<PARAM_ANIMATOR id='a'/>", "Cannot create parameter animator, id or param_id field is empty."},
        {"<PARAM_ANIMATOR param_id='p'/>",
         "Cannot create parameter animator, id or param_id field is empty."},
        {"<CURVE/>", "Cannot create curve, id field is empty."},
        {"<CURVE_FROM_PARAM_OVER_TIME param_id='p'/>", "Cannot create curve, id field is empty."},
        {"<CURVE_VALUE_PARAM curve_id='c'/>", "Cannot create curve, id field is empty."},
        {"<SURFACE/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_FROM_CURVE_OVER_TIME curve_id='c'/>", "Cannot create surface, id field is empty."},
        {"<SURFACE_VALUE_PARAM surface_id='s'/>", "Cannot create surface, id field is empty."},
        {"<STRING default='x'/>", "Cannot create string, id field is empty."},
        {"<PROPERTY/>", "Cannot create property, id field is empty."},
        {"<CONST_PROPERTY_SELECTOR object_ids='a'/>", "Cannot create property selector, id field is empty."},
    };
    for (const Case& c : cases)
    {
        // A new model for each case, so the first error in its log belongs to this element.
        CValueModel skin;
        EXPECT_FALSE(skin.Parse(c.m_Element)) << c.m_Element;
        // A failed element ends the parse, which adds its own message.
        ASSERT_FALSE(skin.Errors().empty()) << c.m_Element;
        EXPECT_EQ(skin.Errors()[0], c.m_Message) << c.m_Element;
    }
}

// Nothing in the text names these elements' ids, so the pre-parse leaves them unreferenced.
TEST_F(CSkinModelValueElementsTest, UnreferencedElementsBuildNothing)
{
    // Several elements point to an id that does not exist. This goes unreported because an
    // unreferenced element is skipped before its own references are looked up.
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='p'/>"
                             "<PARAM_ANIMATOR id='a' param_id='missing'/>"
                             "<CURVE id='c'/><SURFACE id='s'/>"
                             "<CURVE_FROM_PARAM_OVER_TIME id='r' param_id='missing'/>"
                             "<SURFACE_FROM_CURVE_OVER_TIME id='rs' curve_id='missing'/>"
                             "<CURVE_VALUE_PARAM id='v'/><SURFACE_VALUE_PARAM id='vs'/>"
                             "<STRING id='t'/><PROPERTY id='q'/>"
                             "<CONST_PROPERTY_SELECTOR id='sel' object_ids='missing'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    for (const char* id : {"p", "a", "c", "s", "r", "rs", "v", "vs", "t", "q", "sel"})
    {
        EXPECT_EQ(m_Skin.Find(id), nullptr) << id;
    }
    EXPECT_TRUE(m_Skin.Errors().empty());

    // The pre-parse takes a persistent element as referenced; the builder itself checks the reference
    // before it marks anything persistent.
    EXPECT_TRUE(CParamBuilder().Begin(m_Skin.m_Factory->Context(), Attributes({{"id", "lone"}, {"persistent", "true"}})));
    // The direct builder call reports success even though it skips the element. Running the build
    // afterwards gives anything it might have queued the chance to appear before the lookup.
    EXPECT_TRUE(m_Skin.m_Factory->BuildModel());
    EXPECT_EQ(m_Skin.Find("lone"), nullptr);
    EXPECT_FALSE(m_Skin.IsPersistent("lone"));
}

TEST_F(CSkinModelValueElementsTest, ParametersStartAtTheirDefault)
{
    // Nothing else names gain; being persistent is what gets it built.
    ASSERT_TRUE(
        m_Skin.Parse("<PARAM id='gain' min='-10' max='10' default='3' unit='dB' persistent='true'/>"));
    ModelDynamicObjects::Param* gain = WritableParam(m_Skin.m_Model, "gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_DOUBLE_EQ(gain->GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(gain->GetInfo().GetMin(), -10.0);
    EXPECT_STREQ(gain->GetInfo().GetUnit(), "dB");
    EXPECT_TRUE(m_Skin.IsPersistent("gain"));
}

TEST_F(CSkinModelValueElementsTest, AValueChangedScriptRunsUntilTheModelRemovesItsObjects)
{
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='gain' max='100' exposed='true'"
                             " on_value_changed_script='other = this + 1;'/>"
                             "<PARAM id='other' max='100' exposed='true'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    // The pointers are taken now because the test goes on using both parameters after the model
    // has removed its objects.
    ModelDynamicObjects::Param* gain = WritableParam(m_Skin.m_Model, "gain");
    ModelDynamicObjects::Param* other = WritableParam(m_Skin.m_Model, "other");
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(other, nullptr);
    // In the script, "this" stands for the value of the parameter that changed: 5 leads to 6, and
    // 7 leads to 8.
    gain->SetValue(5);
    EXPECT_DOUBLE_EQ(other->GetValue(), 6.0);
    gain->SetValue(7);
    EXPECT_DOUBLE_EQ(other->GetValue(), 8.0);

    // The objects stay alive until the model is cleared; the script no longer hears the parameter.
    m_Skin.m_Model.RemoveAllObjects();
    // With the script still attached, other would become 10; it stays at 8 while gain itself still
    // accepts the write.
    gain->SetValue(9);
    EXPECT_DOUBLE_EQ(gain->GetValue(), 9.0);
    EXPECT_DOUBLE_EQ(other->GetValue(), 8.0);
}

TEST_F(CSkinModelValueElementsTest, AValueChangedScriptIsIgnoredWithoutAnEngineOrWhilePreCompiling)
{
    // The factory is removed before parsing, since the script attribute is handled while the
    // elements are read. The parameter is still created, without an error and without an engine.
    m_Skin.m_Model.SetScriptEngineFactory(nullptr);
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='gain' exposed='true' on_value_changed_script='other = 1;'/>"));
    EXPECT_NE(WritableParam(m_Skin.m_Model, "gain"), nullptr);
    EXPECT_TRUE(m_Skin.Errors().empty());
    EXPECT_EQ(m_Skin.m_Model.GetScriptEngineIfAny(), nullptr);

    // The log, the fake factory and the model are declared in this order so that they are
    // destroyed in reverse: the model goes before the factory it points to, and the factory before
    // the log it writes to.
    CCallLog calls;
    CFakeScriptEngineFactory engines(calls);
    CValueModel skin;
    skin.m_Model.SetScriptEngineFactory(&engines);
    // The builder is called without a pre-parse here, so no ids have been collected. This entry
    // lets gain and other pass the reference check; without it both calls would return early and
    // the empty call log would prove nothing.
    skin.m_Model.GetReferencedIds()->AddId("*");
    const Containers::CNamedAttributes script =
        Attributes({{"id", "gain"}, {"on_value_changed_script", "gain = 1;"}});
    // The second argument turns pre-compiling on, and the builder then accepts the script
    // attribute without asking for a command. The same call with false restores normal building.
    skin.m_Factory->SetUpModelRoot(Containers::CNamedAttributes(), true);
    EXPECT_TRUE(CParamBuilder().Begin(skin.m_Factory->Context(), script));
    EXPECT_TRUE(calls.m_Calls.empty());
    skin.m_Factory->SetUpModelRoot(Containers::CNamedAttributes(), false);
    const Containers::CNamedAttributes again =
        Attributes({{"id", "other"}, {"on_value_changed_script", "gain = 1;"}});
    EXPECT_TRUE(CParamBuilder().Begin(skin.m_Factory->Context(), again));
    // Exactly one entry, for the second parameter: the script met during pre-compiling was
    // dropped, not kept for later.
    EXPECT_EQ(calls.m_Calls, Strings{"command for other"});
}

TEST_F(CSkinModelFormulaElementsTest, AnAnimatorGlidesItsParameterOverItsDuration)
{
    ASSERT_TRUE(m_Skin.Parse("<PARAM id='p' max='100'/>"
                             "<PARAM_ANIMATOR id='a' param_id='p' duration_ms='100' refresh_time_ms='10'"
                             " exposed='true'/>"
                             "<PARAM_ANIMATOR id='zero' param_id='p' duration_ms='0' exposed='true'/>"
                             "<PARAM_ANIMATOR id='own' param_id='p' duration_ms='-1' exposed='true'/>"))
        << ::testing::PrintToString(Texts(m_Skin.m_Log));
    // An animator is itself a writable parameter found by its own id; the cast reaches its
    // duration and the parameter it drives.
    auto* a = dynamic_cast<DataModel::Objects::CCaptureParamAnimation*>(WritableParam(m_Skin.m_Model, "a"));
    auto* zero =
        dynamic_cast<DataModel::Objects::CCaptureParamAnimation*>(WritableParam(m_Skin.m_Model, "zero"));
    auto* own =
        dynamic_cast<DataModel::Objects::CCaptureParamAnimation*>(WritableParam(m_Skin.m_Model, "own"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a->GetDuration(), 100);
    EXPECT_EQ(zero->GetDuration(), 0);
    // A duration of -1 leaves the animator's own default, while the 0 checked above is taken as
    // written.
    EXPECT_EQ(own->GetDuration(), DataModel::Objects::CCaptureParamAnimation::kDefaultDuration);
    EXPECT_EQ(a->GetParam(), WritableParam(m_Skin.m_Model, "p"));

    Tests::CTestClock clock;
    ModelDynamicObjects::Param* p = WritableParam(m_Skin.m_Model, "p");
    // Writing to the animator starts the glide of p from 0 to 50; p is not written directly.
    a->SetValue(50);
    std::vector<double> glide;
    // Entry i is read after (i + 1) * 10 ms. Entry 4 is therefore at 50 of 100 ms, where a linear
    // glide gives 25, and entry 9 is at the end. Two further ticks show that p stays at 50 and
    // does not overshoot.
    for (int tick = 0; tick < 12; ++tick)
    {
        clock.Advance(10);
        m_Skin.m_Timers.TickAll();
        glide.push_back(p->GetValue());
    }
    EXPECT_LT(glide[0], 50.0);
    EXPECT_DOUBLE_EQ(glide[4], 25.0);
    EXPECT_DOUBLE_EQ(glide[9], 50.0);
    EXPECT_DOUBLE_EQ(glide[11], 50.0);
}

TEST(CEventConnectorTest, CutsTheListenerOffAndCanDoItTwice)
{
    Core::CEventProvider event;
    Tests::CFunctionCommand listener(nullptr);
    // The same listener is connected twice, so one notification runs it twice. A single Disconnect
    // has to remove both connections, or the count would rise again at the next notification.
    event.Connect(&listener);
    event.Connect(&listener);
    CEventConnector connector(&event, &listener);
    event.Notify();
    EXPECT_EQ(listener.GetRunCount(), 2);
    connector.Disconnect();
    event.Notify();
    EXPECT_EQ(listener.GetRunCount(), 2);
    // Nothing is connected any more; the second call must simply have no effect.
    connector.Disconnect();

    // A connector never connects by itself.
    Core::CEventProvider other;
    // The connector is given an event its listener was not connected to. The count stays at 2
    // after the notification, and disconnecting without a connection is accepted.
    CEventConnector idle(&other, &listener);
    other.Notify();
    idle.Disconnect();
    EXPECT_EQ(listener.GetRunCount(), 2);
}

} // namespace
} // namespace SkinModelFactoryTest
