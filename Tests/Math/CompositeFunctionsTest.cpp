/*
 * Tests the functions that are made of other functions: proxies, combinations, compositions and
 * lists that fold or chain their entries. The first tests cover evaluation, cloning and ownership,
 * the later ones reading from a CTestDocument or a stored data object. Instance() returns objects
 * shared by the whole program, so a composite that owns its members gets clones, while one built
 * with false as its last argument may borrow the shared ones. CCountingFunction::s_Alive shows
 * whether each function was deleted exactly once, and the tests that use it set it to zero first.
 */
#include "MathTestSupport.h"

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
#include "Morvane/Math/TBinaryFunction.h"
#include "Morvane/Math/TFunction.h"
#include "Morvane/Math/TFunctionsOperation.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Support/TestDataStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Math;
namespace Library = Morvane::Math::FunctionsLibrary;
using MathTest::CCountingFunction;
using MathTest::CTestDocument;

namespace
{

// Returns the shared instance and not a copy, so tests can compare addresses with it to tell a
// borrowed member from a cloned one.
IFunction* Identity()
{
    return TFunction<&Library::Identity>::Instance();
}

IFunction* Square()
{
    return TFunction<&Library::Square>::Instance();
}

IBinaryFunction* Average()
{
    return TBinaryFunction<&Library::Average>::Instance();
}

// Fills entries 0, 1, 2 and so on, and returns the same pointer so that a new aggregate can be
// filled while it is handed to a unique_ptr. The aggregate must already have as many entries as
// the list, because SetFunction ignores an index outside the count. An aggregate that owns its
// entries may only be given clones or new objects.
template <class A>
A* Filled(A* aggregate, std::initializer_list<const IFunction*> functions)
{
    int index = 0;
    for (const IFunction* function : functions)
    {
        aggregate->SetFunction(index++, function);
    }
    return aggregate;
}

TEST(Evaluation, OfCompositesFollowsTheirMembers)
{
    const double x = 1.75;
    // A proxy without a function acts as the identity, and the binary one as the average: (1 + 4)
    // / 2 = 2.5.
    const CFunctionProxy nullProxy(nullptr, true);
    EXPECT_EQ(nullProxy.GetValue(x), x);
    EXPECT_EQ(CBinaryFunctionProxy(nullptr, true).GetValue(1, 4), 2.5);

    const CFunctionsCombination combination(Square()->Clone(),
                                            TFunction<&Library::Negate>::Instance()->Clone(),
                                            TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
    EXPECT_EQ(combination.GetValue(x), x * x - x);
    // The default combination averages the identity with itself, which gives x back.
    EXPECT_EQ(CFunctionsCombination().GetValue(x), x);

    const std::unique_ptr<CFunctionsComposition> expLog(
        Filled(new CFunctionsComposition(2, false),
               {TFunction<&Library::Exp>::Instance(), TFunction<&Library::Log>::Instance()}));
    // The chain applies exp first and log second, which returns x up to rounding. The reverse
    // order below takes the logarithm of -1 first and gives NaN.
    EXPECT_NEAR(expLog->GetValue(x), x, 1e-15);
    const std::unique_ptr<CFunctionsComposition> logExp(
        Filled(new CFunctionsComposition(2, false),
               {TFunction<&Library::Log>::Instance(), TFunction<&Library::Exp>::Instance()}));
    EXPECT_TRUE(std::isnan(logExp->GetValue(-1)));
    const std::unique_ptr<CFunctionsComposition> nullSquare(
        Filled(new CFunctionsComposition(2, false), {nullptr, Square()}));
    EXPECT_EQ(nullSquare->GetValue(x), x * x);
    EXPECT_EQ(CFunctionsComposition(0, false).GetValue(x), x);

    const std::unique_ptr<CFunctionsSum> sum(Filled(new CFunctionsSum(2, false), {nullptr, Identity()}));
    EXPECT_EQ(sum->GetValue(x), x);
    const std::unique_ptr<CFunctionsDiff> difference(
        Filled(new CFunctionsDiff(2, false), {nullptr, Identity()}));
    // A null first entry does not promote the next one to the starting value: the identity is
    // still subtracted, from 0.
    EXPECT_EQ(difference->GetValue(x), -x);
    // The product of no entries is 0, not the usual empty product of 1.
    EXPECT_EQ(CFunctionsProduct(0, false).GetValue(x), 0);
    const std::unique_ptr<CFunctionsRatio> ratio(
        Filled(new CFunctionsRatio(2, false), {Identity(), Square()}));
    EXPECT_EQ(ratio->GetValue(2), 0.5);

    const CBinaryFunctionComposition squareOfSum(Square(), TBinaryFunction<&Library::Sum>::Instance(), false);
    EXPECT_EQ(squareOfSum.GetValue(1, 2), 9);
    const CConstantComposition expOfZero(TFunction<&Library::Exp>::Instance(), new CConstant(0), false);
    EXPECT_EQ(expOfZero.GetValue(), 1);
    // The composition borrows its members, so the constant created for it has to be deleted by
    // hand. This must come after the last GetValue() call, because m_ConstFunction points to a
    // deleted object from here on.
    delete expOfZero.m_ConstFunction.Get();
    const CConstantsCombination product(new CConstant(2), new CConstant(3),
                                        TBinaryFunction<&Library::Product>::Instance()->Clone(), true);
    EXPECT_EQ(product.GetValue(), 6);
    EXPECT_EQ(CConstantsCombination().GetValue(), 0);
    EXPECT_EQ(CConstantComposition().GetValue(), 0);
}

// The four operations fold their entries from the first on, skipping null entries; the composition
// feeds each entry the result of the one before. Entries are constants, so each row is plain arithmetic.
TEST(Aggregates, FoldOrChainTheirEntriesInOrder)
{
    const CConstantFunction eight(8);
    const CConstantFunction two(2);
    const CConstantFunction four(4);
    const CConstantFunction zero(0);
    // The entries member only refers to an array that lives as long as the table below, so a
    // copied row must not outlive that table.
    struct Case
    {
        std::initializer_list<const IFunction*> entries;
        double sum, difference, product, ratio;
    };
    // The first entry starts the fold: 8, 2, 4 gives 8 - 2 - 4 = 2 and 8 / 2 / 4 = 1. When the
    // first entry is null the fold starts from 0, so a following 2 gives -2 as difference and 0 as
    // product and ratio. Division by zero is not caught and yields infinity.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{&eight}, 8, 8, 8, 8},
        {{&eight, &two, &four}, 14, 2, 64, 1},
        {{&eight, nullptr, &four}, 12, 4, 32, 2},
        {{nullptr, &two}, 2, -2, 0, 0},
        {{&eight, &zero}, 8, 8, 0, INFINITY},
    };
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.entries.size());
        SCOPED_TRACE(count);
        // Takes over the new aggregate and deletes it after one evaluation. The aggregates borrow
        // their entries, so the same local constants serve all four operations. The argument 1 has
        // no influence, as the entries are constants.
        const auto valueOf = [&c](auto* operation)
        {
            const std::unique_ptr<TNFunctionsAggregate<IFunction>> owner(Filled(operation, c.entries));
            return owner->GetValue(1);
        };
        EXPECT_EQ(valueOf(new CFunctionsSum(count, false)), c.sum);
        EXPECT_EQ(valueOf(new CFunctionsDiff(count, false)), c.difference);
        EXPECT_EQ(valueOf(new CFunctionsProduct(count, false)), c.product);
        EXPECT_EQ(valueOf(new CFunctionsRatio(count, false)), c.ratio);
    }
}

TEST(Aggregates, CompositionAppliesItsEntriesFirstToLast)
{
    IFunction* negate = TFunction<&Library::Negate>::Instance();
    struct Case
    {
        std::initializer_list<const IFunction*> entries;
        double expected; // at x = 3
    };
    // At 3, squaring and then negating gives -9, while negating and then squaring gives 9. A null
    // entry passes its input on, and an empty chain returns x.
    const Case cases[] = {
        {{}, 3},
        {{Square(), negate}, -9},
        {{negate, Square()}, 9},
        {{Square(), nullptr, negate}, -9},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<CFunctionsComposition> composition(
            Filled(new CFunctionsComposition(static_cast<int>(c.entries.size()), false), c.entries));
        EXPECT_EQ(composition->GetValue(3), c.expected) << c.entries.size();
    }
}

TEST(Cloning, OfCompositesHoldingSharedInstancesMakesOwnedCopies)
{
    // The default proxy holds the shared identity. Its clone must own a separate copy, since it
    // would otherwise delete the shared instance when it is destroyed.
    const std::unique_ptr<IFunction> proxyClone(CFunctionProxy().Clone());
    const auto& proxy = dynamic_cast<const CFunctionProxy&>(*proxyClone);
    EXPECT_NE(proxy.m_Value.Get(), Identity());
    EXPECT_TRUE(proxy.m_Value.IsOwned());

    const std::unique_ptr<IFunction> combinationClone(CFunctionsCombination().Clone());
    const auto& combination = dynamic_cast<const CFunctionsCombination&>(*combinationClone);
    EXPECT_TRUE(combination.m_Owned);
    EXPECT_NE(combination.m_Func1, Identity());
    EXPECT_NE(combination.m_CombineFunction, Average());

    const std::unique_ptr<CFunctionsSum> borrowing(Filled(new CFunctionsSum(2, false), {nullptr, Square()}));
    const std::unique_ptr<IFunction> sumClone(borrowing->Clone());
    const auto& sum = dynamic_cast<const CFunctionsSum&>(*sumClone);
    EXPECT_TRUE(sum.m_Owned);
    // A null entry is cloned as null and keeps its place, so the indices of the other entries do
    // not shift.
    EXPECT_EQ(sum.GetFunction(0), nullptr);
    EXPECT_NE(sum.GetFunction(1), Square());
    EXPECT_EQ(sum.GetValue(3), 9);
}

TEST(Aggregates, SetCountAndSetFunctionDeleteOnlyWhatTheyOwn)
{
    CCountingFunction::s_Alive = 0;
    {
        CFunctionsComposition composition(2, true);
        composition.SetFunction(0, new CCountingFunction(2));
        composition.SetFunction(1, new CCountingFunction(3));
        // A counting function multiplies its argument by its factor, so the chain gives 1 * 2 * 3.
        EXPECT_EQ(composition.GetValue(1), 6);

        // Shrinking an owning list deletes the entries cut off. Growing it again below adds null
        // entries, which the chain skips, so the value stays 2.
        composition.SetCount(1);
        EXPECT_EQ(CCountingFunction::s_Alive, 1);
        EXPECT_EQ(composition.GetValue(1), 2);

        composition.SetCount(3);
        EXPECT_EQ(composition.GetCount(), 3);
        EXPECT_EQ(composition.GetFunction(1), nullptr);
        EXPECT_EQ(composition.GetFunction(2), nullptr);
        EXPECT_EQ(composition.GetValue(1), 2);

        CCountingFunction outside(5);
        // Index 3 equals the count and -1 is negative, so both calls are ignored. If the list
        // stored this stack object, it would later delete it. The count of two that follows is the
        // remaining entry plus this local.
        composition.SetFunction(3, &outside);
        composition.SetFunction(-1, &outside);
        EXPECT_EQ(composition.GetCount(), 3);
        EXPECT_EQ(CCountingFunction::s_Alive, 2);

        // Replacing an owned entry deletes the old one, so the number alive does not change.
        composition.SetFunction(0, new CCountingFunction(7));
        EXPECT_EQ(CCountingFunction::s_Alive, 2);
        EXPECT_EQ(composition.GetValue(1), 7);
    }
    EXPECT_EQ(CCountingFunction::s_Alive, 0);

    CCountingFunction borrowed(2);
    {
        CFunctionsSum sum(1, false);
        sum.SetFunction(0, &borrowed);
        // Neither emptying a borrowing list nor destroying it deletes the entry, so the local one
        // is still alive afterwards.
        sum.SetCount(0);
    }
    EXPECT_EQ(CCountingFunction::s_Alive, 1);
}

// Reading a sum: a complete stream replaces the list, an incremental one keeps what it does not hold.
TEST(Combinations, DeleteEveryOwnedMemberOfAChainOnceAndNoBorrowedOne)
{
    CCountingFunction::s_Alive = 0;
    {
        CCountingFunction borrowed1(1);
        CCountingFunction borrowed2(2);
        // ((borrowed1 ~ borrowed2) ~ c) ~ d, the innermost combination borrowing its members.
        auto* inner = new CFunctionsCombination(&borrowed1, &borrowed2, Average(), false);
        // The middle combination owns the inner one and the function with factor 3. Its combining
        // function has to be a clone, while the inner one may use the shared average because it
        // borrows.
        auto* middle = new CFunctionsCombination(inner, new CCountingFunction(3), Average()->Clone(), true);
        CFunctionsCombination outer(middle, new CCountingFunction(4), Average()->Clone(), true);
        EXPECT_EQ(4, CCountingFunction::s_Alive);
        // At 2 the steps are (2 + 4) / 2 = 3, then (3 + 6) / 2 = 4.5, then (4.5 + 8) / 2 = 6.25.
        EXPECT_EQ((((2.0 + 4.0) / 2.0 + 6.0) / 2.0 + 8.0) / 2.0, outer.GetValue(2.0));
    }
    // A member that was missed would leave the count above zero, and one deleted twice would push
    // it below.
    EXPECT_EQ(0, CCountingFunction::s_Alive);

    {
        auto* inner = new CFunctionsCombination(new CCountingFunction(1), new CCountingFunction(2),
                                                Average()->Clone(), true);
        CFunctionsCombination outer(inner, new CCountingFunction(3), Average()->Clone(), true);
        EXPECT_EQ(3, CCountingFunction::s_Alive);
    }
    EXPECT_EQ(0, CCountingFunction::s_Alive);
}

TEST(AggregateReading, FollowsTheStreamKind)
{
    CTestDocument document;
    const std::unique_ptr<CFunctionsSum> written(Filled(
        new CFunctionsSum(3, true), {Identity()->Clone(), Square()->Clone(), new CConstantFunction(4)}));
    document.Write(*written);

    CFunctionsSum sum;
    EXPECT_TRUE(sum.DeSerialize(document.Complete()));
    EXPECT_EQ(sum.GetCount(), 3);
    EXPECT_TRUE(sum.m_Owned);
    EXPECT_EQ(sum.GetValue(2), 2 + 4 + 4);

    // The same address after the incremental read shows that the entry was kept and not rebuilt
    // from an equal one.
    const IFunction* first = sum.GetFunction(0);
    document.Remove("functions");
    EXPECT_TRUE(sum.DeSerialize(document.Incremental()));
    EXPECT_EQ(sum.GetCount(), 3);
    EXPECT_EQ(sum.GetFunction(0), first);

    // A complete stream without the list fails and also empties the sum, which deletes its
    // entries; the pointer in first must not be used after this.
    EXPECT_FALSE(sum.DeSerialize(document.Complete()));
    EXPECT_EQ(sum.GetCount(), 0);
    EXPECT_EQ(sum.GetValue(2), 0);
}

// A list that borrows its entries keeps a borrowed entry where the stream holds a null item; it must
// own a copy of it, not the shared instance, before it owns its entries.
TEST(AggregateReading, NeverTakesOwnershipOfABorrowedEntry)
{
    CTestDocument document;
    const std::unique_ptr<CFunctionsSum> written(
        Filled(new CFunctionsSum(2, true), {Identity()->Clone(), nullptr}));
    document.Write(*written);

    auto sum = std::make_unique<CFunctionsSum>(2, false);
    // Both entries are borrowed shared instances. The stream replaces the first by an identity and
    // holds null for the second, so the square survives as an owned copy and the sum at 3 is 3 +
    // 9.
    Filled(sum.get(), {TFunction<&Library::Negate>::Instance(), Square()});
    EXPECT_TRUE(sum->DeSerialize(document.Complete()));
    EXPECT_TRUE(sum->m_Owned);
    EXPECT_NE(sum->GetFunction(1), Square());
    EXPECT_EQ(sum->GetValue(3), 3 + 9);
    sum.reset();
    // The sum has just been destroyed. Had it taken ownership of the shared square, this call
    // would use a deleted object.
    EXPECT_EQ(Square()->GetValue(3), 9);

    // An incremental difference applies to copies of borrowed entries.
    document.Write(*written);
    CFunctionsComposition composition(1, false);
    composition.SetFunction(0, Square());
    EXPECT_TRUE(composition.DeSerialize(document.Incremental()));
    EXPECT_NE(composition.GetFunction(0), Square());
}

// A function of a class no factory knows, to make a stored item unreadable.
class CUnknownFunction : public IFunction
{
public:
    // Writing succeeds without storing any data, so a list containing this function can be written
    // and the failure comes only when it is read.
    bool Serialize(Morvane::Serialization::IWriteDataStream& /*stream*/) const override { return true; }
    const char* GetClassId() const override { return "{6A1F0C3E-52D4-4B8A-9E07-3C15D2B8F4A6}"; }
    double GetValue(double x) const override { return x; }
    IFunction* Clone() const override { return new CUnknownFunction(); }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& /*stream*/) override { return true; }
};

TEST(AggregateWriting, ListsEveryEntryAsATypedItemThatReadsBackByClass)
{
    Morvane::Tests::CTestXmlDataObject stored;
    const std::unique_ptr<CFunctionsProduct> written(
        Filled(new CFunctionsProduct(2, true), {Square()->Clone(), new CConstantFunction(4)}));
    ASSERT_TRUE(written->Serialize(stored));
    // "functions": the count, then one type-tagged item per entry.
    std::int32_t count = -1;
    std::vector<std::string> types;
    // The members of an object can only be read from inside its callback, so the list and each of
    // its items get one of their own.
    Morvane::Tests::CFunctionDeSerializer list(
        [&](const Morvane::Serialization::IReadDataStream& stream)
        {
            stream.ReadInt("itemCount", count);
            // Asks for one item more than expected: a third stored item would add its type to the
            // list and break the comparison below.
            for (const char* item : {"item0", "item1", "item2"})
            {
                Morvane::Tests::CFunctionDeSerializer typed(
                    [&](const Morvane::Serialization::IReadDataStream& member)
                    {
                        char* type = nullptr;
                        // Starts as true so that an item without the flag is recorded as "null "
                        // plus its type and fails the comparison.
                        bool isNull = true;
                        member.ReadBool("isNull", isNull);
                        member.ReadString("type", type);
                        types.push_back((isNull ? "null " : "") + std::string(type != nullptr ? type : ""));
                        // ReadString hands over an array that the caller has to free.
                        delete[] type;
                        return true;
                    });
                stream.ReadObject(item, typed);
            }
            return true;
        });
    ASSERT_TRUE(stored.ReadObject("functions", list));
    EXPECT_EQ(count, 2);
    // The class identifiers of the square and of the constant.
    EXPECT_EQ(types, (std::vector<std::string>{"{F31A0DDB-1670-420a-AA0B-4AED41271DBC}",
                                               "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"}));

    // Into what the objects factory makes: an empty list that borrows.
    const std::unique_ptr<IFunction> created(static_cast<IFunction*>(Morvane::Runtime::CreateObject(
        written->GetClassId(), Morvane::Runtime::TTypeInfo<IFunction>::GetInstance().GetGUID())));
    auto* read = dynamic_cast<CFunctionsProduct*>(created.get());
    ASSERT_NE(read, nullptr);
    // The test depends on this state: the list begins as a borrowing one, so the check after the
    // read proves that reading turned it into an owner.
    ASSERT_FALSE(read->m_Owned);
    EXPECT_TRUE(read->DeSerialize(stored));
    EXPECT_TRUE(read->m_Owned);
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_NE(read->GetFunction(0), Square());
    EXPECT_STREQ(read->GetFunction(0)->GetClassId(), Square()->GetClassId());
    EXPECT_STREQ(read->GetFunction(1)->GetClassId(), CConstantFunction().GetClassId());
    EXPECT_EQ(read->GetValue(3), 9 * 4);
}

// A stored list shorter than the current one cuts it, deleting what it owned; a longer one adds
// entries. A stored null item leaves the entry as it is, so an added one stays null.
TEST(AggregateReading, AStoredCountCutsOrExtendsTheList)
{
    CCountingFunction::s_Alive = 0;
    CFunctionsSum sum(3, true);
    // The list owns these functions, so the count of living objects shows what each read deletes.
    Filled(&sum, {new CCountingFunction(1), new CCountingFunction(2), new CCountingFunction(3)});

    Morvane::Tests::CTestXmlDataObject oneNull;
    CFunctionsSum(1, true).Serialize(oneNull);
    EXPECT_TRUE(sum.DeSerialize(oneNull));
    // The stored list has one null item: the count drops to 1, the two entries beyond it are
    // deleted, and the first stays and gives 1 * 5.
    EXPECT_EQ(sum.GetCount(), 1);
    EXPECT_EQ(CCountingFunction::s_Alive, 1);
    EXPECT_EQ(sum.GetValue(5), 5);

    Morvane::Tests::CTestXmlDataObject three;
    const std::unique_ptr<CFunctionsSum> written(
        Filled(new CFunctionsSum(3, true), {nullptr, Square()->Clone(), nullptr}));
    written->Serialize(three);
    EXPECT_TRUE(sum.DeSerialize(three));
    ASSERT_EQ(sum.GetCount(), 3);
    // The first stored item is null again, so the counting function is still the first entry. The
    // second is now the square, which makes 5 + 25 at 5.
    EXPECT_EQ(CCountingFunction::s_Alive, 1);
    EXPECT_STREQ(sum.GetFunction(1)->GetClassId(), Square()->GetClassId());
    EXPECT_EQ(sum.GetFunction(2), nullptr);
    EXPECT_EQ(sum.GetValue(5), 5 + 25);
}

TEST(AggregateReading, AnIncrementalReadChangesCopiesOfBorrowedFunctions)
{
    Morvane::Tests::CTestXmlDataObject stored(true);
    const std::unique_ptr<CFunctionsSum> written(
        Filled(new CFunctionsSum(1, true), {new CConstantFunction(7)}));
    written->Serialize(stored);

    // The stored 7 has to land in a copy. If the read changed the entry in place, this constant
    // would end up as 7 too.
    CConstantFunction borrowed(4);
    CFunctionsSum sum(1, false);
    sum.SetFunction(0, &borrowed);
    EXPECT_TRUE(sum.DeSerialize(stored));
    EXPECT_TRUE(sum.m_Owned);
    EXPECT_NE(sum.GetFunction(0), &borrowed);
    EXPECT_EQ(sum.GetValue(0), 7);
    EXPECT_EQ(borrowed.GetValue(0), 4);
}

// A complete stream with an item that cannot be read empties the list and keeps none of the functions
// the read made (the leak check would see them).
TEST(AggregateReading, AFailedReadKeepsNothingItCreated)
{
    Morvane::Tests::CTestXmlDataObject stored;
    const std::unique_ptr<CFunctionsSum> written(
        Filled(new CFunctionsSum(2, true), {Square()->Clone(), new CUnknownFunction()}));
    written->Serialize(stored);

    CCountingFunction::s_Alive = 0;
    CFunctionsSum sum(1, true);
    // An entry the list owned before the read has to go as well, so a failed complete read leaves
    // nothing alive.
    sum.SetFunction(0, new CCountingFunction(2));
    EXPECT_FALSE(sum.DeSerialize(stored));
    EXPECT_EQ(sum.GetCount(), 0);
    EXPECT_EQ(CCountingFunction::s_Alive, 0);
}

TEST(CombinationReading, GivesOwnedMembersAndNeverChangesSharedOnes)
{
    CTestDocument document;
    const CConstantsCombination written(new CConstant(7), new CConstant(5),
                                        TBinaryFunction<&Library::Difference>::Instance()->Clone(), true);
    document.Write(written);

    CConstantsCombination incremental;
    // Remembers the shared zero that a default combination borrows. Were the stored 7 read into
    // that object, every other user of it would see 7; the checks after each read make sure it is
    // still 0.
    const IConstant* sharedZero = incremental.m_Func1;
    EXPECT_TRUE(incremental.DeSerialize(document.Incremental()));
    // The stored members are 7 and 5, combined by the difference.
    EXPECT_EQ(incremental.GetValue(), 2);
    EXPECT_TRUE(incremental.m_Owned);
    EXPECT_NE(incremental.m_Func1, sharedZero);
    EXPECT_NE(incremental.m_CombineFunction, Average());
    EXPECT_EQ(sharedZero->GetValue(), 0);

    CConstantsCombination complete;
    EXPECT_TRUE(complete.DeSerialize(document.Complete()));
    EXPECT_EQ(complete.GetValue(), 2);
    EXPECT_EQ(sharedZero->GetValue(), 0);

    // A complete stream without a member gives its default; an incremental one keeps the member.
    CTestDocument functionDocument;
    functionDocument.Write(CFunctionsCombination(Square()->Clone(), Identity()->Clone(),
                                                 TBinaryFunction<&Library::Sum>::Instance()->Clone(), true));
    functionDocument.Remove("func2");
    // Makes a new clone on each call, because the combinations below own both members and must not
    // be given the same object twice.
    const auto negate = [] { return TFunction<&Library::Negate>::Instance()->Clone(); };
    CFunctionsCombination kept(negate(), negate(), Average()->Clone(), true);
    EXPECT_TRUE(kept.DeSerialize(functionDocument.Incremental()));
    // The missing func2 keeps its negation while the square and the sum come from the stream: 9 -
    // 3. In the complete read below it becomes the identity, which gives 9 + 3 and a result of
    // false.
    EXPECT_EQ(kept.GetValue(3), 9 - 3);
    CFunctionsCombination defaults(negate(), negate(), Average()->Clone(), true);
    EXPECT_FALSE(defaults.DeSerialize(functionDocument.Complete()));
    EXPECT_EQ(defaults.GetValue(3), 9 + 3);
}

TEST(CompositionReading, FallsBackOnACompleteStreamAndKeepsOnAnIncrementalOne)
{
    CTestDocument document;
    const CBinaryFunctionComposition written(Square()->Clone(),
                                             TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
    document.Write(written);
    document.Remove("function");

    CBinaryFunctionComposition complete(TFunction<&Library::Negate>::Instance(), Average(), false);
    EXPECT_FALSE(complete.DeSerialize(document.Complete()));
    // The default is the shared instance itself, not a copy, although members read from a stream
    // are owned. Ownership is therefore tracked per member here.
    EXPECT_EQ(complete.m_Function.Get(), Identity());
    EXPECT_EQ(complete.GetValue(1, 2), 3);

    CBinaryFunctionComposition incremental(Square()->Clone(), Average()->Clone(), true);
    EXPECT_TRUE(incremental.DeSerialize(document.Incremental()));
    // The square was kept and the stored sum replaced the average: (1 + 2) squared is 9.
    EXPECT_EQ(incremental.GetValue(1, 2), 9);

    // Unlike the other composites, a constant composition counts a missing member as a failure on any
    // stream; it keeps the member all the same.
    CTestDocument constantDocument;
    constantDocument.Write(CConstantComposition(Square()->Clone(), new CConstant(3), true));
    constantDocument.Remove("constFunction");
    CConstantComposition constant(Square()->Clone(), new CConstant(4), true);
    EXPECT_FALSE(constant.DeSerialize(constantDocument.Incremental()));
    // The kept constant 4 goes through the stored square. The complete read that follows replaces
    // it by the default constant 0.
    EXPECT_EQ(constant.GetValue(), 16);
    EXPECT_FALSE(constant.DeSerialize(constantDocument.Complete()));
    EXPECT_EQ(constant.GetValue(), 0);
}

// A member stored as null takes the member's default instead of leaving an empty member behind.
TEST(NullMembers, TakeTheMembersDefault)
{
    struct Case
    {
        const char* member;
        // Builds the object twice, once to be written and once as the target of the read, so every
        // member except the null one has the same value on both sides.
        std::function<Morvane::Serialization::ISerializable*()> make;
        // The objects are held through ISerializable, which they share, so each row casts to the
        // interface that has the GetValue it needs.
        std::function<double(Morvane::Serialization::ISerializable&)> evaluate;
        double expected;
    };
    // The expected values differ from what the undamaged objects give, so a member that was merely
    // kept would be noticed: the first row gives 3 through the identity, where the square would
    // give 9.
    const Case cases[] = {
        {"value", [] { return new CFunctionProxy(Square()->Clone(), true); },
         [](auto& object) { return dynamic_cast<IFunction&>(object).GetValue(3); }, 3},
        {"value",
         [] { return new CBinaryFunctionProxy(TBinaryFunction<&Library::Sum>::Instance()->Clone(), true); },
         [](auto& object) { return dynamic_cast<IBinaryFunction&>(object).GetValue(1, 4); }, 2.5},
        {"function",
         [] { return new CBinaryFunctionComposition(Square()->Clone(), Average()->Clone(), true); },
         [](auto& object) { return dynamic_cast<IBinaryFunction&>(object).GetValue(1, 4); }, 2.5},
        {"binaryFunction",
         []
         {
             // The null binary function becomes the average, so the result is 2.5 squared; the sum
             // would have led to 25.
             return new CBinaryFunctionComposition(Square()->Clone(),
                                                   TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
         },
         [](auto& object) { return dynamic_cast<IBinaryFunction&>(object).GetValue(1, 4); }, 6.25},
        {"constFunction",
         [] {
             // The null constant becomes 0, and exp(0) is 1.
             return new CConstantComposition(TFunction<&Library::Exp>::Instance()->Clone(), new CConstant(2),
                                             true);
         },
         [](auto& object) { return dynamic_cast<IConstant&>(object).GetValue(); }, 1},
        {"func1",
         []
         {
             // The first member becomes the identity, so at 3 the sum is 3 + 9.
             return new CFunctionsCombination(Square()->Clone(), Square()->Clone(),
                                              TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
         },
         [](auto& object) { return dynamic_cast<IFunction&>(object).GetValue(3); }, 12},
        {"combineFunction",
         []
         {
             // The sum gives way to the average: (9 + 3) / 2 = 6.
             return new CFunctionsCombination(Square()->Clone(), Identity()->Clone(),
                                              TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
         },
         [](auto& object) { return dynamic_cast<IFunction&>(object).GetValue(3); }, 6},
        {"func2",
         []
         {
             // The second constant becomes 0, which leaves 2 + 0.
             return new CConstantsCombination(new CConstant(2), new CConstant(3),
                                              TBinaryFunction<&Library::Sum>::Instance()->Clone(), true);
         },
         [](auto& object) { return dynamic_cast<IConstant&>(object).GetValue(); }, 2},
    };
    for (const Case& c : cases)
    {
        // Null gives the default on both kinds of stream. This differs from a missing member,
        // which an incremental stream leaves as it is.
        for (bool incremental : {false, true})
        {
            CTestDocument document;
            const std::unique_ptr<Morvane::Serialization::ISerializable> written(c.make());
            document.Write(*written);
            // Has to follow Write, which stores the member with its real value first.
            document.WriteNullMember(c.member);
            const std::unique_ptr<Morvane::Serialization::ISerializable> read(c.make());
            // A stored null counts as a valid value, so the read succeeds even on a complete
            // stream.
            EXPECT_TRUE(read->DeSerialize(incremental ? document.Incremental() : document.Complete()))
                << c.member;
            EXPECT_EQ(c.evaluate(*read), c.expected)
                << c.member << (incremental ? " incremental" : " complete");
        }
    }
}

TEST(Constants, HoldTheirValueAndFollowTheMissingValueRule)
{
    const CConstantFunction three(3);
    // The argument is ignored altogether, so not even NaN gets through to the result.
    EXPECT_EQ(three.GetValue(std::nan("")), 3);
    EXPECT_EQ(three.GetValue(-INFINITY), 3);
    EXPECT_TRUE(three == CConstantFunction(3));
    EXPECT_TRUE(three != CConstantFunction(4));
    EXPECT_EQ(CConstantBinaryFunction(-1).GetValue(5, INFINITY), -1);

    CTestDocument document;
    CConstant constant(8);
    // Nothing has been written to the document, so the value is missing: an incremental read
    // succeeds and keeps 8, a complete one fails and resets it to 0.
    EXPECT_TRUE(constant.DeSerialize(document.Incremental()));
    EXPECT_EQ(constant.GetValue(), 8);
    EXPECT_FALSE(constant.DeSerialize(document.Complete()));
    EXPECT_EQ(constant.GetValue(), 0);

    auto* parameter = new CConstant(2);
    const CConstantComposition squared(Square()->Clone(), parameter, true);
    // The composition owns this constant and deletes it, so the pointer is good only while the
    // composition exists. It holds the object itself and evaluates it on each call, so the change
    // shows up as 5 squared.
    parameter->SetValue(5);
    EXPECT_EQ(squared.GetValue(), 25);
}

} // namespace
