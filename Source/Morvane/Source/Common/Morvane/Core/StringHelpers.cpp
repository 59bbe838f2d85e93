/*
 * Turns integers into text or a packed four-character code, and cuts names down to a length limit.
 * ShortenName first measures the excess and tries spaces alone; only when that falls short does it
 * split the name into words and pass them through the SShortening stages. Those stages share one
 * countdown of characters still to go, so their order decides which characters survive. All
 * working state is local to the call.
 */
#include "Morvane/Core/StringHelpers.h"

#include <cstdio>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace Morvane::Core
{

namespace
{

constexpr char kSpace = ' ';

// The character classes of the C locale, independent of the process locale.
bool IsLowerLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsPunctuation(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

// Parentheses carry meaning in names ('(dB)') and survive every stage.
bool IsRemovablePunctuation(char c)
{
    return IsPunctuation(c) && c != '(' && c != ')';
}

bool IsVowel(char c)
{
    // Here y counts as a vowel; capitals do not match, so they outlast the vowel stage.
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// The characters of the name that still have to go, and the words they are taken from.
struct SShortening
{
    std::vector<std::string> m_Words;
    // Invariant: the total length of the words minus this count stays equal to the requested
    // maximum, because Remove changes both together.
    int m_Remaining;
    bool m_RemovePunctuation;

    bool IsDone() const { return m_Remaining <= 0; }

    // Digits, capitals and parentheses fail this test, so only the final cut in ShortenName can
    // drop them.
    bool IsLetterOrRemovablePunctuation(char c) const
    {
        return IsLowerLetter(c) || (m_RemovePunctuation && IsRemovablePunctuation(c));
    }

    void Remove(std::string& word, std::size_t index)
    {
        word.erase(index, 1);
        --m_Remaining;
    }

    // Visits the words from the last to the first and each word from its last character down to
    // index first, removing the characters that match; stops as soon as nothing remains to remove.
    template <typename Rule>
    void RunStage(std::size_t first, Rule matches)
    {
        for (auto word = m_Words.rbegin(); word != m_Words.rend() && !IsDone(); ++word)
        {
            // Walking downwards keeps the indexes still to be visited valid after an erase. The
            // test reads i before the decrement, so first itself is visited and the unsigned index
            // is not used after wrapping at 0.
            for (std::size_t i = word->size(); i-- > first && !IsDone();)
            {
                if (matches(*word, i))
                {
                    Remove(*word, i);
                }
            }
        }
    }

    // Inner characters right to left, then the last one; the first character always stays.
    void RunInnerAndLastStage()
    {
        for (auto word = m_Words.rbegin(); word != m_Words.rend() && !IsDone(); ++word)
        {
            // The punctuation stage can leave a word empty, and size() - 1 would then wrap round.
            if (word->size() < 2)
            {
                continue;
            }
            for (std::size_t i = word->size() - 1; i-- > 1 && !IsDone();)
            {
                if (IsLetterOrRemovablePunctuation((*word)[i]))
                {
                    Remove(*word, i);
                }
            }
            // Taken again here because the loop above may have shortened the word.
            const std::size_t last = word->size() - 1;
            if (!IsDone() && last > 0 && IsLetterOrRemovablePunctuation((*word)[last]))
            {
                Remove(*word, last);
            }
        }
    }
};

// Runs of spaces, and spaces at either end, yield no empty words. The terminator takes the same
// branch as a space so that the last word is stored too.
std::vector<std::string> SplitWords(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p)
    {
        if (*p == kSpace || *p == '\0')
        {
            if (!word.empty())
            {
                words.push_back(word);
                word.clear();
            }
            if (*p == '\0')
            {
                return words;
            }
        }
        else
        {
            word.push_back(*p);
        }
    }
}

int CountSpaces(const CCharString& name)
{
    int count = 0;
    for (const char* p = name.GetString(); *p != '\0'; ++p)
    {
        count += *p == kSpace ? 1 : 0;
    }
    return count;
}

} // namespace

void IntToString(const int& value, CCharString& out, bool shrink)
{
    std::ostringstream stream;
    // A new stream takes the global locale, which could group the digits; the classic one does
    // not.
    stream.imbue(std::locale::classic());
    stream << value;
    out.Assign(stream.str().c_str(), shrink);
}

void UnsignedToString(const unsigned int& value, CCharString& out, bool shrink)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    out.Assign(stream.str().c_str(), shrink);
}

std::uint32_t NumberToFourCharCode(int value)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    std::uint32_t code = 0;
    // With 7 the length is 1, so i runs from -3 to 0 and the three negative positions become '0'.
    // With 12345 it starts at 1, so 12345 and 2345 share a code.
    for (int i = length - 4; i < length; ++i)
    {
        const char c = i < 0 ? '0' : digits[i];
        code = (code << 8) | static_cast<unsigned char>(c);
    }
    return code;
}

// Works on its own copy and assigns last, so out may be the same object as name. With fewer spaces
// than the excess, the result stays longer than maxLength.
void RemoveSpaces(const CCharString& name, CCharString& out, int maxLength)
{
    std::string text = name.GetString();
    int excess = name.GetLength() - maxLength;
    for (std::size_t i = text.size(); i-- > 0 && excess > 0;)
    {
        if (text[i] == kSpace)
        {
            text.erase(i, 1);
            --excess;
        }
    }
    out.Assign(text.c_str());
}

CCharString ShortenName(const CCharString& name, int maxLength, bool removePunctuation)
{
    const int excess = name.GetLength() - maxLength;
    if (excess < 0)
    {
        return name;
    }
    const int spaces = CountSpaces(name);
    // An excess of 0 also ends here, with nothing removed.
    if (excess <= spaces)
    {
        CCharString result;
        RemoveSpaces(name, result, maxLength);
        return result;
    }

    // 'Filter Cutoff' to 8 has an excess of 5 and one space, leaving 4 to remove; the vowel stage
    // takes o, u, e and i, giving 'FltrCtff'.
    SShortening shortening{SplitWords(name.GetString()), excess - spaces, removePunctuation};
    if (removePunctuation)
    {
        shortening.RunStage(0, [](const std::string& word, std::size_t i)
                            { return IsRemovablePunctuation(word[i]); });
    }
    shortening.RunStage(1, [](const std::string& word, std::size_t i) { return IsVowel(word[i]); });
    // Starting at 1 keeps i - 1 valid. Running after the vowels lets it catch letters they had
    // separated: 'total' becomes 'ttl', then 'tl'.
    shortening.RunStage(
        1, [&shortening](const std::string& word, std::size_t i)
        { return word[i] == word[i - 1] && shortening.IsLetterOrRemovablePunctuation(word[i]); });
    shortening.RunInnerAndLastStage();

    std::string joined;
    for (const std::string& word : shortening.m_Words)
    {
        joined += word;
    }
    if (!shortening.IsDone())
    {
        // This equals maxLength: 'ABCDEF' to 4 loses nothing in the stages and is cut to 'ABCD'. A
        // negative maxLength gives an empty text.
        const int kept = static_cast<int>(joined.size()) - shortening.m_Remaining;
        joined.resize(kept > 0 ? static_cast<std::size_t>(kept) : 0);
    }
    return CCharString(joined.c_str());
}

} // namespace Morvane::Core
