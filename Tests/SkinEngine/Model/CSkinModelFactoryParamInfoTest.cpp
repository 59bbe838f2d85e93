/*
 * Exercises ReadParamInfo, which fills a CParamInfo with type, range, default, unit and text
 * conversion out of named attributes. The first tests hand over attributes and compare the
 * information afterwards. The later ones mark an id as referenced first, so that the reader
 * publishes the item list or the value format as a string object, and then change that object to
 * see the texts follow. What the reader puts into the model stays tied to the information, so
 * tests with local information empty the shared model before the local goes out of scope.
 */
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Morvane/SkinEngine/Model/Readers/ParamInfoReader.h"

#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CStringInfo.h"

namespace SkinModelFactoryTest
{
namespace
{
using DataModel::Objects::CParamInfo;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The converter allocates the text and the caller frees it with delete[], hence the copy into a
// string before the release. A text left null reads as an empty string.
std::string TextOf(const DataModel::Objects::IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result(text != nullptr ? text : "");
    delete[] text;
    return result;
}

class ReadParamInfoTest : public SkinModelFactoryFixture
{
protected:
    // The attributes with the prefix put before every name but those that are read without one.
    static Containers::CNamedAttributes Prefixed(const Pairs& pairs, const std::string& prefix)
    {
        Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : pairs)
        {
            // These three names go in bare whatever the prefix is: with "x_", min becomes x_min
            // and enum_values becomes x_enum_values, while value_format stays as it is.
            const bool shared = name == "id" || name == "case_sensitive" || name == "value_format";
            attributes.SetValue((shared ? name : prefix + name).c_str(), value.c_str());
        }
        return attributes;
    }

    ModelDynamicObjects::String* String(const char* id)
    {
        return Interface<ModelDynamicObjects::String>(m_Model, id, Ids::DataModel::ICaptureString::GUID);
    }
};

// m_Texts pairs a value with the text it must convert to, and an empty list leaves the conversion
// unchecked. m_Warning says whether the mismatch warning must be the one warning logged.
struct SParamCase
{
    const char* m_Name;
    Pairs m_Attributes;
    // Compared as a plain number: the table expects 0 for boolean, 1 for both integer and
    // enumeration, and 2 where the Real of the constructor is kept.
    int m_Type;
    double m_Min;
    double m_Max;
    std::vector<std::pair<double, std::string>> m_Texts;
    bool m_Warning;
};

TEST_F(ReadParamInfoTest, TypeRangeAndItemsFollowTheAttributes)
{
    // The information starts as -3 to 7: an absent bound keeps it.
    const SParamCase cases[] = {
        {"no type", {}, 2, -3, 7, {{1, "1.0"}}, false},
        {"boolean", {{"type", "boolean"}}, 0, 0, 1, {{1, "1.0"}}, false},
        {"bounds", {{"min", "2"}, {"max", "4.5"}}, 2, 2, 4.5, {}, false},
        {"enumeration",
         {{"type", "enumeration"}, {"enum_values", "Off;Slow;Fast"}, {"min", "0"}},
         1,
         0,
         2,
         {{0, "Off"}, {1, "Slow"}, {2, "Fast"}},
         false},
        {"enumeration with another maximum",
         {{"type", "enumeration"}, {"enum_values", "Off;Slow;Fast"}, {"min", "0"}, {"max", "5"}},
         1,
         0,
         2,
         {{2, "Fast"}},
         true},
        {"enumeration without items",
         {{"type", "enumeration"}, {"min", "0"}, {"max", "4"}, {"value_format", ".2"}},
         1,
         0,
         4,
         {{1, "1.00"}},
         false},
        {"integer with items",
         {{"type", "integer"}, {"enum_values", "a;b;c"}, {"max", "9"}},
         1,
         -3,
         9,
         {{1, "1.0"}},
         false},
        {"items from 1",
         {{"type", "enumeration"}, {"enum_values", "a;b;c"}, {"min", "1"}},
         1,
         1,
         3,
         {{1, "a"}, {3, "c"}},
         false},
    };
    for (const std::string prefix : {"", "x_"})
    {
        for (const SParamCase& test : cases)
        {
            SCOPED_TRACE(prefix + test.m_Name);
            // The log is shared by the cases, and the warnings are compared as a complete list
            // further down.
            m_Log.Clear();
            CParamInfo info(DataModel::Objects::Real, -3, 7, 0, nullptr, nullptr, nullptr);
            EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), info, Prefixed(test.m_Attributes, prefix),
                                                 prefix.empty() ? nullptr : prefix.c_str()));
            EXPECT_EQ(info.GetType(), test.m_Type);
            EXPECT_EQ(info.GetMin(), test.m_Min);
            EXPECT_EQ(info.GetMax(), test.m_Max);
            for (const auto& [value, text] : test.m_Texts)
            {
                EXPECT_EQ(TextOf(info, value), text) << value;
            }
            const Strings warnings = Texts(m_Log, Core::IMessageLog::kWarning);
            EXPECT_EQ(warnings,
                      test.m_Warning
                          ? Strings{"the number of values in the enumeration list is different from "
                                    "specified min/max range"}
                          : Strings{});
            // The model outlives the information here: let go of it before the information goes.
            m_Model.RemoveAllObjects();
        }
    }
}

TEST_F(ReadParamInfoTest, DefaultAndUnitAreReadAndAnAbsentUnitClearsIt)
{
    CParamInfo info(DataModel::Objects::Real, 0, 10, 4, nullptr, nullptr, "Hz");
    EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), info, Attributes({{"y_default", "6"}, {"y_unit", "dB"}}), "y_"));
    EXPECT_EQ(info.GetDefault(), 6);
    EXPECT_STREQ(info.GetUnit(), "dB");
    // The second read gets no attributes: the default keeps the 6 of the first read, while the
    // unit "dB" is replaced by null instead of being kept.
    EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), info, Attributes({}), "y_"));
    EXPECT_EQ(info.GetDefault(), 6);
    EXPECT_EQ(info.GetUnit(), nullptr);
    m_Model.RemoveAllObjects();
}

TEST_F(ReadParamInfoTest, ItemNamesMatchWithoutCaseUnlessAsked)
{
    // The item is written "Slow" and looked up as "slow". "TRUE" in capitals does not switch case
    // sensitivity on, "true" does.
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"TRUE", true}, {"true", false}};
    for (const auto& [caseSensitive, matches] : cases)
    {
        SCOPED_TRACE(caseSensitive != nullptr ? caseSensitive : "(absent)");
        Containers::CNamedAttributes attributes =
            Attributes({{"type", "enumeration"}, {"enum_values", "Off;Slow;Fast"}, {"min", "0"}});
        if (caseSensitive != nullptr)
        {
            attributes.SetValue("case_sensitive", caseSensitive);
        }
        CParamInfo info;
        ReadParamInfo(m_Factory->Context(), info, attributes, nullptr);
        // Lies outside the item values 0 to 2, so a failed lookup can be seen to leave the number
        // untouched.
        double value = -1;
        EXPECT_EQ(info.GetValueToText()->TextToValue("slow", value), matches);
        EXPECT_EQ(value, matches ? 1 : -1);
        m_Model.RemoveAllObjects();
    }
}

TEST_F(ReadParamInfoTest, ThePublishedItemListTurnsARealParameterIntoAnEnumerationAndBack)
{
    auto& param = AddParam(m_Model, "p");
    // Must come before the read, which publishes a sub-object when its id is referenced:
    // p.value_format is not added here and stays unpublished.
    Referenced().AddId("p.enum_values");
    EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), param.GetInfo(), Attributes({{"id", "p"}, {"max", "3"}}), nullptr));
    ModelDynamicObjects::String* items = String("p.enum_values");
    ASSERT_NE(items, nullptr);
    EXPECT_STREQ(items->GetValue(), "");
    EXPECT_STREQ(items->GetInfo().GetName(), "Enum Values");
    EXPECT_EQ(String("p.value_format"), nullptr);

    param.SetValue(2);
    EXPECT_EQ(ValueText(param), "2.0");
    // The new list takes effect without another read: 2 is the third item counted from 0, "two".
    // Emptying the list brings the number format back, so 3 reads "3.0".
    items->SetValue("zero;one;two;three");
    EXPECT_EQ(ValueText(param), "two");
    param.SetValue(3);
    EXPECT_EQ(ValueText(param), "three");
    items->SetValue("");
    EXPECT_EQ(ValueText(param), "3.0");
}

TEST_F(ReadParamInfoTest, ThePublishedValueFormatOfOneAxisChangesThatAxisAtOnce)
{
    DataModel::Objects::CCaptureCurve curve;
    auto& curveInfo = curve.GetInfo();
    auto& xInfo = const_cast<CParamInfo&>(curveInfo.GetXInfo());
    auto& yInfo = const_cast<CParamInfo&>(curveInfo.GetYInfo());
    // The published id carries the axis prefix, although the attribute value_format is read
    // without one and serves both axes.
    Referenced().AddId("c.x_value_format");
    const auto attributes =
        Attributes({{"id", "c"}, {"value_format", "2.2"}, {"x_max", "10"}, {"y_max", "1"}});
    EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), xInfo, attributes, "x_"));
    EXPECT_TRUE(ReadParamInfo(m_Factory->Context(), yInfo, attributes, "y_"));
    EXPECT_EQ(TextOf(xInfo, 0.5), "0.50");
    EXPECT_EQ(TextOf(yInfo, 0.5), "0.50");

    ModelDynamicObjects::String* format = String("c.x_value_format");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(String("c.y_value_format"), nullptr);
    int xChanges = 0;
    struct CCounter
    {
        int* m_Count;
        void Count() { ++*m_Count; }
    } counter{&xChanges};
    Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
    xInfo.GetChangedEvent().Connect(&listener);

    format->SetValue(".3");
    EXPECT_EQ(TextOf(xInfo, 0.5), "0.500");
    EXPECT_EQ(TextOf(yInfo, 0.5), "0.50");
    EXPECT_GE(xChanges, 1);
    // The listener is destroyed before the curve, whose event would otherwise keep a pointer to
    // it.
    xInfo.GetChangedEvent().DisconnectAll(&listener);
    m_Model.RemoveAllObjects();
}

TEST_F(ReadParamInfoTest, WithoutAnIdTheItemListStillLivesAndIsDisconnectedWithTheModel)
{
    // A model of its own, unlike the fixture's, can be deleted while the information is still in
    // use.
    auto model = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr, &m_Log);
    CSkinModelFactory factory(&m_Log, &m_Parser, model.get(), nullptr);
    CParamInfo info;
    EXPECT_TRUE(ReadParamInfo(factory.Context(), info,
                              Attributes({{"type", "enumeration"}, {"enum_values", "a;b"}, {"min", "0"}}),
                              nullptr));
    EXPECT_EQ(TextOf(info, 1), "b");
    model.reset();
    // Disconnected, the list gave the information back a converter of its own.
    EXPECT_NE(TextOf(info, 1), "b");
}

// The builders read the information before they register the parameter, which the model therefore
// deletes before the item list.
TEST_F(ReadParamInfoTest, ARefusedItemListIsStillDisconnectedBeforeTheParameterGoes)
{
    // The id is taken beforehand, so the reader's attempt to publish its list is refused and the
    // read returns false. The refused list converts all the same: the parameter's value reads as
    // the first item, "a".
    m_OwnIds.AddId("p.enum_values");
    ASSERT_TRUE(m_Model.AddString("p.enum_values",
                                  std::unique_ptr<SkinModelString::Object>(
                                      std::make_unique<DataModel::Objects::CCaptureString>("taken")),
                                  &m_OwnIds));
    Referenced().AddId("p.enum_values");
    auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
    EXPECT_FALSE(ReadParamInfo(m_Factory->Context(), 
        param->GetInfo(), Attributes({{"id", "p"}, {"type", "enumeration"}, {"enum_values", "a;b"}}),
        nullptr));
    EXPECT_EQ(ValueText(*param), "a");
    m_OwnIds.AddId("p");
    EXPECT_TRUE(m_Model.AddParam("p", std::move(param), &m_OwnIds));
}

} // namespace
} // namespace SkinModelFactoryTest
