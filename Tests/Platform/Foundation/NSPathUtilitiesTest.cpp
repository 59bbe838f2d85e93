/*
 * Checks where the standard folders end up on disk, depending on the environment and on the root
 * that World may set. A root set through World comes first, then MV_PLATFORM_HOME, then the XDG
 * variables and HOME. CFolderEnvironment fixes the relevant variables for a scope, so that the
 * machine's own settings do not leak into the expectations. Search and Text turn the answers into
 * plain strings for comparison. The tests use no fixture, so those that set a root call
 * World::Reset themselves.
 */
#include "Platform/Foundation/NSPathUtilities.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

// A folder variable that the code under test reads belongs in this list, or its value on the
// machine could change the results.
const char* const kVariables[] = {"MV_PLATFORM_HOME", "HOME",          "XDG_DOCUMENTS_DIR",
                                  "XDG_CONFIG_HOME",  "XDG_DATA_HOME", "XDG_CONFIG_DIRS"};

// The folder variables of one test; the unlisted ones are unset.
class CFolderEnvironment : public Morvane::Tests::CScopedEnvironment
{
public:
    CFolderEnvironment(std::initializer_list<std::pair<const std::string, std::string>> list)
        : CScopedEnvironment(AllVariables(std::map<std::string, std::string>(list)))
    {
    }

private:
    // Walks kVariables and not the given map, so a name outside the list is dropped without
    // notice. With only HOME given, the result has six entries, five of them nullopt.
    static Values AllVariables(const std::map<std::string, std::string>& given)
    {
        Values values;
        for (const char* name : kVariables)
        {
            auto value = given.find(name);
            values.emplace_back(name, value != given.end() ? std::optional<std::string>(value->second)
                                                           : std::nullopt);
        }
        return values;
    }
};

// A nil answer and an empty array both come back as an empty list. The answer is autoreleased, so
// nothing is released here.
std::vector<std::string> Search(NSSearchPathDirectory directory, NSSearchPathDomainMask domains,
                                BOOL expandTilde = YES)
{
    std::vector<std::string> paths;
    NSArray* answer = NSSearchPathForDirectoriesInDomains(directory, domains, expandTilde);
    for (NSUInteger index = 0; answer != nil && index < answer->count(); ++index)
        paths.push_back(static_cast<NSString*>(answer->objectAtIndex(index))->UTF8String());
    return paths;
}

using Paths = std::vector<std::string>;

struct SearchCase
{
    NSSearchPathDirectory directory;
    NSSearchPathDomainMask domains;
    // Expected paths with MV_PLATFORM_HOME set to /r, and below them those with only HOME set to
    // /h.
    Paths underTestRoot;
    Paths underHome;
};

// When both domains are asked for, the user folder precedes the local one. An empty list marks a
// folder that does not exist in that domain, such as documents in the local one.
const SearchCase kSearches[] = {
    {NSDocumentDirectory, NSUserDomainMask, {"/r/Documents"}, {"/h/Documents"}},
    {NSLibraryDirectory, NSUserDomainMask, {"/r/.config"}, {"/h/.config"}},
    {NSApplicationSupportDirectory, NSUserDomainMask, {"/r/.local/share"}, {"/h/.local/share"}},
    {NSApplicationSupportDirectory, NSLocalDomainMask, {"/r/local"}, {"/etc/xdg"}},
    {NSLibraryDirectory, NSLocalDomainMask, {"/r/local"}, {"/etc/xdg"}},
    {NSApplicationSupportDirectory,
     NSUserDomainMask | NSLocalDomainMask,
     {"/r/.local/share", "/r/local"},
     {"/h/.local/share", "/etc/xdg"}},
    {NSApplicationDirectory, NSLocalDomainMask, {"/r/local"}, {"/usr/local"}},
    {NSDocumentDirectory, NSLocalDomainMask, {}, {}},
    {NSApplicationDirectory, NSUserDomainMask, {}, {}},
};

TEST(NSPathUtilitiesTest, FoldersFollowTheTestRootOrTheHomeFolder)
{
    for (const SearchCase& search : kSearches)
    {
        {
            // XDG_CONFIG_HOME is set here to show that the test root beats it: the library folder
            // stays /r/.config and does not become /x.
            CFolderEnvironment environment{
                {"MV_PLATFORM_HOME", "/r"}, {"HOME", "/h"}, {"XDG_CONFIG_HOME", "/x"}};
            EXPECT_EQ(Search(search.directory, search.domains), search.underTestRoot)
                << "directory " << search.directory << ", domains " << search.domains;
        }
        {
            CFolderEnvironment environment{{"HOME", "/h"}};
            EXPECT_EQ(Search(search.directory, search.domains), search.underHome)
                << "directory " << search.directory << ", domains " << search.domains;
        }
    }
}

TEST(NSPathUtilitiesTest, AbsoluteXDGFoldersWinAndRelativeOnesAreIgnored)
{
    // The relative XDG_CONFIG_HOME falls back to /h/.config. In the list of XDG_CONFIG_DIRS the
    // relative entry is skipped and the first absolute one, /etc/first, is taken alone.
    CFolderEnvironment environment{{"HOME", "/h"},
                                   {"XDG_DOCUMENTS_DIR", "/docs"},
                                   {"XDG_CONFIG_HOME", "relative/config"},
                                   {"XDG_DATA_HOME", "/data"},
                                   {"XDG_CONFIG_DIRS", "relative:/etc/first:/etc/second"}};
    EXPECT_EQ(Search(NSDocumentDirectory, NSUserDomainMask), Paths{"/docs"});
    EXPECT_EQ(Search(NSLibraryDirectory, NSUserDomainMask), Paths{"/h/.config"});
    EXPECT_EQ(Search(NSApplicationSupportDirectory, NSUserDomainMask), Paths{"/data"});
    EXPECT_EQ(Search(NSApplicationSupportDirectory, NSLocalDomainMask), Paths{"/etc/first"});
}

TEST(NSPathUtilitiesTest, WithoutTildeExpansionTheHomeBecomesATilde)
{
    // The second path begins with the same characters as the home folder but goes on within the
    // component, so replacing a mere text prefix would wrongly give "~name/share".
    CFolderEnvironment environment{{"HOME", "/home/user"}, {"XDG_DATA_HOME", "/home/username/share"}};
    EXPECT_EQ(Search(NSDocumentDirectory, NSUserDomainMask, NO), Paths{"~/Documents"});
    EXPECT_EQ(Search(NSApplicationSupportDirectory, NSUserDomainMask, NO), Paths{"/home/username/share"})
        << "only a whole home component is abbreviated";
    EXPECT_EQ(Search(NSLibraryDirectory, NSLocalDomainMask, NO), Paths{"/etc/xdg"});
}

// Only reads the string and leaves its ownership alone, which fits the autoreleased results passed
// in here.
std::string Text(NSString* string)
{
    return string != nil ? string->UTF8String() : "<nil>";
}

TEST(NSPathUtilitiesTest, HomeAndTemporaryFolders)
{
    {
        CFolderEnvironment environment{{"HOME", "/h"}};
        EXPECT_EQ(Text(NSHomeDirectory()), "/h");
        EXPECT_EQ(Text(NSTemporaryDirectory()), "/tmp");
    }
    {
        // TMPDIR is not among kVariables, so it needs a scope of its own.
        Morvane::Tests::CScopedEnvironment temporary({{"TMPDIR", std::string("/var/scratch")}});
        CFolderEnvironment environment{{"HOME", "/h"}};
        EXPECT_EQ(Text(NSTemporaryDirectory()), "/var/scratch");
    }
    CFolderEnvironment environment{{"MV_PLATFORM_HOME", "/r"}, {"HOME", "/h"}};
    EXPECT_EQ(Text(NSHomeDirectory()), "/r");
    EXPECT_EQ(Text(NSTemporaryDirectory()), "/r/tmp");
    World::SetFolderRoot("/set");
    EXPECT_EQ(Text(NSHomeDirectory()), "/set") << "the root World sets wins over the variable";
    EXPECT_EQ(Search(NSDocumentDirectory, NSUserDomainMask), Paths{"/set/Documents"});
    World::Reset();
}

TEST(NSPathUtilitiesTest, LibraryPathsLiveUnderTheFolderRootAndStayLiteralWithoutOne)
{
    // The path as written in the program, and the one expected on disk when the root is /r.
    // Without a root the path must come back unchanged, even where it holds "//" or "..".
    const struct
    {
        const char* path;
        std::string underRoot;
    } cases[] = {
        {"/Library/Audio/Plug-ins/VST", "/r/Library/Audio/Plug-ins/VST"},
        {"/Library/Audio/Plug-Ins/VST3/", "/r/Library/Audio/Plug-Ins/VST3/"},
        {"/Library//a/./b/../c", "/r/Library/a/c"},
        {"/Library/../Library/x", "/r/Library/x"},
        // ".." that leaves /Library, however far, never reaches a real folder through the root.
        {"/Library/../usr/lib/vst", "/Library/../usr/lib/vst"},
        {"/Library/../../../etc", "/Library/../../../etc"},
        {"/Library/..", "/Library/.."},
        {"/Library", "/Library"},
        {"/LibraryX/a", "/LibraryX/a"},
        {"/library/a", "/library/a"},
        {"/Users/x/Library/a", "/Users/x/Library/a"},
        {"Library/a", "Library/a"},
        {"/usr/lib/vst", "/usr/lib/vst"},
        {"", ""},
    };
    for (const auto& item : cases)
    {
        {
            // The slash at the end of the root must not be doubled in the result. For
            // "/Library//a/./b/../c" the empty and "." parts vanish and "b/.." cancels out, which
            // leaves /r/Library/a/c.
            CFolderEnvironment environment{{"MV_PLATFORM_HOME", "/r/"}, {"HOME", "/h"}};
            EXPECT_EQ(PathOnDisk(item.path), item.underRoot) << item.path;
        }
        {
            CFolderEnvironment environment{{"HOME", "/h"}};
            EXPECT_EQ(PathOnDisk(item.path), item.path) << item.path << " without a folder root";
        }
    }
    EXPECT_EQ(PathOnDisk(nullptr), "");
    World::SetFolderRoot("/set");
    EXPECT_EQ(PathOnDisk("/Library/Audio"), "/set/Library/Audio");
    // An empty root is a value that has been set, not the absence of one, so it switches the
    // mapping off even though the variable below names a folder.
    World::SetFolderRoot("");
    {
        CFolderEnvironment environment{{"MV_PLATFORM_HOME", "/r"}};
        EXPECT_EQ(PathOnDisk("/Library/Audio"), "/Library/Audio") << "an empty root set by World wins";
    }
    World::Reset();
}

TEST(NSPathUtilitiesTest, TheAnswerIsAutoreleased)
{
    NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
    // The mark is taken after the pool is made, so the pool is not counted among the new objects.
    // Draining it must then free everything the search created.
    const std::uint64_t mark = World::ObjectMark();
    NSArray* answer = NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, YES);
    EXPECT_EQ(answer->retainCount(), 1u);
    EXPECT_FALSE(World::ObjectsMadeSince(mark).empty());
    pool->drain();
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty());
}

} // namespace
