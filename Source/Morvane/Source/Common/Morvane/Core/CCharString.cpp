/*
 * Stores a byte text in a growable buffer whose count includes the terminator, so counts of 0 and
 * 1 both mean empty, and reads then go to a shared constant instead of the buffer. The copying
 * assignments meet in AssignBytes, which also copes with a source lying inside the string's own
 * buffer; Attach, Detach and ReplaceAll hand over whole allocations instead. Member and static
 * searches share the same helpers, with lengths and indexes held as int. The tokenizer at the end
 * keeps only a pointer to its source string, so that string must outlive it and stay unchanged
 * during a walk.
 */
#include "Morvane/Core/CCharString.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>

namespace Morvane::Core
{

namespace
{

const char kEmptyText[] = "";

// Letter case and number syntax follow the C locale even when the host process
// has set another one: stored texts must not depend on the user's language.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Built at load so that the first use never allocates.
const locale_t g_CLocaleAtLoad = CLocale();

// Only A to Z change; bytes above the ASCII range, such as parts of UTF-8 sequences, pass through
// untouched.
char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A distance within a text as an index; -1 (not found) past the int range.
int ToIndex(std::ptrdiff_t distance)
{
    return distance <= INT_MAX ? static_cast<int>(distance) : -1;
}

int SaturateToInt(std::size_t value)
{
    return value <= static_cast<std::size_t>(INT_MAX) ? static_cast<int>(value) : INT_MAX;
}

// A plain narrowing cast would not keep the range: 3000000000 has to come out as 2147483647, not
// as a negative number.
int ClampToInt(long value)
{
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    if (value < INT_MIN)
    {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Shared by the member and the static form, which differ only in what a start of
// 0 means: the member looks at index 0 alone, the static form scans everything.
int ReverseFindIn(const char* text, int length, char c, int start, bool zeroScansAll)
{
    // A start outside the text is not rejected but falls back to a scan from the terminator down.
    // In "a.b.c" a start of 2 finds the dot at 1, while a start of 9 finds the one at 3.
    const bool usable = zeroScansAll ? (start >= 1 && start < length) : (start >= 0 && start < length);
    for (int i = usable ? start : length; i >= 0; --i)
    {
        if (text[i] == c)
        {
            return i;
        }
    }
    return -1;
}

int FindCharIn(const char* text, int length, char c, int start)
{
    if (start < 0)
    {
        start = 0;
    }
    // A start equal to the length is still allowed, since the search below then reads exactly one
    // byte, the terminator.
    if (start > length)
    {
        return -1;
    }
    // The terminator position counts, so the zero character is found at the length.
    const void* found = std::memchr(text + start, c, static_cast<std::size_t>(length - start) + 1);
    return found != nullptr ? ToIndex(static_cast<const char*>(found) - text) : -1;
}

int FindPatternIn(const char* text, int length, const char* pattern, int start)
{
    if (start < 0)
    {
        start = 0;
    }
    // Unlike in the character search, a start at the length already fails, so even an empty
    // pattern is not found in an empty text.
    if (pattern == nullptr || start >= length)
    {
        return -1;
    }
    const char* found = std::strstr(text + start, pattern);
    return found != nullptr ? ToIndex(found - text) : -1;
}

int FindOneOfIn(const char* text, int length, const char* set, int start)
{
    if (start < 0)
    {
        start = 0;
    }
    if (start >= length)
    {
        return -1;
    }
    // strcspn stops at the terminator when nothing matches, so a miss returns that position and
    // not -1: "abc" searched for any of "xy" gives 3. A null set ends the same way.
    return ToIndex(
        static_cast<std::ptrdiff_t>(start) +
        static_cast<std::ptrdiff_t>(std::strcspn(text + start, set != nullptr ? set : kEmptyText)));
}

} // namespace

// ---- construction and assignment ----

CCharString::CCharString(const char* text)
{
    if (text != nullptr)
    {
        Assign(text, true);
    }
}

// With adopt the string becomes the owner of the buffer, which must come from new[] because
// Release frees it with delete[]. Otherwise the text is copied and the caller keeps the buffer.
CCharString::CCharString(char* buffer, bool adopt)
{
    if (adopt)
    {
        Attach(buffer);
    }
    else if (buffer != nullptr)
    {
        Assign(buffer, true);
    }
}

CCharString::CCharString(const CCharString& other)
{
    // An empty source needs no copy, so no buffer is requested for it.
    if (other.GetLength() > 0)
    {
        AssignBytes(other.GetString(), static_cast<std::size_t>(other.GetLength()), true);
    }
}

CCharString::CCharString(CCharString&& other) noexcept
{
    m_Buffer.m_Items = other.m_Buffer.m_Items;
    m_Buffer.m_Count = other.m_Buffer.m_Count;
    m_Buffer.m_Capacity = other.m_Buffer.m_Capacity;
    // The source must forget the buffer, or both strings would delete it. It stays usable as an
    // empty string.
    other.m_Buffer.m_Items = nullptr;
    other.m_Buffer.m_Count = 0;
    other.m_Buffer.m_Capacity = 0;
}

CCharString& CCharString::operator=(const CCharString& other)
{
    if (&other != this)
    {
        AssignBytes(other.GetString(), static_cast<std::size_t>(other.GetLength()), true);
    }
    return *this;
}

CCharString& CCharString::operator=(CCharString&& other) noexcept
{
    // Self-assignment has to stop here: Release would free the very buffer that is about to be
    // taken over.
    if (&other != this)
    {
        Release();
        m_Buffer.m_Items = other.m_Buffer.m_Items;
        m_Buffer.m_Count = other.m_Buffer.m_Count;
        m_Buffer.m_Capacity = other.m_Buffer.m_Capacity;
        other.m_Buffer.m_Items = nullptr;
        other.m_Buffer.m_Count = 0;
        other.m_Buffer.m_Capacity = 0;
    }
    return *this;
}

CCharString& CCharString::operator=(const char* text)
{
    // A text longer than kMaximumLength is refused by Assign, and the string then keeps its old
    // text.
    Assign(text, true);
    return *this;
}

void CCharString::Release()
{
    delete[] m_Buffer.m_Items;
    m_Buffer.m_Items = nullptr;
    m_Buffer.m_Count = 0;
    m_Buffer.m_Capacity = 0;
}

// The test covers the whole capacity and not just the count, because a pointer may also refer to
// bytes left behind by Empty or Truncate.
bool CCharString::PointsIntoBuffer(const char* text) const
{
    const char* begin = m_Buffer.m_Items;
    return begin != nullptr && text >= begin && text < begin + m_Buffer.m_Capacity;
}

// Copies by size, so embedded zeros are kept, and adds the terminator itself. An oversized request
// returns false before anything is touched. A size of 0 leaves a buffer that holds just the
// terminator.
bool CCharString::AssignBytes(const char* bytes, std::size_t size, bool shrink)
{
    if (size > static_cast<std::size_t>(kMaximumLength))
    {
        return false;
    }
    const int count = static_cast<int>(size);
    if (PointsIntoBuffer(bytes))
    {
        // Move the text to the front first: the keeping resize then carries it
        // over even when it reallocates.
        std::memmove(m_Buffer.m_Items, bytes, static_cast<std::size_t>(count));
        m_Buffer.Resize(count + 1, shrink);
    }
    else
    {
        m_Buffer.Resize(count + 1, shrink);
        if (count > 0)
        {
            std::memcpy(m_Buffer.m_Items, bytes, static_cast<std::size_t>(count));
        }
    }
    m_Buffer.m_Items[count] = '\0';
    return true;
}

bool CCharString::Assign(const char* text, bool shrink)
{
    // Null and "" differ in storage: null frees the buffer, while "" keeps one with only a
    // terminator. Both read as empty.
    if (text == nullptr)
    {
        Release();
        return true;
    }
    return AssignBytes(text, std::strlen(text), shrink);
}

void CCharString::Assign(const CCharString& other, bool shrink)
{
    if (&other != this)
    {
        AssignBytes(other.GetString(), static_cast<std::size_t>(other.GetLength()), shrink);
    }
}

// A count beyond the source takes its whole text, and a count below 1 frees the buffer whatever
// shrink says. The source may be this string itself, since AssignBytes handles the overlap.
void CCharString::AssignLeft(const CCharString& source, int count, bool shrink)
{
    if (count < 1)
    {
        Release();
        return;
    }
    const int length = source.GetLength();
    AssignBytes(source.GetString(), static_cast<std::size_t>(count < length ? count : length), shrink);
}

void CCharString::AssignSubString(const CCharString& source, int first, int last, bool shrink)
{
    const int length = source.GetLength();
    if (first < 0)
    {
        first = 0;
    }
    // last is inclusive, and -1 means up to the end. In "abcdef", first 1 and last 3 copy 3 - 1 +
    // 1 = 3 bytes, "bcd"; a last of 9 is cut to 5.
    if (last == -1 || last >= length)
    {
        last = length - 1;
    }
    if (first >= length || last < first)
    {
        Empty(shrink);
        return;
    }
    AssignBytes(source.GetString() + first, static_cast<std::size_t>(last - first + 1), shrink);
}

bool CCharString::Attach(char* buffer)
{
    const std::size_t length = buffer != nullptr ? std::strlen(buffer) : 0;
    if (length > static_cast<std::size_t>(kMaximumLength))
    {
        // The buffer was handed over: it goes, and the string keeps its text.
        delete[] buffer;
        return false;
    }
    Release();
    if (buffer != nullptr)
    {
        m_Buffer.m_Items = buffer;
        // The real size of the allocation is not known here, so only the text and its terminator
        // are counted as capacity.
        m_Buffer.m_Count = static_cast<int>(length) + 1;
        m_Buffer.m_Capacity = m_Buffer.m_Count;
    }
    return true;
}

// Ownership passes to the caller, who must free the result with delete[]. It is null when the
// string holds no allocation.
char* CCharString::Detach()
{
    char* buffer = m_Buffer.m_Items;
    if (buffer != nullptr && m_Buffer.m_Count < 1)
    {
        // A kept allocation holds stale bytes: hand over a terminated empty text.
        buffer[0] = '\0';
    }
    m_Buffer.m_Items = nullptr;
    m_Buffer.m_Count = 0;
    m_Buffer.m_Capacity = 0;
    return buffer;
}

// The caller owns the result and frees it with delete[]. An empty string still gives an
// allocation, holding one terminator.
char* CCharString::CreateCopy() const
{
    const int length = GetLength();
    char* copy = new char[static_cast<std::size_t>(length) + 1];
    std::memcpy(copy, GetString(), static_cast<std::size_t>(length));
    copy[length] = '\0';
    return copy;
}

void CCharString::Empty(bool shrink)
{
    // Without shrink the allocation is kept for reuse and only the count drops to 0. The old bytes
    // remain in it, so readers have to go by the count.
    if (shrink && m_Buffer.m_Capacity >= 2)
    {
        Release();
        return;
    }
    m_Buffer.m_Count = 0;
}

void CCharString::Reserve(int count, bool shrink)
{
    // The length is read before Resize changes the count. The count is set back afterwards, or the
    // reserved room would be taken for text.
    const int length = GetLength();
    if (count > kMaximumLength)
    {
        count = kMaximumLength;
    }
    m_Buffer.Resize((count > length ? count : length) + 1, shrink);
    m_Buffer.m_Count = length + 1;
    m_Buffer.m_Items[length] = '\0';
}

void CCharString::Truncate(int count, bool shrink)
{
    if (count < 0)
    {
        count = 0;
    }
    // Nothing is ever lengthened here. A count at or above the length returns early even with
    // shrink set, so the capacity stays as it is.
    if (count >= GetLength())
    {
        return;
    }
    m_Buffer.Resize(count + 1, shrink);
    m_Buffer.m_Items[count] = '\0';
}

// ---- reading ----

const char* CCharString::GetString() const
{
    // A count of 0 can come with a kept allocation full of stale bytes, so the count decides and
    // not the pointer.
    return m_Buffer.m_Count < 2 ? kEmptyText : m_Buffer.m_Items;
}

const char* CCharString::GetStringFrom(int index) const
{
    // An index equal to the length is valid and yields the empty text at the terminator.
    if (index < 0 || index > GetLength())
    {
        return kEmptyText;
    }
    return GetString() + index;
}

bool CCharString::operator==(const CCharString& other) const
{
    // strcmp stops at the first zero byte, so whatever follows an embedded zero takes no part in
    // the comparisons.
    return std::strcmp(GetString(), other.GetString()) == 0;
}

bool CCharString::operator==(const char* text) const
{
    // Null compares equal to an empty string here, whereas the static Equals matches null only
    // with null.
    return std::strcmp(GetString(), text != nullptr ? text : kEmptyText) == 0;
}

bool CCharString::operator<(const CCharString& other) const
{
    return std::strcmp(GetString(), other.GetString()) < 0;
}

// ---- modifying ----

bool CCharString::Append(const char* text, bool shrink)
{
    if (text == nullptr || text[0] == '\0')
    {
        return true;
    }
    const std::size_t count = std::strlen(text);
    if (count > static_cast<std::size_t>(kMaximumLength))
    {
        return false;
    }
    return Append(text, static_cast<int>(count), shrink);
}

bool CCharString::Append(const CCharString& other, bool shrink)
{
    return Append(other.GetString(), other.GetLength(), shrink);
}

bool CCharString::Append(const char* bytes, int count, bool shrink)
{
    if (bytes == nullptr || count <= 0)
    {
        return true;
    }
    // Written as a subtraction because adding count to the length first could overflow int.
    if (count > kMaximumLength - GetLength())
    {
        return false;
    }
    std::unique_ptr<char[]> copy;
    if (PointsIntoBuffer(bytes))
    {
        // The resize may move the buffer the bytes live in.
        copy.reset(new char[static_cast<std::size_t>(count)]);
        std::memcpy(copy.get(), bytes, static_cast<std::size_t>(count));
        bytes = copy.get();
    }
    const int length = GetLength();
    m_Buffer.Resize(length + count + 1, shrink);
    std::memcpy(m_Buffer.m_Items + length, bytes, static_cast<std::size_t>(count));
    m_Buffer.m_Items[length + count] = '\0';
    return true;
}

bool CCharString::Insert(const char* text, int position)
{
    const int length = GetLength();
    // A position outside 0 to the length changes nothing and still reports success; false is kept
    // for a result that would be too long.
    if (text == nullptr || position < 0 || position > length || text[0] == '\0')
    {
        return true;
    }
    const std::size_t size = std::strlen(text);
    if (size > static_cast<std::size_t>(kMaximumLength - length))
    {
        return false;
    }
    std::unique_ptr<char[]> copy;
    const int count = static_cast<int>(size);
    if (PointsIntoBuffer(text))
    {
        copy.reset(new char[static_cast<std::size_t>(count)]);
        std::memcpy(copy.get(), text, static_cast<std::size_t>(count));
        text = copy.get();
    }
    // The move below carries the terminator along with the tail, so a string with a count of 0
    // must be given one first.
    if (m_Buffer.m_Count < 1)
    {
        m_Buffer.Resize(1, false);
        m_Buffer.m_Items[0] = '\0';
    }
    m_Buffer.Resize(length + count + 1, false);
    char* items = m_Buffer.m_Items;
    // Inserting "cd" at 2 into "abef" moves 4 - 2 + 1 = 3 bytes, "ef" and its terminator, from 2
    // to 4 and opens the gap for the new text. The two ranges can overlap, hence memmove.
    std::memmove(items + position + count, items + position, static_cast<std::size_t>(length - position) + 1);
    std::memcpy(items + position, text, static_cast<std::size_t>(count));
    return true;
}

void CCharString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatList(format, arguments);
    va_end(arguments);
}

void CCharString::FormatList(const char* format, va_list arguments)
{
    if (format == nullptr)
    {
        Empty(false);
        return;
    }
    // uselocale affects only the calling thread. The previous locale is put back before the result
    // is examined, so both ways out below leave it restored.
    const locale_t previous = uselocale(CLocale());
    // vsnprintf uses up its argument list, so the first attempt works on a copy and the original
    // is still fresh for a second one.
    va_list attempt;
    va_copy(attempt, arguments);
    const int capacity = m_Buffer.m_Capacity;
    // The returned length excludes the terminator. With a capacity of 8 a result of 7 fits, while
    // a result of 8 needs nine bytes and goes through the second attempt.
    int needed = std::vsnprintf(capacity > 0 ? m_Buffer.m_Items : nullptr, static_cast<std::size_t>(capacity),
                                format, attempt);
    va_end(attempt);
    if (needed > kMaximumLength)
    {
        // Too long for a string: as a failed formatting.
        needed = -1;
    }
    else if (needed >= capacity)
    {
        // The old text is overwritten anyway: grow without copying it.
        m_Buffer.TNCDynamicVector::Resize(needed + 1, false);
        needed = std::vsnprintf(m_Buffer.m_Items, static_cast<std::size_t>(needed) + 1, format, arguments);
    }
    uselocale(previous);
    // A failure leaves an empty string and not the old text, which the attempt may already have
    // overwritten.
    if (needed < 0)
    {
        Empty(false);
        return;
    }
    m_Buffer.m_Count = needed + 1;
}

int CCharString::ReplaceAll(const char* pattern, const char* replacement)
{
    if (pattern == nullptr || pattern[0] == '\0')
    {
        return 0;
    }
    if (replacement == nullptr)
    {
        replacement = kEmptyText;
    }
    const char* text = GetString();
    // Counting first gives the exact size of the result. CountOccurrences steps over each whole
    // match just as the copy loop does, so the two agree.
    const int occurrences = CountOccurrences(text, pattern);
    if (occurrences == 0)
    {
        return 0;
    }
    const int length = GetLength();
    const std::size_t patternSize = std::strlen(pattern);
    const std::size_t replacementSize = std::strlen(replacement);
    // Measured wide: a result that no string can hold is refused, the text unchanged.
    if (patternSize > static_cast<std::size_t>(kMaximumLength) ||
        replacementSize > static_cast<std::size_t>(kMaximumLength))
    {
        return 0;
    }
    // Replacing "," by "--" in "a,b,c" gives 5 + 2 * (2 - 1) = 7. The product could exceed int for
    // long texts, so it is formed in long long.
    const long long wideLength =
        static_cast<long long>(length) +
        static_cast<long long>(occurrences) *
            (static_cast<long long>(replacementSize) - static_cast<long long>(patternSize));
    if (wideLength > kMaximumLength)
    {
        return 0;
    }
    const int patternLength = static_cast<int>(patternSize);
    const int replacementLength = static_cast<int>(replacementSize);
    const int resultLength = static_cast<int>(wideLength);
    if (resultLength == 0)
    {
        Release();
        return occurrences;
    }
    // The result is built in a fresh buffer, so pattern and replacement may point into this
    // string. The old buffer may be released only after the last copy.
    char* result = new char[static_cast<std::size_t>(resultLength) + 1];
    char* out = result;
    const char* read = text;
    for (const char* found = std::strstr(read, pattern); found != nullptr; found = std::strstr(read, pattern))
    {
        std::memcpy(out, read, static_cast<std::size_t>(found - read));
        out += found - read;
        std::memcpy(out, replacement, static_cast<std::size_t>(replacementLength));
        out += replacementLength;
        read = found + patternLength;
    }
    // The tail is copied by the counted length, so bytes after an embedded zero survive.
    const std::size_t tail = static_cast<std::size_t>(text + length - read);
    std::memcpy(out, read, tail);
    out[tail] = '\0';
    Release();
    m_Buffer.m_Items = result;
    m_Buffer.m_Count = resultLength + 1;
    m_Buffer.m_Capacity = resultLength + 1;
    return occurrences;
}

void CCharString::MakeLower()
{
    for (int i = 0; i < GetLength(); ++i)
    {
        m_Buffer.m_Items[i] = ToLowerAscii(m_Buffer.m_Items[i]);
    }
}

void CCharString::MakeUpper()
{
    for (int i = 0; i < GetLength(); ++i)
    {
        m_Buffer.m_Items[i] = ToUpperAscii(m_Buffer.m_Items[i]);
    }
}

// ---- searching and parsing ----

int CCharString::Find(char c, int start) const
{
    return FindCharIn(GetString(), GetLength(), c, start);
}

int CCharString::Find(const char* pattern, int start) const
{
    return FindPatternIn(GetString(), GetLength(), pattern, start);
}

int CCharString::FindOneOf(const char* set, int start) const
{
    return FindOneOfIn(GetString(), GetLength(), set, start);
}

int CCharString::ReverseFind(char c, int start) const
{
    return ReverseFindIn(GetString(), GetLength(), c, start, false);
}

void CCharString::GetSubString(int first, int last, CCharString& out) const
{
    // Both bounds are inclusive, as in AssignSubString. Passing this string itself as out works
    // too.
    out.AssignSubString(*this, first, last, false);
}

int CCharString::CountOccurrences(const char* word) const
{
    return CountOccurrences(GetString(), word);
}

bool CCharString::ToInt(int& out, int base) const
{
    // Written always: 0 when nothing could be read.
    out = 0;
    // A number at the front is enough: "12px" gives 12 and true.
    return ParseInt(GetString(), &out, base) > 0;
}

bool CCharString::ToDouble(double& out) const
{
    out = 0.0;
    return ParseDouble(GetString(), &out) > 0;
}

// Empty tokens are skipped, so "a;;b" reports "a" and "b". The consumer must not change this
// string, because its text pointer and length are read once before the loop. It must also copy a
// token it wants to keep, since one buffer serves them all.
void CCharString::ForEachToken(char separator, ICharStringTokenConsumer& consumer) const
{
    const char* text = GetString();
    const int length = GetLength();
    CCharString token;
    int first = 0;
    while (first <= length)
    {
        int end = FindCharIn(text, length, separator, first);
        if (end < 0 || end > length)
        {
            end = length;
        }
        if (end > first)
        {
            token.AssignBytes(text + first, static_cast<std::size_t>(end - first), false);
            consumer.OnToken(token.GetString());
        }
        // When the token ended at the length, this becomes length + 1 and ends the loop.
        first = end + 1;
    }
}

// ---- static helpers ----

int CCharString::GetLength(const char* text)
{
    return text != nullptr ? SaturateToInt(std::strlen(text)) : 0;
}

bool CCharString::Equals(const char* a, const char* b)
{
    if (a != nullptr && b != nullptr)
    {
        return std::strcmp(a, b) == 0;
    }
    return a == nullptr && b == nullptr;
}

int CCharString::Find(const char* text, char c, int start)
{
    return text != nullptr ? FindCharIn(text, GetLength(text), c, start) : -1;
}

int CCharString::Find(const char* text, const char* pattern, int start)
{
    return FindPatternIn(text != nullptr ? text : kEmptyText, GetLength(text), pattern, start);
}

int CCharString::FindOneOf(const char* text, const char* set, int start)
{
    return FindOneOfIn(text != nullptr ? text : kEmptyText, GetLength(text), set, start);
}

int CCharString::ReverseFind(const char* text, char c, int start)
{
    return text != nullptr ? ReverseFindIn(text, GetLength(text), c, start, true) : -1;
}

int CCharString::CountOccurrences(const char* text, const char* word)
{
    // An empty word has to be refused, as the search below would match it again and again without
    // moving forward. Matches do not overlap: "aaaa" contains "aa" twice.
    if (text == nullptr || word == nullptr || word[0] == '\0')
    {
        return 0;
    }
    const std::size_t wordLength = std::strlen(word);
    int count = 0;
    for (const char* found = std::strstr(text, word); found != nullptr && count < INT_MAX;
         found = std::strstr(found + wordLength, word))
    {
        ++count;
    }
    return count;
}

// Returns how many characters were read, leading blanks included, so a caller can continue behind
// the number: " 42x" gives 3 and sets 42. When nothing is readable the result is 0 and out keeps
// its value.
int CCharString::ParseInt(const char* text, int* out, int base)
{
    if (text == nullptr)
    {
        return 0;
    }
    char* end = nullptr;
    // long is 64-bit here: saturate as a 32-bit strtol does.
    const long value = strtol_l(text, &end, base, CLocale());
    const int consumed = SaturateToInt(static_cast<std::size_t>(end - text));
    if (out != nullptr && consumed > 0)
    {
        *out = ClampToInt(value);
    }
    return consumed;
}

// Follows the same contract as ParseInt. With the C locale the decimal sign is a point, so "1,5"
// reads one character and gives 1.0.
int CCharString::ParseDouble(const char* text, double* out)
{
    if (text == nullptr)
    {
        return 0;
    }
    char* end = nullptr;
    const double value = strtod_l(text, &end, CLocale());
    const int consumed = SaturateToInt(static_cast<std::size_t>(end - text));
    if (out != nullptr && consumed > 0)
    {
        *out = value;
    }
    return consumed;
}

void CCharString::MakeUpper(char* text)
{
    for (char* p = text; p != nullptr && *p != '\0'; ++p)
    {
        *p = ToUpperAscii(*p);
    }
}

void CCharString::MakeLower(char* text)
{
    for (char* p = text; p != nullptr && *p != '\0'; ++p)
    {
        *p = ToLowerAscii(*p);
    }
}

void CCharString::MakeFirstUpper(char* text)
{
    if (text != nullptr && text[0] != '\0')
    {
        text[0] = ToUpperAscii(text[0]);
    }
}

bool CCharString::HasWildcard(const char* pattern)
{
    // Only the star counts as a wildcard; MatchWildcard treats a question mark as an ordinary
    // character.
    return pattern != nullptr && std::strchr(pattern, '*') != nullptr;
}

// The pattern must cover the whole text, not just a part of it. The terminator ends both text and
// pattern early: with ';' the text "abc;def" is seen as "abc".
bool CCharString::MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator)
{
    const char* t = text != nullptr ? text : kEmptyText;
    const char* p = pattern != nullptr ? pattern : kEmptyText;
    auto atEnd = [terminator](char c) { return c == '\0' || c == terminator; };
    auto same = [caseSensitive](char a, char b)
    { return caseSensitive ? a == b : ToLowerAscii(a) == ToLowerAscii(b); };

    // The one backtrack point: the pattern after the last star, and where in the
    // text that star began matching.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (!atEnd(*t))
    {
        // The star is tested before the literal comparison, so a star in the text cannot use it up
        // as a plain character. It first matches nothing and is widened only on a later mismatch.
        if (!atEnd(*p) && *p == '*')
        {
            starPattern = ++p;
            starText = t;
        }
        else if (!atEnd(*p) && same(*p, *t))
        {
            ++p;
            ++t;
        }
        else if (starPattern != nullptr)
        {
            // Lets the last star take one more character and retries. For "abcbd" and "a*bd", b
            // matches at 1 but d fails against c, so the star widens until b and d match at 3 and
            // 4. Earlier stars need no retry, since the last one can absorb whatever they would
            // have taken.
            p = starPattern;
            t = ++starText;
        }
        else
        {
            return false;
        }
    }
    // Stars left at the end match nothing, so "ab" fits "ab**".
    while (!atEnd(*p) && *p == '*')
    {
        ++p;
    }
    return atEnd(*p);
}

bool CCharString::ContainsToken(const char* word, const char* text, char separator)
{
    if (word == nullptr || text == nullptr || word[0] == '\0')
    {
        return false;
    }
    const std::size_t wordLength = std::strlen(word);
    if (wordLength > std::strlen(text))
    {
        return false;
    }
    // Every occurrence counts: 'b' in 'ab;b' is found at its second place.
    for (const char* found = std::strstr(text, word); found != nullptr; found = std::strstr(found + 1, word))
    {
        // The comparison with text comes first so that found[-1] is not read in front of the text.
        const bool startBounded = found == text || found[-1] == separator;
        const char after = found[wordLength];
        if (startBounded && (after == '\0' || after == separator))
        {
            return true;
        }
    }
    return false;
}

// ---- tokenizer ----

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_Source(&source), m_Separator(separator), m_Position(0), m_Direction(0), m_End(false)
{
}

// end is exclusive here, while AssignSubString takes an inclusive last. The empty case must be
// caught separately: first 0 and end 0 would pass -1, which means up to the end, and yield the
// whole text.
void CCharStringTokenizer::SetToken(int first, int end)
{
    if (end > first)
    {
        m_Token.AssignSubString(*m_Source, first, end - 1, false);
    }
    else
    {
        m_Token.Empty(false);
    }
}

// Only Start and StartFromEnd clear the end flag, so after running off either side Next and
// Previous do nothing.
void CCharStringTokenizer::Finish()
{
    m_Token.Empty(false);
    m_Position = m_Source->GetLength() + 1;
    m_End = true;
}

// Expects m_Position on the separator before the wanted token, or at -1 for the first one, and
// leaves it on the separator behind that token or at the length. Unlike ForEachToken it reports
// empty tokens: "a;;b" gives "a", an empty one and "b".
void CCharStringTokenizer::ReadForward()
{
    const int length = m_Source->GetLength();
    const int first = m_Position + 1;
    int end = m_Source->Find(m_Separator, first);
    if (end < 0 || end > length)
    {
        end = length;
    }
    SetToken(first, end);
    m_Position = end;
}

// The mirror image of ReadForward: m_Position starts on the separator behind the token, or at the
// length, and ends on the one before it, or at -1.
void CCharStringTokenizer::ReadBackward()
{
    const char* text = m_Source->GetString();
    const int end = m_Position;
    int separator = end - 1;
    while (separator >= 0 && text[separator] != m_Separator)
    {
        --separator;
    }
    SetToken(separator + 1, end);
    m_Position = separator;
}

void CCharStringTokenizer::Start()
{
    m_End = false;
    m_Direction = 1;
    // An empty source has no tokens at all, rather than a single empty one.
    if (m_Source->GetLength() == 0)
    {
        Finish();
        return;
    }
    m_Position = -1;
    ReadForward();
}

void CCharStringTokenizer::StartFromEnd()
{
    m_End = false;
    m_Direction = -1;
    if (m_Source->GetLength() == 0)
    {
        Finish();
        return;
    }
    m_Position = m_Source->GetLength();
    ReadBackward();
}

void CCharStringTokenizer::Next()
{
    if (m_End)
    {
        return;
    }
    // The first call works without a prior Start and delivers the first token; Previous likewise
    // begins with the last one.
    if (m_Direction == 0)
    {
        Start();
        return;
    }
    if (m_Direction < 0)
    {
        // Re-read from the far side of the current token, so the walk is symmetric.
        m_Position += m_Token.GetLength() + 1;
        m_Direction = 1;
    }
    // Reaching the length means the current token was the last. In "a;" the position after "a" is
    // 1, below the length of 2, so an empty second token still follows.
    if (m_Position >= m_Source->GetLength())
    {
        Finish();
        return;
    }
    ReadForward();
}

void CCharStringTokenizer::Previous()
{
    if (m_End)
    {
        return;
    }
    if (m_Direction == 0)
    {
        StartFromEnd();
        return;
    }
    if (m_Direction > 0)
    {
        // Crosses the current token to the separator before it. In "aa;bb", after reading "bb"
        // forward, the position is 5; 5 - (2 + 1) = 2, and ReadBackward then delivers "aa".
        m_Position -= m_Token.GetLength() + 1;
        m_Direction = -1;
    }
    // A position of -1 means the current token was the first, so there is nothing before it.
    if (m_Position < 0)
    {
        Finish();
        return;
    }
    ReadBackward();
}

} // namespace Morvane::Core
