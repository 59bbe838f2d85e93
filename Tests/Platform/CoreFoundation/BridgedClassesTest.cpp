#include "Platform/CoreFoundation/CoreFoundation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace MvPlatform;

namespace
{

CFStringRef NewString(const char* text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

std::string TextOf(CFStringRef string)
{
    return string != nullptr ? CFStringGetCStringPtr(string, kCFStringEncodingUTF8) : "<null>";
}

TEST(BridgedClasses, AnNSStringIsACFStringThatCFReleaseFrees)
{
    const std::uint64_t mark = World::ObjectMark();
    NSString* made = NSString::alloc()->initWithUTF8String("bridged");
    CFStringRef string = made;
    EXPECT_STREQ(CFStringGetCStringPtr(string, kCFStringEncodingUTF8), "bridged");
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRetain(string);
    made->release();
    EXPECT_EQ(CFGetRetainCount(string), 1);
    CFRelease(string);
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty());
}

TEST(BridgedClasses, EachPairIsOneClass)
{
    CFStringRef string = NewString("x");
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, string, kCFURLPOSIXPathStyle, false);
    const void* values[] = {string};
    CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, values, 1, &kCFTypeArrayCallBacks);
    const int answer = 42;
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberIntType, &answer);
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const UInt8*>("ab"), 2);
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);

    struct Case
    {
        CFTypeRef object;
        Class cls;
    };
    const Case cases[] = {{string, NSString::class_()},         {url, NSURL::class_()},
                          {array, NSArray::class_()},           {number, NSNumber::class_()},
                          {data, NSData::class_()},             {dictionary, NSDictionary::class_()},
                          {kCFBooleanTrue, NSNumber::class_()}, {kCFBooleanFalse, CFBoolean::class_()}};
    for (const Case& test : cases)
    {
        EXPECT_TRUE(ObjectOfReference(test.object)->isKindOfClass(test.cls)) << class_getName(test.cls);
    }
    EXPECT_EQ(objc_getClass("NSString"), NSString::class_());
    EXPECT_EQ(objc_getClass("CFBundle"), CFBundle::class_());
    for (CFTypeRef object : {CFTypeRef(url), CFTypeRef(array), CFTypeRef(number), CFTypeRef(data),
                             CFTypeRef(dictionary), CFTypeRef(string)})
    {
        CFRelease(object);
    }
}

TEST(BridgedClasses, ARunTimeSubclassGetsTheBuiltInPartOfItsNearestBuiltInAncestor)
{
    Class cls = objc_allocateClassPair(NSMutableArray::class_(), "MvTestArray", 0);
    class_addIvar(cls, "m_Extra", sizeof(void*), 3, "^v");
    objc_registerClassPair(cls);
    auto* array = static_cast<NSMutableArray*>(class_createInstance(cls, 0));
    void* extra = &extra;
    object_getInstanceVariable(array, "m_Extra", &extra);
    EXPECT_EQ(extra, nullptr);
    const std::uint64_t mark = World::ObjectMark();
    array->addObject(NSString::Make("held")->autorelease());
    DrainImplicitAutoreleasePool();
    EXPECT_EQ(array->count(), 1u);
    EXPECT_TRUE(array->isKindOfClass(NSArray::class_()));
    array->release();
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty()) << "the C++ part released what it held";
    objc_disposeClassPair(cls);
}

NSUInteger AlwaysSeven(id, SEL)
{
    return 7;
}

TEST(BridgedClasses, AMethodOfARunTimeSubclassAnswersTheValueClassesMemberCalls)
{
    Class cls = objc_allocateClassPair(NSArray::class_(), "MvSevenArray", 0);
    class_addMethod(cls, sel_registerName("count"), &AlwaysSeven, "Q@:");
    objc_registerClassPair(cls);
    auto* array = static_cast<NSArray*>(class_createInstance(cls, 0));
    EXPECT_EQ(array->count(), 7u);
    EXPECT_EQ(CFArrayGetCount(array), 7);
    array->release();
    objc_disposeClassPair(cls);
}

TEST(BridgedClasses, DictionariesKeepInsertionOrderAndReplaceInPlace)
{
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    for (const char* key : {"zeta", "alpha", "mid"})
    {
        CFDictionarySetValue(dictionary, NSString::Make(key)->autorelease(),
                             NSString::Make(std::string(key) + "-value")->autorelease());
    }
    CFDictionarySetValue(dictionary, MV_NSSTR("alpha"), MV_NSSTR("replaced"));
    NSArray* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_STREQ(static_cast<NSString*>(keys->objectAtIndex(0))->UTF8String(), "zeta");
    EXPECT_STREQ(static_cast<NSString*>(keys->objectAtIndex(1))->UTF8String(), "alpha");
    EXPECT_EQ(TextOf(static_cast<CFStringRef>(CFDictionaryGetValue(dictionary, MV_NSSTR("alpha")))), "replaced");
    EXPECT_EQ(CFDictionaryGetValue(dictionary, MV_NSSTR("absent")), nullptr);
    CFRelease(dictionary);
    DrainImplicitAutoreleasePool();
}

TEST(BridgedClasses, DictionariesFindStringKeysByTextAndOtherKeysByEquality)
{
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr);
    for (const char* key : {"a", "b", "c", "d"})
    {
        CFDictionarySetValue(dictionary, NSString::Make(key)->autorelease(), MV_NSSTR("letter"));
    }
    CFDictionarySetValue(dictionary, NSNumber::numberWithDouble(1.0), MV_NSSTR("one"));
    CFDictionarySetValue(dictionary, MV_NSSTR("c"), MV_NSSTR("replaced"));
    CFDictionaryRemoveValue(dictionary, NSString::Make("b")->autorelease());
    CFDictionaryRemoveValue(dictionary, MV_NSSTR("absent"));

    EXPECT_EQ(CFDictionaryGetCount(dictionary), 4);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, MV_NSSTR("b")), nullptr);
    EXPECT_EQ(TextOf(static_cast<CFStringRef>(CFDictionaryGetValue(dictionary, MV_NSSTR("c")))), "replaced")
        << "a key after the removed one is still found";
    EXPECT_EQ(TextOf(static_cast<CFStringRef>(
                  CFDictionaryGetValue(dictionary, NSString::Make("d")->autorelease()))),
              "letter");
    CFNumberRef one = static_cast<CFNumberRef>(NSNumber::alloc()->initWithLongLong(1)->autorelease());
    EXPECT_EQ(TextOf(static_cast<CFStringRef>(CFDictionaryGetValue(dictionary, one))), "one")
        << "the integer 1 equals the real 1.0";
    EXPECT_EQ(TextOf(static_cast<CFStringRef>(dictionary->allKeys()->objectAtIndex(2))), "d");
    CFRelease(dictionary);
    DrainImplicitAutoreleasePool();
}

TEST(BridgedClasses, NumbersConvertOnlyWithoutLoss)
{
    const double half = 2.5;
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberDoubleType, &half);
    int whole = 0;
    EXPECT_FALSE(CFNumberGetValue(number, kCFNumberIntType, &whole));
    double back = 0;
    EXPECT_TRUE(CFNumberGetValue(number, kCFNumberFloat64Type, &back));
    EXPECT_EQ(back, 2.5);
    EXPECT_TRUE(static_cast<const NSNumber*>(number)->isEqual(NSNumber::numberWithDouble(2.5)));
    CFRelease(number);
    DrainImplicitAutoreleasePool();
}

TEST(Strings, KeepTheBytesTheyAreGiven)
{
    const char bytes[] = "caf\xe9 \xff";
    CFStringRef string = NewString(bytes);
    EXPECT_EQ(TextOf(string), bytes);
    EXPECT_EQ(static_cast<const NSString*>(string)->precomposedStringWithCanonicalMapping(), nil)
        << "text that is not UTF-8 has no canonical form";
    CFRelease(string);
}

TEST(Strings, PrecomposingJoinsACombiningAccent)
{
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    NSString* decomposed = NSString::stringWithUTF8String("e\xcc\x81t\xc3\xa9");
    NSString* composed = decomposed->precomposedStringWithCanonicalMapping();
    ASSERT_NE(composed, nil);
    EXPECT_STREQ(composed->UTF8String(), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(composed->length(), 3u);
    EXPECT_STREQ(NSString::stringWithUTF8String("")->precomposedStringWithCanonicalMapping()->UTF8String(), "");
    pool->drain();
}

TEST(Strings, TheMaximumSizeHoldsAnyUtf8Text)
{
    // One, two, three and four UTF-8 bytes per character: a, e acute, euro sign, G clef.
    const char text[] = "a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e";
    CFStringRef string = NewString(text);
    EXPECT_EQ(CFStringGetLength(string), 5);
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8);
    EXPECT_GE(size, static_cast<CFIndex>(std::strlen(text)));
    std::string buffer(static_cast<size_t>(size) + 1, '\0');
    EXPECT_TRUE(CFStringGetCString(string, buffer.data(), size + 1, kCFStringEncodingUTF8));
    EXPECT_STREQ(buffer.c_str(), text);
    char tooSmall[4];
    EXPECT_FALSE(CFStringGetCString(string, tooSmall, sizeof tooSmall, kCFStringEncodingUTF8));
    CFRelease(string);
}

TEST(Strings, ConstantsAreInternedAndImmortal)
{
    NSString* constant = MV_NSSTR("constant text");
    EXPECT_EQ(constant, NSString::MakeConstant("constant text"));
    constant->release();
    EXPECT_EQ(constant->retainCount(), static_cast<NSUInteger>(NSIntegerMax));
}

TEST(URLs, AFilePathBecomesAPercentEncodedFileURLAndComesBack)
{
    CFStringRef path = NewString("/tmp/a b.txt");
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
    EXPECT_EQ(TextOf(CFURLGetString(url)), "file:///tmp/a%20b.txt");

    CFURLRef parsed = CFURLCreateWithString(nullptr, CFURLGetString(url), nullptr);
    CFStringRef back = CFURLCopyFileSystemPath(parsed, kCFURLPOSIXPathStyle);
    EXPECT_EQ(TextOf(back), "/tmp/a b.txt");
    EXPECT_TRUE(static_cast<const NSObject*>(parsed)->isEqual(const_cast<NSURL*>(url)));

    CFStringRef folder = NewString("/tmp/dir");
    CFURLRef folderURL = CFURLCreateWithFileSystemPath(nullptr, folder, kCFURLPOSIXPathStyle, true);
    EXPECT_EQ(TextOf(CFURLGetString(folderURL)), "file:///tmp/dir/");
    CFStringRef folderBack = CFURLCopyFileSystemPath(folderURL, kCFURLPOSIXPathStyle);
    EXPECT_EQ(TextOf(folderBack), "/tmp/dir");

    CFStringRef web = NewString("https://example.org/x");
    CFURLRef webURL = CFURLCreateWithString(nullptr, web, nullptr);
    EXPECT_EQ(CFURLCopyFileSystemPath(webURL, kCFURLPOSIXPathStyle), nullptr);
    for (CFTypeRef object : {CFTypeRef(path), CFTypeRef(url), CFTypeRef(parsed), CFTypeRef(back), CFTypeRef(folder),
                             CFTypeRef(folderURL), CFTypeRef(folderBack), CFTypeRef(web), CFTypeRef(webURL)})
    {
        CFRelease(object);
    }
}

TEST(BridgedClassesDeathTest, RetainingNullAborts)
{
    EXPECT_DEATH(CFRetain(nullptr), "MvPlatform fatal: CFRetain \\(\\(nil\\), nil\\): NULL object");
}

} // namespace
