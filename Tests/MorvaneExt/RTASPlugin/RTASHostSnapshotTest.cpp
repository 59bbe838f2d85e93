// The host program's snapshot run in-process on an instance with the fake editor: the window list,
// the child window's place and the editor's pixels in the PNG, the script's commands, the answers of
// the editor's dialogs and the errors; and the command's own failures. The deliverables' snapshots are
// in PhaserEditorInHostTest.

#include "FakeEditor.h"
#include "FakeProduct.h"
#include "HostedProcess.h"

#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Platform/CoreGraphics/CGWindowServer.h"
#include "Platform/RTASHost/HostAudio.h"
#include "Platform/RTASHost/HostCommands.h"
#include "Platform/RTASHost/SnapshotCommand.h"
#include "Support/BitmapPixels.h"
#include "Support/CHangGuard.h"
#include "Support/FifoFile.h"
#include "Support/FileSizeLimit.h"
#include "Support/ImageFileWriters.h"
#include "Support/NativeWorldTest.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Core::C2DSize;
using namespace MvPlatform;

// SetUp installs a factory that makes the fake editor and keeps a pointer to it in m_Editor, then
// builds the hosted process. A test sets what the editor does through m_Editor, writes a script,
// calls Snapshot() and reads the report from m_Out, the errors from m_Err and the picture from
// m_Options.output. Several snapshots may run on the one instance; World::Reset() is called
// between them so that what one run left in the world does not reach the next.
class RTASHostSnapshotTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // The text fonts that the chooser's label measures with stay cached for the process: they are
    // made here, before any test counts the objects it leaves.
    static void SetUpTestSuite()
    {
        Morvane::GUI::LightWidgets::CTextLightWidget text(true);
        text.GetText().SetValue("warm");
        (void)text.GetSize();
    }

    void SetUp() override
    {
        // The base set-up comes first and the base teardown last, so the hosted process lives
        // wholly between the two.
        NativeWorldTest::SetUp();
        // The product state is shared by the whole process, so it is replaced before use and again
        // in TearDown; otherwise one test's factory would still be there for the next.
        FakeProduct() = FakeProductState();
        // A 20 x 10 red picture for the editor's bitmap widget.
        m_Image = FolderRoot() + "/picture.png";
        std::vector<uint8_t> samples;
        for (int i = 0; i < 20 * 10; ++i)
        {
            // One opaque red pixel as four bytes in the order red, green, blue, alpha; 200 of them
            // make the 800 bytes that a 20 x 10 picture needs.
            samples.insert(samples.end(), {255, 0, 0, 255});
        }
        Morvane::Tests::WriteRGBAPNG(m_Image, 20, 10, samples);
        // The factory must be in place before the hosted process is built: tests write to m_Editor
        // before their first Snapshot(), so the editor has to exist by then. It captures this, so
        // it must not outlive the fixture; TearDown drops it.
        FakeProduct().createEditor = [this]
        {
            m_Editor = new CFakeEditor();
            m_Editor->m_Size = C2DSize(200, 120);
            m_Editor->m_ImagePath = m_Image;
            return m_Editor;
        };
        m_Hosted = std::make_unique<CHostedProcess>();
        // Only the output is set here. A test that neither calls WriteScript nor sets
        // m_Options.script runs without a script.
        m_Options.output = FolderRoot() + "/shot.png";
    }
    void TearDown() override
    {
        // The process goes while the product state it was built on is still in place; only then is
        // that state, with the factory that refers to this fixture, replaced.
        m_Hosted.reset();
        FakeProduct() = FakeProductState();
        NativeWorldTest::TearDown();
    }

    // Runs one snapshot on the existing instance and returns its status, 0 for success and 1 for a
    // failure. Both streams are emptied first, so they hold the text of the last run alone, while
    // m_Options keeps its values from run to run.
    int Snapshot()
    {
        m_Out.str("");
        m_Err.str("");
        return SnapshotInstance(m_Hosted->Host(), "Test Phaser", m_Options, m_Out, m_Err);
    }

    // Overwrites the same script.txt on each call. The unnamed stream is destroyed at the end of
    // its statement, which flushes and closes the file before a snapshot reads it.
    void WriteScript(const std::string& text)
    {
        m_Options.script = FolderRoot() + "/script.txt";
        std::ofstream(m_Options.script) << text;
    }

    // The snapshot fails with one error line holding the error (beside the alerts it printed); the
    // world is reset for the next script.
    void ExpectScriptFails(const std::string& script, const std::string& error)
    {
        SCOPED_TRACE(script);
        WriteScript(script);
        EXPECT_EQ(Snapshot(), 1);
        const std::string text = m_Err.str();
        EXPECT_NE(text.find(error), std::string::npos) << text;
        std::istringstream lines(text);
        int errors = 0;
        for (std::string line; std::getline(lines, line);)
        {
            errors += line.rfind("error: ", 0) == 0 ? 1 : 0;
            EXPECT_TRUE(line.rfind("error: ", 0) == 0 || line.rfind("alert \"", 0) == 0) << line;
        }
        EXPECT_EQ(errors, 1) << "one error line";
        // This resets the world but not the fake editor: m_PressRuns stays as the test set it, so
        // one setting can serve a whole table of scripts, and m_Answers keeps growing unless the
        // test clears it.
        MvPlatform::World::Reset();
    }

    std::string m_Image;
    std::unique_ptr<CHostedProcess> m_Hosted;
    // The editor that the factory made last, null until it has run. The fixture only borrows it
    // and never deletes it.
    CFakeEditor* m_Editor = nullptr;
    SSnapshotOptions m_Options;
    std::ostringstream m_Out;
    std::ostringstream m_Err;
};

// The report numbers windows in creation order, which depends on what ran before; the test compares
// the rest.
std::string WithoutWindowNumbers(std::string text)
{
    // Replaces the digits after each "window " by N: "window 12 \"Test Phaser\"" becomes "window N
    // \"Test Phaser\"", whatever the number's length.
    for (std::size_t at = text.find("window "); at != std::string::npos; at = text.find("window ", at))
    {
        // Steps over the seven characters of "window ", to where a number would start. The next
        // search begins from there too, so the loop moves on even when nothing is replaced.
        at += 7;
        std::size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        {
            ++end;
        }
        // Without digits the text stays as it is; replacing an empty range would insert an N that
        // the report never had.
        if (end > at)
        {
            text.replace(at, end - at, "N");
        }
    }
    return text;
}

// Runs without a script, so the report and the picture show the editor just as it opens, at the
// 200 x 120 that SetUp gave it.
TEST_F(RTASHostSnapshotTest, ShowsTheEditorInItsChildWindowAndWritesItsPixels)
{
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    const std::string report = m_Out.str();
    // Position 0 ties the text to the very start of the report, so nothing may be printed before
    // the host window, and the indented child window must follow directly with the same content
    // rectangle.
    EXPECT_EQ(WithoutWindowNumbers(report).rfind("window N \"Test Phaser\": content (100, 100, 200, 120), "
                                                 "level 0, alpha 1\n  window N \"__ZOVCMyRTASWindow\": "
                                                 "content (100, 100, 200, 120)",
                                                 0),
              0u)
        << report;
    // The view's rectangle gives the bottom before the right edge, so the editor's width of 200
    // comes last; the window lines above put the width first.
    EXPECT_NE(report.find("plug-in view: 0, 0, 120, 200\n"), std::string::npos) << report;
    EXPECT_NE(report.find("(200 x 120)"), std::string::npos) << report;

    std::unique_ptr<Morvane::Graphics::IBitmap> shot(
        Morvane::Graphics::LoadBitmapFromPNGFile(m_Options.output.c_str()));
    ASSERT_NE(shot, nullptr);
    // The mask drops the top byte and leaves the colour with red in bits 16 to 23. Point (5, 5)
    // lies outside the red picture and (15, 15) inside it, so the two checks also show where the
    // picture is drawn; (199, 119) is the last pixel of the 200 x 120 image and catches one that
    // was not filled to its corner.
    EXPECT_EQ(Morvane::Tests::PixelAt(*shot, 5, 5) & 0xFFFFFF, 0x0000FFU) << "the editor's colour area";
    EXPECT_EQ(Morvane::Tests::PixelAt(*shot, 15, 15) & 0xFFFFFF, 0xFF0000U) << "the editor's picture";
    EXPECT_EQ(Morvane::Tests::PixelAt(*shot, 199, 119) & 0xFFFFFF, 0x0000FFU);
    EXPECT_EQ(m_Editor->m_Calls.back(), "close") << "the snapshot detaches the editor again";
}

TEST_F(RTASHostSnapshotTest, ScriptErrorsFailNamingTheirCause)
{
    const struct
    {
        const char* script;
        // Only a part of the error line, which ExpectScriptFails searches for, so a row may leave
        // out the line number or the end of the message.
        const char* error;
    } cases[] = {
        {"wait 10\nfrobnicate 1 2\n", "script line 2: unknown command 'frobnicate'"},
        {"click 1\n", "script line 1: click takes 2 numbers"},
        {"key Hyper\n", "script line 1: unknown key 'Hyper'"},
        {"alert 1\n", "script line 1: no dialog took the answer alert"},
        {"wait 1\nmenu \"Keep\"\n", "script line 2: no dialog took the answer menu"},
        {"open /nowhere.png\n", "no dialog took the answer open"},
        {"save /nowhere.preset\n", "no dialog took the answer save panel"},
        {"wait 1\nwindow \"Settings\"\nkey Escape\nend\n", "script line 2: no dialog took the answer modal window"},
        {"floating \"Set-up\"\nclose\nend\n", "script line 1: no floating window \"Set-up\" appeared"},
        {"window \"Settings\"\nclick 1 1\n", "script line 1: window has no end"},
        {"wait 1\nend\n", "script line 2: end without window or floating"},
        {"floating\nend\n", "script line 1: floating takes a window title"},
        {"floating \"\"\nend\n", "script line 1: floating takes a window title"},
        {"window\nend\n", "script line 1: window takes a window title (\"\" for an untitled window)"},
        {"click 1 2 left\n",
         "script line 1: click takes 2 numbers, then any of right, shift, option, control and command"},
        {"wheel 1 2 3 right\n", "script line 1: wheel takes 3 numbers, then any of shift, option"},
        {"move 1\n", "script line 1: move takes 2 numbers"},
        {"cancel alert\n", "script line 1: cancel takes open or save"},
        {"cancel open\n", "script line 1: no dialog took the answer open panel"},
        {"close\n", "script line 1: close is for the window of a block"},
        {"wait 1e12\n", "script line 1: wait takes a number of milliseconds up to 60000"},
        {"wait inf\n", "script line 1: wait takes a number of milliseconds"},
    };
    for (const auto& c : cases)
    {
        ExpectScriptFails(c.script, c.error);
    }
    // A shared script cannot nest blocks without bound.
    std::string deep;
    for (int depth = 0; depth < 17; ++depth)
    {
        deep += "window \"W\"\n";
    }
    ExpectScriptFails(deep, "script line 17: blocks nest deeper than 16");
    // The path is set directly because WriteScript would create the file. The error comes before
    // any script line is read.
    m_Options.script = FolderRoot() + "/missing.txt";
    EXPECT_EQ(Snapshot(), 1);
    EXPECT_NE(m_Err.str().find("cannot read the script"), std::string::npos);
}

TEST_F(RTASHostSnapshotTest, AScriptThatIsNoRegularFileIsRefusedAtOnce)
{
    // A FIFO would hold the run until something wrote to it. The run stays on this thread, which owns
    // the world; a broken one ends the program.
    const Morvane::Tests::CHangGuard guard("a snapshot with a FIFO as its script");
    // Made after the guard, so the guard also covers the removal of the FIFO, as locals are
    // destroyed in reverse order.
    const Morvane::Tests::CFifoFile fifo("script.txt");
    m_Options.script = fifo.Path();
    EXPECT_EQ(Snapshot(), 1);
    // The whole text is compared: one line, without a "script line" prefix, since no line was
    // read.
    EXPECT_EQ(m_Err.str(), "error: cannot read the script " + fifo.Path() + ": not a regular file\n");
}

TEST_F(RTASHostSnapshotTest, TheEditorsDialogsTakeTheScriptsAnswersInOrder)
{
    using EDialog = CFakeEditor::EDialog;
    // A single press runs the three dialogs one after the other, so their answers must all be
    // queued by the lines before the click.
    m_Editor->m_PressRuns = {EDialog::kAlert, EDialog::kMenu, EDialog::kOpen};
    WriteScript("alert 1\nmenu \"Save As\"\nopen " + m_Image + "\nclick 50 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    // The menu's answer is the item's index from 0: the fake menu holds Keep, Save As and In/Out,
    // so "Save As" gives 1.
    EXPECT_EQ(m_Editor->m_Answers, (std::vector<std::string>{"alert 1", "menu 1", "open " + m_Image}));
    const std::vector<World::ShownLoop> shown = World::Shown();
    // An assertion that ends the test, because the lines below index up to shown[2].
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0].loop.kind, "alert");
    EXPECT_EQ(shown[0].loop.title, "Fake Editor");
    EXPECT_EQ(shown[1].loop.kind, "menu");
    EXPECT_EQ(shown[2].loop.kind, "open panel");
}

TEST_F(RTASHostSnapshotTest, AnswersAtTheTopAreQueuedBeforeTheEditorOpensAndAlertsArePrinted)
{
    using EDialog = CFakeEditor::EDialog;
    m_Editor->m_OpenRuns = {EDialog::kAlert};
    // The lines before the wait are queued first: alert 1 goes to the dialog of the opening, and
    // the save is left over for the press. The alert 0 after the wait joins behind it, which gives
    // the order save, then alert, that the press needs.
    m_Editor->m_PressRuns = {EDialog::kSave, EDialog::kAlert};
    // A relative save lies beside the output.
    WriteScript("alert 1\nsave kept.preset\nwait 10\nalert 0\nclick 50 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    EXPECT_EQ(m_Editor->m_Answers,
              (std::vector<std::string>{"alert 1", "save " + FolderRoot() + "/kept.preset", "alert 0"}));
    // Alerts are printed to the error stream even though the run succeeds, one line for each of
    // the two; the save panel prints nothing.
    EXPECT_EQ(m_Err.str(), "alert \"Fake Editor\": Keep the changes?\nalert \"Fake Editor\": Keep the changes?\n");
}

// The press makes the editor ask for 300 x 180. The report must show the new size for the host
// window and its child with their origin still at (100, 100), and the picture must have it too.
TEST_F(RTASHostSnapshotTest, TheHostWindowFollowsTheEditorsResizeRequest)
{
    m_Editor->m_PressRuns = {CFakeEditor::EDialog::kResize};
    m_Editor->m_ResizeTo = C2DSize(300, 180);
    WriteScript("click 50 50\nwait 10\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    const std::string report = WithoutWindowNumbers(m_Out.str());
    EXPECT_EQ(report.rfind("window N \"Test Phaser\": content (100, 100, 300, 180), level 0, alpha 1\n"
                           "  window N \"__ZOVCMyRTASWindow\": content (100, 100, 300, 180)",
                           0),
              0u)
        << report;
    EXPECT_NE(report.find("plug-in view: 0, 0, 180, 300\n"), std::string::npos) << report;
    std::unique_ptr<Morvane::Graphics::IBitmap> shot(
        Morvane::Graphics::LoadBitmapFromPNGFile(m_Options.output.c_str()));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetSize(), C2DSize(300, 180));
}

TEST_F(RTASHostSnapshotTest, AtScaleTwoScriptPixelsAreHalvedIntoPoints)
{
    // A copy of the list is changed and then set as a whole. The screen's backing scale and the
    // snapshot's own scale are both raised to 2, so that they agree.
    std::vector<World::Screen> screens = World::Screens();
    screens[0].backingScale = 2;
    World::SetScreens(screens);
    m_Options.scale = 2;
    m_Editor->m_PressRuns = {CFakeEditor::EDialog::kAlert};
    // (300, 200) pixels are (150, 100) points, inside the 200 x 120 editor; taken as points they
    // would miss it and leave the answer unused.
    WriteScript("alert 0\nclick 300 200\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    EXPECT_EQ(m_Editor->m_Answers, (std::vector<std::string>{"alert 0"}));
    // The editor's 200 x 120 points make 400 x 240 pixels at scale 2.
    EXPECT_NE(m_Out.str().find("(400 x 240)"), std::string::npos) << m_Out.str();
}

TEST_F(RTASHostSnapshotTest, AnEditorsAlertWithoutItsAnswerFailsTheSnapshot)
{
    // Set once for all the scripts below: each click raises one alert, and the rows differ only in
    // what is queued for it.
    m_Editor->m_PressRuns = {CFakeEditor::EDialog::kAlert};
    const struct
    {
        const char* script;
        const char* error;
    } cases[] = {
        {"click 50 50\n", "error: script line 1: no answer left for the alert \"Fake Editor\""},
        {"alert 0\nalert 1\nclick 50 50\n", "script line 2: no dialog took the answer alert"},
        // The answer that did not fit is named, not the click that raised the alert.
        {"menu \"Keep\"\nwait 10\nclick 50 50\n",
         "script line 1: the alert \"Fake Editor\" met an answer for a menu loop"},
        {"window \"Fake Editor\"\nkey Escape\nend\nclick 50 50\n",
         "script line 1: the alert \"Fake Editor\" met an answer for a modal window loop"},
    };
    for (const auto& c : cases)
    {
        ExpectScriptFails(c.script, c.error);
    }
}

TEST_F(RTASHostSnapshotTest, ChooseAnswersAChooserWithItsItemAndOkInScriptOrder)
{
    using EDialog = CFakeEditor::EDialog;
    // One chooser as the editor opens, from the answers at the top; then one beside an alert whose
    // answer is queued behind the chooser's, as a host asks after loading from a shell.
    m_Editor->m_OpenRuns = {EDialog::kChooser};
    m_Editor->m_PressRuns = {EDialog::kChooser, EDialog::kAlert};
    // The second choose has extra spaces before and after its number, which must not count as a
    // malformed line.
    WriteScript("choose \"Fake Chooser\" 1\nwait 10\nchoose \"Fake Chooser\"  2 \nalert 1\nclick 50 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    EXPECT_EQ(m_Editor->m_Answers, (std::vector<std::string>{"choose 1", "choose 2", "alert 1"}));
}

TEST_F(RTASHostSnapshotTest, AChooseThatDoesNotFitFailsItsLineAndCancelsTheWindow)
{
    using EDialog = CFakeEditor::EDialog;
    // Shared by the rows whose choose line cannot be read. They leave runs empty, so no dialog
    // opens and the failure comes from the line itself.
    const char* const kMalformed = "takes a window title in quotes and an item number from 0";
    const struct
    {
        // The dialogs that the click opens. Where a dialog opens but the answer does not fit, the
        // run must fail and the dialog must still end.
        std::vector<EDialog> runs;
        const char* script;
        const char* error;
        // A bare "choose" or "window" stands for a dialog that ended without a choice; "choose 1"
        // would mean that an item was taken. Items count from 0, so item 3 of a list that holds 3
        // is just past the last one, 2.
        std::vector<std::string> answers; // what the editor's dialogs answered
    } cases[] = {
        {{EDialog::kChooser},
         "choose \"Other\" 0\nclick 50 50\n",
         "error: script line 1: the modal window \"Fake Chooser\" does not have title \"Other\"",
         {"choose"}},
        {{EDialog::kPlainWindow},
         "choose \"Fake Chooser\" 0\nclick 50 50\n",
         "error: script line 1: the modal window \"Fake Chooser\" has no pop-up list",
         {"window"}},
        {{EDialog::kChooser},
         "wait 1\nchoose \"Fake Chooser\" 3\nclick 50 50\n",
         "error: script line 2: the modal window \"Fake Chooser\" has no item 3: its pop-up list holds 3",
         {"choose"}},
        {{},
         "choose \"Fake Chooser\" 0\nclick 50 50\n",
         "script line 1: no dialog took the answer modal window",
         {}},
        {{EDialog::kChooser},
         "click 50 50\n",
         "script line 1: no answer left for the modal window \"Fake Chooser\"",
         {"choose"}},
        {{}, "choose Fake 1\n", kMalformed, {}},
        {{}, "choose \"Fake Chooser\"\n", kMalformed, {}},
        {{}, "choose \"\" 0\n", kMalformed, {}},
        {{}, "choose \"Fake Chooser\" -1\n", kMalformed, {}},
        {{}, "choose \"Fake Chooser\" 1.5\n", kMalformed, {}},
        // Numbers past an int are refused before any conversion.
        {{}, "choose \"Fake Chooser\" 1e12\n", kMalformed, {}},
        {{}, "alert inf\n", "script line 1: alert takes a button number", {}},
    };
    for (const auto& c : cases)
    {
        m_Editor->m_PressRuns = c.runs;
        // The same editor serves all rows, so without this the answers of earlier rows would still
        // stand before those of the current one.
        m_Editor->m_Answers.clear();
        ExpectScriptFails(c.script, c.error);
        EXPECT_EQ(m_Editor->m_Answers, c.answers) << c.script;
    }
}

TEST_F(RTASHostSnapshotTest, AScriptOfCommentsWaitsAndInputPlays)
{
    // The comment and the blank line must be skipped without an error. No effect of the input on
    // the editor is checked here, only that each command is accepted and that the script's own
    // snapshot leaves a file.
    WriteScript("# a comment\n\nwait 50\nclick 10 10\ndrag 10 10 30 30\nwheel 20 20 1\nkey Tab\nkey F3\n"
                "type ab\nsnapshot " +
                FolderRoot() + "/mid.png\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    EXPECT_TRUE(std::ifstream(FolderRoot() + "/mid.png").good());
}

TEST_F(RTASHostSnapshotTest, PointerLinesTakeTheRightButtonAndHoldModifiersThroughTheGestureOnly)
{
    // A second between presses keeps each one a single click.
    WriteScript("click 10 10 right\nwait 1000\nclick 10 10 shift option\nwait 1000\n"
                "drag 10 10 30 30 option right\nwait 1000\nclick 10 10 command\nwait 1000\nclick 10 10\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    // The button is named first and the modifiers after it, whatever their order in the script:
    // "option right" is recorded as "right option". The last plain click must give "left" alone,
    // which shows that the command key of the click before was let go.
    EXPECT_EQ(m_Editor->m_Presses,
              (std::vector<std::string>{"right", "left shift option", "right option", "left command", "left"}));
    // Nothing may stay held after the script's end, or later input in the same world would carry
    // the modifier.
    EXPECT_EQ(World::Input::HeldModifiers(), 0U);
}

TEST_F(RTASHostSnapshotTest, MenuTitlesMayHoldSlashesAndPanelsCanBeCancelled)
{
    using EDialog = CFakeEditor::EDialog;
    m_Editor->m_PressRuns = {EDialog::kMenu, EDialog::kOpen, EDialog::kSave};
    // In the script the title reads In\/Out: the backslash makes the slash part of the title,
    // where a bare one would split it into In and, below it, Out.
    WriteScript("menu \"In\\/Out\"\ncancel open\ncancel save\nclick 50 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    // The menu gives 2, the index of its third item. A cancelled panel answers with its bare name,
    // where an accepted one adds the path.
    EXPECT_EQ(m_Editor->m_Answers, (std::vector<std::string>{"menu 2", "open", "save"}));
    // The run above called Snapshot() directly, without the reset that ExpectScriptFails makes, so
    // it is done here before the second script.
    MvPlatform::World::Reset();

    // Unescaped, the path leads nowhere, and the error, at the click that opened the menu, lists what
    // the menu holds.
    m_Editor->m_PressRuns = {EDialog::kMenu};
    ExpectScriptFails("menu \"In/Out\"\nclick 50 50\n",
                      "script line 2: the menu has no item In; it has \"Keep\", \"Save As\", \"In/Out\"");
}

TEST_F(RTASHostSnapshotTest, AnUntitledModalWindowIsAnsweredByAnEmptyTitleOnly)
{
    using EDialog = CFakeEditor::EDialog;
    m_Editor->m_PressRuns = {EDialog::kUntitledWindow};
    // The lines between window and end act on the modal window, so this snapshot pictures that
    // window and not the editor's. The close ends the dialog, and the indentation is ignored. The
    // relative name lies beside the output.
    WriteScript("window \"\"\n  snapshot untitled.png\n  close\nend\nclick 50 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    EXPECT_EQ(m_Editor->m_Answers, (std::vector<std::string>{"untitled window"}));
    std::unique_ptr<Morvane::Graphics::IBitmap> shot(
        Morvane::Graphics::LoadBitmapFromPNGFile((FolderRoot() + "/untitled.png").c_str()));
    ASSERT_NE(shot, nullptr);
    // The window's content: its 60 points less the 22-point title bar.
    EXPECT_EQ(shot->GetSize(), C2DSize(160, 38)) << "the modal window's picture";
    MvPlatform::World::Reset();

    // This window does have a title, "Fake Chooser". The empty title must not match it, so it
    // stands for untitled windows and not for any window.
    m_Editor->m_PressRuns = {EDialog::kPlainWindow};
    ExpectScriptFails("window \"\"\nclose\nend\nclick 50 50\n",
                      "script line 1: the modal window \"Fake Chooser\" does not have title \"\"");
}

TEST_F(RTASHostSnapshotTest, APointerAtRestPicturesTheTooltipBelowIt)
{
    // The pictures are taken at two moments: tip.png after the pointer has rested for a second,
    // and the usual output after it has moved to x 250, beyond the 200-wide editor.
    m_Editor->m_TooltipText = "Fake tip";
    // The click makes the editor's window key, where tooltips show; the move out of the window
    // hides it again before the last picture.
    WriteScript("click 5 5\nmove 50 50\nwait 1000\nsnapshot tip.png\nmove 250 50\n");
    ASSERT_EQ(Snapshot(), 0) << m_Err.str();
    std::unique_ptr<Morvane::Graphics::IBitmap> tip(
        Morvane::Graphics::LoadBitmapFromPNGFile((FolderRoot() + "/tip.png").c_str()));
    std::unique_ptr<Morvane::Graphics::IBitmap> after(
        Morvane::Graphics::LoadBitmapFromPNGFile(m_Options.output.c_str()));
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(after, nullptr);
    // The pointer of pixel (50, 50) lies on that pixel's lower edge, at y 51; the box's top-left corner
    // is 20 points below it: its grey frame, then its pale face.
    EXPECT_EQ(Morvane::Tests::PixelAt(*tip, 50, 71) & 0xFFFFFF, 0x808080U);
    // One pixel further in than the corner, so the frame is one pixel wide there; (49, 70) is one
    // pixel outside the corner and must still show the editor. Together the three pixels fix the
    // box's place exactly.
    EXPECT_EQ(Morvane::Tests::PixelAt(*tip, 51, 72) & 0xFFFFFF, 0xFFFFE0U);
    EXPECT_EQ(Morvane::Tests::PixelAt(*tip, 49, 70) & 0xFFFFFF, 0x0000FFU) << "the editor's colour area";
    // The pixel that was the tooltip's face shows the editor's colour again.
    EXPECT_EQ(Morvane::Tests::PixelAt(*after, 51, 72) & 0xFFFFFF, 0x0000FFU);
}

// A picture that cannot be written whole (here for the process's file size limit, which holds for
// every user, as a full disk would) leaves the picture that was there, whether the script's snapshot
// or the -o output. Runs in a child, whose limit is its own.
TEST_F(RTASHostSnapshotTest, APictureThatCannotBeWrittenLeavesTheOneThatWasThere)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string previous = "the previous picture";
    const std::string mid = FolderRoot() + "/mid.png";
    for (const bool inScript : {true, false})
    {
        SCOPED_TRACE(inScript ? "snapshot line" : "-o");
        // Both files get known text on each pass, before the limit is set. It is no picture, but
        // the check only compares bytes, so any write to either file shows.
        for (const std::string& path : {mid, m_Options.output})
        {
            std::ofstream(path) << previous;
        }
        // On the first pass the script's own picture fails, and the final output must then stay
        // untouched as well. On the second the script writes no picture, so only the -o output can
        // fail.
        WriteScript(inScript ? "snapshot mid.png\n" : "wait 1\n");
        const std::string failed = inScript ? mid : m_Options.output;
        // The threadsafe style starts the test program again for the child, so the set-up and the
        // code up to here run there too. std::_Exit runs neither destructors nor TearDown, so the
        // child removes its folder itself, after counting the entries in it. Status 0 means that
        // all four checks held; their single results are not reported.
        EXPECT_EXIT(
            {
                Morvane::Tests::LimitFileSize(64);
                const int status = Snapshot();
                const bool kept = Morvane::Tests::ReadFile(mid) == previous &&
                                  Morvane::Tests::ReadFile(m_Options.output) == previous;
                const bool told = m_Err.str() == "error: " + std::string(inScript ? "script line 1: " : "") +
                                                     "cannot write " + failed + ": File too large\n";
                // No temporary file is left beside the editor's picture, the script and the two PNGs.
                const bool alone = std::distance(std::filesystem::directory_iterator(FolderRoot()),
                                                 std::filesystem::directory_iterator()) == 4;
                std::error_code ignored;
                std::filesystem::remove_all(FolderRoot(), ignored);
                std::_Exit(status == 1 && kept && told && alone ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

using RTASHostSnapshotCommandTest = Morvane::Tests::NativeWorldTest;

// These tests go through RunSnapshot with a whole argument list instead of the fixture's options.
// A missing -o is a usage error with status 2; a library that is not there or a state that cannot
// be written gives status 1.
TEST_F(RTASHostSnapshotCommandTest, AFailureIsOneLineWithStatusOneAndAUsageErrorTwo)
{
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"--plugin", MV_PHASER_STEREO_LIBRARY}, 2, "needs -o"},
        {{"--plugin", FolderRoot() + "/none.so", "-o", FolderRoot() + "/a.png"}, 1, "none.so"},
        // Nothing is reported when the state cannot be saved.
        {{"--plugin", MV_PHASER_STEREO_LIBRARY, "--save-state", FolderRoot() + "/no/folder/s.state", "-o",
          FolderRoot() + "/a.png"},
         1,
         "error: cannot write " + FolderRoot() + "/no/folder/s.state: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSnapshot(c.arguments, out, err), c.status);
        const std::string error = err.str();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Counting the line ends shows that the error is a single line and that it is finished by
        // one.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << "one line";
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(RTASHostSnapshotCommandTest, AFifoAsTheStateToLoadOrSaveFailsAtOnce)
{
    // The host's commands run on this thread, which owns the world; a broken run ends the program.
    const Morvane::Tests::CHangGuard guard("a state chunk command on a FIFO");
    const Morvane::Tests::CFifoFile fifo;
    const struct
    {
        // Selects RunRender for the row instead of RunSnapshot, so that both commands are held to
        // the same answer to a FIFO.
        bool render;
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {false,
         {"--plugin", MV_PHASER_STEREO_LIBRARY, "--load-state", fifo.Path(), "-o", FolderRoot() + "/a.png"},
         "error: cannot read " + fifo.Path() + ": not a regular file\n"},
        {false,
         {"--plugin", MV_PHASER_STEREO_LIBRARY, "--save-state", fifo.Path(), "-o", FolderRoot() + "/a.png"},
         "error: cannot write " + fifo.Path() + ": not a regular file\n"},
        {true,
         {"--plugin", MV_PHASER_STEREO_LIBRARY, "--load-state", fifo.Path(), "-o", FolderRoot() + "/a.wav",
          FolderRoot() + "/in.wav"},
         "error: cannot read " + fifo.Path() + ": not a regular file\n"},
    };
    // The render row needs a readable input file, so that the FIFO is the only thing that can
    // fail. Two channels of 64 silent samples are enough.
    SHostAudio silence;
    silence.sampleRate = 48000;
    silence.channels.assign(2, std::vector<float>(64, 0.0F));
    int64_t clipped = 0;
    std::string reason;
    ASSERT_TRUE(WriteAudioFile(FolderRoot() + "/in.wav", silence, clipped, reason)) << reason;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(c.render ? RunRender(c.arguments, out, err) : RunSnapshot(c.arguments, out, err), 1);
        // The text is compared whole, so the message must name loading as a read and saving as a
        // write, with nothing beside it.
        EXPECT_EQ(err.str(), c.error);
    }
}

TEST_F(RTASHostSnapshotCommandTest, SaveStateWritesTheChunkThatRenderWritesOfTheSamePlugIn)
{
    // A short silent input keeps the render small.
    SHostAudio silence;
    silence.sampleRate = 48000;
    silence.channels.assign(2, std::vector<float>(512, 0.0F));
    const std::string input = FolderRoot() + "/in.wav";
    int64_t clipped = 0;
    std::string reason;
    ASSERT_TRUE(WriteAudioFile(input, silence, clipped, reason)) << reason;

    const std::string rendered = FolderRoot() + "/render.state";
    const std::string shot = FolderRoot() + "/snapshot.state";
    std::ostringstream out;
    std::ostringstream err;
    // Both commands set the same Gain before they save, so the comparison covers a parameter that
    // was set on the command line.
    ASSERT_EQ(RunRender({"--plugin", MV_PHASER_STEREO_LIBRARY, "--set", "Gain=-7.5", "--save-state", rendered,
                         "-o", FolderRoot() + "/out.wav", input},
                        out, err),
              0)
        << err.str();
    ASSERT_EQ(RunSnapshot({"--plugin", MV_PHASER_STEREO_LIBRARY, "--set", "Gain=-7.5", "--save-state", shot,
                           "-o", FolderRoot() + "/shot.png"},
                          out, err),
              0)
        << err.str();
    const std::string chunk = Morvane::Tests::ReadFile(shot);
    // Guards the comparison below, which two empty files would also pass.
    EXPECT_GT(chunk.size(), 57U);
    EXPECT_EQ(chunk, Morvane::Tests::ReadFile(rendered));

    // What snapshot saved, render takes back.
    ASSERT_EQ(RunRender({"--plugin", MV_PHASER_STEREO_LIBRARY, "--load-state", shot, "--save-state", rendered,
                         "-o", FolderRoot() + "/out.wav", input},
                        out, err),
              0)
        << err.str();
    // The last render had no --set, so its Gain can only come from the loaded state. It has also
    // overwritten the first render's file, which is why that file is read again, while chunk still
    // holds what the snapshot saved.
    EXPECT_EQ(Morvane::Tests::ReadFile(rendered), chunk);
}

TEST_F(RTASHostSnapshotCommandTest, TheHelpNamesSaveStateAndTheScriptCommands)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSnapshot({"--help"}, out, err), 0);
    const std::string help = out.str();
    // Cuts the help after the usage part, so that --save-state must be named there and not only in
    // the descriptions further down. Should the marker be missing, find returns npos and the whole
    // help is searched.
    const std::string usage = help.substr(0, help.find("-o FILE.png\n"));
    EXPECT_NE(usage.find("[--save-state FILE]"), std::string::npos) << help;
    for (const char* command : {"choose \"TITLE\" N", "move X Y", "right", "shift", "option", "cancel open|save",
                                "\\/ for a /", "\"\" for an untitled one"})
    {
        EXPECT_NE(help.find(command), std::string::npos) << command;
    }
}

// Needs no world, since only the arguments are parsed: the accepted rows name a script and an
// output that the test never creates.
TEST(RTASHostSnapshotOptionsTest, UsageErrors)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* error; // null: accepted
    } cases[] = {
        {{"-o", "a.png"}, nullptr},
        {{"--scale", "2", "--set", "Gain=1", "--script", "s", "-o", "a.png"}, nullptr},
        {{}, "needs -o"},
        {{"--scale", "3", "-o", "a.png"}, "--scale takes 1 or 2"},
        {{"--set", "Gain", "-o", "a.png"}, "Name=value"},
        {{"--frob", "-o", "a.png"}, "unknown option --frob"},
        {{"-o"}, "-o needs a value"},
        {{"-o", "a.png", "--save-state"}, "--save-state needs a value"},
    };
    for (const auto& c : cases)
    {
        // New for each row, so that an output set by one row cannot satisfy the next one's need
        // for -o.
        SSnapshotOptions options;
        std::string error;
        const bool parsed = ParseSnapshotOptions(c.arguments, options, error);
        EXPECT_EQ(parsed, c.error == nullptr) << error;
        // The search below would be undefined on a null pointer, so the accepted rows stop here.
        if (c.error != nullptr)
        {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests
