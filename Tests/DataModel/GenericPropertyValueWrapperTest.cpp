/*
 * Checks how a wrapper holding a function shares, replaces, saves and frees it, seen through
 * IDynamicPropertyValue. Wrappers come from the object factory and are filled by deserializing a
 * memory stream, then the tests compare values, function addresses and the static counters of
 * CFunctionA. Clones point at one function until a read gives a wrapper a different one, so
 * address equality matters as much as the value. The fixture resets the counters before each test
 * and expects no live function after it.
 */
#include "Morvane/DataModel/GenericPropertyValueWrapper.h"

#include "ModelValueTestDoubles.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/CTypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Morvane;
using namespace ModelValueTest;
using DataModel::Objects::GenericPropertyValueWrapper;
using DataModel::Objects::IDynamicPropertyValue;
using CurveValue = GenericPropertyValueWrapper<Math::IFunction>;

namespace
{
namespace Ids = Runtime::TypeIds;

// The cast is unchecked, so interfaceId has to name IDynamicPropertyValue. The result is null when
// the factory makes nothing.
std::unique_ptr<IDynamicPropertyValue> CreateValue(const char* classId, const char* interfaceId)
{
    return std::unique_ptr<IDynamicPropertyValue>(
        static_cast<IDynamicPropertyValue*>(Runtime::CreateObject(classId, interfaceId)));
}

std::unique_ptr<IDynamicPropertyValue> CreateCurveValue()
{
    return CreateValue(Ids::DataModel::Objects::GenericPropertyValueWrapper_IFunction::GUID,
                       Ids::DataModel::Objects::IDynamicPropertyValue::GUID);
}

// Returns a borrowed pointer, null for an empty wrapper. It must not be used once the last wrapper
// sharing the function has let go of it.
const Math::IFunction* FunctionOf(const IDynamicPropertyValue& value)
{
    return static_cast<const Math::IFunction*>(value.GetInterface(Ids::Math::IFunction::GUID));
}

// Reads a stream whose "object" holds the function.
bool ReadFunction(IDynamicPropertyValue& value, const Math::IFunction& function)
{
    // The stream is local and the callers pass temporaries, so the wrapper must end up with a
    // function of its own rather than a pointer to the argument.
    Serialization::CMemDataObject stream;
    stream.WriteObject(CurveValue::kObjectName, Serialization::CTypeSerializer(&function));
    return value.DeSerialize(stream);
}

class GenericPropertyValueWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override { CFunctionA::s_Counts.Reset(); }
    // Runs after the locals of the test body are destroyed, so a count other than zero means a
    // function was leaked or released too often.
    void TearDown() override { EXPECT_EQ(CFunctionA::s_Counts.m_Live, 0); }
};

} // namespace

TEST_F(GenericPropertyValueWrapperTest, FactoryMakesEmptyWrappersOfEitherInstance)
{
    struct Case
    {
        const char* classId;
        const char* wrappedId;
    };
    const Case cases[] = {
        {Ids::DataModel::Objects::GenericPropertyValueWrapper_IFunction::GUID, Ids::Math::IFunction::GUID},
        {Ids::DataModel::Objects::GenericPropertyValueWrapper_IBinaryFunction::GUID,
         Ids::Math::IBinaryFunction::GUID},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classId);
        const auto first = CreateValue(c.classId, Ids::DataModel::Objects::IDynamicPropertyValue::GUID);
        const auto second = CreateValue(c.classId, Ids::DataModel::Objects::IDynamicPropertyValue::GUID);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_STREQ(first->GetClassId(), c.classId);
        EXPECT_EQ(first->GetInterface(c.wrappedId), nullptr);
        // The wrapper answers to its own class id with its own address, but not to the interface
        // id it was created under.
        EXPECT_EQ(first->GetInterface(c.classId), first.get());
        EXPECT_EQ(first->GetInterface(Ids::DataModel::Objects::IDynamicPropertyValue::GUID), nullptr);
        EXPECT_TRUE(first->IsEqual(*second));

        // Creation works only through IDynamicPropertyValue. Null is expected here, so there is no
        // object to delete.
        EXPECT_EQ(Runtime::CreateObject(c.classId, c.wrappedId), nullptr);
        EXPECT_EQ(Runtime::CreateObject(c.classId, Ids::Runtime::IDynamicObject::GUID), nullptr);
    }
}

TEST_F(GenericPropertyValueWrapperTest, NeverEqualToAValueOfAnotherClass)
{
    const auto curve = CreateCurveValue();
    const auto surface =
        CreateValue(Ids::DataModel::Objects::GenericPropertyValueWrapper_IBinaryFunction::GUID,
                    Ids::DataModel::Objects::IDynamicPropertyValue::GUID);
    const DataModel::Objects::CEmptyDynamicPropertyValue empty;
    // Both wrappers are empty, so only their classes differ. Each pair is compared both ways
    // because the left operand picks the IsEqual that runs.
    EXPECT_FALSE(curve->IsEqual(*surface));
    EXPECT_FALSE(surface->IsEqual(*curve));
    EXPECT_FALSE(curve->IsEqual(empty));
    EXPECT_FALSE(empty.IsEqual(*curve));
}

TEST_F(GenericPropertyValueWrapperTest, ClonesShareTheFunctionUntilTheSourceReadsAnother)
{
    const auto source = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*source, CFunctionA(1)));
    const std::unique_ptr<IDynamicPropertyValue> clone(source->Clone());
    EXPECT_TRUE(clone->IsEqual(*source));
    EXPECT_EQ(FunctionOf(*clone), FunctionOf(*source));
    EXPECT_EQ(CFunctionA::s_Counts.m_Clones, 0);

    // Another wrapper of an equal function is not equal: equality is sharing.
    const auto other = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*other, CFunctionA(1)));
    EXPECT_FALSE(other->IsEqual(*source));

    // A complete read puts a new function in the source alone: the source goes from 1 to 2 while
    // the clone still yields 1.
    ASSERT_TRUE(ReadFunction(*source, CFunctionA(2)));
    EXPECT_FALSE(clone->IsEqual(*source));
    EXPECT_EQ(FunctionOf(*clone)->GetValue(0), 1);
    EXPECT_EQ(FunctionOf(*source)->GetValue(0), 2);
}

TEST_F(GenericPropertyValueWrapperTest, IncrementalContentUpdatesACopyAndEarlierClonesKeepTheirFunction)
{
    const auto source = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*source, CFunctionA(1)));
    const std::unique_ptr<IDynamicPropertyValue> clone(source->Clone());
    // From here the counters cover only the incremental read.
    CFunctionA::s_Counts.Reset();

    Serialization::CMemDataObject stream;
    // The object carries just a "content" part with "value" 5, which can only be applied to a
    // function already held.
    stream.WriteObject(CurveValue::kObjectName,
                       CFieldsWriter(
                           [](Serialization::IWriteDataStream& member)
                           {
                               return member.WriteObject(
                                   "content", CFieldsWriter([](Serialization::IWriteDataStream& content)
                                                            { return content.WriteDouble("value", 5); }));
                           }));
    EXPECT_TRUE(source->DeSerialize(CIncrementalView(stream)));
    EXPECT_EQ(FunctionOf(*source)->GetValue(0), 5);
    EXPECT_EQ(FunctionOf(*clone)->GetValue(0), 1);
    // No function is built from scratch. The shared one is cloned once and the copy changed from 1
    // to 5, which leaves the earlier clone at 1.
    EXPECT_EQ(CFunctionA::s_Counts.m_Created, 0);
    EXPECT_EQ(CFunctionA::s_Counts.m_Clones, 1);
}

TEST_F(GenericPropertyValueWrapperTest, MissingObjectKeepsTheFunctionOnlyInAnIncrementalStream)
{
    const auto value = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*value, CFunctionA(1)));
    const Serialization::CMemDataObject nothing;

    // This has to come before the complete read, which drops the function.
    EXPECT_TRUE(value->DeSerialize(CIncrementalView(nothing)));
    ASSERT_NE(FunctionOf(*value), nullptr);
    EXPECT_EQ(FunctionOf(*value)->GetValue(0), 1);

    // A failed read still changes the wrapper: with the object missing from a complete stream, it
    // returns false and leaves the wrapper empty.
    EXPECT_FALSE(value->DeSerialize(nothing));
    EXPECT_EQ(FunctionOf(*value), nullptr);
}

TEST_F(GenericPropertyValueWrapperTest, EmptyWrapperSavedAndReadEmptiesAFullOne)
{
    const auto empty = CreateCurveValue();
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(empty->Serialize(stream));

    const auto full = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*full, CFunctionA(1)));
    // Reading a saved empty wrapper succeeds, unlike reading a stream without the object, though
    // both leave the wrapper empty.
    EXPECT_TRUE(full->DeSerialize(stream));
    EXPECT_EQ(FunctionOf(*full), nullptr);
    EXPECT_TRUE(full->IsEqual(*empty));
}

TEST_F(GenericPropertyValueWrapperTest, SavedFunctionReadsBackAsANewFunction)
{
    const auto source = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*source, CFunctionA(3)));
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(source->Serialize(stream));

    const auto target = CreateCurveValue();
    EXPECT_TRUE(target->DeSerialize(stream));
    ASSERT_NE(FunctionOf(*target), nullptr);
    EXPECT_EQ(FunctionOf(*target)->GetValue(0), 3);
    // The values match but the objects differ, so saving and reading back does not preserve
    // sharing.
    EXPECT_NE(FunctionOf(*target), FunctionOf(*source));
}

TEST_F(GenericPropertyValueWrapperTest, ClonesReleasedOnOtherThreadsFreeTheFunctionOnce)
{
    auto source = CreateCurveValue();
    ASSERT_TRUE(ReadFunction(*source, CFunctionA(1)));
    std::vector<std::unique_ptr<IDynamicPropertyValue>> clones;
    for (int index = 0; index < 64; ++index)
    {
        clones.emplace_back(source->Clone());
    }
    std::vector<std::thread> threads;
    for (int part = 0; part < 4; ++part)
    {
        threads.emplace_back(
            [&clones, part]
            {
                // Each thread resets every fourth clone from its own start, so part 1 takes 1, 5,
                // up to 61. The 16 elements per thread never overlap, and the vector keeps its
                // size meanwhile, so only the shared function is contended.
                for (std::size_t index = static_cast<std::size_t>(part); index < clones.size(); index += 4)
                {
                    clones[index].reset();
                }
            });
    }
    // The source lets go while the threads may still be running, so any of the five threads can be
    // the last to release the function.
    source.reset();
    for (std::thread& thread : threads)
    {
        // Joining must precede the count below, which would otherwise race with the releases, and
        // a std::thread destroyed while joinable ends the process.
        thread.join();
    }
    EXPECT_EQ(CFunctionA::s_Counts.m_Live, 0);
}
