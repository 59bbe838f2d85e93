/*
 * Stores, lists and clears blocks through a clipboard over the general pasteboard, and turns
 * format names into pasteboard types and back. The helpers copy what the calls hand out into
 * strings and free it, with "<null>" standing for a null result. The general pasteboard is shared
 * by the tests of the fixture and by the system clipboard, so the fixture empties it before and
 * after each test.
 */
#include "Morvane/System/CClipboard.h"

#include "Platform/AppKit/NSPasteboard.h"
#include "Platform/Foundation/Foundation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvane::System;
using namespace MvPlatform;

namespace
{
// Takes ownership of the text, which must come from new[] or be null. The returned string is built
// before owned frees the array.
std::string Take(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text != nullptr ? text : "<null>";
}

// The name must not be null, since PasteboardTypeFromName gives nil for it. The characters belong
// to the NSString, so they are copied before the release.
std::string TypeText(const char* name)
{
    NSString* type = PasteboardTypeFromName(name);
    std::string text = type->UTF8String();
    type->release();
    return text;
}

// Needs a clipboard over a real pasteboard, because NewFormatsIterator gives null for any other
// object. Each name is copied, so the result outlives the iterator.
std::vector<std::string> Formats(const IClipboard& clipboard)
{
    std::vector<std::string> formats;
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> iterator(
        clipboard.NewFormatsIterator());
    for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
    {
        formats.push_back(iterator->GetCurrent());
    }
    return formats;
}

// Takes the length from GetSize, so zero bytes in a block do not cut it short. An empty block
// gives "" and a missing one "<null>", which keeps the two apart.
std::string DataText(const IClipboard& clipboard, const char* format)
{
    std::unique_ptr<Morvane::Core::IConstBuffer> data(clipboard.GetData(format));
    if (data == nullptr)
    {
        return "<null>";
    }
    return std::string(static_cast<const char*>(data->GetData()), data->GetSize());
}

class CClipboardTest : public ::testing::Test
{
protected:
    // Declaring no types empties the pasteboard, so a block left by an earlier test cannot answer
    // for a format that this one expects to be absent.
    CClipboardTest() { NSPasteboard::generalPasteboard()->declareTypes_owner(nil, nil); }
    ~CClipboardTest() override { NSPasteboard::generalPasteboard()->declareTypes_owner(nil, nil); }

    CClipboard clipboard;
};
} // namespace

TEST(PasteboardTypeTest, NamesOfTheIdentifierShapeAreKept)
{
    struct Case
    {
        const char* name;
        bool kept;
    };
    // The kept names are parts of letters, digits and hyphens joined by dots, and a part may start
    // with a digit. Each refused name breaks that shape: a space, a dot in front, no dot at all,
    // or an underscore.
    for (const Case c : {Case{"public.data", true}, Case{"com.maker.x-1", true}, Case{"9.a", true},
                         Case{"my format", false}, Case{".abc", false}, Case{"abc", false},
                         Case{"a.b_c", false}, Case{"_QuendrixAudio_-[Preset_X_]-", false}})
    {
        const std::string type = TypeText(c.name);
        if (c.kept)
        {
            EXPECT_EQ(type, c.name);
        }
        else
        {
            // A name outside the shape is carried inside a "dyn." type, and converting that type
            // back must give the name unchanged: "my format" becomes "dyn." and more, then "my
            // format" again.
            EXPECT_EQ(type.rfind("dyn.", 0), 0u) << c.name << " gave " << type;
            NSString* string = NSString::alloc()->initWithUTF8String(type.c_str());
            EXPECT_EQ(Take(FormatNameFromPasteboardType(string)), c.name);
            string->release();
        }
    }
    EXPECT_EQ(PasteboardTypeFromName(nullptr), nil);
}

TEST(PasteboardTypeTest, OnlyDynamicIdentifiersHaveAFormatName)
{
    NSString* plain = NSString::alloc()->initWithUTF8String("public.utf8-plain-text");
    NSString* malformed = NSString::alloc()->initWithUTF8String("dyn.x");
    // The bytes begin as a dynamic identifier does, but the object is data and not a string, so it
    // must have no format name.
    NSData* notAString = NSData::alloc()->initWithBytes_length("dyn.61", 6);
    EXPECT_EQ(FormatNameFromPasteboardType(plain), nullptr);
    EXPECT_EQ(FormatNameFromPasteboardType(malformed), nullptr);
    EXPECT_EQ(FormatNameFromPasteboardType(notAString), nullptr);
    EXPECT_EQ(FormatNameFromPasteboardType(nullptr), nullptr);
    plain->release();
    malformed->release();
    notAString->release();
}

TEST_F(CClipboardTest, DataIsKeptUnderItsFormat)
{
    EXPECT_FALSE(clipboard.HasFormat("my format"));
    EXPECT_EQ(clipboard.GetData("my format"), nullptr);
    ASSERT_TRUE(clipboard.SetData("one", 3, "my format"));
    ASSERT_TRUE(clipboard.SetData("two", 3, "public.data"));
    // A second write under a format replaces its block: "my format" then gives "three", and the
    // other format keeps "two".
    ASSERT_TRUE(clipboard.SetData("three", 5, "my format"));
    EXPECT_TRUE(clipboard.HasFormat("my format"));
    EXPECT_TRUE(clipboard.HasFormat("public.data"));
    EXPECT_EQ(DataText(clipboard, "my format"), "three");
    EXPECT_EQ(DataText(clipboard, "public.data"), "two");
    // Two formats give three entries: "my format" is listed as its dynamic type and then by its
    // own name, while "public.data" serves as both and appears once. The rewritten format keeps
    // its first place.
    EXPECT_EQ(Formats(clipboard),
              (std::vector<std::string>{TypeText("my format"), "my format", "public.data"}));
}

TEST_F(CClipboardTest, EmptyAndRefusedBlocks)
{
    // A null pointer with size 0 is a valid empty block, and reading it back gives a buffer of
    // size 0, not null. Null with a size above 0, a negative size and a null format are refused.
    ASSERT_TRUE(clipboard.SetData(nullptr, 0, "empty.block"));
    std::unique_ptr<Morvane::Core::IConstBuffer> data(clipboard.GetData("empty.block"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetSize(), 0u);
    EXPECT_FALSE(clipboard.SetData(nullptr, 4, "other.block"));
    EXPECT_FALSE(clipboard.SetData("abc", -1, "other.block"));
    EXPECT_FALSE(clipboard.SetData("abc", 3, nullptr));
    EXPECT_FALSE(clipboard.HasFormat(nullptr));
    EXPECT_EQ(clipboard.GetData(nullptr), nullptr);
}

TEST_F(CClipboardTest, ClearEmptiesAndCountsTheChange)
{
    clipboard.SetData("x", 1, "a.format");
    const std::int32_t before = clipboard.GetChangeCount();
    // Taken before Clear and read after it, so the bytes must belong to the buffer and not to the
    // pasteboard's current contents.
    std::unique_ptr<Morvane::Core::IConstBuffer> kept(clipboard.GetData("a.format"));
    EXPECT_TRUE(clipboard.Clear());
    EXPECT_GT(clipboard.GetChangeCount(), before);
    EXPECT_FALSE(clipboard.HasFormat("a.format"));
    EXPECT_TRUE(Formats(clipboard).empty());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(kept->GetData()), kept->GetSize()), "x")
        << "a buffer handed out keeps its bytes";
}

TEST_F(CClipboardTest, AnObjectThatIsNotAPasteboardFailsEverything)
{
    NSString* notAPasteboard = NSString::alloc()->initWithUTF8String("x");
    {
        // The inner block ends the clipboard's life before the last count is read: the string goes
        // from 1 reference to 2 while the clipboard holds it, and back to 1.
        CClipboard wrong(notAPasteboard);
        EXPECT_FALSE(wrong.Clear());
        EXPECT_FALSE(wrong.SetData("x", 1, "a.format"));
        EXPECT_FALSE(wrong.HasFormat("a.format"));
        EXPECT_EQ(wrong.GetChangeCount(), -1);
        EXPECT_EQ(wrong.GetData("a.format"), nullptr);
        EXPECT_EQ(wrong.NewFormatsIterator(), nullptr);
        EXPECT_EQ(notAPasteboard->retainCount(), 2u) << "held for the clipboard's lifetime";
    }
    EXPECT_EQ(notAPasteboard->retainCount(), 1u);
    notAPasteboard->release();
}

TEST_F(CClipboardTest, TheSystemClipboardIsOneInstanceOverTheGeneralPasteboard)
{
    IClipboard* seen[2] = {};
    // Two threads ask for the instance at once, each writing its own slot. The slots are read only
    // after both joins.
    std::thread first([&] { seen[0] = &GetSystemClipboard(); });
    std::thread second([&] { seen[1] = &GetSystemClipboard(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &GetSystemClipboard());
    // Written through the system clipboard and found through the fixture's own object, so both
    // work on the general pasteboard.
    GetSystemClipboard().SetData("x", 1, "a.format");
    EXPECT_TRUE(clipboard.HasFormat("a.format"));
}
