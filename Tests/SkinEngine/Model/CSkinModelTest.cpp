/*
 * Drives CSkinModel through its registration calls and checks which ids appear in its dictionary,
 * in what order, who deletes each object and what is logged. The fixture supplies the
 * collaborators and a fresh model for each test; the test doubles report calls and deletions to
 * the shared m_Calls, and a recorder connected to the dictionary's entry-added event collects the
 * ids. Objects passed by reference stay with the test, so a test that does this resets the model
 * before they go out of scope. Objects passed in a unique_ptr are the model's to delete, even when
 * their registration is refused.
 */
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include "SkinEngine/SkinModelTestDoubles.h"

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Support/FakeCollection.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Morvane;
using AppEngine::CSkinModel;
using AppEngine::ISkinModelExposure;
using AppEngine::SkinModelParam;
using AppEngine::SkinModelString;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CParamInfo;
using SkinModelTest::CCallLog;
using SkinModelTest::TCounted;

namespace
{
namespace Ids = Runtime::TypeIds;
using ConstParam = SkinModelParam::ConstObject;
using Param = SkinModelParam::Object;
using ConstString = SkinModelString::ConstObject;

// Accepts exactly the ids it holds, none of their prefixes.
class CExactFilter : public ISkinModelExposure
{
public:
    explicit CExactFilter(std::set<std::string> ids) : m_Ids(std::move(ids)) {}
    void AddId(const char* id) override { m_Ids.insert(id); }
    // The null test has to come first: building a std::string from a null pointer for the lookup
    // would be undefined behaviour.
    bool IsExposed(const char* id) const override { return id != nullptr && m_Ids.count(id) != 0; }
    // Enumeration visits nothing, so this filter can only answer questions about single ids.
    void ForEachId(ISkinModelExposure*, const char*, const char*) const override {}

private:
    std::set<std::string> m_Ids;
};

// The ids of a list of suffixes: a suffix ending in "+" is a derived value and brings its own
// ".value_changed"; "META" stands for the one metadata item "lock", a writable parameter.
std::vector<std::string> Expected(const std::string& id, const std::vector<std::string>& suffixes);

// Written in the shorthand that Expected reads. It holds no "META" of its own, so the recursion
// ends after one level. Six of the eleven entries end in "+", which makes 17 ids for one metadata
// item.
const std::vector<std::string> kMetaItem = {"",       ".info",      ".default+", ".min+",          ".max+",
                                            ".unit+", ".name+",     ".capturing+", ".BeginCapture", ".EndCapture",
                                            ".value_changed"};

// The result keeps the order of the suffixes, because the tests compare it with the order in which
// the model adds ids. Expected("x", {"", ".max+"}) gives "x", "x.max" and "x.max.value_changed".
std::vector<std::string> Expected(const std::string& id, const std::vector<std::string>& suffixes)
{
    std::vector<std::string> ids;
    for (const std::string& suffix : suffixes)
    {
        if (suffix == "META")
        {
            // For id "x" this expands the whole item under "x.meta.lock", from "x.meta.lock"
            // itself to "x.meta.lock.value_changed", and inserts it at the place where "META"
            // stands in the list.
            const std::vector<std::string> item = Expected(id + ".meta.lock", kMetaItem);
            ids.insert(ids.end(), item.begin(), item.end());
        }
        else if (!suffix.empty() && suffix.back() == '+')
        {
            // Drops the trailing "+", so ".max+" becomes ".max". The empty suffix, which stands
            // for the object's own id, was kept away from back() by the test above.
            const std::string derived = id + suffix.substr(0, suffix.size() - 1);
            ids.push_back(derived);
            ids.push_back(derived + ".value_changed");
        }
        else
        {
            ids.push_back(id + suffix);
        }
    }
    return ids;
}

// Records the ids the model adds, in order; it may outlive the model.
class CAddedIds
{
public:
    // Needs a living model, and records only what is added from here on. It keeps a reference to
    // the caller's unique_ptr rather than the model's address, which is what lets the destructor
    // notice that the model has gone.
    explicit CAddedIds(std::unique_ptr<CSkinModel>& model) : m_Model(model)
    {
        m_Model->GetAllObjects()->GetEntryAddedEventProvider().Connect(&m_Command);
    }
    ~CAddedIds()
    {
        // After m_Model.reset() the referenced pointer is null and the dictionary no longer
        // exists, so there is nothing left to disconnect from. While the model lives,
        // disconnecting is required, or its event would keep the address of a dead command.
        if (m_Model != nullptr)
        {
            m_Model->GetAllObjects()->GetEntryAddedEventProvider().DisconnectAll(&m_Command);
        }
    }
    // Hands over the list and leaves it empty, so a later call reports only the ids added in
    // between.
    std::vector<std::string> Take() { return std::exchange(m_Ids, {}); }

private:
    void OnAdded(Runtime::IConstDynamicObjectsDictionary::Entry& entry) { m_Ids.emplace_back(entry.name); }

    std::unique_ptr<CSkinModel>& m_Model;
    std::vector<std::string> m_Ids;
    Core::TArgCommand<CAddedIds, Runtime::IConstDynamicObjectsDictionary::Entry&> m_Command{this,
                                                                                            &CAddedIds::OnAdded};
};

// Filters by type but keeps the order of logging, so that a test can compare the exact texts of
// one kind of message.
std::vector<std::string> Texts(const CoreUtilities::CMemMessageLog& log, int type)
{
    std::vector<std::string> texts;
    for (int index = 0; index < log.GetMessages().GetCount(); ++index)
    {
        const auto& message = log.GetMessages().GetItems()[index];
        // Checked before the type filter, so a message of another type with a level other than 0
        // fails the calling test too.
        EXPECT_EQ(message.m_Level, 0u);
        if (message.m_Type == type)
        {
            texts.emplace_back(message.m_Text.GetString());
        }
    }
    return texts;
}

template <class I>
I* Interface(CSkinModel& model, const char* id, const char* interfaceId)
{
    Runtime::IDynamicObject* object = model.GetAllObjects()->Find(id);
    return object != nullptr ? static_cast<I*>(object->GetInterface(interfaceId)) : nullptr;
}

ConstParam* ReadOnlyParam(CSkinModel& model, const char* id)
{
    return Interface<ConstParam>(model, id, Ids::DataModel::IConstCaptureParam::GUID);
}

// m_Model is the last member and therefore the first to be destroyed. The model is given the
// addresses of the log, the timers and the invoker, and its objects may point to m_Calls and
// m_Metadata, so all of these have to outlive it.
class CSkinModelTest : public ::testing::Test
{
public:
    CCallLog m_Calls;
    CoreUtilities::CMemMessageLog m_Log;
    Tests::CManualTimerProvider m_Timers;
    Tests::CQueueInvoker m_Invoker;
    SkinModelTest::CTrackedMetadata m_Metadata;
    // Tests that register objects of their own reset it before those objects go.
    std::unique_ptr<CSkinModel> m_Model = std::make_unique<CSkinModel>(&m_Timers, &m_Invoker, nullptr, &m_Log);

    // The single item that "META" in the expected lists stands for. Another name or a second item
    // here would break the lists of the families that carry metadata.
    void SetUp() override { m_Metadata.Add("lock", true); }

    // Passes ownership through and keeps the concrete type, so a caller can still convert the
    // result to a read-only interface. The object only gets the address of the fixture's
    // m_Metadata.
    template <class T>
    std::unique_ptr<T> WithMetadata(std::unique_ptr<T> object)
    {
        object->GetInfo().SetMetadata(&m_Metadata);
        return object;
    }
    // The counted type adds to m_Calls when it is deleted, which is how the tests see who deleted
    // a parameter and how often.
    std::unique_ptr<TCounted<CCaptureParam>> NewParam()
    {
        return WithMetadata(std::make_unique<TCounted<CCaptureParam>>(m_Calls));
    }
};

using Register = std::function<bool(CSkinModelTest&, CSkinModel&)>;
// One row of the table below: add registers an object under "x", and suffixes lists the expected
// ids in the shorthand of Expected.
struct FamilyCase
{
    const char* name;
    Register add;
    std::vector<std::string> suffixes;
};

// Who owns a registered object is said by the form it comes in: a raw pointer, with or without the
// flag that used to say it, does not compile.
template <class Object>
constexpr bool kAddable = requires(CSkinModel& model, Object&& object)
{
    // As part of a requires expression in a template, a call that matches no overload makes the
    // constant false instead of stopping the build. std::forward keeps the value category, so a
    // unique_ptr is tested as an rvalue and CCaptureParam& as an lvalue.
    model.AddParam("x", std::forward<Object>(object), nullptr);
};
template <class Object>
constexpr bool kAddableWithFlag = requires(CSkinModel& model, Object&& object)
{
    model.AddParam("x", std::forward<Object>(object), nullptr, 1);
};
// Checked while compiling: a new overload that takes a raw pointer would break the build here
// before any test runs.
static_assert(kAddable<std::unique_ptr<CCaptureParam>> && kAddable<CCaptureParam&>);
static_assert(!kAddable<CCaptureParam*> && !kAddable<CCaptureParam*&>);
static_assert(!kAddableWithFlag<CCaptureParam*> && !kAddableWithFlag<CCaptureParam&>);

} // namespace

// Walks through the families with no filter, so every sub-id that a family can build has to show
// up, in order. A new sub-id in the model needs a new entry at the right place in its row.
TEST_F(CSkinModelTest, EachFamilyBuildsItsSubIdsInOrderWithoutFilter)
{
    using namespace DataModel::Objects;
    // Here "META" comes before the two capture events, while the row for CCaptureParam has it
    // after them. Both rows register the same concrete object; only the static type of the
    // pointer, and with it the overload, differs.
    const std::vector<std::string> writableParam = {"",       ".info",  ".default+",   ".min+",
                                                    ".max+",  ".unit+", ".name+",      ".capturing+",
                                                    "META",   ".BeginCapture", ".EndCapture", ".value_changed"};
    const FamilyCase cases[] = {
        {"CCaptureParam",
         [](CSkinModelTest& test, CSkinModel& model)
         { return model.AddParam("x", test.NewParam(), nullptr); },
         {"", ".info", ".default+", ".min+", ".max+", ".unit+", ".name+", ".capturing+", ".BeginCapture",
          ".EndCapture", "META", ".value_changed"}},
        {"writable parameter",
         [](CSkinModelTest& test, CSkinModel& model)
         { return model.AddParam("x", std::unique_ptr<Param>(test.NewParam()), nullptr); },
         writableParam},
        {"read-only parameter",
         [](CSkinModelTest& test, CSkinModel& model)
         { return model.AddConstParam("x", std::unique_ptr<ConstParam>(test.NewParam()), nullptr); },
         {"", ".info", ".default+", ".min+", ".max+", ".unit+", ".name+", ".capturing+", "META",
          ".value_changed"}},
        {"writable curve",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddCurve(
                 "x", test.WithMetadata(std::make_unique<TCounted<CCaptureCurve>>(test.m_Calls)), nullptr);
         },
         {"", ".x_info", ".y_info", ".capturing+", "META", ".BeginCapture", ".EndCapture", ".value_changed"}},
        {"read-only curve",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             // The conversion to the read-only interface selects the overload without
             // ".BeginCapture" and ".EndCapture"; ".capturing" and ".value_changed" stay. The
             // model later deletes the curve through this interface, and the deletion must still
             // be counted.
             std::unique_ptr<AppEngine::SkinModelCurve::ConstObject> curve =
                 test.WithMetadata(std::make_unique<TCounted<CCaptureCurve>>(test.m_Calls));
             return model.AddConstCurve("x", std::move(curve), nullptr);
         },
         {"", ".x_info", ".y_info", ".capturing+", "META", ".value_changed"}},
        {"writable string",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddString(
                 "x", test.WithMetadata(std::make_unique<TCounted<CCaptureString>>(test.m_Calls)), nullptr);
         },
         {"", ".length+", ".capturing+", "META", ".BeginCapture", ".EndCapture", ".value_changed"}},
        {"read-only string",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             std::unique_ptr<ConstString> text =
                 test.WithMetadata(std::make_unique<TCounted<CCaptureString>>(test.m_Calls));
             return model.AddConstString("x", std::move(text), nullptr);
         },
         {"", ".length+", ".capturing+", "META", ".value_changed"}},
        {"writable surface",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddSurface(
                 "x", test.WithMetadata(std::make_unique<TCounted<CCaptureSurface>>(test.m_Calls)), nullptr);
         },
         {"", ".x_info", ".y_info", ".z_info", ".capturing+", "META", ".BeginCapture", ".EndCapture",
          ".value_changed"}},
        {"read-only surface",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             std::unique_ptr<AppEngine::SkinModelSurface::ConstObject> surface =
                 test.WithMetadata(std::make_unique<TCounted<CCaptureSurface>>(test.m_Calls));
             return model.AddConstSurface("x", std::move(surface), nullptr);
         },
         {"", ".x_info", ".y_info", ".z_info", ".capturing+", "META", ".value_changed"}},
        {"writable custom property",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddCustomProperty(
                 "x", test.WithMetadata(std::make_unique<TCounted<CCaptureCustomProperty>>(test.m_Calls)),
                 nullptr);
         },
         {"", ".capturing+", "META", ".BeginCapture", ".EndCapture", ".value_changed"}},
        {"read-only custom property",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             std::unique_ptr<AppEngine::SkinModelCustomProperty::ConstObject> property =
                 test.WithMetadata(std::make_unique<TCounted<CCaptureCustomProperty>>(test.m_Calls));
             return model.AddConstCustomProperty("x", std::move(property), nullptr);
         },
         {"", ".capturing+", "META", ".value_changed"}},
        {"action",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             // An action has no ".value_changed" and no capture ids of its own. Its derived
             // ".running" and ".name" bring theirs through the "+".
             return model.AddAction("x", test.WithMetadata(std::make_unique<TCounted<CAction>>(test.m_Calls)),
                                    nullptr);
         },
         {"", ".running+", ".name+", "META"}},
        {"objects group",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddObjectsGroup(
                 "x", test.WithMetadata(std::make_unique<TCounted<DataModel::CObjectsGroup>>(test.m_Calls)),
                 nullptr);
         },
         {"", ".capturing+", "META", ".BeginCapture", ".EndCapture", ".value_changed"}},
        {"read-only objects group",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             std::unique_ptr<DataModel::IConstObjectsGroup> group =
                 test.WithMetadata(std::make_unique<TCounted<DataModel::CObjectsGroup>>(test.m_Calls));
             return model.AddConstObjectsGroup("x", std::move(group), nullptr);
         },
         {"", ".capturing+", "META", ".value_changed"}},
        {"collection",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             // Collections and event providers are registered without metadata and yield their own
             // id alone.
             return model.AddCollection("x", std::make_unique<TCounted<Tests::CFakeCollection>>(test.m_Calls),
                                        nullptr);
         },
         {""}},
        {"event provider",
         [](CSkinModelTest& test, CSkinModel& model)
         {
             return model.AddEventProvider(
                 "x", std::make_unique<TCounted<Core::CEventProvider>>(test.m_Calls), nullptr);
         },
         {""}},
    };
    for (const FamilyCase& family : cases)
    {
        SCOPED_TRACE(family.name);
        // The counter is shared by the whole fixture, so it starts again at zero for each family;
        // otherwise the check for 1 would hold only in the first round.
        m_Calls.m_Deleted = 0;
        CAddedIds added(m_Model);
        EXPECT_TRUE(family.add(*this, *m_Model));
        EXPECT_EQ(added.Take(), Expected("x", family.suffixes));
        // Clearing frees the id "x" for the next family. The recorder is still connected at this
        // point and is disconnected at the end of the round, while the model lives on.
        m_Model->Clear();
        // Exactly one: 0 would mean that the object was leaked, 2 that it was deleted twice.
        EXPECT_EQ(m_Calls.m_Deleted, 1);
        EXPECT_EQ(m_Metadata.Alive(), 0);
    }
    EXPECT_TRUE(m_Log.GetMessages().GetCount() == 0);
}

// Uses one parameter with two filters, one that accepts the object's own id and one that accepts
// only some of its sub-ids.
TEST_F(CSkinModelTest, FilterDecidesEveryIdOnItsOwn)
{
    CCaptureParam gain;
    gain.GetInfo().SetMetadata(&m_Metadata);
    {
        AppEngine::CSkinModelExposure referenced;
        referenced.AddId("gain");
        referenced.AddId("gain.max");
        CAddedIds added(m_Model);
        EXPECT_TRUE(m_Model->AddParam("gain", gain, &referenced));
        // "gain.max" is in the filter but "gain.max.value_changed" is not, so the derived value
        // comes without its event. Accepting an id does not bring in the ids below it.
        EXPECT_EQ(added.Take(), (std::vector<std::string>{"gain", "gain.max"}));
    }
    // Without this the second registration would be refused, because "gain" would still be taken.
    m_Model->Clear();
    {
        // The factory's filter never does this, but the model does not rely on it.
        CExactFilter minOnly({"gain.min", "gain.value_changed", "gain.meta.lock.value_changed"});
        CAddedIds added(m_Model);
        EXPECT_TRUE(m_Model->AddParam("gain", gain, &minOnly));
        // The sub-ids appear although "gain" itself is rejected. "gain.meta.lock.value_changed" is
        // accepted by the filter and still missing, since the item "gain.meta.lock" it belongs to
        // is not accepted.
        EXPECT_EQ(added.Take(), (std::vector<std::string>{"gain.min", "gain.value_changed"}));
    }
    EXPECT_EQ(m_Metadata.Alive(), 0);
    // gain is a local and dies before the fixture's members do, so the model that refers to it has
    // to go first.
    m_Model.reset();
}

TEST_F(CSkinModelTest, SecondObjectUnderTakenIdIsRefusedOnceAndLeavesTheFirst)
{
    CCaptureParam first;
    // The two maxima differ so that the value behind "gain.max" tells which object it was built
    // from.
    first.GetInfo().SetMax(10);
    CCaptureParam second;
    second.GetInfo().SetMax(20);
    ASSERT_TRUE(m_Model->AddParam("gain", first, nullptr));
    // Connected after the first registration, so an empty list means that the second one added
    // nothing at all.
    CAddedIds added(m_Model);

    EXPECT_FALSE(m_Model->AddParam("gain", second, nullptr));
    EXPECT_EQ(added.Take(), std::vector<std::string>{});
    EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError),
              std::vector<std::string>{"'gain' : this object identifier already exists, use another identifier."});
    // One message in total. Had the model gone on to the sub-ids, each of them would be taken as
    // well and could have logged its own error.
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 1);
    EXPECT_EQ(ReadOnlyParam(*m_Model, "gain.max")->GetValue(), 10.0);
    // The cast on the expected side matters: the address of an interface inside an object can
    // differ from the address of the object.
    EXPECT_EQ(Interface<ConstParam>(*m_Model, "gain", Ids::DataModel::IConstCaptureParam::GUID),
              static_cast<ConstParam*>(&first));
    m_Model.reset();
}

// Counts deletions step by step to separate objects that go at once from those the model keeps
// until its end. The parameters passed by reference are not counted types and never change the
// number.
TEST_F(CSkinModelTest, OwnedObjectsGoWithTheModelWhateverTheRegistrationDid)
{
    CExactFilter rejecting({});
    CCaptureParam taken;
    ASSERT_TRUE(m_Model->AddParam("gain", taken, nullptr));

    // Rejected by the filter, still owned.
    EXPECT_TRUE(m_Model->AddParam("hidden", std::make_unique<TCounted<CCaptureParam>>(m_Calls), &rejecting));
    // Being filtered out counts as success: the call returned true although no entry was made.
    EXPECT_EQ(m_Model->GetAllObjects()->Find("hidden"), nullptr);
    // An owned provider goes with its refused entry, at once.
    EXPECT_FALSE(m_Model->AddEventProvider("gain", std::make_unique<TCounted<Core::CEventProvider>>(m_Calls),
                                           nullptr));
    // This one is the refused provider. The hidden parameter has no entry but is still alive.
    EXPECT_EQ(m_Calls.m_Deleted, 1);
    // A group under a taken id gets no sub-ids and stays the model's.
    CAddedIds added(m_Model);
    EXPECT_FALSE(m_Model->AddObjectsGroup(
        "gain", std::make_unique<TCounted<DataModel::CObjectsGroup>>(m_Calls), nullptr));
    EXPECT_EQ(added.Take(), std::vector<std::string>{});
    // Refused and not owned: left to its creator.
    CCaptureParam notOwned;
    EXPECT_FALSE(m_Model->AddParam("gain", notOwned, nullptr));
    // Still 1, so the refused group was not deleted on the spot as the provider was.
    EXPECT_EQ(m_Calls.m_Deleted, 1);

    m_Model.reset();
    // The provider from before, plus the hidden parameter and the refused group, which go with the
    // model.
    EXPECT_EQ(m_Calls.m_Deleted, 3);
}

TEST_F(CSkinModelTest, OwnedObjectWithDerivedValuesIsDeletedAfterThem)
{
    // Its ".capturing" listens to its capture events until the model lets it go.
    ASSERT_TRUE(m_Model->AddParam("gain", NewParam(), nullptr));
    // This string gets no metadata, so the check on m_Metadata below concerns "gain" alone. Its
    // ".length" is a second derived value that depends on an owned object.
    ASSERT_TRUE(
        m_Model->AddString("label", std::make_unique<TCounted<CCaptureString>>(m_Calls, "abc"), nullptr));
    m_Model->Clear();
    // One parameter and one string. If they were deleted before the values derived from them,
    // those values would let go of events that no longer exist.
    EXPECT_EQ(m_Calls.m_Deleted, 2);
    EXPECT_EQ(m_Metadata.Alive(), 0);
}

// The overload chosen at registration decides how the model treats an object later; "timer",
// "proxy" and "hidden" are of the same class.
TEST_F(CSkinModelTest, ProxiesAndWrappersJoinTheirLists)
{
    SkinModelTest::CLoggingParamProxy timer(m_Calls, "timer");
    SkinModelTest::CLoggingParamProxy proxy(m_Calls, "proxy");
    SkinModelTest::CLoggingParamWrapper link(m_Calls, "link");
    SkinModelTest::CLoggingParamProxy hidden(m_Calls, "hidden");
    CExactFilter filter({"timer", "proxy", "link"});
    // The casts pick the overload. Without them the class of the double, not the test, would
    // settle whether the object joins as a timer proxy, a plain proxy or a wrapper.
    ASSERT_TRUE(m_Model->AddParam("timer", static_cast<SkinModelParam::TimerProxy&>(timer), &filter));
    ASSERT_TRUE(m_Model->AddParam("proxy", static_cast<SkinModelParam::Proxy&>(proxy), &filter));
    ASSERT_TRUE(m_Model->AddParam("link", static_cast<SkinModelParam::Wrapper&>(link), &filter));
    ASSERT_TRUE(m_Model->AddParam("hidden", static_cast<SkinModelParam::TimerProxy&>(hidden), &filter));

    EXPECT_EQ(Interface<Core::IRefreshTime>(*m_Model, "timer", Ids::Core::IRefreshTime::GUID),
              static_cast<Core::IRefreshTime*>(&timer));
    // The object is of the same class as "timer" but was registered as a plain proxy, so its entry
    // offers no refresh time.
    EXPECT_EQ(Interface<Core::IRefreshTime>(*m_Model, "proxy", Ids::Core::IRefreshTime::GUID), nullptr);

    m_Model->SetProxiesUpdating(false);
    // Reading the log through std::exchange also empties it, so each check sees only the calls
    // since the one before. "hidden" does not appear: what the filter rejects does not join the
    // list of proxies. "link" is a wrapper and is not addressed either.
    EXPECT_EQ(std::exchange(m_Calls.m_Calls, {}),
              (std::vector<std::string>{"timer updating off", "proxy updating off"}));
    m_Model->RemoveAllObjects();
    // Only the wrapper is told to disconnect; the proxies log nothing when the objects are
    // removed.
    EXPECT_EQ(std::exchange(m_Calls.m_Calls, {}), std::vector<std::string>{"link disconnect"});
    m_Model.reset();
}

TEST_F(CSkinModelTest, PausablesFollowTheModelAndRemovedIdsKeepTheirSubIds)
{
    m_Model->AddPausable(std::make_unique<SkinModelTest::CLoggingPausable>(m_Calls, "link"));
    // The new model is not enabled yet, so the pausable is paused as soon as it joins.
    EXPECT_EQ(std::exchange(m_Calls.m_Calls, {}), std::vector<std::string>{"link pause"});
    m_Model->SetEnabled(true);
    EXPECT_EQ(std::exchange(m_Calls.m_Calls, {}), std::vector<std::string>{"link resume"});

    CCaptureParam gain;
    ASSERT_TRUE(m_Model->AddParam("gain", gain, nullptr));
    // Removes exactly this one id. The sub-ids remain and still depend on the parameter, so gain
    // must stay alive until the model is emptied.
    m_Model->RemoveObject("gain");
    EXPECT_EQ(m_Model->GetAllObjects()->Find("gain"), nullptr);
    for (const char* id : {"gain.value_changed", "gain.min", "gain.info", "gain.BeginCapture"})
    {
        EXPECT_NE(m_Model->GetAllObjects()->Find(id), nullptr) << id;
    }

    m_Model->RemoveAllObjects();
    // Pausing comes before disconnecting, and the model is disabled afterwards even though it was
    // enabled above.
    EXPECT_EQ(std::exchange(m_Calls.m_Calls, {}), (std::vector<std::string>{"link pause", "link disconnect"}));
    EXPECT_FALSE(m_Model->IsEnabled());
    m_Model->Clear();
    // The pausable was handed over in a unique_ptr. gain is neither owned nor counted.
    EXPECT_EQ(m_Calls.m_Deleted, 1);
    m_Model.reset();
}

TEST_F(CSkinModelTest, ScriptEngineIsMadeOnFirstUseAndAgainAfterClear)
{
    EXPECT_EQ(m_Model->GetScriptEngine(), nullptr);

    SkinModelTest::CFakeScriptEngineFactory factory(m_Calls);
    factory.m_Makes = false;
    EXPECT_EQ(m_Model->SetScriptEngineFactory(&factory), nullptr);
    EXPECT_EQ(m_Model->GetScriptEngine(), nullptr);
    EXPECT_EQ(m_Model->GetScriptEngine(), nullptr);
    // Two calls, two requests: a failed creation is not remembered, and the next call asks the
    // factory again.
    EXPECT_EQ(factory.m_Requests, 2);

    factory.m_Makes = true;
    AppEngine::IAppScriptEngine* engine = m_Model->GetScriptEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(m_Model->GetScriptEngine(), engine);
    EXPECT_EQ(m_Model->GetScriptEngineIfAny(), engine);
    // Only one request more. The second GetScriptEngine returned the engine already made, and
    // GetScriptEngineIfAny did not go to the factory.
    EXPECT_EQ(factory.m_Requests, 3);

    m_Model->RemoveAllObjects();
    EXPECT_EQ(m_Calls.m_Calls, std::vector<std::string>{"engine disconnect"});
    // RemoveAllObjects disconnects the engine but keeps it; the deletion comes with Clear.
    EXPECT_EQ(m_Calls.m_Deleted, 0);
    m_Model->Clear();
    EXPECT_EQ(m_Calls.m_Deleted, 1);
    // This getter must not create an engine, so it is the one to use for looking without side
    // effects.
    EXPECT_EQ(m_Model->GetScriptEngineIfAny(), nullptr);
    EXPECT_NE(m_Model->GetScriptEngine(), nullptr);
    // Two failed requests, the first engine and the one after Clear. The factory stays set when
    // the model is cleared.
    EXPECT_EQ(factory.m_Requests, 4);
}

TEST_F(CSkinModelTest, ExposedObjectsAreOneDictionary)
{
    // The const reference makes sure that the read-only accessor can be called on a const model.
    const CSkinModel& model = *m_Model;
    EXPECT_EQ(model.GetConstExposedObjects(),
              static_cast<const Runtime::IConstDynamicObjectsDictionary*>(m_Model->GetExposedObjects()));
    CCaptureParam gain;
    ASSERT_TRUE(m_Model->AddParam("gain", gain, nullptr));
    // Exposing takes an id that the model already holds, so "gain" succeeds and "missing" fails.
    EXPECT_TRUE(m_Model->AddExposedObject("gain", nullptr));
    EXPECT_FALSE(m_Model->AddExposedObject("missing", nullptr));
    // Added through the model and found through the const accessor, which confirms that both lead
    // to the same dictionary.
    EXPECT_NE(model.GetConstExposedObjects()->Find("gain"), nullptr);
    m_Model.reset();
}
