#include "Morvane/GUI/CDragDropSourceBase.h"
#include "Morvane/GUI/CDragDropTargetBase.h"
#include "Morvane/GUI/CDragDropUtility.h"
#include "Morvane/GUI/CObjectClipboardExchange.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/System/CClipboard.h"
#include "Support/EventLog.h"
#include "Support/FakeGUIEvents.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvane::GUI;
using Morvane::Core::C2DPoint;
using Morvane::System::IClipboard;
using Morvane::Tests::CEventLog;
using Morvane::Tests::CFakeMouseEvent;
using Morvane::Tests::CFunctionCommand;

namespace
{

using FormatList = std::vector<std::string>;

struct STextAccess
{
    static const char* Convert(const std::string& text) { return text.c_str(); }
};

Morvane::Containers::IConstValueIterator<const char*>* NewIterator(const FormatList& formats)
{
    return new Morvane::Containers::TStdConstValueIterator<const char*, FormatList, STextAccess>(formats);
}

FormatList Collect(Morvane::Containers::IConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> owned(iterator);
    FormatList formats;
    for (owned->Start(); !owned->IsEnd(); owned->Next())
    {
        formats.push_back(owned->GetCurrent());
    }
    return formats;
}

class CFakeProvider : public IClipboardDataProvider
{
public:
    explicit CFakeProvider(FormatList formats) : m_Formats(std::move(formats)) {}
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        return NewIterator(m_Formats);
    }
    bool SaveDataForType(IClipboard&, const char* format) const override
    {
        m_Saved.push_back(format);
        return true;
    }

    FormatList m_Formats;
    mutable FormatList m_Saved;
};

class CFakeReceiver : public IClipboardDataReceiver
{
public:
    CFakeReceiver(FormatList formats, bool accepts, bool loads = true)
        : m_Formats(std::move(formats)), m_Accepts(accepts), m_Loads(loads)
    {
    }
    Morvane::Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override
    {
        return NewIterator(m_Formats);
    }
    bool CanReceiveData(IClipboard&) override { return m_Accepts; }
    bool LoadData(IClipboard&) override
    {
        ++m_LoadCount;
        return m_Loads;
    }

    FormatList m_Formats;
    bool m_Accepts;
    bool m_Loads;
    int m_LoadCount = 0;
};

// Records the tracking calls a target gets, in one log shared by several targets.
class CRecordingTarget : public CDragDropTargetBase
{
public:
    CRecordingTarget(std::string name, std::vector<std::string>& log, int prepareAnswer = 1)
        : m_Name(std::move(name)), m_Log(log), m_PrepareAnswer(prepareAnswer)
    {
    }
    int DragEnter(IClipboard&, IMouseEvent&, int) override { return Record("enter", 1); }
    int DragUpdate(IClipboard&, IMouseEvent&, int) override { return Record("update", 1); }
    void DragLeave() override { Record("leave", 0); }
    int PrepareDrop(IClipboard&, IMouseEvent&, int) override { return Record("prepare", m_PrepareAnswer); }
    int Drop(IClipboard&, IMouseEvent&, int) override { return Record("drop", 1); }

private:
    int Record(const char* call, int answer)
    {
        m_Log.push_back(m_Name + " " + call);
        return answer;
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
    int m_PrepareAnswer;
};

class DragDropTest : public Morvane::Tests::NativeWorldTest
{
protected:
    // The clipboard retains its pasteboard, so it is made in the reset world and gone before the
    // world's leak check.
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        m_ClipboardObject = std::make_unique<Morvane::System::CClipboard>();
    }
    void TearDown() override
    {
        m_ClipboardObject.reset();
        NativeWorldTest::TearDown();
    }
    IClipboard& Clipboard() { return *m_ClipboardObject; }

    std::unique_ptr<Morvane::System::CClipboard> m_ClipboardObject;
    CFakeMouseEvent m_Event;
};

TEST_F(DragDropTest, TheFirstProviderOfAFormatKeepsItAndRemovalDoesNotRemapIt)
{
    CDragDropSourceBase source;
    CFakeProvider a({"X", "Y"});
    CFakeProvider b({"Y", "Z"});
    CFakeProvider c({"Y"});
    EXPECT_TRUE(source.AddDataProvider(&a));
    EXPECT_TRUE(source.AddDataProvider(&b));
    EXPECT_FALSE(source.AddDataProvider(&c));
    EXPECT_EQ(Collect(source.NewFormatsIterator()), (FormatList{"X", "Y", "Z"}));

    EXPECT_TRUE(source.SaveDataForType(Clipboard(), "Y"));
    EXPECT_EQ(a.m_Saved, FormatList{"Y"});
    EXPECT_TRUE(b.m_Saved.empty());

    EXPECT_FALSE(source.RemoveDataProvider(&c));
    EXPECT_TRUE(source.RemoveDataProvider(&a));
    EXPECT_EQ(Collect(source.NewFormatsIterator()), FormatList{"Z"});
    EXPECT_FALSE(source.HasFormat("Y"));
    EXPECT_FALSE(source.SaveDataForType(Clipboard(), "Y"));
    EXPECT_TRUE(source.HasFormat("Z"));
}

TEST_F(DragDropTest, EndDragRunsAfterMoveCommandsOnlyForAnAllowedMove)
{
    struct SCase
    {
        int m_Allowed;
        int m_Final;
        std::vector<std::string> m_Expected;
    };
    const SCase cases[] = {
        {1, 2, {}},
        {3, 2, {"first", "second"}},
        {3, 1, {}},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.m_Allowed * 10 + item.m_Final);
        std::vector<std::string> ran;
        CFunctionCommand first([&] { ran.push_back("first"); });
        CFunctionCommand second([&] { ran.push_back("second"); });
        CFunctionCommand removed([&] { ran.push_back("removed"); });
        CDragDropSourceBase source;
        source.SetAllowedOperations(item.m_Allowed);
        source.AddAfterMoveCommand(&first);
        source.AddAfterMoveCommand(&removed);
        source.AddAfterMoveCommand(&second);
        source.RemoveAfterMoveCommand(&removed);
        EXPECT_EQ(source.BeginDrag(m_Event), item.m_Allowed);
        source.EndDrag(item.m_Final);
        EXPECT_EQ(ran, item.m_Expected);
        EXPECT_FALSE(source.IsDragging());
        EXPECT_EQ(source.GetOperation(), 0);
    }
}

TEST_F(DragDropTest, DragStateEventsFollowBeginSetAndEnd)
{
    CDragDropSourceBase source;
    CEventLog log;
    log.Watch(source.GetDraggingChangedEvent(), "dragging");
    log.Watch(source.GetOperationChangedEvent(), "operation");

    source.BeginDrag(m_Event);
    source.SetOperation(2);
    source.SetOperation(2);
    source.EndDrag(2);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"dragging", "operation", "dragging", "operation"}));

    source.BeginDrag(m_Event);
    source.EndDrag(0);
    EXPECT_FALSE(source.IsDragging());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"dragging", "dragging"}));
}

TEST_F(DragDropTest, ARefusedDragNeverEntersTheDraggingState)
{
    CDragDropSourceBase source;
    CEventLog log;
    log.Watch(source.GetDraggingChangedEvent(), "dragging");
    source.SetAllowedOperations(0);
    EXPECT_EQ(source.BeginDrag(m_Event), 0);
    EXPECT_FALSE(source.IsDragging());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(DragDropTest, TargetsChooseFromAcceptingReceiversAllowedOperationsAndModifiers)
{
    struct SCase
    {
        const char* m_Name;
        std::vector<std::pair<int, bool>> m_Receivers; // mask, accepts
        int m_Allowed;
        std::vector<int> m_Modifiers;
        int m_Expected;
    };
    const SCase cases[] = {
        {"move preferred", {{1, true}, {2, true}}, 3, {}, 2},
        {"option copies", {{1, true}, {2, true}}, 3, {kModifierOption}, 1},
        {"link only", {{7, true}}, 4, {}, 4},
        {"link with control", {{7, true}}, 4, {kModifierControl}, 4},
        {"control links", {{7, true}}, 7, {kModifierControl}, 4},
        {"option beats control", {{7, true}}, 7, {kModifierOption, kModifierControl}, 1},
        {"refusing receiver ignored", {{2, false}, {1, true}}, 3, {}, 1},
        {"masks do not meet", {{4, true}}, 3, {}, 0},
        {"nobody accepts", {{3, false}}, 3, {}, 0},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.m_Name);
        std::vector<std::unique_ptr<CFakeReceiver>> receivers;
        CDragDropTargetBase target;
        for (const auto& [mask, accepts] : item.m_Receivers)
        {
            receivers.push_back(std::make_unique<CFakeReceiver>(FormatList{"F"}, accepts));
            target.AddReceiver(receivers.back().get(), mask);
        }
        CFakeMouseEvent event;
        for (int modifier : item.m_Modifiers)
        {
            event.WithModifier(modifier);
        }
        EXPECT_EQ(target.DragEnter(Clipboard(), event, item.m_Allowed), item.m_Expected);
        EXPECT_EQ(target.GetOperation(), item.m_Expected);
        EXPECT_EQ(target.IsHovering(), item.m_Expected != 0);
        EXPECT_EQ(target.PrepareDrop(Clipboard(), event, item.m_Allowed), item.m_Expected);
    }
}

TEST_F(DragDropTest, DropLoadsIntoEveryAcceptingReceiverAndChoosesFromTheAllowedMask)
{
    struct SCase
    {
        bool m_FirstLoads;
        bool m_SecondLoads;
        int m_Expected;
    };
    for (const SCase& item : {SCase{false, true, 2}, SCase{true, false, 2}, SCase{false, false, 0}})
    {
        CFakeReceiver first({"F"}, true, item.m_FirstLoads);
        CFakeReceiver refusing({"F"}, false);
        CFakeReceiver second({"F"}, true, item.m_SecondLoads);
        CDragDropTargetBase target;
        // The masks are not consulted for the drop: the choice is from the allowed operations.
        target.AddReceiver(&first, 1);
        target.AddReceiver(&refusing, 1);
        target.AddReceiver(&second, 1);
        EXPECT_EQ(target.DragEnter(Clipboard(), m_Event, 3), 1);
        CEventLog log;
        log.Watch(target.GetOperationChangedEvent(), "operation");
        log.Watch(target.GetHoveringChangedEvent(), "hovering");
        EXPECT_EQ(target.Drop(Clipboard(), m_Event, 3), item.m_Expected);
        EXPECT_EQ(first.m_LoadCount, 1);
        EXPECT_EQ(refusing.m_LoadCount, 0);
        EXPECT_EQ(second.m_LoadCount, 1);
        EXPECT_FALSE(target.IsHovering());
        EXPECT_EQ(target.GetOperation(), 0);
        const std::vector<std::string> expected =
            item.m_Expected != 0 ? std::vector<std::string>{"operation", "hovering", "operation"}
                                 : std::vector<std::string>{"operation", "hovering"};
        EXPECT_EQ(log.Take(), expected);
    }
}

TEST_F(DragDropTest, RemovingAReceiverKeepsTheFormatsOthersShare)
{
    CFakeReceiver first({"B", "A"}, true);
    CFakeReceiver second({"B", "C"}, true);
    CDragDropTargetBase target;
    target.AddReceiver(&first, 1);
    target.AddReceiver(&second, 1);
    EXPECT_EQ(Collect(target.BuildSupportedTypesIterator()), (FormatList{"A", "B", "C"}));
    EXPECT_TRUE(target.RemoveReceiver(&first));
    EXPECT_FALSE(target.RemoveReceiver(&first));
    EXPECT_EQ(Collect(target.BuildSupportedTypesIterator()), (FormatList{"B", "C"}));
}

TEST_F(DragDropTest, TheLatestEnabledSourceOrTargetIsFound)
{
    CDragDropUtility utility;
    CDragDropTargetBase t1;
    CDragDropTargetBase t2;
    CDragDropSourceBase s1;
    CDragDropSourceBase s2;
    utility.AddDropTarget(&t1);
    utility.AddDropTarget(&t2);
    utility.AddDragSource(&s1);
    utility.AddDragSource(&s2);
    for (const C2DPoint& point : {C2DPoint(0, 0), C2DPoint(-50, 900)})
    {
        EXPECT_EQ(utility.FindDropTarget(point), &t2);
        EXPECT_EQ(utility.FindDragSource(point), &s2);
    }
    t2.SetEnabled(false);
    s2.SetEnabled(false);
    EXPECT_EQ(utility.FindDropTarget({0, 0}), &t1);
    EXPECT_EQ(utility.FindDragSource({0, 0}), &s1);
    t1.SetEnabled(false);
    EXPECT_EQ(utility.FindDropTarget({0, 0}), nullptr);
    EXPECT_TRUE(utility.RemoveDropTarget(&t1));
    EXPECT_FALSE(utility.RemoveDropTarget(&t1));
}

TEST_F(DragDropTest, TrackingLeavesTheOldTargetBeforeEnteringTheNewAndClearsTheCell)
{
    std::vector<std::string> log;
    CRecordingTarget one("one", log);
    CRecordingTarget two("two", log);
    CRecordingTarget refusing("refusing", log, 0);
    IDragDropTarget* current = nullptr;

    CDragDropUtility::UpdateTarget(current, &one, Clipboard(), m_Event, 3);
    CDragDropUtility::UpdateTarget(current, &one, Clipboard(), m_Event, 3);
    CDragDropUtility::UpdateTarget(current, &two, Clipboard(), m_Event, 3);
    EXPECT_EQ(current, &two);
    EXPECT_EQ(log, (std::vector<std::string>{"one enter", "one update", "one leave", "two enter"}));
    log.clear();

    EXPECT_EQ(CDragDropUtility::PrepareDropOnTarget(current, &refusing, Clipboard(), m_Event, 3), 0);
    EXPECT_EQ(current, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"two leave", "refusing enter", "refusing prepare"}));
    log.clear();

    EXPECT_EQ(CDragDropUtility::PrepareDropOnTarget(current, &one, Clipboard(), m_Event, 3), 1);
    EXPECT_EQ(current, &one);
    EXPECT_EQ(CDragDropUtility::DropOnTarget(current, &one, Clipboard(), m_Event, 3), 1);
    EXPECT_EQ(current, nullptr);
    EXPECT_EQ(CDragDropUtility::DropOnTarget(current, nullptr, Clipboard(), m_Event, 3), 0);
    CDragDropUtility::UpdateTarget(current, &two, Clipboard(), m_Event, 3);
    CDragDropUtility::LeaveTarget(current);
    EXPECT_EQ(current, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"one enter", "one prepare", "one drop", "two enter", "two leave"}));
}

// A model object holding one number.
class CNumber : public Morvane::Serialization::ISerializable
{
public:
    bool Serialize(Morvane::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("value", m_Value);
    }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream& stream) override
    {
        return stream.ReadInt("value", m_Value);
    }
    std::int32_t m_Value = 0;
};

TEST_F(DragDropTest, ObjectProviderAndReceiverExchangeAnObjectUnderItsFormat)
{
    const char* const format = "_QuendrixAudio_-[cat]-T";
    CNumber written;
    written.m_Value = 42;
    CNumber read;
    CObjectClipboardProvider provider(&written, "cat", "T");
    CObjectClipboardReceiver receiver(&read, "cat", "T");
    CObjectClipboardReceiver otherType(&read, "cat", "U");
    EXPECT_EQ(Collect(provider.NewFormatsIterator()), FormatList{format});
    EXPECT_EQ(Collect(receiver.NewFormatsIterator()), FormatList{format});

    Clipboard().Clear();
    EXPECT_FALSE(receiver.CanReceiveData(Clipboard()));
    EXPECT_TRUE(provider.SaveDataForType(Clipboard(), format));
    EXPECT_TRUE(Clipboard().HasFormat(format));
    EXPECT_TRUE(receiver.CanReceiveData(Clipboard()));
    EXPECT_FALSE(otherType.CanReceiveData(Clipboard()));
    EXPECT_TRUE(receiver.LoadData(Clipboard()));
    EXPECT_EQ(read.m_Value, 42);
    Clipboard().Clear();
}

} // namespace
