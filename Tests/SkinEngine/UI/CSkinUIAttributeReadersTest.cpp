// The font, text, edit box, image, cursor and blend mode attributes, through small skins and images
// the tests write into a folder of their own.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/CCursor.h"
#include "Morvane/GUI/Widgets/CTextEditBoxBase.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Graphics/GraphicResourcesManager.h"
#include "Morvane/Graphics/ImageGraphics.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Platform/AppKit/AppKit.h"

#include "Support/BitmapPixels.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
using Bitmap = std::unique_ptr<Graphics::ISharedBitmap>;
namespace Input = MvPlatform::World::Input;

// One pixel each, as red, green, blue and alpha bytes, the four-channel form WritePNG passes on;
// the JPEG bands below are given as three bytes, without alpha.
const std::vector<uint8_t> kOpaqueRed{255, 0, 0, 255};
const std::vector<uint8_t> kClear{0, 0, 0, 0};
const std::vector<uint8_t> kOpaqueWhite{255, 255, 255, 255};
const std::vector<uint8_t> kOpaqueBlack{0, 0, 0, 255};

// The alpha byte of a pixel of a 32-bit bitmap.
int AlphaAt(const Graphics::IBitmap& bitmap, int x, int y)
{
    // Alpha sits in the top byte of the packed pixel, so the shift leaves a value from 0 to 255:
    // 0x80FF0000 gives 128.
    return int(Morvane::Tests::PixelAt(bitmap, x, y) >> 24);
}

// Adds a folder of image files to the layout fixture and a way to run an attribute reader in the
// middle of a skin load. A test sets m_ProbeAction, loads a skin with a PROBE in it, and the
// action then sees the style and scaling in force at that element.
class SkinAttributeReadersTest : public SkinLayoutTest
{
protected:
    // Writes the skin into the folder and loads it from there, so that its files resolve against it.
    bool LoadFile(const std::string& skin)
    {
        // The name is the same for each load, so a later skin takes the place of the earlier one
        // while the images beside it stay. The log is emptied so that Warnings() tells of this
        // load alone, and a skin that fails to pre-parse is not loaded at all.
        const std::string path = m_Folder.WriteFile("skin.xml", skin);
        m_Log.Clear();
        return m_Factory.PreParseSkinFile(path.c_str()) && m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    // Writes an image of two flat colours, one above the other, each given as a single RGBA pixel.
    // Different bands let a test tell from one sample in each half whether a mask or transparency
    // took effect.
    void WritePNG(const std::string& name, int width, int height, const std::vector<uint8_t>& top,
                  const std::vector<uint8_t>& bottom)
    {
        Morvane::Tests::WriteRGBAPNG(m_Folder / name, width, height,
                                     Morvane::Tests::TwoBands(width, height, 4, top, bottom));
    }
    void WriteJPEG(const std::string& name, int width, int height, const std::vector<uint8_t>& top,
                   const std::vector<uint8_t>& bottom)
    {
        // Three channels, since JPEG has no alpha: transparency seen on such an image must have
        // come from another file.
        Morvane::Tests::WriteRGBJPEG(m_Folder / name, width, height,
                                     Morvane::Tests::TwoBands(width, height, 3, top, bottom));
    }

    // The image and hit-test image a PROBE with the attributes reads for the name parts.
    struct SRead
    {
        bool m_Alpha = false;
        Bitmap m_Image;
        Bitmap m_HitTest;
    };
    // Loads a skin with a single PROBE, reads the image while that element is being handled, and
    // hands the bitmaps over. The parts are pieces of an attribute name, so {"image", "_hover"}
    // asks for image_hover, with the shorter name to fall back on. Attributes in "around" go to a
    // CELL wrapped round the probe, which is how a test puts the read under an outer scaling.
    SRead ReadImage(const std::string& attributes, std::vector<const char*> parts = {"image"},
                    const std::string& around = "")
    {
        SRead read;
        // The action refers to locals of this method, so it must be cleared before the return; a
        // probe in a later skin would otherwise write to variables that are gone.
        m_ProbeAction = [&](const Containers::IConstNamedAttributes& probe) {
            read.m_Alpha =
                ReadImageAttribute(Handler().GetContext(), probe, parts, read.m_Image, read.m_HitTest);
        };
        const std::string probe = "<PROBE " + attributes + "/>";
        // EXPECT rather than ASSERT, because googletest's fatal assertions need a function
        // returning void. After a failed load the result is simply what was read up to then,
        // possibly two null bitmaps.
        EXPECT_TRUE(LoadFile(
            "<SKIN>" + (around.empty() ? probe : "<CELL " + around + ">" + probe + "</CELL>") + "</SKIN>"))
            << ::testing::PrintToString(Errors());
        m_ProbeAction = nullptr;
        // The bitmaps belong to the returned record through their unique_ptrs, so the skin can be
        // dropped before the caller looks at them.
        Unload();
        return read;
    }

    // Probes are numbered in the order they open, an outer one before those inside it. The at()
    // throws for a probe that was not reached, which fails the test instead of reading past the
    // end.
    int FontSize(std::size_t probe) const
    {
        return m_Probes.at(probe).m_Font.m_Font->GetDescription().GetSize();
    }
    Strings Warnings() const { return Texts(m_Log, Core::IMessageLog::kWarning); }

    Morvane::Tests::TemporaryFolder m_Folder;
};

// Fonts.

TEST_F(SkinAttributeReadersTest, FontSizesAreAbsoluteScaledRelativeOrPercentAndNeverNegative)
{
    struct SCase
    {
        const char* m_Skin;
        int m_Size;
    };
    // Each skin holds two probes and m_Size is the size of the second. Scaling applies to relative
    // steps too: 20 × 1.5 is 30, and +2 adds 3 to give 33. A percentage works on the inherited 30,
    // so 150% gives 45 and not 67. Half of 21 is 10.5 and comes out as 10, so percentages drop the
    // fraction where scaled sizes round. With -30 the sum is -10, which is held at 0, and +5%
    // counts as a plain +5.
    const SCase cases[] = {
        {"<PROBE font_size='20'><PROBE font_size='150%'/></PROBE>", 30},
        {"<PROBE font_size='20'><PROBE font_size='+2'/></PROBE>", 22},
        {"<PROBE font_size='20'><PROBE font_size='-30'/></PROBE>", 0},
        // The sign wins over the percent sign.
        {"<PROBE font_size='20'><PROBE font_size='+5%'/></PROBE>", 25},
        {"<PROBE font_size='21'><PROBE font_size='50%'/></PROBE>", 10},
        // 13 × 1.5 is 19.5, rounded away from zero; a percentage takes the already scaled size.
        {"<CELL scaling='1.5'><PROBE font_size='20'/><PROBE font_size='13'/></CELL>", 20},
        {"<CELL scaling='1.5'><PROBE font_size='20'><PROBE font_size='150%'/></PROBE></CELL>", 45},
        {"<CELL scaling='1.5'><PROBE font_size='20'><PROBE font_size='+2'/></PROBE></CELL>", 33},
        // A size that does not begin with a number gives way to the height; alone it does nothing.
        {"<PROBE font_size='20'><PROBE font_size='big' font_height='14'/></PROBE>", 14},
        {"<PROBE font_size='20'><PROBE font_size='big'/></PROBE>", 20},
        {"<PROBE font_size='20'><PROBE font_size='12' font_height='14'/></PROBE>", 12},
        // A scaled cell doubles the size of everything in it.
        {"<PROBE font_size='10'><CELL scaling='2'><PROBE/></CELL></PROBE>", 20},
    };
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(Load(std::string("<SKIN>") + row.m_Skin + "</SKIN>")) << row.m_Skin;
        // Index 1 is the second probe to open, whether it lies inside the first or beside it.
        EXPECT_EQ(row.m_Size, FontSize(1)) << row.m_Skin;
        EXPECT_TRUE(Warnings().empty()) << row.m_Skin;
        Unload();
    }
}

TEST_F(SkinAttributeReadersTest, MixingSizeModesWarnsAndStillAppliesTheSize)
{
    // The probes are numbered depth first: 0 has size 20, 1 switches the mode and adds 2, 2 lies
    // inside 1 and adds 1, and 3 switches the mode with an absolute 9.
    ASSERT_TRUE(Load(
        "<SKIN><PROBE font_size='20'><PROBE font_size_mode='character' font_size='+2'>"
        "<PROBE font_size='+1'/></PROBE><PROBE font_size_mode='character' font_size='9'/></PROBE></SKIN>"));
    // Comparing the whole list also proves that probes 2 and 3 add no warning of their own.
    EXPECT_EQ((Strings{"PROBE font_size=+2: mixing font size modes may result in unexpected font size"}),
              Warnings());
    // Fatal, because the checks below index m_Probes with the unchecked operator[].
    ASSERT_EQ(4u, m_Probes.size());
    EXPECT_EQ(22, FontSize(1));
    EXPECT_EQ(Graphics::kFontSizeModeCharacter, m_Probes[1].m_Font.m_Font->GetDescription().GetSizeMode());
    // The mode is inherited: a relative size inside it mixes nothing.
    EXPECT_EQ(23, FontSize(2));
    EXPECT_EQ(Graphics::kFontSizeModeCharacter, m_Probes[2].m_Font.m_SizeMode);
    // An absolute size never warns.
    EXPECT_EQ(9, FontSize(3));
    Unload();

    // The mode is taken also without a size.
    ASSERT_TRUE(Load("<SKIN><PROBE font_size_mode='character'><PROBE font_size='+1'/></PROBE></SKIN>"));
    // The outer probe changed the mode but had no relative size to mix. The inner +1 then finds
    // the mode already the same, so neither of them warns.
    EXPECT_EQ(Graphics::kFontSizeModeCharacter, m_Probes[0].m_Font.m_SizeMode);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SkinAttributeReadersTest, FontWordsAreTakenOnlyAsWritten)
{
    struct SCase
    {
        const char* m_Name;
        const char* m_Value;
        int m_Weight;
        bool m_Underline;
        bool m_Italic;
        int m_Quality;
    };
    // From a record that is bold, underlined, italic and anti-aliased.
    const SCase cases[] = {
        {"font_weight", "Bold", 700, true, true, 1},
        {"font_weight", "normal", 400, true, true, 1},
        {"font_weight", "bold", 700, true, true, 1},
        {"text_decoration", "none", 700, false, true, 1},
        {"text_decoration", "None", 700, true, true, 1},
        {"font_style", "normal", 700, true, false, 1},
        {"font_style", "Italic", 700, true, true, 1},
        {"font_quality", "cleartype", 700, true, true, 2},
        {"font_quality", "no_anti_alias", 700, true, true, 3},
        {"font_quality", "default", 700, true, true, 0},
        {"font_quality", "ClearType", 700, true, true, 1},
    };
    // A word that is not matched exactly leaves the record as it was: "none" clears the underline,
    // while "None" keeps it.
    for (const SCase& row : cases)
    {
        // A fresh record for each row, so that no row starts from what an earlier one changed. The
        // description is a reference into the record's font and is read again after the call, so
        // these checks count on the reader changing that font in place.
        SFontRecord record = SFontRecord::MakeDefault();
        Graphics::IFontDescription& description = record.m_Font->GetDescription();
        // Set so that a word which is taken shows: "normal" moves the weight from 700 to 400, and
        // each quality word that is accepted yields something other than 1.
        description.SetWeight(700);
        description.SetUnderline(true);
        description.SetItalic(true);
        description.SetQuality(1);
        ReadFontAttributes(Handler().GetContext(), record, Attributes({{row.m_Name, row.m_Value}}));
        SCOPED_TRACE(std::string(row.m_Name) + "=" + row.m_Value);
        EXPECT_EQ(row.m_Weight, description.GetWeight());
        EXPECT_EQ(row.m_Underline, description.IsUnderline());
        EXPECT_EQ(row.m_Italic, description.IsItalic());
        EXPECT_EQ(row.m_Quality, description.GetQuality());
    }
    // The opposite direction, from a default record: the words that switch underline and italic
    // on, and the face name.
    SFontRecord record = SFontRecord::MakeDefault();
    ReadFontAttributes(
        Handler().GetContext(), record,
        Attributes({{"font_face", "Courier"}, {"text_decoration", "underline"}, {"font_style", "italic"}}));
    EXPECT_STREQ("Courier", record.m_Font->GetDescription().GetName());
    EXPECT_TRUE(record.m_Font->GetDescription().IsUnderline());
    EXPECT_TRUE(record.m_Font->GetDescription().IsItalic());
}

// Texts and edit boxes.

TEST_F(SkinAttributeReadersTest, TextAttributesConfigureTheDrawerWithTheCurrentStyle)
{
    DataModel::CCaptureText text("label");
    Graphics::CTextDrawer drawer(text);
    // Chosen beforehand because the first skin has no fit_text; finding this value again
    // afterwards shows that the reader left it alone.
    drawer.SetTextFitting(Graphics::CTextDrawer::kFitAbbreviate);
    bool result = false;
    // Runs for each PROBE of both parts of the test, with the same drawer each time. What one skin
    // sets on the drawer is therefore still there when the next one loads.
    m_ProbeAction = [&](const Containers::IConstNamedAttributes& attributes)
    { result = ReadTextAttributes(Handler().GetContext(), drawer, attributes); };

    // The colour and angle stand on the SKIN and the size on the PROBE, so the drawer has to
    // receive the inherited style merged with the probe's own. The hex pairs 10, 20 and 30 are 16,
    // 32 and 48.
    ASSERT_TRUE(Load("<SKIN text_color='#102030' font_escapement='45'><PROBE font_size='17'/></SKIN>"));
    EXPECT_TRUE(result);
    EXPECT_EQ(17, drawer.GetFont().GetDescription().GetSize());
    EXPECT_EQ((Graphics::RGBColor{16, 32, 48}), drawer.GetTextColor());
    EXPECT_TRUE(drawer.IsTransparent());
    // No fitting word keeps the drawer's own mode.
    EXPECT_EQ(Graphics::CTextDrawer::kFitAbbreviate, drawer.GetTextFitting());
    Graphics::STextFormat format = drawer.GetTextFormat();
    EXPECT_EQ(1u, format.m_SingleLine);
    EXPECT_EQ(0u, format.m_WordBreak);
    EXPECT_EQ(1, format.m_HorizontalAlignment);
    EXPECT_EQ(1, format.m_VerticalAlignment);
    EXPECT_EQ(45.0, format.m_Angle);
    // Not sized to the text any more: a new text leaves the size.
    const C2DSize size = drawer.GetSize();
    text.SetValue("a much longer label than before");
    EXPECT_EQ(size, drawer.GetSize());
    Unload();

    struct SCase
    {
        const char* m_Attributes;
        int32_t m_Fit;
        unsigned m_SingleLine;
        unsigned m_WordBreak;
        int m_H;
        int m_V;
    };
    // Alignments count 0 for left or top, 1 for centre and 2 for right or bottom. In the last row
    // "TRUE", "yes" and "Left" are not the exact words, so the text stays on a single line,
    // unbroken and centred, as if those attributes were absent.
    const SCase cases[] = {
        {"fit_text='ellipsis' multiline='true' word_break='true' text_h_align='left' text_v_align='top'", 2,
         0, 1, 0, 0},
        {"fit_text='truncate' text_h_align='right' text_v_align='bottom'", 1, 1, 0, 2, 2},
        {"fit_text='abbreviate' multiline='TRUE' word_break='yes' text_h_align='Left' text_v_align='center'",
         3, 1, 0, 1, 1},
    };
    for (const SCase& row : cases)
    {
        // Puts the mode back, since a row without effect would otherwise show the fitting of the
        // row before it.
        drawer.SetTextFitting(Graphics::CTextDrawer::kFitNone);
        ASSERT_TRUE(Load(std::string("<SKIN><PROBE ") + row.m_Attributes + "/></SKIN>"));
        format = drawer.GetTextFormat();
        EXPECT_EQ(row.m_Fit, drawer.GetTextFitting()) << row.m_Attributes;
        EXPECT_EQ(row.m_SingleLine, format.m_SingleLine) << row.m_Attributes;
        EXPECT_EQ(row.m_WordBreak, format.m_WordBreak) << row.m_Attributes;
        EXPECT_EQ(row.m_H, format.m_HorizontalAlignment) << row.m_Attributes;
        EXPECT_EQ(row.m_V, format.m_VerticalAlignment) << row.m_Attributes;
        Unload();
    }
    // The action refers to the drawer and the result flag of this test, which end with it, while
    // the fixture lives on into TearDown.
    m_ProbeAction = nullptr;
}

// Gives the skin language an EDIT_BOX element whose handler builds a box, lets
// ReadEditBoxAttributes configure and attach it, and notes the outcome. Entry n of m_Boxes and of
// m_Results both belong to the nth EDIT_BOX of the skin.
class SkinEditBoxTest : public SkinAttributeReadersTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the element is registered with the factory it prepares.
        SkinAttributeReadersTest::SetUp();
        m_Factory.AddCustomElementType(
            "EDIT_BOX",
            new CBegin(
                [this](const Containers::IConstNamedAttributes& attributes)
                {
                    // Opens the element before the box is configured, because the reader works
                    // with the style and cell this sets up. The result is kept rather than acted
                    // on, so a failure here does not stop the attributes from being read and
                    // recorded.
                    bool ok = BeginElement(Handler().GetContext(), attributes, false);
                    auto* box = new GUI::Widgets::CTextEditBoxBase(m_Text);
                    // Two colours that no skin here uses and that differ from each other, so a
                    // background left untouched can be recognised, as can one copied from the
                    // other.
                    box->SetBackgroundColor({1, 1, 1});
                    box->SetEditBackgroundColor({2, 2, 2});
                    m_Boxes.push_back(box);
                    m_Results.push_back(ReadEditBoxAttributes(Handler().GetContext(), *box, attributes));
                    // The reader's result is recorded by itself, but either failure makes the
                    // element fail, and with it the load.
                    return m_Results.back() && ok;
                }),
            true);
    }
    void TearDown() override
    {
        // m_Text belongs to this class and is destroyed before the base fixture's members, so the
        // skin whose boxes were built on it is unloaded while it still exists.
        Unload();
        SkinAttributeReadersTest::TearDown();
    }

    // Null until the window is opened. The cast is unchecked and holds because a CTextEditBoxBase
    // has a text field as its native view.
    MvPlatform::NSTextField* Field(std::size_t box)
    {
        return static_cast<MvPlatform::NSTextField*>(m_Boxes.at(box)->GetNativeHandle());
    }

    DataModel::CCaptureText m_Text{"text"};
    // Plain pointers for looking at the boxes; the vector deletes nothing.
    std::vector<GUI::Widgets::CTextEditBoxBase*> m_Boxes;
    std::vector<bool> m_Results;
};

TEST_F(SkinEditBoxTest, AnEditBoxTakesTheStyleItsColoursAndASizeOf100By20)
{
    ASSERT_TRUE(
        Load("<SKIN text_color='#0000FF' font_size='15'><COLUMN>"
             "<EDIT_BOX background_color='#FF0000'/>"
             "<EDIT_BOX background_color='#FF0000' background_edit_color='#00FF00' show_edges='false' "
             "change_on_type='true' width='60' height='30'/>"
             "<EDIT_BOX show_edges='FALSE' change_on_type='yes'/></COLUMN></SKIN>"))
        << ::testing::PrintToString(Errors());
    // Fatal, so that the checks below do not go looking for a box that was not made.
    ASSERT_EQ(3u, m_Boxes.size());
    EXPECT_EQ((std::vector<bool>{true, true, true}), m_Results);
    // Only the background colour: both backgrounds.
    EXPECT_EQ((Graphics::RGBColor{255, 0, 0}), m_Boxes[0]->GetBackgroundColor());
    EXPECT_EQ((Graphics::RGBColor{255, 0, 0}), m_Boxes[0]->GetEditBackgroundColor());
    EXPECT_EQ((Graphics::RGBColor{0, 255, 0}), m_Boxes[1]->GetEditBackgroundColor());
    // Neither: each keeps its own.
    EXPECT_EQ((Graphics::RGBColor{1, 1, 1}), m_Boxes[2]->GetBackgroundColor());
    EXPECT_EQ((Graphics::RGBColor{2, 2, 2}), m_Boxes[2]->GetEditBackgroundColor());
    // Neither value is on the EDIT_BOX: the blue and the size 15 come down from the SKIN element.
    EXPECT_EQ((Graphics::RGBColor{0, 0, 255}), m_Boxes[0]->GetTextColor());
    ASSERT_NE(nullptr, m_Boxes[0]->GetFont());
    EXPECT_EQ(15, m_Boxes[0]->GetFont()->GetDescription().GetSize());
    // Updating while typing needs the exact word "true"; without the attribute, and with "yes", it
    // stays off.
    EXPECT_FALSE(m_Boxes[0]->GetUpdateWhileTyping());
    EXPECT_TRUE(m_Boxes[1]->GetUpdateWhileTyping());
    EXPECT_FALSE(m_Boxes[2]->GetUpdateWhileTyping());

    // Created with the skin, bordered unless told otherwise, at their sizes.
    EXPECT_EQ(nullptr, Field(0));
    // Opening the window is what creates the native fields, so the handle is checked on both sides
    // of this call.
    Open();
    ASSERT_NE(nullptr, Field(0));
    EXPECT_EQ(ViewOf(*m_Adapter), static_cast<MvPlatform::NSView*>(Field(0))->superview());
    EXPECT_EQ(C2DSize(100, 20), m_Boxes[0]->GetSize());
    EXPECT_EQ(C2DSize(60, 30), m_Boxes[1]->GetSize());
    EXPECT_EQ(C2DSize(100, 20), m_Boxes[2]->GetSize());
    // Only the exact "false" of the second box removes the border; "FALSE" on the third is
    // ignored.
    EXPECT_EQ(MvPlatform::YES, Field(0)->isBordered());
    EXPECT_EQ(MvPlatform::NO, Field(1)->isBordered());
    EXPECT_EQ(MvPlatform::YES, Field(2)->isBordered());
}

TEST_F(SkinEditBoxTest, TheResultIsTheNativeAttributesAndTheAttachment)
{
    // Marks the name as one the skin refers to, which makes an edit box with the id "box" publish
    // its focus under it. Two boxes sharing the id then compete for one name, and the first keeps
    // it.
    Referenced().AddId("box.focus");
    // The second box's publication is refused; the third box's cell cannot be made.
    EXPECT_FALSE(Load("<SKIN><COLUMN><EDIT_BOX id='box'/><EDIT_BOX id='box'/><EDIT_BOX scaling='abc'/>"
                      "</COLUMN></SKIN>"));
    EXPECT_EQ((std::vector<bool>{true, false, false}), m_Results);
}

// Images.

TEST_F(SkinAttributeReadersTest, MasksBesideTheImageFollowTheExtensionRule)
{
    // Bands of whole 8 x 8 blocks, which JPEG keeps flat.
    WriteJPEG("j.jpg", 16, 16, {255, 0, 0}, {255, 0, 0});
    WriteJPEG("j_mask.jpg", 16, 16, {255, 255, 255}, {0, 0, 0});
    WritePNG("p.png", 16, 16, kOpaqueRed, kOpaqueRed);
    WritePNG("p_mask.png", 16, 16, kOpaqueWhite, kOpaqueBlack);
    WritePNG("u.PNG", 16, 16, kOpaqueRed, kOpaqueRed);
    WritePNG("u_mask.PNG", 16, 16, kOpaqueWhite, kOpaqueBlack);

    struct SCase
    {
        const char* m_Attributes;
        bool m_Masked;
    };
    // Without an attribute the mask file counts for .jpg and is ignored for .png. The extension is
    // compared as written, so u.PNG does not get the PNG default and is masked. A value such as
    // "no" is neither "true" nor "false" and leaves the default in place.
    const SCase cases[] = {
        {"image='j.jpg'", true},
        {"image='j.jpg' ignore_mask_file='true'", false},
        {"image='j.jpg' ignore_mask_files='true'", false},
        {"image='p.png'", false},
        {"image='p.png' ignore_mask_file='false'", true},
        {"image='p.png' ignore_mask_file='no'", false},
        {"image='u.PNG'", true},
        // A mask named by its attribute counts as well.
        {"image='p.png' image_mask='p_mask.png' ignore_mask_file='false'", true},
    };
    for (const SCase& row : cases)
    {
        SRead read = ReadImage(row.m_Attributes);
        ASSERT_NE(nullptr, read.m_Image) << row.m_Attributes;
        EXPECT_EQ(C2DSize(16, 16), read.m_Image->GetSize()) << row.m_Attributes;
        // Row 2 lies under the white half of the mask and row 12 under the black half. White keeps
        // the pixel opaque and black makes it clear, so an unmasked image reads 255 at both. The
        // tolerance of 3 allows for the loss in JPEG masks.
        EXPECT_NEAR(255, AlphaAt(*read.m_Image, 2, 2), 3) << row.m_Attributes;
        EXPECT_NEAR(row.m_Masked ? 0 : 255, AlphaAt(*read.m_Image, 2, 12), 3) << row.m_Attributes;
        // The alpha flag is checked just for masked images; for the unmasked PNGs this table makes
        // no claim about it.
        if (row.m_Masked)
        {
            EXPECT_TRUE(read.m_Alpha) << row.m_Attributes;
        }
    }
    // A JPEG alone needs no alpha element, and has no hit-test image.
    std::filesystem::remove(m_Folder / "j_mask.jpg");
    SRead plain = ReadImage("image='j.jpg'");
    ASSERT_NE(nullptr, plain.m_Image);
    EXPECT_FALSE(plain.m_Alpha);
    EXPECT_EQ(nullptr, plain.m_HitTest);
    // Nothing to read.
    SRead none = ReadImage("image='missing.png'");
    EXPECT_EQ(nullptr, none.m_Image);
    EXPECT_FALSE(none.m_Alpha);
    EXPECT_EQ(nullptr, ReadImage("").m_Image);
}

TEST_F(SkinAttributeReadersTest, TheHitTestImageIsTheMouseMaskOrTheImagesTransparency)
{
    // The clear lower half gives the image transparency of its own, from which a hit-test image
    // can be made when no mouse mask is used.
    WritePNG("t.png", 8, 8, kOpaqueRed, kClear);
    // Smaller than the image, to tell it apart.
    WritePNG("t_mouse_mask.png", 4, 4, kOpaqueWhite, kOpaqueBlack);

    SRead masked = ReadImage("image='t.png'");
    ASSERT_NE(nullptr, masked.m_Image);
    EXPECT_TRUE(masked.m_Alpha);
    ASSERT_NE(nullptr, masked.m_HitTest);
    EXPECT_EQ(C2DSize(4, 4), masked.m_HitTest->GetSize());

    // With the mouse mask ignored, the hit-test image has the size of the image, 8 by 8, and 8
    // bits per pixel, so it was derived from the image and not read from the 4 by 4 file.
    for (const char* attributes :
         {"image='t.png' ignore_mask_files='true'", "image='t.png' ignore_mouse_mask_file='true'"})
    {
        SRead own = ReadImage(attributes);
        ASSERT_NE(nullptr, own.m_HitTest) << attributes;
        EXPECT_EQ(C2DSize(8, 8), own.m_HitTest->GetSize()) << attributes;
        EXPECT_EQ(8, own.m_HitTest->GetBitsPerPixel()) << attributes;
    }
    // "ignore_mask_file" leaves the mouse mask alone.
    EXPECT_EQ(C2DSize(4, 4), ReadImage("image='t.png' ignore_mask_file='true'").m_HitTest->GetSize());
}

// A skin's images share one budget (1000 bytes here: two opaque 10 x 10 images of 400, not three):
// the images past it are not loaded, the skin loads all the same, and its report says so once.
TEST_F(SkinAttributeReadersTest, ImagesPastTheSkinsBudgetGoWithoutAndOneWarningNamesTheFirst)
{
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
    {
        WritePNG(name, 10, 10, kOpaqueRed, kOpaqueRed);
    }
    // The cast to a reference throws if the manager is of another type, so the test cannot go on
    // with a budget that was not set.
    auto& images = dynamic_cast<Graphics::CGraphicResourcesManagerBase&>(m_Resources.GetGraphicResources());
    images.SetBudget(1000);
    ASSERT_TRUE(LoadFile("<SKIN><ROW><IMAGE image='a.png'/><IMAGE image='b.png'/><IMAGE image='c.png'/>"
                         "<IMAGE image='d.png'/><IMAGE image='a.png'/></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    // Each image takes 10 × 10 × 4 = 400 bytes. The first two make 800, and c.png would bring that
    // to 1200, past the limit. The same holds for d.png, which is left out without a second
    // warning.
    EXPECT_EQ(Warnings(),
              (Strings{"'" + m_Folder / "c.png" +
                       "': image not loaded: the skin's images would take more than 1000 bytes"}));
    // The second use of a.png shares the bitmap already loaded and adds nothing to the 800.
    EXPECT_EQ(images.GetImageBytes(), 800);
    Unload();

    // A new skin in the emptied cache is told again.
    ASSERT_TRUE(LoadFile("<SKIN><ROW><IMAGE image='d.png'/><IMAGE image='c.png'/><IMAGE image='b.png'/>"
                         "</ROW></SKIN>"));
    // In the reversed order d.png and c.png fit and b.png is the one too many. That they load at
    // all shows that the unload gave the bytes back, and the warning shows that the once-per-skin
    // rule started afresh.
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings().at(0).find("b.png"), std::string::npos);
}

TEST_F(SkinAttributeReadersTest, StateFilesBesideTheImageAndTheImageScale)
{
    // The sizes serve as names here: 8 by 8 means the image itself and 6 by 6 the hover file.
    WritePNG("b.png", 8, 8, kOpaqueRed, kClear);
    WritePNG("b_hover.png", 6, 6, kOpaqueRed, kOpaqueRed);
    // The hover image without an attribute of its own is the file named after the image.
    EXPECT_EQ(C2DSize(6, 6), ReadImage("image='b.png'", {"image", "_hover"}).m_Image->GetSize());
    // A state without its own file falls back to the image.
    EXPECT_EQ(C2DSize(8, 8), ReadImage("image='b.png'", {"image", "_pushed"}).m_Image->GetSize());
    EXPECT_EQ(C2DSize(6, 6),
              ReadImage("image_pushed='b_hover.png'", {"image", "_pushed"}).m_Image->GetSize());

    // The image's own scale and that of the surrounding cell multiply: 8 × 2 = 16, 8 × 1.5 = 12,
    // and both together 8 × 2 × 1.5 = 24.
    EXPECT_EQ(C2DSize(16, 16), ReadImage("image='b.png' image_scaling='2'").m_Image->GetSize());
    EXPECT_EQ(C2DSize(12, 12), ReadImage("image='b.png'", {"image"}, "scaling='1.5'").m_Image->GetSize());
    EXPECT_EQ(C2DSize(24, 24),
              ReadImage("image='b.png' image_scaling='2'", {"image"}, "scaling='1.5'").m_Image->GetSize());
}

// The calls an image graphic receives from the state image reader.
class CStateImageRecorder
{
public:
    // One recorded call. The images themselves are not kept, just their size and whether a
    // hit-test image came along; the defaulted comparison lets a test check a whole list of calls,
    // order included.
    struct SCall
    {
        int m_Slot;
        // -1 stands for a call without an alpha value, which no uint8_t passed to
        // SetImageWithAlpha can be mistaken for.
        int m_Alpha;
        C2DSize m_Size;
        bool m_HitTest;
        bool operator==(const SCall&) const = default;
    };

    void SetImage(int slot, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* hitTest)
    {
        m_Calls.push_back({slot, -1, image.GetSize(), hitTest != nullptr});
    }
    void SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                           const Graphics::ISharedBitmap* hitTest, uint8_t alpha)
    {
        m_Calls.push_back({slot, alpha, image.GetSize(), hitTest != nullptr});
    }
    // Stores how many images had been set by then, so the count also tells whether the fitting
    // came after the last of them.
    void FitSizeToImages() { m_Fitted = m_Calls.size(); }

    std::vector<SCall> m_Calls;
    std::size_t m_Fitted = 0;
};

TEST_F(SkinAttributeReadersTest, StateImagesFillTheSlotsOfTheWidgetStates)
{
    WritePNG("s.png", 8, 8, kOpaqueRed, kClear);
    WritePNG("s_hover.png", 6, 6, kOpaqueRed, kClear);
    WriteJPEG("pushed.jpg", 4, 4, {0, 0, 255}, {0, 0, 255});
    CStateImageRecorder graphic;
    bool result = false;
    m_ProbeAction = [&](const Containers::IConstNamedAttributes& attributes)
    { result = ReadStateImages(Handler().GetContext(), graphic, attributes); };
    ASSERT_TRUE(LoadFile("<SKIN><PROBE image='s.png' image_pushed='pushed.jpg'/></SKIN>"))
        << ::testing::PrintToString(Errors());
    EXPECT_TRUE(result);
    using SCall = CStateImageRecorder::SCall;
    // Slots 1, 0 and 2 take s.png at 8 by 8, the last of them because no file or attribute is
    // given for that state. Slot 3 finds s_hover.png beside the image, and slot 4 gets the JPEG
    // named by image_pushed. The JPEG has no alpha, so it arrives through the plain call and
    // without a hit-test image.
    EXPECT_EQ((std::vector<SCall>{{1, 255, C2DSize(8, 8), true},
                                  {0, 255, C2DSize(8, 8), true},
                                  {3, 255, C2DSize(6, 6), true},
                                  {2, 255, C2DSize(8, 8), true},
                                  {4, -1, C2DSize(4, 4), false}}),
              graphic.m_Calls);
    // Equal to the number of calls above, so the size was worked out after all five images were in
    // place.
    EXPECT_EQ(5u, graphic.m_Fitted);

    // Without images every slot stays as it was; the size is still worked out.
    CStateImageRecorder empty;
    EXPECT_TRUE(ReadStateImages(Handler().GetContext(), empty, Attributes({})));
    EXPECT_TRUE(empty.m_Calls.empty());
}

// The SKIN background.

TEST_F(SkinAttributeReadersTest, ABackgroundImageThatIsNotTiledFixesTheSkinsSize)
{
    WritePNG("bg.png", 60, 40, kOpaqueRed, kOpaqueRed);
    struct SCase
    {
        const char* m_Attributes;
        int32_t m_Mode;
        C2DSize m_Size;
    };
    // The swatch of 20 by 10 is the skin's content. A background that is not repeated sets the
    // size to its own 60 by 40, while a repeated one leaves the size to the content. With both
    // attributes stretching wins the draw mode, yet the size still follows the content.
    const SCase cases[] = {
        {"", Graphics::CImageGraphics::kDrawNormal, C2DSize(60, 40)},
        {"stretch='true'", Graphics::CImageGraphics::kDrawStretch, C2DSize(60, 40)},
        {"repeat='true'", Graphics::CImageGraphics::kDrawRepeat, C2DSize(20, 10)},
        {"repeat='true' stretch='true'", Graphics::CImageGraphics::kDrawStretch, C2DSize(20, 10)},
        {"repeat='TRUE'", Graphics::CImageGraphics::kDrawNormal, C2DSize(60, 40)},
    };
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadFile(std::string("<SKIN background_image='bg.png' ") + row.m_Attributes +
                             "><SWATCH color='#0000FF' width='20' height='10'/></SKIN>"))
            << row.m_Attributes;
        // The cast gives null for a colour background, so this also proves that the image was the
        // one used.
        auto* image = dynamic_cast<Graphics::CImageGraphics*>(m_Widget.m_Background.get());
        ASSERT_NE(nullptr, image) << row.m_Attributes;
        EXPECT_EQ(row.m_Mode, image->GetDrawMode()) << row.m_Attributes;
        EXPECT_EQ(C2DSize(60, 40), image->GetImageSize());
        ASSERT_NE(nullptr, Handler().GetRootState().m_RootCell);
        EXPECT_EQ(row.m_Size, Handler().GetRootState().m_RootCell->GetSize()) << row.m_Attributes;
        Unload();
    }

    // An image that does not load leaves the colour.
    ASSERT_TRUE(LoadFile("<SKIN background_image='none.png' background_color='#00FF00'/>"));
    EXPECT_NE(nullptr, dynamic_cast<Graphics::CColorDrawer*>(m_Widget.m_Background.get()));
}

TEST_F(SkinAttributeReadersTest, TheBackgroundsSizeIsInSkinUnitsWhenTheSkinIsScaled)
{
    WritePNG("bg.png", 60, 40, kOpaqueRed, kOpaqueRed);
    ASSERT_TRUE(LoadFile("<SKIN background_image='bg.png' scaling='2'/>"));
    auto* image = dynamic_cast<Graphics::CImageGraphics*>(m_Widget.m_Background.get());
    ASSERT_NE(nullptr, image);
    // Loaded at the skin's scale; the skin is as large in skin units, and on screen.
    EXPECT_EQ(C2DSize(120, 80), image->GetImageSize());
    EXPECT_EQ(C2DSize(60, 40), Handler().GetRootState().m_RootCell->GetSize());
    EXPECT_EQ(C2DSize(120, 80), m_Root->GetSize());
}

// Cursors.

TEST_F(SkinAttributeReadersTest, SystemCursorsByTheirExactNamesAndFilesThatDoNotLoad)
{
    // The swatches stand side by side, the first over x from 0 to 39 and the second from 40 to 79,
    // so 20 and 60 fall in the middle of each.
    ASSERT_TRUE(
        Load("<SKIN><ROW><SWATCH cursor='system::Ibeam' mouse_sensitive='true' width='40' height='40'/>"
             "<SWATCH cursor='system::cross' mouse_sensitive='true' width='40' height='40'/></ROW></SKIN>"));
    Open();
    // The cursor follows the widget the pointer was over when the move began.
    Input::MouseMove(Input::At(ViewOf(*m_Adapter), 20, 20));
    Input::MouseMove(Input::At(ViewOf(*m_Adapter), 21, 20));
    EXPECT_EQ("IBeam", MvPlatform::World::CursorName());
    Input::MouseMove(Input::At(ViewOf(*m_Adapter), 60, 20));
    Input::MouseMove(Input::At(ViewOf(*m_Adapter), 61, 20));
    EXPECT_EQ("crosshair", MvPlatform::World::CursorName());
    Unload();

    EXPECT_EQ(nullptr,
              ReadCursorAttribute(Handler().GetContext(), Attributes({{"cursor", "system::ibeam"}})));
    EXPECT_EQ(nullptr, ReadCursorAttribute(Handler().GetContext(), Attributes({{"cursor", "hand.cur"}})));
    EXPECT_EQ(nullptr, ReadCursorAttribute(Handler().GetContext(), Attributes({{"cursor", ""}})));
    EXPECT_EQ(nullptr, ReadCursorAttribute(Handler().GetContext(), Attributes({})));
    // An empty or absent cursor attribute gives null without a word; just the unknown name and the
    // file that cannot be loaded are reported. The message for a system cursor shows the name
    // without its "system::" prefix.
    EXPECT_EQ((Strings{"'ibeam': unknown system cursor. Using default cursor instead.",
                       "'hand.cur': could not load cursor. Using default cursor instead."}),
              Warnings());

    // Every name of the table gives a cursor.
    for (const char* name : {"normal", "hand", "cross", "size", "size_h", "size_v", "up", "wait", "no",
                             "Ibeam", "size_up_left", "size_up_right", "working", "open_hand"})
    {
        // The joined name is a temporary that lives until the end of the full expression, so the
        // pointer from c_str() stays valid throughout the call.
        EXPECT_NE(nullptr,
                  ReadCursorAttribute(Handler().GetContext(),
                                      Attributes({{"cursor", (std::string("system::") + name).c_str()}})))
            << name;
    }
}

TEST_F(SkinAttributeReadersTest, ACursorFileIsResolvedAgainstTheSkinsFolder)
{
    // A system cursor stays one inside the skin's folder.
    ASSERT_TRUE(LoadFile(
        "<SKIN><ROW><SWATCH cursor='system::hand'/><SWATCH cursor='cursors/hand.cur'/></ROW></SKIN>"));
    EXPECT_EQ((Strings{"'" + m_Folder.Path() +
                       "/cursors/hand.cur': could not load cursor. Using default cursor "
                       "instead."}),
              Warnings());
}

// Blend modes.

TEST_F(SkinAttributeReadersTest, BlendModesNameTheCompositingOperators)
{
    struct SCase
    {
        const char* m_Name;
        int m_Code;
    };
    // Names are matched with their case, and whatever is not known gets 2, the code of src_over:
    // "normal", "Multiply" and the empty string all end there.
    for (const SCase& row : {SCase{"clear", 0}, SCase{"src_over", 2}, SCase{"plus", 12},
                             SCase{"multiply", 14}, SCase{"screen", 15}, SCase{"exclusion", 24},
                             SCase{"value", 28}, SCase{"normal", 2}, SCase{"Multiply", 2}, SCase{"", 2}})
    {
        EXPECT_EQ(row.m_Code, GetBlendModeCode(row.m_Name)) << row.m_Name;
    }
    // A null name is accepted as well and gives the same default.
    EXPECT_EQ(2, GetBlendModeCode(nullptr));

    // Red multiplied with the grey root.
    ASSERT_TRUE(
        Load("<SKIN><ROW><SWATCH id='m' blend_mode='multiply' color='#FF0000' width='40' height='40'/>"
             "<SWATCH id='n' blend_mode='normal' color='#FF0000' width='40' height='40'/></ROW></SKIN>"));
    EXPECT_EQ(14, m_Swatches["m"]->GetCompositingOperator());
    EXPECT_EQ(2, m_Swatches["n"]->GetCompositingOperator());
    // Multiplying takes each channel as a fraction of 255. Full red over a grey of 128 keeps 255 ×
    // 128 / 255 = 128, or 0x80, while green and blue are 0 × 128 = 0. The second swatch covers the
    // grey and stays plain red.
    EXPECT_EQ(0xFF800000u, Pixel(20, 20));
    EXPECT_EQ(kRed, Pixel(60, 20));
}

} // namespace
