/*
 * One CVST3StateData object takes a full stream, a snapshot and a partial stream in turn, so each
 * check depends on what the calls before it left behind. Results are read back by serializing into
 * a fresh CMemDataObject and decoding that into a CVST3StateRecord for comparison.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3StateData.h"

#include "Audio/PluginHost/VST3Host/VST3SlotFixture.h"

#include <gtest/gtest.h>

namespace Morvane::Tests
{
namespace
{

using Audio::VST3Host::CVST3StateData;
using Serialization::CMemDataObject;

CVST3StateRecord Kept(const CVST3StateData& data)
{
    CMemDataObject written;
    EXPECT_TRUE(data.Serialize(written));
    CVST3StateRecord record;
    record.DeSerialize(written);
    return record;
}

TEST(CVST3StateDataTest, KeepsExactlyTheStateKeysOfTheLastCompleteStream)
{
    CVST3StateData data;
    CMemDataObject full;
    ModuleState(0.5).WriteTo(full);
    full.WriteInt("foreign", 7);
    EXPECT_TRUE(data.DeSerialize(full));
    EXPECT_EQ(Kept(data), ModuleState(0.5));
    CMemDataObject written;
    data.Serialize(written);
    std::int32_t foreign = 0;
    EXPECT_FALSE(written.ReadInt("foreign", foreign)) << "only the state record's keys are kept";

    // A snapshot may lack keys: the kept ones stay.
    CMemDataObject snapshot;
    snapshot.WriteBool("bypassed", false);
    // The CIncrementalView wrapper makes this call merge: only bypassed changes. The same call on
    // a bare CMemDataObject replaces everything kept.
    EXPECT_TRUE(data.DeSerialize(CIncrementalView(snapshot)));
    CVST3StateRecord expected = ModuleState(0.5);
    expected.bypassed = false;
    EXPECT_EQ(Kept(data), expected);

    // A complete stream without the chunks leaves none of the old ones, and reads false.
    CMemDataObject partial;
    partial.WriteInt("version", 1);
    partial.WriteBool("bypassed", true);
    EXPECT_FALSE(data.DeSerialize(partial));
    CVST3StateRecord versionOnly;
    versionOnly.version = 1;
    versionOnly.bypassed = true;
    EXPECT_EQ(Kept(data), versionOnly);

    const CVST3StateData copy(data);
    // Reloading the source after the copy was taken would change the copy too if the two shared
    // storage.
    EXPECT_TRUE(data.DeSerialize(full));
    EXPECT_EQ(Kept(copy), versionOnly) << "a copy shares nothing with its source";
}

} // namespace
} // namespace Morvane::Tests
