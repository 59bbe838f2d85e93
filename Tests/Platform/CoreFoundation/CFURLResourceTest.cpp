#include "Platform/CoreFoundation/CoreFoundation.h"

#include "Support/FifoFile.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace MvPlatform;

namespace Morvane::Tests
{
namespace
{

CFURLRef NewFileURL(const std::string& path, bool isDirectory = false)
{
    return CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                   static_cast<CFIndex>(path.size()), isDirectory);
}

std::string TextOf(CFStringRef string)
{
    std::string text = string != nullptr ? static_cast<const NSString*>(string)->Bytes() : "(null)";
    if (string != nullptr)
    {
        CFRelease(string);
    }
    return text;
}

class CFURLResourceTest : public NativeWorldTest
{
protected:
    TemporaryFolder m_Folder;
};

TEST_F(CFURLResourceTest, WrittenBytesReadBackAndReplaceTheOldFileWhole)
{
    const std::string path = m_Folder / "state.aupreset";
    m_Folder.WriteFile("state.aupreset", "an older and longer content");
    CFURLRef url = NewFileURL(path);
    const std::string bytes("\0new\xFF", 5);
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), 5);
    SInt32 code = 1;
    EXPECT_TRUE(CFURLWriteDataAndPropertiesToResource(url, data, nullptr, &code));
    EXPECT_EQ(0, code);
    EXPECT_EQ(bytes, ReadFile(path));

    CFDataRef read = nullptr;
    CFDictionaryRef properties = reinterpret_cast<CFDictionaryRef>(1);
    ASSERT_TRUE(CFURLCreateDataAndPropertiesFromResource(nullptr, url, &read, &properties, nullptr, &code));
    EXPECT_EQ(nullptr, properties);
    EXPECT_TRUE(CFEqual(data, read));
    CFRelease(read);
    CFRelease(data);
    CFRelease(url);
}

TEST_F(CFURLResourceTest, FailuresAnswerFalseAndLeaveTheFilesAsTheyWere)
{
    m_Folder.MakeFolder("folder");
    m_Folder.WriteFile("locked/kept", "kept");
    chmod((m_Folder / "locked").c_str(), 0500);
    CFDataRef data = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("x"), 1);

    const struct
    {
        std::string path;
        bool readable;
        bool writable;
    } cases[] = {
        {m_Folder / "missing", false, true},
        {m_Folder / "folder", false, false},
        {m_Folder / "no/such/folder/file", false, false},
        {m_Folder / "locked/kept", true, geteuid() == 0},
    };
    for (const auto& test : cases)
    {
        CFURLRef url = NewFileURL(test.path);
        CFDataRef read = nullptr;
        SInt32 code = 0;
        EXPECT_EQ(test.readable, CFURLCreateDataAndPropertiesFromResource(nullptr, url, &read, nullptr, nullptr, &code))
            << test.path;
        if (read != nullptr)
        {
            CFRelease(read);
        }
        if (!test.writable)
        {
            EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(url, data, nullptr, &code)) << test.path;
            EXPECT_NE(0, code);
        }
        CFRelease(url);
    }
    EXPECT_EQ("kept", ReadFile(m_Folder / "locked/kept"));
    chmod((m_Folder / "locked").c_str(), 0700);

    CFStringRef text = CFStringCreateWithCString(nullptr, "http://example.com/x", kCFStringEncodingUTF8);
    CFURLRef web = CFURLCreateWithString(nullptr, text, nullptr);
    SInt32 code = 0;
    EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(web, data, nullptr, &code));
    EXPECT_EQ(kCFURLUnknownSchemeError, code);
    CFRelease(web);
    CFRelease(text);
    CFRelease(data);
}

TEST_F(CFURLResourceTest, AFIFOIsRefusedAtOnceAndStaysAFIFO)
{
    const CFifoFile fifo("preset.aupreset");
    CFURLRef url = NewFileURL(fifo.Path());
    bool read = true;
    SInt32 code = 0;
    EXPECT_TRUE(fifo.ReadEnds(
        [&]
        {
            CFDataRef data = nullptr;
            read = CFURLCreateDataAndPropertiesFromResource(nullptr, url, &data, nullptr, nullptr, &code);
            if (data != nullptr)
            {
                CFRelease(data);
            }
        }));
    EXPECT_FALSE(read);
    EXPECT_EQ(kCFURLResourceAccessViolationError, code);

    CFDataRef bytes = CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("x"), 1);
    bool written = true;
    EXPECT_TRUE(
        fifo.ReadEnds([&] { written = CFURLWriteDataAndPropertiesToResource(url, bytes, nullptr, &code); }));
    EXPECT_FALSE(written);
    struct stat status;
    ASSERT_EQ(0, stat(fifo.Path().c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    CFRelease(bytes);
    CFRelease(url);

    // A bundle's information dictionary is read the same way, here through a link to the FIFO.
    m_Folder.MakeFolder("Unit.component/Contents");
    ASSERT_EQ(0, symlink(fifo.Path().c_str(), (m_Folder / "Unit.component/Contents/Info.plist").c_str()));
    std::string reason;
    EXPECT_TRUE(fifo.ReadEnds(
        [&]
        {
            CFDictionaryRef dictionary = nullptr;
            EXPECT_FALSE(ReadBundleInfoDictionary(m_Folder / "Unit.component", &dictionary, &reason));
        }));
    EXPECT_NE(std::string::npos, reason.find("cannot be read")) << reason;
}

TEST_F(CFURLResourceTest, TheURLPathKeepsItsEscapesUntilTheyAreReplaced)
{
    CFURLRef folder = NewFileURL("/tmp/My Units/Delay.component", true);
    CFStringRef path = CFURLCopyPath(folder);
    EXPECT_EQ("/tmp/My%20Units/Delay.component/", static_cast<const NSString*>(path)->Bytes());
    CFStringRef none = CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    EXPECT_EQ("/tmp/My Units/Delay.component/", TextOf(CFURLCreateStringByReplacingPercentEscapes(nullptr, path, none)));
    EXPECT_EQ("/tmp/My%20Units/Delay.component/",
              TextOf(CFURLCreateStringByReplacingPercentEscapes(nullptr, path, nullptr)));
    CFRelease(path);
    CFRelease(folder);

    const struct
    {
        const char* text;
        const char* leave;
        const char* result;
    } cases[] = {
        {"a%2Fb%20c", " ", "a/b%20c"},
        {"%C3%A9t%c3%a9", "", "\xC3\xA9t\xC3\xA9"},
        {"100%", "", "(null)"},
        {"%4", "", "(null)"},
        {"%zz", "", "(null)"},
    };
    for (const auto& test : cases)
    {
        CFStringRef text = CFStringCreateWithCString(nullptr, test.text, kCFStringEncodingUTF8);
        CFStringRef leave = CFStringCreateWithCString(nullptr, test.leave, kCFStringEncodingUTF8);
        EXPECT_EQ(test.result, TextOf(CFURLCreateStringByReplacingPercentEscapes(nullptr, text, leave))) << test.text;
        CFRelease(leave);
        CFRelease(text);
    }
    CFRelease(none);

    CFStringRef web = CFStringCreateWithCString(nullptr, "http://host:80/a%20b?q=1#f", kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithString(nullptr, web, nullptr);
    EXPECT_EQ("/a%20b", TextOf(CFURLCopyPath(url)));
    CFRelease(url);
    CFRelease(web);
}

CFBundleRef NewBundle(const std::string& path)
{
    CFURLRef url = NewFileURL(path, true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    return bundle;
}

TEST_F(CFURLResourceTest, ABundleGivesTheDictionaryOfItsInfoFileAndNoneForABrokenOne)
{
    m_Folder.WriteFile("Good.component/Contents/Info.plist",
                       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
                       "<string>Good</string></dict></plist>");
    m_Folder.WriteFile("Broken.component/Contents/Info.plist", "<plist><dict><key>a</key>");
    m_Folder.WriteFile("Array.component/Contents/Info.plist", "<plist><array/></plist>");
    m_Folder.MakeFolder("Bare.component/Contents");

    CFBundleRef good = NewBundle(m_Folder / "Good.component");
    CFDictionaryRef info = CFBundleGetInfoDictionary(good);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(info, CFBundleGetInfoDictionary(good)) << "read once and kept";
    CFStringRef key = CFStringCreateWithCString(nullptr, "CFBundleExecutable", kCFStringEncodingUTF8);
    auto* executable = static_cast<const NSString*>(CFBundleGetValueForInfoDictionaryKey(good, key));
    ASSERT_NE(nullptr, executable);
    EXPECT_EQ("Good", executable->Bytes());
    CFRelease(key);
    CFRelease(good);

    const struct
    {
        const char* name;
        const char* reason;
    } refused[] = {
        {"Broken.component", "not a property list"},
        {"Array.component", "not a dictionary"},
        {"Bare.component", "no information dictionary"},
    };
    for (const auto& test : refused)
    {
        CFBundleRef bundle = NewBundle(m_Folder / test.name);
        EXPECT_EQ(nullptr, CFBundleGetInfoDictionary(bundle)) << test.name;
        CFRelease(bundle);
        CFDictionaryRef dictionary = nullptr;
        std::string reason;
        EXPECT_FALSE(ReadBundleInfoDictionary(m_Folder / test.name, &dictionary, &reason));
        EXPECT_EQ(nullptr, dictionary);
        EXPECT_NE(std::string::npos, reason.find(test.name)) << reason;
        EXPECT_NE(std::string::npos, reason.find(test.reason)) << reason;
    }
}

} // namespace
} // namespace Morvane::Tests
