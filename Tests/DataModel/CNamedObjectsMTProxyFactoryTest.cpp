/*
 * Tests a factory that looks up an object by name and an interface by identifier and returns a
 * proxy for using that object from another thread. The sources belong to the thread behind
 * m_Owner, where the proxies reach them; notifications for a client passed to Create wait in its
 * queue until the test calls RunAll. A proxy leaves the factory as a void pointer, so the
 * identifier used to create it also decides how it is cast and destroyed. Identifiers are matched
 * against one registry shared by the factories, and the table from Rows() exercises its 25
 * entries.
 */
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/Serialization/CDataBuffer.h"
#include "Morvane/Serialization/IValueSerializable.h"

#include "DataModel/CaptureTestDoubles.h"
#include "DataModel/MTProxyTestSupport.h"
#include "Support/FunctionCommand.h"
#include "Support/QueueInvoker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Morvane;
using namespace Morvane::DataModel;
using namespace Morvane::DataModel::Objects;
namespace Ids = Morvane::Runtime::TypeIds;

using ModelDynamicObjects::ConstCurve;
using ModelDynamicObjects::ConstParam;
using ModelDynamicObjects::ConstString;
using ModelDynamicObjects::ConstSurface;
using ModelDynamicObjects::Curve;
using ModelDynamicObjects::Param;
using ModelDynamicObjects::String;
using ModelDynamicObjects::Surface;
using ConstProperty = ModelDynamicObjects::ConstCustomProperty;
using Property = ModelDynamicObjects::CustomProperty;

// A value serializer that records the thread it runs on.
class CThreadRecordingSerializable : public virtual Serialization::IValueSerializable
{
public:
    // m_Result is what the source reports, so a test can see whether a proxy passes a failure on.
    // The buffer is left untouched.
    bool Serialize(Serialization::IWriteDataHolder&) const override
    {
        m_SerializeThread = std::this_thread::get_id();
        return m_Result;
    }
    bool DeSerialize(const Serialization::IReadDataHolder&) override
    {
        m_DeSerializeThread = std::this_thread::get_id();
        return m_Result;
    }

    bool m_Result = true;
    mutable std::thread::id m_SerializeThread;
    std::thread::id m_DeSerializeThread;
};

// One writable object of each kind in a dictionary whose objects belong to a message-loop thread.
class MTProxyFactoryTest : public ::testing::Test
{
protected:
    MTProxyFactoryTest()
        : m_Curve(new Math::CConstantFunction(2.0), true),
          m_Surface(new Math::CConstantBinaryFunction(3.0), true)
    {
        // The maximum comes before the value, because a parameter clamps values to its range.
        m_Param.GetInfo().SetMax(1.0);
        m_Param.SetValue(0.5);
        m_Param.GetInfo().SetName("Mix");
        m_String.SetValue("text");
        m_Property.SetValue(CaptureTest::CIntValue(4));
        m_Objects.Add("param", CreateParamDynamicObject(&m_Context, static_cast<Param*>(&m_Param), false, 0),
                      true);
        // The same m_Param under a second name, this time through its read-only interface;
        // requests for a writable one must fail here.
        m_Objects.Add("constParam",
                      CreateConstParamDynamicObject(&m_Context, static_cast<ConstParam*>(&m_Param), false, 0),
                      true);
        m_Objects.Add("string",
                      CreateStringDynamicObject(&m_Context, static_cast<String*>(&m_String), false, 0), true);
        m_Objects.Add("curve", CreateCurveDynamicObject(&m_Context, static_cast<Curve*>(&m_Curve), false, 0),
                      true);
        m_Objects.Add("surface",
                      CreateSurfaceDynamicObject(&m_Context, static_cast<Surface*>(&m_Surface), false, 0),
                      true);
        m_Objects.Add(
            "property",
            CreateCustomPropertyDynamicObject(&m_Context, static_cast<Property*>(&m_Property), false, 0),
            true);
        auto* recording = new Runtime::CDynamicObject();
        // The wrappers get false because m_Recording is a member of the fixture and not theirs to
        // delete. One is added per identifier, each holding the pointer converted to exactly that
        // interface.
        recording->AddInterface(new Core::TOwnership<Serialization::IValueSerializable>(&m_Recording, false),
                                Ids::Serialization::IValueSerializable::GUID);
        recording->AddInterface(new Core::TOwnership<Serialization::IValueSerialize>(&m_Recording, false),
                                Ids::Serialization::IValueSerialize::GUID);
        recording->AddInterface(new Core::TOwnership<Serialization::IValueDeSerialize>(&m_Recording, false),
                                Ids::Serialization::IValueDeSerialize::GUID);
        m_Objects.Add("recording", recording, true);
    }

    std::thread::id OwnerThread()
    {
        std::thread::id id;
        // id is captured by reference and read right after, so this relies on Run returning only
        // once the function has run.
        m_Owner.Run([&] { id = std::this_thread::get_id(); });
        return id;
    }

    // Declared first and so destroyed last: the factory is built with its address, and the objects
    // belong to its thread.
    MTProxyTest::CTimedOwner m_Owner;
    Tests::CQueueInvoker m_Client;
    ModelDynamicObjectContext m_Context;
    CCaptureParam m_Param;
    CCaptureString m_String;
    CCaptureCurve m_Curve;
    CCaptureSurface m_Surface;
    CCaptureCustomProperty m_Property;
    CThreadRecordingSerializable m_Recording;
    // Destroyed before the objects it describes.
    Runtime::CDynamicObjectsDictionary m_Objects;
    CNamedObjectsMTProxyFactory m_Factory{&m_Objects, &m_Owner};
};

// One registered identifier, the fixture object that supports it and a test of the result. The
// test has to cast the pointer to the interface named by guid, as nothing else tells its type.
struct Row
{
    const char* guid;
    const char* object;
    // Uses the result through the interface of the row.
    std::function<bool(void*)> check;
};

template <class I>
bool IsProxy(void* object)
{
    return dynamic_cast<IProxyValueUpdate*>(static_cast<I*>(object)) != nullptr;
}

const std::vector<Row>& Rows()
{
    namespace DM = Ids::DataModel;
    // Built on the first call and reused after that. Each object name is a key in the fixture's
    // m_Objects, and the expected values are those set in its constructor: 0.5 for param, text for
    // string, 2.0 for curve, 3.0 for surface and 4 for property.
    static const std::vector<Row> rows = {
        {DM::ICaptureParam::GUID, "param", [](void* p) { return static_cast<Param*>(p)->GetValue() == 0.5; }},
        {DM::ICaptureParamProxy::GUID, "param",
         [](void* p)
         { return static_cast<TICaptureProxyOf<double, IConstParamInfo>*>(p)->GetValue() == 0.5; }},
        {DM::IConstCaptureParam::GUID, "param",
         [](void* p) { return static_cast<ConstParam*>(p)->GetValue() == 0.5; }},
        {DM::IConstCaptureParamProxy::GUID, "param",
         [](void* p) { return IsProxy<TIConstCaptureProxyOf<double, IConstParamInfo>>(p); }},
        {DM::ICaptureString::GUID, "string",
         [](void* p) { return std::string(static_cast<String*>(p)->GetValue()) == "text"; }},
        {DM::ICaptureStringProxy::GUID, "string",
         [](void* p) { return IsProxy<TICaptureProxyOf<const char*, IConstStringInfo>>(p); }},
        {DM::IConstCaptureString::GUID, "string",
         [](void* p) { return std::string(static_cast<ConstString*>(p)->GetValue()) == "text"; }},
        {DM::IConstCaptureStringProxy::GUID, "string",
         [](void* p) { return IsProxy<TIConstCaptureProxyOf<const char*, IConstStringInfo>>(p); }},
        {DM::ICaptureCurve::GUID, "curve",
         [](void* p) { return static_cast<Curve*>(p)->GetValue().GetValue(0.0) == 2.0; }},
        {DM::ICaptureCurveProxy::GUID, "curve",
         [](void* p) { return IsProxy<TICaptureProxyOf<const Math::IFunction&, IConstCurveInfo>>(p); }},
        {DM::IConstCaptureCurve::GUID, "curve",
         [](void* p) { return static_cast<ConstCurve*>(p)->GetValue().GetValue(0.0) == 2.0; }},
        {DM::IConstCaptureCurveProxy::GUID, "curve",
         [](void* p) { return IsProxy<TIConstCaptureProxyOf<const Math::IFunction&, IConstCurveInfo>>(p); }},
        {DM::ICaptureSurface::GUID, "surface",
         [](void* p) { return static_cast<Surface*>(p)->GetValue().GetValue(0.0, 0.0) == 3.0; }},
        {DM::ICaptureSurfaceProxy::GUID, "surface",
         [](void* p)
         { return IsProxy<TICaptureProxyOf<const Math::IBinaryFunction&, IConstSurfaceInfo>>(p); }},
        {DM::IConstCaptureSurface::GUID, "surface",
         [](void* p) { return static_cast<ConstSurface*>(p)->GetValue().GetValue(0.0, 0.0) == 3.0; }},
        {DM::IConstCaptureSurfaceProxy::GUID, "surface",
         [](void* p)
         { return IsProxy<TIConstCaptureProxyOf<const Math::IBinaryFunction&, IConstSurfaceInfo>>(p); }},
        {DM::ICaptureCustomProperty::GUID, "property",
         [](void* p) { return static_cast<Property*>(p)->GetValue().IsEqual(CaptureTest::CIntValue(4)); }},
        {DM::ICaptureCustomPropertyProxy::GUID, "property",
         [](void* p)
         { return IsProxy<TICaptureProxyOf<const IDynamicPropertyValue&, IConstCustomPropertyInfo>>(p); }},
        {DM::IConstCaptureCustomProperty::GUID, "property",
         [](void* p)
         { return static_cast<ConstProperty*>(p)->GetValue().IsEqual(CaptureTest::CIntValue(4)); }},
        {DM::IConstCaptureCustomPropertyProxy::GUID, "property",
         [](void* p) {
             return IsProxy<TIConstCaptureProxyOf<const IDynamicPropertyValue&, IConstCustomPropertyInfo>>(p);
         }},
        {Ids::Serialization::IValueDeSerialize::GUID, "recording",
         [](void* p)
         {
             Serialization::CDataBuffer buffer;
             return static_cast<Serialization::IValueDeSerialize*>(p)->DeSerialize(buffer);
         }},
        {Ids::Serialization::IValueSerialize::GUID, "recording",
         [](void* p)
         {
             Serialization::CDataBuffer buffer;
             return static_cast<Serialization::IValueSerialize*>(p)->Serialize(buffer);
         }},
        {Ids::Serialization::IValueSerializable::GUID, "recording",
         [](void* p)
         {
             Serialization::CDataBuffer buffer;
             auto* serializable = static_cast<Serialization::IValueSerializable*>(p);
             return serializable->Serialize(buffer) && serializable->DeSerialize(buffer);
         }},
        {DM::IConstObjectInfo::GUID, "param",
         [](void* p) { return std::string(static_cast<IConstObjectInfo*>(p)->GetName()) == "Mix"; }},
        {Ids::Core::IValueChangedEventProvider::GUID, "param",
         [](void* p)
         {
             // Nothing changes while the listener is connected, so its null function is not
             // needed; connecting and disconnecting already uses the event through the returned
             // pointer.
             Tests::CFunctionCommand listener(nullptr);
             auto& event = static_cast<Core::IValueChangedEventProvider*>(p)->GetValueChangedEvent();
             event.Connect(&listener);
             event.DisconnectAll(&listener);
             return true;
         }},
    };
    return rows;
}

TEST_F(MTProxyFactoryTest, EveryRegisteredRowBuildsItsProxyAsTheInterfaceOfTheRow)
{
    // Both sizes are checked, so that an identifier added to the registry without a row here, or
    // the other way round, fails the test.
    ASSERT_EQ(Rows().size(), 25u);
    EXPECT_EQ(CNamedObjectsMTProxyFactory::GetRegistry().GetSize(), 25);
    for (const Row& row : Rows())
    {
        void* proxy = m_Factory.Create(row.object, row.guid, &m_Client);
        ASSERT_NE(proxy, nullptr) << row.guid;
        EXPECT_TRUE(row.check(proxy)) << row.guid;
        EXPECT_TRUE(m_Factory.Destroy(proxy, row.guid)) << row.guid;
    }
    m_Client.RunAll();
}

TEST_F(MTProxyFactoryTest, ProxyInterfaceOfAReadOnlyObjectGivesTheReadOnlyProxy)
{
    const char* guid = Ids::DataModel::IConstCaptureParamProxy::GUID;
    auto* proxy =
        static_cast<TIConstCaptureProxyOf<double, IConstParamInfo>*>(m_Factory.Create("constParam", guid));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetValue(), 0.5);
    // The cast fails because the proxy does not implement the writable interface at all, rather
    // than refusing writes when called.
    EXPECT_EQ(dynamic_cast<Param*>(proxy), nullptr);
    proxy->Update();
    EXPECT_TRUE(m_Factory.Destroy(proxy, guid));
}

TEST_F(MTProxyFactoryTest, RequestsThatCannotBeServedGiveNull)
{
    std::string lowerCase = Ids::DataModel::IConstCaptureParam::GUID;
    for (char& c : lowerCase)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case
    {
        const char* name;
        const char* guid;
    };
    // The cases miss for different reasons: constParam offers nothing writable, absent and null
    // name no object, IObjectsGroup has no registry entry, the lower-case identifier shows that
    // letter case counts, and string is a real object without the parameter interface.
    const Case cases[] = {
        {"constParam", Ids::DataModel::ICaptureParam::GUID},
        {"constParam", Ids::DataModel::ICaptureParamProxy::GUID},
        {"absent", Ids::DataModel::IConstCaptureParam::GUID},
        {nullptr, Ids::DataModel::IConstCaptureParam::GUID},
        {"param", Ids::DataModel::IObjectsGroup::GUID},
        {"param", lowerCase.c_str()},
        {"param", nullptr},
        {"string", Ids::DataModel::IConstCaptureParam::GUID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_Factory.Create(c.name, c.guid), nullptr) << (c.name ? c.name : "null") << " " << c.guid;
    // The requests were refused without a call to the owner thread, so these failures do not have
    // to wait for it.
    EXPECT_EQ(m_Owner.TakeInvokes(), 0);
}

TEST_F(MTProxyFactoryTest, DestroyAnswersForRegisteredIdentifiersOnly)
{
    // The answer says that the identifier is registered, not that something was destroyed: a null
    // pointer gives true too.
    for (const Row& row : Rows())
        EXPECT_TRUE(m_Factory.Destroy(nullptr, row.guid)) << row.guid;

    void* proxy = m_Factory.Create("param", Ids::DataModel::IConstCaptureParam::GUID);
    // Without a registered identifier the factory cannot know the type behind the pointer, so it
    // answers false and leaves the proxy alone.
    EXPECT_FALSE(m_Factory.Destroy(proxy, Ids::DataModel::IObjectsGroup::GUID));
    EXPECT_FALSE(m_Factory.Destroy(proxy, nullptr));
    // Still alive, and destroyed through another factory.
    EXPECT_EQ(static_cast<ConstParam*>(proxy)->GetValue(), 0.5);
    // An empty dictionary is enough, since destruction goes by the registry and not by the
    // factory's own objects.
    Runtime::CDynamicObjectsDictionary otherObjects;
    CNamedObjectsMTProxyFactory other(&otherObjects, &m_Owner);
    EXPECT_TRUE(other.Destroy(proxy, Ids::DataModel::IConstCaptureParam::GUID));
}

TEST_F(MTProxyFactoryTest, SerializeProxiesRunTheSourceOnTheOwnerThread)
{
    const std::thread::id owner = OwnerThread();
    auto* proxy = static_cast<Serialization::IValueSerializable*>(
        m_Factory.Create("recording", Ids::Serialization::IValueSerializable::GUID));
    Serialization::CDataBuffer buffer;
    EXPECT_TRUE(proxy->Serialize(buffer));
    EXPECT_TRUE(proxy->DeSerialize(buffer));
    EXPECT_EQ(m_Recording.m_SerializeThread, owner);
    EXPECT_EQ(m_Recording.m_DeSerializeThread, owner);
    // Now the source fails, and the proxy must return that answer rather than just report that the
    // call was made. Both earlier calls have returned, so the flag can be changed from the test
    // thread.
    m_Recording.m_Result = false;
    EXPECT_FALSE(proxy->Serialize(buffer));
    EXPECT_FALSE(proxy->DeSerialize(buffer));
    delete proxy;
}

TEST_F(MTProxyFactoryTest, SerializeProxiesCarryAValueThroughTheModelSerializers)
{
    auto* writer = static_cast<Serialization::IValueSerialize*>(
        m_Factory.Create("param", Ids::Serialization::IValueSerialize::GUID));
    auto* reader = static_cast<Serialization::IValueDeSerialize*>(
        m_Factory.Create("param", Ids::Serialization::IValueDeSerialize::GUID));
    Serialization::CDataBuffer buffer;
    ASSERT_TRUE(writer->Serialize(buffer));
    // Changed on the owner thread between the two calls: the buffer holds 0.5, so finding 0.5
    // again instead of 0.25 proves that DeSerialize wrote the value.
    m_Owner.Run([this] { m_Param.SetValue(0.25); });
    EXPECT_TRUE(reader->DeSerialize(buffer));
    double value = 0.0;
    m_Owner.Run([&] { value = m_Param.GetValue(); });
    EXPECT_EQ(value, 0.5);
    EXPECT_TRUE(m_Factory.Destroy(writer, Ids::Serialization::IValueSerialize::GUID));
    EXPECT_TRUE(m_Factory.Destroy(reader, Ids::Serialization::IValueDeSerialize::GUID));
}

TEST_F(MTProxyFactoryTest, InformationProxyFetchesItsTextsOncePerSourceChange)
{
    auto* info =
        static_cast<IConstObjectInfo*>(m_Factory.Create("param", Ids::DataModel::IConstObjectInfo::GUID));
    // Creating the proxy already fetches the texts with one call to the owner, so the GetName that
    // follows is served from the proxy's copy. TakeInvokes also resets the count, so each check
    // covers the steps since the last one.
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    EXPECT_STREQ(info->GetName(), "Mix");
    EXPECT_EQ(m_Owner.TakeInvokes(), 0);

    m_Owner.Run([this] { m_Param.GetInfo().SetName("Blend"); });
    // The change made the copy stale: the first read fetches name and comment together, and the
    // second needs no further call, hence one invoke for two reads.
    EXPECT_STREQ(info->GetName(), "Blend");
    EXPECT_STREQ(info->GetComment(), "");
    EXPECT_EQ(m_Owner.TakeInvokes(), 1);
    delete info;
}

TEST_F(MTProxyFactoryTest, InformationProxyFiresOnTheOwnerThreadWithoutClientAndOnTheClientWithOne)
{
    const std::thread::id owner = OwnerThread();
    // Without a client invoker the proxy fires on the thread that changed the source, here the
    // owner; posted gets m_Client and fires only when that queue runs.
    auto* direct =
        static_cast<IConstObjectInfo*>(m_Factory.Create("param", Ids::DataModel::IConstObjectInfo::GUID));
    auto* posted = static_cast<IConstObjectInfo*>(
        m_Factory.Create("param", Ids::DataModel::IConstObjectInfo::GUID, &m_Client));
    std::vector<std::thread::id> directThreads;
    int postedEvents = 0;
    Tests::CFunctionCommand directListener([&] { directThreads.push_back(std::this_thread::get_id()); });
    Tests::CFunctionCommand postedListener([&] { ++postedEvents; });
    direct->GetChangedEvent().Connect(&directListener);
    posted->GetChangedEvent().Connect(&postedListener);

    bool firedDuringChange = false;
    m_Owner.Run(
        [&]
        {
            m_Param.GetInfo().SetComment("wet");
            // Read inside the same function as the change, so a size of 1 means that the listener
            // ran before SetComment returned.
            firedDuringChange = directThreads.size() == 1;
        });
    EXPECT_TRUE(firedDuringChange);
    EXPECT_EQ(directThreads, std::vector<std::thread::id>({owner}));
    // Still zero although the change is complete: the notification waits in the client's queue
    // until RunAll.
    EXPECT_EQ(postedEvents, 0);
    m_Client.RunAll();
    EXPECT_EQ(postedEvents, 1);
    EXPECT_STREQ(posted->GetComment(), "wet");

    // The listeners are disconnected while the proxies, and with them the events, still exist.
    direct->GetChangedEvent().DisconnectAll(&directListener);
    posted->GetChangedEvent().DisconnectAll(&postedListener);
    delete direct;
    delete posted;
}

TEST_F(MTProxyFactoryTest, InformationProxyDestroyedWithAQueuedNotificationLeavesItHarmless)
{
    auto* posted = static_cast<IConstObjectInfo*>(
        m_Factory.Create("param", Ids::DataModel::IConstObjectInfo::GUID, &m_Client));
    m_Owner.Run([this] { m_Param.GetInfo().SetComment("dry"); });
    // The notification from the change is still queued here and outlives its proxy. RunAll returns
    // 1, so the command is not withdrawn with the proxy; it has to run without reaching for the
    // deleted object.
    delete posted;
    EXPECT_EQ(m_Client.RunAll(), 1);
}

TEST_F(MTProxyFactoryTest, ValueChangedProxyRefiresSourceChangesOnTheClient)
{
    auto* provider = static_cast<Core::IValueChangedEventProvider*>(
        m_Factory.Create("param", Ids::Core::IValueChangedEventProvider::GUID, &m_Client));
    int events = 0;
    Tests::CFunctionCommand listener([&] { ++events; });
    provider->GetValueChangedEvent().Connect(&listener);
    // Two changes give two events, even though the value goes from 0.5 to 0.75 and back before the
    // client runs once: notifications are not merged.
    m_Owner.Run([this] { m_Param.SetValue(0.75); });
    m_Owner.Run([this] { m_Param.SetValue(0.5); });
    EXPECT_EQ(events, 0);
    m_Client.RunAll();
    EXPECT_EQ(events, 2);
    provider->GetValueChangedEvent().DisconnectAll(&listener);
    delete provider;
}

TEST(MTProxyRegistryTest, KeepsTheFirstEntryAndIgnoresEmptyKeys)
{
    // Lambdas without captures, so that they convert to the plain function pointers the registry
    // stores; none of them is called here.
    auto first = [](Runtime::IDynamicObject&, const char*, System::IThreadInvoker*,
                    System::IThreadInvoker*) -> void* { return nullptr; };
    auto second = [](Runtime::IDynamicObject&, const char*, System::IThreadInvoker*,
                     System::IThreadInvoker*) -> void* { return nullptr; };
    auto destroy = [](void*, const char*) { return false; };
    CMTProxyRegistry registry;
    EXPECT_FALSE(registry.Insert(nullptr, first, destroy));
    EXPECT_FALSE(registry.Insert("", first, destroy));
    EXPECT_TRUE(registry.Insert("{A}", first, destroy));
    // The key is taken, so the call returns false and changes nothing: the size stays 1 and the
    // creator is still first.
    EXPECT_FALSE(registry.Insert("{A}", second, destroy));
    EXPECT_EQ(registry.GetSize(), 1);
    ASSERT_NE(registry.Find("{A}"), nullptr);
    EXPECT_EQ(registry.Find("{A}")->m_Creator, static_cast<CMTProxyRegistry::Creator>(first));
    // Letter case counts in a key, so {a} does not find {A}; a null key simply finds nothing.
    EXPECT_EQ(registry.Find("{a}"), nullptr);
    EXPECT_EQ(registry.Find(nullptr), nullptr);
}

TEST(MTProxyRegistryTest, FactoriesBuiltConcurrentlyShareOneFilledRegistry)
{
    std::vector<std::thread> threads;
    // Sized before the threads start. Each thread writes only its own element, so no lock is
    // needed as long as the vector is not resized, and the joins below come before the first read.
    std::vector<const CMTProxyRegistry*> seen(8, nullptr);
    for (int index = 0; index < 8; ++index)
    {
        threads.emplace_back(
            [index, &seen]
            {
                // Each thread has its own dictionary and invoker, so the factories have only the
                // registry in common.
                Runtime::CDynamicObjectsDictionary objects;
                Tests::CQueueInvoker owner;
                CNamedObjectsMTProxyFactory factory(&objects, &owner);
                seen[index] = &CNamedObjectsMTProxyFactory::GetRegistry();
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const CMTProxyRegistry* registry : seen)
        EXPECT_EQ(registry, &CNamedObjectsMTProxyFactory::GetRegistry());
    // Eight constructions leave 25 entries, so none was added twice.
    EXPECT_EQ(CNamedObjectsMTProxyFactory::GetRegistry().GetSize(), 25);
}

} // namespace
