/*
 * Checks that UTF-8 text is normalized to its composed form and handed over in a new array, and
 * what the out pointer holds when there is no text or the text is invalid.
 */
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsText.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Morvane::GUI::OSXGUIUtils::NormalizeUTF8;

namespace
{

class NormalizeUTF8Test : public Morvane::Tests::NativeWorldTest
{
};

TEST_F(NormalizeUTF8Test, ComposesCanonicallyIntoAnArrayForTheCaller)
{
    struct Case
    {
        const char* text;
        const char* composed;
    };
    const Case cases[] = {
        {"e\xCC\x81", "\xC3\xA9"},                     // e + combining acute -> é
        {"Cafe\xCC\x81 \xC3\xA9t\xC3\xA9", "Caf\xC3\xA9 \xC3\xA9t\xC3\xA9"},
        {"A\xCC\x8A", "\xC3\x85"},                     // A + combining ring -> Å
        {"plain", "plain"},
        {"", ""},
        {"\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5"},      // outside the basic plane, unchanged
    };
    for (const Case& c : cases)
    {
        char* normalized = nullptr;
        ASSERT_TRUE(NormalizeUTF8(c.text, &normalized)) << c.text;
        // Takes ownership at once, so the array is freed with delete[] even when an assertion
        // below ends the test.
        std::unique_ptr<char[]> owned(normalized);
        ASSERT_NE(normalized, nullptr);
        EXPECT_EQ(std::string(normalized), c.composed);
        // Text that needs no change is copied too, so the caller can free the result in each case.
        EXPECT_NE(static_cast<const void*>(normalized), static_cast<const void*>(c.text));
    }
}

TEST_F(NormalizeUTF8Test, NullTextAnswersTrueAndInvalidTextFalseBothWithANullOutText)
{
    char stale = 'x';
    // Points at a local, so it must be overwritten with null, never freed.
    char* normalized = &stale;
    EXPECT_TRUE(NormalizeUTF8(nullptr, &normalized));
    EXPECT_EQ(normalized, nullptr);

    // A byte that UTF-8 never uses, a sequence cut short, an overlong form, and an encoded
    // surrogate.
    for (const char* invalid : {"\xFF", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80"})
    {
        normalized = &stale;
        EXPECT_FALSE(NormalizeUTF8(invalid, &normalized));
        EXPECT_EQ(normalized, nullptr);
    }
    EXPECT_FALSE(NormalizeUTF8("text", nullptr));
}

} // namespace
