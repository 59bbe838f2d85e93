#include "Morvane/DataModel/CObjectsGroup.h"

#include "MetadataTestDoubles.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CDataModelPersistencyPolicy.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Serialization/CWriteDataStreamAttribute.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IValueSerialize.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using DataModel::CObjectsGroup;
using DataModel::Objects::CCaptureParam;

namespace
{

// A writable parameter published as a dynamic object that does not own it.
struct Member
{
    Member() : m_Object(CreateParamDynamicObject(&m_Context, &m_Param, false, 0)) {}

    ModelDynamicObjectContext m_Context;
    CCaptureParam m_Param;
    std::unique_ptr<Runtime::IDynamicObject> m_Object;
};

bool HasListeners(Core::IEventProvider& provider)
{
    return dynamic_cast<Core::CEventProvider&>(provider).HasListeners();
}

// Counts the notifications of the group's three events.
class ObjectsGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Group = std::make_unique<CObjectsGroup>();
        m_Group->GetValueChangedEvent().Connect(&m_OnChanged);
        m_Group->GetBeginCaptureEvent().Connect(&m_OnBegin);
        m_Group->GetEndCaptureEvent().Connect(&m_OnEnd);
        m_A.m_Param.GetInfo().SetMax(10);
        m_B.m_Param.GetInfo().SetMax(10);
    }

    int m_Changes = 0;
    int m_Begins = 0;
    int m_Ends = 0;
    Tests::CFunctionCommand m_OnChanged{[this] { ++m_Changes; }};
    Tests::CFunctionCommand m_OnBegin{[this] { ++m_Begins; }};
    Tests::CFunctionCommand m_OnEnd{[this] { ++m_Ends; }};
    Member m_A;
    Member m_B;
    std::unique_ptr<CObjectsGroup> m_Group;
};

} // namespace

TEST_F(ObjectsGroupTest, GroupGestureSpansTheMembersGestures)
{
    ASSERT_TRUE(m_Group->AddObject("a", m_A.m_Object.get()));
    ASSERT_TRUE(m_Group->AddObject("b", m_B.m_Object.get()));

    m_Group->BeginCapture();
    EXPECT_EQ(m_Begins, 1);
    EXPECT_TRUE(m_Group->IsCaptured());
    EXPECT_TRUE(m_A.m_Param.IsCaptured());
    EXPECT_TRUE(m_B.m_Param.IsCaptured());

    // One member ending is not the end of the group's gesture.
    m_A.m_Param.EndCapture();
    EXPECT_EQ(m_Ends, 0);
    EXPECT_TRUE(m_Group->IsCaptured());

    m_Group->EndCapture();
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(m_Group->IsCaptured());
    EXPECT_EQ(m_Begins, 1);
}

TEST_F(ObjectsGroupTest, CapturedMemberCapturesTheGroupWhileItBelongsToIt)
{
    m_A.m_Param.BeginCapture();
    ASSERT_TRUE(m_Group->AddObject("a", m_A.m_Object.get()));
    EXPECT_EQ(m_Begins, 1);
    EXPECT_TRUE(m_Group->IsCaptured());

    m_Group->GetObjects().Remove("a");
    EXPECT_EQ(m_Ends, 1);
    EXPECT_FALSE(m_Group->IsCaptured());
    EXPECT_TRUE(m_A.m_Param.IsCaptured());
}

TEST_F(ObjectsGroupTest, EveryMemberChangeFiresTheGroupOnce)
{
    m_Group->AddObject("a", m_A.m_Object.get());
    m_Group->AddObject("b", m_B.m_Object.get());

    m_A.m_Param.SetValue(1);
    EXPECT_EQ(m_Changes, 1);
    m_B.m_Param.SetValue(2);
    EXPECT_EQ(m_Changes, 2);
    // No change, no notification.
    m_B.m_Param.SetValue(2);
    EXPECT_EQ(m_Changes, 2);
}

TEST_F(ObjectsGroupTest, TakenAliasIsRefusedAndTheEarlierMemberStays)
{
    m_Group->AddObject("a", m_A.m_Object.get());
    EXPECT_FALSE(m_Group->AddObject("a", m_B.m_Object.get()));
    EXPECT_EQ(m_Group->GetObjects().Find("a"), m_A.m_Object.get());

    m_B.m_Param.SetValue(1);
    EXPECT_EQ(m_Changes, 0);
    m_A.m_Param.SetValue(1);
    EXPECT_EQ(m_Changes, 1);
}

TEST_F(ObjectsGroupTest, WritableDictionaryChangesAreHandledLikeAddObject)
{
    Runtime::IDynamicObjectsDictionary& members = m_Group->GetObjects();
    ASSERT_TRUE(members.Add("a", m_A.m_Object.get(), false));
    m_A.m_Param.SetValue(3);
    EXPECT_EQ(m_Changes, 1);
    m_A.m_Param.BeginCapture();
    EXPECT_TRUE(m_Group->IsCaptured());

    members.Remove("a");
    EXPECT_EQ(m_Ends, 1);
    m_A.m_Param.SetValue(4);
    EXPECT_EQ(m_Changes, 1);
    EXPECT_FALSE(HasListeners(m_A.m_Param.GetValueChangedEvent()));
}

TEST_F(ObjectsGroupTest, DestroyedGroupLeavesItsMembersAliveAndUnobserved)
{
    m_Group->AddObject("a", m_A.m_Object.get());
    m_Group->AddObject("b", m_B.m_Object.get());
    m_Group.reset();

    for (CCaptureParam* param : {&m_A.m_Param, &m_B.m_Param})
    {
        EXPECT_FALSE(HasListeners(param->GetValueChangedEvent()));
        EXPECT_FALSE(HasListeners(param->GetBeginCaptureEvent()));
        EXPECT_FALSE(HasListeners(param->GetEndCaptureEvent()));
        param->SetValue(5);
        EXPECT_EQ(param->GetValue(), 5);
    }
}

TEST_F(ObjectsGroupTest, MembersWithoutCaptureOrEventsStayMembers)
{
    Runtime::CDynamicObject bare;
    EXPECT_TRUE(m_Group->AddObject("bare", &bare));
    m_Group->BeginCapture();
    EXPECT_FALSE(m_Group->IsCaptured());
    m_Group->GetObjects().Remove("bare");
    EXPECT_EQ(m_Ends, 0);
}

namespace
{
// The names of the group element's children in write order (named-element layout).
std::vector<std::string> SavedGroupChildren(const Serialization::CXmlDataObject& xml)
{
    char* text = nullptr;
    xml.SaveToString(text);
    const std::unique_ptr<char[]> owner(text);
    tinyxml2::XMLDocument document;
    document.Parse(text);
    std::vector<std::string> names;
    const tinyxml2::XMLElement* group = document.RootElement()->FirstChildElement("g");
    for (const tinyxml2::XMLElement* child = group != nullptr ? group->FirstChildElement() : nullptr;
         child != nullptr; child = child->NextSiblingElement())
    {
        names.emplace_back(child->Name());
    }
    return names;
}

bool SaveGroup(CObjectsGroup& group, const DataModel::IDataModelPersistencyPolicy* policy,
               Serialization::CXmlDataObject& xml)
{
    ModelDynamicObjectContext context{policy, nullptr};
    const std::unique_ptr<Runtime::IDynamicObject> object(
        CreateObjectsGroupDynamicObject(&context, &group, false, 0));
    const auto* serializer = static_cast<const Serialization::IValueSerialize*>(
        object->GetInterface(Runtime::TypeIds::Serialization::IValueSerialize::GUID));
    Serialization::CWriteDataStreamAttribute holder(xml, "g");
    return serializer->Serialize(holder);
}
} // namespace

TEST_F(ObjectsGroupTest, SavedContentIsOneEntryPerAliasAndNothingElse)
{
    m_Group->AddObject("a", m_A.m_Object.get());
    m_Group->AddObject("b", m_B.m_Object.get());

    Serialization::CXmlDataObject xml("R", Serialization::CXmlBaseDataObject::kNamedElementLayout);
    EXPECT_TRUE(SaveGroup(*m_Group, nullptr, xml));
    std::vector<std::string> names = SavedGroupChildren(xml);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ObjectsGroupTest, MemberMetadataPrecedesItsValueAndThePolicyDecidesTheValue)
{
    auto metadata = DataModelTest::CTestMetadata::Standard();
    metadata->SetParam("persistent", 0);
    m_A.m_Param.GetInfo().SetMetadata(metadata.get(), false);
    m_Group->AddObject("a", m_A.m_Object.get());
    m_Group->AddObject("b", m_B.m_Object.get());

    Serialization::CXmlDataObject withoutPolicy("R", Serialization::CXmlBaseDataObject::kNamedElementLayout);
    EXPECT_TRUE(SaveGroup(*m_Group, nullptr, withoutPolicy));
    const std::vector<std::string> all = SavedGroupChildren(withoutPolicy);
    ASSERT_EQ(all.size(), 3u);
    const auto meta = std::find(all.begin(), all.end(), "a.meta");
    ASSERT_NE(meta, all.end());
    ASSERT_NE(meta + 1, all.end());
    EXPECT_EQ(*(meta + 1), "a");

    Serialization::CXmlDataObject withPolicy("R", Serialization::CXmlBaseDataObject::kNamedElementLayout);
    EXPECT_TRUE(SaveGroup(*m_Group, &DataModel::CDataModelPersistencyPolicy::GetInstance(), withPolicy));
    std::vector<std::string> saved = SavedGroupChildren(withPolicy);
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"a.meta", "b"}));
    EXPECT_EQ(DataModelTest::CItemCounter::s_Alive, 0);
}
