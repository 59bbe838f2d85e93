// The layout elements, the cell, layout and child layout attributes, the placement of widgets, their
// base attributes and the SKIN root attachment, through small skins of the tests' own.

#include "SkinEngine/SkinLayoutFixture.h"
#include "SkinEngine/RecordingOpenWidget.h"
#include "Support/FunctionCommand.h"
#include "Support/TestPaths.h"

#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using namespace SkinLayoutTestSupport;

// Layout elements.

TEST_F(SkinLayoutTest, RowsColumnsAndStacksPlaceTheirWidgetsOnThePixels)
{
    // The swatches share a height of 50 but are 100 and 50 wide, so the place where red turns to
    // blue tells the arrangements apart: a row puts blue at x 100 to 149, a stack or a column
    // centres it at x 25 to 74.
    const char* pair = "<SWATCH color=\"#FF0000\" width=\"100\" height=\"50\"/>"
                       "<SWATCH color=\"#0000FF\" width=\"50\" height=\"50\"/>";
    // Side by side.
    ASSERT_TRUE(Load(std::string("<SKIN><ROW>") + pair + "</ROW></SKIN>")) << ::testing::PrintToString(Errors());
    // Red must end at x 99 and blue start at x 100, so both sides of the seam are probed. x 155
    // lies past the content of 150 pixels and shows that blue stops there.
    EXPECT_EQ(kRed, Pixel(5, 25));
    EXPECT_EQ(kRed, Pixel(99, 49));
    EXPECT_EQ(kBlue, Pixel(100, 0));
    EXPECT_EQ(kBlue, Pixel(149, 25));
    EXPECT_NE(kBlue, Pixel(155, 25));
    Unload();

    // The lower-case word on a CELL gives the same arrangement as the ROW element. x 120 can be
    // blue in a row alone, since a stack or a column would end blue at x 74.
    ASSERT_TRUE(Load(std::string("<SKIN><CELL layout_type=\"row\">") + pair + "</CELL></SKIN>"));
    EXPECT_EQ(kBlue, Pixel(120, 25));
    Unload();

    // Stacked: the second over the first, centred.
    ASSERT_TRUE(Load(std::string("<SKIN><CELL layout_type=\"layer_stack\">") + pair + "</CELL></SKIN>"));
    // Blue is centred over red at (100 - 50) / 2 = 25, so it covers x 25 to 74 and leaves red
    // visible on both sides, at 10 and at 90.
    EXPECT_EQ(kRed, Pixel(10, 25));
    EXPECT_EQ(kBlue, Pixel(50, 25));
    EXPECT_EQ(kRed, Pixel(90, 25));
    Unload();

    // A column for any other type, for none and for COLUMN; the narrower one centred.
    for (const char* open : {"<CELL layout_type=\"Row\">", "<CELL>", "<COLUMN>"})
    {
        // The end tag has to match the start tag or the XML is malformed. The texts are compared
        // with strcmp because equal string literals need not share one address.
        const char* close = std::strcmp(open, "<COLUMN>") == 0 ? "</COLUMN>" : "</CELL>";
        // "Row" with a capital is not the word "row", so this cell falls back to the column like a
        // cell without a layout type.
        ASSERT_TRUE(Load(std::string("<SKIN>") + open + pair + close + "</SKIN>")) << open;
        // In a column blue lies at y 50 to 99 and, centred, at x 25 to 74. That makes (50, 75)
        // blue, while (10, 75) is beside the narrower swatch.
        EXPECT_EQ(kRed, Pixel(10, 25)) << open;
        EXPECT_EQ(kBlue, Pixel(50, 75)) << open;
        EXPECT_NE(kBlue, Pixel(10, 75)) << open;
        Unload();
    }

    ASSERT_TRUE(Load(std::string("<SKIN><LAYER_STACK>") + pair + "</LAYER_STACK></SKIN>"));
    // The point (50, 25) separates the three arrangements: it is red in a row, where blue starts
    // at x 100, and red in a column, where blue starts at y 50.
    EXPECT_EQ(kBlue, Pixel(50, 25));
}

TEST_F(SkinLayoutTest, ARowWithAWidthIsThatWideAndAsHighAsItsContent)
{
    // The names in the second argument are the ones the skin counts as referenced. Without them
    // neither r.width nor r.height would be published and the lookups below would return null.
    ASSERT_TRUE(Load("<SKIN><ROW id=\"r\" width=\"100\"><SWATCH width=\"40\" height=\"30\"/></ROW></SKIN>",
                     {"r.width", "r.height"}))
        << ::testing::PrintToString(Errors());
    // An ASSERT rather than an EXPECT, because the next line dereferences the result: the test
    // ends here instead of crashing when the value was not published.
    ASSERT_NE(nullptr, Param("r.width"));
    EXPECT_EQ(100.0, Param("r.width")->GetValue());
    EXPECT_EQ(30.0, Param("r.height")->GetValue());
    // The 40 pixel swatch is centred in the 100 pixel row and covers x 30 to 69, so x 10 shows the
    // background. The height was not given and comes from the swatch, so the background has ended
    // at y 35, below the 30 pixels of the row.
    EXPECT_EQ(kGrey, Pixel(10, 15));
    EXPECT_NE(kGrey, Pixel(10, 35));
}

TEST_F(SkinLayoutTest, TableSpacingDefaultsToTheCommonSpacingInEachDirection)
{
    // Builds the same table around different attributes. The second row has a single cell, so
    // green stands under red in the first column and shows the vertical gap, while blue beside red
    // shows the horizontal one.
    const auto table = [](const char* spacing)
    {
        return std::string("<SKIN><TABLE ") + spacing +
               "><TABLE_ROW><SWATCH color=\"#FF0000\" width=\"10\" height=\"10\"/>"
               "<SWATCH color=\"#0000FF\" width=\"10\" height=\"10\"/></TABLE_ROW>"
               "<TABLE_ROW><SWATCH color=\"#00FF00\" width=\"10\" height=\"10\"/></TABLE_ROW></TABLE></SKIN>";
    };
    ASSERT_TRUE(Load(table("spacing=\"4\""))) << ::testing::PrintToString(Errors());
    // Cells of 10 pixels with a gap of 4 put the first column at 0 to 9, the gap at 10 to 13 and
    // the second column at 14. The rows follow the same sums, which is why green is looked for at
    // y 14.
    EXPECT_EQ(kRed, Pixel(9, 9));
    EXPECT_EQ(kGrey, Pixel(12, 5));
    EXPECT_EQ(kBlue, Pixel(14, 5));
    EXPECT_EQ(kGrey, Pixel(5, 12));
    EXPECT_EQ(kGreen, Pixel(5, 14));
    Unload();

    ASSERT_TRUE(Load(table("spacing=\"4\" h_spacing=\"0\"")));
    // h_spacing replaces the common spacing in its own direction alone: the columns now touch,
    // with blue at x 10, while the rows keep the gap of 4 and green stays at y 14.
    EXPECT_EQ(kBlue, Pixel(10, 5));
    EXPECT_EQ(kGreen, Pixel(5, 14));
    Unload();

    // Its cell attributes fail, logging the formula error; the table itself still succeeds, while a
    // group cell with the same attribute fails.
    ASSERT_TRUE(Load(table("scaling=\"abc\"")));
    EXPECT_FALSE(Errors().empty());
    Unload();
    EXPECT_FALSE(Load("<SKIN><CELL scaling=\"abc\"/></SKIN>"));
}

TEST_F(SkinLayoutTest, TableRowHeightsArePercentagesOrPixels)
{
    // The table's height of 200 is the base for a percentage in the first row. The probe stands in
    // that row to record the cell it was built in, which gives the test access to the table.
    const auto rows = [](const char* height)
    {
        return std::string("<SKIN><TABLE height=\"200\"><TABLE_ROW height=\"") + height +
               "\"><PROBE/><SWATCH width=\"10\" height=\"10\"/></TABLE_ROW>"
               "<TABLE_ROW><SWATCH width=\"10\" height=\"20\"/></TABLE_ROW></TABLE></SKIN>";
    };
    // The height as the skin writes it, and the height in pixels that the table should then hold
    // for its first row.
    struct SCase
    {
        const char* m_Height;
        int m_First;
    };
    // A fraction of the table's height, a height in pixels, and for a lone "%" the content's height.
    for (const SCase& row : {SCase{"50%", 100}, SCase{"50", 50}, SCase{"%", 10}})
    {
        // With a table 200 high, "50%" becomes the fraction 0.5 and so 100 pixels, and "50" is
        // taken as 50 pixels. The lone "%" has no number in front of it, so the 10 pixel swatch
        // decides.
        ASSERT_TRUE(Load(rows(row.m_Height))) << row.m_Height << ::testing::PrintToString(Errors());
        ASSERT_EQ(1u, m_Probes.size());
        // A TABLE_ROW makes no cell of its own, so the current cell inside it is the table. The
        // cast gives null if the probe stood in a cell of another kind, which the next line
        // catches.
        auto* table = dynamic_cast<Layout::CTableLayoutCell*>(m_Probes[0].m_Cell);
        ASSERT_NE(nullptr, table);
        // The number of rows is asserted before the first one is indexed, because reading an
        // element of an empty vector would be undefined.
        ASSERT_EQ(2u, table->GetRowHeights().size());
        EXPECT_EQ(row.m_First, table->GetRowHeights()[0]) << row.m_Height;
        Unload();
    }
}

TEST_F(SkinLayoutTest, ATableRowOutsideATableFailsAndItsChildrenAreStillPlaced)
{
    // The failure of one element makes the whole load return false, but the build goes on. The
    // children of the misplaced TABLE_ROW land in the surrounding ROW, red at x 0 to 19 and blue
    // at 20 to 39.
    EXPECT_FALSE(Load("<SKIN><ROW><TABLE_ROW><SWATCH color=\"#FF0000\" width=\"20\" height=\"20\"/></TABLE_ROW>"
                      "<SWATCH color=\"#0000FF\" width=\"20\" height=\"20\"/></ROW></SKIN>"));
    EXPECT_EQ(1, CountOf(Errors(), "Cannot TABLE_ROW element outside a TABLE element."));
    EXPECT_EQ(kRed, Pixel(10, 10));
    EXPECT_EQ(kBlue, Pixel(30, 10));
}

TEST_F(SkinLayoutTest, ACellThatATableWithoutRowsRefusesStaysWithTheSkin)
{
    // The table takes no cell before its first row; the swatch's cell is kept by the skin, which
    // deletes it at unload (the leak check sees it go), and the widget is still placed.
    ASSERT_TRUE(Load("<SKIN><TABLE><SWATCH id=\"s\" color=\"#FF0000\" width=\"20\" height=\"20\"/></TABLE></SKIN>"))
        << ::testing::PrintToString(Errors());
    // A refused cell does not cost the widget its parent: the swatch still hangs under the root
    // widget, although no layout places it within the table.
    EXPECT_EQ(m_Root, m_Swatches["s"]->GetParent());
    // The root cell, the table (a child of the root cell) and the refused cell.
    EXPECT_EQ(3u, m_SkinUI.m_Detachables.size());
}

TEST_F(SkinLayoutTest, LoadFontRegistersTheFileAndTheSkinRemembersThePath)
{
    // The test works on a copy of a real font in the fixture's folder. copy_file without options
    // throws when the target exists, so the chosen name has to be free.
    const std::string font = FolderRoot() + "/SkinFont.ttf";
    std::filesystem::copy_file(MvPlatform::World::Fonts().faces.front(), font);
    ASSERT_TRUE(Load("<SKIN><LOAD_FONT file=\"" + font + "\"/></SKIN>")) << ::testing::PrintToString(Errors());
    // Two lists are compared: the paths the skin remembers for itself and the fonts registered
    // with the platform. They must hold the same unchanged path, since the unload has to find the
    // registration again.
    EXPECT_EQ(std::vector<std::string>{font}, m_SkinUI.m_FontFiles);
    EXPECT_EQ(std::vector<std::string>{font}, MvPlatform::World::Fonts().applicationFonts);
    // The unload takes its registration back.
    Unload();
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());

    EXPECT_FALSE(Load("<SKIN><LOAD_FONT/></SKIN>"));
    EXPECT_EQ(1, CountOf(Errors(), "Cannot load font. \"file\" attribute missing."));
    // Without a file attribute there is no path to remember, so the list stays empty, unlike the
    // case below, where a path was given but could not be loaded.
    EXPECT_TRUE(m_SkinUI.m_FontFiles.empty());
    Unload();

    const std::string missing = FolderRoot() + "/Missing.ttf";
    EXPECT_FALSE(Load("<SKIN><LOAD_FONT file=\"" + missing + "\"/></SKIN>"));
    EXPECT_EQ(1, CountOf(Errors(), "Could not load font " + missing));
    // The path is remembered although the font could not be loaded, so an entry in this list tells
    // that a load was tried and not that it succeeded.
    EXPECT_EQ(std::vector<std::string>{missing}, m_SkinUI.m_FontFiles);
}

TEST_F(SkinLayoutTest, TwoSkinsOnOneFontKeepItUntilTheLastGoes)
{
    // Both skins have to name the identical path, since the test is about one registration shared
    // between them.
    const std::string font = FolderRoot() + "/Shared.ttf";
    std::filesystem::copy_file(MvPlatform::World::Fonts().faces.front(), font);
    const std::string skin = "<SKIN><LOAD_FONT file=\"" + font + "\"/></SKIN>";
    ASSERT_TRUE(Load(skin));
    {
        // The second skin has its own UI, widget, parser and factory, and the block ends its life.
        // Locals are destroyed in reverse order, so the factory goes first, while the objects it
        // was given pointers to still exist.
        CFakeSkinUI otherUI{&m_Log};
        CRecordingSkinWidget otherWidget{otherUI};
        CSkinParser otherParser{&m_Log};
        CSkinUIFactory other{&m_Log, &otherParser, &otherWidget, nullptr};
        ASSERT_TRUE(other.LoadSkinString(skin.c_str(), nullptr));
        // Two skins have loaded the font, yet the platform lists it once. Were it listed twice, or
        // dropped with the first skin that goes, one of the two checks after the block would fail.
        EXPECT_EQ(std::vector<std::string>{font}, MvPlatform::World::Fonts().applicationFonts);
    }
    // The other skin went: this one still has its font.
    EXPECT_EQ(std::vector<std::string>{font}, MvPlatform::World::Fonts().applicationFonts);
    Unload();
    EXPECT_TRUE(MvPlatform::World::Fonts().applicationFonts.empty());
}

TEST_F(SkinLayoutTest, AWidgetPublishesItsVisibilityOnlyWhenReferenced)
{
    // One skin text serves both loads, so the list of referenced names is the single difference
    // between finding s.visible and not finding it.
    const char* skin = "<SKIN><ROW><SWATCH id=\"s\" color=\"#FF0000\" width=\"20\" height=\"20\"/></ROW></SKIN>";
    ASSERT_TRUE(Load(skin));
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("s.visible"));
    Unload();

    ASSERT_TRUE(Load(skin, {"s.visible"})) << ::testing::PrintToString(Errors());
    ModelDynamicObjects::Param* visible = Param("s.visible");
    ASSERT_NE(nullptr, visible);
    EXPECT_STREQ("s.visible", visible->GetInfo().GetName());
    EXPECT_EQ(1.0, visible->GetValue());
    EXPECT_EQ("Show", ValueText(*visible));
    EXPECT_EQ(kRed, Pixel(10, 10));
    // Writing the published value acts on the widget at once: the text, the widget's own state and
    // the drawn pixel are all checked after this one write, without loading the skin again.
    visible->SetValue(0.0);
    EXPECT_EQ("Hide", ValueText(*visible));
    EXPECT_FALSE(m_Swatches["s"]->IsShown());
    EXPECT_NE(kRed, Pixel(10, 10));
}

// Cell and widget attributes.

TEST_F(SkinLayoutTest, WithoutAnIdNothingIsPublishedButEverySettingApplies)
{
    // The names with a leading dot are what joining a missing identifier to a suffix would give.
    // They are passed as referenced, so a lookup that finds nothing must be due to the missing
    // identifier and not to a missing reference.
    for (const char* id : {"", " id=\"\""})
    {
        ASSERT_TRUE(Load(std::string("<SKIN><ROW width=\"100\" internal_h_align=\"left\"><SWATCH") + id +
                             " h_offset=\"10\" color=\"#FF0000\" width=\"20\" height=\"20\"/></ROW></SKIN>",
                         {".width", ".h_offset", ".visible"}));
        for (const char* published : {".width", ".h_offset", ".visible", "width", "visible"})
        {
            EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find(published)) << id << published;
        }
        // Aligned left and moved by 10, the 20 pixel swatch covers x 10 to 29. Without the offset
        // it would cover 0 to 19, and centred in the 100 pixels 40 to 59; in both cases x 25 would
        // not be red.
        EXPECT_EQ(kGrey, Pixel(5, 10)) << id;
        EXPECT_EQ(kRed, Pixel(25, 10)) << id;
        Unload();
    }
    // The width and the height are each published only when referenced.
    ASSERT_TRUE(Load("<SKIN><ROW id=\"r\"><SWATCH width=\"20\" height=\"20\"/></ROW></SKIN>", {"r.height"}));
    // Only r.height was named as referenced, so the width of the same cell stays unpublished: the
    // two are decided one by one and not as a pair.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("r.width"));
    ASSERT_NE(nullptr, Param("r.height"));
    EXPECT_EQ(20.0, Param("r.height")->GetValue());
}

TEST_F(SkinLayoutTest, ChildOptionsPercentagesAlignmentsAndDisplay)
{
    // Half the parent's width; then a width of its own; a lone "%" sets nothing.
    ASSERT_TRUE(Load("<SKIN><ROW width=\"200\" height=\"20\"><SWATCH color=\"#FF0000\" width=\"50%\" height=\"20\"/>"
                     "</ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    // Half of 200 is 100, and centred in the row that is x 50 to 149. The probes sit just inside
    // both edges and just outside the right one.
    EXPECT_EQ(kRed, Pixel(51, 10));
    EXPECT_EQ(kRed, Pixel(149, 10));
    EXPECT_EQ(kGrey, Pixel(151, 10));
    Unload();

    // The same object goes through both reads below, so a height still at -1 after the second one
    // shows that neither "%" nor "x%" wrote to it.
    Layout::CLayoutOptions options;
    EXPECT_TRUE(ReadChildLayoutOptions(Handler().GetContext(), &options,
                                       Attributes({{"width", "50"}, {"height", "%"}})));
    // The options take percentages alone. The plain "50" is accepted without a failure but leaves
    // the width at -1, the value that stands for not set.
    EXPECT_EQ(-1.0f, options.GetWidth());
    EXPECT_EQ(-1.0f, options.GetHeight());
    EXPECT_TRUE(ReadChildLayoutOptions(Handler().GetContext(), &options,
                                       Attributes({{"width", "25%"}, {"height", "x%"}})));
    // A percentage is stored as a fraction of the parent: 25% becomes 0.25.
    EXPECT_FLOAT_EQ(0.25f, options.GetWidth());
    EXPECT_EQ(-1.0f, options.GetHeight());

    // The alignment words are matched by case, so "Left" here and "Top" below are unknown words
    // and give the centre, just as "middle" does.
    for (const char* align : {"center", "Left", "middle", ""})
    {
        Layout::CLayoutOptions centred;
        ReadChildLayoutOptions(Handler().GetContext(), &centred,
                               Attributes({{"h_align", align}, {"v_align", "Top"}}));
        EXPECT_EQ(Core::Align::kHCenter, centred.GetHAlign()) << align;
        EXPECT_EQ(Core::Align::kVCenter, centred.GetVAlign()) << align;
    }
    Layout::CLayoutOptions placed;
    ReadChildLayoutOptions(Handler().GetContext(), &placed,
                           Attributes({{"h_align", "right"}, {"v_align", "bottom"}, {"h_position", "7"}}));
    EXPECT_EQ(Core::Align::kRight, placed.GetHAlign());
    EXPECT_EQ(Core::Align::kBottom, placed.GetVAlign());
    EXPECT_EQ(7, placed.GetHPosition());
    // No options (a cell no parent took): nothing to read, and no failure.
    EXPECT_TRUE(ReadChildLayoutOptions(Handler().GetContext(), nullptr, Attributes({{"h_align", "left"}})));

    // Only the exact lower-case "false" hides a cell; "no" and "FALSE" leave it displayed. A new
    // cell is made for each word, so a hidden one cannot influence the next case.
    for (const auto& [text, shown] : {std::pair{"false", false}, std::pair{"no", true}, std::pair{"FALSE", true}})
    {
        Layout::CGroupLayoutCell cell(-1, -1, 0, 0, 0, Layout::kVertical);
        EXPECT_TRUE(ReadCellAttributes(Handler().GetContext(), cell, Attributes({{"display", text}})));
        EXPECT_EQ(shown, cell.GetDisplay()) << text;
    }
    // A cell hidden from the layout takes no room.
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH color=\"#FF0000\" width=\"20\" height=\"20\" display=\"false\"/>"
                     "<SWATCH color=\"#0000FF\" width=\"20\" height=\"20\"/></ROW></SKIN>"));
    // If the hidden red swatch still took its 20 pixels, blue would start at x 20. Finding blue at
    // x 10 shows that it moved up to the left edge.
    EXPECT_EQ(kBlue, Pixel(10, 10));
}

TEST_F(SkinLayoutTest, ScalingEvaluatesFormulasAndAnInvalidOneSuppressesThePublications)
{
    Layout::CGroupLayoutCell cell(-1, -1, 0, 0, 0, Layout::kVertical);
    EXPECT_TRUE(ReadCellAttributes(Handler().GetContext(), cell, Attributes({{"scaling", "2*3"}})));
    EXPECT_DOUBLE_EQ(6.0, cell.GetScaling());

    // The names are referenced beforehand, so that their absence at the end can be put down to the
    // failed formula.
    Referenced().AddId("c.h_margin");
    Referenced().AddId("c.width");
    // Errors from earlier steps would satisfy the check for a logged error below, so the log is
    // emptied first.
    m_Log.Clear();
    Layout::CGroupLayoutCell invalid(-1, -1, 0, 0, 0, Layout::kVertical);
    // Starting from 3 makes the outcome readable: a scaling of 1 after the failed read means it
    // was reset, whereas an untouched one would still be 3.
    invalid.SetScaling(3.0);
    EXPECT_FALSE(ReadCellAttributes(Handler().GetContext(), invalid,
                                    Attributes({{"id", "c"}, {"scaling", "abc"}, {"h_offset", "4"}})));
    EXPECT_FALSE(Errors().empty());
    EXPECT_DOUBLE_EQ(1.0, invalid.GetScaling());
    // The failed scaling does not end the reading of the settings: the offset of 4 from the same
    // attributes is applied, and it is the publications that are dropped.
    EXPECT_EQ(4, invalid.GetOffset().GetDx());
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("c.h_margin"));
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("c.width"));
}

TEST_F(SkinLayoutTest, TheMinimumWinsOverTheMaximumAndNeitherIsScaled)
{
    Layout::CGroupLayoutCell cell(-1, -1, 0, 0, 0, Layout::kVertical);
    EXPECT_TRUE(ReadCellAttributes(
        Handler().GetContext(), cell,
        Attributes({{"min_width", "300"}, {"max_width", "200"}, {"max_height", "40"}, {"scaling", "2"}})));
    // Both limits are stored as written, even though the minimum exceeds the maximum, and the
    // scaling of 2 does not turn 300 into 600. The -1 stands for the minimum height that was not
    // given.
    EXPECT_EQ(C2DSize(300, -1), cell.GetMinSize());
    EXPECT_EQ(C2DSize(200, 40), cell.GetMaxSize());
    cell.Layout(Core::C2DDoublePoint());
    // The conflict is settled when the cell is laid out: capping at 200 and then raising to the
    // minimum of 300 gives 300, while the opposite order would end at 200.
    EXPECT_EQ(300, cell.GetSize().GetWidth());

    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH color=\"#FF0000\" width=\"20\" height=\"20\" min_width=\"300\" "
                     "max_width=\"200\"/></ROW></SKIN>"));
    // The same rule on the pixels: the swatch asks for 20, is given 300 and so covers x 0 to 299.
    EXPECT_EQ(kRed, Pixel(299, 10));
    EXPECT_NE(kRed, Pixel(301, 10));
}

TEST_F(SkinLayoutTest, AWidgetCellsOffsetTakesItsParentsScaling)
{
    ASSERT_TRUE(Load("<SKIN><ROW scaling=\"2\" width=\"60\" internal_h_align=\"left\">"
                     "<SWATCH color=\"#FF0000\" h_offset=\"10\" width=\"10\" height=\"10\"/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    // Ten units of offset at a scaling of 2 are twenty pixels; the swatch itself is twenty wide.
    EXPECT_EQ(kGrey, Pixel(19, 10));
    EXPECT_EQ(kRed, Pixel(20, 10));
    // The swatch's height of 10 units doubles as well, which makes y 19 its last row and (39, 19)
    // its lower right corner.
    EXPECT_EQ(kRed, Pixel(39, 19));
    EXPECT_EQ(kGrey, Pixel(40, 10));
}

TEST_F(SkinLayoutTest, CellPublicationsHaveTheirNamesRangesAndTexts)
{
    // One list serves both to reference the names and to look them up afterwards, so a publication
    // added here is tested on both sides.
    const char* ids[] = {"c.h_margin", "c.v_margin", "c.internal_h_align", "c.internal_v_align", "c.display",
                         "c.scaling", "c.width", "c.height", "c.min_width", "c.min_height", "c.max_width",
                         "c.max_height", "c.h_position", "c.v_position", "c.h_offset", "c.v_offset",
                         "c.layout_type", "c.spacing", "c.reflow"};
    // The references have to be in place before the attributes are read, because the reader
    // decides then which values it publishes.
    for (const char* id : ids)
    {
        Referenced().AddId(id);
    }
    // The cell starts with values other than the defaults, so that the published ones can be
    // recognised: the margin of 3 and the stack are read back below.
    Layout::CGroupLayoutCell cell(-1, -1, 3, 5, 6, Layout::kStack);
    ASSERT_TRUE(ReadGroupCellAttributes(Handler().GetContext(), cell,
                                        Attributes({{"id", "c"},
                                                    {"min_h_margin", "-5"},
                                                    {"max_h_margin", "30"},
                                                    {"min_spacing", "0"},
                                                    {"max_spacing", "40"},
                                                    {"v_offset", "9"},
                                                    {"reflow", "true"}})))
        << ::testing::PrintToString(Errors());
    for (const char* id : ids)
    {
        EXPECT_NE(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find(id)) << id;
    }

    ModelDynamicObjects::Param* margin = Param("c.h_margin");
    ASSERT_NE(nullptr, margin);
    EXPECT_STREQ("H Margin", margin->GetInfo().GetName());
    // The range comes from min_h_margin and max_h_margin in the attributes. The vertical margin
    // was given no such limits and shows the default range of -100 to 100 further down.
    EXPECT_EQ(-5.0, margin->GetInfo().GetMin());
    EXPECT_EQ(30.0, margin->GetInfo().GetMax());
    EXPECT_EQ(3.0, margin->GetValue());
    EXPECT_EQ("3", ValueText(*margin));
    EXPECT_EQ(-100.0, Param("c.v_margin")->GetInfo().GetMin());
    EXPECT_EQ(100.0, Param("c.v_margin")->GetInfo().GetMax());

    EXPECT_STREQ("Layout", Param("c.layout_type")->GetInfo().GetName());
    EXPECT_EQ("stack", ValueText(*Param("c.layout_type")));
    // The two switches speak differently: reflow reads as "On", while display, a few lines below,
    // reads as "true".
    EXPECT_EQ("On", ValueText(*Param("c.reflow")));
    EXPECT_EQ(0.0, Param("c.spacing")->GetInfo().GetMin());
    EXPECT_EQ(40.0, Param("c.spacing")->GetInfo().GetMax());
    EXPECT_EQ("center", ValueText(*Param("c.internal_h_align")));
    EXPECT_EQ("true", ValueText(*Param("c.display")));
    EXPECT_EQ(100.0, Param("c.scaling")->GetInfo().GetMax());
    EXPECT_STREQ("Width", Param("c.width")->GetInfo().GetName());
    // The largest 32-bit int, so the published range does not limit a width in practice.
    EXPECT_EQ(2147483647.0, Param("c.width")->GetInfo().GetMax());
    // The range has to reach down to -1, since that is the value a cell holds for a limit that is
    // not set.
    EXPECT_EQ(-1.0, Param("c.min_width")->GetInfo().GetMin());

    // The offset's members are written one at a time; the arranged position cannot be written.
    Param("c.h_offset")->SetValue(12.0);
    // The offset is one vector behind two published values. Writing 12 to the horizontal member
    // must keep the 9 that v_offset had set for the vertical one.
    EXPECT_EQ(Core::C2DVector(12, 9), cell.GetOffset());
    EXPECT_EQ(9.0, Param("c.v_offset")->GetValue());
    EXPECT_STREQ("Horizontal Offset", Param("c.h_offset")->GetInfo().GetName());
    // A value that cannot be written is not found as a Param but as a ConstParam. Looking it up
    // both ways proves that it is published and read-only, and not simply missing.
    EXPECT_EQ(nullptr, Param("c.h_position"));
    ASSERT_NE(nullptr, ConstParam("c.h_position"));
    EXPECT_STREQ("H Position", ConstParam("c.h_position")->GetInfo().GetName());

    // Enumerations read as their numbers, and a fractional write truncates.
    EXPECT_EQ(2.0, Param("c.layout_type")->GetValue());
    // 1.9 is chosen to tell truncation from rounding: truncated it is 1, the vertical layout,
    // while rounded it would be 2, the stack the cell already has.
    Param("c.layout_type")->SetValue(1.9);
    EXPECT_EQ(Layout::kVertical, cell.GetLayoutType());
    Param("c.internal_h_align")->SetValue(0.0);
    EXPECT_EQ(Core::Align::kLeft, cell.GetInternalHAlign());

    // A limit member keeps the other one.
    Param("c.min_height")->SetValue(15.0);
    // The width limit was never given and must still be -1 after the height limit is written,
    // although both are held in one size.
    EXPECT_EQ(C2DSize(-1, 15), cell.GetMinSize());
}

TEST_F(SkinLayoutTest, ChildOptionPublicationsAndTheWrittenWidth)
{
    for (const char* id : {"s.h_align", "s.v_align", "s.flex", "s.width", "s.height"})
    {
        Referenced().AddId(id);
    }
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH id=\"s\" h_align=\"right\" color=\"#FF0000\" width=\"20\" height=\"30\"/>"
                     "</ROW></SKIN>",
                     {"s.h_align", "s.v_align", "s.flex", "s.width", "s.height"}))
        << ::testing::PrintToString(Errors());
    ModelDynamicObjects::Param* align = Param("s.h_align");
    ASSERT_NE(nullptr, align);
    EXPECT_STREQ("H Align", align->GetInfo().GetName());
    // The alignment is published as the number behind the word: "right" reads as 2.
    EXPECT_EQ(2.0, align->GetValue());
    EXPECT_EQ("right", ValueText(*align));
    EXPECT_EQ("center", ValueText(*Param("s.v_align")));

    // The flex is a float: the nearest one is stored and read back widened.
    ModelDynamicObjects::Param* flex = Param("s.flex");
    EXPECT_STREQ("Flex", flex->GetInfo().GetName());
    EXPECT_EQ(100.0, flex->GetInfo().GetMax());
    flex->SetValue(0.1);
    // 0.1 has no exact binary form, and the nearest float, widened to double, is about
    // 0.1000000015. A comparison with the double 0.1 would therefore fail.
    EXPECT_EQ(static_cast<double>(0.1f), flex->GetValue());

    // Writing the width fixes it and keeps the height the cell had.
    EXPECT_EQ(20.0, Param("s.width")->GetValue());
    Param("s.width")->SetValue(60.0);
    EXPECT_EQ(60.0, Param("s.width")->GetValue());
    EXPECT_EQ(30.0, Param("s.height")->GetValue());
    // The swatch was 20 wide before the write, so x 55 turns red only if the write led to a new
    // layout with the 60 pixels.
    EXPECT_EQ(kRed, Pixel(55, 10));
}

// A published size or position follows the cell's own events, so a change the layout makes is heard
// too; the layout type has no event of its own and announces every write, changed or not.
TEST_F(SkinLayoutTest, PublishedCellValuesAnnounceWhatTheirCellsEventsAndTheirWritesSay)
{
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH id='a' color='#FF0000' width='20' height='10'/>"
                     "<CELL id='c' layout_type='row'><SWATCH color='#0000FF' width='30' height='10'/></CELL>"
                     "</ROW></SKIN>",
                     {"a.width", "c.h_position", "c.layout_type"}))
        << ::testing::PrintToString(Errors());
    ASSERT_NE(nullptr, ConstParam("c.h_position"));
    EXPECT_EQ(nullptr, Param("c.h_position")) << "the layout decides the position";
    // The order of this array sets the meaning of the indices below: 0 is the width of a, 1 the
    // position of c, 2 the layout type of c.
    Core::IEventProvider* events[] = {&Param("a.width")->GetValueChangedEvent(),
                                      &ConstParam("c.h_position")->GetValueChangedEvent(),
                                      &Param("c.layout_type")->GetValueChangedEvent()};
    int counts[3] = {0, 0, 0};
    // The events are given raw pointers to the listeners. Holding the listeners by unique_ptr
    // keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<Morvane::Tests::CFunctionCommand>> listeners;
    for (int i = 0; i < 3; ++i)
    {
        // The index is captured by value, because the loop variable changes and is gone by the
        // time an event fires. The counts are captured by reference, so that the test sees them
        // rise.
        listeners.push_back(std::make_unique<Morvane::Tests::CFunctionCommand>([&counts, i] { ++counts[i]; }));
        events[i]->Connect(listeners.back().get());
    }

    EXPECT_EQ(20.0, ConstParam("c.h_position")->GetValue());
    // Widening a from 20 to 50 pushes its neighbour c from x 20 to x 50, so a single write has to
    // be heard on two events.
    Param("a.width")->SetValue(50.0);
    // At least one, since a layout pass may announce more than once; an exact count would tie the
    // test to the number of passes.
    EXPECT_GE(counts[0], 1) << "the cell's size changed";
    EXPECT_GE(counts[1], 1) << "the next cell moved";
    EXPECT_EQ(50.0, ConstParam("c.h_position")->GetValue());
    EXPECT_EQ(0, counts[2]);

    const double type = Param("c.layout_type")->GetValue();
    // The value written is the one just read, so nothing changes, and both writes must still be
    // counted. That makes exactly 2, because the move above left this count at 0.
    Param("c.layout_type")->SetValue(type);
    Param("c.layout_type")->SetValue(type);
    EXPECT_EQ(2, counts[2]);
    for (int i = 0; i < 3; ++i)
    {
        // The listeners and the counts are locals, while the published values live in the model.
        // Disconnecting here keeps the events from holding pointers to listeners that are about to
        // be destroyed.
        events[i]->DisconnectAll(listeners[i].get());
    }
}

TEST_F(SkinLayoutTest, ARefusedRegistrationStopsThatReadersLaterPublicationsAndKeepsTheSettings)
{
    for (const char* id : {"c.h_margin", "c.v_margin", "c.internal_h_align", "c.display"})
    {
        Referenced().AddId(id);
    }
    Layout::CGroupLayoutCell first(-1, -1, 0, 0, 0, Layout::kVertical);
    // The first cell takes the names under "c". They stay bound to it, which is what makes the
    // second registration fail.
    ASSERT_TRUE(ReadCellAttributes(Handler().GetContext(), first, Attributes({{"id", "c"}})));
    // A second cell under the same identifier: its first publication is refused.
    Layout::CGroupLayoutCell second(-1, -1, 0, 0, 0, Layout::kVertical);
    EXPECT_FALSE(ReadCellAttributes(Handler().GetContext(), second,
                                    Attributes({{"id", "c"}, {"display", "false"}, {"h_offset", "3"}})));
    // The read returned false, yet both settings were applied. A false result therefore does not
    // mean that the cell was left as it was.
    EXPECT_FALSE(second.GetDisplay());
    EXPECT_EQ(3, second.GetOffset().GetDx());
    // The published values still are the first cell's.
    Param("c.display")->SetValue(0.0);
    // The second cell was already hidden by its attribute, so it could not show where the write
    // went. The first one was still displayed, and its change proves that the name belongs to it.
    EXPECT_FALSE(first.GetDisplay());
}

// Placement.

TEST_F(SkinLayoutTest, AWidgetAfterANestedOneIsDrawnAfterIt)
{
    // Inside the stack the cells are centred over one another: outer covers 0 to 99 and after, 80
    // wide, covers 10 to 89. The inner swatch is 50 wide in the middle of outer.
    ASSERT_TRUE(Load("<SKIN><CELL layout_type=\"layer_stack\">"
                     "<SWATCH id=\"outer\" color=\"#FF0000\" width=\"100\" height=\"100\">"
                     "<SWATCH id=\"inner\" color=\"#00FF00\" width=\"50\" height=\"50\"/></SWATCH>"
                     "<SWATCH id=\"after\" color=\"#0000FF\" width=\"80\" height=\"80\"/></CELL></SKIN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(m_Swatches["outer"], m_Swatches["inner"]->GetParent());
    EXPECT_EQ(m_Root, m_Swatches["after"]->GetParent());
    EXPECT_EQ(kRed, Pixel(5, 5));
    // The one placed after the nested widget covers it.
    EXPECT_EQ(kBlue, Pixel(50, 50));
    // x 12 is just inside the left edge of the last swatch, which starts at x 10. Together with
    // the red at (5, 5) this confirms its size and its centring.
    EXPECT_EQ(kBlue, Pixel(12, 50));
}

TEST_F(SkinLayoutTest, OpenGLAndSystemWidgetsGetAnAdapterAndOpenGLPassesItsFlagOn)
{
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH id=\"gl\" opengl=\"true\" color=\"#FF0000\" width=\"40\" height=\"40\"><PROBE/>"
                     "</SWATCH><SWATCH id=\"sys\" system_widget=\"true\" color=\"#0000FF\" width=\"40\" height=\"40\">"
                     "<PROBE/></SWATCH><SWATCH id=\"plain\" color=\"#00FF00\" width=\"40\" height=\"40\"/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(2u, m_SkinUI.m_SystemWidgets.size());
    ASSERT_EQ(2u, m_Probes.size());
    // The probe inside the first swatch sees the context handed to that swatch's children: the
    // OpenGL flag is set for them, and the swatch itself is their light parent.
    EXPECT_TRUE(m_Probes[0].m_Context.m_Flag);
    EXPECT_EQ(m_Swatches["gl"], m_Probes[0].m_Context.m_LightParent);
    EXPECT_FALSE(m_Probes[1].m_Context.m_Flag);
    // The adapters are listed in the order of their elements, so index 1 belongs to the second
    // swatch. A system widget gets an adapter like an OpenGL one, but its children do not see the
    // flag.
    EXPECT_EQ(m_SkinUI.m_SystemWidgets[1], m_Probes[1].m_Context.m_NativeParent);
    EXPECT_EQ(m_Root, m_Swatches["plain"]->GetParent());
    // Nothing is created while the skin builds; opening puts the adapters' views in the root's host.
    for (GUI::IWidget* adapter : m_SkinUI.m_SystemWidgets)
    {
        EXPECT_EQ(nullptr, adapter->GetNativeHandle());
    }
    Open();
    for (GUI::IWidget* adapter : m_SkinUI.m_SystemWidgets)
    {
        // The handle is asserted first, because the next line needs an existing view. The
        // adapters' views must lie directly in the host's view and not in one another.
        ASSERT_NE(nullptr, adapter->GetNativeHandle());
        EXPECT_EQ(ViewOf(*m_Adapter), ViewOf(*adapter)->superview());
    }
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kBlue, Pixel(60, 20));
    EXPECT_EQ(kGreen, Pixel(100, 20));
}

TEST_F(SkinLayoutTest, WithLightModeOffEveryWidgetGetsAnAdapter)
{
    ASSERT_TRUE(Load("<SKIN light_mode=\"false\"><ROW><SWATCH color=\"#FF0000\" width=\"40\" height=\"40\"/>"
                     "<SWATCH color=\"#0000FF\" width=\"40\" height=\"40\"/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(2u, m_SkinUI.m_SystemWidgets.size());
    // With a native adapter around each swatch, the root widget has no light child left.
    EXPECT_EQ(0u, ChildCount(*m_Root));
    // The adapters have no views before the skin opens, so the colours can be read only after this
    // call.
    Open();
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kBlue, Pixel(60, 20));
}

TEST_F(SkinLayoutTest, AWidgetWhoseCellCouldNotBeMadeIsStillPlaced)
{
    EXPECT_FALSE(Load("<SKIN><ROW><SWATCH id=\"s\" scaling=\"abc\" color=\"#FF0000\" width=\"40\" height=\"40\"/>"
                      "</ROW></SKIN>"));
    // The bad scaling formula fails the cell and with it the load, but the widget has already its
    // place under the root and is drawn.
    EXPECT_EQ(m_Root, m_Swatches["s"]->GetParent());
    EXPECT_EQ(kRed, Pixel(20, 20));
}

TEST_F(SkinLayoutTest, MouseSensitivityDependsOnTheDefaultAndTheExactWord)
{
    // A null text stands for an attribute that is not there, which differs from a word that is not
    // recognised, even though both end at the default.
    struct SCase
    {
        bool m_Default;
        const char* m_Text;
        bool m_Sensitive;
    };
    // With a default of true only the exact word "false" switches the mouse off, and with a
    // default of false only the exact word "true" switches it on. "FALSE", "TRUE", "no" and "yes"
    // leave the default in force.
    for (const SCase& row : {SCase{true, nullptr, true}, SCase{true, "false", false}, SCase{true, "FALSE", true},
                             SCase{true, "no", true}, SCase{false, nullptr, false}, SCase{false, "true", true},
                             SCase{false, "TRUE", false}, SCase{false, "yes", false}})
    {
        CGraphicsLightWidget widget(nullptr, CGraphicsLightWidget::kBorrowed);
        // The widget starts with the opposite of the expected state, so a row passes only if the
        // call really writes the state, also where the default applies.
        widget.SetMouseEnabled(!row.m_Sensitive);
        Containers::CNamedAttributes attributes;
        if (row.m_Text != nullptr)
        {
            attributes.SetValue("mouse_sensitive", row.m_Text);
        }
        ApplyMouseSensitivity(widget, attributes, row.m_Default);
        EXPECT_EQ(row.m_Sensitive, widget.IsMouseEnabled()) << row.m_Default << " " << (row.m_Text ? row.m_Text : "-");
    }
    // Applied by the placement even when the cell failed.
    EXPECT_FALSE(Load("<SKIN><ROW><SWATCH id=\"s\" scaling=\"abc\" mouse_sensitive=\"true\"/></ROW></SKIN>"));
    EXPECT_TRUE(m_Swatches["s"]->IsMouseEnabled());
}

TEST_F(SkinLayoutTest, NativeDrawingModesAndDeferredRedraw)
{
    // The attributes of one case as pairs of name and text, and the drawing mode they should lead
    // to.
    struct SCase
    {
        std::vector<std::pair<const char*, const char*>> m_Attributes;
        int m_Mode;
    };
    // Without attributes the mode is 2, and a misspelt "Card" falls back to it. "card" gives 1 and
    // "none" 0. A buffered value of "false" overrides "card" and gives 0, while "true" leaves the
    // card's 1 alone.
    const std::vector<SCase> cases = {
        {{}, 2},
        {{{"offscreen_type", "card"}}, 1},
        {{{"offscreen_type", "none"}}, 0},
        {{{"offscreen_type", "Card"}}, 2},
        {{{"offscreen_type", "card"}, {"buffered", "false"}}, 0},
        {{{"anti_flicker", "true"}}, 2},
        {{{"anti_flicker", "no"}}, 0},
        {{{"offscreen_type", "card"}, {"buffered", "true"}}, 1},
    };
    for (const SCase& row : cases)
    {
        // A new widget for each case, since a mode left by the case before could hide an attribute
        // that has no effect.
        CNativeSwatch widget({0, 0, 0});
        Containers::CNamedAttributes attributes;
        for (const auto& [name, value] : row.m_Attributes)
        {
            attributes.SetValue(name, value);
        }
        EXPECT_TRUE(ReadNativeWidgetAttributes(Handler().GetContext(), widget, attributes));
        EXPECT_EQ(row.m_Mode, widget.GetDrawingMode());
        EXPECT_FALSE(widget.m_Deferred);
        widget.SetDrawingMode(GUI::CWidget::kDrawDirect);
    }
    // A deferred redraw only above a display factor of 1.
    m_SkinUI.m_DisplayFactor = 2.0;
    CNativeSwatch deferred({0, 0, 0});
    EXPECT_TRUE(ReadNativeWidgetAttributes(Handler().GetContext(), deferred, Attributes({})));
    EXPECT_TRUE(deferred.m_Deferred);
    deferred.SetDrawingMode(GUI::CWidget::kDrawDirect);
}

TEST_F(SkinLayoutTest, NativeWidgetsOpenWithTheSkinAboveTheSiblingNotedAtScheduling)
{
    ASSERT_TRUE(Load("<SKIN><ROW><NATIVE id=\"a\" color=\"#FF0000\" width=\"40\" height=\"40\"/>"
                     "<NATIVE id=\"b\" color=\"#0000FF\" width=\"40\" height=\"40\"/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(2u, m_Natives.size());
    // Loading builds the widgets and their cells but creates no native view; the handles appear
    // with Open, further down.
    EXPECT_EQ(nullptr, m_Natives["a"]->GetNativeHandle());
    EXPECT_EQ(nullptr, m_Natives["b"]->GetNativeHandle());
    Open();
    ASSERT_NE(nullptr, m_Natives["a"]->GetNativeHandle());
    ASSERT_NE(nullptr, m_Natives["b"]->GetNativeHandle());
    MvPlatform::NSView* host = ViewOf(*m_Adapter);
    EXPECT_EQ(host, ViewOf(*m_Natives["a"])->superview());
    EXPECT_EQ(host, ViewOf(*m_Natives["b"])->superview());
    // The two widgets lie side by side, a at x 0 to 39 and b at 40 to 79, so each probe hits the
    // middle of one.
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kBlue, Pixel(60, 20));
}

TEST_F(SkinLayoutTest, ANativeWidgetInsideAnotherOpensInItsView)
{
    ASSERT_TRUE(Load("<SKIN><ROW><NATIVE id=\"outer\" color=\"#FF0000\" width=\"60\" height=\"60\">"
                     "<NATIVE id=\"inner\" color=\"#0000FF\" width=\"20\" height=\"20\"/></NATIVE></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    Open();
    ASSERT_NE(nullptr, m_Natives["inner"]->GetNativeHandle());
    // The context of the nested element names the outer widget as native parent, so the inner view
    // goes into the outer one's view and not into the host like the siblings of the test above.
    EXPECT_EQ(ViewOf(*m_Natives["outer"]), ViewOf(*m_Natives["inner"])->superview());
    EXPECT_EQ(kRed, Pixel(5, 5));
    // The 20 pixel widget is centred in the 60 pixel one, at 20 to 39, so (30, 30) is inside it
    // and (5, 5) is not.
    EXPECT_EQ(kBlue, Pixel(30, 30));
}

TEST_F(SkinLayoutTest, AModelOnlyBuildSchedulesNothing)
{
    // Counts the commands as they arrive and passes them on to the base class, so the list under
    // test handles them as it would without the counting.
    class CCountingList : public CWidgetOpenList
    {
    public:
        void AddOpenCommand(Core::TIReturnCommand<bool>* command) override
        {
            ++m_Added;
            CWidgetOpenList::AddOpenCommand(command);
        }
        int m_Added = 0;
    };
    CCountingList list;
    Handler().GetContext().PushOpenList(&list);
    CNativeSwatch widget({0, 0, 0});
    // The fields are the window, the native parent, the light parent and the OpenGL flag. A native
    // parent is enough for scheduling, so the count goes to 1.
    Handler().GetContext().PushWidgetContext({nullptr, m_Adapter.get(), nullptr, false}, {});
    ScheduleWidgetOpen(Handler().GetContext(), widget);
    EXPECT_EQ(1, list.m_Added);
    // The second argument switches the model-only build on. The context and the open list are the
    // same as before, so this switch alone explains why nothing is added.
    Handler().GetModelFactory().SetUpModelRoot(Attributes({}), true);
    ScheduleWidgetOpen(Handler().GetContext(), widget);
    EXPECT_EQ(1, list.m_Added);
    // Switched back before the last case, which would otherwise add nothing because of the
    // model-only build and would say nothing about the missing parent.
    Handler().GetModelFactory().SetUpModelRoot(Attributes({}), false);
    Handler().GetContext().PopWidgetContext();
    // Without any parent there is nowhere to open.
    ScheduleWidgetOpen(Handler().GetContext(), widget);
    EXPECT_EQ(1, list.m_Added);
    // The list and the widget are locals, so the context must be rid of the list before the test
    // ends. The pops mirror the pushes in reverse order.
    Handler().GetContext().PopOpenList();
}

// Tooltips, menus and windows open with the window form, native widgets with the widget form, each
// in the nearest parent of the context: a light widget before a native one before the window.
TEST_F(SkinLayoutTest, OpenCommandsTakeTheNearestParentOfTheContextAndTheLevelsLastNativeWidget)
{
    using Morvane::Tests::CRecordingOpenWidget;
    // The three recording widgets write into one shared log, so it shows the order of the calls
    // across widgets as well as the calls themselves.
    CRecordingOpenWidget::Log log;
    Morvane::Tests::CTestWidget native;
    Morvane::Tests::CFakeWindow window(&native);
    CRecordingOpenWidget earlier(log, "earlier");
    CRecordingOpenWidget tooltip(log, "tooltip");
    CRecordingOpenWidget widget(log, "widget");
    // The pointers are converted to the interface first and to void after that. With several base
    // classes the address depends on the base, so converting the object directly could give an
    // address that never compares equal.
    const void* light = static_cast<GUI::ILightWidget*>(m_Root);
    const void* nativeParent = static_cast<GUI::IWidget*>(&native);
    const void* windowParent = static_cast<GUI::IWindow*>(&window);
    // One case: the context, the native sibling noted at that level, and the parent and calls
    // expected from them. The first row offers all three kinds of parent at once, so the light one
    // has to win over the others.
    const struct Row
    {
        const char* m_What;
        SWidgetContext m_Context;
        GUI::IWidget* m_LastNative;
        const void* m_Parent;
        CRecordingOpenWidget::Log m_Log;
    } rows[] = {
        {"in a light widget, first at its level", {&window, &native, m_Root, false}, nullptr, light,
         {"tooltip in light", "widget in light", "widget to back"}},
        {"in a native widget, after another", {&window, &native, nullptr, false}, &earlier, nativeParent,
         {"tooltip in native", "widget in native", "widget above earlier"}},
        {"directly in the window", {&window, nullptr, nullptr, false}, nullptr, windowParent,
         {"tooltip in window", "widget in window", "widget to back"}},
    };
    for (const Row& row : rows)
    {
        log.clear();
        CWidgetOpenList list;
        Handler().GetContext().PushOpenList(&list);
        SSiblingRecord sibling;
        // This decides the last entry of the log: with a sibling noted, the widget goes above it,
        // and with null it goes to the back.
        sibling.m_LastNative = row.m_LastNative;
        Handler().GetContext().PushWidgetContext(row.m_Context, sibling);
        // The tooltip is scheduled before the widget, and the expected logs list it first: the
        // commands run in the order in which they were added.
        ScheduleChildCreate(Handler().GetContext(), tooltip);
        ScheduleWidgetOpen(Handler().GetContext(), widget);
        // The context is popped before the list runs, so the commands must have taken their parent
        // and sibling when they were scheduled. One that asked the context at opening would find
        // none of them.
        Handler().GetContext().PopWidgetContext();
        Handler().GetContext().PopOpenList();
        EXPECT_TRUE(log.empty()) << row.m_What << ": nothing opens before the open list runs";

        EXPECT_TRUE(list.Execute()) << row.m_What;
        EXPECT_EQ(row.m_Log, log) << row.m_What;
        EXPECT_EQ(row.m_Parent, tooltip.m_Parent) << row.m_What;
        EXPECT_EQ(row.m_Parent, widget.m_Parent) << row.m_What;
    }
}

TEST_F(SkinLayoutTest, TheValueSetsReadTheirWordsExactly)
{
    // Puts one word into otherwise empty attributes and reads it back as a number, so readers with
    // different result types share one form. A null text leaves the attribute out.
    const auto value = [](std::function<int(const Containers::IConstNamedAttributes&)> read, const char* name,
                          const char* text)
    {
        Containers::CNamedAttributes attributes;
        if (text != nullptr)
        {
            attributes.SetValue(name, text);
        }
        return read(attributes);
    };
    const auto pen = [](const Containers::IConstNamedAttributes& a) { return GetPenStyleAttribute(a, "pen_style"); };
    EXPECT_EQ(0, value(pen, "pen_style", nullptr));
    EXPECT_EQ(1, value(pen, "pen_style", "dash"));
    EXPECT_EQ(2, value(pen, "pen_style", "dot"));
    EXPECT_EQ(3, value(pen, "pen_style", "dash_dot"));
    EXPECT_EQ(4, value(pen, "pen_style", "dash_dot_dot"));
    // A word in the wrong case counts as unknown and gives 0, the same as a missing attribute.
    EXPECT_EQ(0, value(pen, "pen_style", "Dash"));
    const auto graph = [](const Containers::IConstNamedAttributes& a) { return GetGraphStyleAttribute(a, "graph_style"); };
    EXPECT_EQ(0, value(graph, "graph_style", nullptr));
    EXPECT_EQ(1, value(graph, "graph_style", "bargraph"));
    EXPECT_EQ(2, value(graph, "graph_style", "filled"));
    // A word has to match in full: "bar" is the beginning of "bargraph" and still gives 0.
    EXPECT_EQ(0, value(graph, "graph_style", "bar"));
    // This reader returns a bool, which is turned into 1 or 0 to fit the common helper.
    const auto curve = [](const Containers::IConstNamedAttributes& a) { return IsCurveAttribute(a, "mode") ? 1 : 0; };
    EXPECT_EQ(1, value(curve, "mode", "curve"));
    EXPECT_EQ(0, value(curve, "mode", "Curve"));
    EXPECT_EQ(0, value(curve, "mode", nullptr));
    // The attribute's name is fixed inside this reader, so the name passed to the helper has to be
    // the same or the word would not be found. The draw style below works in the same way.
    const auto reset = [](const Containers::IConstNamedAttributes& a) { return GetResetModifierKeyAttribute(a); };
    EXPECT_EQ(0, value(reset, "reset_modifier_key", nullptr));
    EXPECT_EQ(3, value(reset, "reset_modifier_key", "ctrl"));
    EXPECT_EQ(0, value(reset, "reset_modifier_key", "shift"));
    const auto draw = [](const Containers::IConstNamedAttributes& a) { return Get3DDrawStyleAttribute(a); };
    // The fallback here is 2 and not 0 as in the sets above, so the misspelt "Points" gives 2,
    // while "points" gives 0.
    EXPECT_EQ(2, value(draw, "draw_style", nullptr));
    EXPECT_EQ(0, value(draw, "draw_style", "points"));
    EXPECT_EQ(1, value(draw, "draw_style", "wireframe"));
    EXPECT_EQ(2, value(draw, "draw_style", "Points"));
}

// The SKIN root attachment.

TEST_F(SkinLayoutTest, TheRootLightWidgetIsPlacedInAnExtraContextAndItsCellIsTheRootCell)
{
    ASSERT_TRUE(Load("<SKIN><PROBE/><ROW><SWATCH color=\"#FF0000\" width=\"30\" height=\"30\"/></ROW></SKIN>"));
    ASSERT_EQ(1u, m_Probes.size());
    // The extra context over the native widget, then the root widget's own.
    EXPECT_EQ(2u, m_Probes[0].m_Contexts);
    EXPECT_EQ(m_Root, m_Probes[0].m_Context.m_LightParent);
    EXPECT_EQ(m_Adapter.get(), m_Probes[0].m_Context.m_NativeParent);
    auto* rootCell = dynamic_cast<GUI::CLightWidgetLayoutCell*>(Handler().GetRootState().m_RootCell);
    ASSERT_NE(nullptr, rootCell);
    // The probe stands directly under SKIN, so the cell it recorded must be the very object kept
    // as root cell and not merely one of the same type.
    EXPECT_EQ(rootCell, m_Probes[0].m_Cell);
    // Shown by the end of the build, and never added to a parent: it is its host's root.
    EXPECT_TRUE(rootCell->IsWidgetShown());
    EXPECT_EQ(nullptr, m_Root->GetParent());
    EXPECT_TRUE(m_SkinUI.m_SystemWidgets.empty());
    EXPECT_EQ(kRed, Pixel(15, 15));
    Unload();

    // A light widget alone: no extra context.
    m_Widget.m_Native = nullptr;
    ASSERT_TRUE(Load("<SKIN><PROBE/></SKIN>"));
    ASSERT_EQ(1u, m_Probes.size());
    // With the native widget taken away there is nothing to put an extra context over, so the root
    // widget's own is the only one left.
    EXPECT_EQ(1u, m_Probes[0].m_Contexts);
}

TEST_F(SkinLayoutTest, ANativeOnlySkinWidgetGetsARootContainerInLightMode)
{
    // A native skin widget without light widget: the test's adapter serves as that native widget.
    m_Widget.m_Light = nullptr;
    ASSERT_TRUE(Load("<SKIN><PROBE/><ROW><SWATCH color=\"#FF0000\" width=\"30\" height=\"30\"/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(1u, m_Probes.size());
    ASSERT_EQ(1u, m_SkinUI.m_SystemWidgets.size());
    // The light parent the probe saw is not the test's widget, which was taken away above, but a
    // container made during the build. The cast also shows its type, which the next check needs to
    // reach its graphics.
    auto* container = dynamic_cast<CGraphicsLightWidget*>(m_Probes[0].m_Context.m_LightParent);
    ASSERT_NE(nullptr, container);
    EXPECT_NE(nullptr, dynamic_cast<Graphics::C2DEmptyGraphics*>(container->GetGraphics()));
    // The container lies in an adapter in the native widget; the adapter's cell is the root cell, and
    // it fits its content.
    auto* rootCell = dynamic_cast<GUI::CWidgetLayoutCell*>(Handler().GetRootState().m_RootCell);
    ASSERT_NE(nullptr, rootCell);
    EXPECT_EQ(rootCell, m_Probes[0].m_Cell);
    EXPECT_TRUE(rootCell->IsWidgetShown());
    // No size was given for the skin, so the 30 by 30 swatch passes its size up to the root cell.
    EXPECT_EQ(C2DSize(30, 30), rootCell->GetSize());
    Open();
    EXPECT_EQ(kRed, Pixel(15, 15));
    Unload();

    // Out of light mode the native widget is attached directly.
    ASSERT_TRUE(Load("<SKIN light_mode=\"false\"><PROBE/></SKIN>"));
    EXPECT_TRUE(m_SkinUI.m_SystemWidgets.empty());
    auto* nativeCell = dynamic_cast<GUI::CWidgetLayoutCell*>(Handler().GetRootState().m_RootCell);
    ASSERT_NE(nullptr, nativeCell);
    ASSERT_EQ(1u, m_Probes.size());
    // Now the test's adapter itself is the native parent and there is no light parent: without
    // light mode no container is put in between.
    EXPECT_EQ(m_Adapter.get(), m_Probes[0].m_Context.m_NativeParent);
    EXPECT_EQ(nullptr, m_Probes[0].m_Context.m_LightParent);
    Unload();

    // Nothing to attach to: no root cell.
    m_Widget.m_Native = nullptr;
    ASSERT_TRUE(Load("<SKIN><PROBE/></SKIN>"));
    // Having nothing to attach to is not a failure. The load succeeds and the elements are still
    // handled, as the probe shows, but without a root cell and without a widget context.
    EXPECT_EQ(nullptr, Handler().GetRootState().m_RootCell);
    EXPECT_EQ(0u, m_Probes[0].m_Contexts);
}

TEST_F(SkinLayoutTest, TheSkinsNaturalSizeComesFromItsWidgetAndItsWidthAndHeight)
{
    // The given width is imposed; the height, not given, fits the content.
    ASSERT_TRUE(Load("<SKIN width=\"50\"><SWATCH color=\"#FF0000\" width=\"20\" height=\"20\"/></SKIN>"));
    auto* rootCell = Handler().GetRootState().m_RootCell;
    ASSERT_NE(nullptr, rootCell);
    EXPECT_EQ(C2DSize(50, 20), rootCell->GetSize());
    // In the imposed width of 50 the 20 pixel swatch is centred at x 15 to 34, so x 25 is red and
    // x 5 shows the background.
    EXPECT_EQ(kRed, Pixel(25, 10));
    EXPECT_EQ(kGrey, Pixel(5, 10));
}

// Widget base attributes.

TEST_F(SkinLayoutTest, OpacityVisibilityAndAutomaticFocus)
{
    struct SCase
    {
        const char* m_Text;
        float m_Opacity;
    };
    // A percentage is divided by 100 and the result is held between 0 and 1: "150%" would be 1.5
    // and becomes 1, "-2" becomes 0. A plain number such as "0.3" is taken as the fraction itself.
    for (const SCase& row : {SCase{"50%", 0.5f}, SCase{"150%", 1.0f}, SCase{"0.3", 0.3f}, SCase{"", 0.7f},
                             SCase{"-2", 0.0f}})
    {
        CGraphicsLightWidget widget(nullptr, CGraphicsLightWidget::kBorrowed);
        // 0.7 is neither a limit nor one of the values that are written, so an opacity that was
        // left alone can be told from one that was set.
        widget.SetOpacity(0.7f);
        EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget,
                                             Attributes({{"opacity", row.m_Text}}), nullptr));
        EXPECT_FLOAT_EQ(row.m_Opacity, widget.GetOpacity()) << row.m_Text;
    }

    // This one widget goes through the remaining steps, so each step starts from the state the one
    // before has left.
    CGraphicsLightWidget widget(nullptr, CGraphicsLightWidget::kBorrowed);
    widget.SetFocusOnHover(true);
    EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget, Attributes({{"visible", "FALSE"}}),
                                         nullptr));
    EXPECT_TRUE(widget.IsVisible());
    // No auto_focus was given, so the value set beforehand stays: a missing attribute does not
    // reset anything.
    EXPECT_TRUE(widget.GetFocusOnHover());
    EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget,
                                         Attributes({{"visible", "false"}, {"auto_focus", "false"}}),
                                         nullptr));
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_FALSE(widget.GetFocusOnHover());
    EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget, Attributes({{"auto_focus", "yes"}}),
                                         nullptr));
    // "yes" switches the focus back on after "false" had switched it off. A given word other than
    // "false" therefore sets the value, while a missing one leaves it.
    EXPECT_TRUE(widget.GetFocusOnHover());
    EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget, Attributes({{"enabled", "false"}}),
                                         nullptr));
    EXPECT_FALSE(widget.IsEnabled());
}

TEST_F(SkinLayoutTest, WidgetBasePublicationsFollowTheWidget)
{
    for (const char* id : {"w.enabled", "w.mouse_over", "w.focus", "w.opacity"})
    {
        Referenced().AddId(id);
    }
    CGraphicsLightWidget widget(nullptr, CGraphicsLightWidget::kBorrowed);
    // 0.25, 0.5 and 0.75 are exact as a float, so the published doubles can be compared without a
    // tolerance.
    widget.SetOpacity(0.25f);
    ASSERT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), widget, Attributes({{"id", "w"}}), nullptr))
        << ::testing::PrintToString(Errors());
    EXPECT_NE(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("w.enabled"));
    // Whether the mouse is over the widget is for the widget to say, so the value is found as a
    // ConstParam and not as a writable Param.
    EXPECT_EQ(nullptr, Param("w.mouse_over"));
    ModelDynamicObjects::ConstParam* over = ConstParam("w.mouse_over");
    ASSERT_NE(nullptr, over);
    EXPECT_EQ(0.0, over->GetValue());

    ModelDynamicObjects::Param* opacity = Param("w.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_EQ(0.25, opacity->GetValue());
    // Checked in both directions: a write reaches the widget, and a change made on the widget
    // shows up in the published value without another read of the attributes.
    opacity->SetValue(0.5);
    EXPECT_FLOAT_EQ(0.5f, widget.GetOpacity());
    widget.SetOpacity(0.75f);
    EXPECT_EQ(0.75, opacity->GetValue());
    ASSERT_NE(nullptr, Param("w.focus"));
    EXPECT_EQ(0.0, Param("w.focus")->GetValue());

    // Once one is refused, the later ones are not published.
    m_SkinUI.m_Model.Clear();
    Referenced().AddId("v.mouse_over");
    Referenced().AddId("v.focus");
    Referenced().AddId("v.opacity");
    CGraphicsLightWidget first(nullptr, CGraphicsLightWidget::kBorrowed);
    CGraphicsLightWidget second(nullptr, CGraphicsLightWidget::kBorrowed);
    // The first widget takes the names under "v", so the second one, read with the same
    // identifier, has its publication refused.
    ASSERT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), first, Attributes({{"id", "v"}}), nullptr));
    EXPECT_FALSE(ReadWidgetBaseAttributes(Handler().GetContext(), second,
                                          Attributes({{"id", "v"}, {"opacity", "0.5"}}), nullptr));
    // The opacity from the attributes is applied although the read returned false, the same rule
    // as for the cells.
    EXPECT_FLOAT_EQ(0.5f, second.GetOpacity());
    // Without an identifier nothing can be refused.
    EXPECT_TRUE(ReadWidgetBaseAttributes(Handler().GetContext(), second, Attributes({}), nullptr));
}

TEST_F(SkinLayoutTest, TheWindowIsWrittenAsAPictureForAPerson)
{
    // With a margin of 8, a spacing of 6 and swatches 60 wide, the top row has red at x 8 to 67,
    // green at 74 to 133 and blue at 140 to 199. It is the widest line of the column and so sets
    // its width.
    ASSERT_TRUE(Load("<SKIN><COLUMN margin=\"8\" spacing=\"6\">"
                     "<ROW spacing=\"6\"><SWATCH color=\"#FF0000\" width=\"60\" height=\"40\"/>"
                     "<SWATCH color=\"#00FF00\" width=\"60\" height=\"40\"/>"
                     "<SWATCH color=\"#0000FF\" width=\"60\" height=\"40\"/></ROW>"
                     "<TABLE spacing=\"4\"><TABLE_ROW><SWATCH color=\"#FFFF00\" width=\"30\" height=\"30\"/>"
                     "<SWATCH color=\"#00FFFF\" width=\"30\" height=\"30\"/></TABLE_ROW>"
                     "<TABLE_ROW><SWATCH color=\"#FF00FF\" width=\"30\" height=\"30\"/>"
                     "<NATIVE color=\"#FFFFFF\" width=\"30\" height=\"30\"/></TABLE_ROW></TABLE>"
                     "<CELL layout_type=\"layer_stack\"><SWATCH color=\"#000080\" width=\"120\" height=\"30\"/>"
                     "<SWATCH color=\"#FF8000\" width=\"40\" height=\"16\"/></CELL>"
                     "</COLUMN></SKIN>"))
        << ::testing::PrintToString(Errors());
    // The table holds a native widget, whose view does not exist until the skin opens, so the
    // picture has to be taken after this call.
    Open();
    const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/SkinEngine";
    // Creates the missing parent folders too and does not mind a folder left by an earlier run.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(MvPlatform::World::WriteWindowPNG(m_Window, folder + "/layout-window.png"));
    // The picture is meant to be looked at; these three probes just make sure that the top row was
    // drawn where the sums of margin and spacing put it.
    EXPECT_EQ(kRed, Pixel(10, 10));
    EXPECT_EQ(kGreen, Pixel(80, 10));
    EXPECT_EQ(kBlue, Pixel(146, 10));
}

} // namespace
