/*
 * Saves and loads the preset file of one plug-in class and checks the calls the plug-in receives
 * while doing so. The fixture creates a test plug-in and hands its component and controller to a
 * preset file object, while the plug-in's log and failure switches let a test see and steer each
 * call. States are compared as raw bytes taken through getState, so a load that changed anything
 * shows up. Loading must check the whole file before the first setState, and a failed save must
 * leave an existing file as it was.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PresetFile.h"

#include "Audio/PluginHost/VST3Host/TestVST3Host.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Support/FifoFile.h"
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
using Audio::VST3Host::CVST3PresetFile;
using Bytes = std::vector<char>;

// The delay class of the test module with its controller, and the preset file of that class.
class CVST3PresetFileTest : public ::testing::Test
{
protected:
    // The plug-in comes first, because the preset file is built from its component and controller.
    void SetUp() override
    {
        m_Plugin.Create();
        m_File = std::make_unique<CVST3PresetFile>(MvTestVST3::kDelayClassId, m_Plugin.Component(), m_Plugin.Controller());
    }

    MvTestVST3::Control& Control() { return m_Plugin.Control(); }
    std::string Path(const char* name) { return m_Folder.Path() + "/" + name; }
    // A file that cannot be opened reads as empty bytes.
    Bytes Read(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string Write(const Bytes& bytes, const char* name = "preset.vstpreset")
    {
        // Truncating lets the malformed-file table reuse one name without bytes left over from a
        // longer case. The stream closes when the function returns, so the file is complete before
        // the caller loads the returned path.
        std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }
    template <class Object>
    static Bytes StateOf(Object* object)
    {
        // The stream is reference counted and starts with one reference, so it is given up with
        // release and not with delete. Its bytes are copied out before that.
        auto* stream = new MemoryStream;
        object->getState(stream);
        Bytes bytes(stream->getData(), stream->getData() + stream->getSize());
        stream->release();
        return bytes;
    }
    // Both states, to see whether a load changed anything.
    std::pair<Bytes, Bytes> States() { return {StateOf(m_Plugin.Component()), StateOf(m_Plugin.Controller())}; }
    template <class Object>
    static void Apply(Object* object, uint32 magic, const MvTestVST3::Values& values)
    {
        const Bytes bytes = MvTestVST3::MakeState(magic, values);
        // Reads from the local bytes, which stay alive until after the release.
        auto* stream = new MemoryStream(bytes.data(), static_cast<int64>(bytes.size()));
        object->setState(stream);
        stream->release();
    }
    void SetStates(double component, double controller)
    {
        // Component and controller get different parameters and different magics, so the state of
        // one cannot pass for that of the other.
        Apply(m_Plugin.Component(), MvTestVST3::kComponentStateMagic, {{MvTestVST3::kGainLId, component}});
        Apply(m_Plugin.Controller(), MvTestVST3::kControllerStateMagic, {{MvTestVST3::kGainRId, controller}});
    }
    std::vector<std::string> StateCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& entry : Control().log)
        {
            // The text "getState" also contains "State", so it is ruled out by name. What stays
            // are the calls that change something, setState and setComponentState, in the order
            // they were made.
            if (entry.find("State") != std::string::npos && entry.find("getState") == std::string::npos)
            {
                calls.push_back(entry);
            }
        }
        return calls;
    }

    // Members are destroyed in reverse order, so the preset file goes before the plug-in whose
    // objects it was given.
    CTestVST3Plugin m_Plugin;
    TemporaryFolder m_Folder;
    std::unique_ptr<CVST3PresetFile> m_File;
};

TEST_F(CVST3PresetFileTest, SaveThenLoadRestoresComponentAndControllerState)
{
    SetStates(0.75, 0.5);
    const auto saved = States();
    ASSERT_TRUE(m_File->Save(Path("a.vstpreset").c_str()));
    SetStates(0.1, 0.2);
    // Makes sure the states really moved away from the saved ones, otherwise a load that does
    // nothing would pass.
    ASSERT_NE(saved, States());
    // SetStates and States leave entries of their own in the log, so it is emptied right before
    // the call under test.
    Control().log.clear();
    ASSERT_TRUE(m_File->Load(Path("a.vstpreset").c_str()));
    EXPECT_EQ(saved, States());
    // The controller first mirrors the component's state and then gets its own. The other way
    // round, the mirroring could overwrite what the controller had just restored.
    const std::vector<std::string> order = {"component setState", "controller setComponentState", "controller setState"};
    EXPECT_EQ(order, StateCalls());
    EXPECT_STREQ("*.vstpreset", m_File->GetFileTypes());
}

TEST_F(CVST3PresetFileTest, AFileOfAnotherClassOrAStateThePlugInRefusesDoesNotLoad)
{
    ASSERT_TRUE(m_File->Save(Path("delay.vstpreset").c_str()));
    // The same component and controller under another class id, so the id in the file is all that
    // can make this load fail.
    CVST3PresetFile gain(MvTestVST3::kGainClassId, m_Plugin.Component(), m_Plugin.Controller());
    Control().log.clear();
    EXPECT_FALSE(gain.Load(Path("delay.vstpreset").c_str()));
    EXPECT_TRUE(StateCalls().empty());

    Control().failComponentSetState = true;
    EXPECT_FALSE(m_File->Load(Path("delay.vstpreset").c_str()));
    // The first refusal ends the load, which keeps the controller from showing a state the
    // component does not have.
    EXPECT_EQ(std::vector<std::string>{"component setState"}, StateCalls()) << "the controller is not given it";
}

TEST_F(CVST3PresetFileTest, APlugInWithoutAControllerSavesAndLoadsItsComponentState)
{
    CVST3PresetFile file(MvTestVST3::kDelayClassId, m_Plugin.Component(), nullptr);
    SetStates(0.75, 0.5);
    const Bytes saved = StateOf(m_Plugin.Component());
    ASSERT_TRUE(file.Save(Path("single.vstpreset").c_str()));
    SetStates(0.1, 0.2);
    Control().log.clear();
    ASSERT_TRUE(file.Load(Path("single.vstpreset").c_str()));
    EXPECT_EQ(saved, StateOf(m_Plugin.Component()));
    EXPECT_EQ(std::vector<std::string>{"component setState"}, StateCalls());
    // The plug-in with its controller loads that file too: the controller mirrors the component.
    Control().log.clear();
    ASSERT_TRUE(m_File->Load(Path("single.vstpreset").c_str()));
    // No "controller setState" appears, because a file saved without a controller has no state for
    // it.
    EXPECT_EQ((std::vector<std::string>{"component setState", "controller setComponentState"}), StateCalls());
}

TEST_F(CVST3PresetFileTest, MalformedFilesAreRefusedWithoutTouchingThePlugIn)
{
    ASSERT_TRUE(m_File->Save(Path("good.vstpreset").c_str()));
    const Bytes good = Read(Path("good.vstpreset"));
    const Bytes component = StateOf(m_Plugin.Component());
    const Bytes controller = StateOf(m_Plugin.Controller());
    // The file's layout: 28 bytes of header, then "Comp", its size, its bytes, "Cont", its size, its bytes.
    const size_t componentChunk = 28;
    // Each chunk has 8 bytes before its data, four for the name and four for the size. With a
    // component state of 20 bytes, say, the controller chunk would start at 28 + 8 + 20 = 56.
    const size_t controllerChunk = componentChunk + 8 + component.size();
    // Guards the offsets that the table uses. If the layout changed, the edits below would hit
    // other fields than their names say.
    ASSERT_EQ(controllerChunk + 8 + controller.size(), good.size());
    // Overwrites bytes in a copy and keeps the length, so each case differs from the good file in
    // just one field.
    auto with = [&good](size_t offset, std::initializer_list<unsigned char> bytes) {
        Bytes changed = good;
        std::copy(bytes.begin(), bytes.end(), changed.begin() + static_cast<std::ptrdiff_t>(offset));
        return changed;
    };
    auto first = [&good](size_t count) { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(count)); };
    Bytes trailing = good;
    trailing.push_back(0);
    const auto componentSize = static_cast<unsigned char>(component.size());
    struct CCase
    {
        const char* what;
        Bytes file;
    };
    // Sizes are little-endian. The bytes 01 00 00 10 give 0x10000001, one more than 256 MiB, and
    // F0 FF FF FF give 4294967280, where adding as little as 16 in 32 bits wraps to 0. The cut at
    // controllerChunk leaves one whole chunk where the header announces two, and the cut 6 bytes
    // later ends inside the second chunk's own 8-byte header.
    const CCase cases[] = {
        {"empty", {}},
        {"truncated header", first(20)},
        {"truncated chunk list", first(controllerChunk)},
        {"truncated chunk header", first(controllerChunk + 6)},
        {"a chunk reaching past the end", first(good.size() - 1)},
        {"a component chunk reaching past the end", with(componentChunk + 4, {static_cast<unsigned char>(componentSize + 200)})},
        {"a huge chunk size", with(controllerChunk + 4, {0xF0, 0xFF, 0xFF, 0xFF})},
        {"a chunk size just above the limit", with(componentChunk + 4, {0x01, 0x00, 0x00, 0x10})},
        {"an unknown chunk", with(controllerChunk, {'X'})},
        {"the controller chunk first", with(componentChunk, {'C', 'o', 'n', 't'})},
        {"a chunk count of 3", with(24, {3})},
        {"a chunk count of 0", with(24, {0})},
        {"another magic", with(0, {'X'})},
        {"another version", with(4, {2})},
        {"bytes after the last chunk", trailing},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        Control().log.clear();
        // The file is read through a stream over exactly its bytes: a read past them finds nothing.
        EXPECT_FALSE(m_File->Load(Write(test.file).c_str()));
        EXPECT_TRUE(StateCalls().empty());
        // The log shows that no setter ran, and the bytes confirm that the states are the ones
        // taken before the table.
        EXPECT_EQ(component, StateOf(m_Plugin.Component()));
        EXPECT_EQ(controller, StateOf(m_Plugin.Controller()));
    }
    EXPECT_TRUE(m_File->Load(Write(good).c_str())) << "the table's base file is sound";
}

// Walking the folder opens a descriptor that may be counted as well. It is there on each call, so
// only the difference between two counts has a meaning.
size_t OpenDescriptors()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        ++count;
    }
    return count;
}

TEST_F(CVST3PresetFileTest, AfterDetachNothingLoadsOrSavesAndTheFileStaysAsItWas)
{
    ASSERT_TRUE(m_File->Save(Path("kept.vstpreset").c_str()));
    const Bytes kept = Read(Path("kept.vstpreset"));
    // From here on the preset file must not reach the component or controller, although both are
    // still alive in the fixture. The empty log at the end shows that it does not even ask them
    // for a state.
    m_File->Detach();
    Control().log.clear();
    const size_t descriptors = OpenDescriptors();
    EXPECT_FALSE(m_File->Load(Path("kept.vstpreset").c_str()));
    EXPECT_FALSE(m_File->Save(Path("kept.vstpreset").c_str()));
    EXPECT_EQ(descriptors, OpenDescriptors());
    EXPECT_EQ(kept, Read(Path("kept.vstpreset")));
    EXPECT_TRUE(Control().log.empty());
}

TEST_F(CVST3PresetFileTest, UnopenablePathsAndFailingStatesAreFailuresThatKeepExistingFiles)
{
    EXPECT_FALSE(m_File->Load(Path("missing.vstpreset").c_str()));
    EXPECT_FALSE(m_File->Save(Path("no/such/folder.vstpreset").c_str()));
    EXPECT_FALSE(m_File->Load(nullptr));
    EXPECT_FALSE(m_File->Save(nullptr));
    // A FIFO, a device or a folder is refused at once.
    const CFifoFile fifo("preset.vstpreset");
    // Opening a FIFO for reading normally waits for a writer, so the load runs inside ReadEnds,
    // which reports whether it came back.
    EXPECT_TRUE(fifo.ReadEnds([&] { EXPECT_FALSE(m_File->Load(fifo.Path().c_str())); }));
    EXPECT_FALSE(m_File->Load(m_Folder.Path().c_str()));
    EXPECT_NE(std::string(m_File->GetFailureReason()).find("regular file"), std::string::npos);
    // This device never reaches an end, so reading it until the end would not finish.
    EXPECT_FALSE(m_File->Load("/dev/zero"));

    ASSERT_TRUE(m_File->Save(Path("kept.vstpreset").c_str()));
    const Bytes kept = Read(Path("kept.vstpreset"));
    // The plug-in fails while a good file already lies at the path. The bytes compared at the end
    // show that the save did not empty that file before it had the state.
    Control().failComponentGetState = true;
    const size_t descriptors = OpenDescriptors();
    EXPECT_FALSE(m_File->Save(Path("kept.vstpreset").c_str()));
    EXPECT_STREQ("the plug-in did not give its state", m_File->GetFailureReason());
    EXPECT_EQ(descriptors, OpenDescriptors());
    EXPECT_EQ(kept, Read(Path("kept.vstpreset")));
}

TEST(CVST3PresetFileFolder, DefaultsToPresetsUnderTheLibraryAudioFolder)
{
    char* library = nullptr;
    GUI::OSXGUIUtils::GetUserLibraryFolder(&library);
    ASSERT_NE(library, nullptr);
    const std::string audio = std::string(library) + "/Audio";
    delete[] library;
    std::error_code ignored;
    // Removes what an earlier run may have left, since the first check needs the folder to be
    // absent. The error code overload keeps a missing folder from throwing.
    std::filesystem::remove_all(audio + "/Presets", ignored);
    // The folder is looked up without a component or controller, so null is enough for both.
    EXPECT_EQ(CVST3PresetFile(MvTestVST3::kDelayClassId, nullptr, nullptr).GetDefaultFolder(), audio);
    // True only when a folder was really created, which also confirms that the removal above
    // worked.
    ASSERT_TRUE(std::filesystem::create_directories(audio + "/Presets"));
    EXPECT_EQ(CVST3PresetFile(MvTestVST3::kDelayClassId, nullptr, nullptr).GetDefaultFolder(), audio + "/Presets");
    std::filesystem::remove_all(audio + "/Presets", ignored);
}

} // namespace
} // namespace Morvane::Tests
