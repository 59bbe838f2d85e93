/*
 * Checks what the creator functions for model dynamic objects hand out: which interface
 * identifiers answer, which address stands behind each, and who deletes what. A fixture supplies
 * the model objects on the test's side, and the tests wrap them through a creator, mostly with the
 * ownership flag off, so the same object can be wrapped again and again. The answers are found by
 * probing a fixed list of identifiers and comparing the resulting set with the expected one.
 * Ownership is followed through deletion counters and a log, and the return types of both creator
 * forms are checked at compile time.
 */
#include "Morvane/DataModel/ModelDynamicObjects.h"

#include "ModelValueTestDoubles.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureCustomProperty.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/CObjectsGroup.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/Serialization/IValueSerializable.h"
#include "Support/CountingItem.h"
#include "Support/FakeCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Morvane;
using namespace ModelValueTest;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureCustomProperty;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CCaptureSurface;
using Runtime::CDynamicObject;
using Runtime::IDynamicObject;

namespace
{

// The interface identifiers of model dynamic objects, as stored data and skins spell them.
constexpr const char* kConstParam = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
constexpr const char* kParam = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
constexpr const char* kConstCurve = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
constexpr const char* kCurve = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
constexpr const char* kConstSurface = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
constexpr const char* kSurface = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
constexpr const char* kConstString = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
constexpr const char* kString = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
constexpr const char* kConstCustomProperty = "{3DBC9638-F75F-40c4-866D-74377031ECC8}";
constexpr const char* kCustomProperty = "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}";
constexpr const char* kValueChanged = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
constexpr const char* kConstCapture = "{40047891-EDD1-426A-877A-93CEEF991585}";
constexpr const char* kCapture = "{34B7CD13-56B2-453F-95B4-15D0EC4D71FE}";
constexpr const char* kObjectInfo = "{F72B56FD-F79E-4C90-9E81-D9C03EF13B48}";
constexpr const char* kValueSerialize = "{953AB8FA-6848-432F-8E73-D4F694BF659F}";
constexpr const char* kValueDeSerialize = "{D1F0A0F3-3AD5-4A22-8010-78E0372FD076}";
constexpr const char* kValueSerializable = "{4D6801CB-A793-4C49-ABD4-A1DC158287FA}";
constexpr const char* kConstAction = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
constexpr const char* kConstCollection = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
constexpr const char* kCollection = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
constexpr const char* kConstObjectsGroup = "{0779F8E6-34E0-4DA5-9307-ECC37BE0FA8A}";
constexpr const char* kObjectsGroup = "{12663D68-42B5-49C5-B0FD-980E2E9CC844}";
constexpr const char* kFileLoader = "{8F8BF8FC-C260-4D18-9054-A725DBF8F679}";
constexpr const char* kRefreshTime = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";

// The full range AnsweredIds probes. An identifier that is missing here is never asked for, so an
// unexpected answer to it would go unnoticed; a new constant above has to be added here as well.
const std::vector<const char*> kAllIds = {
    kConstParam,
    kParam,
    kConstCurve,
    kCurve,
    kConstSurface,
    kSurface,
    kConstString,
    kString,
    kConstCustomProperty,
    kCustomProperty,
    kValueChanged,
    kConstCapture,
    kCapture,
    kObjectInfo,
    kValueSerialize,
    kValueDeSerialize,
    kValueSerializable,
    kConstAction,
    kConstCollection,
    kCollection,
    kConstObjectsGroup,
    kObjectsGroup,
    kFileLoader,
    kRefreshTime,
};

// Builds strings from the pointers, so that sets compare by text and not by address. Order and
// duplicates in the argument do not matter.
std::set<std::string> Ids(std::vector<const char*> ids)
{
    return std::set<std::string>(ids.begin(), ids.end());
}

// Collects the identifiers that give a non-null pointer. It says nothing about where the pointer
// leads; EntriesHoldTheObjectSeenThroughEachInterface checks the addresses.
std::set<std::string> AnsweredIds(const IDynamicObject& object)
{
    std::set<std::string> answered;
    for (const char* id : kAllIds)
    {
        if (object.GetInterface(id) != nullptr)
        {
            answered.insert(id);
        }
    }
    return answered;
}

using CTestCollection = Morvane::Tests::CFakeCollection;

// A parameter that counts its deletions.
class CCountedParam : public CCaptureParam
{
public:
    // Shared by all instances and never reset by the class, so a test has to set it to zero before
    // it counts.
    static inline int s_Deleted = 0;
    ~CCountedParam() override { ++s_Deleted; }
};

// Holds one model object of each kind for the creators to wrap. The dynamic objects live in test
// bodies and therefore go before these members do. Objects wrapped from here must be passed with
// the ownership flag false, since the fixture destroys them itself.
class ModelDynamicObjectsTest : public ::testing::Test
{
protected:
    ModelDynamicObjectContext m_Context;
    CCaptureParam m_Param;
    CCaptureString m_String;
    CCaptureCurve m_Curve;
    CCaptureSurface m_Surface;
    CCaptureCustomProperty m_Property;
    DataModel::Objects::CAction m_Action;
    CTestCollection m_Collection;
    DataModel::CObjectsGroup m_Group;
};

} // namespace

// Pins the exact interface set of each creator. A read-only creator must not answer a writable
// identifier, and a writable one must still answer the read-only ones.
TEST_F(ModelDynamicObjectsTest, EveryCreatorAnswersExactlyItsIdentifiers)
{
    const std::vector<const char*> readOnly = {kValueChanged, kConstCapture, kObjectInfo, kValueSerialize};
    // The four read-only entries plus three for writing. The first four have to stay in step with
    // the list above.
    const std::vector<const char*> writable = {kValueChanged,    kConstCapture, kObjectInfo,
                                               kValueSerialize,  kCapture,      kValueSerializable,
                                               kValueDeSerialize};
    // Takes the base list by value, so appending the identifiers of one kind leaves readOnly and
    // writable unchanged for the following rows.
    auto with = [](std::vector<const char*> ids, std::initializer_list<const char*> more)
    {
        ids.insert(ids.end(), more);
        return Ids(ids);
    };
    // The creator is kept as a callable, so an object is made when its row is checked and is gone
    // before the next row starts.
    struct Case
    {
        const char* name;
        std::function<IDynamicObject*()> create;
        std::set<std::string> ids;
    };
    // Most rows are a base list plus the identifiers of their own kind. The writable custom
    // property also answers the file loader, while actions and collections answer nothing but
    // their own identifiers: no capture, no information, no serializer. The refresh time
    // identifier is in no row, so an answer to it would fail any of them.
    const Case cases[] = {
        {"const param", [&] { return CreateConstParamDynamicObject(&m_Context, &m_Param, false, 0); },
         with(readOnly, {kConstParam})},
        {"param", [&] { return CreateParamDynamicObject(&m_Context, &m_Param, false, 0); },
         with(writable, {kConstParam, kParam})},
        {"const string", [&] { return CreateConstStringDynamicObject(&m_Context, &m_String, false, 0); },
         with(readOnly, {kConstString})},
        {"string", [&] { return CreateStringDynamicObject(&m_Context, &m_String, false, 0); },
         with(writable, {kConstString, kString})},
        {"const curve", [&] { return CreateConstCurveDynamicObject(&m_Context, &m_Curve, false, 0); },
         with(readOnly, {kConstCurve})},
        {"curve", [&] { return CreateCurveDynamicObject(&m_Context, &m_Curve, false, 0); },
         with(writable, {kConstCurve, kCurve})},
        {"const surface", [&] { return CreateConstSurfaceDynamicObject(&m_Context, &m_Surface, false, 0); },
         with(readOnly, {kConstSurface})},
        {"surface", [&] { return CreateSurfaceDynamicObject(&m_Context, &m_Surface, false, 0); },
         with(writable, {kConstSurface, kSurface})},
        {"const custom property",
         [&] { return CreateConstCustomPropertyDynamicObject(&m_Context, &m_Property, false, 0); },
         with(readOnly, {kConstCustomProperty})},
        {"custom property",
         [&] { return CreateCustomPropertyDynamicObject(&m_Context, &m_Property, false, 0); },
         with(writable, {kConstCustomProperty, kCustomProperty, kFileLoader})},
        {"action", [&] { return CreateActionDynamicObject(&m_Context, &m_Action, false, 0); },
         Ids({kConstAction})},
        {"const collection",
         [&] { return CreateConstCollectionDynamicObject(&m_Context, &m_Collection, false, 0); },
         Ids({kConstCollection})},
        {"collection", [&] { return CreateCollectionDynamicObject(&m_Context, &m_Collection, false, 0); },
         Ids({kConstCollection, kCollection})},
        {"const group", [&] { return CreateConstObjectsGroupDynamicObject(&m_Context, &m_Group, false, 0); },
         with(readOnly, {kConstObjectsGroup})},
        {"group", [&] { return CreateObjectsGroupDynamicObject(&m_Context, &m_Group, false, 0); },
         with(writable, {kConstObjectsGroup, kObjectsGroup})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<IDynamicObject> object(c.create());
        // Stops the whole test on a null object, because the next line dereferences it.
        ASSERT_NE(object, nullptr);
        // Comparing whole sets catches both a missing identifier and one too many.
        EXPECT_EQ(AnsweredIds(*object), c.ids);
    }
}

// An interface comes back as an untyped pointer, and the caller casts it straight to the interface
// type. With several base classes, the bases of one object may lie at different addresses, so each
// entry has to hold the address of exactly the base its identifier names. The casts on the
// expected side compute those addresses.
TEST_F(ModelDynamicObjectsTest, EntriesHoldTheObjectSeenThroughEachInterface)
{
    const std::unique_ptr<IDynamicObject> writable(CreateParamDynamicObject(&m_Context, &m_Param, false, 0));
    EXPECT_EQ(writable->GetInterface(kParam), static_cast<ModelDynamicObjects::Param*>(&m_Param));
    EXPECT_EQ(writable->GetInterface(kConstParam), static_cast<ModelDynamicObjects::ConstParam*>(&m_Param));
    EXPECT_EQ(writable->GetInterface(kCapture), static_cast<Core::ICapture*>(&m_Param));
    EXPECT_EQ(writable->GetInterface(kConstCapture), static_cast<Core::IConstCapture*>(&m_Param));
    EXPECT_EQ(writable->GetInterface(kValueChanged),
              static_cast<Core::IValueChangedEventProvider*>(&m_Param));
    // This entry leads to the information object the parameter returns, not to a base of the
    // parameter itself.
    EXPECT_EQ(writable->GetInterface(kObjectInfo),
              static_cast<DataModel::IConstObjectInfo*>(&m_Param.GetInfo()));

    const std::unique_ptr<IDynamicObject> readOnly(
        CreateConstParamDynamicObject(&m_Context, &m_Param, false, 0));
    // The read-only object wraps the same parameter but must not give a way to write to it.
    EXPECT_EQ(readOnly->GetInterface(kParam), nullptr);

    const std::unique_ptr<IDynamicObject> collection(
        CreateCollectionDynamicObject(&m_Context, &m_Collection, false, 0));
    EXPECT_EQ(collection->GetInterface(kConstCollection),
              static_cast<DataModel::IConstCollection*>(&m_Collection));
    // The writable collection answers two identifiers, and each must give the address of its own
    // interface type.
    EXPECT_EQ(collection->GetInterface(kCollection), static_cast<DataModel::ICollection*>(&m_Collection));
}

// Reading and writing interfaces are served by separate helper objects, although the reading
// helper is able to write too. Groups are run as well as parameters because they have a creator of
// their own.
TEST_F(ModelDynamicObjectsTest, SerializerAndDeserializerAreDistinctObjects)
{
    for (const bool group : {false, true})
    {
        SCOPED_TRACE(group ? "group" : "param");
        const std::unique_ptr<IDynamicObject> object(
            group ? CreateObjectsGroupDynamicObject(&m_Context, &m_Group, false, 0)
                  : CreateParamDynamicObject(&m_Context, &m_Param, false, 0));
        // The cast must name the very type the entry was stored as; a cast from an untyped pointer
        // does not adjust the address.
        const auto* serializer =
            static_cast<const Serialization::IValueSerialize*>(object->GetInterface(kValueSerialize));
        const auto* deserializer =
            static_cast<const Serialization::IValueSerializable*>(object->GetInterface(kValueSerializable));
        ASSERT_NE(serializer, nullptr);
        ASSERT_NE(deserializer, nullptr);
        // The deserializer is converted to its own writing base first, so that two pointers of the
        // same type are compared. Without that, different addresses could merely be two bases of
        // one object.
        EXPECT_NE(serializer, static_cast<const Serialization::IValueSerialize*>(deserializer));
        // The deserializer entry is the same object's other base.
        EXPECT_EQ(object->GetInterface(kValueDeSerialize),
                  static_cast<const Serialization::IValueDeSerialize*>(deserializer));
    }
}

// A dynamic object answers many identifiers with the same model object, so ownership has to sit in
// a single entry. Were two entries to own it, the counter would reach 2; with none, it would stay
// 0.
TEST_F(ModelDynamicObjectsTest, OwnedObjectIsDeletedOnceWithItsDynamicObject)
{
    CCountedParam::s_Deleted = 0;
    // Made with new because the creator is given the ownership flag true. After the next statement
    // the pointer must not be used.
    auto* param = new CCountedParam();
    delete CreateParamDynamicObject(&m_Context, static_cast<ModelDynamicObjects::Param*>(param), true, 0);
    EXPECT_EQ(CCountedParam::s_Deleted, 1);

    // A local object passed with the flag false. The count must still be 1 after its dynamic
    // object is gone; its own destructor raises it to 2 after the last check on the counter.
    CCountedParam kept;
    delete CreateParamDynamicObject(&m_Context, static_cast<ModelDynamicObjects::Param*>(&kept), false, 0);
    EXPECT_EQ(CCountedParam::s_Deleted, 1);

    // Collections, actions and groups are owned through one entry too.
    delete CreateCollectionDynamicObject(&m_Context, new CTestCollection(), true, 0);
    // No counter watches these objects; the test asks just that creating and deleting them runs
    // through.
    delete CreateActionDynamicObject(&m_Context, new DataModel::Objects::CAction(), true, 0);
    delete CreateObjectsGroupDynamicObject(&m_Context, new DataModel::CObjectsGroup(), true, 0);
}

// A writable custom property has two entries that need an initializer, the file loader and the
// deserializer. Each gets its own from the context's factory and takes it along when the dynamic
// object is deleted.
TEST_F(ModelDynamicObjectsTest, CustomPropertyTakesTwoInitializersAndDeletesWhatItMade)
{
    std::vector<std::string> log;
    CLogInitializerFactory factory(&log);
    // Set before the creator runs, since the initializers are requested while the dynamic object
    // is being built.
    m_Context.m_InitializerFactory = &factory;
    {
        const std::unique_ptr<IDynamicObject> object(
            CreateCustomPropertyDynamicObject(&m_Context, &m_Property, false, 0));
        // Two initializers exist by now, and the empty log shows that neither has been connected,
        // run or deleted yet.
        EXPECT_EQ(factory.m_Created, 2);
        EXPECT_TRUE(log.empty());
    }
    // The file loader's and the deserializer's initializers went with them; the property stays.
    EXPECT_EQ(log, (std::vector<std::string>{"deleted", "deleted"}));
    // The property was passed without ownership, so it must still accept a value after its dynamic
    // object is gone.
    m_Property.SetValue(CNumberValue(2));
}

// Callers may extend a created object with interfaces of their own. The creator's last argument is
// 0 here, yet three more entries are accepted; an identifier that is already taken is refused.
TEST_F(ModelDynamicObjectsTest, FurtherInterfacesMayExceedTheHintButNotRepeatAnIdentifier)
{
    Tests::CCountingItem::ResetCounts();
    // The templated form returns the concrete class, on which AddInterface is called below.
    const std::unique_ptr<CDynamicObject> object(
        CreateParamDynamicObject<CDynamicObject>(&m_Context, &m_Param, false, 0));
    // The refresh time identifier is free on a parameter, as the expected sets of the first test
    // show, so adding it is no repetition.
    for (const char* id : {kRefreshTime, "{extra-1}", "{extra-2}"})
    {
        EXPECT_TRUE(object->AddInterface(
            new Core::TOwnership<Tests::CCountingItem>(new Tests::CCountingItem(), true), id));
    }
    EXPECT_NE(object->GetInterface("{extra-2}"), nullptr);

    // The parameter already answers this identifier. A refused call still takes over the ownership
    // wrapper it was given, so the caller must not delete it.
    EXPECT_FALSE(object->AddInterface(
        new Core::TOwnership<Tests::CCountingItem>(new Tests::CCountingItem(), true), kConstCapture));
    // Exactly one item is gone: the refused one. The three accepted items live on inside the
    // object.
    EXPECT_EQ(Tests::CCountingItem::s_Destroyed, 1);
    // The refusal leaves the first entry in place and does not replace it.
    EXPECT_EQ(object->GetInterface(kConstCapture), static_cast<Core::IConstCapture*>(&m_Param));
}

// Each creator can be called plainly, which gives the interface type, or with a class argument,
// which gives a pointer to that class.
TEST_F(ModelDynamicObjectsTest, EveryCreatorHasBothForms)
{
// A macro is used because a template name cannot be passed as a function argument in both forms.
// The calls stand inside decltype and are never run, so a wrong return type stops the build and no
// object is made.
#define EXPECT_BOTH_FORMS(Creator, member)                                                                   \
    static_assert(std::is_same_v<decltype(Creator(&m_Context, &member, false, 0)), IDynamicObject*>);        \
    static_assert(                                                                                           \
        std::is_same_v<decltype(Creator<CDynamicObject>(&m_Context, &member, false, 0)), CDynamicObject*>)

    EXPECT_BOTH_FORMS(CreateConstParamDynamicObject, m_Param);
    EXPECT_BOTH_FORMS(CreateParamDynamicObject, m_Param);
    EXPECT_BOTH_FORMS(CreateConstStringDynamicObject, m_String);
    EXPECT_BOTH_FORMS(CreateStringDynamicObject, m_String);
    EXPECT_BOTH_FORMS(CreateConstCurveDynamicObject, m_Curve);
    EXPECT_BOTH_FORMS(CreateCurveDynamicObject, m_Curve);
    EXPECT_BOTH_FORMS(CreateConstSurfaceDynamicObject, m_Surface);
    EXPECT_BOTH_FORMS(CreateSurfaceDynamicObject, m_Surface);
    EXPECT_BOTH_FORMS(CreateConstCustomPropertyDynamicObject, m_Property);
    EXPECT_BOTH_FORMS(CreateCustomPropertyDynamicObject, m_Property);
    EXPECT_BOTH_FORMS(CreateActionDynamicObject, m_Action);
    EXPECT_BOTH_FORMS(CreateConstCollectionDynamicObject, m_Collection);
    EXPECT_BOTH_FORMS(CreateCollectionDynamicObject, m_Collection);
    EXPECT_BOTH_FORMS(CreateConstObjectsGroupDynamicObject, m_Group);
    EXPECT_BOTH_FORMS(CreateObjectsGroupDynamicObject, m_Group);
#undef EXPECT_BOTH_FORMS

    // One templated creator is run as well, because the checks above look at types alone.
    const std::unique_ptr<CDynamicObject> object(
        CreateConstStringDynamicObject<CDynamicObject>(&m_Context, &m_String, false, 0));
    EXPECT_NE(object->GetInterface(kConstString), nullptr);
    // A null model object gives a null dynamic object, even with the ownership flag set.
    EXPECT_EQ(CreateParamDynamicObject(&m_Context, nullptr, true, 0), nullptr);
}
