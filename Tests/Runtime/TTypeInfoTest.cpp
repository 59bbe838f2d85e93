/*
 * Checks that TTypeInfo answers the expected name and GUID text for basic types, their pointers
 * and framework interfaces, and that repeated requests for one type give the same object. A
 * private test type with its own identifiers is registered here and kept for the threading test,
 * where eight threads ask for its instance at the same moment. Expected texts are written out as
 * literals, so a changed identifier shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "Morvane/Runtime/TTypeInfo.h"

using namespace Morvane::Runtime;

namespace Morvane::Tests::TypeInfo
{
// An empty type that serves purely as a key for TTypeInfo. Within these tests it is used in the
// threading test alone; using it in an earlier test would build the instance beforehand and the
// threads would no longer race for the first use.
class CFirstUse
{
};
} // namespace Morvane::Tests::TypeInfo

namespace Morvane::Runtime::TypeIds::Tests
{
// Supplies the texts for the test type in the same Name and GUID form as the library's own
// identifiers. The threading test expects this Name back.
struct CFirstUse
{
    static constexpr char Name[] = "CFirstUse";
    static constexpr char GUID[] = "{5C0E7B21-9A4D-4f3e-8B16-2D7E9F0A1B3C}";
};
} // namespace Morvane::Runtime::TypeIds::Tests

// The first argument is written relative to the TypeIds namespace, the second is the fully
// qualified type being described.
MV_RUNTIME_TYPE_INFO(Tests::CFirstUse, Morvane::Tests::TypeInfo::CFirstUse);

namespace
{

// T cannot be deduced from the arguments, so callers spell it out. The texts are compared by
// content, while the last check compares addresses and so fails if a second call returned a
// different object.
template <class T>
void ExpectTypeInfo(const char* name, const char* guid)
{
    const IRTTypeInfo& info = TTypeInfo<T>::GetInstance();
    EXPECT_STREQ(info.GetName(), name);
    EXPECT_STREQ(info.GetGUID(), guid);
    EXPECT_EQ(&info, &TTypeInfo<T>::GetInstance());
}

} // namespace

TEST(TTypeInfoTest, BasicTypesAndTheirPointersAnswerTheirTabulatedTexts)
{
    ExpectTypeInfo<float>("Float32", "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}");
    ExpectTypeInfo<double>("Float64", "{78341601-E4A6-4c98-88F4-79B2619C9AE1}");
    ExpectTypeInfo<int>("Int32", "{3D11DCDA-619C-4c63-A566-527B32603438}");
    ExpectTypeInfo<unsigned int>("Uint32", "{5F2EE21E-8567-4bd1-8775-4D11BF81D15E}");
    ExpectTypeInfo<char>("char", "{48317915-FFB3-43b3-BE98-21A9441D79C3}");
    ExpectTypeInfo<unsigned char>("unsigned char", "{A96B382D-2DC3-43b7-81EA-659C058052E3}");
    ExpectTypeInfo<long>("long", "{A898C9B1-23FF-4e0f-B553-1C42BB381B19}");
    ExpectTypeInfo<unsigned long>("unsigned long", "{E92FC8A6-9D03-477b-A398-00C2F51CED99}");
    ExpectTypeInfo<bool>("bool", "{6E9BB86C-F5DD-4a4e-BEC5-1085271310E1}");
    ExpectTypeInfo<float*>("Float32*", "{BA2F0DD1-981B-4e8f-B591-D73382EBE196}");
    ExpectTypeInfo<double*>("Float64*", "{F0CDC7F7-652A-4060-9F5C-0F90E981AE6E}");
    ExpectTypeInfo<int*>("Int32*", "{0F264C9C-BBCC-4ae1-839A-F8BD15EEC075}");
    ExpectTypeInfo<char*>("char*", "{A4DF3AE3-ED5B-4804-9290-FDBC9350A708}");
    ExpectTypeInfo<unsigned char*>("unsigned char*", "{CBB2F3DB-5FBB-4e6c-A371-58431A03953D}");
    ExpectTypeInfo<long*>("long*", "{2733C1C6-A8B6-4b33-9705-3E531A47E993}");
    ExpectTypeInfo<unsigned long*>("unsigned long*", "{DA1D5872-B240-47a7-B673-13255E112184}");
    ExpectTypeInfo<bool*>("bool*", "{99E4F6D8-436A-43f2-A427-80D5CB6EDAC2}");
    // The pointer to unsigned int is handled apart from the other pointers: its name is fixed, but
    // its GUID is only required to differ from that of the plain type.
    EXPECT_STREQ(TTypeInfo<unsigned int*>::GetInstance().GetName(), "Uint32*");
    EXPECT_STRNE(TTypeInfo<unsigned int*>::GetInstance().GetGUID(),
                 TTypeInfo<unsigned int>::GetInstance().GetGUID());
}

TEST(TTypeInfoTest, FrameworkInterfacesAnswerTheirTabulatedTexts)
{
    // The expected names do not follow one pattern: some carry a namespace, as here, while others
    // such as CDynamicObject stand bare. They must be matched exactly as written.
    ExpectTypeInfo<IDynamicObject>("Runtime::IDynamicObject", "{D8677D56-C42F-4831-BB39-F0F1036244A9}");
    ExpectTypeInfo<INamedObjectsFactory>("Runtime::INamedObjectsFactory",
                                         "{DAAB4E88-C323-49DE-A272-A0BB8AD91134}");
    ExpectTypeInfo<CDynamicObject>("CDynamicObject", "{333790A5-1B99-4191-9302-B44A3503D4E4}");
    ExpectTypeInfo<Morvane::Core::IEventProvider>("IEventProvider", "{BC06277B-720E-490E-A863-C52138618F0B}");
    ExpectTypeInfo<Morvane::Core::IValueChangedEventProvider>("IValueChangedEventProvider",
                                                              "{DC3A7CEB-F679-4717-9E05-43AA308C0208}");
    ExpectTypeInfo<Morvane::Core::IConstCapture>("IConstCapture", "{40047891-EDD1-426A-877A-93CEEF991585}");
    ExpectTypeInfo<Morvane::Core::ICapture>("ICapture", "{34B7CD13-56B2-453F-95B4-15D0EC4D71FE}");
    ExpectTypeInfo<Morvane::Core::IRefreshTime>("IRefreshTime", "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}");
    ExpectTypeInfo<Morvane::Serialization::ISerialize>("Serialization::ISerialize",
                                                       "{E7814C1C-DB6D-48FA-8D2B-67DC13DBC0DA}");
    ExpectTypeInfo<Morvane::Serialization::IDeSerialize>("Serialization::IDeSerialize",
                                                         "{0BF16DF5-090B-4790-BA52-56969B108685}");
    ExpectTypeInfo<Morvane::Serialization::IValueSerialize>("Serialization::IValueSerialize",
                                                            "{953AB8FA-6848-432F-8E73-D4F694BF659F}");
    ExpectTypeInfo<Morvane::Serialization::IValueDeSerialize>("Serialization::IValueDeSerialize",
                                                              "{D1F0A0F3-3AD5-4A22-8010-78E0372FD076}");
    ExpectTypeInfo<Morvane::Serialization::IValueSerializable>("Serialization::IValueSerializable",
                                                               "{4D6801CB-A793-4C49-ABD4-A1DC158287FA}");
    ExpectTypeInfo<Morvane::Serialization::IReadDataStream>("Serialization::IReadDataStream",
                                                            "{1DADCCFF-B8D2-4C7D-9AAD-952FAAA2269E}");
    ExpectTypeInfo<Morvane::Serialization::IWriteDataStream>("Serialization::IWriteDataStream",
                                                             "{CD005E7F-EAE4-446C-9C58-0792258FEE3A}");
    ExpectTypeInfo<Morvane::Math::IConstant>("IConstant", "{EAD44198-7EE3-4880-BC12-476597EF40AA}");
    ExpectTypeInfo<Morvane::Math::IFunction>("IFunction", "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}");
    ExpectTypeInfo<Morvane::Math::IBinaryFunction>("IBinaryFunction",
                                                   "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}");
}

TEST(TTypeInfoTest, FirstUseFromSeveralThreadsBuildsOneInstance)
{
    constexpr int kThreads = 8;
    // Counts down once per thread and opens at zero, so its count must equal the number of threads
    // started; with fewer arrivals all of them would wait forever.
    std::latch start(kThreads);
    // Sized up front so that each thread writes its own element and the vector never reallocates
    // while they run.
    std::vector<const IRTTypeInfo*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // The index is captured by value because the loop variable changes while threads start;
        // the latch and the vector are captured by reference and outlive the threads thanks to the
        // joins below.
        threads.emplace_back(
            [&, t]
            {
                start.arrive_and_wait();
                seen[t] = &TTypeInfo<Morvane::Tests::TypeInfo::CFirstUse>::GetInstance();
            });
    }
    // Joining before the results are read makes each thread's write visible here.
    for (auto& thread : threads)
    {
        thread.join();
    }
    for (const IRTTypeInfo* info : seen)
    {
        EXPECT_EQ(info, seen[0]);
    }
    EXPECT_STREQ(seen[0]->GetName(), "CFirstUse");
}
