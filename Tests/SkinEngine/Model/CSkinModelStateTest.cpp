/*
 * Checks how a skin model saves, restores and reports its state, and in which order turning it on
 * or off reaches its parts. The restore tests share a small model with two numbers and a string:
 * they set known values, feed it XML through a data object marked incremental or full, and compare
 * one text of all three values. The later tests build bare models and read a log of calls or
 * events instead. That log is emptied between steps, so each expectation covers just the step
 * before it.
 */
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include "SkinEngine/SkinModelTestDoubles.h"

#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/SkinEngine/Model/CModelState.h"
#include "Support/EventLog.h"
#include "Support/FunctionCommand.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CModelState;
using AppEngine::CSkinModel;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using SkinModelTest::CCallLog;
using Tests::CTestXmlDataObject;

namespace
{

// A model with two persistent parameters and a persistent string, all tracked.
struct CStatefulModel
{
    explicit CStatefulModel(Core::IMessageLog* log)
        : m_Model(std::make_unique<CSkinModel>(nullptr, nullptr, nullptr, log))
    {
        // With a default of 0.5, a value that was reset can be told from the 0.25, 0.75 and 0.1
        // the tests use.
        m_Gain.GetInfo().SetMax(1);
        m_Gain.GetInfo().SetDefault(0.5);
        m_Mix.GetInfo().SetMax(1);
        m_Mix.GetInfo().SetDefault(0.5);
        EXPECT_TRUE(m_Model->AddParam("gain", m_Gain, nullptr));
        EXPECT_TRUE(m_Model->AddParam("mix", m_Mix, nullptr));
        EXPECT_TRUE(m_Model->AddString("label", m_Label, nullptr));
        for (const char* id : {"gain", "mix", "label"})
        {
            EXPECT_TRUE(m_Model->AddPersistentObject(id, nullptr, true));
        }
    }
    // The model was given the three value objects above, so it has to go before they do. As the
    // last member it would be destroyed first anyway; the reset keeps that order if members are
    // moved.
    ~CStatefulModel() { m_Model.reset(); }

    void Set(double gain, double mix, const char* label)
    {
        m_Gain.SetValue(gain);
        m_Mix.SetValue(mix);
        m_Label.SetValue(label);
    }
    // One string for all three values, so a single comparison covers the whole state.
    // std::to_string prints six decimals: 0.25, 0.75 and "abc" give "0.250000 0.750000 abc". A
    // null label reads "null", because adding a null char pointer to a std::string is undefined.
    std::string Values() const
    {
        return std::to_string(m_Gain.GetValue()) + " " + std::to_string(m_Mix.GetValue()) + " " +
            (m_Label.GetValue() != nullptr ? m_Label.GetValue() : "null");
    }

    CCaptureParam m_Gain;
    CCaptureParam m_Mix;
    CCaptureString m_Label;
    std::unique_ptr<CSkinModel> m_Model;
};

// Puts the XML declaration before the body and parses it. A body that does not parse fails the
// test, but the object is still returned, so the caller can dereference it.
std::unique_ptr<CTestXmlDataObject> Loaded(const std::string& body, bool incremental)
{
    auto object = std::make_unique<CTestXmlDataObject>(incremental);
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
    EXPECT_TRUE(object->LoadFromString(text.c_str(), Serialization::CXmlDataObject::kTerminatedText)) << body;
    return object;
}

} // namespace

TEST(CSkinModelState, SavedStateIsOneObjectThatAnotherModelReadsBack)
{
    CStatefulModel saved(nullptr);
    saved.Set(0.25, 0.75, "abc");
    CTestXmlDataObject object;
    ASSERT_TRUE(saved.m_Model->Serialize(object));
    // Position 0 means the text starts with this: an outer state element that wraps the versioned
    // one. The bodies written by hand below have the same nesting.
    EXPECT_EQ(object.Text().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?><state><state version=\"5\">"), 0u);

    CStatefulModel restored(nullptr);
    EXPECT_TRUE(restored.m_Model->DeSerialize(object));
    EXPECT_EQ(restored.Values(), saved.Values());
}

TEST(CSkinModelState, IncrementalStreamReadsOverTheCurrentStateAndAFullOneResetsTheRest)
{
    // Names gain alone, so mix shows what happens to a value the stream leaves out: it stays at
    // 0.75 when incremental and falls back to its default of 0.5 when full.
    const std::string body = "<state><state version=\"5\"><params pCount=\"1\"><p0 name=\"gain\" "
                             "value=\"0.1\"/></params></state></state>";
    CStatefulModel model(nullptr);
    model.Set(0.25, 0.75, "abc");
    EXPECT_TRUE(model.m_Model->DeSerialize(*Loaded(body, true)));
    EXPECT_EQ(model.Values(), "0.100000 0.750000 abc");

    EXPECT_TRUE(model.m_Model->DeSerialize(*Loaded(body, false)));
    // The first 17 characters are the two numbers and the space between them (8 + 1 + 8); the
    // label is left out of this check.
    EXPECT_EQ(model.Values().substr(0, 17), "0.100000 0.500000");
}

TEST(CSkinModelState, StateThatCannotBeReadChangesNothingAndIsReported)
{
    struct FailedRead
    {
        const char* name;
        std::string body;
        bool incremental;
    };
    const FailedRead cases[] = {
        {"full stream without state", "<state/>", false},
        {"incremental stream without state", "<state><other/></state>", true},
        {"full stream with a damaged state",
         "<state><state version=\"5\"><params pCount=\"3\"><p0 name=\"gain\" value=\"0.1\"/></params>"
         "</state></state>",
         false},
    };
    for (const FailedRead& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        CoreUtilities::CMemMessageLog log;
        CStatefulModel model(&log);
        model.Set(0.25, 0.75, "abc");
        // Applying a state to an enabled model turns it off and on again, so a count of zero
        // enable events shows that the read gave up before applying anything.
        model.m_Model->SetEnabled(true);
        int enableChanges = 0;
        Tests::CFunctionCommand listener([&] { ++enableChanges; });
        model.m_Model->GetEnableChangedEvent().Connect(&listener);

        EXPECT_FALSE(model.m_Model->DeSerialize(*Loaded(testCase.body, testCase.incremental)));
        EXPECT_EQ(model.Values(), "0.250000 0.750000 abc");
        EXPECT_EQ(enableChanges, 0);
        ASSERT_EQ(log.GetMessages().GetCount(), 1);
        const auto& message = log.GetMessages().GetItems()[0];
        EXPECT_EQ(message.m_Type, Core::IMessageLog::kWarning);
        EXPECT_EQ(message.m_Level, 0u);
        EXPECT_STREQ(message.m_Text.GetString(), "Skin model state could not be read; current values kept.");
        // The listener is declared after the model and is destroyed first, so it is disconnected
        // while both still exist.
        model.m_Model->GetEnableChangedEvent().DisconnectAll(&listener);

        // The same read without a message log must also fail and keep the values.
        CStatefulModel silent(nullptr);
        silent.Set(0.25, 0.75, "abc");
        EXPECT_FALSE(silent.m_Model->DeSerialize(*Loaded(testCase.body, testCase.incremental)));
        EXPECT_EQ(silent.Values(), "0.250000 0.750000 abc");
    }
}

TEST(CSkinModelState, EnablingRefreshesAndResumesBeforeTheEventAndDisablingPausesAfterIt)
{
    // The log, proxy and link are declared outside the inner block because the model refers to
    // them and must be gone first.
    CCallLog calls;
    SkinModelTest::CLoggingParamProxy proxy(calls, "proxy");
    SkinModelTest::CLoggingPausable link(calls, "link");
    {
        CSkinModel model(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(model.AddParam("proxy", static_cast<AppEngine::SkinModelParam::Proxy&>(proxy), nullptr));
        model.AddPausable(link);
        Tests::CFunctionCommand listener(
            [&] { calls.m_Calls.push_back(model.IsEnabled() ? "event enabled" : "event disabled"); });
        model.GetEnableChangedEvent().Connect(&listener);
        // Drops whatever was logged while the model was being set up.
        calls.m_Calls.clear();

        model.SetEnabled(true);
        // std::exchange hands over the logged calls and leaves an empty list, so the next check
        // starts fresh.
        EXPECT_EQ(std::exchange(calls.m_Calls, {}),
                  (std::vector<std::string>{"proxy update", "link resume", "event enabled"}));
        // Setting the state it already has does nothing: no update, no resume, no event.
        model.SetEnabled(true);
        EXPECT_TRUE(calls.m_Calls.empty());
        model.SetEnabled(false);
        EXPECT_EQ(std::exchange(calls.m_Calls, {}), (std::vector<std::string>{"event disabled", "link pause"}));
        model.SetEnabled(false);
        EXPECT_TRUE(calls.m_Calls.empty());

        // Applying a state on an enabled model turns it off and on again; on a disabled one it does not.
        CModelState state;
        model.CaptureState(state, nullptr, false);
        model.ApplyState(state);
        EXPECT_TRUE(calls.m_Calls.empty());
        model.SetEnabled(true);
        calls.m_Calls.clear();
        model.ApplyState(state);
        EXPECT_EQ(std::exchange(calls.m_Calls, {}),
                  (std::vector<std::string>{"event disabled", "link pause", "proxy update", "link resume",
                                            "event enabled"}));
        model.GetEnableChangedEvent().DisconnectAll(&listener);
    }
}

TEST(CSkinModelState, PersistentChangesFireTheTrackingEvents)
{
    SkinModelTest::CTrackedMetadata metadata;
    // A change of "lock" fires the events and a change of "hint" does not; the flag given here
    // makes the difference.
    metadata.Add("lock", true);
    metadata.Add("hint", false);
    CCaptureParam gain;
    gain.GetInfo().SetMax(1);
    gain.GetInfo().SetMetadata(&metadata);
    CCaptureParam mix;
    mix.GetInfo().SetMax(1);
    auto model = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr, nullptr);
    Tests::CEventLog events;
    events.Watch(*model->GetPersistentValueChangedEvent(), "persistent");
    events.Watch(*model->GetTrackedValueChangedEvent(), "tracked");
    ASSERT_TRUE(model->AddParam("gain", gain, nullptr));
    ASSERT_TRUE(model->AddParam("mix", mix, nullptr));
    ASSERT_TRUE(model->AddPersistentObject("gain", nullptr, true));
    // With false as the last argument, a change of mix fires the persistent event but not the
    // tracked one.
    ASSERT_TRUE(model->AddPersistentObject("mix", nullptr, false));
    EXPECT_FALSE(model->AddPersistentObject("missing", nullptr, true));

    mix.SetValue(0.5);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"persistent"});
    gain.SetValue(0.5);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"persistent", "tracked"}));
    metadata.Change("lock");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"persistent", "tracked"}));
    metadata.Change("hint");
    EXPECT_TRUE(events.Take().empty());

    // A second id connects the object's event once more, not its metadata.
    ASSERT_TRUE(model->AddPersistentObject("alias", model->GetAllObjects()->Find("gain"), true));
    // The object's event is now connected twice, once for "gain" and once for "alias", so one
    // change fires both events two times. The metadata change below still fires them once.
    gain.SetValue(0.25);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"persistent", "tracked", "persistent", "tracked"}));
    metadata.Change("lock");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"persistent", "tracked"}));

    // The alias goes with the entry it names.
    model->RemoveObject("gain");
    EXPECT_EQ(model->GetPersistentObjects()->Find("alias"), nullptr);
    // Both the value and its metadata outlive their entry in the model; changing them now must
    // reach no event.
    gain.SetValue(0.75);
    metadata.Change("lock");
    EXPECT_TRUE(events.Take().empty());
    model->RemoveAllObjects();
    mix.SetValue(0.25);
    EXPECT_TRUE(events.Take().empty());
}
