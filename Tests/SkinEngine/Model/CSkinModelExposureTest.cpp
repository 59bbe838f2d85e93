/*
 * Checks the filter that decides which ids a model exposes. An added id also admits every
 * container on the way to it, and a trailing ".*" admits whatever lies below. ForEachId hands the
 * stored ids to another exposure with a leading container cut off or renamed, so the cases first
 * record what is handed over and then pass it to a real filter.
 */
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Morvane::AppEngine::CSkinModelExposure;
using Morvane::AppEngine::ISkinModelExposure;

namespace
{

// Records every id handed to it, as the parent model's filter would receive them.
class CRecordingExposure : public ISkinModelExposure
{
public:
    void AddId(const char* id) override { m_Ids.insert(id); }
    bool IsExposed(const char*) const override { return false; }
    void ForEachId(ISkinModelExposure*, const char*, const char*) const override {}

    // A set ignores order and repeats, so the comparisons depend only on which ids arrive.
    std::set<std::string> m_Ids;
};

struct ExposureCase
{
    std::vector<const char*> added;
    std::vector<const char*> accepted;
    std::vector<const char*> rejected;
};

} // namespace

TEST(CSkinModelExposure, AcceptsPrefixesContainersAndPatternsCaseSensitively)
{
    // A bracket ends a container name just as a dot does, so "items[3].value" admits "items" and
    // "items[3]", but not the sibling "items[2]".
    const ExposureCase cases[] = {
        {{"a.b.c"}, {"a", "a.b", "a.b.c"}, {"a.b.c.d", "b", "A.b", "a.b.", "a.c"}},
        {{"items[3].value"}, {"items", "items[3]", "items[3].value"}, {"items[3]x", "items[2]"}},
        // The exact id window.loaded is one of the prefixes; the pattern takes everything below it.
        {{"window.loaded.*"},
         {"window", "window.loaded", "window.loaded.x.y", "window.loaded.x"},
         {"window.loadedx", "Window.loaded.x", "window.load"}},
        {{"", nullptr}, {}, {"", "a", nullptr}},
        // Empty pieces count: "a." is the prefix before the second dot.
        {{"a..b"}, {"a", "a.", "a..b"}, {"a.b"}},
    };
    for (const ExposureCase& testCase : cases)
    {
        CSkinModelExposure exposure;
        for (const char* id : testCase.added)
        {
            exposure.AddId(id);
        }
        for (const char* id : testCase.accepted)
        {
            EXPECT_TRUE(exposure.IsExposed(id)) << id;
        }
        for (const char* id : testCase.rejected)
        {
            // One rejected id is null, and a null character pointer must not be streamed.
            EXPECT_FALSE(exposure.IsExposed(id)) << (id != nullptr ? id : "null");
        }
    }
}

TEST(CSkinModelExposure, KeepsItsOwnCopiesAndForgetsThemWhenCleared)
{
    CSkinModelExposure exposure;
    {
        std::string id = "gain.max";
        exposure.AddId(id.c_str());
        // The text is overwritten with the same length and then destroyed, so an exposure that had
        // kept the pointer would no longer find "gain.max".
        id.assign("xxxx.xxx");
    }
    EXPECT_TRUE(exposure.IsExposed("gain.max"));
    exposure.Clear();
    EXPECT_FALSE(exposure.IsExposed("gain"));
    EXPECT_FALSE(exposure.IsExposed("gain.max"));
}

TEST(CSkinModelExposure, ForEachIdCutsThePrefixOrReplacesIt)
{
    CSkinModelExposure exposure;
    exposure.AddId("outer.gain");
    exposure.AddId("outergain");
    exposure.AddId("other.x");
    exposure.AddId("outer.meter.*");

    CRecordingExposure lifted;
    // Only ids that go on with a dot after "outer" are cut: "outer.gain" becomes "gain", while
    // "outer" and "outergain" pass unchanged.
    exposure.ForEachId(&lifted, "outer", nullptr);
    EXPECT_EQ(lifted.m_Ids, (std::set<std::string>{"outer", "gain", "outergain", "other", "other.x", "meter",
                                                    "meter.*"}));

    CRecordingExposure renamed;
    exposure.ForEachId(&renamed, "outer", "inner");
    EXPECT_EQ(renamed.m_Ids, (std::set<std::string>{"outer", "inner.gain", "outergain", "other", "other.x",
                                                     "inner.meter", "inner.meter.*"}));

    // The target's own AddId adds the prefixes again.
    CSkinModelExposure parent;
    exposure.ForEachId(&parent, "outer", nullptr);
    // The pattern survives the cut as "meter.*", so it still admits ids at any depth.
    EXPECT_TRUE(parent.IsExposed("meter.a.b"));
    EXPECT_TRUE(parent.IsExposed("gain"));
    EXPECT_FALSE(parent.IsExposed("outer.gain"));

    // Lifting into itself neither loops nor loses what it had.
    exposure.ForEachId(&exposure, "outer", "inner");
    EXPECT_TRUE(exposure.IsExposed("outer.gain"));
    EXPECT_TRUE(exposure.IsExposed("inner.gain"));
}
