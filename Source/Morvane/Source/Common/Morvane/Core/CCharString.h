#pragma once

#include "Morvane/Core/TDynamicVector.h"

#include <climits>
#include <cstdarg>
#include <cstddef>

// The framework's growable byte string and its static helpers on zero-terminated
// texts. Text is a sequence of 8-bit bytes without encoding awareness; comparisons
// and searches are byte-wise and case-sensitive unless an operation says otherwise,
// and letter case and number parsing follow the C locale whatever locale the host
// process sets. A string is a value: it is not shared between threads without the
// owner's lock.

namespace Morvane::Core
{

// Receives the parts of a text split by CCharString::ForEachToken.
class ICharStringTokenConsumer
{
public:
    virtual ~ICharStringTokenConsumer() = default;
    virtual void OnToken(const char* token) = 0;
};

class CCharString
{
public:
    using Buffer = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;
    // The longest text a string holds: its count, terminator included, is an int. An operation whose
    // result would be longer refuses it: the string stays as it was and the operation answers false
    // (ReplaceAll 0, Format an empty string, as their other failures do).
    static constexpr int kMaximumLength = INT_MAX - 1;

    CCharString() = default;
    CCharString(const char* text);
    // adopt true: takes the array-new buffer as it is; adopt false: copies it.
    CCharString(char* buffer, bool adopt);
    CCharString(const CCharString& other);
    CCharString(CCharString&& other) noexcept;
    ~CCharString() = default;

    CCharString& operator=(const CCharString& other);
    CCharString& operator=(CCharString&& other) noexcept;
    CCharString& operator=(const char* text);

    // A null text leaves the string empty and always releases the buffer. False, the string unchanged,
    // for a text longer than kMaximumLength.
    bool Assign(const char* text, bool shrink = true);
    void Assign(const CCharString& other, bool shrink = true);
    // The first min(count, source length) characters; count < 1 releases the buffer.
    void AssignLeft(const CCharString& source, int count, bool shrink = true);
    // Characters first..last inclusive; last -1 (or past the end) means up to the end.
    void AssignSubString(const CCharString& source, int first, int last, bool shrink = true);

    // Takes an array-new buffer; null empties the string with no buffer. A text longer than
    // kMaximumLength is refused: the buffer is deleted, the string left unchanged and the answer false.
    bool Attach(char* buffer);
    // Hands over the buffer (null when there is none); the caller deletes it with delete[].
    char* Detach();
    // A new array-new copy of the text with its terminator ("" when empty).
    char* CreateCopy() const;

    // The buffer is released only when shrink is true and the capacity is 2 or more.
    void Empty(bool shrink = true);
    // Room for at least min(count, kMaximumLength) characters; the text does not change.
    void Reserve(int count, bool shrink = false);
    // Cuts the text to max(count, 0) characters when it is longer.
    void Truncate(int count, bool shrink = true);

    // Never null: "" when the string is empty.
    const char* GetString() const;
    operator const char*() const { return GetString(); }
    // The raw buffer; null when nothing is allocated.
    char* GetBuffer() { return m_Buffer.m_Items; }
    const char* GetBuffer() const { return m_Buffer.m_Items; }
    int GetLength() const { return m_Buffer.m_Count > 0 ? m_Buffer.m_Count - 1 : 0; }
    // The text from the character index on; "" for an index outside 0..length.
    const char* GetStringFrom(int index) const;

    // Text comparisons with strcmp; a null text counts as "".
    bool operator==(const CCharString& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const CCharString& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    // Byte order, case-sensitive, empty first: the order of sorted containers.
    bool operator<(const CCharString& other) const;

    // False, the string unchanged, when the result would be longer than kMaximumLength.
    bool Append(const char* text, bool shrink = false);
    bool Append(const CCharString& other, bool shrink = false);
    // Appends exactly count bytes (zero bytes included) and re-terminates.
    bool Append(const char* bytes, int count, bool shrink = false);
    // Inserts before character position (0..length); the capacity never shrinks.
    bool Insert(const char* text, int position);

    // printf-style formatting with the C locale. The format must be the program's
    // own text, never outside input; the arguments must not point into this string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatList(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    // Replaces every non-overlapping occurrence, left to right; returns the count.
    int ReplaceAll(const char* pattern, const char* replacement);

    void MakeLower();
    void MakeUpper();

    // Searches; indices are character indices and -1 means not found.
    int Find(char c, int start = 0) const;
    int Find(const char* pattern, int start = 0) const;
    int FindOneOf(const char* set, int start = 0) const;
    int ReverseFind(char c, int start = -1) const;
    void GetSubString(int first, int last, CCharString& out) const;
    int CountOccurrences(const char* word) const;
    // True when at least one character was consumed; out is written always and
    // saturated to the 32-bit range.
    bool ToInt(int& out, int base = 10) const;
    bool ToDouble(double& out) const;
    // Calls the consumer with each non-empty part between separators, in order.
    void ForEachToken(char separator, ICharStringTokenConsumer& consumer) const;

    // Helpers on zero-terminated texts; null is accepted unless said otherwise. Lengths, counts and
    // positions beyond the int range saturate to INT_MAX; a position found there counts as not found.
    static int GetLength(const char* text);
    static bool Equals(const char* a, const char* b);
    static int Find(const char* text, char c, int start);
    static int Find(const char* text, const char* pattern, int start);
    static int FindOneOf(const char* text, const char* set, int start);
    // As the member, except that a start of 0 also scans the whole text.
    static int ReverseFind(const char* text, char c, int start);
    static int CountOccurrences(const char* text, const char* word);
    // Return the number of characters consumed; out is written only when it is not 0.
    static int ParseInt(const char* text, int* out, int base);
    static int ParseDouble(const char* text, double* out);
    static void MakeUpper(char* text);
    static void MakeLower(char* text);
    static void MakeFirstUpper(char* text);
    static bool HasWildcard(const char* pattern);
    // "*" matches any run of characters; every other character matches itself
    // (ASCII case folding when caseSensitive is false). The terminator ends the
    // text and the pattern as the zero byte does.
    static bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char terminator);
    // True when the word occurs bounded by the text ends or the separator.
    static bool ContainsToken(const char* word, const char* text, char separator);

private:
    void Release();
    bool AssignBytes(const char* bytes, std::size_t count, bool shrink);
    bool PointsIntoBuffer(const char* text) const;

    Buffer m_Buffer;
};

// Walks the separator-delimited parts of a string forwards or backwards, empty
// parts included. The source must outlive the tokenizer and stay unchanged.
class CCharStringTokenizer
{
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    void Start();
    void Next();
    void StartFromEnd();
    void Previous();
    void Finish();
    bool IsEnd() const { return m_End; }
    const CCharString& GetToken() const { return m_Token; }
    operator const CCharString&() const { return m_Token; }

private:
    void ReadForward();
    void ReadBackward();
    void SetToken(int first, int end);

    CCharString m_Token;
    const CCharString* m_Source;
    char m_Separator;
    int m_Position;  // separator bounding the current token on the side of the walk
    int m_Direction; // 1 forward, -1 backward, 0 not started
    bool m_End;
};

} // namespace Morvane::Core
