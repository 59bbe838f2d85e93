/*
 * Runs scripts against proxies of native objects and checks how those objects are sorted into
 * kinds, which methods their script types carry and how long the arena holding the proxies lives.
 * The kind tests need no script engine. The engine tests create a proxy in m_Arena, publish it as
 * a script global, build a script that refers to it by name and then run its functions, in that
 * order. Script handles count on the arena, so one handle keeps the whole arena in memory.
 */
#include "ASProxyFixture.h"

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Support/FakeCollection.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Morvane::AppEngineAngelScript;
using Morvane::Runtime::CDynamicObject;
using Morvane::Runtime::IDynamicObject;

namespace Morvane::Tests
{
namespace
{

constexpr const char* kEventProviderId = "{BC06277B-720E-490E-A863-C52138618F0B}";

TEST(ASObjectKindTest, TheFirstInterfaceInTableOrderDecidesTheKind)
{
    ModelDynamicObjectContext context;
    DataModel::Objects::CCaptureParam param;
    DataModel::Objects::CCaptureString string;
    DataModel::Objects::CCaptureCurve curve;
    DataModel::Objects::CCaptureSurface surface;
    DataModel::Objects::CCaptureCustomProperty property;
    DataModel::Objects::CAction action;
    CFakeCollection collection;
    Core::CEventProvider provider;
    struct SKindCase
    {
        const char* m_Name;
        std::function<IDynamicObject*()> m_Create;
        int m_Kind;
    };
    auto withEvent = [&](CDynamicObject* object)
    {
        object->AddInterface(new Core::TOwnership<Core::IEventProvider>(&provider, false), kEventProviderId);
        return object;
    };
    // Of the pairs in kinds 1 to 10, the const form comes right after the mutable one: param is 1,
    // const param 2. The last case carries two interfaces, const string (4) and event provider
    // (13), and must come out as 4, the earlier one.
    const SKindCase cases[] = {
        {"param", [&] { return CreateParamDynamicObject(&context, &param, false, 0); }, 1},
        {"const param", [&] { return CreateConstParamDynamicObject(&context, &param, false, 0); }, 2},
        {"string", [&] { return CreateStringDynamicObject(&context, &string, false, 0); }, 3},
        {"const string", [&] { return CreateConstStringDynamicObject(&context, &string, false, 0); }, 4},
        {"curve", [&] { return CreateCurveDynamicObject(&context, &curve, false, 0); }, 5},
        {"const curve", [&] { return CreateConstCurveDynamicObject(&context, &curve, false, 0); }, 6},
        {"surface", [&] { return CreateSurfaceDynamicObject(&context, &surface, false, 0); }, 7},
        {"const surface", [&] { return CreateConstSurfaceDynamicObject(&context, &surface, false, 0); }, 8},
        {"property", [&] { return CreateCustomPropertyDynamicObject(&context, &property, false, 0); }, 9},
        {"const property",
         [&] { return CreateConstCustomPropertyDynamicObject(&context, &property, false, 0); }, 10},
        {"action", [&] { return CreateActionDynamicObject(&context, &action, false, 0); }, 11},
        {"collection", [&] { return CreateCollectionDynamicObject(&context, &collection, false, 0); }, 12},
        {"event provider", [&] { return withEvent(new CDynamicObject()); }, 13},
        {"none of them", [&] { return new CDynamicObject(); }, 0},
        {"const string with an event",
         [&]
         { return withEvent(CreateConstStringDynamicObject<CDynamicObject>(&context, &string, false, 1)); },
         4},
    };
    for (const SKindCase& kindCase : cases)
    {
        SCOPED_TRACE(kindCase.m_Name);
        const std::unique_ptr<IDynamicObject> object(kindCase.m_Create());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(GetObjectKind(object.get()), kindCase.m_Kind);
    }
    EXPECT_EQ(GetObjectKind(nullptr), 0);
}

TEST(ASObjectKindTest, KindsOutsideTheTableAreObjects)
{
    // 0 means no known interface, 14 is one past the last kind and -1 lies below the table, so the
    // lookup has to be bounded on both sides.
    for (int kind : {0, 14, -1})
    {
        EXPECT_STREQ(GetKindTypeName(kind), "Object") << kind;
        EXPECT_EQ(GetKindObjectSize(kind), sizeof(CASProxyBase)) << kind;
    }
    EXPECT_STREQ(GetKindTypeName(1), "Param");
    EXPECT_STREQ(GetKindTypeName(13), "Event");
    EXPECT_EQ(GetKindObjectSize(12), sizeof(CASCollectionProxy));
}

// Collects a type's method declarations in a set, so the order of registration doesn't matter to a
// comparison. An unknown type gives an empty set.
std::set<std::string> MethodsOf(AngelScript::asIScriptEngine* engine, const char* declaration)
{
    std::set<std::string> methods;
    AngelScript::asITypeInfo* type = engine->GetTypeInfoByDecl(declaration);
    if (type != nullptr)
    {
        for (AngelScript::asUINT i = 0; i < type->GetMethodCount(); ++i)
        {
            // The object name is left out, so a method that Mv::Gain takes from Mv::Param has the
            // same text on both.
            methods.insert(type->GetMethodByIndex(i)->GetDeclaration(false, false, false));
        }
    }
    return methods;
}

TEST_F(ASProxyTest, ATypeCarriesItsChainAndTheCastsUpIt)
{
    ASSERT_TRUE(CASCaptureParamProxy::Register(m_Engine.GetScriptEngine(), "Gain"));
    ASSERT_TRUE(Build("void f() {}")) << Messages();
    const std::set<std::string> param = MethodsOf(m_Engine.GetScriptEngine(), "Mv::Param");
    // The chain Object, ConstParam, Param, with the casts up it and none to the type itself.
    std::set<std::string> expected = {
        "Mv::Object@ opImplCast()",       "Mv::ConstParam@ opImplCast()",   "double opImplConv() const",
        "double opAdd(double) const",     "double opSub(double) const",     "double opMul(double) const",
        "double opDiv(double) const",     "Mv::Param& opAssign(double)",    "Mv::Param& opAssign(bool)",
        "Mv::Param& opPostInc()",         "Mv::Param& opPostDec()",         "Mv::Param& opAddAssign(double)",
        "Mv::Param& opSubAssign(double)", "Mv::Param& opMulAssign(double)", "Mv::Param& opDivAssign(double)",
    };
    EXPECT_EQ(param, expected);
    expected.insert("Mv::Param@ opImplCast()");
    EXPECT_EQ(MethodsOf(m_Engine.GetScriptEngine(), "Mv::Gain"), expected);
    EXPECT_FALSE(CASProxyBase::Register(nullptr));
}

TEST_F(ASProxyTest, CastsGiveTheSameObjectAndCountOnTheArena)
{
    DataModel::Objects::CCaptureParam param;
    auto* proxy = m_Arena->Create<CASCaptureParamProxy>(0, &param);
    Publish("Mv::Param p", proxy);
    ASSERT_TRUE(Build(R"(
        Mv::Param@ a;
        Mv::ConstParam@ b;
        Mv::Object@ c;
        void take() { @a = @p; @b = p; @c = p; }
        void drop() { @a = null; @b = null; @c = null; })"))
        << Messages();
    ASSERT_TRUE(Run("take")) << m_LastException;
    // Handles of three script types are read back as the same base pointer, which works only while
    // a cast leaves the address unchanged.
    EXPECT_EQ(*Global<CASProxyBase*>("a"), proxy);
    EXPECT_EQ(*Global<CASProxyBase*>("b"), proxy);
    EXPECT_EQ(*Global<CASProxyBase*>("c"), proxy);
    // The fixture's own reference and the handles a, b and c make 4. The published global p adds
    // none, as the count of 1 after drop shows.
    EXPECT_EQ(m_Arena->GetRefCount(), 4);
    ASSERT_TRUE(Run("drop")) << m_LastException;
    EXPECT_EQ(m_Arena->GetRefCount(), 1);
}

// Logs its disconnection and destruction.
class CLoggingProxy : public CASProxyBase
{
public:
    CLoggingProxy(CASProxyArena& arena, std::vector<std::string>& log, std::string name)
        : CASProxyBase(arena), m_Log(log), m_Name(std::move(name))
    {
    }
    // Logs each call without a guard, so a second disconnection shows up in the log.
    void Disconnect() override { m_Log.push_back("disconnect " + m_Name); }
    ~CLoggingProxy() override { m_Log.push_back("destroy " + m_Name); }

private:
    // Held by reference and written to from the destructor, so the log must outlive the arena that
    // owns the proxy.
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

TEST_F(ASProxyTest, AnArenaWithoutScriptHandlesGoesAtOnceDisconnectingFirst)
{
    std::vector<std::string> log;
    m_Arena->Create<CLoggingProxy>(2, log, "a");
    m_Arena->Create<CLoggingProxy>(0, log, "b");
    m_Arena->Release();
    // Release gave up the last reference and destroyed the arena, so the fixture's pointer is
    // dangling and has to be cleared.
    m_Arena = nullptr;
    // Disconnection is a full pass before the first destructor runs, so b still exists while a
    // disconnects.
    EXPECT_EQ(log, (std::vector<std::string>{"disconnect a", "disconnect b", "destroy a", "destroy b"}));
}

TEST_F(ASProxyTest, AScriptHandleKeepsADeadArenaUntilItGoes)
{
    std::vector<std::string> log;
    DataModel::Objects::CCaptureParam param;
    // With a maximum of 10, the 5 and 7 written by the script would both fit a live parameter. A
    // value still at 3 therefore shows that the writes never arrived.
    param.GetInfo().SetMax(10);
    param.SetValue(3);
    auto* proxy = m_Arena->Create<CASCaptureParamProxy>(0, &param);
    m_Arena->Create<CLoggingProxy>(0, log, "x");
    Publish("Mv::Param p", proxy);
    ASSERT_TRUE(Build(R"(
        Mv::Param@ kept;
        bool caught = false;
        void keep() { @kept = @p; }
        void guarded() { try { kept = 5; } catch { caught = true; } }
        void bare() { kept = 7; }
        void drop() { @kept = null; })"))
        << Messages();
    ASSERT_TRUE(Run("keep"));
    ReleaseArena();
    EXPECT_EQ(log, std::vector<std::string>{"disconnect x"});
    // Outside any script a dead parameter reads 0 and raises nothing.
    EXPECT_EQ(proxy->Read(), 0);
    // The script can catch the error itself, and then the run counts as successful; in bare it
    // ends the run.
    EXPECT_TRUE(Run("guarded"));
    EXPECT_TRUE(*Global<bool>("caught"));
    EXPECT_FALSE(Run("bare"));
    EXPECT_EQ(m_LastException, "Dead object access");
    EXPECT_EQ(param.GetValue(), 3);
    // Dropping the last handle destroys the arena, so proxy must not be used after this line.
    ASSERT_TRUE(Run("drop"));
    // The arena disconnects its proxies once more as it goes.
    EXPECT_EQ(log, (std::vector<std::string>{"disconnect x", "disconnect x", "destroy x"}));
}

} // namespace
} // namespace Morvane::Tests
