/*
 * Copies a parameter to the system clipboard and pastes it into other model objects, checking when
 * a paste is allowed and how it is written. The copy stores its data under a format name built
 * from the applicative type and the data type, and the paste accepts data under that same name.
 * Because the clipboard is shared by the whole process, it is cleared before and after each test.
 * A paste action with an identifier also keeps a parameter showing whether pasting is possible,
 * refreshed by a model timer that the tests tick by hand.
 */
#include "Morvane/SkinEngine/GUIActions/CObjectClipboardActions.h"

#include "SkinEngine/GUIActionsTestSupport.h"
#include "SkinEngine/ModelStateTestDoubles.h"
#include "Morvane/System/CClipboard.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane;
using namespace Morvane::AppEngine;
using namespace Morvane::AppEngine::GUIActions;
using namespace MvPlatform;
using Morvane::Tests::MakeConnectedAction;

namespace
{

using Journal = std::vector<std::string>;
// The format a parameter copied with the applicative type "T" ends up under. The brackets hold
// that type, and the last braces differ between a parameter and a string.
constexpr const char* kParamFormat =
    "_QuendrixAudio_-[T]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";

// Queues the alert a refused paste has to show and answers it with button 0. Call it before the
// Execute that raises the box.
void ExpectPasteErrorBox()
{
    World::Expect::Alert()
        .WithTitle("Paste Error")
        .Matching("the paste error text", [](const World::LoopInfo& loop)
                  { return loop.detail == "Could not paste data from clipboard."; })
        .Choose(0);
}

class CObjectClipboardActionsTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        System::GetSystemClipboard().Clear();
        m_Model.AddParam("source", 3);
        // The paste action looks this parameter up by name when it connects and reports it if the
        // type is wrong, so the shared model has to offer it.
        m_Model.AddParam("alive", 1);
    }
    // The general pasteboard lives for the process: what a test put on it goes before the world counts
    // the objects left alive.
    void TearDown() override
    {
        System::GetSystemClipboard().Clear();
        NativeWorldTest::TearDown();
    }

    // The copy action is gone when this returns, so later pastes depend on what the clipboard
    // itself holds.
    void Copy(const char* object, const char* type, const char* context = "")
    {
        const auto copy = MakeConnectedAction<CCopyObjectActionFactory>(
            m_Model, {{"object_id", object}, {"applicative_type", type}, {"copy_context", context}});
        copy->Execute();
    }

    Tests::CTestAppModel m_Model;
};

TEST_F(CObjectClipboardActionsTest, PastesOnlyIntoTheSameDataAndApplicativeType)
{
    m_Model.AddParam("target", 0);
    m_Model.AddString("text", "kept");
    // The name is the action's id "paste" followed by ".enabled". Starting at 5 shows that a 0 or
    // 1 was really written.
    auto& enabled = m_Model.AddParam("paste.enabled", 5);
    struct Case
    {
        const char* object;
        const char* type;
        bool pastes;
    };
    // The source is a parameter copied as "T". Each refused case differs in one respect, the data
    // type or the applicative type, and an empty type is no wildcard.
    const Case cases[] = {
        {"target", "T", true},
        {"text", "T", false},
        {"target", "U", false},
        {"target", "", false},
    };
    Copy("source", "T");
    for (const Case& test : cases)
    {
        // Reset for each case, or the 3 pasted by the first one would still be there in the cases
        // that must not paste.
        m_Model.m_Params["target"]->SetValue(0);
        bool connected = false;
        const auto paste = MakeConnectedAction<CPasteObjectActionFactory>(
            m_Model, {{"id", "paste"}, {"object_id", test.object}, {"applicative_type", test.type}},
            &connected);
        EXPECT_TRUE(connected);
        // Checked before Execute, because connecting alone already sets the parameter from the
        // clipboard.
        EXPECT_DOUBLE_EQ(enabled.GetValue(), test.pastes ? 1 : 0) << test.object << " " << test.type;
        if (!test.pastes)
        {
            ExpectPasteErrorBox();
        }
        paste->Execute();
        EXPECT_DOUBLE_EQ(m_Model.m_Params["target"]->GetValue(), test.pastes ? 3 : 0) << test.type;
        EXPECT_STREQ(m_Model.m_Strings["text"]->GetValue(), "kept");
    }
}

TEST_F(CObjectClipboardActionsTest, FormatNameEncodesTheApplicativeTypeAndTheDataType)
{
    m_Model.AddString("text");
    struct Case
    {
        const char* type;
        const char* object;
        std::string format;
    };
    // An empty type leaves empty brackets, and without an object the second pair of braces is
    // missing altogether.
    const Case cases[] = {
        {"T", "source", kParamFormat},
        {"", "text",
         "_QuendrixAudio_-[]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}{30196F3F-B5D5-4571-930A-83D3F0E32D16}"},
        {"T", nullptr, "_QuendrixAudio_-[T]-{A94BDC9F-2AAA-4E3B-B357-9653AF2678CC}"},
    };
    for (const Case& test : cases)
    {
        Runtime::IDynamicObject* object =
            test.object != nullptr ? m_Model.m_Objects[test.object].get() : nullptr;
        // Provider and receiver are set up alike and must build the same name, otherwise a paste
        // would not find what a copy stored.
        CObjectDataProvider provider("", test.type);
        provider.SetObject(object);
        CObjectDataReceiver receiver("", test.type);
        receiver.SetObject(object);
        EXPECT_EQ(provider.GetFormatName(), test.format);
        EXPECT_EQ(receiver.GetFormatName(), test.format);
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(
            provider.NewFormatsIterator());
        formats->Start();
        // Stops the test here when there is no format, as GetCurrent would otherwise be read at
        // the end of the iterator.
        ASSERT_FALSE(formats->IsEnd());
        EXPECT_EQ(formats->GetCurrent(), test.format);
        EXPECT_TRUE(formats->Next().IsEnd());

        System::IClipboard& clipboard = System::GetSystemClipboard();
        clipboard.Clear();
        // A null type asks for the provider's own format. Without an object nothing is saved, and
        // a foreign format name is refused in all three cases.
        EXPECT_EQ(provider.SaveDataForType(clipboard, nullptr), object != nullptr);
        EXPECT_EQ(clipboard.HasFormat(test.format.c_str()), object != nullptr);
        EXPECT_FALSE(provider.SaveDataForType(clipboard, "another format"));
    }
}

TEST_F(CObjectClipboardActionsTest, PasteContextReachesThePersistencyPolicyAndAnEmptyOneIsNone)
{
    // A locked value is not loaded while the lock applies, in the context "Preset".
    ModelStateTest::CTestItemsMetadata metadata;
    metadata.Set("locked", 1);
    auto& locked = m_Model.AddParam("locked", 4);
    locked.GetInfo().SetMetadata(&metadata, false);

    Copy("source", "T");
    for (const char* context : {"Preset", ""})
    {
        // Set back to 4 so that a kept value and the pasted 3 can be told apart in both passes.
        // "Preset" leaves the 4, the empty context loads the 3.
        locked.SetValue(4);
        const auto paste = MakeConnectedAction<CPasteObjectActionFactory>(
            m_Model, {{"object_id", "locked"}, {"applicative_type", "T"}, {"paste_context", context}});
        paste->Execute();
        EXPECT_DOUBLE_EQ(locked.GetValue(), context[0] == 0 ? 3 : 4) << context;
    }
    // The metadata is a local of this test while the parameter belongs to the fixture's model and
    // lives longer, so the pointer is taken back before the local goes away.
    locked.GetInfo().SetMetadata(nullptr, false);
}

TEST_F(CObjectClipboardActionsTest, EnabledParameterFollowsTheClipboardAtTheNextTick)
{
    m_Model.AddParam("target");
    auto& enabled = m_Model.AddParam("paste.enabled", 5);
    const auto paste = MakeConnectedAction<CPasteObjectActionFactory>(
        m_Model, {{"id", "paste"}, {"object_id", "target"}, {"applicative_type", "T"}});
    // An ASSERT because the next line indexes the list. Connecting has already installed the timer
    // and looked at the clipboard once, hence the "set 0" before any tick.
    ASSERT_EQ(m_Model.m_Timers.GetTimers().size(), 1u);
    EXPECT_EQ(m_Model.m_Timers.GetTimers()[0].m_Period, 500);
    EXPECT_EQ(enabled.m_Journal, (Journal{"begin", "set 0", "end"}));

    // Another program writes the clipboard: seen at the next tick, not before.
    System::IClipboard& clipboard = System::GetSystemClipboard();
    clipboard.Clear();
    // The bytes are not a real parameter value: the enabled state depends on the format name and
    // not on the contents.
    clipboard.SetData("x", 2, kParamFormat);
    EXPECT_DOUBLE_EQ(enabled.GetValue(), 0);
    m_Model.m_Timers.TickAll();
    EXPECT_DOUBLE_EQ(enabled.GetValue(), 1);

    // While the change count stays, the clipboard is not looked at again.
    enabled.SetValue(0);
    m_Model.m_Timers.TickAll();
    EXPECT_DOUBLE_EQ(enabled.GetValue(), 0);

    // A gesture someone else began stays open.
    enabled.BeginCapture();
    clipboard.Clear();
    clipboard.SetData("x", 2, "something else");
    m_Model.m_Timers.TickAll();
    EXPECT_DOUBLE_EQ(enabled.GetValue(), 0);
    EXPECT_TRUE(enabled.IsCaptured());
    enabled.EndCapture();

    paste->Disconnect();
    EXPECT_TRUE(m_Model.m_Timers.GetTimers().empty());
}

TEST_F(CObjectClipboardActionsTest, PasteWithoutIdentifierHasNoPollButPastes)
{
    auto& target = m_Model.AddParam("target");
    m_Model.AddParam("paste.enabled", 5);
    Copy("source", "T");
    // With no id there is no name to build for the enabled parameter, so no timer is installed and
    // paste.enabled keeps its 5.
    const auto paste = MakeConnectedAction<CPasteObjectActionFactory>(
        m_Model, {{"object_id", "target"}, {"applicative_type", "T"}});
    EXPECT_TRUE(m_Model.m_Timers.GetTimers().empty());
    paste->Execute();
    EXPECT_DOUBLE_EQ(target.GetValue(), 3);
    EXPECT_DOUBLE_EQ(m_Model.m_Params["paste.enabled"]->GetValue(), 5);

    // An action destroyed while connected takes its timer with it.
    {
        const auto polled = MakeConnectedAction<CPasteObjectActionFactory>(
            m_Model, {{"id", "paste"}, {"object_id", "target"}, {"applicative_type", "T"}});
        EXPECT_EQ(m_Model.m_Timers.GetTimers().size(), 1u);
    }
    EXPECT_TRUE(m_Model.m_Timers.GetTimers().empty());
}

TEST_F(CObjectClipboardActionsTest, PasteIsOneGestureAndSilencesAliveOnlyWhenItWasOn)
{
    // One copy serves both passes: each pass has its own model, and the value travels through the
    // clipboard.
    Copy("source", "T");
    for (const double aliveBefore : {0.0, 1.0})
    {
        Tests::CTestAppModel model;
        auto& target = model.AddParam("target", 0);
        auto& alive = model.AddParam("alive", aliveBefore);
        std::vector<double> aliveDuringRead;
        // Runs whenever target changes, which is in the middle of the paste, and notes what alive
        // holds at that moment. It is disconnected below because it is destroyed before the model.
        Tests::CFunctionCommand probe([&] { aliveDuringRead.push_back(alive.GetValue()); });
        target.GetValueChangedEvent().Connect(&probe);
        const auto paste = MakeConnectedAction<CPasteObjectActionFactory>(
            model, {{"object_id", "target"}, {"applicative_type", "T"}});
        paste->Execute();
        target.GetValueChangedEvent().DisconnectAll(&probe);

        EXPECT_EQ(aliveDuringRead, std::vector<double>{0.0}) << aliveBefore;
        // When alive was 0 it is not written at all, so the paste does not switch it on. When it
        // was 1 it goes to 0 before the write and back to 1 after it.
        EXPECT_EQ(alive.m_Journal, aliveBefore == 0 ? Journal{} : (Journal{"set 0", "set 1"}));
        EXPECT_EQ(target.m_Journal, (Journal{"begin", "set 3", "end"}));
    }
}

TEST_F(CObjectClipboardActionsTest, MissingObjectsAreReportedAndCopyThenLeavesTheClipboardEmpty)
{
    Tests::CTestAppModel model;
    // A string under the name "alive" has the wrong type. The paste therefore reports two
    // problems, and the copy just its missing object.
    model.AddString("alive");
    bool connected = true;
    const auto paste =
        MakeConnectedAction<CPasteObjectActionFactory>(model, {{"object_id", "nothing"}}, &connected);
    EXPECT_FALSE(connected);
    const auto copy =
        MakeConnectedAction<CCopyObjectActionFactory>(model, {{"object_id", "nothing"}}, &connected);
    EXPECT_FALSE(connected);
    EXPECT_EQ(model.Messages(),
              (std::vector<std::string>{"nothing: Unknown identifier (object does not exist).",
                                        "alive: Unknown object identifier (wrong object type).",
                                        "nothing: Unknown identifier (object does not exist)."}));
    // A valid copy comes first, so that the missing format afterwards shows the failed copy
    // cleared the clipboard and did not simply leave it alone.
    Copy("source", "T");
    copy->Execute();
    EXPECT_FALSE(System::GetSystemClipboard().HasFormat(kParamFormat));
    ExpectPasteErrorBox();
    paste->Execute();
}

} // namespace
