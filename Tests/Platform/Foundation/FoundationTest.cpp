/*
 * Covers the basic rules of the Foundation object classes: reference counts, class tests,
 * equality, copied data and array lookup. Objects come from alloc followed by an init call and
 * start with one reference, which the test must release. An array adds a reference of its own to
 * what it holds, so contents and container can be released independently.
 */
#include "Platform/Foundation/Foundation.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace MvPlatform;

TEST(FoundationTest, ObjectsLiveUntilTheirLastRelease)
{
    NSString* text = NSString::alloc()->initWithUTF8String("a");
    NSMutableArray* array = NSMutableArray::alloc()->init();
    array->addObject(text);
    // One reference comes from alloc and the other from the array.
    EXPECT_EQ(text->retainCount(), 2u);
    text->release();
    EXPECT_STREQ(static_cast<NSString*>(array->objectAtIndex(0))->UTF8String(), "a") << "the array keeps it";
    array->release();
}

TEST(FoundationTest, OverReleaseAborts)
{
    // The death test runs its statement in a child process, so the abort ends only that process.
    // The first release already drops the last reference.
    EXPECT_DEATH(
        {
            NSData* data = NSData::alloc()->initWithBytes_length("x", 1);
            data->release();
            data->release();
        },
        "");
}

TEST(FoundationTest, ClassTestsFollowTheInheritance)
{
    NSMutableArray* array = NSMutableArray::alloc()->init();
    NSString* text = NSString::alloc()->initWithUTF8String("");
    EXPECT_TRUE(array->isKindOfClass(NSArray::class_()));
    EXPECT_TRUE(array->isKindOfClass(NSObject::class_()));
    EXPECT_FALSE(array->isKindOfClass(NSString::class_()));
    EXPECT_FALSE(text->isKindOfClass(NSArray::class_()));
    // The object reports its exact class, while isKindOfClass also accepts the base classes.
    EXPECT_STREQ(class_getName(object_getClass(array)), "NSMutableArray");
    EXPECT_EQ(object_getClass(nil), nullptr);
    array->release();
    text->release();
}

TEST(FoundationTest, StringsAndData)
{
    EXPECT_EQ(NSString::alloc()->initWithUTF8String(nullptr), nil);
    NSString* a = NSString::alloc()->initWithUTF8String("same");
    NSString* b = NSString::alloc()->initWithUTF8String("same");
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_EQ(a->length(), 4u);

    // The zero in the middle shows that the length decides the extent, not a terminator, which is
    // why the check uses memcmp.
    char bytes[] = {1, 0, 2};
    NSData* data = NSData::alloc()->initWithBytes_length(bytes, sizeof bytes);
    bytes[0] = 9;
    ASSERT_EQ(data->length(), 3u);
    EXPECT_EQ(std::memcmp(data->bytes(), "\1\0\2", 3), 0) << "the bytes are copied";
    // A null pointer overrides the stated length of 5 and gives empty data.
    NSData* empty = NSData::alloc()->initWithBytes_length(nullptr, 5);
    EXPECT_EQ(empty->length(), 0u);
    EXPECT_EQ(empty->bytes(), nullptr);
    EXPECT_FALSE(a->isEqual(data));
    a->release();
    b->release();
    data->release();
    empty->release();
}

TEST(FoundationTest, IndexOfObjectComparesByEquality)
{
    NSString* first = NSString::alloc()->initWithUTF8String("first");
    NSString* second = NSString::alloc()->initWithUTF8String("second");
    // This is a separate object with the same text as the second element, so finding it at index 1
    // proves a comparison by content and not by address.
    NSString* probe = NSString::alloc()->initWithUTF8String("second");
    NSString* absent = NSString::alloc()->initWithUTF8String("absent");
    const id objects[] = {first, second};
    NSArray* array = NSArray::alloc()->initWithObjects_count(objects, 2);
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->indexOfObject(probe), 1u);
    EXPECT_EQ(array->indexOfObject(absent), NSNotFound);
    EXPECT_EQ(array->indexOfObject(nil), NSNotFound);
    for (NSObject* object :
         {static_cast<NSObject*>(array), static_cast<NSObject*>(first), static_cast<NSObject*>(second),
          static_cast<NSObject*>(probe), static_cast<NSObject*>(absent)})
    {
        object->release();
    }
}
