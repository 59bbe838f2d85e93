/*
 * Tests how the general pasteboard treats declared types, their data and its change count. The
 * pasteboard is one object shared by the whole process, so the fixture empties it before and after
 * each test, and tests compare the count with a value read beforehand instead of a fixed number.
 * Objects made through the fixture's helpers go into a list that its destructor releases, which
 * lets test bodies create them inline.
 */
#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/CoreServices/CoreServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{
class NSPasteboardTest : public ::testing::Test
{
protected:
    // Member initialisers run before this body, so pasteboard is already set although it is
    // declared further down.
    NSPasteboardTest() { pasteboard->declareTypes_owner(nil, nil); }
    ~NSPasteboardTest() override
    {
        // Emptied before the release loop, so the pasteboard lists nothing from this test when its
        // objects go.
        pasteboard->declareTypes_owner(nil, nil);
        for (NSObject* object : owned)
        {
            object->release();
        }
    }

    NSString* String(const char* text) { return Own(NSString::alloc()->initWithUTF8String(text)); }
    NSArray* Array(std::vector<id> objects)
    {
        return Own(NSArray::alloc()->initWithObjects_count(objects.data(), objects.size()));
    }
    NSData* Data(const char* text)
    {
        return Own(NSData::alloc()->initWithBytes_length(text, std::strlen(text)));
    }
    // Takes over the one reference the caller got from alloc or a Create function. An object owned
    // elsewhere must not be passed, because the destructor would release it once too often.
    template <class T>
    T* Own(T* object)
    {
        owned.push_back(object);
        return object;
    }

    static std::vector<std::string> Texts(NSArray* array)
    {
        std::vector<std::string> texts;
        for (NSUInteger i = 0; i < array->count(); ++i)
        {
            texts.push_back(static_cast<NSString*>(array->objectAtIndex(i))->UTF8String());
        }
        return texts;
    }

    NSPasteboard* pasteboard = NSPasteboard::generalPasteboard();
    std::vector<NSObject*> owned;
};
} // namespace

TEST_F(NSPasteboardTest, OnePasteboardPerProcess)
{
    EXPECT_EQ(NSPasteboard::generalPasteboard(), pasteboard);
    EXPECT_TRUE(pasteboard->isKindOfClass(NSPasteboard::class_()));
}

TEST_F(NSPasteboardTest, DeclaringClearsTypesAndDataAndCountsTheChange)
{
    const NSInteger before = pasteboard->changeCount();
    // Declaring returns the new count. Setting data adds nothing to it, so after the second
    // declaration it stands at before + 2.
    EXPECT_EQ(pasteboard->declareTypes_owner(Array({String("public.data")}), nil), before + 1);
    EXPECT_TRUE(pasteboard->setData_forType(Data("x"), String("public.data")));
    pasteboard->declareTypes_owner(Array({String("other.type")}), nil);
    EXPECT_EQ(pasteboard->changeCount(), before + 2);
    EXPECT_EQ(Texts(pasteboard->types()), std::vector<std::string>{"other.type"});
    EXPECT_EQ(pasteboard->dataForType(String("public.data")), nil);
}

TEST_F(NSPasteboardTest, AddingTypesKeepsWhatIsThere)
{
    pasteboard->addTypes_owner(Array({String("a.one")}), nil);
    pasteboard->setData_forType(Data("1"), String("a.one"));
    const NSInteger count = pasteboard->changeCount();
    // "a.one" is already declared: it keeps its place and its data and is not listed twice. Only
    // "a.two" is appended, with no data yet.
    pasteboard->addTypes_owner(Array({String("a.two"), String("a.one")}), nil);
    EXPECT_EQ(pasteboard->changeCount(), count);
    EXPECT_EQ(Texts(pasteboard->types()), (std::vector<std::string>{"a.one", "a.two"}));
    NSData* one = pasteboard->dataForType(String("a.one"));
    ASSERT_NE(one, nil);
    EXPECT_EQ(std::string(static_cast<const char*>(one->bytes()), one->length()), "1");
    EXPECT_EQ(pasteboard->dataForType(String("a.two")), nil);
}

TEST_F(NSPasteboardTest, DataNeedsADeclaredType)
{
    // The constructor left no types declared, so both calls are refused, with data and with nil.
    EXPECT_FALSE(pasteboard->setData_forType(Data("x"), String("never.declared")));
    EXPECT_FALSE(pasteboard->setData_forType(nil, String("never.declared")));
}

TEST_F(NSPasteboardTest, DynamicTypesAreFollowedByTheirPlainName)
{
    // The function returns a dynamic identifier when no known type has the tag. The reference
    // belongs to the caller, hence Own.
    NSString* dynamic =
        Own(UTTypeCreatePreferredIdentifierForTag(kUTTagClassNSPboardType, String("my format"), kUTTypeData));
    pasteboard->addTypes_owner(Array({dynamic, String("public.data")}), nil);
    // Two types were added but three are listed: the plain tag comes directly after its dynamic
    // identifier.
    EXPECT_EQ(Texts(pasteboard->types()),
              (std::vector<std::string>{dynamic->UTF8String(), "my format", "public.data"}));
}

TEST_F(NSPasteboardTest, ARetainedTypesArrayKeepsWhatItListed)
{
    pasteboard->addTypes_owner(Array({String("a.one")}), nil);
    // Holds the array across the next declaration, which must therefore give the pasteboard a new
    // list and not empty this one in place.
    NSArray* seen = static_cast<NSArray*>(pasteboard->types()->retain());
    pasteboard->declareTypes_owner(nil, nil);
    EXPECT_EQ(Texts(seen), std::vector<std::string>{"a.one"});
    EXPECT_EQ(pasteboard->types()->count(), 0u);
    seen->release();
}
