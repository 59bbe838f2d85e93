/*
 * Checks the commands that look up a model object by its identifier and hand it to a member
 * function of a target, together with the typed lookup FindAppObject. A command takes the
 * dictionary, target, member and identifier when it is built, but searches only in Execute, which
 * calls the member on success and otherwise logs one error and returns false. The targets record
 * what they receive, and the messages in the fixture's m_Log are compared as text. Setup may write
 * to that log too, so tests that count its messages clear it first.
 */
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include "SkinEngine/SkinModelFactoryFixture.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/Runtime/CDynamicObject.h"

namespace SkinModelFactoryTest
{
namespace
{
using ConstParam = ModelDynamicObjects::ConstParam;
using ConstString = ModelDynamicObjects::ConstString;

// A target whose members record what they were handed; the derived one shows virtual dispatch.
class CTarget
{
public:
    virtual ~CTarget() = default;
    // Virtual, so that a command holding a pointer to this member still reaches an override.
    virtual void SetSource(const ConstParam* source) { m_Sources.push_back(source); }
    // Stores the address of the reference, so commands that pass a reference and commands that
    // pass a pointer are checked against the same list.
    bool SetByRef(const ConstParam& source)
    {
        m_Sources.push_back(&source);
        return true;
    }
    void SetNamed(const char* name, Runtime::IDynamicObject& object)
    {
        m_Names.emplace_back(name);
        m_Objects.push_back(&object);
    }

    // The pointers are borrowed from the model. Comparing them shows that the registered object
    // itself arrived, not merely one of equal value.
    std::vector<const ConstParam*> m_Sources;
    Strings m_Names;
    std::vector<Runtime::IDynamicObject*> m_Objects;
    // Stays 0 unless the override in the derived target runs.
    int m_Overridden = 0;
};

class CDerivedTarget : public CTarget
{
public:
    void SetSource(const ConstParam* source) override
    {
        // Counts the call and then passes it to the base, so the source is still recorded exactly
        // once.
        ++m_Overridden;
        CTarget::SetSource(source);
    }
};

class ConnectCommandTest : public SkinModelFactoryFixture
{
protected:
    IAppObjectsDictionary* Objects() { return m_Model.GetAllObjects(); }

    void AddString(const char* id)
    {
        // The identifier goes into m_OwnIds first, because the model is given that set along with
        // the new object.
        m_OwnIds.AddId(id);
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
        // calling test runs on.
        ASSERT_TRUE(m_Model.AddString(
            id, std::unique_ptr<SkinModelString::Object>(new DataModel::Objects::CCaptureString("text")),
            &m_OwnIds));
    }

    // An object that offers no interface at all.
    void AddPlainObject(const char* id)
    {
        // Goes straight into the dictionary, past the model's typed Add calls. The identifier then
        // exists while each typed lookup fails, which separates a wrong type from a missing
        // object.
        ASSERT_TRUE(Objects()->Add(id, new Runtime::CDynamicObject(), true));
    }

    using Command = TConnectCommand<CTarget, const ConstParam>;
};

TEST_F(ConnectCommandTest, BindsAnObjectRegisteredAfterTheCommandWasQueuedAndDispatchesVirtually)
{
    CDerivedTarget target;
    // Built while "gain" does not exist yet, so the command must not resolve its identifier in the
    // constructor.
    Command command(Objects(), &target, &CTarget::SetSource, "gain");
    auto& gain = AddParam(m_Model, "gain");

    EXPECT_TRUE(command.Execute());
    ASSERT_EQ(target.m_Sources.size(), 1U);
    EXPECT_EQ(target.m_Sources[0], ReadOnlyParam(m_Model, "gain"));
    EXPECT_EQ(target.m_Sources[0]->GetValue(), gain.GetValue());
    // The command was given &CTarget::SetSource, yet the override ran: the call goes through the
    // virtual table.
    EXPECT_EQ(target.m_Overridden, 1);
    EXPECT_TRUE(Texts(m_Log, Core::IMessageLog::kError).empty());
}

TEST_F(ConnectCommandTest, OneEndOfALinkBindsWhileTheOtherFails)
{
    AddParam(m_Model, "from");
    // "to" does exist, but as a string, so its command fails for the type and not for a missing
    // object.
    AddString("to");
    CTarget source;
    CTarget target;
    Command sourceCommand(Objects(), &source, &CTarget::SetSource, "from");
    Command targetCommand(Objects(), &target, &CTarget::SetSource, "to");

    // The two commands share no state: the source bound here stays bound although the next command
    // fails.
    EXPECT_TRUE(sourceCommand.Execute());
    EXPECT_FALSE(targetCommand.Execute());
    EXPECT_EQ(source.m_Sources.size(), 1U);
    EXPECT_TRUE(target.m_Sources.empty());
    EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError),
              Strings{"to: Unknown read only parameter identifier (wrong object type)."});
}

TEST_F(ConnectCommandTest, AFailedLookupWritesOneErrorAtLevelZeroAndCallsNoMember)
{
    CTarget target;
    Command missing(Objects(), &target, &CTarget::SetSource, "missing");
    Command empty(Objects(), &target, &CTarget::SetSource, "");
    // Cleared after both commands are built, so the two messages counted below come from their
    // Execute calls.
    m_Log.Clear();

    EXPECT_FALSE(missing.Execute());
    EXPECT_FALSE(empty.Execute());
    EXPECT_TRUE(target.m_Sources.empty());
    ASSERT_EQ(m_Log.GetMessages().GetCount(), 2);
    // An empty identifier is treated as any unknown one: the message keeps its form with nothing
    // before the colon.
    EXPECT_EQ(Texts(m_Log), (Strings{"missing: Unknown identifier (object does not exist).",
                                     ": Unknown identifier (object does not exist)."}));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(m_Log.GetMessages()[i].m_Type, Core::IMessageLog::kError);
        EXPECT_EQ(m_Log.GetMessages()[i].m_Level, 0U);
    }
}

template <class I>
std::string WrongTypeMessage(IAppObjectsDictionary* objects, CoreUtilities::CMemMessageLog& log)
{
    // Emptied on each call, so the text returned belongs to this lookup alone even though the
    // callers share one log.
    log.Clear();
    EXPECT_EQ(FindAppObject<I>(objects, "plain", true), nullptr);
    const Strings texts = Texts(log);
    // Any count but one comes back as text, for example "(0 messages)", so the caller's comparison
    // fails and shows the count.
    return texts.size() == 1 ? texts[0] : "(" + std::to_string(texts.size()) + " messages)";
}

TEST_F(ConnectCommandTest, AnObjectOfAnotherKindIsReportedWithTheKindWordAskedFor)
{
    namespace Kinds = AppObjectKinds;
    AddPlainObject("plain");
    // The elements of a braced list are evaluated from left to right, and each call copies its
    // message into a string before the next one clears the log.
    const std::pair<std::string, std::string> cases[] = {
        {WrongTypeMessage<Kinds::Param>(Objects(), m_Log), "parameter"},
        {WrongTypeMessage<Kinds::ConstParam>(Objects(), m_Log), "read only parameter"},
        {WrongTypeMessage<Kinds::String>(Objects(), m_Log), "string"},
        {WrongTypeMessage<Kinds::ConstString>(Objects(), m_Log), "read only string"},
        {WrongTypeMessage<Kinds::Curve>(Objects(), m_Log), "curve"},
        {WrongTypeMessage<Kinds::ConstCurve>(Objects(), m_Log), "read only curve"},
        {WrongTypeMessage<Kinds::Surface>(Objects(), m_Log), "surface"},
        {WrongTypeMessage<Kinds::ConstSurface>(Objects(), m_Log), "read only surface"},
        {WrongTypeMessage<Kinds::CustomProperty>(Objects(), m_Log), "custom property"},
        {WrongTypeMessage<Kinds::ConstCustomProperty>(Objects(), m_Log), "read only custom property"},
        {WrongTypeMessage<DataModel::Objects::IConstAction>(Objects(), m_Log), "action"},
        {WrongTypeMessage<Core::IEventProvider>(Objects(), m_Log), "event"},
        {WrongTypeMessage<DataModel::IConstCollection>(Objects(), m_Log), "read only collection"},
    };
    for (const auto& [message, word] : cases)
    {
        // Only the kind word differs between rows: the lookup for a curve must give "plain:
        // Unknown curve identifier (wrong object type).".
        EXPECT_EQ(message, "plain: Unknown " + word + " identifier (wrong object type).");
    }
}

TEST_F(ConnectCommandTest, FindsEachKindUnderItsInterface)
{
    AddParam(m_Model, "param");
    AddString("string");
    m_OwnIds.AddId("event");
    ASSERT_TRUE(m_Model.AddEventProvider("event", std::make_unique<Core::CEventProvider>(), &m_OwnIds));
    for (const char* id : {"curve", "surface", "action"})
    {
        m_OwnIds.AddId(id);
    }
    ASSERT_TRUE(m_Model.AddCurve(
        "curve", std::unique_ptr<SkinModelCurve::Object>(new DataModel::Objects::CCaptureCurve()),
        &m_OwnIds));
    ASSERT_TRUE(m_Model.AddSurface(
        "surface", std::unique_ptr<SkinModelSurface::Object>(new DataModel::Objects::CCaptureSurface()),
        &m_OwnIds));
    ASSERT_TRUE(m_Model.AddAction(
        "action", std::unique_ptr<DataModel::Objects::IConstAction>(new DataModel::Objects::CAction()),
        &m_OwnIds));
    // Drops whatever the registrations logged, so the zero counts below speak for the lookups
    // alone.
    m_Log.Clear();

    // Here the pointer itself is compared: the lookup must return the same interface that the
    // model hands out for writing.
    EXPECT_EQ(FindAppObject<AppObjectKinds::Param>(Objects(), "param", true),
              WritableParam(m_Model, "param"));
    // A single registered object answers for both its writable and its read only interface, so no
    // second registration is needed.
    EXPECT_NE(FindAppObject<AppObjectKinds::ConstParam>(Objects(), "param", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::String>(Objects(), "string", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::ConstString>(Objects(), "string", true), nullptr);
    EXPECT_NE(FindAppObject<Core::IEventProvider>(Objects(), "event", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::Curve>(Objects(), "curve", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::ConstCurve>(Objects(), "curve", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::Surface>(Objects(), "surface", true), nullptr);
    EXPECT_NE(FindAppObject<AppObjectKinds::ConstSurface>(Objects(), "surface", true), nullptr);
    EXPECT_NE(FindAppObject<DataModel::Objects::IConstAction>(Objects(), "action", true), nullptr);
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 0);

    // With the last argument false, both kinds of failure, a wrong type and a missing identifier,
    // still give null but write nothing.
    EXPECT_EQ(FindAppObject<AppObjectKinds::Param>(Objects(), "string", false), nullptr);
    EXPECT_EQ(FindAppObject<AppObjectKinds::Param>(Objects(), "missing", false), nullptr);
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 0);
}

TEST_F(ConnectCommandTest, ALookupWithoutTypeAcceptsAnyObjectAndFailsOnlyWhenItIsMissing)
{
    AddPlainObject("plain");
    AddString("string");
    CTarget target;
    using Named = TConnectByRefWithIdCommand<CTarget, Runtime::IDynamicObject>;
    // Without a fifth argument the member receives the identifier as the name. With one, as in the
    // next line, it receives that text instead: "string" is looked up, "alias" is passed on.
    Named plain(Objects(), &target, &CTarget::SetNamed, "plain");
    Named string(Objects(), &target, &CTarget::SetNamed, "string", "alias");
    Named missing(Objects(), &target, &CTarget::SetNamed, "missing", "other");
    m_Log.Clear();

    EXPECT_TRUE(plain.Execute());
    EXPECT_TRUE(string.Execute());
    EXPECT_FALSE(missing.Execute());
    // "other" is absent because the failed command did not call the member.
    EXPECT_EQ(target.m_Names, (Strings{"plain", "alias"}));
    EXPECT_EQ(target.m_Objects,
              (std::vector<Runtime::IDynamicObject*>{Objects()->Find("plain"), Objects()->Find("string")}));
    // The message names the identifier that was looked up, "missing", and not the alias "other".
    EXPECT_EQ(Texts(m_Log), Strings{"missing: Unknown identifier (object does not exist)."});
}

TEST_F(ConnectCommandTest, CommandsOwnCopiesOfTheirTexts)
{
    AddParam(m_Model, "gain");
    std::string id = "gain";
    std::string name = "alias";
    CTarget target;
    // Built while the strings still hold "gain" and "alias"; the pointers from c_str() are good
    // only until the strings change.
    auto* byRef = new TConnectByRefCommand<CTarget, const ConstParam>(Objects(), &target, &CTarget::SetByRef,
                                                                      id.c_str());
    auto* named = new TConnectByRefWithIdCommand<CTarget, Runtime::IDynamicObject>(
        Objects(), &target, &CTarget::SetNamed, id.c_str(), name.c_str());
    // The new texts are as long as the old ones, so they normally land in the same buffers. A
    // command that had kept the pointer would now look for "xxxx" and pass on "yyyyy".
    id = "xxxx";
    name = "yyyyy";
    // From here on the commands are run and destroyed through their common base, as a queue of
    // mixed commands would hold them.
    std::unique_ptr<Core::TIReturnCommand<bool>> first(byRef);
    std::unique_ptr<Core::TIReturnCommand<bool>> second(named);

    EXPECT_TRUE(first->Execute());
    EXPECT_TRUE(second->Execute());
    EXPECT_EQ(target.m_Sources, std::vector<const ConstParam*>{ReadOnlyParam(m_Model, "gain")});
    EXPECT_EQ(target.m_Names, Strings{"alias"});
}

TEST_F(ConnectCommandTest, TheLogIsAskedForAtEachFailure)
{
    CTarget target;
    Command command(Objects(), &target, &CTarget::SetSource, "missing");
    // With no log set, a failure is silent but Execute still returns false.
    m_Model.SetObjectsMessageLog(nullptr);
    m_Log.Clear();
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 0);

    CoreUtilities::CMemMessageLog later;
    // The command built before this log existed must write to it, so it may not remember the log
    // it found at construction or at its first failure.
    m_Model.SetObjectsMessageLog(&later);
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(Texts(later), Strings{"missing: Unknown identifier (object does not exist)."});
    // The local log is destroyed at the end of this test, before the fixture's model, so the model
    // must stop pointing to it.
    m_Model.SetObjectsMessageLog(&m_Log);
}

TEST_F(ConnectCommandTest, FailingCommandsOfABuildReportInQueueOrderAndTheOthersStillBind)
{
    AddParam(m_Model, "a");
    AddParam(m_Model, "c");
    CTarget target;
    // "b" and "d" were not added, so failures and successes alternate. That shows both that a
    // failure does not end the run and that the errors keep the order of the queue.
    for (const char* id : {"a", "b", "c", "d"})
    {
        m_Factory->AddLinkCommand(new Command(Objects(), &target, &CTarget::SetSource, id));
    }
    m_Log.Clear();

    // One failed command is enough to make the whole build return false, even though "a" and "c"
    // were bound.
    EXPECT_FALSE(m_Factory->BuildModel());
    EXPECT_EQ(target.m_Sources,
              (std::vector<const ConstParam*>{ReadOnlyParam(m_Model, "a"), ReadOnlyParam(m_Model, "c")}));
    EXPECT_EQ(Texts(m_Log, Core::IMessageLog::kError),
              (Strings{"b: Unknown identifier (object does not exist).",
                       "d: Unknown identifier (object does not exist)."}));
}

// What one binder answers for an identifier: "found", or the one message it logged.
template <class I>
std::string Lookup(IAppObjectsDictionary* objects, CoreUtilities::CMemMessageLog& log, const char* id)
{
    // Cleared per call, since the result is judged by the messages this one lookup leaves.
    log.Clear();
    const bool found = FindAppObject<I>(objects, id, true) != nullptr;
    const Strings texts = Texts(log);
    if (found)
    {
        // A successful lookup must be silent; the second text matches no expected answer, so a
        // stray message fails the test.
        return texts.empty() ? "found" : "found, and logged";
    }
    return texts.size() == 1 ? texts[0] : "(" + std::to_string(texts.size()) + " messages)";
}

TEST_F(ConnectCommandTest, EachBinderAcceptsItsOwnKindsAndNamesItsKindOtherwise)
{
    namespace Kinds = AppObjectKinds;
    using Action = DataModel::Objects::IConstAction;
    using ParamInfo = DataModel::Objects::IConstParamInfo;
    // The identifiers the binders ask the objects for.
    EXPECT_STREQ(TAppObjectKind<Kinds::Param>::kInterfaceId, "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}");
    // EXPECT_STREQ compares case as well, so even a changed letter case in one of these texts
    // fails.
    EXPECT_STREQ(TAppObjectKind<Kinds::ConstString>::kInterfaceId, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}");
    EXPECT_STREQ(TAppObjectKind<Kinds::ConstCurve>::kInterfaceId, "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}");
    EXPECT_STREQ(TAppObjectKind<Kinds::ConstSurface>::kInterfaceId, "{72BCFC64-1048-4321-BA13-3A56808BD2F3}");
    EXPECT_STREQ(TAppObjectKind<ParamInfo>::kInterfaceId, "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}");

    // A parameter's information is an object of its own, under the parameter's ".info".
    m_OwnIds.AddId("param.info");
    // Adding the parameter makes "param.info" available too, which is why that identifier had to
    // be listed beforehand.
    AddParam(m_Model, "param");
    AddString("string");
    for (const char* id : {"curve", "surface", "action"})
    {
        m_OwnIds.AddId(id);
    }
    ASSERT_TRUE(m_Model.AddCurve(
        "curve", std::unique_ptr<SkinModelCurve::Object>(new DataModel::Objects::CCaptureCurve()),
        &m_OwnIds));
    ASSERT_TRUE(m_Model.AddSurface(
        "surface", std::unique_ptr<SkinModelSurface::Object>(new DataModel::Objects::CCaptureSurface()),
        &m_OwnIds));
    ASSERT_TRUE(
        m_Model.AddAction("action", std::unique_ptr<Action>(new DataModel::Objects::CAction()), &m_OwnIds));

    // Rows: the object in the dictionary; columns: the eight binders, in the order of kWords.
    const char* const kWords[] = {"parameter",         "read only parameter", "string", "read only string",
                                  "read only curve",   "read only surface",   "action", "parameter info"};
    // The order of these calls must match kWords and the m_Found lists, because the loop below
    // pairs all three by index. A new binder has to be added to each of them at the same position.
    const auto row = [&](const char* id)
    {
        return std::vector<std::string>{
            Lookup<Kinds::Param>(Objects(), m_Log, id),        Lookup<Kinds::ConstParam>(Objects(), m_Log, id),
            Lookup<Kinds::String>(Objects(), m_Log, id),       Lookup<Kinds::ConstString>(Objects(), m_Log, id),
            Lookup<Kinds::ConstCurve>(Objects(), m_Log, id),   Lookup<Kinds::ConstSurface>(Objects(), m_Log, id),
            Lookup<Action>(Objects(), m_Log, id),              Lookup<ParamInfo>(Objects(), m_Log, id)};
    };
    // The parameter and the string are each found by two binders, writable and read only. The
    // curve and the surface show one hit, since only their read only binders have a column here.
    const struct
    {
        const char* m_Id;
        std::vector<bool> m_Found;
    } cases[] = {
        {"param", {true, true, false, false, false, false, false, false}},
        {"param.info", {false, false, false, false, false, false, false, true}},
        {"string", {false, false, true, true, false, false, false, false}},
        {"curve", {false, false, false, false, true, false, false, false}},
        {"surface", {false, false, false, false, false, true, false, false}},
        {"action", {false, false, false, false, false, false, true, false}},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::string> answers = row(c.m_Id);
        for (std::size_t i = 0; i < answers.size(); ++i)
        {
            // For "curve" in column 2 this gives "curve: Unknown string identifier (wrong object
            // type).": the word names the kind asked for, not the kind found.
            const std::string wrongType =
                std::string(c.m_Id) + ": Unknown " + kWords[i] + " identifier (wrong object type).";
            EXPECT_EQ(answers[i], c.m_Found[i] ? "found" : wrongType) << c.m_Id << " as " << kWords[i];
        }
    }
    // For a missing object the message has no kind word, so one text fits all eight binders.
    for (const std::string& answer : row("none"))
    {
        EXPECT_EQ(answer, "none: Unknown identifier (object does not exist).");
    }

    // Without a log, or without report, the same answers in silence.
    m_Log.Clear();
    EXPECT_EQ(FindAppObject<ParamInfo>(Objects(), "string", false), nullptr);
    EXPECT_NE(FindAppObject<ParamInfo>(Objects(), "param.info", false), nullptr);
    m_Model.SetObjectsMessageLog(nullptr);
    // Reporting is asked for here, but there is no log to write to: the wrong type still gives
    // null and the registered action below is still found.
    EXPECT_EQ(FindAppObject<Kinds::Param>(Objects(), "string", true), nullptr);
    EXPECT_EQ(FindAppObject<Action>(Objects(), "none", true), nullptr);
    EXPECT_NE(FindAppObject<Action>(Objects(), "action", true), nullptr);
    // Put back before the count. The log was emptied before the unreported lookups, so zero covers
    // those; the lookups without a log are checked only for their results.
    m_Model.SetObjectsMessageLog(&m_Log);
    EXPECT_EQ(m_Log.GetMessages().GetCount(), 0);
}

// An element without its identifier attribute binds to nothing, not even to an object registered
// under the empty identifier, and the message has nothing before its colon.
TEST_F(ConnectCommandTest, AnAbsentIdentifierFindsNothingEvenBesideAnEmptyOne)
{
    AddPlainObject("");
    // Makes sure the empty identifier really can be found. Otherwise the failures below would not
    // show that null is kept apart from "".
    ASSERT_NE(Objects()->Find(""), nullptr);
    CTarget target;
    using Named = TConnectByRefWithIdCommand<CTarget, Runtime::IDynamicObject>;
    Named absent(Objects(), &target, &CTarget::SetNamed, nullptr);
    m_Log.Clear();

    EXPECT_FALSE(absent.Execute());
    // The direct lookup refuses null as the command does and adds the second of the two equal
    // messages expected below.
    EXPECT_EQ(FindAppObject<Runtime::IDynamicObject>(Objects(), nullptr, true), nullptr);
    EXPECT_TRUE(target.m_Objects.empty());
    EXPECT_EQ(Texts(m_Log), (Strings{": Unknown identifier (object does not exist).",
                                     ": Unknown identifier (object does not exist)."}));
}

} // namespace
} // namespace SkinModelFactoryTest
