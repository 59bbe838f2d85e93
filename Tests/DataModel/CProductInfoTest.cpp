/*
 * Checks how the product and package descriptions store, copy and announce their texts. The
 * product tests separate null from empty texts, a stored short name from the fallback to the name,
 * and setters that fire only on a change from those that fire on each call. CopyFrom runs through
 * these setters, so its event count follows from their rules.
 */
#include "Morvane/DataModel/CProductInfo.h"
#include "Morvane/DataModel/CPackageInfo.h"

#include "Support/FakeMetadata.h"
#include "Support/FunctionCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvane::Audio::Plugin::CPackageInfo;
using Morvane::DataModel::Objects::CProductInfo;
using Morvane::DataModel::Objects::IConstProductInfo;
using Morvane::Tests::CFunctionCommand;

namespace
{

TEST(ProductInfo, ShortNameFallsBackToTheName)
{
    CProductInfo product("Quendrix Audio", "Phaser", "3.0.1", nullptr, "A phaser");
    EXPECT_STREQ("Phaser", product.GetShortName());
    EXPECT_STREQ("A phaser", product.GetComment());
    EXPECT_STREQ("3.0.1", product.GetVersion());
    EXPECT_EQ(nullptr, product.GetCopyright());

    // Copies read the short name through GetShortName and so store the name.
    CProductInfo copy(product);
    CProductInfo fromInterface(static_cast<const IConstProductInfo&>(product));
    // Renaming the source separates the two cases: its short name is looked up on each read and
    // follows, while the copies hold "Phaser" as a text of their own.
    product.SetName("Renamed");
    EXPECT_STREQ("Renamed", product.GetShortName());
    EXPECT_STREQ("Phaser", copy.GetShortName());
    EXPECT_STREQ("Phaser", fromInterface.GetShortName());
    EXPECT_EQ(nullptr, copy.GetCopyright());
    EXPECT_STREQ("3.0.1", fromInterface.GetVersion());

    product.SetShortName("Ph");
    EXPECT_STREQ("Ph", product.GetShortName());
}

TEST(ProductInfo, NullTextsStayNullAndEmptyTextsStayEmpty)
{
    CProductInfo product(nullptr, nullptr, nullptr, nullptr, nullptr);
    // A null maker reads as an empty text, but a null version stays null, so callers of GetVersion
    // must be ready for null.
    EXPECT_STREQ("", product.GetMaker());
    EXPECT_EQ(nullptr, product.GetVersion());
    CProductInfo empty("", "", "", "", "");
    EXPECT_STREQ("", empty.GetVersion());
    EXPECT_STREQ("", empty.GetCopyright());
    empty.SetVersion(nullptr);
    EXPECT_EQ(nullptr, empty.GetVersion());
}

TEST(ProductInfo, MakerFiresOnChangeAndVersionAlways)
{
    CProductInfo product("Maker", "Phaser", "1", "(c)", "");
    CFunctionCommand listener([] {});
    product.GetChangedEvent().Connect(&listener);
    product.SetMaker("Maker");
    // The comparison is with the stored short name, which is empty, not with the "Phaser" that
    // GetShortName would return; so nothing fires.
    product.SetShortName("");
    EXPECT_EQ(0, listener.GetRunCount());
    product.SetVersion("1");
    product.SetCopyright("(c)");
    EXPECT_EQ(2, listener.GetRunCount());
    // The argument may point into the product's own text, so the setter must not give up the old
    // text before it has read the new one.
    product.SetVersion(product.GetVersion());
    EXPECT_STREQ("1", product.GetVersion());
}

TEST(ProductInfo, CopyFromFiresOncePerFiringSetterThenOnceMore)
{
    Morvane::Tests::CFakeMetadata metadata(4);
    CProductInfo source("Other maker", "Other", "2", "(c) 2", "Other description");
    source.SetMetadata(&metadata);
    source.SetShortName("Oth");

    CProductInfo product("Maker", "Phaser", "1", "(c)", "");
    std::vector<std::string> seen;
    // Reads the product during the copy, so each entry shows which texts had already arrived when
    // that event fired.
    CFunctionCommand listener(
        [&] { seen.push_back(std::string(product.GetMaker()) + "|" + product.GetShortName()); });
    product.GetChangedEvent().Connect(&listener);

    product.CopyFrom(source);
    // comment, copyright, name, short name, version, maker, final notification
    ASSERT_EQ(7u, seen.size());
    EXPECT_EQ("Maker|Oth", seen[3]);
    EXPECT_EQ("Other maker|Oth", seen[5]);
    EXPECT_STREQ("(c) 2", product.GetCopyright());
    EXPECT_EQ(4, Morvane::Tests::MetadataTag(product.GetMetadata()));

    // The same texts again: maker and short name stay quiet.
    product.CopyFrom(source);
    EXPECT_EQ(12u, seen.size());

    product.CopyFrom(product);
    EXPECT_STREQ("2", product.GetVersion());
    EXPECT_STREQ("(c) 2", product.GetCopyright());
}

TEST(PackageInfo, CopiesItsThreeTexts)
{
    CPackageInfo package("Quendrix Audio", "Quendrix's Phaser 3", "Stereo");
    CPackageInfo empty(nullptr, nullptr, nullptr);
    EXPECT_STREQ("", empty.GetMakerName());
    EXPECT_STREQ("", empty.GetPackageName());
    EXPECT_STREQ("", empty.GetVariantName());

    // The cast selects assignment from the interface instead of the class's own copy assignment.
    empty = static_cast<const Morvane::Audio::Plugin::IPackageInfo&>(package);
    EXPECT_STREQ("Quendrix Audio", empty.GetMakerName());
    EXPECT_STREQ("Quendrix's Phaser 3", empty.GetPackageName());
    EXPECT_STREQ("Stereo", empty.GetVariantName());
    empty.CopyFrom(empty);
    EXPECT_STREQ("Stereo", empty.GetVariantName());
}

} // namespace
