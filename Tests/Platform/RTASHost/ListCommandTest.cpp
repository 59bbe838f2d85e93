/*
 * Runs the list command in process against the fake plug-ins and compares its exit status and its
 * two text streams. Other tests call the layers below it directly: opening a library, creating an
 * instance from it, and turning a bundle folder into the path of its executable. Listings are
 * checked by fragments, since their full text is longer than what matters here.
 */
#include "Platform/RTASHost/CPlugInLibrary.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace MvPlatform;

namespace
{

struct SListRun
{
    int status;
    std::string out;
    std::string err;
};

// The two streams are captured apart, so a test can demand that one of them stays empty.
SListRun List(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunList(arguments, out, err);
    return SListRun{status, out.str(), err.str()};
}

} // namespace

TEST(RTASHostList, ListsTwoImagesSideBySideEachWithItsOwnStatics)
{
    const SListRun run = List({MV_FAKE_GAIN_STEREO, MV_FAKE_GAIN_MONO});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The listing follows the order of the arguments, so everything before the mono path belongs
    // to the stereo image. Searching each half on its own shows that each image reports its own
    // names and type code.
    const size_t mono = run.out.find(std::string("plug-in ") + MV_FAKE_GAIN_MONO);
    ASSERT_NE(mono, std::string::npos) << run.out;
    const std::string stereoPart = run.out.substr(0, mono);
    const std::string monoPart = run.out.substr(mono);
    for (const char* line :
         {"manufacturer: Fake Audio 'fkau'\n",
          "effect type 0: id 0, type code 'fkst', category 32, stem formats 1/1\n", "  name 1: Fake Gain\n",
          "  name 3: FkGn\n", "  controls at 48000 Hz, 512-sample blocks:\n",
          "    control 1: Bypass, 2 steps, Off (Off .. On)\n",
          "    control 2: Gain, 1024 steps, +0.0 dB (-20.0 dB .. +20.0 dB)\n",
          "    control 4: Spread, 1024 steps, 0 % (0 % .. 100 %)\n"})
        EXPECT_NE(stereoPart.find(line), std::string::npos) << line;
    EXPECT_NE(monoPart.find("type code 'fkmo', category 32, stem formats 0/0\n"), std::string::npos);
    EXPECT_NE(monoPart.find("  name 1: Fake Gain M\n"), std::string::npos);
    EXPECT_NE(monoPart.find("    control 4: Phase,"), std::string::npos);
}

TEST(RTASHostList, NamesTheFileThatCannotBeListed)
{
    const struct
    {
        std::string path;
        std::string error;
    } cases[] = {
        {"/nonexistent/plugin.so", "error: cannot load /nonexistent/plugin.so: no such file\n"},
        {MV_TEST_BUNDLE_PATH, std::string("error: ") + MV_TEST_BUNDLE_PATH + " is not a plug-in\n"},
        {MV_FAKE_GAIN_NOGROUP,
         std::string("error: cannot load ") + MV_FAKE_GAIN_NOGROUP + ": the plug-in did not open (-7003)\n"},
    };
    for (const auto& c : cases)
    {
        // The good library stands first, so anything printed as soon as it opened would show up in
        // run.out.
        const SListRun run = List({MV_FAKE_GAIN_STEREO, c.path});
        EXPECT_NE(run.status, 0) << c.path;
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "") << "nothing is listed when one library fails";
    }
}

TEST(RTASHostList, AFileThatIsNoSharedObjectCannotBeLoaded)
{
    const SListRun run = List({__FILE__});
    EXPECT_NE(run.status, 0);
    // rfind with position 0 matches only at the very start, which makes this a prefix check; the
    // reason after the colon is left open.
    EXPECT_EQ(run.err.rfind(std::string("error: cannot load ") + __FILE__ + ": ", 0), 0u) << run.err;
}

TEST(RTASHostList, OpeningListingAndClosingAgainAndAgainKeepsNothing)
{
    // Leaks show under the sanitizer build's leak check at exit.
    for (int i = 0; i < 20; ++i)
    {
        std::string error;
        std::unique_ptr<CPlugInLibrary> library = CPlugInLibrary::Open(MV_FAKE_GAIN_STEREO, error);
        ASSERT_NE(library, nullptr) << error;
        // Declared after the library, the instance is destroyed before it at the end of each
        // round.
        std::unique_ptr<CHostInstance> instance = library->CreateInstance(0);
        ASSERT_NE(instance, nullptr);
        ASSERT_EQ(instance->Get().Initialize(48000, 512), kRTASNoError);
        EXPECT_EQ(instance->FindControl("Gain"), 2);
    }
}

TEST(RTASHostList, ResolvesBundleFoldersToTheirExecutable)
{
    // A bundle folder gains the path to the executable inside it; a path that already names a file
    // comes back as it is.
    EXPECT_EQ(ResolvePlugInPath(MV_FAKE_GAIN_STEREO),
              std::string(MV_FAKE_GAIN_STEREO) + "/Contents/MacOS/fake-gain-stereo.so");
    EXPECT_EQ(ResolvePlugInPath(MV_FAKE_GAIN_MONO), MV_FAKE_GAIN_MONO);
    // The code is read from its highest byte down: 0x71, 0x64, 0x78, 0x74 give q, d, x, t.
    EXPECT_EQ(FourCharCodeText(0x71647874u), "'qdxt'");

    // Given relative to the working folder, as from a build folder, the path comes back absolute.
    const std::filesystem::path bundle(MV_FAKE_GAIN_STEREO);
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process. Both results are taken first and the old
    // folder is put back before the checks, so a failed check cannot leave later tests in the
    // wrong place.
    std::filesystem::current_path(bundle.parent_path());
    const std::string resolved = ResolvePlugInPath(bundle.filename().string());
    const std::string file = ResolvePlugInPath(std::filesystem::path(MV_FAKE_GAIN_MONO).filename().string());
    std::filesystem::current_path(before);
    EXPECT_EQ(resolved, std::string(MV_FAKE_GAIN_STEREO) + "/Contents/MacOS/fake-gain-stereo.so");
    EXPECT_EQ(file, MV_FAKE_GAIN_MONO);
}
