/*
 * Takes the classes of the math layer through the objects factory and through XML text, and checks
 * what comes out. A stored table supplies pairs of class and interface ids; the factory answers a
 * pair with a bare void pointer, which the helpers cast back according to the interface id before
 * it is used or deleted. Further tests inspect the parts of factory-made composites, compare type
 * names with the table, and send sample objects through a document to compare class ids and
 * values. Samples sit in owning pointers, so they are clones or new objects and not the shared
 * instances.
 */
#include "MathTestSupport.h"
#include "Support/TypeTables.h"

#include "Morvane/Math/CBinaryFunctionComposition.h"
#include "Morvane/Math/CBinaryFunctionProxy.h"
#include "Morvane/Math/CBinaryFunctionsCombination.h"
#include "Morvane/Math/CConstant.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantComposition.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Math/CConstantsCombination.h"
#include "Morvane/Math/CFunctionProxy.h"
#include "Morvane/Math/CFunctionsCombination.h"
#include "Morvane/Math/CFunctionsComposition.h"
#include "Morvane/Math/CSweptCurvesFunction.h"
#include "Morvane/Math/CSweptValues.h"
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"
#include "Morvane/Math/TFunctionsOperation.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/TRuntimeDeSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::Math;
namespace Library = Morvane::Math::FunctionsLibrary;
using MathTest::SameValue;

namespace
{

// These ids are compared as text with the ids of the table rows, so the mixed upper and lower case
// matters: a change of case here would send a row down the wrong cast below.
constexpr const char* kIFunctionId = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
constexpr const char* kIBinaryFunctionId = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
constexpr const char* kIConstantId = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

// The registered classes of this layer, from the stored table (the data-model wrappers of functions
// are registered by the data model).
std::vector<Tests::CRegisteredPairRow> MathRows()
{
    std::vector<Tests::CRegisteredPairRow> rows;
    for (const auto& row : Tests::LoadRegisteredPairs())
    {
        // Searching backwards from position 0 can match at position 0 alone, which makes this a
        // prefix test: "Math::CConstant" gives 0 and is kept, while a name with "Math::" further
        // inside gives npos and is skipped.
        if (row.m_Class.rfind("Math::", 0) == 0)
        {
            rows.push_back(row);
        }
    }
    return rows;
}

// A void pointer has lost its type, and a cast from it does not adjust the address. It therefore
// has to go back to the interface the object was created for, and the conversion to the common
// base is left to the return statement, where the compiler knows the layout.
const Serialization::ITypeSerializable* AsTypeSerializable(void* object, const std::string& interfaceId)
{
    if (interfaceId == kIFunctionId)
    {
        return static_cast<IFunction*>(object);
    }
    if (interfaceId == kIBinaryFunctionId)
    {
        return static_cast<IBinaryFunction*>(object);
    }
    // Whatever is not one of the two function interfaces is taken for a constant. A row with a
    // fourth interface would be cast wrongly here and in DeleteObject, so both need a new branch
    // if one is added.
    return static_cast<IConstant*>(object);
}

// Follows the same choice as AsTypeSerializable, because a delete through a void pointer is
// undefined and would run no destructor. The id has to be the one the object was created with.
void DeleteObject(void* object, const std::string& interfaceId)
{
    if (interfaceId == kIFunctionId)
    {
        delete static_cast<IFunction*>(object);
    }
    else if (interfaceId == kIBinaryFunctionId)
    {
        delete static_cast<IBinaryFunction*>(object);
    }
    else
    {
        delete static_cast<IConstant*>(object);
    }
}

TEST(FunctionClasses, AreRegisteredUnderTheirInterfaceAndCreateObjectsOfTheirClass)
{
    // Touch every registering file, so that the test does not depend on which objects the linker keeps.
    EXPECT_NE(TFunction<&Library::Identity>::Instance(), nullptr);
    const auto rows = MathRows();
    // The fixed count keeps the loop from passing on an empty or shortened table. It has to change
    // together with the set of registered classes.
    ASSERT_EQ(rows.size(), 69u);
    for (const auto& row : rows)
    {
        // Both pointers borrow the strings of the row. That holds because the loop variable is a
        // reference into rows, which outlives the loop body.
        const char* classId = row.m_ClassIdentifier.c_str();
        const char* interfaceId = row.m_InterfaceIdentifier.c_str();
        // Asked before the creation, so that an unregistered pair is reported as such, with its
        // class name, and not as a null object.
        ASSERT_TRUE(Runtime::IsObjectFactoryRegistered(classId, interfaceId)) << row.m_Class;
        void* object = Runtime::CreateObject(classId, interfaceId);
        ASSERT_NE(object, nullptr) << row.m_Class;
        // An expectation and not an assertion: on a wrong class id the body still goes on to
        // delete the object.
        EXPECT_STREQ(AsTypeSerializable(object, row.m_InterfaceIdentifier)->GetClassId(), classId)
            << row.m_Class;
        DeleteObject(object, row.m_InterfaceIdentifier);
    }
}

// The interface type and the interface id have to name the same interface, since nothing checks
// one against the other. Neither template argument can be deduced, so callers write out both.
template <class C, class I>
std::unique_ptr<C> FromFactory(const char* interfaceId)
{
    // The void pointer goes to the interface first, as that is what the factory was asked for;
    // going straight to the class could give a wrong address.
    I* object =
        static_cast<I*>(Runtime::CreateObject(Runtime::TTypeInfo<C>::GetInstance().GetGUID(), interfaceId));
    // The dynamic cast checks the class at run time and also works when the interface is a virtual
    // base, from which a static cast down is not allowed. An object of another class gives an
    // empty pointer.
    return std::unique_ptr<C>(dynamic_cast<C*>(object));
}

// Factory-made composites point to the shared instances without owning them; reading into them never
// changes a shared object.
TEST(FunctionClasses, FactoriesMakeCompositesOfSharedInstances)
{
    // The addresses of these two instances are the reference for the checks below: a member equal
    // to one of them is borrowed, a different address means a separate object.
    IFunction* identity = TFunction<&Library::Identity>::Instance();
    IBinaryFunction* average = TBinaryFunction<&Library::Average>::Instance();

    const auto library = FromFactory<TFunction<&Library::Square>, IFunction>(kIFunctionId);
    ASSERT_NE(library, nullptr);
    // Even a plain library function comes from the factory as a new object. The returned
    // unique_ptr will delete it, which must not happen to the shared instance.
    EXPECT_NE(library.get(), TFunction<&Library::Square>::Instance());

    const auto proxy = FromFactory<CFunctionProxy, IFunction>(kIFunctionId);
    EXPECT_EQ(proxy->m_Value.Get(), identity);
    EXPECT_FALSE(proxy->m_Value.IsOwned());
    const auto combination = FromFactory<CFunctionsCombination, IFunction>(kIFunctionId);
    EXPECT_EQ(combination->m_Func1, identity);
    EXPECT_EQ(combination->m_Func2, identity);
    EXPECT_EQ(combination->m_CombineFunction, average);
    EXPECT_FALSE(combination->m_Owned);
    // The lists start empty and borrowing.
    const auto expectEmptyList = [](const auto& list)
    {
        // The assertion leaves just the lambda, so a missing list is reported and the remaining
        // lists are still checked.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 0) << list->GetClassId();
        EXPECT_FALSE(list->m_Owned) << list->GetClassId();
    };
    // The temporary unique_ptr lives until the end of the statement, so the list exists during the
    // checks and is deleted right after them.
    expectEmptyList(FromFactory<CFunctionsSum, IFunction>(kIFunctionId));
    expectEmptyList(FromFactory<CFunctionsDiff, IFunction>(kIFunctionId));
    expectEmptyList(FromFactory<CFunctionsProduct, IFunction>(kIFunctionId));
    expectEmptyList(FromFactory<CFunctionsRatio, IFunction>(kIFunctionId));
    expectEmptyList(FromFactory<CFunctionsComposition, IFunction>(kIFunctionId));

    const auto binaryComposition =
        FromFactory<CBinaryFunctionComposition, IBinaryFunction>(kIBinaryFunctionId);
    EXPECT_EQ(binaryComposition->m_Function.Get(), identity);
    EXPECT_EQ(binaryComposition->m_BinaryFunction.Get(), average);
    // Fails as soon as one of the two parts is owned.
    EXPECT_FALSE(binaryComposition->m_Function.IsOwned() || binaryComposition->m_BinaryFunction.IsOwned());
    const auto binaryProxy = FromFactory<CBinaryFunctionProxy, IBinaryFunction>(kIBinaryFunctionId);
    EXPECT_EQ(binaryProxy->m_Value.Get(), average);
    EXPECT_FALSE(binaryProxy->m_Value.IsOwned());
    const auto binaryCombination =
        FromFactory<CBinaryFunctionsCombination, IBinaryFunction>(kIBinaryFunctionId);
    EXPECT_EQ(binaryCombination->m_Func1, average);
    EXPECT_EQ(binaryCombination->m_CombineFunction, average);
    EXPECT_FALSE(binaryCombination->m_Owned);

    const auto constants = FromFactory<CConstantsCombination, IConstant>(kIConstantId);
    // The two operands are compared with each other here, not with a known instance: it is enough
    // that both point to one object.
    EXPECT_EQ(constants->m_Func1, constants->m_Func2);
    EXPECT_EQ(constants->m_CombineFunction, average);
    EXPECT_FALSE(constants->m_Owned);
    const auto constantComposition = FromFactory<CConstantComposition, IConstant>(kIConstantId);
    // The constant composition differs from the composites above: it owns both its parts, so its
    // function is a separate object and not the shared identity.
    EXPECT_NE(constantComposition->m_Function.Get(), identity);
    EXPECT_TRUE(constantComposition->m_Function.IsOwned() && constantComposition->m_ConstFunction.IsOwned());
    EXPECT_EQ(constantComposition->GetValue(), 0);

    // Incremental differences (here: every member present) are applied to copies.
    MathTest::CTestDocument document;
    // The proxy is written out and read back into itself, so the incremental stream finds the
    // member it looks for.
    document.Write(*proxy);
    EXPECT_TRUE(proxy->DeSerialize(document.Incremental()));
    // The changed address shows that reading swapped the borrowed identity for a separate object
    // instead of writing into the shared one.
    EXPECT_NE(proxy->m_Value.Get(), identity);
    document.Write(*binaryCombination);
    EXPECT_TRUE(binaryCombination->DeSerialize(document.Incremental()));
    EXPECT_TRUE(binaryCombination->m_Owned);
    EXPECT_NE(binaryCombination->m_Func2, average);
    // The parts are still averages after the copy: the average of 1 and 3 is 2, and averaging 2
    // with 2 gives 2 again.
    EXPECT_EQ(binaryCombination->GetValue(1, 3), 2);
}

template <class... C>
std::map<std::string, std::string> TypeNames()
{
    // The pack expands to one pair of id and name for each class. Two classes with the same id
    // would collapse into one map entry, which the size check of the calling test then notices.
    return {
        {Runtime::TTypeInfo<C>::GetInstance().GetGUID(), Runtime::TTypeInfo<C>::GetInstance().GetName()}...};
}

// The comma comes first so that the expansion can be appended to a template argument list that
// already has an entry. This is why CFunctionProxy stands in front of the generated names in the
// list below.
#define MV_TEST_UNARY_CLASS(Name) , TFunction<&Library::Name>
#define MV_TEST_BINARY_CLASS(Name) , TBinaryFunction<&Library::Name>

TEST(FunctionClasses, CarryTheTypeNamesOfTheTable)
{
    const auto names =
        TypeNames<CFunctionProxy MV_MATH_UNARY_FUNCTIONS(MV_TEST_UNARY_CLASS)
                      MV_MATH_BINARY_FUNCTIONS(MV_TEST_BINARY_CLASS),
                  CFunctionsCombination, CFunctionsComposition, CFunctionsSum, CFunctionsDiff,
                  CFunctionsProduct, CFunctionsRatio, CConstant, CConstantFunction, CConstantBinaryFunction,
                  CConstantComposition, CConstantsCombination, CBinaryFunctionComposition,
                  CBinaryFunctionProxy, CBinaryFunctionsCombination, CSweptCurvesFunction, CSweptValues>();
    const auto rows = MathRows();
    // Together with the lookup of each row this works in both directions: as long as the ids in
    // the table differ, equal sizes leave no room for a class that is listed here but absent from
    // the table.
    EXPECT_EQ(names.size(), rows.size());
    for (const auto& row : rows)
    {
        const auto found = names.find(row.m_ClassIdentifier);
        // Has to stop the test, since the next check dereferences the iterator.
        ASSERT_NE(found, names.end()) << row.m_Class;
        EXPECT_EQ(found->second, row.m_ClassName);
    }
}

// Writes the object as a type-tagged member of an XML document, passes the document through its text,
// and reads the member back through the objects factory.
template <class I>
std::unique_ptr<I> RoundTrip(const I& object)
{
    Serialization::CXmlDataObject written("Preset", 0);
    // Expectations are used throughout because a gtest assertion returns without a value and does
    // not compile in a function with a result. A failed read is left for ExpectSameClass to catch
    // as a null copy.
    EXPECT_TRUE(WriteTypedMember(written, "member", &object));
    char* text = nullptr;
    written.SaveToString(text);
    // The text arrives in a buffer the caller has to free; the array form of unique_ptr releases
    // it with delete[] on leaving the function.
    const std::unique_ptr<char[]> owner(text);
    // A second document, so that nothing but the text can carry the object across.
    Serialization::CXmlDataObject read("Preset", 0);
    EXPECT_TRUE(read.LoadFromString(text, Serialization::CXmlDataObject::kTerminatedText));
    I* created = nullptr;
    // The reader gets the address of the pointer and stores the new object there. It starts as
    // null, so a read that creates nothing returns an empty pointer.
    Serialization::TRuntimeDeSerializer<I> reader(&created);
    EXPECT_TRUE(read.ReadObject("member", reader)) << object.GetClassId();
    return std::unique_ptr<I>(created);
}

// Covers both signs, zero, and points inside and outside the unit interval. For the swept table
// below, 0.0 and 1.0 fall on its points, 0.3 between two of them, and -2.5 and 7.5 outside.
const double kSamples[] = {-2.5, -1.0, -0.25, 0.0, 0.3, 1.0, 2.0, 7.5};

template <class I>
void ExpectSameClass(const I& original, const std::unique_ptr<I>& copy)
{
    ASSERT_NE(copy, nullptr) << original.GetClassId();
    EXPECT_NE(copy.get(), &original);
    // Compares the text of the ids, as equal ids need not share one address.
    EXPECT_STREQ(copy->GetClassId(), original.GetClassId());
}

std::vector<std::unique_ptr<IFunction>> SampleFunctions()
{
    std::vector<std::unique_ptr<IFunction>> functions;
// Clones go into the list because its unique_ptrs delete what they hold, and a shared instance
// must not be deleted.
#define MV_TEST_ADD_UNARY(Name) functions.emplace_back(TFunction<&Library::Name>::Instance()->Clone());
    MV_MATH_UNARY_FUNCTIONS(MV_TEST_ADD_UNARY)
#undef MV_TEST_ADD_UNARY
    functions.emplace_back(new CFunctionProxy(new TFunction<&Library::Square>(), true));
    // The final true hands the new parts to the composite; nothing else keeps a pointer to them.
    functions.emplace_back(new CFunctionsCombination(new TFunction<&Library::Square>(),
                                                     new TFunction<&Library::Negate>(),
                                                     new TBinaryFunction<&Library::Sum>(), true));
    // Slot 1 of the three is left unset on purpose of the check below: a gap in the list has to
    // survive the trip without moving the Square from slot 2.
    auto composition = std::make_unique<CFunctionsComposition>(3, true);
    composition->SetFunction(0, new TFunction<&Library::Sin>());
    composition->SetFunction(2, new TFunction<&Library::Square>());
    functions.push_back(std::move(composition));
    // Takes over the operation it is given: the raw pointer ends up in a unique_ptr of the list.
    // The operands differ, so a changed order can show in the values; at x = 0 they are 3, 0 and
    // 1, which also tries the ratio with a zero among them.
    auto addOperation = [&functions](TNFunctionsAggregate<IFunction>* operation)
    {
        operation->SetFunction(0, new CConstantFunction(3.0));
        operation->SetFunction(1, new TFunction<&Library::Square>());
        operation->SetFunction(2, new TFunction<&Library::Exp>());
        functions.emplace_back(operation);
    };
    addOperation(new CFunctionsSum(3, true));
    addOperation(new CFunctionsDiff(3, true));
    addOperation(new CFunctionsProduct(3, true));
    addOperation(new CFunctionsRatio(3, true));
    functions.emplace_back(new CConstantFunction(-4.25));
    auto swept = std::make_unique<CSweptValues>();
    // The count is set to 4 but three values follow, so a table that is not full goes through the
    // text as well.
    swept->SetPointsCount(4);
    // Differs from the values 10, 20 and 40, so a default lost on the way cannot pass for one of
    // them.
    swept->SetDefaultValue(-1.0);
    swept->AddValue(0.0, 10.0);
    swept->AddValue(1.0, 20.0);
    swept->AddValue(2.5, 40.0);
    functions.push_back(std::move(swept));
    return functions;
}

TEST(FunctionClasses, OfOneVariableComeBackThroughTheFactoryWithTheSameValues)
{
    for (const auto& function : SampleFunctions())
    {
        const auto copy = RoundTrip<IFunction>(*function);
        ExpectSameClass(*function, copy);
        for (double x : kSamples)
        {
            // Plain equality would fail for results that are rightly NaN, such as Log at -2.5, and
            // would not notice a zero that changed its sign.
            EXPECT_TRUE(SameValue(copy->GetValue(x), function->GetValue(x)))
                << function->GetClassId() << " at " << x;
        }
    }
}

TEST(FunctionClasses, OfTwoVariablesComeBackThroughTheFactoryWithTheSameValues)
{
    std::vector<std::unique_ptr<IBinaryFunction>> functions;
#define MV_TEST_ADD_BINARY(Name) functions.emplace_back(TBinaryFunction<&Library::Name>::Instance()->Clone());
    MV_MATH_BINARY_FUNCTIONS(MV_TEST_ADD_BINARY)
#undef MV_TEST_ADD_BINARY
    functions.emplace_back(new CBinaryFunctionComposition(new TFunction<&Library::Square>(),
                                                          new TBinaryFunction<&Library::Sum>(), true));
    functions.emplace_back(new CBinaryFunctionProxy(new TBinaryFunction<&Library::Product>(), true));
    // The operands are not interchangeable: at x = 7.5, Power(7.5, 2) is 56.25 while Power(2, 7.5)
    // is about 181, so a swap during reading would show.
    functions.emplace_back(new CBinaryFunctionsCombination(new TBinaryFunction<&Library::X>(),
                                                           new CConstantBinaryFunction(2.0),
                                                           new TBinaryFunction<&Library::Power>(), true));
    functions.emplace_back(new CConstantBinaryFunction(-1.0));
    auto swept = std::make_unique<CSweptCurvesFunction>();
    swept->SetPointsCount(2);
    // The arguments here and in the AddCurve calls are temporaries that end with their statement,
    // while the swept function is evaluated much later. It cannot depend on the objects passed in.
    swept->SetDefaultFunction(TFunction<&Library::Negate>());
    swept->AddCurve(0.0, TFunction<&Library::Square>());
    swept->AddCurve(0.5, CConstantFunction(3.0));
    functions.push_back(std::move(swept));

    for (const auto& function : functions)
    {
        const auto copy = RoundTrip<IBinaryFunction>(*function);
        ExpectSameClass(*function, copy);
        for (double x : kSamples)
        {
            // The zero brings in the edge cases of Division and Modulo, whose infinite or NaN
            // results have to come back alike.
            for (double y : {-1.5, 0.0, 2.0})
            {
                EXPECT_TRUE(SameValue(copy->GetValue(x, y), function->GetValue(x, y)))
                    << function->GetClassId() << " at " << x << ", " << y;
            }
        }
    }
}

TEST(FunctionClasses, ConstantsComeBackThroughTheFactoryWithTheSameValues)
{
    std::vector<std::unique_ptr<IConstant>> constants;
    constants.emplace_back(new CConstant(2.5));
    constants.emplace_back(
        new CConstantComposition(new TFunction<&Library::Exp>(), new CConstant(1.0), true));
    constants.emplace_back(new CConstantsCombination(new CConstant(2.0), new CConstant(3.0),
                                                     new TBinaryFunction<&Library::Product>(), true));
    for (const auto& constant : constants)
    {
        const auto copy = RoundTrip<IConstant>(*constant);
        ExpectSameClass(*constant, copy);
        // Exact equality is enough, as the three results (2.5, e and 6) are finite and not zero.
        EXPECT_EQ(copy->GetValue(), constant->GetValue()) << constant->GetClassId();
    }
}

} // namespace
