/*
 * Exercises the process-wide registry that maps a class and interface identifier pair to a
 * factory, and the typed factories behind it. Test classes whose interfaces lie at different
 * addresses within the object are registered during static initialization, and the tests create
 * them through CreateObject and check the pointers they get back. Tests that need other pairs
 * register marker factories under kTestClass and remove them again, since the registry is shared
 * by all the tests. Typed factories are also used directly, and the last test creates objects from
 * several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/TStaticFactory.h"

using namespace Morvane::Runtime;

namespace Morvane::Tests::Factory
{

class ITestA
{
public:
    virtual ~ITestA() = default;
    virtual int GetA() const = 0;
};

class ITestB
{
public:
    virtual ~ITestB() = default;
    virtual int GetB() const = 0;
};

// A first base with data and its own virtual table, then a virtual and a second base, so that neither
// interface starts at the address of the object.
class CPadding
{
public:
    virtual ~CPadding() = default;
    double m_Padding[3] = {1.0, 2.0, 3.0};
};

// Offers two interfaces at different offsets, so a factory returning the address of the whole
// object would hand out a wrong pointer for them. The live count is atomic because the threaded
// test creates and deletes instances concurrently.
class CBoth : public CPadding, public virtual ITestA, public ITestB
{
public:
    CBoth() { ++s_Alive; }
    ~CBoth() override { --s_Alive; }
    int GetA() const override { return 11; }
    int GetB() const override { return 22; }
    static inline std::atomic<int> s_Alive{0};
};

// Registered below for ITestA alone, to check that a class is not created for an interface it has
// no registration for.
class COnlyA : public CPadding, public virtual ITestA
{
public:
    int GetA() const override { return 33; }
};

} // namespace Morvane::Tests::Factory

namespace Morvane::Runtime::TypeIds::Tests
{
// The four identifiers below differ only in their last digit, so a lookup has to compare the text
// to its end to tell them apart.
struct ITestA
{
    static constexpr char Name[] = "ITestA";
    static constexpr char GUID[] = "{6A1E4F02-8C3B-4d1a-9E57-0B2C7D4A9F10}";
};
struct ITestB
{
    static constexpr char Name[] = "ITestB";
    static constexpr char GUID[] = "{6A1E4F02-8C3B-4d1a-9E57-0B2C7D4A9F11}";
};
struct CBoth
{
    static constexpr char Name[] = "CBoth";
    static constexpr char GUID[] = "{6A1E4F02-8C3B-4d1a-9E57-0B2C7D4A9F12}";
};
struct COnlyA
{
    static constexpr char Name[] = "COnlyA";
    static constexpr char GUID[] = "{6A1E4F02-8C3B-4d1a-9E57-0B2C7D4A9F13}";
};
} // namespace Morvane::Runtime::TypeIds::Tests

// Ties each identifier to its C++ type. The lookups by kBoth, kOnlyA, kA and kB depend on these
// pairings, since the factories below are named by type only.
MV_RUNTIME_TYPE_INFO(Tests::ITestA, Morvane::Tests::Factory::ITestA);
MV_RUNTIME_TYPE_INFO(Tests::ITestB, Morvane::Tests::Factory::ITestB);
MV_RUNTIME_TYPE_INFO(Tests::CBoth, Morvane::Tests::Factory::CBoth);
MV_RUNTIME_TYPE_INFO(Tests::COnlyA, Morvane::Tests::Factory::COnlyA);

// An explicit instantiation also defines the template's static members, so their initializers run
// although nothing has used them yet. Registration is therefore done by the time the tests start.
// Each class and interface pair needs its own line.
template struct Morvane::Runtime::TStaticFactory<Morvane::Tests::Factory::CBoth,
                                                 Morvane::Tests::Factory::ITestA>;
template struct Morvane::Runtime::TStaticFactory<Morvane::Tests::Factory::CBoth,
                                                 Morvane::Tests::Factory::ITestB>;
template struct Morvane::Runtime::TStaticFactory<Morvane::Tests::Factory::COnlyA,
                                                 Morvane::Tests::Factory::ITestA>;

namespace
{

using namespace Morvane::Tests::Factory;

const char* const kBoth = TypeIds::Tests::CBoth::GUID;
const char* const kOnlyA = TypeIds::Tests::COnlyA::GUID;
const char* const kA = TypeIds::Tests::ITestA::GUID;
const char* const kB = TypeIds::Tests::ITestB::GUID;

// Answers a marker object and counts its calls, to show which factory the registry used.
class CMarkerFactory : public IObjectFactory
{
public:
    void* Create(const char*, const char*) override
    {
        // The result is the address of an int, not of a real object, so a test may compare it but
        // must not call through it or delete it.
        ++m_Calls;
        return &m_Marker;
    }
    int m_Calls = 0;
    int m_Marker = 0;
};

// Registers a pair for one test and removes it again, so tests do not see each other's pairs.
class CScopedRegistration
{
public:
    // Keeps the identifier pointers without copying the text, so both strings must outlive this
    // object.
    CScopedRegistration(const char* classId, const char* interfaceId, IObjectFactory* factory)
        : m_ClassId(classId), m_InterfaceId(interfaceId)
    {
        m_Registered = RegisterObjectFactory(classId, interfaceId, factory);
    }
    // Unregisters whether or not the constructor succeeded, so the guard belongs on a pair that
    // nothing else has registered.
    ~CScopedRegistration() { UnregisterObjectFactory(m_ClassId, m_InterfaceId); }
    const char* m_ClassId;
    const char* m_InterfaceId;
    bool m_Registered;
};

const char kTestClass[] = "{0B7A2C44-5E6F-4a81-92D3-C4E5F6A7B8C9}";

} // namespace

TEST(CObjectsFactoryTest, StaticRegistrationsArePresentAfterLoad)
{
    EXPECT_TRUE((TStaticFactory<CBoth, ITestA>::registered));
    EXPECT_TRUE((TStaticFactory<CBoth, ITestB>::registered));
    EXPECT_TRUE(IsObjectFactoryRegistered(kBoth, kA));
    EXPECT_TRUE(IsObjectFactoryRegistered(kBoth, kB));
    EXPECT_EQ(GetObjectFactory(kBoth, kA), (&TStaticFactory<CBoth, ITestA>::factory));
}

TEST(CObjectsFactoryTest, EachInterfaceOfAClassYieldsAPointerToThatInterface)
{
    // A cast from void* adjusts nothing, so CreateObject must already return the address of the
    // requested interface. The cast here has to name the same interface as the identifier.
    auto* a = static_cast<ITestA*>(CreateObject(kBoth, kA));
    auto* b = static_cast<ITestB*>(CreateObject(kBoth, kB));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetA(), 11);
    EXPECT_EQ(b->GetB(), 22);
    // The dynamic_cast goes back to the start of the whole object. The two addresses differ, which
    // proves that the factory really had to adjust the pointer.
    EXPECT_NE(static_cast<void*>(dynamic_cast<CBoth*>(b)), static_cast<void*>(b));
    EXPECT_EQ(CBoth::s_Alive.load(), 2);
    delete a;
    delete b;
    EXPECT_EQ(CBoth::s_Alive.load(), 0);
}

TEST(CObjectsFactoryTest, AClassRegisteredOnlyForOneInterfaceIsNotCreatedForAnother)
{
    EXPECT_EQ(CreateObject(kOnlyA, kB), nullptr);
    EXPECT_FALSE(IsObjectFactoryRegistered(kOnlyA, kB));
    auto* a = static_cast<ITestA*>(CreateObject(kOnlyA, kA));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetA(), 33);
    delete a;
}

TEST(CObjectsFactoryTest, TheFirstRegistrationOfAPairWins)
{
    CMarkerFactory first;
    CMarkerFactory second;
    // Declared after the factories so that it is destroyed before them; the registry then never
    // holds a pointer to a dead factory.
    CScopedRegistration registration(kTestClass, kA, &first);
    EXPECT_TRUE(registration.m_Registered);
    EXPECT_FALSE(RegisterObjectFactory(kTestClass, kA, &second));
    EXPECT_EQ(CreateObject(kTestClass, kA), &first.m_Marker);
    EXPECT_EQ(second.m_Calls, 0);
    // The rule also protects pairs registered at load: the static factory stays in place.
    EXPECT_FALSE(RegisterObjectFactory(kBoth, kA, &second));
    EXPECT_EQ(GetObjectFactory(kBoth, kA), (&TStaticFactory<CBoth, ITestA>::factory));
}

TEST(CObjectsFactoryTest, IdentifiersDifferingOnlyInLetterCaseAreDifferentKeys)
{
    const char* function = TypeIds::Math::IFunction::GUID;
    std::string upper = function;
    // Makes sure that the character really is a lower-case letter; otherwise the next line might
    // leave the identifier unchanged or alter more than its case.
    ASSERT_EQ(upper[18], 'c');
    upper[18] = 'C';
    CMarkerFactory factory;
    CScopedRegistration registration(kTestClass, function, &factory);
    EXPECT_TRUE(IsObjectFactoryRegistered(kTestClass, function));
    EXPECT_FALSE(IsObjectFactoryRegistered(kTestClass, upper.c_str()));
    EXPECT_EQ(CreateObject(kTestClass, upper.c_str()), nullptr);
    EXPECT_EQ(GetObjectFactory(kTestClass, upper.c_str()), nullptr);
    EXPECT_EQ(factory.m_Calls, 0);
}

TEST(CObjectsFactoryTest, UnregisterRemovesOnlyAPresentPairAndFreesItsKey)
{
    CMarkerFactory factory;
    // Nothing is registered under this pair yet, so the call must do nothing and leave other pairs
    // alone.
    UnregisterObjectFactory(kTestClass, kB);
    EXPECT_TRUE(IsObjectFactoryRegistered(kBoth, kA));

    ASSERT_TRUE(RegisterObjectFactory(kTestClass, kB, &factory));
    EXPECT_EQ(GetObjectFactory(kTestClass, kB), &factory);
    UnregisterObjectFactory(kTestClass, kB);
    EXPECT_FALSE(IsObjectFactoryRegistered(kTestClass, kB));
    EXPECT_EQ(GetObjectFactory(kTestClass, kB), nullptr);
    EXPECT_TRUE(RegisterObjectFactory(kTestClass, kB, &factory));
    // Needed because the factory is a local: left registered, the pair would point to a destroyed
    // object and would also affect later tests.
    UnregisterObjectFactory(kTestClass, kB);
}

TEST(CObjectsFactoryTest, AMissingFactoryIsNotStored)
{
    EXPECT_FALSE(RegisterObjectFactory(kTestClass, kA, nullptr));
    EXPECT_FALSE(IsObjectFactoryRegistered(kTestClass, kA));
}

TEST(CObjectsFactoryTest, KeysJoinBothIdentifiersWithADash)
{
    EXPECT_STREQ(CObjectsFactory::BuildKey(nullptr, nullptr).GetString(), "-");
    EXPECT_STREQ(CObjectsFactory::BuildKey(kBoth, nullptr).GetString(), (std::string(kBoth) + "-").c_str());
    EXPECT_STREQ(CObjectsFactory::BuildKey(nullptr, kA).GetString(), (std::string("-") + kA).c_str());
    // Each identifier has 38 characters, 32 digits, four dashes and two braces, so the key is 38 +
    // 1 + 38 = 77 long.
    EXPECT_EQ(CObjectsFactory::BuildKey(kBoth, kA).GetLength(), 77);
    EXPECT_EQ(CreateObject(nullptr, nullptr), nullptr);
    EXPECT_FALSE(IsObjectFactoryRegistered(nullptr, nullptr));
}

TEST(CObjectsFactoryTest, BasicValueTypesAreRegisteredUnderTheirOwnIdentifierAndStartAtZero)
{
    auto* single = static_cast<float*>(CreateObject(TypeIds::Float32::GUID, TypeIds::Float32::GUID));
    auto* twice = static_cast<double*>(CreateObject(TypeIds::Float64::GUID, TypeIds::Float64::GUID));
    auto* character = static_cast<char*>(CreateObject(TypeIds::Char::GUID, TypeIds::Char::GUID));
    ASSERT_NE(single, nullptr);
    ASSERT_NE(twice, nullptr);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(*single, 0.0f);
    EXPECT_EQ(*twice, 0.0);
    EXPECT_EQ(*character, '\0');
    // These types have no virtual destructor, so each value is deleted through exactly the type it
    // was created as.
    delete single;
    delete twice;
    delete character;
    EXPECT_FALSE(IsObjectFactoryRegistered(TypeIds::Int32::GUID, TypeIds::Int32::GUID));
    // Both types are registered, but only each with itself: a pair of two different value types is
    // a key of its own and gives no conversion.
    EXPECT_FALSE(IsObjectFactoryRegistered(TypeIds::Float32::GUID, TypeIds::Float64::GUID));
}

// A typed factory checks both identifiers itself and does not rely on the registry's lookup. The
// refused pairs cover a wrong class, a wrong interface, a null on either side and the right two in
// swapped order.
TEST(TObjectFactoryTest, CreateRefusesAnyOtherIdentifier)
{
    TObjectFactory<CBoth, ITestB> factory;
    const struct
    {
        const char* m_ClassId;
        const char* m_InterfaceId;
    } refused[] = {
        {kOnlyA, kB}, {kBoth, kA}, {nullptr, kB}, {kBoth, nullptr}, {kB, kBoth}, {"", ""},
    };
    for (const auto& ids : refused)
    {
        EXPECT_EQ(factory.Create(ids.m_ClassId, ids.m_InterfaceId), nullptr);
    }
    EXPECT_EQ(CBoth::s_Alive.load(), 0);
}

TEST(TObjectFactoryTest, DestroyDeletesThroughItsOwnInterfaceOnly)
{
    TObjectFactory<CBoth, ITestB> factory;
    void* object = factory.Create(kBoth, kB);
    ASSERT_NE(object, nullptr);
    // The void pointer carries no type, so the identifier has to say what it points to. On a
    // mismatch nothing is deleted and the caller still owns the object.
    EXPECT_FALSE(factory.Destroy(kA, object));
    EXPECT_FALSE(factory.Destroy(nullptr, object));
    EXPECT_EQ(CBoth::s_Alive.load(), 1);
    EXPECT_TRUE(factory.Destroy(kB, object));
    EXPECT_EQ(CBoth::s_Alive.load(), 0);
    // A null object under the right identifier counts as success, as with delete.
    EXPECT_TRUE(factory.Destroy(kB, nullptr));
}

TEST(CObjectsFactoryTest, CreatesFromSeveralThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 500;
    std::atomic<int> failures{0};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                // Holds each thread until all eight have arrived, so that their 500 rounds overlap
                // instead of running one after another.
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round)
                {
                    auto* b = static_cast<ITestB*>(CreateObject(kBoth, kB));
                    auto* value =
                        static_cast<double*>(CreateObject(TypeIds::Float64::GUID, TypeIds::Float64::GUID));
                    // The null test comes before GetB, so a failed creation is counted and not
                    // dereferenced. Failures are gathered in an atomic and checked once after the
                    // join.
                    if (b == nullptr || b->GetB() != 22 || value == nullptr ||
                        !IsObjectFactoryRegistered(kBoth, kA))
                    {
                        ++failures;
                    }
                    delete b;
                    delete value;
                }
            });
    }
    for (auto& thread : threads)
    {
        // The threads use start and failures by reference, so all of them must finish before these
        // locals go out of scope; destroying a thread that is still joinable would also end the
        // program.
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(&CObjectsFactory::GetInstance(), &CObjectsFactory::GetInstance());
}
