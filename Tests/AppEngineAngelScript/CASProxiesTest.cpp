/*
 * Publishes proxies of model objects to scripts, runs small script functions and compares the
 * script's globals with the state of the model. A proxy is created in the fixture's arena,
 * published under a script declaration and only then used in a build, because the compiler must
 * know the name. Disconnecting a proxy cuts it off from its object: scripts that use it get a
 * "Dead object access" exception, while direct calls from C++ return a neutral value. Events and
 * collections also work in the other direction, where a change in the model calls script functions
 * or resizes the proxy.
 */
#include "ASProxyFixture.h"

#include "DataModel/ModelValueTestDoubles.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/GenericPropertyValueWrapper.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/TStaticFactory.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"
#include "Support/CHangGuard.h"
#include "Support/CSteppingScriptClock.h"

#include <angelscript/scriptdictionary.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// An explicit instantiation emits the static members of the template for this value type, which
// merely using the type elsewhere would not do.
template struct Morvane::Runtime::TStaticFactory<ModelValueTest::CNumberValue,
                                                 Morvane::DataModel::Objects::IDynamicPropertyValue>;

using namespace Morvane::AppEngineAngelScript;
namespace Objects = Morvane::DataModel::Objects;

namespace Morvane::Tests
{
namespace
{

// f(x) = slope * x.
class CLine : public Math::IFunction
{
public:
    explicit CLine(double slope) : m_Slope(slope) {}
    double GetValue(double x) const override { return m_Slope * x; }
    // The clone is a separate object with the same slope, so a test can tell a copy from the
    // original by address while both compute the same values.
    IFunction* Clone() const override { return new CLine(m_Slope); }
    const char* GetClassId() const override { return "{5A0E2C61-0B7D-4C1F-9A53-2F1D6C8E7B40}"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    double m_Slope;
};

// f(x, y) = x + 10 y.
class CPlane : public Math::IBinaryFunction
{
public:
    // The unequal weights reveal swapped arguments: (0.2, 0.4) gives 4.2, the reverse order 2.4.
    double GetValue(double x, double y) const override { return x + 10 * y; }
    IBinaryFunction* Clone() const override { return new CPlane(); }
    const char* GetClassId() const override { return "{7C3B9E12-4D6A-4F80-B1E5-93A2C0D47F18}"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

Objects::CCaptureParam UnboundedParam()
{
    Objects::CCaptureParam param;
    // Infinite bounds let the setter take any result of the arithmetic under test, including the
    // infinity from a division by zero.
    param.GetInfo().SetMin(-std::numeric_limits<double>::infinity());
    param.GetInfo().SetMax(std::numeric_limits<double>::infinity());
    return param;
}

// Covers assignment, increment, the four operators and bool conversion on a live parameter, then
// the same kind of access on a disconnected one.
TEST_F(ASProxyTest, ParamArithmeticAndAssignmentGoThroughTheSetter)
{
    Objects::CCaptureParam param = UnboundedParam();
    Objects::CCaptureParam dead = UnboundedParam();
    // A value other than zero shows later that neither "gone = 1" nor "gone += 1" reached the
    // parameter.
    dead.SetValue(8);
    Publish("Mv::Param p", m_Arena->Create<CASCaptureParamProxy>(0, &param));
    auto* deadProxy = m_Arena->Create<CASCaptureParamProxy>(0, &dead);
    Publish("Mv::Param gone", deadProxy);
    // Disconnected after publishing, so the script still compiles against the global and fails
    // when it uses it.
    deadProxy->Disconnect();
    // Starting at 3.5, the increment gives 4.5 and yields the proxy itself and not a number; true
    // and false store 1 and 0. From 8 the results are 10, 7, 16 and 2, and dividing by zero leaves
    // infinity in the parameter without ending the script.
    ASSERT_TRUE(Build(R"(
        double afterAssign, afterInc, afterTrue, afterFalse, sum, difference, product, quotient;
        bool incYieldsObject;
        void arithmetic()
        {
            p = 3.5; afterAssign = p;
            incYieldsObject = (p++) is p; afterInc = p;
            p = true; afterTrue = p;
            p = false; afterFalse = p;
            p = 8;
            sum = p + 2; difference = p - 1; product = p * 2; quotient = p / 4;
            p /= 0;
        }
        double deadRead = -1;
        void deadUse() { try { gone = 1; } catch {} try { gone += 1; } catch {} deadRead = gone; })"))
        << Messages();
    ASSERT_TRUE(Run("arithmetic")) << m_LastException;
    EXPECT_EQ(*Global<double>("afterAssign"), 3.5);
    EXPECT_TRUE(*Global<bool>("incYieldsObject"));
    EXPECT_EQ(*Global<double>("afterInc"), 4.5);
    EXPECT_EQ(*Global<double>("afterTrue"), 1.0);
    EXPECT_EQ(*Global<double>("afterFalse"), 0.0);
    EXPECT_EQ(*Global<double>("sum"), 10.0);
    EXPECT_EQ(*Global<double>("difference"), 7.0);
    EXPECT_EQ(*Global<double>("product"), 16.0);
    EXPECT_EQ(*Global<double>("quotient"), 2.0);
    EXPECT_TRUE(std::isinf(param.GetValue()));
    // The two writes are caught inside the script, so it is the unguarded read at the end that
    // makes the run fail.
    EXPECT_FALSE(Run("deadUse"));
    EXPECT_EQ(m_LastException, "Dead object access");
    // The exception strikes before the assignment to deadRead, which keeps its initial -1.
    EXPECT_EQ(*Global<double>("deadRead"), -1);
    EXPECT_EQ(dead.GetValue(), 8);
    EXPECT_EQ(deadProxy->Read(), 0);
}

// Mixes writable and read-only string proxies with script strings, and lets a dead operand take
// part in a concatenation.
TEST_F(ASProxyTest, StringsConcatenateAssignAndAppend)
{
    Objects::CCaptureString a;
    Objects::CCaptureString b;
    Objects::CCaptureString gone;
    a.SetValue("ab");
    b.SetValue("cd");
    gone.SetValue("zz");
    Publish("Mv::String a", m_Arena->Create<CASCaptureStringProxy>(0, &a));
    Publish("Mv::ConstString b", m_Arena->Create<CASConstCaptureStringProxy>(0, &b));
    auto* deadProxy = m_Arena->Create<CASConstCaptureStringProxy>(0, &gone);
    Publish("Mv::ConstString gone", deadProxy);
    deadProxy->Disconnect();
    // With "ab" and "cd" the first two results are "abcd" and "abx". Then a is overwritten with
    // "cd" and appended to twice, which ends in "cd!cd".
    ASSERT_TRUE(Build(R"(
        string joined, withText, withDead;
        bool caught = false;
        void texts() { joined = a + b; withText = a + "x"; a = b; a += "!"; a += b; }
        void dead() { try { withDead = b + gone; } catch { caught = true; } }
        void deadUncaught() { string s = b + gone; })"))
        << Messages();
    ASSERT_TRUE(Run("texts")) << m_LastException;
    EXPECT_EQ(*Global<std::string>("joined"), "abcd");
    EXPECT_EQ(*Global<std::string>("withText"), "abx");
    EXPECT_STREQ(a.GetValue(), "cd!cd");
    ASSERT_TRUE(Run("dead"));
    EXPECT_TRUE(*Global<bool>("caught"));
    // Without a try block the same expression ends the run, which makes the exception text
    // available for the check below.
    EXPECT_FALSE(Run("deadUncaught"));
    EXPECT_EQ(m_LastException, "Dead object access");
    // Outside a script the dead side contributes "" and nothing is raised.
    auto* live = m_Arena->Create<CASConstCaptureStringProxy>(0, &b);
    // The live proxy is the left operand and the dead one the right, so the result is "cd" with
    // nothing added.
    EXPECT_EQ(live->Add(*deadProxy), "cd");
    EXPECT_STREQ(gone.GetValue(), "zz");
}

// Calls function proxies like functions and assigns one curve to another.
TEST_F(ASProxyTest, CurvesAndSurfacesEvaluateAndCopyFunctions)
{
    Objects::CCaptureCurve curve;
    Objects::CCaptureCurve other;
    Objects::CCaptureSurface surface;
    curve.SetValue(CLine(2));
    other.SetValue(CLine(6));
    surface.SetValue(CPlane());
    Publish("Mv::Curve c", m_Arena->Create<CASCaptureCurveProxy>(0, &curve));
    Publish("Mv::ConstCurve o", m_Arena->Create<CASConstCaptureCurveProxy>(0, &other));
    Publish("Mv::ConstSurface s", m_Arena->Create<CASConstCaptureSurfaceProxy>(0, &surface));
    // The curve of slope 2 gives 1 at 0.5; after "c = o" it has slope 6 and gives 3.
    ASSERT_TRUE(Build(R"(
        double atHalf, onSurface, afterCopy;
        void functions() { atHalf = c(0.5); onSurface = s(0.2, 0.4); c = o; afterCopy = c(0.5); })"))
        << Messages();
    ASSERT_TRUE(Run("functions")) << m_LastException;
    EXPECT_EQ(*Global<double>("atHalf"), 1.0);
    // Compared with tolerance because 0.2 + 10 * 0.4 is not exact in binary floating point, unlike
    // the curve values.
    EXPECT_DOUBLE_EQ(*Global<double>("onSurface"), 4.2);
    EXPECT_EQ(*Global<double>("afterCopy"), 3.0);
    // Equal values at different addresses: the assignment copied the function, so the curves do
    // not share one object.
    EXPECT_NE(&curve.GetValue(), &other.GetValue());
}

// Proxies of custom properties are made from a dynamic object around the property and not from the
// property itself, so this fixture adds the wrapper and the context it needs.
class ASPropertyProxyTest : public ASProxyTest
{
protected:
    std::unique_ptr<Runtime::IDynamicObject> PropertyObject(Objects::CCaptureCustomProperty& property)
    {
        // The caller owns the wrapper, while the proxy is handed its raw pointer; a test has to
        // keep the unique_ptr for as long as its scripts run.
        return std::unique_ptr<Runtime::IDynamicObject>(
            CreateCustomPropertyDynamicObject(&m_Context, &property, false, 0));
    }
    ModelDynamicObjectContext m_Context;
};

TEST_F(ASPropertyProxyTest, ValuesGoThroughScriptDictionariesAndCurvesBecomeWrappers)
{
    Objects::CCaptureCustomProperty source;
    Objects::CCaptureCustomProperty target;
    Objects::CCaptureCustomProperty fromCurve;
    Objects::CCaptureCurve curve;
    source.SetValue(ModelValueTest::CNumberValue(42));
    curve.SetValue(CLine(4));
    const auto sourceObject = PropertyObject(source);
    const auto targetObject = PropertyObject(target);
    const auto curveTargetObject = PropertyObject(fromCurve);
    Publish("Mv::ConstProperty source",
            m_Arena->Create<CASConstCaptureCustomPropertyProxy>(0, sourceObject.get()));
    Publish("Mv::Property target", m_Arena->Create<CASCaptureCustomPropertyProxy>(0, targetObject.get()));
    Publish("Mv::Property fromCurve",
            m_Arena->Create<CASCaptureCustomPropertyProxy>(0, curveTargetObject.get()));
    Publish("Mv::ConstCurve curve", m_Arena->Create<CASConstCaptureCurveProxy>(0, &curve));
    // The number 42 travels from source into a script dictionary and from there into target. The
    // last statement stores a curve in a property, which needs the function wrapped as a property
    // value.
    ASSERT_TRUE(Build(R"(
        bool saved, loaded;
        void transfer() { dictionary d; saved = source.SaveTo(d); loaded = target.LoadFrom(d); fromCurve = curve; })"))
        << Messages();
    ASSERT_TRUE(Run("transfer")) << m_LastException;
    EXPECT_TRUE(*Global<bool>("saved"));
    EXPECT_TRUE(*Global<bool>("loaded"));
    EXPECT_TRUE(target.GetValue().IsEqual(ModelValueTest::CNumberValue(42)));
    // GetInterface returns an untyped pointer, so the cast has to name the same interface as the
    // GUID. The function is dereferenced after both null checks.
    const auto* function = static_cast<const Math::IFunction*>(
        fromCurve.GetValue().GetInterface(Runtime::TypeIds::Math::IFunction::GUID));
    ASSERT_NE(fromCurve.GetValue().GetInterface(
                  Runtime::TypeIds::DataModel::Objects::GenericPropertyValueWrapper_IFunction::GUID),
              nullptr);
    ASSERT_NE(function, nullptr);
    // The wrapper holds a copy and not the curve's own function; with slope 4 it gives 2 at 0.5.
    EXPECT_NE(function, &curve.GetValue());
    EXPECT_EQ(function->GetValue(0.5), 2.0);
}

TEST_F(ASPropertyProxyTest, AMissingInterfaceIsADeadObject)
{
    Objects::CCaptureCustomProperty property;
    Objects::CCaptureCurve curve;
    property.SetValue(ModelValueTest::CNumberValue(7));
    curve.SetValue(CLine(1));
    // A read-only view has no writable interface to set.
    const std::unique_ptr<Runtime::IDynamicObject> readOnly(
        CreateConstCustomPropertyDynamicObject(&m_Context, &property, false, 0));
    // The proxy is of the writable kind and the script compiles, but the object behind it offers
    // no interface to write through. That is noticed at the assignment and reported like a dead
    // object.
    Publish("Mv::Property p", m_Arena->Create<CASCaptureCustomPropertyProxy>(0, readOnly.get()));
    Publish("Mv::ConstCurve curve", m_Arena->Create<CASConstCaptureCurveProxy>(0, &curve));
    ASSERT_TRUE(Build("void assign() { p = curve; }")) << Messages();
    EXPECT_FALSE(Run("assign"));
    EXPECT_EQ(m_LastException, "Dead object access");
    // The property still holds its 7, so the failed assignment changed nothing.
    EXPECT_TRUE(property.GetValue().IsEqual(ModelValueTest::CNumberValue(7)));
}

TEST_F(ASProxyTest, AnActionRunsItsCommandOncePerCall)
{
    int runs = 0;
    struct CCounter
    {
        int* m_Runs;
        void Run() { ++*m_Runs; }
    } counter{&runs};
    Objects::CAction action(new Core::TCommand<CCounter>(&counter, &CCounter::Run), true);
    // Both actions count into the same variable, so a call that slipped through the dead proxy
    // would raise runs to 2.
    Objects::CAction deadAction(new Core::TCommand<CCounter>(&counter, &CCounter::Run), true);
    Publish("Mv::Action a", m_Arena->Create<CASConstActionProxy>(0, &action));
    auto* deadProxy = m_Arena->Create<CASConstActionProxy>(0, &deadAction);
    Publish("Mv::Action gone", deadProxy);
    deadProxy->Disconnect();
    ASSERT_TRUE(Build("void run() { a(); } void runDead() { gone(); }")) << Messages();
    ASSERT_TRUE(Run("run")) << m_LastException;
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Run("runDead"));
    EXPECT_EQ(m_LastException, "Dead object access");
    EXPECT_EQ(runs, 1);
}

// Connects a provider in C++ with the event e in scripts. Tests can fire it from outside, through
// m_Provider.Notify, or from within a running script, through the global function notify.
class ASEventProxyTest : public ASProxyTest
{
protected:
    void SetUp() override
    {
        ASProxyTest::SetUp();
        m_Proxy = m_Arena->Create<CASEventProviderProxy>(0, &m_Provider);
        Publish("Mv::Event e", m_Proxy);
        // A model change made by a script: the provider notifies while that script runs.
        using namespace AngelScript;
        // ASGLOBAL binds the method to this one provider, so scripts call it as a function without
        // an object. The asMETHOD macro expands to unqualified AngelScript names, hence the using
        // directive above.
        ASSERT_GE(m_Engine.GetScriptEngine()->RegisterGlobalFunction(
                      "void notify()", asMETHOD(Core::CEventProvider, Notify),
                      AngelScript::asCALL_THISCALL_ASGLOBAL, &m_Provider),
                  0);
    }
    // Dereferences the global directly, so the name must be that of an int declared in the script
    // just built.
    int Count(const char* name) { return *Global<int>(name); }

    Core::CEventProvider m_Provider;
    CASEventProviderProxy* m_Proxy = nullptr;
};

// Adding a function twice makes two entries, and one removal takes away one of them.
TEST_F(ASEventProxyTest, CallbacksAreCountedEntriesRemovedFromTheLatest)
{
    // The function fire does no more than reset the two counters; the notification itself comes
    // from C++ after it.
    ASSERT_TRUE(Build(R"(
        int runs = 0, others = 0;
        void onEvent() { ++runs; }
        void other() { ++others; }
        void addTwice() { e += onEvent; e += onEvent; }
        void removeOnce() { e -= onEvent; }
        void removeUnknown() { e -= other; }
        void fire() { runs = 0; others = 0; })"))
        << Messages();
    ASSERT_TRUE(Run("addTwice")) << m_LastException;
    // A user's change: no script runs while the provider notifies.
    m_Provider.Notify();
    EXPECT_EQ(Count("runs"), 2);
    ASSERT_TRUE(Run("removeUnknown"));
    ASSERT_TRUE(Run("fire"));
    m_Provider.Notify();
    // Removing a function that was never added is neither an error nor a change, so both entries
    // still run.
    EXPECT_EQ(Count("runs"), 2);
    ASSERT_TRUE(Run("removeOnce"));
    ASSERT_TRUE(Run("fire"));
    m_Provider.Notify();
    EXPECT_EQ(Count("runs"), 1);
    EXPECT_EQ(Count("others"), 0);
    EXPECT_EQ(m_Proxy->GetCallbackCount(), 1);
}

// The event is fired in the middle of a script function, and the callback has to run to its end
// before that function goes on.
TEST_F(ASEventProxyTest, CallbacksRunNestedInTheScriptThatFiresTheEvent)
{
    // The variable depth is 1 only while notify runs. A callback put off until the script had
    // finished would record 0, and after shows that the script resumed.
    ASSERT_TRUE(Build(R"(
        int depth = 0, seenDepth = -1, after = 0;
        void onEvent() { seenDepth = depth; }
        void change() { e += onEvent; depth = 1; notify(); depth = 0; after = 1; })"))
        << Messages();
    ASSERT_TRUE(Run("change")) << m_LastException;
    EXPECT_EQ(Count("seenDepth"), 1);
    EXPECT_EQ(Count("after"), 1);
}

// A skin's callback that never ends is stopped like any run, whether a user's change or a script
// fired the event; the script that fired it stops with it.
TEST_F(ASEventProxyTest, ACallbackThatNeverEndsIsStoppedOnceWithTheScriptThatFiredIt)
{
    CSteppingScriptClock clock(100);
    CHangGuard guard("an event callback budget test");
    {
        // These runs must end, however long a loaded machine takes.
        const auto frozen = clock.Frozen();
        ASSERT_TRUE(Build(R"(
            int after = 0;
            void spin() { while (true) {} }
            void install() { e += spin; }
            void change() { notify(); after = 1; })"))
            << Messages();
        ASSERT_TRUE(Run("install")) << m_LastException;
    }
    // Attached after the setup runs, so the log receives what the endless callbacks cause.
    m_Engine.SetMessageLog(&m_Log);
    const std::string stopped = std::string(AngelScriptEngine::CASEngine::kRanTooLongText) + " in test(";

    m_Log.Clear();
    // No script is active here, so the callback is a run of its own and is stopped as such.
    m_Provider.Notify();
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the expected message.
    EXPECT_EQ(Messages().rfind("0|" + stopped, 0), 0u) << Messages();
    EXPECT_EQ(m_Log.GetMessagesCount(), 1) << Messages();

    m_Log.Clear();
    // Now the callback is nested in the script that fired the event. Stopping it fails the outer
    // run as well: after stays 0, and the stop is logged once and not once for each level.
    EXPECT_FALSE(m_Engine.ExecuteString("change();", nullptr));
    EXPECT_EQ(Messages().rfind("0|" + stopped, 0), 0u) << Messages();
    EXPECT_EQ(m_Log.GetMessagesCount(), 1) << Messages();
    EXPECT_EQ(Count("after"), 0);
    // Detaches the log again, so nothing that follows in the teardown writes to it.
    m_Engine.SetMessageLog(nullptr);
}

// Two delegates of the same method count as different when their objects differ, whereas a plain
// function is recognised even when it comes wrapped in a new CallbackFunc.
TEST_F(ASEventProxyTest, DelegatesDifferByObjectPlainFunctionsByDeclaration)
{
    ASSERT_TRUE(Build(R"(
        int runs = 0;
        class Listener { int own = 0; void on() { ++own; ++runs; } }
        Listener first, second;
        void plain() { ++runs; }
        void addDelegates() { e += Mv::CallbackFunc(first.on); e += Mv::CallbackFunc(second.on); }
        void removeFirst() { e -= Mv::CallbackFunc(first.on); }
        void plainTwiceRemoveOnce() { e += plain; e -= Mv::CallbackFunc(plain); }
        int firstRuns() { return first.own; }
        int secondRuns() { return second.own; })"))
        << Messages();
    ASSERT_TRUE(Run("addDelegates")) << m_LastException;
    ASSERT_TRUE(Run("removeFirst")) << m_LastException;
    m_Provider.Notify();
    // Removing first.on leaves second.on in the list, so one notification makes one run.
    EXPECT_EQ(Count("runs"), 1);
    EXPECT_EQ(m_Proxy->GetCallbackCount(), 1);
    ASSERT_TRUE(Run("plainTwiceRemoveOnce")) << m_LastException;
    // The plain function was added and removed again through the other spelling, so what remains
    // is the entry of second.
    EXPECT_EQ(m_Proxy->GetCallbackCount(), 1);
}

TEST_F(ASEventProxyTest, ACallbackChangingTheListAffectsTheNextDispatch)
{
    // The list starts as once, once. The first run removes the later entry and appends added,
    // which leaves once, added. In the second dispatch once removes itself and appends added
    // again, while the added already present runs for the first time.
    ASSERT_TRUE(Build(R"(
        int selfRuns = 0, addedRuns = 0;
        void added() { ++addedRuns; }
        void once() { ++selfRuns; e -= once; e += added; }
        void install() { e += once; e += once; })"))
        << Messages();
    ASSERT_TRUE(Run("install")) << m_LastException;
    m_Provider.Notify();
    // The first run removed the later entry: the dispatch does not reach it.
    EXPECT_EQ(Count("selfRuns"), 1);
    // An entry appended during a dispatch waits for the next one.
    EXPECT_EQ(Count("addedRuns"), 0);
    m_Provider.Notify();
    EXPECT_EQ(Count("selfRuns"), 2);
    EXPECT_EQ(Count("addedRuns"), 1);
}

// A collection item factory that records what happens to its items and what the script proxy of the
// collection holds at that moment.
class CRecordingItems : public AppEngine::ISkinCollectionItemFactory
{
public:
    explicit CRecordingItems(std::vector<std::string>& journal) : m_Journal(journal) {}
    int GetCount() const override { return m_Count; }
    void BeginResize(int delta) override { m_Count += delta > 0 ? delta : 0; }
    bool CreateItem(int index, const Containers::CNamedAttributes&) override
    {
        m_Journal.push_back("create " + std::to_string(index));
        return true;
    }
    bool PreCompileItem(int, const Containers::CNamedAttributes&) override { return true; }
    void DestroyItem(int index) override
    {
        // Notes how many elements the proxy still has when an item is destroyed, which shows who
        // goes first. The value -1 stands for a moment without a proxy.
        m_Journal.push_back("destroy " + std::to_string(index) + " with elements " +
                            std::to_string(m_Proxy == nullptr ? -1 : m_Proxy->GetElementCount()));
    }
    AppEngine::ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void EndResize(int delta) override { m_Count += delta < 0 ? delta : 0; }

    CASCollectionProxy* m_Proxy = nullptr;

private:
    std::vector<std::string>& m_Journal;
    int m_Count = 0;
};

// Joins a real collection, its recording item factory and a collection proxy. Element roots are
// not created automatically here; a test builds those it needs with BuildElement.
class ASCollectionProxyTest : public ASProxyTest
{
protected:
    void SetUp() override
    {
        ASProxyTest::SetUp();
        m_Items = new CRecordingItems(m_Journal);
        m_Collection.SetItemFactory(m_Items);
        // The three items exist before the proxy does, so the proxy did not see this change and is
        // told its element count separately below.
        m_Collection.SetCount(3);
        m_Proxy = m_Arena->Create<CASCollectionProxy>(0, &m_Collection, 1, &m_EndUpdate, &m_BeginUpdate);
        m_Items->m_Proxy = m_Proxy;
        m_Proxy->SetElementCount(3);
        // The collection type must be registered before a global of that type can be published.
        ASSERT_TRUE(CASCollectionProxy::Register(m_Engine.GetScriptEngine(), "Knobs", "Mv", "Param"));
        Publish("Mv::Knobs knobs", m_Proxy);
    }

    // The element's root, as the application engine builds it.
    void BuildElement(int index)
    {
        // An element has an arena of its own, and its root is created in that arena, so removing
        // the element takes its proxies along without touching the others. Until this is done,
        // indexing the element raises an exception.
        CASProxyArena* element = m_Proxy->GetElementArena(index);
        element->SetInitialized(true);
        element->SetRoot(element->Create<CASCaptureParamProxy>(0, &m_Params[index]));
    }

    void TearDown() override
    {
        // The collection outlives the arena here and destroys its items at the end.
        m_Items->m_Proxy = nullptr;
        ASProxyTest::TearDown();
    }

    // Declared before the collection and therefore destroyed after it, since the items write to
    // the journal while they are destroyed.
    std::vector<std::string> m_Journal;
    Objects::CCaptureParam m_Params[3];
    AppEngine::CSkinCollection m_Collection{"knobs"};
    CRecordingItems* m_Items = nullptr;
    CASCollectionProxy* m_Proxy = nullptr;
    struct CUpdate
    {
        std::vector<std::string>* m_Journal;
        const char* m_Text;
        void Run() { m_Journal->push_back(m_Text); }
    } m_Begin{&m_Journal, "begin update"}, m_End{&m_Journal, "end update"};
    Core::TCommand<CUpdate> m_BeginUpdate{&m_Begin, &CUpdate::Run};
    Core::TCommand<CUpdate> m_EndUpdate{&m_End, &CUpdate::Run};
};

TEST_F(ASCollectionProxyTest, IndexingReachesBuiltElementsAndRaisesOtherwise)
{
    // Element 1 is left out on purpose, which gives one index that is in range but not built.
    BuildElement(0);
    BuildElement(2);
    // Index 5 lies beyond the three elements and index 1 has no root; the two cases raise
    // different texts. After both were caught, writing to element 2 still works.
    ASSERT_TRUE(Build(R"(
        bool outOfBounds = false, uninitialized = false;
        bool sameObject = false;
        void probe()
        {
            try { knobs[5] = 1; } catch { outOfBounds = true; }
            try { knobs[1] = 1; } catch { uninitialized = true; }
            knobs[2] = 0.5;
        }
        void bounds() { knobs[5] = 1; }
        void uninit() { knobs[1] = 1; })"))
        << Messages();
    m_Params[2].GetInfo().SetMax(1);
    ASSERT_TRUE(Run("probe")) << m_LastException;
    EXPECT_TRUE(*Global<bool>("outOfBounds"));
    EXPECT_TRUE(*Global<bool>("uninitialized"));
    EXPECT_EQ(m_Params[2].GetValue(), 0.5);
    // The functions without a try block repeat the two failures, so that the text of the exception
    // can be compared.
    EXPECT_FALSE(Run("bounds"));
    EXPECT_EQ(m_LastException, "Index out of bounds");
    EXPECT_FALSE(Run("uninit"));
    EXPECT_EQ(m_LastException, "Uninitialized element at Index");
}

TEST_F(ASCollectionProxyTest, ShrinkingKillsElementsBeforeTheItemsGo)
{
    for (int index = 0; index < 3; ++index)
    {
        BuildElement(index);
    }
    // The bound admits the 4 that the script tries to write, so the 0 found afterwards is due to
    // the dead proxy and not to the range.
    m_Params[2].GetInfo().SetMax(10);
    // The handle in kept refers to the element's parameter proxy beyond the shrinking, which is
    // what lets the script touch a dead object.
    ASSERT_TRUE(Build(R"(
        Mv::Param@ kept;
        void keep() { @kept = @knobs[2]; }
        void use() { kept = 4; }
        void drop() { @kept = null; })"))
        << Messages();
    ASSERT_TRUE(Run("keep")) << m_LastException;
    // Drops the entries from creating the items, leaving those of the shrink.
    m_Journal.clear();
    m_Collection.SetCount(1);
    // Going from 3 to 1, the proxy reports one element already when the first item is destroyed.
    // Scripts can thus no longer reach an item by index while it is going away, and the two update
    // commands enclose the whole change.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"begin update", "destroy 1 with elements 1",
                                                   "destroy 2 with elements 1", "end update"}));
    EXPECT_FALSE(Run("use"));
    EXPECT_EQ(m_LastException, "Dead object access");
    EXPECT_EQ(m_Params[2].GetValue(), 0);
    // The script gives up its handle to the dead proxy before the collection proxy is
    // disconnected.
    ASSERT_TRUE(Run("drop"));
    m_Proxy->Disconnect();
    EXPECT_EQ(m_Proxy->GetElementCount(), 0);
    ASSERT_TRUE(Build("void index() { knobs[0] = 1; }")) << Messages();
    EXPECT_FALSE(Run("index"));
    // Disconnecting empties the proxy, so even index 0 counts as out of bounds and the message is
    // not the one for a dead object.
    EXPECT_EQ(m_LastException, "Index out of bounds");
}

} // namespace
} // namespace Morvane::Tests
