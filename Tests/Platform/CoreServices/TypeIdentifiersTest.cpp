/*
 * Checks the conversion between pasteboard type names and dynamic type identifiers in both
 * directions. A tag is encoded as "dyn." followed by the hexadecimal digits of its bytes, and
 * decoding must return exactly the same text. Inputs outside that scheme must give nil.
 */
#include "Platform/CoreServices/CoreServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace MvPlatform;

namespace
{
// Takes over the caller's reference and releases it, so it suits only results of Create and Copy
// calls. Nil becomes readable text, so a failed conversion shows up as a mismatch.
std::string TakeText(NSString* string)
{
    if (string == nil)
    {
        return "<nil>";
    }
    std::string text = string->UTF8String();
    string->release();
    return text;
}

NSString* Make(const char* text)
{
    return NSString::alloc()->initWithUTF8String(text);
}
} // namespace

TEST(TypeIdentifiersTest, DynamicIdentifiersGiveTheirTagBack)
{
    for (const char* tag : {"my format", ".abc", "_QuendrixAudio_-[Preset_X_]-", "é", ""})
    {
        NSString* name = Make(tag);
        NSString* identifier =
            UTTypeCreatePreferredIdentifierForTag(kUTTagClassNSPboardType, name, kUTTypeData);
        ASSERT_NE(identifier, nil) << tag;
        const std::string text = identifier->UTF8String();
        EXPECT_EQ(text.rfind("dyn.", 0), 0u) << text;
        // The search starts at 4 to skip "dyn.", whose dot would fail the check.
        EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", 4), std::string::npos)
            << text;
        EXPECT_EQ(TakeText(UTTypeCopyPreferredTagWithClass(identifier, kUTTagClassNSPboardType)), tag);
        identifier->release();
        name->release();
    }
}

TEST(TypeIdentifiersTest, OtherIdentifiersAndClassesGiveNothing)
{
    NSString* otherClass = Make("public.filename-extension");
    NSString* tag = Make("abc");
    EXPECT_EQ(UTTypeCreatePreferredIdentifierForTag(otherClass, tag, kUTTypeData), nil);
    EXPECT_EQ(UTTypeCreatePreferredIdentifierForTag(kUTTagClassNSPboardType, nil, kUTTypeData), nil);
    // The bytes of "abc" are 61, 62 and 63 in hexadecimal. A missing conformance type does not
    // prevent the encoding.
    EXPECT_EQ(TakeText(UTTypeCreatePreferredIdentifierForTag(kUTTagClassNSPboardType, tag, nil)),
              "dyn.616263");
    // In turn: no dynamic prefix, half a byte, digits that are not hexadecimal, a zero byte in the
    // text, and a prefix in the wrong case.
    for (const char* uti : {"public.utf8-plain-text", "dyn.6", "dyn.zz", "dyn.0061", "Dyn.61"})
    {
        NSString* identifier = Make(uti);
        EXPECT_EQ(UTTypeCopyPreferredTagWithClass(identifier, kUTTagClassNSPboardType), nil) << uti;
        identifier->release();
    }
    // This identifier is well formed, so the nil below is due to the tag class alone.
    NSString* dynamic = Make("dyn.61");
    EXPECT_EQ(UTTypeCopyPreferredTagWithClass(dynamic, otherClass), nil);
    dynamic->release();
    otherClass->release();
    tag->release();
}
