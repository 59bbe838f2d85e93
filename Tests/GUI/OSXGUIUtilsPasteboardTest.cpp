/*
 * Checks that text and file paths survive the trip onto a clipboard and back, and which raw bytes
 * lie there in between. Two clipboards share the work: the general pasteboard shows what the
 * setters write, and an in-memory one, filled directly, shows how the getters treat bytes they did
 * not write. The getters hand the caller a new char array through an out pointer, which the tests
 * free with delete[], and null that pointer when they fail. The in-memory clipboard also counts
 * its living data objects, so a getter that forgets to delete one is caught.
 */
#include "Morvane/GUI/OSXGUIUtilsPasteboard.h"
#include "Morvane/Core/IConstBuffer.h"
#include "Morvane/System/CClipboard.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Morvane::GUI;
using Morvane::System::CClipboard;

namespace
{

// The general pasteboard outlives the world's reset: each test starts and ends with it empty.
class OSXGUIUtilsPasteboardTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // Emptied after the base set-up, so that text left by an earlier test cannot satisfy the
        // first HasText check.
        m_General.Clear();
    }
    void TearDown() override
    {
        m_General.Clear();
        NativeWorldTest::TearDown();
    }

    CClipboard m_General;
};

// A clipboard that holds exactly the bytes it is given (as another program may write them) and
// counts the data objects it hands out that are still alive.
class CRawClipboard : public Morvane::System::IClipboard
{
public:
    // Owns a copy of the stored bytes, so it stays readable after the clipboard is cleared or the
    // entry overwritten. It refers to the clipboard's counter, though, and must therefore be
    // deleted before the clipboard goes.
    class CBuffer : public Morvane::Core::IConstBuffer
    {
    public:
        CBuffer(std::string bytes, int& alive) : m_Bytes(std::move(bytes)), m_Alive(alive) { ++m_Alive; }
        ~CBuffer() override { --m_Alive; }
        // Empty content comes back as a null pointer with size 0, so a reader has to tell an empty
        // entry from a missing one by the data object itself, not by its bytes.
        const void* GetData() const override { return m_Bytes.empty() ? nullptr : m_Bytes.data(); }
        std::uint32_t GetSize() const override { return static_cast<std::uint32_t>(m_Bytes.size()); }

    private:
        std::string m_Bytes;
        int& m_Alive;
    };

    bool Clear() override
    {
        m_Data.clear();
        return true;
    }
    bool SetData(const void* data, std::int32_t size, const char* format) override
    {
        // Copies by length, so a zero inside or at the end is kept as an ordinary byte. The size
        // must not be negative, because it is cast to an unsigned length.
        m_Data[format] = std::string(static_cast<const char*>(data), std::size_t(size));
        return true;
    }
    bool HasFormat(const char* format) const override { return m_Data.count(format) != 0; }
    std::int32_t GetChangeCount() const override { return 0; }
    Morvane::Core::IConstBuffer* GetData(const char* format) const override
    {
        auto found = m_Data.find(format);
        // The caller owns the new object and has to delete it; a null answer means that nothing is
        // stored under the format.
        return found != m_Data.end() ? new CBuffer(found->second, m_Alive) : nullptr;
    }
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        return nullptr;
    }

    std::map<std::string, std::string> m_Data;
    // Mutable because the const GetData hands a reference to it to the buffers, which change it.
    mutable int m_Alive = 0;
};

std::string Stored(const Morvane::System::IClipboard& clipboard, const char* format)
{
    std::unique_ptr<Morvane::Core::IConstBuffer> data(clipboard.GetData(format));
    return data != nullptr ? std::string(static_cast<const char*>(data->GetData()), data->GetSize())
                           : "<none>";
}

} // namespace

TEST_F(OSXGUIUtilsPasteboardTest, TextIsStoredWithItsZeroUnderThePlainTextType)
{
    CClipboard& clipboard = m_General;
    EXPECT_FALSE(OSXGUIUtils::HasText(clipboard));
    // A non-null marker: the null seen after the failed call can only have been written by
    // GetText.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_FALSE(OSXGUIUtils::GetText(clipboard, &text));
    EXPECT_EQ(text, nullptr);

    ASSERT_TRUE(OSXGUIUtils::SetText(clipboard, "abc"));
    EXPECT_STREQ(OSXGUIUtils::GetTextFormat(), "public.utf8-plain-text");
    EXPECT_TRUE(OSXGUIUtils::HasText(clipboard));
    // Three letters and the zero make four bytes. The length is spelled out because a string built
    // from the bare literal would stop before the zero.
    EXPECT_EQ(Stored(clipboard, "public.utf8-plain-text"), std::string("abc\0", 4));
    ASSERT_TRUE(OSXGUIUtils::GetText(clipboard, &text));
    EXPECT_STREQ(text, "abc");
    delete[] text;
    EXPECT_FALSE(OSXGUIUtils::SetText(clipboard, nullptr));
}

TEST_F(OSXGUIUtilsPasteboardTest, ForeignTextComesBackTerminatedAndEveryDataObjectIsDeleted)
{
    CRawClipboard clipboard;
    struct Case
    {
        std::string bytes;
        const char* expected;
    };
    // Bytes without a zero, no bytes at all, and bytes with their own zero. The last has three
    // bytes and must read as "ab"; the empty one still counts as text and gives an empty array,
    // not a failure.
    const Case cases[] = {{"abc", "abc"}, {"", ""}, {std::string("ab\0", 3), "ab"}};
    for (const Case& entry : cases)
    {
        clipboard.m_Data["public.utf8-plain-text"] = entry.bytes;
        char* text = nullptr;
        ASSERT_TRUE(OSXGUIUtils::GetText(clipboard, &text)) << entry.expected;
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, entry.expected);
        delete[] text;
        // Would be 1 if GetText had kept the data object it asked for.
        EXPECT_EQ(clipboard.m_Alive, 0);
    }
}

TEST_F(OSXGUIUtilsPasteboardTest, AFilePathTravelsAsAPercentEncodedFileURL)
{
    CClipboard& clipboard = m_General;
    ASSERT_TRUE(OSXGUIUtils::SetFilePath(clipboard, "/Users/me/My Presets/a.preset"));
    EXPECT_TRUE(OSXGUIUtils::HasFileURL(clipboard));
    // The URL has 38 characters, the space having become the three characters %20, and the zero
    // makes 39 bytes.
    EXPECT_EQ(Stored(clipboard, "public.file-url"),
              std::string("file:///Users/me/My%20Presets/a.preset\0", 39));
    char* path = nullptr;
    ASSERT_TRUE(OSXGUIUtils::GetFilePath(clipboard, &path));
    EXPECT_STREQ(path, "/Users/me/My Presets/a.preset");
    delete[] path;
    EXPECT_FALSE(OSXGUIUtils::SetFilePath(clipboard, nullptr));
}

TEST_F(OSXGUIUtilsPasteboardTest, DataThatIsNoFileURLGivesNoPath)
{
    CRawClipboard clipboard;
    char* path = reinterpret_cast<char*>(1);
    EXPECT_FALSE(OSXGUIUtils::GetFilePath(clipboard, &path));
    EXPECT_EQ(path, nullptr);
    // Text that is no URL, a URL of another scheme, and an entry that exists but is empty.
    for (const char* bytes : {"not a url", "http://example.org/a%20b", ""})
    {
        clipboard.m_Data["public.file-url"] = bytes;
        // Set again on each pass, since the call before has left the pointer null.
        path = reinterpret_cast<char*>(1);
        EXPECT_FALSE(OSXGUIUtils::GetFilePath(clipboard, &path)) << bytes;
        EXPECT_EQ(path, nullptr);
        EXPECT_EQ(clipboard.m_Alive, 0);
    }
    // Written without its zero by another program, a file URL still reads.
    clipboard.m_Data["public.file-url"] = "file:///tmp/x%20y";
    ASSERT_TRUE(OSXGUIUtils::GetFilePath(clipboard, &path));
    EXPECT_STREQ(path, "/tmp/x y");
    delete[] path;
    EXPECT_EQ(clipboard.m_Alive, 0);
}
