/*
 * Exercises the string class from its buffer up to its limits: ownership and release of the
 * allocation, searching, cutting, editing, formatting, number parsing, wildcard and token
 * matching. Most tests run a table of inputs through one method and compare the text together with
 * the stored length, since the two could drift apart. Null pointers, out-of-range positions and a
 * string used as its own argument appear throughout, because callers may rely on these being
 * answered quietly. The last tests use texts and lengths beyond the range of int and expect a
 * refusal that leaves the old text in place.
 */
#include "Morvane/Core/CCharString.h"

#include "Support/ForeignLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

using Morvane::Core::CCharString;
using Morvane::Core::ICharStringTokenConsumer;

TEST(CharStringEmpty, AllEmptyStatesReadTheSame)
{
    CCharString byDefault;
    CCharString nullAssigned("abc");
    // The cast gives the null a text pointer type, so the assignment from text is the one tested.
    nullAssigned = static_cast<const char*>(nullptr);
    CCharString emptied("abc");
    emptied.Empty(false);
    CCharString fromEmptyText("");
    // Whether or not a buffer is still allocated, readers must see the same empty text, and
    // neither of two empty strings may sort before the other.
    for (const CCharString* s : {&byDefault, &nullAssigned, &emptied, &fromEmptyText})
    {
        EXPECT_STREQ(s->GetString(), "");
        EXPECT_EQ(s->GetLength(), 0);
        EXPECT_TRUE(*s == "");
        EXPECT_TRUE(*s == static_cast<const char*>(nullptr));
        EXPECT_TRUE(*s == byDefault);
        EXPECT_FALSE(*s < byDefault);
    }
    EXPECT_TRUE(emptied == fromEmptyText);
}

TEST(CharStringBuffer, NullAssignAndEmptyReleaseOrKeepTheBuffer)
{
    CCharString s("abcdef");
    // Assigning null gives the buffer up, while Empty(false) below keeps it for reuse and
    // Empty(true) releases it.
    s.Assign(nullptr, false);
    EXPECT_EQ(s.GetBuffer(), nullptr);

    s = "abcdef";
    s.Empty(false);
    EXPECT_NE(s.GetBuffer(), nullptr);
    EXPECT_STREQ(s.GetString(), "");
    s.Empty(true);
    EXPECT_EQ(s.GetBuffer(), nullptr);
}

TEST(CharStringBuffer, ArrayNewBuffersCrossInBothDirections)
{
    char* buffer = new char[4];
    std::strcpy(buffer, "xyz");
    // With true the string takes over the array itself, so the test must not delete it, and it has
    // to come from new[].
    CCharString adopted(buffer, true);
    EXPECT_EQ(adopted.GetBuffer(), buffer);
    EXPECT_EQ(adopted.GetLength(), 3);

    // The text now needs five bytes and the adopted array has four, so the string has to move; the
    // old pointer is not used again before it is reassigned.
    adopted.Append("w");
    EXPECT_STREQ(adopted.GetString(), "xyzw");

    // Detach passes ownership to the caller and leaves the string without a buffer; Attach below
    // takes that ownership back without copying.
    char* detached = adopted.Detach();
    EXPECT_STREQ(detached, "xyzw");
    EXPECT_EQ(adopted.GetBuffer(), nullptr);
    EXPECT_EQ(adopted.GetLength(), 0);

    CCharString attached;
    attached.Attach(detached);
    EXPECT_EQ(attached.GetBuffer(), detached);

    char* copy = attached.CreateCopy();
    EXPECT_STREQ(copy, "xyzw");
    EXPECT_NE(copy, attached.GetBuffer());
    // CreateCopy returns an array that belongs to the caller, even for a string without text.
    delete[] copy;

    char* emptyCopy = CCharString().CreateCopy();
    EXPECT_STREQ(emptyCopy, "");
    delete[] emptyCopy;

    // With false the text is copied and the array stays with the test, which deletes it.
    CCharString copied(buffer = new char[2]{'q', '\0'}, false);
    EXPECT_NE(copied.GetBuffer(), buffer);
    delete[] buffer;

    CCharString kept("abc");
    kept.Empty(false);
    char* stale = kept.Detach();
    EXPECT_STREQ(stale, ""); // a kept allocation is handed over as a terminated text
    delete[] stale;
}

TEST(CharStringBuffer, ReserveKeepsTheTextAndTurnsNoTextIntoEmptyText)
{
    CCharString s("abc");
    // The old address is kept only for comparison; it must not be read after Reserve.
    char* before = s.GetBuffer();
    s.Reserve(50);
    EXPECT_NE(s.GetBuffer(), before);
    EXPECT_STREQ(s.GetString(), "abc");
    EXPECT_EQ(s.GetLength(), 3);
    before = s.GetBuffer();
    // 3 + 40 = 43 characters fit into the 50 reserved, so the append may not move the buffer.
    s.Append("0123456789012345678901234567890123456789");
    EXPECT_EQ(s.GetBuffer(), before);

    CCharString empty;
    empty.Reserve(10);
    ASSERT_NE(empty.GetBuffer(), nullptr);
    EXPECT_STREQ(empty.GetBuffer(), "");
}

namespace
{
// The returned temporary lives until the end of the full expression, long enough for a call such
// as Make("abc").Find('b', 0).
CCharString Make(const char* text)
{
    return CCharString(text);
}
} // namespace

TEST(CharStringSearch, EdgeCases)
{
    // The calls run while the table is being built, so the text in front of each is what
    // identifies a failure. Searching for the null character finds the terminator, at 3 in "abc".
    // FindOneOf answers the length when nothing matches, but -1 when it starts at the end. A start
    // of 0 confines the member ReverseFind to the first character, while the static one then
    // searches the whole text. Occurrences do not overlap, so "aaaaa" holds "aa" twice.
    const struct
    {
        const char* what;
        int actual;
        int expected;
    } cases[] = {
        {"Find('b', 0) on abc", Make("abc").Find('b', 0), 1},
        {"Find('\\0', 0) on abc", Make("abc").Find('\0', 0), 3},
        {"Find('a', 4) on abc", Make("abc").Find('a', 4), -1},
        {"Find('c', 3) on abc", Make("abc").Find('c', 3), -1},
        {"Find(\"\", 1) on abc", Make("abc").Find("", 1), 1},
        {"Find(\"bc\", 0) on abcbc", Make("abcbc").Find("bc", 2), 3},
        {"Find(\"a\", 0) on empty", Make("").Find("a", 0), -1},
        {"FindOneOf(\",;\", 0) on ab;c", Make("ab;c").FindOneOf(",;", 0), 2},
        {"FindOneOf(\",;\", 0) on abc", Make("abc").FindOneOf(",;", 0), 3},
        {"FindOneOf(\",;\", 3) on abc", Make("abc").FindOneOf(",;", 3), -1},
        {"ReverseFind('/', -1) on a/b/c", Make("a/b/c").ReverseFind('/', -1), 3},
        {"ReverseFind('/', 2) on a/b/c", Make("a/b/c").ReverseFind('/', 2), 1},
        {"ReverseFind('\\0', -1) on a/b/c", Make("a/b/c").ReverseFind('\0', -1), 5},
        {"ReverseFind('/', 0) on a/b/c", Make("a/b/c").ReverseFind('/', 0), -1},
        {"static ReverseFind('/', 0) on a/b/c", CCharString::ReverseFind("a/b/c", '/', 0), 3},
        {"static ReverseFind('/', 2) on a/b/c", CCharString::ReverseFind("a/b/c", '/', 2), 1},
        {"static ReverseFind on null", CCharString::ReverseFind(nullptr, '/', 0), -1},
        {"static Find on null", CCharString::Find(nullptr, 'a', 0), -1},
        {"CountOccurrences(aa) on aaaaa", Make("aaaaa").CountOccurrences("aa"), 2},
        {"CountOccurrences(\"\")", Make("abc").CountOccurrences(""), 0},
        {"static CountOccurrences on null", CCharString::CountOccurrences(nullptr, "a"), 0},
        {"GetLength(null)", CCharString::GetLength(nullptr), 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST(CharStringSubString, EdgeCases)
{
    // Both positions are inclusive, so 1 to 2 of "abcd" is "bc". A last position of -1 means the
    // end, one past the end is clamped, and one before the first yields an empty text.
    const struct
    {
        const char* source;
        int first;
        int last;
        const char* expected;
    } cases[] = {
        {"abcd", 1, -1, "bcd"}, {"abcd", 1, 2, "bc"}, {"abcd", 4, 5, ""}, {"abcd", 0, 10, "abcd"},
        {"abcd", 2, 1, ""},     {"abcd", 3, 3, "d"},  {"", 0, -1, ""},
    };
    for (const auto& c : cases)
    {
        // The old content shows that the result is replaced even when it is empty.
        CCharString out("stale");
        Make(c.source).GetSubString(c.first, c.last, out);
        EXPECT_STREQ(out.GetString(), c.expected) << c.source << " " << c.first << ".." << c.last;
        EXPECT_EQ(out.GetLength(), static_cast<int>(std::strlen(c.expected)));
    }

    CCharString self("abcdefgh");
    // Source and destination are the same object, so the part must not be lost while the
    // destination is overwritten.
    self.GetSubString(2, 4, self);
    EXPECT_STREQ(self.GetString(), "cde");
}

TEST(CharStringSubString, AssignLeftAndTruncate)
{
    CCharString s;
    // The count is a maximum: asking for 10 of 4 characters copies 4. A count of 0 leaves no
    // buffer at all.
    s.AssignLeft(Make("abcd"), 10);
    EXPECT_STREQ(s.GetString(), "abcd");
    EXPECT_EQ(s.GetLength(), 4);
    s.AssignLeft(Make("abcd"), 2);
    EXPECT_STREQ(s.GetString(), "ab");
    s.AssignLeft(Make("abcd"), 0);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(s.GetBuffer(), nullptr);

    s = "abcdef";
    s.Truncate(3);
    EXPECT_STREQ(s.GetString(), "abc");
    // Truncate never lengthens a text, and a negative length counts as 0.
    s.Truncate(10);
    EXPECT_STREQ(s.GetString(), "abc");
    s.Truncate(-2);
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(CharStringModify, ReplaceAll)
{
    // Matching goes from left to right and continues behind what was inserted: "aaa" with "aa" to
    // "b" gives "ba", and "xax" with "a" to "aa" ends after one replacement instead of matching
    // its own output. An empty pattern matches nothing.
    const struct
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        int count;
    } cases[] = {
        {"aaaa", "aa", "b", "bb", 2},  {"aaa", "aa", "b", "ba", 1}, {"aaa", "a", "", "", 3},
        {"abc", "x", "y", "abc", 0},   {"abc", "", "y", "abc", 0},  {"a.b.c", ".", "::", "a::b::c", 2},
        {"xax", "a", "aa", "xaax", 1}, {"", "a", "b", "", 0},
    };
    for (const auto& c : cases)
    {
        CCharString s(c.text);
        EXPECT_EQ(s.ReplaceAll(c.pattern, c.replacement), c.count) << c.text;
        EXPECT_STREQ(s.GetString(), c.expected) << c.text;
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(c.expected)));
    }

    CCharString emptied("aaa");
    emptied.ReplaceAll("a", "");
    // Removing the whole text also releases the buffer.
    EXPECT_EQ(emptied.GetBuffer(), nullptr);
    CCharString nullPattern("abc");
    EXPECT_EQ(nullPattern.ReplaceAll(nullptr, "x"), 0);
}

TEST(CharStringModify, AppendInsertAndCase)
{
    CCharString s;
    s.Append(static_cast<const char*>(nullptr));
    s.Append("");
    // Appending nothing must not allocate.
    EXPECT_EQ(s.GetBuffer(), nullptr);
    s.Append("ab");
    s.Append(Make("cd"));
    // An explicit length counts embedded null characters, so the length is 4 + 3 = 7. The
    // comparison covers 8 bytes to include the terminator, which a string comparison would not
    // reach.
    s.Append("e\0f", 3);
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(std::memcmp(s.GetBuffer(), "abcde\0f", 8), 0);
    // A negative length appends nothing; it does not mean "up to the terminator".
    s.Append("xyz", -1);
    EXPECT_EQ(s.GetLength(), 7);

    CCharString self("abc");
    // The source lies in the buffer that is growing, so it has to survive a reallocation: "abc"
    // becomes "abcabc", then its first two characters are added.
    self.Append(self);
    self.Append(self.GetString(), 2);
    EXPECT_STREQ(self.GetString(), "abcabcab");

    CCharString text("held");
    // "beheld" has 6 characters, so inserting at 6 appends. The length is then 7, which makes
    // position 8 invalid; it is ignored, as are -1 and a null text.
    text.Insert("be", 0);
    text.Insert("!", 6);
    text.Insert("x", 8);
    text.Insert("x", -1);
    text.Insert(nullptr, 0);
    EXPECT_STREQ(text.GetString(), "beheld!");
    CCharString empty;
    empty.Insert("a", 0);
    EXPECT_STREQ(empty.GetString(), "a");

    // Only ASCII letters change case; the byte 0xC4 has to come through both conversions
    // untouched.
    CCharString mixed("Hello, WORLD 1\xC4");
    mixed.MakeLower();
    EXPECT_STREQ(mixed.GetString(), "hello, world 1\xC4");
    mixed.MakeUpper();
    EXPECT_STREQ(mixed.GetString(), "HELLO, WORLD 1\xC4");
    // An array rather than a literal, because the character is changed in place.
    char first[] = "name";
    CCharString::MakeFirstUpper(first);
    EXPECT_STREQ(first, "Name");
    CCharString::MakeFirstUpper(nullptr);
}

TEST(CharStringModify, FormatYieldsTheFullTextWhateverTheReservation)
{
    CCharString s;
    // The result has 25 characters, more than were reserved, so Format must grow the buffer
    // instead of cutting the text.
    s.Reserve(5);
    s.Format("%s-%d", "a rather long label", 12345);
    EXPECT_STREQ(s.GetString(), "a rather long label-12345");
    EXPECT_EQ(s.GetLength(), 25);
    s.Format("%d", 7);
    EXPECT_STREQ(s.GetString(), "7");

    CCharString reserved;
    reserved.Reserve(626);
    char* buffer = reserved.GetBuffer();
    reserved.Format("%f", 1.5);
    // A result that fits is written into the reserved buffer without a new allocation.
    EXPECT_EQ(reserved.GetBuffer(), buffer);
    EXPECT_STREQ(reserved.GetString(), "1.500000");
}

TEST(CharStringParse, IntegersAndDoubles)
{
    // The consumed count includes leading blanks and the sign, so "  12abc" gives 4. Base 0 takes
    // the base from the prefix. A number out of range is clamped to the nearest int, yet all of
    // its digits are consumed.
    const struct
    {
        const char* text;
        int base;
        int value;
        int consumed;
    } cases[] = {
        {"  12abc", 10, 12, 4},
        {"abc", 10, 0, 0},
        {"0x1F", 0, 31, 4},
        {"-17", 10, -17, 3},
        {"99999999999", 10, 2147483647, 11},
        {"-99999999999", 10, -2147483647 - 1, 12},
        {"ff", 16, 255, 2},
    };
    for (const auto& c : cases)
    {
        // The two forms differ when there is no number: ParseInt leaves the target at -1, while
        // ToInt returns false but stores 0.
        int value = -1;
        EXPECT_EQ(CCharString::ParseInt(c.text, &value, c.base), c.consumed) << c.text;
        EXPECT_EQ(value, c.consumed > 0 ? c.value : -1) << c.text;
        int member = -1;
        EXPECT_EQ(Make(c.text).ToInt(member, c.base), c.consumed > 0) << c.text;
        EXPECT_EQ(member, c.value) << c.text;
    }
    int untouched = 5;
    EXPECT_EQ(CCharString::ParseInt(nullptr, &untouched, 10), 0);
    EXPECT_EQ(untouched, 5);

    double number = 0;
    // Parsing stops at the x; "2.5e1" is read with its exponent as 25.
    EXPECT_TRUE(Make("2.5e1x").ToDouble(number));
    EXPECT_EQ(number, 25.0);
    EXPECT_FALSE(Make("x").ToDouble(number));
    EXPECT_EQ(CCharString::ParseDouble("-0.125", &number), 6);
    EXPECT_EQ(number, -0.125);
}

TEST(CharStringParse, HostLocaleDoesNotChangeNumbersOrCase)
{
    double number = 0;
    int consumed = 0;
    CCharString formatted;
    CCharString upper("i");
    // The results are kept outside the block so that the checks run after the foreign locale
    // object has gone out of scope.
    CCharString lower("I");
    {
        Morvane::Tests::CForeignLocale foreign;
        if (!foreign.IsActive())
        {
            GTEST_SKIP() << Morvane::Tests::CForeignLocale::kMissing;
        }
        // With a decimal comma in force, parsing that followed the locale would stop at the point,
        // consuming 1 character instead of 3.
        consumed = CCharString::ParseDouble("1.5", &number);
        formatted.Format("%.2f", 2.25);
        upper.MakeUpper();
        lower.MakeLower();
    }
    EXPECT_EQ(consumed, 3);
    EXPECT_EQ(number, 1.5);
    EXPECT_STREQ(formatted.GetString(), "2.25");
    EXPECT_STREQ(upper.GetString(), "I");
    EXPECT_STREQ(lower.GetString(), "i");
}

TEST(CharStringMatch, WildcardsAndTokens)
{
    // Only the asterisk is special, and it may stand for nothing; a question mark matches just
    // itself. "aaab" with "*aab" needs a retry: the attempt at the first a fails on the third
    // character, the one at the second a succeeds.
    const struct
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        bool matches;
    } wildcards[] = {
        {"aaab", "*aab", true, true}, {"abc", "a*d", true, false}, {"Hello", "h*O", false, true},
        {"abc", "a*", true, true},    {"abc", "*c", true, true},   {"abc", "*b*", true, true},
        {"abc", "abc", true, true},   {"", "*", true, true},       {"abc", "ABC", true, false},
        {"abc", "ab", true, false},   {"ab", "abc", true, false},  {"abcbd", "a*b*d", true, true},
        {"a?c", "a?c", true, true},   {"abc", "a?c", true, false}, {"mississippi", "*sip*", true, true},
        {"abc", "abc**", true, true}, {"", "", true, true},        {"x", "", true, false},
    };
    for (const auto& c : wildcards)
    {
        EXPECT_EQ(CCharString::MatchWildcard(c.text, c.pattern, c.caseSensitive, '\0'), c.matches)
            << c.text << " ~ " << c.pattern;
    }
    // The pattern is read only up to the separator, so "a*" decides and "other" plays no part.
    EXPECT_TRUE(CCharString::MatchWildcard("ab|rest", "a*|other", true, '|'));
    EXPECT_TRUE(CCharString::HasWildcard("a*"));
    EXPECT_FALSE(CCharString::HasWildcard("a"));
    EXPECT_FALSE(CCharString::HasWildcard(nullptr));

    // A word has to fill a whole part: "b" is not found in "a;bc", and in "ab;b" the end of the
    // first part must not stop the search before the second. An empty or null word is never
    // contained.
    const struct
    {
        const char* word;
        const char* text;
        bool contains;
    } tokens[] = {
        {"b", "a;b;c", true},  {"b", "a;bc", false}, {"bc", "a;bc", true}, {"b", "ab;b", true},
        {"a", "a", true},      {"", "a;b", false},   {"abc", "ab", false}, {nullptr, "a", false},
        {"a", nullptr, false}, {"c", "a;b;c", true}, {"a", "a;b", true},   {"b", "bb", false},
    };
    for (const auto& c : tokens)
    {
        EXPECT_EQ(CCharString::ContainsToken(c.word, c.text, ';'), c.contains)
            << (c.word ? c.word : "null") << " in " << (c.text ? c.text : "null");
    }
}

TEST(CharStringStatic, EqualsAndStringFrom)
{
    EXPECT_TRUE(CCharString::Equals(nullptr, nullptr));
    // Here null and empty text differ, unlike in the comparison operator, where an empty string
    // equals null.
    EXPECT_FALSE(CCharString::Equals("", nullptr));
    EXPECT_TRUE(CCharString::Equals("a", "a"));
    CCharString s("abc");
    EXPECT_STREQ(s.GetStringFrom(1), "bc");
    EXPECT_STREQ(s.GetStringFrom(3), "");
    // A start past the end or below 0 reads as empty text instead of pointing outside the buffer.
    EXPECT_STREQ(s.GetStringFrom(4), "");
    EXPECT_STREQ(s.GetStringFrom(-1), "");
    EXPECT_TRUE(Make("a") < Make("b"));
    EXPECT_TRUE(Make("") < Make("a"));
    // The order follows character codes, so uppercase B (66) comes before lowercase a (97).
    EXPECT_TRUE(Make("B") < Make("a"));
}

TEST(CharStringTokens, ForEachTokenSkipsEmptyParts)
{
    struct CCollect : ICharStringTokenConsumer
    {
        // The token is copied into a std::string, so the later comparison does not depend on how
        // long the pointer stays valid.
        void OnToken(const char* token) override { tokens.push_back(token); }
        std::vector<std::string> tokens;
    } collect;
    // Leading, doubled and trailing separators produce no call, in contrast to the tokenizer
    // class, which reports empty parts.
    Make(";a;;bc;").ForEachToken(';', collect);
    EXPECT_EQ(collect.tokens, (std::vector<std::string>{"a", "bc"}));
}

namespace
{

// Whether the machine has room for a test buffer of this size with margin for everything else.
bool HasMemoryFor(std::size_t bytes)
{
    std::FILE* meminfo = std::fopen("/proc/meminfo", "r");
    if (meminfo == nullptr)
    {
        // Without this source of information the answer is no, so the large test is skipped rather
        // than risked.
        return false;
    }
    char line[256];
    unsigned long long availableKilobytes = 0;
    while (std::fgets(line, sizeof line, meminfo) != nullptr)
    {
        if (std::sscanf(line, "MemAvailable: %llu kB", &availableKilobytes) == 1)
        {
            break;
        }
    }
    std::fclose(meminfo);
    // Both sides are in whole megabytes. For a buffer of 4 GB the right side is 4096 * 2 = 8192,
    // so more than 8 GB must be available.
    return availableKilobytes / 1024 > bytes / (1024 * 1024) * 2;
}

} // namespace

// A text longer than a string can hold is refused whole, the string keeping what it held: past 2^31
// bytes a length narrowed to int crashed, past 2^32 it silently kept the first few bytes.
TEST(CharStringLimits, TextsLongerThanTheSizeTypeAreRefusedWhole)
{
    // Narrowed to 32 bits this length would become 4, and the shorter one in the loop would turn
    // negative.
    const std::size_t largest = (std::size_t(1) << 32) + 4;
    if (!HasMemoryFor(largest))
    {
        GTEST_SKIP() << "not enough memory for a 4 GB text";
    }
    // The nothrow form returns null on failure, which leads to a skip instead of an exception. One
    // extra byte holds the terminator.
    std::unique_ptr<char[]> text(new (std::nothrow) char[largest + 1]);
    if (text == nullptr)
    {
        GTEST_SKIP() << "cannot allocate a 4 GB text";
    }
    std::memset(text.get(), 'a', largest);
    for (const std::size_t length : {(std::size_t(1) << 31) + 4, largest})
    {
        SCOPED_TRACE(length);
        // One buffer serves both lengths: the terminator is set here and overwritten at the end of
        // the pass, otherwise the longer text would still end at the shorter length.
        text[length] = '\0';
        CCharString assigned("kept");
        EXPECT_FALSE(assigned.Assign(text.get()));
        EXPECT_STREQ(assigned.GetString(), "kept");
        EXPECT_FALSE(assigned.Append(text.get()));
        EXPECT_FALSE(assigned.Insert(text.get(), 2));
        EXPECT_STREQ(assigned.GetString(), "kept");
        const CCharString constructed(text.get());
        EXPECT_EQ(constructed.GetLength(), 0);
        // The static length cannot report the true size and stops at INT_MAX.
        EXPECT_EQ(CCharString::GetLength(text.get()), INT_MAX);
        EXPECT_EQ(CCharString::Find(text.get(), 'b', 0), -1);
        text[length] = 'a';
    }
}

// Results too long for a string are refused before anything is built or any int wraps.
TEST(CharStringLimits, OversizedResultsAreRefused)
{
    // 50,000 occurrences each growing by 50,000 bytes: 2.5 GB.
    CCharString text(std::string(50000, 'a').c_str());
    const std::string replacement(50001, 'b');
    // A count of 0 reports the refusal, and the text keeps its 50,000 characters.
    EXPECT_EQ(text.ReplaceAll("a", replacement.c_str()), 0);
    EXPECT_EQ(text.GetLength(), 50000);

    CCharString appended("abc");
    // 3 + (INT_MAX - 2) is one more than an int holds. The source has a single character, so the
    // refusal must come before anything is read from it.
    EXPECT_FALSE(appended.Append("x", INT_MAX - 2));
    EXPECT_STREQ(appended.GetString(), "abc");
    EXPECT_TRUE(appended.Append("xyz", 3));
    EXPECT_STREQ(appended.GetString(), "abcxyz");
}
