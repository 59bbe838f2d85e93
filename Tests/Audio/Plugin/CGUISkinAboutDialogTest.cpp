/*
 * Shows the editor's About box in a simulated window system and checks both of its forms: a modal
 * window built from an About skin, and a plain information alert when that skin is absent, broken
 * or cannot get a window. Answers to modal windows and alerts are arranged before ShowAboutBox is
 * called, since they have to act while it is still running. The list of shown loops then tells
 * which boxes appeared and in what order.
 */
#include "Morvane/Audio/Plugin/CGUISkinAboutDialog.h"

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Platform/AppKit/WindowPixels.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "SkinMenusFixture.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Morvane;
using AppEngine::CGUISkinAboutDialog;
using Audio::Plugin::CAudioPluginSkinGUI;
using Audio::Plugin::CGUIConnections;
namespace World = MvPlatform::World;
namespace Input = MvPlatform::World::Input;
using Items = std::vector<std::string>;

// The constants as model strings, a close button on the left half and the background on the right.
constexpr const char* kAboutSkin =
    "<SKIN background_color=\"#204060\">"
    "<MODEL>"
    "<STRING id=\"name\" default=\"$SOFTWARE_NAME$\" exposed=\"true\"/>"
    "<STRING id=\"version\" default=\"$SOFTWARE_VERSION$\" exposed=\"true\"/>"
    "<STRING id=\"copyright\" default=\"$SOFTWARE_COPYRIGHT$\" exposed=\"true\"/>"
    "<STRING id=\"comment\" default=\"$SOFTWARE_COMMENT$\" exposed=\"true\"/>"
    "<STRING id=\"skin\" default=\"$SKIN_NAME$\" exposed=\"true\"/>"
    "<STRING id=\"author\" default=\"$SKIN_AUTHOR$\" exposed=\"true\"/>"
    "<STRING id=\"engine\" default=\"$SKIN_ENGINE_VERSION$\" exposed=\"true\"/>"
    "</MODEL>"
    "<ROW><INVISIBLE_ACTION_BUTTON action_id=\"CloseWindow\" width=\"80\" height=\"60\"/>"
    "<TEXT value=\"$SOFTWARE_NAME$\" width=\"120\" height=\"60\" text_color=\"#FFFFFF\"/></ROW>"
    "</SKIN>";
// The title is "About " followed by the product name, the same name the skin's "name" string is
// expected to hold.
constexpr const char* kPhaserTitle = "About Ziradi (Vereva)";

// Adds to the skin menu fixture the ways to look into an About window, and a record of which boxes
// were shown.
class CGUISkinAboutDialogTest : public Tests::SkinMenusTest
{
protected:
    static CGUISkinAboutDialog* DialogOf(MvPlatform::NSWindow* window)
    {
        // Null when the root behind the native window is not an About dialog, which callers check
        // before using it.
        return dynamic_cast<CGUISkinAboutDialog*>(GUI::CWindowRoot::FromNativeWindow(window));
    }
    static std::string ModelString(CGUISkinAboutDialog& dialog, const char* id)
    {
        // Finds the string by its id and interface in the skin's model. The answer "(none)" keeps
        // a missing string apart from one that is present but empty.
        auto* string = SkinModelFactoryTest::Interface<::ModelDynamicObjects::String>(
            dialog.GetSkinWidget().GetSkinData().GetSkinModel(), id,
            SkinModelFactoryTest::Ids::DataModel::ICaptureString::GUID);
        return string != nullptr ? string->GetValue() : "(none)";
    }
    // The loops shown since the index, as kind and title, with an alert's text.
    static Items ShownSince(std::size_t first)
    {
        // Callers note World::Shown().size() before the action, so loops from earlier passes stay
        // out. A loop without detail gives "modal window Title", one with detail "alert Title:
        // text".
        Items shown;
        const std::vector<World::ShownLoop> loops = World::Shown();
        for (std::size_t index = first; index < loops.size(); ++index)
        {
            const World::LoopInfo& loop = loops[index].loop;
            shown.push_back(loop.kind + " " + loop.title + (loop.detail.empty() ? "" : ": " + loop.detail));
        }
        return shown;
    }
    // Asked of the running editor instead of written into the expectations. It needs m_Editor, so
    // Start() must come first.
    std::string EngineVersion() { return m_Editor->GetSkinWidget().GetEngineLanguageVersion(); }
};

TEST_F(CGUISkinAboutDialogTest, TheAboutSkinShowsTheProductAndSkinTextsInACentredUtilityPanel)
{
    Write("data/About/about.xml", kAboutSkin);
    // This skin states neither a name nor an author, which is what the cases with "No Name" and
    // "Unknown" rely on.
    const std::string anonymous = Write("anonymous.xml", "<SKIN width=\"100\" height=\"80\"/>");
    struct Case
    {
        const char* skin;
        const char* name;
        const char* author;
        // How the box is closed: 'c' the button's click, 'e' Escape, 'a' the action run directly, 'b' the
        // action and then Escape before the action's close has run.
        char close;
    } cases[] = {
        {"own.xml", "Own", "Test Author", 'c'},
        {"anonymous.xml", "No Name", "Unknown", 'e'},
        {"own.xml", "Own", "Test Author", 'a'},
        {"anonymous.xml", "No Name", "Unknown", 'b'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        Start();
        m_Editor->SetSkinFilePath((m_Root / c.skin).c_str());
        ASSERT_TRUE(m_Editor->LoadSkinWithFallbacks());
        bool closedAtOnce = false;
        // The window's handler is registered first and runs during ShowAboutBox below, while the
        // window is up. It can therefore use the locals of this pass by reference.
        World::Expect::ModalWindow(kPhaserTitle)
            .Do(
                [&](MvPlatform::NSWindow* window)
                {
                    CGUISkinAboutDialog* dialog = DialogOf(window);
                    ASSERT_NE(dialog, nullptr);
                    EXPECT_TRUE(window->isKindOfClass(MvPlatform::NSPanel::class_()));
                    EXPECT_NE(window->styleMask() & MvPlatform::NSUtilityWindowMask, 0u);
                    // The skin's row puts a button 80 wide beside a text 120 wide, both 60 high,
                    // which makes 200 by 60.
                    EXPECT_EQ(dialog->GetNativeSize(), Core::C2DSize(200, 60));
                    const MvPlatform::NSRect frame = window->frame();
                    // Centred on a screen of 1920 by 1080 and rounded down to whole points: a
                    // frame 200 wide starts at 860, one 201 wide at 859 and not 859.5.
                    EXPECT_EQ(frame.origin.x, std::floor((1920 - frame.size.width) / 2));
                    EXPECT_EQ(frame.origin.y, std::floor((1080 - frame.size.height) / 2));
                    const std::pair<const char*, std::string> constants[] = {
                        {"name", "Ziradi (Vereva)"},
                        {"version", "2.0"},
                        {"copyright", "Copyright (c) Quendrix Audio"},
                        {"comment", "Classic Stereo Phaser Effect"},
                        {"skin", c.name},
                        {"author", c.author},
                        {"engine", EngineVersion()},
                    };
                    for (const auto& [id, value] : constants)
                    {
                        EXPECT_EQ(ModelString(*dialog, id), value) << id;
                    }
                    // A point near the lower right corner, clear of the button, has to show the
                    // skin's background_color at full opacity.
                    EXPECT_EQ(World::PixelAt(window, 190, 50), 0xFF204060u);
                    if (c.close == 'c')
                    {
                        const std::string folder = std::string(MV_TEST_OUTPUT_DIR) + "/Audio/Plugin";
                        std::filesystem::create_directories(folder);
                        EXPECT_TRUE(World::WriteWindowPNG(window, folder + "/about-box.png"));
                    }
                    if (c.close == 'c')
                    {
                        // The middle of the 80 by 60 button, which draws nothing itself.
                        Input::Click(Input::At(window->contentView(), 40, 30));
                    }
                    else if (c.close == 'e')
                    {
                        Input::Press(Input::Escape);
                    }
                    else
                    {
                        // The close is posted: the window outlives the run of the action.
                        auto* action = SkinModelFactoryTest::Interface<DataModel::Objects::IConstAction>(
                            dialog->GetSkinWidget().GetSkinData().GetSkinModel(), "CloseWindow",
                            SkinModelFactoryTest::Ids::DataModel::Objects::IConstAction::GUID);
                        ASSERT_NE(action, nullptr);
                        action->Execute();
                        // Noted right after the action has returned and checked once ShowAboutBox
                        // is done. For the ways of closing that do not run the action it stays
                        // false.
                        closedAtOnce = !dialog->IsCreated();
                        if (c.close == 'b')
                        {
                            // Returning without running the posted work leaves the action's close
                            // outstanding when Escape ends the window, so it has to cope with a
                            // window that is already closed.
                            Input::Press(Input::Escape);
                            return;
                        }
                        // Runs the posted close, which is what ends the window in case 'a'.
                        World::RunUntilIdle();
                    }
                });
        const std::size_t first = World::Shown().size();
        m_Editor->ShowAboutBox();
        EXPECT_FALSE(closedAtOnce);
        // Exactly one loop: the information alert must not follow a window that was shown
        // properly.
        EXPECT_EQ(ShownSince(first), Items{std::string("modal window ") + kPhaserTitle});
        Stop();
    }
}

TEST_F(CGUISkinAboutDialogTest, WithoutAnAboutSkinTheInformationBoxComposesTheTexts)
{
    // The records hold only the address of a product, so these objects are declared outside the
    // loop and outlive each editor that is started with them.
    const Audio::DSP::CFilterProductInfo full("Quendrix Audio", "Name", "3.3", "(c) 2026 Quendrix", "", 0,
                                              "");
    const Audio::DSP::CFilterProductInfo noVersion("Quendrix Audio", "Name", "", "(c) 2026 Quendrix", "", 0,
                                                   "");
    const Audio::DSP::CFilterProductInfo noMaker("", "Name", "3.3", "(c) 2026 Quendrix", "", 0, "");
    // The engine version is not known until an editor runs, and the table is built before that. A
    // "%" therefore ends these lines and is replaced in the loop.
    const std::string skinLines = "\nSkin: Own\nSkin design: Test Author\nQSML engine version: ";
    const std::string credit =
        std::string("\n\nPowered by Quendrix Audio\n") + CAudioPluginSkinGUI::kMakerWebAddress;
    struct Case
    {
        const char* what;
        const Audio::DSP::IConstFilterProductInfo* product;
        bool skinChoice;
        std::string title;
        std::string text;
    } cases[] = {
        {"version and maker", &full, true, "About Name",
         "Name (v3.3), by Quendrix Audio" + skinLines + "%\n\nCopyright (c) 2026 Quendrix" + credit},
        {"no version", &noVersion, true, "About Name",
         "Name, by Quendrix Audio" + skinLines + "%\n\nCopyright (c) 2026 Quendrix" + credit},
        {"no maker", &noMaker, true, "About Name",
         "Name (v3.3)" + skinLines + "%\n\nCopyright (c) 2026 Quendrix" + credit},
        {"no product information", nullptr, true, "About This Plug-in",
         "This Plug-in" + skinLines + "%" + credit},
        {"no skin choice", &full, false, "About Name",
         "Name (v3.3), by Quendrix Audio\n\nCopyright (c) 2026 Quendrix" + credit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Start(
            [&](CGUIConnections& record)
            {
                record.SetProductInfo(c.product);
                // The configuration is read, changed in one field and set back as a whole, which
                // leaves its other fields as Start prepared them.
                Audio::Plugin::AudioPluginConfiguration configuration = record.GetConfiguration();
                configuration.skinChoiceEnabled = c.skinChoice;
                record.SetConfiguration(configuration);
            });
        std::string text = c.text;
        // The case without a skin choice has no skin lines and hence no mark, so its text is
        // compared as written.
        if (const std::string::size_type mark = text.find('%'); mark != std::string::npos)
        {
            text.replace(mark, 1, EngineVersion());
        }
        // Arranges the answer in advance, so that the alert can end and ShowAboutBox can return.
        World::Expect::Alert().Choose(0);
        const std::size_t first = World::Shown().size();
        m_Editor->ShowAboutBox();
        EXPECT_EQ(ShownSince(first), Items{"alert " + c.title + ": " + text});
        Stop();
    }
}

TEST_F(CGUISkinAboutDialogTest, ABrokenAboutSkinOrAWindowNeverMadeEndsInTheInformationBox)
{
    Start();
    const std::size_t first = World::Shown().size();
    // A skin that fails: its loading report, then the box.
    Write("data/About/about.xml", "<SKIN width=");
    // Two alerts are expected in this order: the report about the unfinished markup, then the
    // information box in place of the window.
    World::Expect::Alert().WithTitle("QSML Loading Error").Choose(0);
    World::Expect::Alert().WithTitle("About Ziradi (Vereva)").Choose(0);
    m_Editor->ShowAboutBox();

    // An owner window that refuses windows over it: the About window is never made, so no modal loop
    // runs that the user could not end.
    Write("data/About/about.xml", kAboutSkin);
    GUI::CGenericWindow host(GUI::CWindow::kStyleTitleBar);
    ASSERT_TRUE(host.Create(static_cast<void*>(nullptr)));
    auto* hostWindow = static_cast<MvPlatform::NSWindow*>(host.GetNativeHandle());
    // Moves the editor into the second window, which thereby becomes the owner of whatever the
    // editor opens.
    ASSERT_TRUE(m_Editor->Open(hostWindow->contentView()));
    GUI::OSXGUIUtils::SetNullWindow(hostWindow, true);
    World::Expect::Alert().WithTitle("About Ziradi (Vereva)").Choose(0);
    m_Editor->ShowAboutBox();
    // Undone in this order: the refusal is lifted, the editor returns to the fixture's own content
    // view, and only then is the host destroyed, so the editor is no longer in it.
    GUI::OSXGUIUtils::SetNullWindow(hostWindow, false);
    ASSERT_TRUE(m_Editor->Open(Content()));
    host.DestroyNative();
    const Items shown = ShownSince(first);
    // One loading report and two information boxes. A "modal window" entry would mean that a loop
    // had run for the window that could not be made.
    ASSERT_EQ(shown.size(), 3u);
    // rfind with position 0 can match nowhere but at the start, so this tests a prefix and leaves
    // the rest of the text open.
    EXPECT_EQ(shown[0].rfind("alert QSML Loading Error", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].rfind("alert About Ziradi (Vereva): Ziradi (Vereva) (v2.0)", 0), 0u) << shown[1];
    EXPECT_EQ(shown[2].rfind("alert About Ziradi (Vereva): ", 0), 0u) << shown[2];

    // The dialog alone: without its window, Run returns at once.
    CGUISkinAboutDialog dialog((m_Root / "data/About/about.xml").c_str(), 1.0);
    // No window was created for this dialog. The count stays at the three loops from above, so Run
    // has not started a further one.
    dialog.Run();
    EXPECT_EQ(World::Shown().size(), first + 3);
}

} // namespace
