/*
 * Checks the information of a custom property and the empty value it starts with. The empty value
 * is created through the objects factory, compares equal to its own kind and stores nothing. The
 * information holds a default value of its own as a clone, so the tests delete the original,
 * assign the default to itself and copy whole informations, then compare by content and by
 * address.
 */
#include "Morvane/DataModel/CCustomPropertyInfo.h"

#include "CaptureTestDoubles.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvane::DataModel::Objects;
using CaptureTest::CIntValue;
using Morvane::Serialization::CXmlDataObject;

namespace
{

const char* const kEmptyClassId = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";
const char* const kValueInterfaceId = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

std::string Text(const CXmlDataObject& document)
{
    // SaveToString allocates the text and leaves it to the caller, so it is copied and released
    // with delete[].
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

TEST(EmptyPropertyValueTest, IsCreatedByTheObjectsFactoryOnlyForItsInterface)
{
    // The factory returns void*, so the cast must name the same interface as the requested
    // identifier.
    std::unique_ptr<IDynamicPropertyValue> value(static_cast<IDynamicPropertyValue*>(
        Morvane::Runtime::CreateObject(kEmptyClassId, kValueInterfaceId)));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value->GetClassId(), kEmptyClassId);
    EXPECT_EQ(Morvane::Runtime::CreateObject(kEmptyClassId, "{D8677D56-C42F-4831-BB39-F0F1036244A9}"),
              nullptr);
    // The same identifier in lower case is refused: the comparison is exact.
    EXPECT_EQ(Morvane::Runtime::CreateObject(kEmptyClassId, "{ded55871-a4c3-4ccf-856e-9ebfb0637fd9}"),
              nullptr);
}

TEST(EmptyPropertyValueTest, AnswersOnlyItsClassIdentifier)
{
    CEmptyDynamicPropertyValue empty;
    const CEmptyDynamicPropertyValue& constEmpty = empty;
    EXPECT_EQ(empty.GetInterface(kEmptyClassId), static_cast<void*>(&empty));
    EXPECT_EQ(constEmpty.GetInterface(kEmptyClassId), static_cast<const void*>(&empty));
    // Unlike the factory, GetInterface does not answer to the interface identifier, and a null
    // identifier gives null.
    EXPECT_EQ(empty.GetInterface(kValueInterfaceId), nullptr);
    EXPECT_EQ(constEmpty.GetInterface(nullptr), nullptr);
}

TEST(EmptyPropertyValueTest, EqualsOnlyOtherEmptyValues)
{
    CEmptyDynamicPropertyValue empty;
    std::unique_ptr<IDynamicPropertyValue> clone(empty.Clone());
    CIntValue other(0);
    EXPECT_TRUE(empty.IsEqual(*clone));
    EXPECT_FALSE(empty.IsEqual(other));
    // Checked in both directions, since each class has its own IsEqual.
    EXPECT_FALSE(other.IsEqual(empty));
}

TEST(EmptyPropertyValueTest, SavesNothingAndLoadsSuccessfully)
{
    CXmlDataObject document("root", CXmlDataObject::kAttributeLayout);
    // Comparing the text before and after shows that saving succeeds without writing anything;
    // loading then succeeds with no stored data.
    const std::string before = Text(document);
    CEmptyDynamicPropertyValue empty;
    EXPECT_TRUE(empty.Serialize(document));
    EXPECT_EQ(Text(document), before);
    EXPECT_TRUE(empty.DeSerialize(document));
}

TEST(CustomPropertyInfoTest, NewInformationsHoldDistinctEmptyDefaults)
{
    CCustomPropertyInfo first;
    CCustomPropertyInfo second("name", "comment");
    EXPECT_NE(&first.GetDefaultValue(), &second.GetDefaultValue());
    EXPECT_STREQ(first.GetDefaultValue().GetClassId(), kEmptyClassId);
    EXPECT_TRUE(first.GetDefaultValue().IsEqual(second.GetDefaultValue()));
}

TEST(CustomPropertyInfoTest, KeepsItsOwnCloneOfTheDefault)
{
    CCustomPropertyInfo info;
    auto value = std::make_unique<CIntValue>(7);
    info.SetDefaultValue(*value);
    // Deletes the original, so the 7 that is read next can only come from the clone.
    value.reset();
    EXPECT_TRUE(info.GetDefaultValue().IsEqual(CIntValue(7)));

    // Giving the current default back must clone it before the old one goes.
    info.SetDefaultValue(info.GetDefaultValue());
    info.SetDefaultValueSilently(info.GetDefaultValue());
    EXPECT_TRUE(info.GetDefaultValue().IsEqual(CIntValue(7)));

    CCustomPropertyInfo copy(info);
    EXPECT_NE(&copy.GetDefaultValue(), &info.GetDefaultValue());
    EXPECT_TRUE(copy.GetDefaultValue().IsEqual(info.GetDefaultValue()));
}

TEST(CustomPropertyInfoTest, CopyFromFiresOnce)
{
    CCustomPropertyInfo source("name", "comment");
    source.SetDefaultValue(CIntValue(3));
    CCustomPropertyInfo target;
    Morvane::Tests::CFunctionCommand changed(nullptr);
    target.GetChangedEvent().Connect(&changed);

    // The cast selects the overload that takes the interface. Name and default change together,
    // but the event fires once.
    target.CopyFrom(static_cast<const IConstCustomPropertyInfo&>(source));
    EXPECT_EQ(changed.GetRunCount(), 1);
    EXPECT_STREQ(target.GetName(), "name");
    EXPECT_TRUE(target.GetDefaultValue().IsEqual(CIntValue(3)));

    target.CopyFrom(static_cast<const IConstCustomPropertyInfo&>(target));
    EXPECT_TRUE(target.GetDefaultValue().IsEqual(CIntValue(3)));
    // The command is destroyed before the target, so it is disconnected first.
    target.GetChangedEvent().DisconnectAll(&changed);
}

} // namespace
