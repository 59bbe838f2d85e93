#include "Morvane/Audio/PluginHost/AUHost/CAUPresetFile.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Platform/AudioUnit/AudioUnit.h"
#include "Platform/CoreFoundation/CoreFoundation.h"
#include "Support/BinaryPropertyLists.h"
#include "Support/FifoFile.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using namespace MvPlatform;
using Audio::AUHost::CAUPresetFile;
using Bytes = std::vector<char>;

// A unit holding nothing but its class information, which it gives (+1) and takes whole, and which
// it can be told to refuse in either direction.
class CClassInfoUnit final : public AudioUnitInstance
{
public:
    // Static because the tests hold plain AudioUnit handles; one switch governs the saver and the
    // loader together.
    static inline bool refuseGet = false;
    static inline bool refuseSet = false;

    ~CClassInfoUnit() override
    {
        // CFRelease must not be given null, and a unit that was never set still holds null.
        if (m_Info != nullptr)
        {
            CFRelease(m_Info);
        }
    }
    static AudioUnitInstance* Make(const AudioComponentDescription*) { return new CClassInfoUnit; }
    // Gives the unit's own pointer without a retain, so callers must not release it. It bypasses
    // GetProperty and therefore works while refuseGet is on.
    static CFPropertyListRef InfoOf(AudioUnit unit) { return static_cast<CClassInfoUnit*>(AudioUnitInstanceOf(unit))->m_Info; }

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32* size,
                             Boolean* writable) override
    {
        if (id != kAudioUnitProperty_ClassInfo)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        if (size != nullptr)
        {
            *size = sizeof(CFPropertyListRef);
        }
        if (writable != nullptr)
        {
            *writable = true;
        }
        return noErr;
    }
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, void* data, UInt32* size) override
    {
        // A unit that has not been given information yet answers like one that does not know the
        // property.
        if (id != kAudioUnitProperty_ClassInfo || refuseGet || m_Info == nullptr)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        // The size is in and out: the caller passes the room it has, which may exceed one
        // reference, and gets back the bytes used. The reference written is retained, so the
        // caller must release it.
        if (data == nullptr || *size < sizeof(CFPropertyListRef))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        *static_cast<CFPropertyListRef*>(data) = CFRetain(m_Info);
        *size = sizeof(CFPropertyListRef);
        return noErr;
    }
    OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, const void* data,
                         UInt32 size) override
    {
        if (id != kAudioUnitProperty_ClassInfo || refuseSet)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        // Stricter than GetProperty: the size must match exactly, because the value is the
        // reference itself and not the list's contents.
        if (data == nullptr || size != sizeof(CFPropertyListRef))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        CFPropertyListRef info = *static_cast<const CFPropertyListRef*>(data);
        // Retained before the old value is released. If the same object is set again and the unit
        // holds its last reference, releasing first would destroy it.
        CFRetain(info);
        if (m_Info != nullptr)
        {
            CFRelease(m_Info);
        }
        m_Info = info;
        return noErr;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32, AudioBufferList*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }

private:
    // Owns one reference once set; null until the first successful SetProperty.
    CFPropertyListRef m_Info = nullptr;
};

// Used both to register the factory and to search for it, so the lookup in SetUp matches what was
// registered.
constexpr AudioComponentDescription kInfoUnit = {kAudioUnitType_Effect, MvFourCC("Tinf"), MvFourCC("MvTs"), 0, 0};

// Two instances of the class-information unit: one that saves, one that loads, and their files.
class CAUPresetFileTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        // A test may end with a switch still on, as the failed-load test does with refuseSet. Left
        // on, it would make the SetInfo calls below fail.
        CClassInfoUnit::refuseGet = false;
        CClassInfoUnit::refuseSet = false;
        World::AU().Register(kInfoUnit, "Morvane Tests: Class Info", &CClassInfoUnit::Make);
        AudioComponent component = AudioComponentFindNext(nullptr, &kInfoUnit);
        ASSERT_EQ(AudioComponentInstanceNew(component, &m_Saver), noErr);
        ASSERT_EQ(AudioComponentInstanceNew(component, &m_Loader), noErr);
        // The two units start with different names and versions, so equality after a load can't
        // come from the setup.
        SetInfo(m_Saver, MakeInfo("Warm", 7));
        SetInfo(m_Loader, MakeInfo("Initial", 1));
    }
    void TearDown() override
    {
        // Both units go before the base class tears down, since the world's checks look for
        // instances left over.
        AudioComponentInstanceDispose(m_Saver);
        AudioComponentInstanceDispose(m_Loader);
        NativeWorldTest::TearDown();
    }

    // {"name": name, "version": version, "data": 3 bytes}, one reference the caller owns.
    static CFPropertyListRef MakeInfo(const char* name, SInt32 version)
    {
        // The type callbacks make the dictionary retain what is put in it, which is why the three
        // values can be released below while the dictionary lives on.
        CFMutableDictionaryRef info =
            CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
        CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &version);
        const UInt8 bytes[] = {0, 0xFF, 0x3C};
        CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, sizeof(bytes));
        CFDictionarySetValue(info, MV_NSSTR("name"), text);
        CFDictionarySetValue(info, MV_NSSTR("version"), number);
        CFDictionarySetValue(info, MV_NSSTR("data"), data);
        CFRelease(text);
        CFRelease(number);
        CFRelease(data);
        return info;
    }
    // Takes over the caller's reference: the unit retains its own, then this one is released. That
    // lets MakeInfo's result be passed straight in.
    static void SetInfo(AudioUnit unit, CFPropertyListRef info)
    {
        ASSERT_EQ(AudioUnitSetProperty(unit, kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, &info,
                                       sizeof(info)),
                  noErr);
        CFRelease(info);
    }
    static bool SameInfo(AudioUnit first, AudioUnit second)
    {
        // Compares contents, not addresses, because a loaded list is a new object. Both units must
        // hold information, as CFEqual does not accept null.
        return CFEqual(CClassInfoUnit::InfoOf(first), CClassInfoUnit::InfoOf(second));
    }
    std::string Path(const char* name) const { return m_Folder.Path() + "/" + name; }
    static Bytes Read(const std::string& path)
    {
        // A file that can't be opened yields an empty vector, not an error.
        std::ifstream file(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string Write(const Bytes& bytes, const char* name)
    {
        // The stream is closed when the function returns, so the bytes are on file before the
        // caller uses the path. Empty input still creates an empty file.
        std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    // The saver's class information in the given property-list form.
    Bytes InfoBytes(CFPropertyListFormat format) const
    {
        CFDataRef data =
            CFPropertyListCreateData(kCFAllocatorDefault, CClassInfoUnit::InfoOf(m_Saver), format, 0, nullptr);
        const auto* bytes = reinterpret_cast<const char*>(CFDataGetBytePtr(data));
        // Copied before the release, because the byte pointer belongs to the data object.
        Bytes copy(bytes, bytes + CFDataGetLength(data));
        CFRelease(data);
        return copy;
    }

    AudioUnit m_Saver = nullptr;
    AudioUnit m_Loader = nullptr;
    TemporaryFolder m_Folder;
};

TEST_F(CAUPresetFileTest, SaveWritesAnXMLListAtExactlyThePathAndLoadRestoresIt)
{
    EXPECT_STREQ(CAUPresetFile(m_Saver).GetFileTypes(), "*.aupreset");
    // The name has no extension on purpose: Save must use it as given and not append one.
    const std::string path = Path("Warm preset");
    ASSERT_TRUE(CAUPresetFile(m_Saver).Save(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path + ".aupreset"));
    const Bytes written = Read(path);
    EXPECT_EQ(written, InfoBytes(kCFPropertyListXMLFormat_v1_0));
    // The comparison above relies on the same serializer for its expected bytes; this pins the XML
    // form independently.
    EXPECT_EQ(std::string(written.begin(), written.begin() + 5), "<?xml");

    ASSERT_FALSE(SameInfo(m_Saver, m_Loader));
    EXPECT_TRUE(CAUPresetFile(m_Loader).Load(path.c_str()));
    EXPECT_TRUE(SameInfo(m_Saver, m_Loader));
}

TEST_F(CAUPresetFileTest, LoadAcceptsTheBinaryForm)
{
    const std::string path = Write(InfoBytes(kCFPropertyListBinaryFormat_v1_0), "binary.aupreset");
    EXPECT_TRUE(CAUPresetFile(m_Loader).Load(path.c_str()));
    EXPECT_TRUE(SameInfo(m_Saver, m_Loader));
}

TEST_F(CAUPresetFileTest, FailedLoadsAnswerFalseAndLeaveTheUnitAsItWas)
{
    Bytes truncated = InfoBytes(kCFPropertyListBinaryFormat_v1_0);
    truncated.resize(truncated.size() / 2);
    Bytes cutXML = InfoBytes(kCFPropertyListXMLFormat_v1_0);
    // Twenty bytes is more than the eight characters of the closing plist tag, so the root element
    // is left open.
    cutXML.resize(cutXML.size() - 20);
    // 200 times 60 is 12,000, one short of the depth named in the row below.
    const std::vector<UInt8> chains = SharedChainsPropertyList(200, 60);
    const struct
    {
        const char* what;
        std::string path;
        // Copied to refuseSet for the row. The one row that sets it uses a well-formed file, so
        // the failure has to come from the unit.
        bool refuse;
    } cases[] = {
        {"empty path", "", false},
        {"a path of invalid UTF-8", "\xFF\xFE", false},
        {"missing file", Path("missing.aupreset"), false},
        {"a folder", m_Folder.Path(), false},
        {"empty file", Write({}, "empty.aupreset"), false},
        {"text", Write(Bytes{'n', 'o', ' ', 'l', 'i', 's', 't'}, "text.aupreset"), false},
        {"truncated binary list", Write(truncated, "truncated.aupreset"), false},
        {"cut XML list", Write(cutXML, "cut.aupreset"), false},
        {"a list nesting 12,001 levels through shared parts",
         Write(Bytes(chains.begin(), chains.end()), "nested.aupreset"), false},
        {"a unit that refuses", Write(InfoBytes(kCFPropertyListXMLFormat_v1_0), "good.aupreset"), true},
    };
    // Compared by address below, so even replacing the information with an equal copy counts as a
    // change.
    CFPropertyListRef before = CClassInfoUnit::InfoOf(m_Loader);
    for (const auto& row : cases)
    {
        CClassInfoUnit::refuseSet = row.refuse;
        EXPECT_FALSE(CAUPresetFile(m_Loader).Load(row.path.c_str())) << row.what;
        EXPECT_EQ(CClassInfoUnit::InfoOf(m_Loader), before) << row.what;
    }
    // Kept out of the table because a std::string can't carry a null path.
    EXPECT_FALSE(CAUPresetFile(m_Loader).Load(nullptr));
    EXPECT_EQ(CClassInfoUnit::InfoOf(m_Loader), before);
}

TEST_F(CAUPresetFileTest, LoadingAFIFOFailsAtOnce)
{
    const CFifoFile fifo("fifo.aupreset");
    // Starts as true so that the last check fails unless Load really ran and answered false.
    // Opening a FIFO for reading normally blocks until a writer appears, which is the hang this
    // test guards against.
    bool loaded = true;
    EXPECT_TRUE(fifo.ReadEnds([&] { loaded = CAUPresetFile(m_Loader).Load(fifo.Path().c_str()); }));
    EXPECT_FALSE(loaded);
}

TEST_F(CAUPresetFileTest, FailedSavesAnswerFalseAndKeepAnExistingFile)
{
    const Bytes kept{'k', 'e', 'p', 't'};
    const std::string existing = Write(kept, "kept.aupreset");
    // Save must get the information before it touches the file; opening the target first would
    // already have emptied it.
    CClassInfoUnit::refuseGet = true;
    EXPECT_FALSE(CAUPresetFile(m_Saver).Save(existing.c_str())) << "a unit that refuses";
    EXPECT_EQ(Read(existing), kept);
    // Switched back so that the failures below come from the paths and not from the unit.
    CClassInfoUnit::refuseGet = false;

    EXPECT_FALSE(CAUPresetFile(m_Saver).Save(nullptr));
    EXPECT_FALSE(CAUPresetFile(m_Saver).Save("")) << "empty path";
    // The parent folder does not exist, and Save is expected to fail instead of creating it.
    EXPECT_FALSE(CAUPresetFile(m_Saver).Save(Path("no folder/x.aupreset").c_str()));
    EXPECT_FALSE(CAUPresetFile(m_Saver).Save(m_Folder.Path().c_str())) << "a folder";
    EXPECT_TRUE(std::filesystem::is_directory(m_Folder.Path()));
}

TEST(CAUPresetFileFolder, IsPresetsUnderTheLibraryAudioFolderWhenItExistsElseTheAudioFolder)
{
    char* library = nullptr;
    GUI::OSXGUIUtils::GetUserLibraryFolder(&library);
    ASSERT_NE(library, nullptr);
    const std::string audio = std::string(library) + "/Audio";
    // The library path is a new[] array owned by the caller, freed once its text has been copied
    // into the string above.
    delete[] library;
    std::error_code ignored;
    std::filesystem::remove_all(audio, ignored);
    EXPECT_STREQ(CAUPresetFile(nullptr).GetDefaultFolder(), audio.c_str()) << "neither folder exists";
    // create_directories answers true just when it made something, so these assertions also prove
    // that the folder was absent in the step before.
    ASSERT_TRUE(std::filesystem::create_directories(audio));
    EXPECT_STREQ(CAUPresetFile(nullptr).GetDefaultFolder(), audio.c_str());
    ASSERT_TRUE(std::filesystem::create_directories(audio + "/Presets"));
    EXPECT_STREQ(CAUPresetFile(nullptr).GetDefaultFolder(), (audio + "/Presets").c_str());
    std::filesystem::remove_all(audio, ignored);
}

} // namespace
} // namespace Morvane::Tests
