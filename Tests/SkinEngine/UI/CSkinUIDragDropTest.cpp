// Widgets of a skin as drag sources of model objects and drop targets for model objects and files:
// small skins of swatches dragged between with the platform's drags, files dragged in from another
// program, the gestures, the messages and the published state.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/SkinEngine/Model/CModelDragDropCapture.h"
#include "Morvane/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Platform/AppKit/AppKit.h"
#include "Platform/AppKit/NSDragging.h"
#include "Support/FunctionCommand.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
using namespace MvPlatform;
using Morvane::Tests::CFunctionCommand;

// Two parameters, two strings and two curves of distinct defaults, an action (which has no value),
// and a model whose skin widgets are 100 x 50 swatches side by side: "from" at (0, 0), "to" at (100, 0).
constexpr const char* kDragDropModel = "<MODEL><PARAM id='a' max='10' default='1'/><PARAM id='b' max='10' default='2'/>"
                               "<STRING id='name' default=''/><STRING id='path' default=''/>"
                               "<CURVE id='c1' y_default='0.2'/><CURVE id='c2' y_default='0.7'/>"
                               "<ACTION id='act' type='Script' script=''/></MODEL>";

class SkinDragDropTest : public SkinLayoutTest
{
protected:
    // The skin of the two swatches with the attributes given. Swatches have no pre-parse of their
    // own: the model objects and the published values are marked as an element's pre-parse would.
    bool LoadPair(const std::string& from, const std::string& to)
    {
        const std::string skin = std::string("<SKIN>") + kDragDropModel + "<ROW><SWATCH id='from' mouse_sensitive='true' " +
                                 "color='#FF0000' width='100' height='50' " + from +
                                 "/><SWATCH id='to' mouse_sensitive='true' color='#0000FF' width='100' height='50' " +
                                 to + "/></ROW></SKIN>";
        return Load(skin, {"alive", "a", "b", "name", "path", "c1", "c2", "act", "from.dragging", "from.drag_operation",
                           "from.drag_enabled", "to.dropping", "to.drop_operation", "to.drop_enabled"});
    }

    NSView* View() { return ViewOf(*m_Adapter); }
    // A point from the top-left corner of the adapter's view, in the view's own coordinates; the skin
    // gives the view its natural size.
    NSPoint Point(double x, double y)
    {
        return NSPoint{x, View()->isFlipped() ? y : View()->bounds().size.height - y};
    }
    void DragAcross(NSUInteger modifiers = 0) { World::Drag(View(), Point(50, 25), View(), Point(150, 25), modifiers); }
    void DropFile(const std::string& path, NSUInteger modifiers = 0)
    {
        World::DragFiles(View(), Point(150, 25), {path}, modifiers);
    }

    ModelDynamicObjects::Curve* Curve(const char* id)
    {
        return Interface<ModelDynamicObjects::Curve>(m_SkinUI.m_Model, id, Ids::DataModel::ICaptureCurve::GUID);
    }
    ModelDynamicObjects::String* String(const char* id)
    {
        return Interface<ModelDynamicObjects::String>(m_SkinUI.m_Model, id, Ids::DataModel::ICaptureString::GUID);
    }

    Morvane::Tests::TemporaryFolder m_Files;
};

// The curve travels under the applicative type; the drag is one gesture of the source and the drop
// one of the target, with the model asleep while the target reads.
TEST_F(SkinDragDropTest, ACurveDraggedOntoAnotherGraphOfTheSameTypeIsWrittenIntoIt)
{
    ASSERT_TRUE(LoadPair("drag_source_ids='c1' drag_applicative_types='env'",
                         "drop_target_ids='c2' drop_applicative_types='env'"))
        << ::testing::PrintToString(Errors());
    ASSERT_EQ(m_SkinUI.m_Captures.size(), 2u);
    std::vector<std::string> gestures;
    CFunctionCommand sourceBegins([&] { gestures.push_back("source begins"); });
    CFunctionCommand sourceEnds([&] { gestures.push_back("source ends"); });
    CFunctionCommand targetBegins([&] { gestures.push_back("target begins"); });
    CFunctionCommand targetEnds([&] { gestures.push_back("target ends"); });
    Core::IConstCapture& source = *m_SkinUI.m_Captures[0];
    Core::IConstCapture& target = *m_SkinUI.m_Captures[1];
    source.GetBeginCaptureEvent().Connect(&sourceBegins);
    source.GetEndCaptureEvent().Connect(&sourceEnds);
    target.GetBeginCaptureEvent().Connect(&targetBegins);
    target.GetEndCaptureEvent().Connect(&targetEnds);
    std::vector<double> aliveDuringRead;
    CFunctionCommand written([&] { aliveDuringRead.push_back(Param("alive")->GetValue()); });
    Curve("c2")->GetValueChangedEvent().Connect(&written);

    DragAcross();
    EXPECT_DOUBLE_EQ(Curve("c2")->GetValue().GetValue(3), 0.2);
    EXPECT_DOUBLE_EQ(Curve("c1")->GetValue().GetValue(3), 0.2) << "a move leaves the default, which it had";
    EXPECT_EQ(aliveDuringRead, std::vector<double>{0.0});
    EXPECT_EQ(Param("alive")->GetValue(), 1.0);
    // Nested gestures count once: the source's encloses the target's hovering and dropping.
    ASSERT_FALSE(gestures.empty());
    EXPECT_EQ(gestures.front(), "source begins");
    EXPECT_EQ(gestures.back(), "source ends");
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), "source begins"), 1);
    EXPECT_EQ(std::count(gestures.begin(), gestures.end(), "source ends"), 1);
    EXPECT_GE(std::count(gestures.begin(), gestures.end(), "target begins"), 1);
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_FALSE(target.IsCaptured());
    Curve("c2")->GetValueChangedEvent().DisconnectAll(&written);
}

TEST_F(SkinDragDropTest, AMoveResetsTheDraggedObjectAndACopyLeavesIt)
{
    ASSERT_TRUE(LoadPair("drag_source_ids='a'", "drop_target_ids='b'")) << ::testing::PrintToString(Errors());
    Param("a")->SetValue(4);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 4.0);
    EXPECT_EQ(Param("a")->GetValue(), 1.0) << "moved: the default is left behind";
    EXPECT_TRUE(m_SkinUI.m_Model.IsEnabled());

    Param("a")->SetValue(6);
    DragAcross(NSAlternateKeyMask);
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationCopy);
    EXPECT_EQ(Param("b")->GetValue(), 6.0);
    EXPECT_EQ(Param("a")->GetValue(), 6.0);

    // A model disabled before the move stays disabled after the cleanup.
    m_SkinUI.m_Model.SetEnabled(false);
    DragAcross();
    EXPECT_EQ(Param("a")->GetValue(), 1.0);
    EXPECT_FALSE(m_SkinUI.m_Model.IsEnabled());
    m_SkinUI.m_Model.SetEnabled(true);
}

// Dropping an object onto a widget that shows it writes the object; the move's cleanup must not wipe
// what the drop just wrote.
TEST_F(SkinDragDropTest, AnObjectMovedOntoAWidgetShowingItKeepsTheDroppedValue)
{
    ASSERT_TRUE(LoadPair("drag_source_ids='a'", "drop_target_ids='a'")) << ::testing::PrintToString(Errors());
    Param("a")->SetValue(4);
    DragAcross();
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationMove);
    EXPECT_EQ(Param("a")->GetValue(), 4.0);
    // The next move to elsewhere cleans up again.
    Unload();
    ASSERT_TRUE(LoadPair("drag_source_ids='a'", "drop_target_ids='b'"));
    Param("a")->SetValue(4);
    DragAcross();
    EXPECT_EQ(Param("a")->GetValue(), 1.0);
}

// The mask the source offers is the listed words; the platform narrows it by the modifiers (Control
// to link, which no object receiver takes) and the target chooses among what is left.
TEST_F(SkinDragDropTest, DragOperationsAreTheListedWordsInAnyCase)
{
    struct Case
    {
        const char* m_Attribute;
        NSUInteger m_Modifiers;
        NSDragOperation m_Offered;
        NSDragOperation m_Ended;
    };
    const Case cases[] = {
        // The platform offers a move together with its delete.
        {"", 0, NSDragOperationCopy | NSDragOperationMove | NSDragOperationDelete, NSDragOperationMove},
        {"drag_operations='Copy;LINK'", 0, NSDragOperationCopy | NSDragOperationLink, NSDragOperationCopy},
        {"drag_operations='Copy;LINK'", NSControlKeyMask, NSDragOperationCopy | NSDragOperationLink, NSDragOperationNone},
        {"drag_operations='move;swap'", 0, NSDragOperationMove | NSDragOperationDelete, NSDragOperationMove},
        {"drag_operations='move;swap'", NSAlternateKeyMask, NSDragOperationMove | NSDragOperationDelete,
         NSDragOperationNone},
    };
    for (const Case& item : cases)
    {
        ASSERT_TRUE(LoadPair(std::string("drag_source_ids='a' ") + item.m_Attribute, "drop_target_ids='b'"))
            << item.m_Attribute;
        Param("a")->SetValue(5);
        DragAcross(item.m_Modifiers);
        EXPECT_EQ(World::CurrentDrag().sourceMask, item.m_Offered) << item.m_Attribute << " " << item.m_Modifiers;
        EXPECT_EQ(World::CurrentDrag().endedOperation, item.m_Ended) << item.m_Attribute << " " << item.m_Modifiers;
        EXPECT_EQ(Param("b")->GetValue(), item.m_Ended == NSDragOperationNone ? 2.0 : 5.0) << item.m_Attribute;
        Unload();
    }

    // Nothing allowed: the drag never starts, so it never opens a gesture.
    ASSERT_TRUE(LoadPair("drag_source_ids='a' drag_operations=''", "drop_target_ids='b'"));
    ASSERT_FALSE(m_SkinUI.m_Captures.empty());
    Core::IConstCapture& source = *m_SkinUI.m_Captures[0];
    int begins = 0;
    CFunctionCommand counted([&] { ++begins; });
    source.GetBeginCaptureEvent().Connect(&counted);
    Param("a")->SetValue(5);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 2.0);
    EXPECT_EQ(begins, 0);
    EXPECT_EQ(ConstParam("from.dragging")->GetValue(), 0.0);
    source.GetBeginCaptureEvent().DisconnectAll(&counted);
}

// The data names the object's value type and the applicative type; a target of another kind offers
// no operation and refuses the drop.
TEST_F(SkinDragDropTest, OnlyAnObjectOfTheSameValueAndApplicativeTypeTakesTheDrop)
{
    struct Case
    {
        const char* m_Source;
        const char* m_Target;
        bool m_Taken;
    };
    const Case cases[] = {
        {"drag_source_ids='a' drag_applicative_types='x'", "drop_target_ids='b' drop_applicative_types='x'", true},
        {"drag_source_ids='a' drag_applicative_types='x'", "drop_target_ids='b' drop_applicative_types='y'", false},
        {"drag_source_ids='a' drag_applicative_types='x'", "drop_target_ids='b'", false},
        {"drag_source_ids='a'", "drop_target_ids='c2'", false},
        // Two sources, one type: the second has none, and only a target without type takes it.
        {"drag_source_ids='c1;a' drag_applicative_types='x'", "drop_target_ids='b'", true},
        {"drag_source_ids='c1;a' drag_applicative_types='x'", "drop_target_ids='b' drop_applicative_types='x'", false},
    };
    for (const Case& item : cases)
    {
        ASSERT_TRUE(LoadPair(item.m_Source, item.m_Target)) << item.m_Source << ::testing::PrintToString(Errors());
        Param("a")->SetValue(5);
        DragAcross();
        EXPECT_EQ(Param("b")->GetValue(), item.m_Taken ? 5.0 : 2.0) << item.m_Source << " | " << item.m_Target;
        EXPECT_EQ(World::CurrentDrag().endedOperation, item.m_Taken ? NSDragOperationMove : NSDragOperationNone)
            << item.m_Source << " | " << item.m_Target;
        Unload();
    }
}

TEST_F(SkinDragDropTest, DraggingAndDroppingStatesFollowTheSourceAndTarget)
{
    ASSERT_TRUE(LoadPair("drag_source_ids='a'", "drop_target_ids='b'")) << ::testing::PrintToString(Errors());
    for (const char* id : {"from.dragging", "from.drag_operation", "to.dropping", "to.drop_operation"})
    {
        ASSERT_NE(ConstParam(id), nullptr) << id;
        EXPECT_EQ(Param(id), nullptr) << id << " is read-only";
        EXPECT_EQ(ConstParam(id)->GetValue(), 0.0) << id;
    }
    EXPECT_EQ(ConstParam("from.drag_operation")->GetInfo().GetMax(), 4.0);
    std::vector<std::string> seen;
    auto watch = [&](const char* id)
    {
        return new CFunctionCommand([&seen, this, id]
                                    { seen.push_back(std::string(id) + "=" + std::to_string(int(ConstParam(id)->GetValue()))); });
    };
    std::vector<std::unique_ptr<CFunctionCommand>> watches;
    for (const char* id : {"from.dragging", "from.drag_operation", "to.dropping", "to.drop_operation"})
    {
        watches.emplace_back(watch(id));
        ConstParam(id)->GetValueChangedEvent().Connect(watches.back().get());
    }
    DragAcross();
    for (const char* expected : {"from.dragging=1", "to.dropping=1", "to.drop_operation=2", "from.drag_operation=2",
                                 "to.dropping=0", "from.dragging=0"})
    {
        EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected << ::testing::PrintToString(seen);
    }
    EXPECT_EQ(ConstParam("from.dragging")->GetValue(), 0.0);
    EXPECT_EQ(ConstParam("to.dropping")->GetValue(), 0.0);
    for (std::size_t i = 0; i < watches.size(); ++i)
    {
        const char* ids[] = {"from.dragging", "from.drag_operation", "to.dropping", "to.drop_operation"};
        ConstParam(ids[i])->GetValueChangedEvent().DisconnectAll(watches[i].get());
    }
}

TEST_F(SkinDragDropTest, TheEnabledStatesUseTheDragAndDropPrefixes)
{
    ASSERT_TRUE(LoadPair("drag_source_ids='a' drag_enabled='false'", "drop_target_ids='b'"))
        << ::testing::PrintToString(Errors());
    ASSERT_NE(Param("from.drag_enabled"), nullptr);
    ASSERT_NE(Param("to.drop_enabled"), nullptr);
    EXPECT_EQ(Param("from.drag_enabled")->GetValue(), 0.0);
    EXPECT_EQ(Param("to.drop_enabled")->GetValue(), 1.0);
    Param("a")->SetValue(5);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 2.0) << "a disabled source drags nothing";
    Param("from.drag_enabled")->SetValue(1);
    Param("to.drop_enabled")->SetValue(0);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 2.0) << "a disabled target takes nothing";
    Param("to.drop_enabled")->SetValue(1);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 5.0);
}

TEST_F(SkinDragDropTest, BindingFailuresAreReportedWordForWordAndTheOthersStayBound)
{
    EXPECT_FALSE(LoadPair("drag_source_ids='act;nothing;a'", "drop_target_ids='act;b;ghost'"));
    const Strings errors = Errors();
    for (const char* expected :
         {"act: cannot use as drag source, object is not serializable.", "nothing: Unknown identifier (object does not exist).",
          "act: cannot use as drop target, object is not deserializable.", "ghost: Unknown identifier (object does not exist)."})
    {
        EXPECT_EQ(CountOf(errors, expected), 1) << expected << ::testing::PrintToString(errors);
    }
    Param("a")->SetValue(5);
    DragAcross();
    EXPECT_EQ(Param("b")->GetValue(), 5.0);
    Unload();

    // The file strings and "alive" are looked up by kind.
    EXPECT_FALSE(LoadPair("", "drop_target_ids='b' drop_file_types='*.*' dropped_file_name_string_ids='a' "
                              "dropped_file_path_string_ids='missing'"));
    EXPECT_EQ(CountOf(Errors(), "a: Unknown string identifier (wrong object type)."), 1)
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(CountOf(Errors(), "missing: Unknown identifier (object does not exist)."), 1);
    Unload();
    const std::string skin = std::string("<SKIN>") + kDragDropModel + "<SWATCH drop_target_ids='b'/></SKIN>";
    EXPECT_FALSE(Load(skin, {"b"})) << "no alive parameter";
    EXPECT_EQ(CountOf(Errors(), "alive: Unknown identifier (object does not exist)."), 1)
        << ::testing::PrintToString(Errors());
}

TEST_F(SkinDragDropTest, AnEmptyTargetListMakesATargetWithoutReceiversAndAnEmptySourceListNoSource)
{
    ASSERT_TRUE(LoadPair("drag_source_ids=''", "drop_target_ids=''")) << ::testing::PrintToString(Errors());
    EXPECT_EQ(m_SkinUI.m_Captures.size(), 1u) << "only the target";
    EXPECT_NE(ConstParam("to.dropping"), nullptr);
    EXPECT_EQ(ConstParam("from.dragging"), nullptr);
    DragAcross();
    EXPECT_FALSE(World::CurrentDrag().started);
}

// Files come from another program: the target's file types choose by extension, exactly.
TEST_F(SkinDragDropTest, AFileDropIsAcceptedByItsExtensionAsWritten)
{
    struct Case
    {
        const char* m_Types;
        const char* m_File;
        bool m_Taken;
    };
    const Case cases[] = {
        {"*.wav", "kick.wav", true},     {"*.wav", "KICK.WAV", false},      {"*.*", "kick.aif", true},
        {"*.aif,*.wav", "kick.wav", true}, {"*.aif, *.wav", "kick.wav", false}, {"*.aif, *.wav", "kick.aif", true},
        {"*", "kick", true},             {"*.wav", "kick", false},
    };
    for (const Case& item : cases)
    {
        ASSERT_TRUE(LoadPair("", std::string("drop_target_ids='b' drop_file_types='") + item.m_Types + "'"))
            << ::testing::PrintToString(Errors());
        Param("a")->SetValue(7);
        const std::string path = m_Files / (std::string("sounds/") + item.m_File);
        m_Files.WriteFile(std::string("sounds/") + item.m_File);
        ASSERT_TRUE(Morvane::AppEngine::GUIActions::SaveObjectToFile(*m_SkinUI.m_Model.GetAllObjects()->Find("a"),
                                                                     path.c_str(), "", ""));
        DropFile(path);
        EXPECT_EQ(Param("b")->GetValue(), item.m_Taken ? 7.0 : 2.0) << item.m_Types << " " << item.m_File;
        EXPECT_EQ(World::CurrentDrag().endedOperation, item.m_Taken ? NSDragOperationCopy : NSDragOperationNone)
            << item.m_Types << " " << item.m_File;
        Unload();
    }

    // No file types: the target takes model objects only.
    ASSERT_TRUE(LoadPair("", "drop_target_ids='b'"));
    const std::string path = m_Files / "sounds/kick.wav";
    DropFile(path);
    EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationNone);
}

// One gesture on the object; the path is made relative to the first root folder that holds the file.
TEST_F(SkinDragDropTest, ADroppedFileIsLoadedAndItsPathAndNameWrittenToTheStrings)
{
    ASSERT_TRUE(LoadPair("", "drop_target_ids='b' drop_file_types='*.preset' dropped_file_name_string_ids='name' "
                             "dropped_file_path_string_ids='path' dropped_file_root_paths='" +
                                 m_Files / "elsewhere" + "," + m_Files / "library" + "'"))
        << ::testing::PrintToString(Errors());
    Param("a")->SetValue(8);
    const std::string inside = m_Files / "library/bass/Deep One.preset";
    m_Files.WriteFile("library/bass/Deep One.preset");
    ASSERT_TRUE(Morvane::AppEngine::GUIActions::SaveObjectToFile(*m_SkinUI.m_Model.GetAllObjects()->Find("a"),
                                                                 inside.c_str(), "", ""));
    int gestures = 0;
    CFunctionCommand begun([&] { ++gestures; });
    Param("b")->GetBeginCaptureEvent().Connect(&begun);
    DropFile(inside);
    EXPECT_EQ(Param("b")->GetValue(), 8.0);
    EXPECT_EQ(gestures, 1);
    EXPECT_STREQ(String("path")->GetValue(), "bass/Deep One.preset");
    EXPECT_STREQ(String("name")->GetValue(), "Deep One");
    Param("b")->GetBeginCaptureEvent().DisconnectAll(&begun);

    // Outside every root folder the path is kept as dropped; a file that does not load writes nothing.
    const std::string outside = m_Files / "Loose.preset";
    m_Files.WriteFile("Loose.preset");
    ASSERT_TRUE(Morvane::AppEngine::GUIActions::SaveObjectToFile(*m_SkinUI.m_Model.GetAllObjects()->Find("a"),
                                                                 outside.c_str(), "", ""));
    DropFile(outside);
    EXPECT_EQ(String("path")->GetValue(), outside);
    EXPECT_STREQ(String("name")->GetValue(), "Loose");
    const std::string broken = m_Files.WriteFile("Broken.preset", "<Export content=");
    DropFile(broken);
    EXPECT_EQ(String("path")->GetValue(), outside);
    EXPECT_EQ(Param("b")->GetValue(), 8.0);
}

// A native drag source drags a picture of itself, which the skin model owns.
TEST_F(SkinDragDropTest, ANativeDragSourceDragsItsOwnPicture)
{
    ASSERT_TRUE(Load(std::string("<SKIN>") + kDragDropModel +
                     "<ROW><NATIVE id='n' color='#00FF00' width='100' height='50' drag_source_ids='a'/>"
                     "<SWATCH id='to' mouse_sensitive='true' color='#0000FF' width='100' height='50' "
                     "drop_target_ids='b'/></ROW></SKIN>",
                     {"alive", "a", "b"}))
        << ::testing::PrintToString(Errors());
    Open();
    Param("a")->SetValue(3);
    NSView* native = ViewOf(*m_Natives["n"]);
    ASSERT_NE(native, nil);
    World::Drag(native, NSPoint{50, 25}, View(), Point(150, 25), 0);
    EXPECT_EQ(Param("b")->GetValue(), 3.0);
    ASSERT_FALSE(World::CurrentDrag().images.empty());
}

// Swatches whose drag source or drop target names objects of a collection item, the item of c holding
// a parameter p (default 3) and a string s. The address checker of the test build reports any use of an
// object of the item after it went.
class SkinDragDropItemTest : public SkinDragDropTest
{
protected:
    void SetUp() override
    {
        SkinDragDropTest::SetUp();
        Handler().SetItemBuilder(&m_Items);
    }

    bool LoadWithItem(const std::string& from, const std::string& to)
    {
        const std::string skin =
            std::string("<SKIN>") + kDragDropModel + "<ROW><SWATCH id='from' mouse_sensitive='true' " +
            "color='#FF0000' width='100' height='50' " + from +
            "/><SWATCH id='to' mouse_sensitive='true' color='#0000FF' width='100' height='50' " + to +
            "/><COLLECTION id='c' count='1'><PARAM id='$item_id$.p' max='10' default='3'/>"
            "<STRING id='$item_id$.s' default=''/></COLLECTION></ROW></SKIN>";
        return Load(skin, {"alive", "a", "b", "c.count", "c[0].p", "c[0].s"});
    }

    // A file holding the value 7 of a parameter.
    std::string SavedSeven()
    {
        const std::string path = m_Files / "Kept.preset";
        m_Files.WriteFile("Kept.preset");
        Param("a")->SetValue(7);
        EXPECT_TRUE(Morvane::AppEngine::GUIActions::SaveObjectToFile(*m_SkinUI.m_Model.GetAllObjects()->Find("a"),
                                                                     path.c_str(), "", ""));
        Param("a")->SetValue(1);
        return path;
    }

    AppEngine::CSkinUIItemBuilder m_Items{nullptr};
};

// Once the item went, a source offers nothing of it and a move resets nothing of it, a target refuses
// what only the item's object would take and a file target writes no string of it; the item that comes
// in its place is dragged from and dropped onto again.
TEST_F(SkinDragDropItemTest, WhatNamesAnItemsObjectActsAsWithoutItOnceItGoesAndTakesTheNewItemsOne)
{
    struct Case
    {
        const char* m_Name;
        const char* m_From;
        const char* m_To;
        // The drag or drop, with the item there or gone.
        std::function<void(bool)> m_Check;
    };
    const Case cases[] = {
        {"source", "drag_source_ids='c[0].p'", "drop_target_ids='b'",
         [this](bool there)
         {
             Param("b")->SetValue(2);
             if (there)
             {
                 Param("c[0].p")->SetValue(4);
             }
             DragAcross();
             EXPECT_EQ(Param("b")->GetValue(), there ? 4.0 : 2.0);
             if (there)
             {
                 EXPECT_EQ(Param("c[0].p")->GetValue(), 3.0) << "moved: the default is left behind";
             }
         }},
        {"cleanup after a move", "drag_source_ids='a;c[0].p' drag_applicative_types=';item'", "drop_target_ids='b'",
         [this](bool there)
         {
             Param("a")->SetValue(4);
             if (there)
             {
                 Param("c[0].p")->SetValue(5);
             }
             DragAcross();
             EXPECT_EQ(World::CurrentDrag().endedOperation, NSDragOperationMove);
             EXPECT_EQ(Param("b")->GetValue(), 4.0);
             EXPECT_EQ(Param("a")->GetValue(), 1.0);
             if (there)
             {
                 EXPECT_EQ(Param("c[0].p")->GetValue(), 3.0) << "every dragged object is reset";
             }
         }},
        {"target", "drag_source_ids='a'", "drop_target_ids='c[0].p'",
         [this](bool there)
         {
             Param("a")->SetValue(4);
             DragAcross();
             EXPECT_EQ(World::CurrentDrag().endedOperation, there ? NSDragOperationMove : NSDragOperationNone);
             EXPECT_EQ(Param("a")->GetValue(), there ? 1.0 : 4.0) << "only a completed move resets";
             if (there)
             {
                 EXPECT_EQ(Param("c[0].p")->GetValue(), 4.0);
                 Param("c[0].p")->SetValue(3);
             }
         }},
        {"file target", "", "drop_target_ids='c[0].p' drop_file_types='*.preset'",
         [this](bool there)
         {
             DropFile(SavedSeven());
             EXPECT_EQ(World::CurrentDrag().endedOperation, there ? NSDragOperationCopy : NSDragOperationNone);
             if (there)
             {
                 EXPECT_EQ(Param("c[0].p")->GetValue(), 7.0);
                 Param("c[0].p")->SetValue(3);
             }
         }},
        {"file name string", "", "drop_target_ids='b' drop_file_types='*.preset' dropped_file_name_string_ids='c[0].s'",
         [this](bool there)
         {
             Param("b")->SetValue(2);
             DropFile(SavedSeven());
             EXPECT_EQ(Param("b")->GetValue(), 7.0) << "the file loads with or without the string";
             if (there)
             {
                 EXPECT_STREQ(String("c[0].s")->GetValue(), "Kept");
                 String("c[0].s")->SetValue("");
             }
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        ASSERT_TRUE(LoadWithItem(c.m_From, c.m_To)) << ::testing::PrintToString(Errors());
        c.m_Check(true);
        Param("c.count")->SetValue(0);
        ASSERT_EQ(m_SkinUI.m_Model.GetAllObjects()->Find("c[0].p"), nullptr);
        c.m_Check(false);
        Param("c.count")->SetValue(1);
        ASSERT_NE(m_SkinUI.m_Model.GetAllObjects()->Find("c[0].p"), nullptr);
        c.m_Check(true);
        // The skin goes with the item gone: nothing reaches the freed object then either.
        Param("c.count")->SetValue(0);
        EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
        Unload();
    }
}

} // namespace
