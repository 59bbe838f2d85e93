/*
 * Checks an undo history that takes snapshots of an owner through Serialize and restores them
 * through DeSerialize. Owner notes what each read delivered, and the fixture connects counting
 * commands to three events, so a test can compare values, list length and event totals after a
 * sequence of calls. Undo and redo events follow changes in what is possible, while the history
 * event follows recordings that add a snapshot. Order matters: a recording is compared with the
 * current snapshot, and an undo in between moves that position.
 */
#include "Morvane/Serialization/CIncrementalHistoryManager.h"

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/ISerializable.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/FunctionCommand.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionCommand;
using Morvane::Tests::CFunctionSerializer;
using SerializationTest::LambdaDeSerialize;

namespace
{
constexpr int kValueCount = 8;

std::string ContextOf(const IReadDataStream& stream)
{
    const Morvane::Containers::IConstNamedAttributes* attributes = stream.GetNamedAttributes();
    const char* context = attributes != nullptr ? attributes->GetValue("ApplicativeContext") : nullptr;
    // Missing attributes and a missing value both turn into empty text, because a std::string must
    // not be built from a null pointer.
    return context != nullptr ? context : "";
}

// The owner: a few values and a nested one. It notes what each read saw.
class Owner : public ISerializable
{
public:
    std::int32_t values[kValueCount] = {};
    std::int32_t nested = 0;

    // One entry per DeSerialize call. The names are the values the stream really delivered, in
    // reading order; the contexts are the outer stream's first and then the nested one's, if the
    // nested reader ran.
    struct Read
    {
        bool incremental = false;
        bool restoring = false;
        std::vector<std::string> names;
        std::vector<std::string> contexts;
    };
    std::vector<Read> reads;
    const CIncrementalHistoryManager* history = nullptr;
    // Runs in the middle of a read, between the plain values and the nested one.
    std::function<void()> duringRead;
    // Makes the next writes stop after the first value and fail.
    bool failWrites = false;

    bool Serialize(IWriteDataStream& stream) const override
    {
        if (failWrites)
        {
            // One value is written before the failure, so the history has received part of a state
            // when the false arrives.
            stream.WriteInt(Name(0).c_str(), values[0]);
            return false;
        }
        for (int i = 0; i < kValueCount; ++i)
        {
            stream.WriteInt(Name(i).c_str(), values[i]);
        }
        return stream.WriteObject("nested", CFunctionSerializer([this](IWriteDataStream& s)
                                                                { return s.WriteInt("value", nested); }));
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        Read read;
        read.incremental = stream.IsIncremental();
        read.restoring = history != nullptr && history->IsRestoring();
        read.contexts.push_back(ContextOf(stream));
        for (int i = 0; i < kValueCount; ++i)
        {
            // An incremental stream lacks the unchanged values; their read fails, the field keeps
            // its value and the name stays off the list.
            if (stream.ReadInt(Name(i).c_str(), values[i]))
            {
                read.names.push_back(Name(i));
            }
        }
        if (duringRead)
        {
            duringRead();
        }
        LambdaDeSerialize nestedReader(
            [&](const IReadDataStream& s)
            {
                read.contexts.push_back(ContextOf(s));
                return s.ReadInt("value", nested);
            });
        if (stream.ReadObject("nested", nestedReader))
        {
            read.names.push_back("nested");
        }
        reads.push_back(read);
        return true;
    }

    static std::string Name(int i) { return "v" + std::to_string(i); }
};

class HistoryTest : public ::testing::Test
{
protected:
    HistoryTest()
    {
        owner.history = &history;
        history.GetUndoStateChangedEvent().Connect(&undoChanged);
        history.GetRedoStateChangedEvent().Connect(&redoChanged);
        history.GetHistoryChangedEvent().Connect(&historyChanged);
    }

    // Records the state with the first value set to v.
    void RecordState(std::int32_t v)
    {
        owner.values[0] = v;
        history.RecordUndoSnapshot();
    }

    // Takes totals since the fixture was built, not counts per step, so the numbers within a test
    // never go down.
    void ExpectEvents(int undo, int redo, int changed)
    {
        EXPECT_EQ(undoChanged.GetRunCount(), undo);
        EXPECT_EQ(redoChanged.GetRunCount(), redo);
        EXPECT_EQ(historyChanged.GetRunCount(), changed);
    }

    // Declared before the history, which notifies them when it is destroyed.
    CFunctionCommand undoChanged{nullptr};
    CFunctionCommand redoChanged{nullptr};
    CFunctionCommand historyChanged{nullptr};
    Owner owner;
    CIncrementalHistoryManager history{&owner};
};

} // namespace

TEST_F(HistoryTest, UndoAndRedoRestoreTheNeighbouringStates)
{
    // A single snapshot gives no earlier state to go back to, so the undo event waits for the
    // second recording.
    RecordState(1);
    ExpectEvents(0, 0, 1);
    EXPECT_FALSE(history.CanUndo());
    RecordState(2);
    ExpectEvents(1, 0, 2);
    EXPECT_TRUE(history.CanUndo());

    owner.values[0] = 0;
    history.Undo();
    EXPECT_EQ(owner.values[0], 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    ExpectEvents(2, 1, 2);
    EXPECT_FALSE(history.IsRestoring());

    history.Redo();
    EXPECT_EQ(owner.values[0], 2);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    ExpectEvents(3, 2, 2);

    history.Redo();
    EXPECT_EQ(owner.reads.size(), 2u) << "redo at the end does nothing";
    ExpectEvents(3, 2, 2);
}

TEST_F(HistoryTest, RecordingAnUnchangedStateAddsNothing)
{
    RecordState(1);
    history.RecordUndoSnapshot();
    EXPECT_EQ(history.GetCount(), 1);
    ExpectEvents(0, 0, 1);
}

TEST_F(HistoryTest, AStateThatFailedToWriteIsNotRecorded)
{
    RecordState(1);
    owner.values[1] = 5;
    owner.failWrites = true;
    RecordState(2);
    // The owner keeps its new values 2 and 5 though no snapshot is added. The next recording
    // therefore follows state 1, and the undo brings back 1 and 0.
    EXPECT_EQ(history.GetCount(), 1);
    ExpectEvents(0, 0, 1);

    owner.failWrites = false;
    RecordState(3);
    EXPECT_EQ(history.GetCount(), 2);
    history.Undo();
    EXPECT_EQ(owner.values[0], 1);
    EXPECT_EQ(owner.values[1], 0);
}

TEST_F(HistoryTest, RecordingAfterUndoDropsTheRedoBranch)
{
    RecordState(1);
    RecordState(2);
    RecordState(3);
    history.Undo();
    history.Undo();
    // Undo became possible at the second recording and impossible at the second undo, which makes
    // 2; redo became possible once, at the first undo. Recording 4 then flips both again.
    ExpectEvents(2, 1, 3);
    RecordState(4);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_FALSE(history.CanRedo());
    ExpectEvents(3, 2, 4);
    history.Undo();
    EXPECT_EQ(owner.values[0], 1);
}

TEST_F(HistoryTest, TheMaximumBoundsTheList)
{
    struct Case
    {
        std::int32_t maximum;
        int recordings;
        int count;
    };
    // Zero keeps nothing, and the negative maximums set no limit: with -1 or -7, ten recordings
    // leave ten snapshots. A positive one caps the list, so 4 recordings with maximum 3 leave 3.
    for (const Case c : {Case{3, 4, 3}, Case{0, 4, 0}, Case{-1, 10, 10}, Case{-7, 10, 10}, Case{1, 3, 1}})
    {
        CIncrementalHistoryManager bounded(&owner);
        bounded.SetMaxSnapshots(c.maximum);
        for (int i = 1; i <= c.recordings; ++i)
        {
            owner.values[0] = i;
            bounded.RecordUndoSnapshot();
        }
        EXPECT_EQ(bounded.GetCount(), c.count) << "maximum " << c.maximum;
    }
}

TEST_F(HistoryTest, UndoStopsAtTheOldestKeptState)
{
    history.SetMaxSnapshots(3);
    for (int i = 1; i <= 4; ++i)
    {
        RecordState(i);
    }
    // State 1 was dropped by the fourth recording, leaving 2, 3 and 4; two undos reach 2 and a
    // third has no effect.
    history.Undo();
    history.Undo();
    EXPECT_EQ(owner.values[0], 2);
    EXPECT_FALSE(history.CanUndo());
    history.Undo();
    EXPECT_EQ(owner.values[0], 2);
}

TEST_F(HistoryTest, LoweringTheMaximumTrimsOneSnapshotPerRecording)
{
    for (int i = 1; i <= 5; ++i)
    {
        RecordState(i);
    }
    history.SetMaxSnapshots(2);
    EXPECT_EQ(history.GetCount(), 5);
    // Setting the maximum removed nothing by itself. This recording adds a sixth snapshot and
    // drops one, so 5 remain although the maximum is 2.
    RecordState(6);
    EXPECT_EQ(history.GetCount(), 5);
}

TEST_F(HistoryTest, UpdateCurrentSnapshot)
{
    // With an empty history the update acts as a first recording and sends the history event.
    history.UpdateCurrentSnapshot();
    EXPECT_EQ(history.GetCount(), 1);
    ExpectEvents(0, 0, 1);

    RecordState(2);
    RecordState(3);
    history.Undo();
    ExpectEvents(1, 1, 3);
    owner.values[0] = 20;
    // Replaces the snapshot of state 2 in place with 20: no event, the same count, and the redo to
    // 3 stays available.
    history.UpdateCurrentSnapshot();
    ExpectEvents(1, 1, 3);
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_TRUE(history.CanRedo());

    history.RecordUndoSnapshot();
    EXPECT_EQ(history.GetCount(), 3) << "the current snapshot holds the updated state";
    history.Redo();
    EXPECT_EQ(owner.values[0], 3);
    history.Undo();
    EXPECT_EQ(owner.values[0], 20);
}

TEST_F(HistoryTest, RestoringIsVisibleAtEveryLevelOfTheRead)
{
    for (const bool incremental : {false, true})
    {
        history.ClearHistory();
        history.SetIncrementalRestore(incremental);
        // The nested value has to differ between the two states. In an incremental restore an
        // equal one would be left out, the nested reader would not run and there would be one
        // context instead of two. The context is "Undo" for the redo as well.
        owner.nested = 1;
        RecordState(1);
        owner.nested = 2;
        RecordState(2);
        owner.reads.clear();
        history.Undo();
        history.Redo();
        ASSERT_EQ(owner.reads.size(), 2u);
        for (const Owner::Read& read : owner.reads)
        {
            EXPECT_TRUE(read.restoring);
            EXPECT_EQ(read.contexts, (std::vector<std::string>{"Undo", "Undo"}))
                << "incremental " << incremental;
        }
    }
}

TEST_F(HistoryTest, EventsOfARestoreAreSentWhileRestoring)
{
    std::vector<bool> seen;
    CFunctionCommand listener([&] { seen.push_back(history.IsRestoring()); });
    RecordState(1);
    RecordState(2);
    history.GetUndoStateChangedEvent().Connect(&listener);
    history.Undo();
    // The listener is local and the history outlives it, so it has to be disconnected before it
    // goes out of scope.
    history.GetUndoStateChangedEvent().DisconnectAll(&listener);
    EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(HistoryTest, RecordingDuringARestoreIsNotRefused)
{
    RecordState(1);
    RecordState(2);
    // With the maximum lowered to 1, the recording drops the redo branch and then the very snapshot the
    // owner is reading; the owner goes on reading it afterwards.
    history.SetMaxSnapshots(1);
    owner.duringRead = [&]
    {
        owner.duringRead = nullptr;
        owner.values[1] = 99;
        history.RecordUndoSnapshot();
    };
    history.Undo();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    ASSERT_EQ(owner.reads.size(), 1u);
    // The nested object is read after duringRead has run, so finding it last shows that the read
    // went on to its end.
    EXPECT_EQ(owner.reads[0].names.back(), "nested");
}

TEST_F(HistoryTest, IncrementalRestoreHandsOnlyTheDifference)
{
    struct Case
    {
        bool incremental;
        std::vector<std::string> names;
        bool streamIncremental;
    };
    const std::vector<std::string> all = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "nested"};
    for (const Case& c : {Case{true, {"v5"}, true}, Case{false, all, false}})
    {
        history.ClearHistory();
        history.SetIncrementalRestore(c.incremental);
        // Only v5 differs between the two snapshots, 1 against 2, so the incremental undo delivers
        // that one name and the full one delivers all nine.
        owner.values[5] = 1;
        history.RecordUndoSnapshot();
        owner.values[5] = 2;
        history.RecordUndoSnapshot();
        owner.reads.clear();
        history.Undo();
        ASSERT_EQ(owner.reads.size(), 1u);
        EXPECT_EQ(owner.reads[0].names, c.names);
        EXPECT_EQ(owner.reads[0].incremental, c.streamIncremental);
        EXPECT_EQ(owner.values[5], 1);
    }
}

TEST_F(HistoryTest, ClearHistoryAndSetOwnerReturnToTheEmptyState)
{
    RecordState(1);
    RecordState(2);
    RecordState(3);
    history.Undo();
    ExpectEvents(1, 1, 3);
    history.ClearHistory();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.GetCount(), 0);
    // Clearing makes both undo and redo impossible, one event each, but sends no history event. A
    // second clear changes nothing and stays silent.
    ExpectEvents(2, 2, 3);
    history.ClearHistory();
    ExpectEvents(2, 2, 3);

    RecordState(4);
    RecordState(5);
    history.SetOwner(nullptr);
    // Recording 5 raised the undo total to 3 and removing the owner made it 4; redo was not
    // possible, so its total stays 2.
    ExpectEvents(4, 2, 5);
    EXPECT_EQ(history.GetCount(), 0);
    RecordState(6);
    history.UpdateCurrentSnapshot();
    EXPECT_EQ(history.GetCount(), 0) << "without an owner nothing is recorded";
}
