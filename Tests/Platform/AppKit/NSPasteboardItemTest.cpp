/*
 * Checks that a pasteboard item with a data provider asks for the bytes of a type at the first
 * read of that type and not before. The provider is an instance of an Objective-C class built at
 * run time; its callback logs each request in a shared list and puts the bytes on the pasteboard.
 * The test empties that list first, then compares it after writing, after reading and after
 * clearing.
 */
#include "Platform/AppKit/NSPasteboard.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

std::vector<std::string> asked;

// Writes "data of <type>" to the pasteboard for each type it is asked for.
void Provide(id, SEL, NSPasteboard* pasteboard, NSPasteboardItem*, NSString* type)
{
    asked.push_back(type->UTF8String());
    const std::string text = std::string("data of ") + type->UTF8String();
    NSData* data = NSData::alloc()->initWithBytes_length(text.data(), text.size());
    pasteboard->setData_forType(data, type);
    data->release();
}

Class ProviderClass()
{
    // A class name can be registered once per process, so the static builds the class on the first
    // call and later calls reuse it.
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "NSPasteboardItemTest_Provider", 0);
        // The encoding reads: void result, receiver, selector, then three objects, which matches
        // the parameters of Provide.
        class_addMethod(made, sel_registerName("pasteboard:item:provideDataForType:"), &Provide, "v@:@@@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

using NSPasteboardItemTest = Morvane::Tests::NativeWorldTest;

TEST_F(NSPasteboardItemTest, ProvidersAreAskedAtEachTypesFirstReadOnly)
{
    asked.clear();
    NSPasteboard* drag = NSPasteboard::pasteboardWithName(NSDragPboard);
    EXPECT_EQ(NSPasteboard::pasteboardWithName(NSDragPboard), drag);
    EXPECT_NE(drag, NSPasteboard::generalPasteboard());
    EXPECT_EQ(NSPasteboard::pasteboardWithName(NSGeneralPboard), NSPasteboard::generalPasteboard());

    id provider = class_createInstance(ProviderClass(), 0)->init();
    NSPasteboardItem* item = static_cast<NSPasteboardItem*>(NSPasteboardItem::alloc()->init());
    NSString* types[] = {NSString::stringWithUTF8String("a"), NSString::stringWithUTF8String("b")};
    item->setDataProvider_forTypes(provider, NSArray::arrayWithObjects_count(reinterpret_cast<id*>(types), 2));
    // The test's own reference ends here, so the reads below work only if the item keeps the
    // provider alive.
    provider->release();
    drag->clearContents();
    // Read after clearContents, so the later comparison shows that neither writing the item nor
    // filling in its data counts as a change.
    const NSInteger count = drag->changeCount();
    EXPECT_TRUE(drag->writeObjects(NSArray::arrayWithObjects_count(reinterpret_cast<id*>(&item), 1)));
    item->release();

    EXPECT_TRUE(asked.empty());
    // A dash marks a type that is promised but has no bytes yet. Once read, the byte count takes
    // its place: "data of b" gives 9.
    EXPECT_EQ(World::PasteboardDump("Apple CFPasteboard drag"), "a: -\nb: -\n");
    NSData* data = drag->dataForType(types[1]);
    ASSERT_NE(data, nil);
    EXPECT_EQ(std::string(static_cast<const char*>(data->bytes()), data->length()), "data of b");
    // The second read finds the stored bytes, so the log still holds a single "b".
    drag->dataForType(types[1]);
    EXPECT_EQ(asked, std::vector<std::string>{"b"});
    EXPECT_EQ(World::PasteboardDump("Apple CFPasteboard drag"), "a: -\nb: 9\n");
    EXPECT_EQ(drag->changeCount(), count);
    EXPECT_TRUE(NSPasteboard::generalPasteboard()->dataForType(types[1]) == nil);

    // Clearing lets go of the item and its provider, unasked.
    drag->clearContents();
    EXPECT_EQ(drag->dataForType(types[0]), nil);
    EXPECT_EQ(asked, std::vector<std::string>{"b"});
}

} // namespace
