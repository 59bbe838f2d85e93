/*
 * Fixes the behaviour of the XML data object: the exact text it writes, how it reads that text
 * back, and what it reports for odd or broken input. Values go in through the write calls, turn
 * into attributes or elements depending on the layout, and are compared as compact text or read
 * again, often from a copy. Nested objects are written and read through small lambdas that get a
 * stream for the inner level. Other tests cover number texts under a foreign locale, Base64
 * blocks, loading from strings and files, and the state left behind by a failed load. Because
 * whole texts are compared, a change of digits, order or escaping shows up here.
 */
#include "Morvane/Serialization/CXmlDataObject.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Support/TestDataStreams.h"
#include "Support/TemporaryFolder.h"
#include "XmlTestSupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <fstream>
#include <limits>
#include <locale>
#include <sstream>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionSerializer;
using Morvane::Tests::CompactText;
using SerializationTest::kDeclaration;
using SerializationTest::LambdaDeSerialize;
using SerializationTest::TakeText;

namespace
{

std::string Doc(const std::string& body)
{
    return std::string(kDeclaration) + body;
}

// A data object loaded from a literal document.
CXmlDataObject Loaded(const char* text, std::int32_t layout = CXmlBaseDataObject::kAttributeLayout)
{
    CXmlDataObject object("Root", layout);
    // EXPECT is used because ASSERT returns without a value and so fits only in void functions;
    // after a failed load the test goes on with an object that holds nothing.
    EXPECT_TRUE(object.LoadFromString(text, CXmlDataObject::kTerminatedText)) << text;
    return object;
}

std::string ReadText(const IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, text))
    {
        // The marker keeps a missing field apart from one whose text is empty.
        return "<absent>";
    }
    return TakeText(text);
}

// Writes one value of each kind and a nested object, in that order.
bool WriteEveryKind(IWriteDataStream& stream)
{
    // In Base64 these two bytes give the bits 111110 111111 1111(00), that is "+", "/" and "8",
    // plus one "=" of padding. Both non-alphanumeric characters of the alphabet thus appear in the
    // expected texts.
    const unsigned char bytes[] = {0xFB, 0xFF};
    bool ok = stream.WriteInt("version", 4);
    // The call stands left of "&& ok", so every field is written even after an earlier one failed,
    // and the result still tells of any failure.
    ok = stream.WriteBool("on", true) && ok;
    ok = stream.WriteInt64("big", -9000000000LL) && ok;
    ok = stream.WriteFloat("f", 0.1f) && ok;
    ok = stream.WriteDouble("d", 0.1) && ok;
    ok = stream.WriteString("s", "a<b & \"c\"") && ok;
    ok = stream.WriteBytes("data", bytes, 2) && ok;
    CFunctionSerializer child([](IWriteDataStream& level) { return level.WriteInt("x", 1); });
    ok = stream.WriteObject("child", child) && ok;
    return ok;
}

} // namespace

TEST(CXmlDataObject, NothingWrittenSavesAsDeclarationAndEmptyRoot)
{
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_EQ(CompactText(object), Doc("<Preset/>"));
    EXPECT_STREQ(object.GetElementName(), "Preset");
    EXPECT_FALSE(object.IsIncremental());
    EXPECT_EQ(object.GetNamedAttributes(), nullptr);
}

TEST(CXmlDataObject, RewrittenFieldMovesToTheEnd)
{
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteInt("a", 1));
    EXPECT_TRUE(object.WriteString("b", "x"));
    // Writing an existing name removes the old field and appends the new one, so "a" ends up
    // behind "b" instead of keeping its place.
    EXPECT_TRUE(object.WriteInt("a", 2));
    EXPECT_EQ(CompactText(object), Doc("<Preset b=\"x\" a=\"2\"/>"));
}

TEST(CXmlDataObject, ObjectAndValueOfOneNameReplaceEachOther)
{
    CFunctionSerializer child([](IWriteDataStream& level) { return level.WriteInt("x", 1); });
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("a", child));
    // In this layout a value is an attribute and an object is a child element. One name may stand
    // for only one of them, so each write removes the other kind first.
    EXPECT_TRUE(object.WriteString("a", "s"));
    EXPECT_EQ(CompactText(object), Doc("<R a=\"s\"/>"));
    EXPECT_TRUE(object.WriteObject("a", child));
    EXPECT_EQ(CompactText(object), Doc("<R><a x=\"1\"/></R>"));
}

TEST(CXmlDataObject, RewritesInsideANestedObjectFollowTheSameRules)
{
    CFunctionSerializer child([](IWriteDataStream& level) { return level.WriteInt("x", 1); });
    CFunctionSerializer nested(
        [&](IWriteDataStream& level)
        {
            // Three replacements run in one level: "a" moves behind "b", the object "o" gives way
            // to an attribute, and "p" changes from attribute to element. Writing "p" as an object
            // twice must still leave one element.
            return level.WriteInt("a", 1) && level.WriteString("b", "x") && level.WriteInt("a", 2) &&
                   level.WriteObject("o", child) && level.WriteString("o", "s") &&
                   level.WriteString("p", "t") && level.WriteObject("p", child) &&
                   level.WriteObject("p", child);
        });
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("n", nested));
    EXPECT_EQ(CompactText(object), Doc("<R><n b=\"x\" a=\"2\" o=\"s\"><p x=\"1\"/></n></R>"));
}

// A nested level links each new attribute after the last one it knows: a removed last field must not
// stay that link, and a rewrite of it must not be kept twice.
TEST(CXmlDataObject, ANestedObjectAppendsAfterItsRemovedLastField)
{
    CFunctionSerializer child([](IWriteDataStream& level) { return level.WriteInt("x", 1); });
    CFunctionSerializer nested(
        [&](IWriteDataStream& level)
        {
            // Traced step by step: "p" was the last attribute when its object replaces it, so "c"
            // must link behind "a". "q" is rewritten while last and stays single. Rewriting "a"
            // takes the first attribute and puts it behind "q", and "z" follows it, which gives c,
            // q, a, z.
            return level.WriteInt("a", 1) && level.WriteString("p", "t") && level.WriteObject("p", child) &&
                   level.WriteInt("c", 3) && level.WriteString("q", "u") && level.WriteString("q", "w") &&
                   level.WriteInt("a", 2) && level.WriteInt("z", 4);
        });
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteObject("n", nested));
    EXPECT_EQ(CompactText(object), Doc("<R><n c=\"3\" q=\"w\" a=\"2\" z=\"4\"><p x=\"1\"/></n></R>"));
}

TEST(CXmlDataObject, TypedReadsParseAnyTextAndNeverReportAMismatch)
{
    // Each attribute stands for one kind of input: no number at all, one step beyond a limit,
    // leading blanks, empty or blank text, trailing letters, a fraction and a plus sign.
    const CXmlDataObject object =
        Loaded("<R abc=\"abc\" over=\"2147483648\" under=\"-2147483649\" space=\" 42\" "
               "empty=\"\" blank=\" \t \" tail=\"12abc\" frac=\"4.5\" plus=\"+7\" "
               "big=\"9223372036854775808\" t=\"true\" one=\"1\" two=\"2\" zero=\"0\"/>");
    struct IntCase
    {
        const char* name;
        std::int32_t expected;
    };
    // Text without digits gives 0, too large or too small values stop at the 32-bit limits, and
    // parsing ends at the first character that does not fit, so "12abc" gives 12 and "4.5" gives
    // 4. Empty or blank text counts as present but leaves the value alone.
    for (const IntCase& c :
         {IntCase{"abc", 0}, IntCase{"over", 2147483647}, IntCase{"under", -2147483647 - 1},
          IntCase{"space", 42}, IntCase{"empty", 99}, IntCase{"blank", 99}, IntCase{"tail", 12},
          IntCase{"frac", 4}, IntCase{"plus", 7}, IntCase{"big", 2147483647}})
    {
        // The start value 99 is no parsed result of any case, so finding it afterwards proves that
        // the read did not store anything.
        std::int32_t value = 99;
        EXPECT_TRUE(object.ReadInt(c.name, value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }
    std::int64_t wide = 5;
    EXPECT_TRUE(object.ReadInt64("big", wide));
    // The text is one above the 64-bit maximum and stops at that limit, while "under", which was
    // cut off at 32 bits, now fits.
    EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(object.ReadInt64("under", wide));
    EXPECT_EQ(wide, -2147483649LL);

    struct BoolCase
    {
        const char* name;
        bool start;
        bool expected;
    };
    // A bool is read as a number and is true when that is not 0. The word "true" has no digits,
    // counts as 0 and so gives false; empty text keeps the start value.
    for (const BoolCase& c :
         {BoolCase{"t", true, false}, BoolCase{"one", false, true}, BoolCase{"two", false, true},
          BoolCase{"zero", true, false}, BoolCase{"empty", true, true}})
    {
        bool value = c.start;
        EXPECT_TRUE(object.ReadBool(c.name, value)) << c.name;
        EXPECT_EQ(value, c.expected) << c.name;
    }

    double d = 3;
    EXPECT_TRUE(object.ReadDouble("abc", d));
    EXPECT_EQ(d, 0.0);
    d = 3;
    EXPECT_TRUE(object.ReadDouble("empty", d));
    EXPECT_EQ(d, 3.0);
    float f = 3;
    EXPECT_TRUE(object.ReadFloat("frac", f));
    EXPECT_EQ(f, 4.5f);

    std::int32_t untouched = 99;
    // Only a missing field makes a typed read return false, and the caller's default survives.
    EXPECT_FALSE(object.ReadInt("missing", untouched));
    EXPECT_EQ(untouched, 99);
}

TEST(CXmlDataObject, ReadStringOfAChildElementGivesTheEmptyText)
{
    const CXmlDataObject object = Loaded("<R a=\"x\"><c v=\"1\"/></R>");
    EXPECT_EQ(ReadText(object, "a"), "x");
    // A string read also finds the child element and succeeds with empty text, so success does not
    // prove that a value was stored.
    EXPECT_EQ(ReadText(object, "c"), "");
    EXPECT_EQ(ReadText(object, "missing"), "<absent>");
    std::int32_t value = 5;
    EXPECT_FALSE(object.ReadInt("c", value)) << "typed reads look at attributes only";
}

TEST(CXmlDataObject, NumberTextsAreFixedToTheDigit)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    object.WriteDouble("d1", 0.1);
    object.WriteFloat("f1", 0.1f);
    object.WriteDouble("d2", 1e-5);
    object.WriteDouble("d3", 100);
    object.WriteFloat("f3", 100);
    object.WriteFloat("f4", 1e12f);
    object.WriteInt("i", -2147483647 - 1);
    object.WriteInt64("l", std::numeric_limits<std::int64_t>::max());
    object.WriteBool("b", false);
    // Doubles are written with 20 significant digits and floats with 11, trailing zeros dropped,
    // so 100 stays "100". The exponent form appears for small values such as 1e-5 and once the
    // exponent reaches the digit count, as for 1e12f, whose nearest float is 999999995904.
    EXPECT_EQ(CompactText(object),
              Doc("<R d1=\"0.10000000000000000555\" f1=\"0.10000000149\" d2=\"1.0000000000000000818e-05\" "
                  "d3=\"100\" f3=\"100\" f4=\"9.999999959e+11\" i=\"-2147483648\" l=\"9223372036854775807\" "
                  "b=\"0\"/>"));
}

TEST(CXmlDataObject, NumbersRoundTripBitForBit)
{
    const double doubles[] = {0.1,
                              -0.0,
                              1e-5,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    for (double value : doubles)
    {
        object.WriteDouble("v", value);
        CXmlDataObject copy(object);
        // 7 is not among the values, so a read that stores nothing cannot pass.
        double back = 7;
        EXPECT_TRUE(copy.ReadDouble("v", back));
        // The bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << value;
    }
    for (float value : floats)
    {
        object.WriteFloat("v", value);
        CXmlDataObject copy(object);
        float back = 7;
        EXPECT_TRUE(copy.ReadFloat("v", back));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << value;
    }
    // NaN is checked only for being NaN, since its sign and payload are not promised to survive
    // the text.
    object.WriteDouble("v", std::numeric_limits<double>::quiet_NaN());
    double nanDouble = 0;
    EXPECT_TRUE(object.ReadDouble("v", nanDouble));
    EXPECT_TRUE(std::isnan(nanDouble));
    object.WriteFloat("v", -std::numeric_limits<float>::quiet_NaN());
    float nanFloat = 0;
    EXPECT_TRUE(object.ReadFloat("v", nanFloat));
    EXPECT_TRUE(std::isnan(nanFloat));

    for (std::int32_t value :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()})
    {
        object.WriteInt("i", value);
        std::int32_t back = 0;
        EXPECT_TRUE(object.ReadInt("i", back));
        EXPECT_EQ(back, value);
    }
    for (std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()})
    {
        object.WriteInt64("l", value);
        std::int64_t back = 0;
        EXPECT_TRUE(object.ReadInt64("l", back));
        EXPECT_EQ(back, value);
    }
}

namespace
{

struct CommaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3 asks for groups of three digits, so a stream using this facet
    // prints 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Switches the process to a decimal comma: the C++ global locale always, the C numeric locale when
// one with a comma can be built or found.
class DecimalCommaLocale
{
public:
    DecimalCommaLocale()
        : m_PreviousCpp(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal)))
    {
        // The name is copied into a string because later setlocale calls may overwrite the buffer
        // it points to.
        m_PreviousC = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8"})
        {
            // An installed locale is preferred; one is built only when no name in the list gives a
            // comma.
            if (Activate(name))
            {
                return;
            }
        }
        BuildLocale();
    }
    ~DecimalCommaLocale()
    {
        // The C locale goes back before the folder is deleted, so the built locale is no longer in
        // use when its files disappear.
        std::setlocale(LC_NUMERIC, m_PreviousC.c_str());
        std::locale::global(m_PreviousCpp);
        if (!m_Folder.empty())
        {
            std::error_code error;
            // The overload with an error code does not throw, which matters in a destructor.
            std::filesystem::remove_all(m_Folder, error);
        }
    }
    bool HasCComma() const { return m_HasCComma; }

private:
    bool Activate(const char* name)
    {
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
        {
            return false;
        }
        char text[16];
        // That setlocale accepted the name is not enough; the printed text has to show the comma.
        // Exactly 0.5 is used so that no rounding is involved.
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        m_HasCComma = std::strcmp(text, "0,5") == 0;
        return m_HasCComma;
    }
    // A locale of its own keeps the test independent of the locales installed on the machine.
    void BuildLocale()
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_Folder = std::filesystem::temp_directory_path() / ("morvane-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Folder);
        // The stream is a temporary that closes at the end of this statement, so the source is
        // completely on disk before localedef reads it.
        std::ofstream((m_Folder / "comma").string())
            << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\nLC_NUMERIC\n"
               "decimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
               "END LC_NUMERIC\n";
        const std::string command = "localedef -c -f UTF-8 -i '" + (m_Folder / "comma").string() + "' '" +
                                    (m_Folder / "xx_XX.UTF-8").string() + "' >/dev/null 2>&1";
        // -1 means that the command could not be started at all. If localedef itself fails,
        // Activate finds no such locale and the comma flag stays false.
        if (std::system(command.c_str()) == -1)
        {
            return;
        }
        ::setenv("LOCPATH", m_Folder.c_str(), 1);
        // The C library looks in the LOCPATH folder while setlocale runs, so the variable is
        // needed around this call only.
        Activate("xx_XX.UTF-8");
        ::unsetenv("LOCPATH");
    }

    std::locale m_PreviousCpp;
    std::string m_PreviousC;
    std::filesystem::path m_Folder;
    bool m_HasCComma = false;
};

} // namespace

TEST(CXmlDataObject, NumbersIgnoreTheProcessLocale)
{
    DecimalCommaLocale comma;
    if (!comma.HasCComma())
    {
        // Without a decimal comma in the C locale, C number formatting would not differ, and
        // passing would prove too little.
        GTEST_SKIP() << "no locale with a decimal comma could be made";
    }
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    // 1234567.25 is exact in binary and long enough to be grouped, so both a wrong decimal point
    // and stray separators would show.
    object.WriteDouble("d", 1234567.25);
    object.WriteFloat("f", 0.5f);
    object.WriteInt("i", 1234567);
    EXPECT_EQ(CompactText(object), Doc("<R d=\"1234567.25\" f=\"0.5\" i=\"1234567\"/>"));
    double d = 0;
    float f = 0;
    EXPECT_TRUE(object.ReadDouble("d", d));
    EXPECT_TRUE(object.ReadFloat("f", f));
    EXPECT_EQ(d, 1234567.25);
    EXPECT_EQ(f, 0.5f);
}

TEST(CXmlDataObject, EmptyByteBlockWritesAnEmptyAttributeAndReadsAsAnEmptyArray)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    // A null pointer is accepted for zero bytes, and the field still exists afterwards, with empty
    // text.
    EXPECT_TRUE(object.WriteBytes("d", nullptr, 0));
    EXPECT_EQ(CompactText(object), Doc("<R d=\"\"/>"));
    void* data = nullptr;
    std::int32_t size = 5;
    EXPECT_TRUE(object.ReadBytes("d", data, size));
    EXPECT_EQ(size, 0);
    // An empty block comes back as a real array of length zero, which the caller still has to
    // release with delete[].
    EXPECT_NE(data, nullptr);
    delete[] static_cast<unsigned char*>(data);
    // A null pointer with a size, or a negative size, is refused before a field is created.
    EXPECT_FALSE(object.WriteBytes("e", nullptr, 1));
    EXPECT_FALSE(object.WriteBytes("e", "x", -1));
    EXPECT_FALSE(object.Exists("e"));
}

TEST(CXmlDataObject, ByteBlocksRoundTripInBase64)
{
    // Five bytes make one full group of three and a rest of two, hence eight characters with one
    // "=". The leading zero byte shows that the size counts, not a terminator.
    const unsigned char bytes[] = {0x00, 0xFB, 0xFF, 0x66, 0x80};
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(object.WriteBytes("d", bytes, 5));
    EXPECT_EQ(CompactText(object), Doc("<R d=\"APv/ZoA=\"/>"));

    void* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(object.ReadBytes("d", data, size));
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(data, bytes, 5), 0);
    delete[] static_cast<unsigned char*>(data);

    unsigned char buffer[8] = {};
    size = 0;
    // A null buffer only asks for the size, and this counts as success.
    EXPECT_TRUE(object.ReadBytesInto("d", nullptr, size));
    EXPECT_EQ(size, 5u);
    size = 4;
    // On input the size is the room in the buffer, on output the size needed. Four bytes of room
    // are too few for five, so the call fails but reports 5 for a second try.
    EXPECT_FALSE(object.ReadBytesInto("d", buffer, size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buffer[0], 0) << "a too small buffer is not touched";
    size = 8;
    EXPECT_TRUE(object.ReadBytesInto("d", buffer, size));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::memcmp(buffer, bytes, 5), 0);
    size = 3;
    EXPECT_FALSE(object.ReadBytesInto("missing", buffer, size));
    // For a missing field the size stays as the caller set it, unlike after a buffer that is too
    // small.
    EXPECT_EQ(size, 3u);
}

TEST(CXmlDataObject, MalformedOrMissingBase64NeverHandsOutASizeWithoutData)
{
    // "bad" has a length that is not a multiple of 4, "foreign" a character outside the alphabet;
    // "c" is present only as a child element, so it has no text.
    const CXmlDataObject object = Loaded("<R bad=\"abc\" foreign=\"ab!d\"><c/></R>");
    // Its address serves as a non-null start value, which shows that a failed read really resets
    // the pointer.
    int marker = 0;
    for (const char* name : {"bad", "foreign"})
    {
        void* data = &marker;
        std::int32_t size = 9;
        EXPECT_FALSE(object.ReadBytes(name, data, size)) << name;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0);
        data = &marker;
        std::uint32_t usize = 9;
        EXPECT_FALSE(object.ReadBytes(name, data, usize)) << name;
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(usize, 0u);
        unsigned char buffer[8];
        usize = 8;
        EXPECT_FALSE(object.ReadBytesInto(name, buffer, usize)) << name;
    }
    void* data = &marker;
    std::int32_t size = 9;
    // An element without text counts as present, so the read succeeds but yields null and 0. An
    // empty attribute, in contrast, yields an array; callers must not take success as proof of a
    // non-null pointer.
    EXPECT_TRUE(object.ReadBytes("c", data, size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    data = &marker;
    std::uint32_t usize = 9;
    EXPECT_TRUE(object.ReadBytes("c", data, usize));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(usize, 0u);
    usize = 9;
    EXPECT_TRUE(object.ReadBytesInto("c", nullptr, usize));
    EXPECT_EQ(usize, 0u);
}

TEST(CXmlDataObject, LoadUsesTheFirstElementWhateverItsName)
{
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(object.LoadFromString("<Other a=\"1\"/>", CXmlDataObject::kTerminatedText));
    // The name given to the constructor does not filter the load; the document's own root name
    // takes its place.
    EXPECT_STREQ(object.GetElementName(), "Other");
    std::int32_t a = 0;
    EXPECT_TRUE(object.ReadInt("a", a));
    EXPECT_EQ(a, 1);
}

TEST(CXmlDataObject, OnlyTheFirstOfTwoChildrenOfOneNameCounts)
{
    CXmlDataObject object = Loaded("<R><c v=\"1\"/><c v=\"2\"/></R>");
    std::int32_t v = 0;
    LambdaDeSerialize reader([&v](const IReadDataStream& level) { return level.ReadInt("v", v); });
    EXPECT_TRUE(object.ReadObject("c", reader));
    EXPECT_EQ(v, 1);
    // Remove takes away the first match only, so the second child moves up and is the one the next
    // read would find.
    EXPECT_TRUE(object.Remove("c"));
    // The text has no declaration because the loaded document had none; only documents started by
    // the object itself carry it.
    EXPECT_EQ(CompactText(object), "<R><c v=\"2\"/></R>");
}

TEST(CXmlDataObject, LoadFromStringParsesOnlyTheGivenLength)
{
    const char* text = "<R a=\"1\"/><!-- tail -->";
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    // The element takes exactly 10 characters, so the comment is never seen. A length of 6 ends
    // inside the opening quote of the value and cannot parse.
    EXPECT_TRUE(object.LoadFromString(text, 10));
    EXPECT_TRUE(object.Exists("a"));
    EXPECT_FALSE(object.LoadFromString(text, 6));
}

TEST(CXmlDataObject, FailedLoadLeavesNoCurrentElement)
{
    // The four texts fail for different reasons: tags that do not match, nothing at all, text
    // without an element, and a document that is well-formed up to the missing root.
    for (const char* text : {"<R><unclosed></R>", "", "just text", "<!-- only a comment -->"})
    {
        CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
        object.WriteInt("a", 1);
        // The earlier content is gone after a failed load; the field written just before cannot be
        // read any more.
        EXPECT_FALSE(object.LoadFromString(text, CXmlDataObject::kTerminatedText)) << text;
        std::int32_t value = 3;
        EXPECT_FALSE(object.ReadInt("a", value));
        EXPECT_EQ(value, 3);
        EXPECT_FALSE(object.Exists("a"));
        // With no current element reads, writes and removals all return false, and Clear does
        // nothing.
        EXPECT_FALSE(object.WriteInt("a", 2));
        CFunctionSerializer child([](IWriteDataStream&) { return true; });
        EXPECT_FALSE(object.WriteObject("c", child));
        EXPECT_FALSE(object.Remove("a"));
        object.Clear();
        EXPECT_EQ(object.GetElementName(), nullptr);
    }
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_FALSE(object.LoadFromString(nullptr, CXmlDataObject::kTerminatedText));
    EXPECT_FALSE(object.LoadFromFile("/nonexistent/folder/file.preset"));
    EXPECT_FALSE(object.Exists("a"));
}

TEST(CXmlDataObject, CompactGoldenText)
{
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(WriteEveryKind(object));
    // Quotes inside an attribute are written as &quot;, since a bare one would end the value. The
    // nested object is the only field that becomes an element here.
    EXPECT_EQ(CompactText(object),
              Doc("<Preset version=\"4\" on=\"1\" big=\"-9000000000\" f=\"0.10000000149\" "
                  "d=\"0.10000000000000000555\" s=\"a&lt;b &amp; &quot;c&quot;\" data=\"+/8=\">"
                  "<child x=\"1\"/></Preset>"));
}

TEST(CXmlDataObject, FileGoldenTextIsIndentedByFourSpaces)
{
    // Two levels of nesting are needed to see the indentation grow from four to eight spaces.
    CFunctionSerializer inner([](IWriteDataStream& level) { return level.WriteInt("y", 2); });
    CFunctionSerializer outer([&inner](IWriteDataStream& level)
                              { return level.WriteObject("inner", inner); });
    CXmlDataObject object("Preset", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_TRUE(WriteEveryKind(object));
    EXPECT_TRUE(object.WriteObject("outer", outer));

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("morvane-xml-" + std::to_string(::getpid()) + ".preset");
    ASSERT_TRUE(object.SaveToFile(path.c_str()));
    std::stringstream content;
    // The temporary file stream lives until the end of this statement, long enough for its buffer
    // to be copied.
    content << std::ifstream(path).rdbuf();
    EXPECT_EQ(content.str(),
              std::string(kDeclaration) +
                  "\n<Preset version=\"4\" on=\"1\" big=\"-9000000000\" f=\"0.10000000149\" "
                  "d=\"0.10000000000000000555\" s=\"a&lt;b &amp; &quot;c&quot;\" data=\"+/8=\">\n"
                  "    <child x=\"1\"/>\n"
                  "    <outer>\n"
                  "        <inner y=\"2\"/>\n"
                  "    </outer>\n"
                  "</Preset>\n");

    CXmlDataObject back("Other", CXmlBaseDataObject::kAttributeLayout);
    ASSERT_TRUE(back.LoadFromFile(path.c_str()));
    EXPECT_EQ(ReadText(back, "s"), "a<b & \"c\"");
    std::filesystem::remove(path);
    // The parent folder does not exist, and saving reports failure instead of creating it.
    EXPECT_FALSE(object.SaveToFile("/nonexistent/folder/file.preset"));
}

// Start-up reads Default.preset and global.pref: a FIFO of that name must not hang it, and a folder or
// a device is no document.
TEST(CXmlDataObject, OnlyARegularFileIsLoaded)
{
    const Morvane::Tests::TemporaryFolder folder;
    const std::string fifo = folder / "Default.preset";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // Opening a FIFO for reading normally blocks until a writer appears. The load runs on its own
    // thread so that the test can notice this and go on.
    auto load = std::async(std::launch::async,
                           [&fifo]
                           {
                               CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
                               return object.LoadFromFile(fifo.c_str());
                           });
    // The future of std::async waits for its thread when asked for a result or destroyed, so a
    // stuck reader has to be released here or the test itself would hang.
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the load waits on the FIFO";
        // A writer that opens and leaves releases the stuck reader.
        std::ofstream(fifo) << "<R/>";
    }
    EXPECT_FALSE(load.get());

    const std::string pref = folder / "global.pref";
    std::filesystem::create_directory(pref);
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    EXPECT_FALSE(object.LoadFromFile(pref.c_str()));
    // This device delivers zero bytes without end, so a load that tried to read it whole would not
    // finish.
    EXPECT_FALSE(object.LoadFromFile("/dev/zero"));
    // An ordinary file in the same folder loads, which shows that the refusals above depend on the
    // kind of file and not on the place.
    EXPECT_TRUE(object.LoadFromFile(folder.WriteFile("real.preset", "<R a=\"1\"/>").c_str()));
}

TEST(CXmlDataObject, ElementLayoutsGiveTheirElementShapes)
{
    CXmlDataObject named("R", CXmlBaseDataObject::kNamedElementLayout);
    EXPECT_TRUE(WriteEveryKind(named));
    // Here the field name is the tag and the value is the element's text. Quotes may stand
    // unescaped in text, unlike in the attribute layout.
    EXPECT_EQ(CompactText(named),
              Doc("<R><version>4</version><on>1</on><big>-9000000000</big>"
                  "<f>0.10000000149</f><d>0.10000000000000000555</d>"
                  "<s>a&lt;b &amp; \"c\"</s><data>+/8=</data><child><x>1</x></child></R>"));

    CXmlDataObject typed("R", CXmlBaseDataObject::kTypedElementLayout);
    EXPECT_TRUE(WriteEveryKind(typed));
    EXPECT_EQ(
        CompactText(typed),
        Doc("<R><INTEGER name=\"version\">4</INTEGER><BOOL name=\"on\">1</BOOL>"
            "<INTEGER64 name=\"big\">-9000000000</INTEGER64><FLOAT name=\"f\">0.10000000149</FLOAT>"
            "<DOUBLE name=\"d\">0.10000000000000000555</DOUBLE><STRING name=\"s\">a&lt;b &amp; \"c\"</STRING>"
            "<DATA name=\"data\">+/8=</DATA><OBJECT name=\"child\"><INTEGER name=\"x\">1</INTEGER></OBJECT>"
            "</R>"));

    // Both element layouts must answer the same calls alike, so one set of checks runs on a copy
    // of each.
    for (CXmlDataObject* object : {&named, &typed})
    {
        CXmlDataObject copy(*object);
        std::int32_t version = 0;
        std::int32_t x = 0;
        LambdaDeSerialize child([&x](const IReadDataStream& level) { return level.ReadInt("x", x); });
        EXPECT_TRUE(copy.ReadInt("version", version));
        EXPECT_TRUE(copy.ReadObject("child", child));
        EXPECT_EQ(ReadText(copy, "s"), "a<b & \"c\"");
        EXPECT_EQ(version, 4);
        EXPECT_EQ(x, 1);
        EXPECT_TRUE(copy.Exists("child"));
        EXPECT_TRUE(copy.Remove("version"));
        EXPECT_FALSE(copy.Exists("version"));
        copy.Clear();
        // Clear empties the root but keeps the element itself and its name.
        EXPECT_EQ(CompactText(copy), Doc("<R/>"));
    }
}

TEST(CXmlDataObject, WritesRefuseNamesThatWouldNotParseBack)
{
    CFunctionSerializer child([](IWriteDataStream&) { return true; });
    // In these two layouts a field name becomes an attribute or tag name, so it has to follow the
    // XML rules for names.
    for (std::int32_t layout :
         {CXmlBaseDataObject::kAttributeLayout, CXmlBaseDataObject::kNamedElementLayout})
    {
        CXmlDataObject object("R", layout);
        // A name may not be empty or start with a digit, dash or dot, and it may not contain
        // blanks, slashes, equal signs or quotes.
        for (const char* name : {"", "1a", "a b", "-a", ".a", "a/b", "a=b", "a\"b"})
        {
            EXPECT_FALSE(object.WriteInt(name, 1)) << name;
            EXPECT_FALSE(object.WriteString(name, "x")) << name;
            EXPECT_FALSE(object.WriteObject(name, child)) << name;
        }
        EXPECT_FALSE(object.WriteInt(nullptr, 1));
        // Refused writes leave no trace, not even an empty element.
        EXPECT_EQ(CompactText(object), Doc("<R/>"));
        // Dots, dashes and digits are fine after the first character. The last name is UTF-8,
        // where each accented letter takes two bytes above the ASCII range.
        for (const char* name : {"a", "_a", ":a", "a.b-c:d_1", "\xC3\xA9t\xC3\xA9"})
        {
            EXPECT_TRUE(object.WriteInt(name, 1)) << name;
        }
        CXmlDataObject copy(object);
        EXPECT_STREQ(copy.GetElementName(), "R") << "the written names parse back";
        EXPECT_TRUE(copy.Exists("\xC3\xA9t\xC3\xA9"));
    }
    // The typed layout stores the name as an attribute value, which can be escaped, so blanks and
    // even the empty name are accepted.
    CXmlDataObject typed("R", CXmlBaseDataObject::kTypedElementLayout);
    EXPECT_TRUE(typed.WriteInt("a b", 1));
    EXPECT_TRUE(typed.WriteInt("", 2));
    CXmlDataObject copy(typed);
    std::int32_t value = 0;
    EXPECT_TRUE(copy.ReadInt("a b", value));
    EXPECT_EQ(value, 1);
}

TEST(CXmlDataObject, CopyIsIndependentAndKeepsLayoutAttributesAndFlag)
{
    Morvane::Containers::CNamedAttributes context;
    context.SetValue("ApplicativeContext", "Preset");
    CXmlDataObject object("Preset", CXmlBaseDataObject::kNamedElementLayout);
    object.SetNamedAttributes(&context);
    object.WriteInt("a", 1);

    CXmlDataObject copy(object);
    // The copy holds the same pointer and not a table of its own, so the attributes have to
    // outlive both objects.
    EXPECT_EQ(copy.GetNamedAttributes(), &context);
    EXPECT_FALSE(copy.IsIncremental());
    copy.WriteInt("b", 2);
    EXPECT_EQ(CompactText(copy), Doc("<Preset><a>1</a><b>2</b></Preset>")) << "same layout";
    // The original is checked after the copy was changed, which proves that the two do not share a
    // document.
    EXPECT_EQ(CompactText(object), Doc("<Preset><a>1</a></Preset>"));

    // Nested levels carry the attributes too.
    const Morvane::Containers::IConstNamedAttributes* seen = nullptr;
    CFunctionSerializer child(
        [&seen](IWriteDataStream& level)
        {
            seen = level.GetNamedAttributes();
            return true;
        });
    object.WriteObject("c", child);
    EXPECT_EQ(seen, &context);
}

TEST(CXmlDataObject, CreateRootOnAnEmptiedDocument)
{
    CXmlDataObject object("R", CXmlBaseDataObject::kAttributeLayout);
    // The failed load takes away the root, so every write would fail until CreateRoot supplies a
    // new current element.
    EXPECT_FALSE(object.LoadFromString("", CXmlDataObject::kTerminatedText));
    object.CreateRoot("ClipboardData");
    EXPECT_TRUE(object.WriteString("type", "x"));
    EXPECT_EQ(CompactText(object), Doc("<ClipboardData type=\"x\"/>"));
}

TEST(CXmlDataObject, ExistsRemoveAndClearInTheAttributeLayout)
{
    // "a" exists as an attribute and as a child, "c" twice as a child, and the loose text has no
    // name by which it could be found.
    CXmlDataObject object = Loaded("<R a=\"1\" b=\"2\"><a/><c/><c/>text</R>");
    EXPECT_TRUE(object.Exists("a"));
    EXPECT_TRUE(object.Exists("c"));
    EXPECT_FALSE(object.Exists("text"));
    EXPECT_TRUE(object.Remove("a"));
    EXPECT_EQ(CompactText(object), "<R b=\"2\"><c/><c/>text</R>") << "attribute and first child both go";
    // Success means that the field is gone afterwards, so removing an absent name is no error.
    EXPECT_TRUE(object.Remove("absent"));
    object.Clear();
    // Clear goes further than removing fields one by one: repeated children and loose text
    // disappear as well.
    EXPECT_EQ(CompactText(object), "<R/>");
}

TEST(CXmlDataObject, NestedLevelsCarryTheIncrementalFlag)
{
    tinyxml2::XMLDocument document;
    document.Parse("<R><c/></R>");
    // The base class is built directly on an element because its constructor takes the incremental
    // flag. The document owns that element and so has to outlive the stream.
    CXmlBaseDataObject stream(document.FirstChildElement(), CXmlBaseDataObject::kAttributeLayout, nullptr,
                              true);
    bool nestedIncremental = false;
    LambdaDeSerialize reader(
        [&nestedIncremental](const IReadDataStream& level)
        {
            nestedIncremental = level.IsIncremental();
            return true;
        });
    EXPECT_TRUE(stream.ReadObject("c", reader));
    EXPECT_TRUE(nestedIncremental);
    CFunctionSerializer writer(
        [&nestedIncremental](IWriteDataStream& level)
        {
            // The writer gets only the write interface, but the level also implements the reading
            // one, which holds the flag. The cast to a reference throws if that is not so.
            nestedIncremental = dynamic_cast<IReadDataStream&>(level).IsIncremental();
            return false;
        });
    // The reset is needed because the read above has already set the flag to true.
    nestedIncremental = false;
    EXPECT_FALSE(stream.WriteObject("d", writer));
    EXPECT_TRUE(nestedIncremental);
    // The element is added before the child is serialized and is not taken back on failure, so
    // callers that need an all-or-nothing write have to remove it themselves.
    EXPECT_TRUE(stream.Exists("d")) << "the child stays when Serialize fails";
}
