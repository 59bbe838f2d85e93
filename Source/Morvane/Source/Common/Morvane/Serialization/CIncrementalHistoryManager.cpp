/*
 * Keeps a list of snapshots of one owner's state and the index of the one the owner now matches;
 * undo and redo move that index by one and let the owner read the snapshot there. Recording writes
 * the owner into a new snapshot compared against the current one, drops the redo tail, appends,
 * and trims the oldest once the limit is reached. Snapshots point at their predecessor without
 * owning it, so recording removes the tail from the back and unlinks the new oldest after a trim.
 * Events go out once the index has settled.
 */
#include "Morvane/Serialization/CIncrementalHistoryManager.h"

#include "Morvane/Serialization/CIncrementalMemDataObject.h"
#include "Morvane/Serialization/ISerializable.h"

namespace Morvane::Serialization
{

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* owner)
    : m_Current(-1), m_Owner(owner), m_Count(0), m_MaxSnapshots(kNoLimit), m_IncrementalRestore(false),
      m_Restoring(false)
{
    m_Attributes.SetValue(kContextName, kUndoContext);
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
    ClearHistory();
}

bool CIncrementalHistoryManager::CanRedo() const
{
    return m_Current >= 0 && m_Current + 1 < static_cast<std::int32_t>(m_Snapshots.size());
}

bool CIncrementalHistoryManager::CanUndo() const
{
    // Index 0 is the oldest state and has nothing before it, so a single recording gives no undo
    // yet.
    return m_Current > 0;
}

void CIncrementalHistoryManager::Redo()
{
    Step(+1);
}

void CIncrementalHistoryManager::Undo()
{
    Step(-1);
}

void CIncrementalHistoryManager::Step(int step)
{
    // The ability to go on in the direction of the step, and the ability to go back.
    const auto canGoOn =
        step > 0 ? &CIncrementalHistoryManager::CanRedo : &CIncrementalHistoryManager::CanUndo;
    const auto canGoBack =
        step > 0 ? &CIncrementalHistoryManager::CanUndo : &CIncrementalHistoryManager::CanRedo;
    Core::CEventProvider& goOnChanged = step > 0 ? m_RedoStateChanged : m_UndoStateChanged;
    Core::CEventProvider& goBackChanged = step > 0 ? m_UndoStateChanged : m_RedoStateChanged;
    if (!(this->*canGoOn)() || m_Owner == nullptr)
    {
        return;
    }
    // Taken before the move, since the way back is announced only when this step opens it. With 3
    // snapshots, undoing from index 2 to 1 makes redo possible and notifies; undoing on to 0 does
    // not notify redo again.
    const bool couldGoBack = (this->*canGoBack)();
    m_Restoring = true;
    Restore(step);
    // Sent while still restoring, so that listeners that record on change can tell.
    if (!(this->*canGoOn)())
    {
        goOnChanged.Notify();
    }
    if (!couldGoBack && (this->*canGoBack)())
    {
        goBackChanged.Notify();
    }
    m_Restoring = false;
    m_Discarded.clear();
}

void CIncrementalHistoryManager::Restore(int step)
{
    const CIncrementalMemDataObject& leaving = *m_Snapshots[m_Current];
    // Moved before the owner reads, so code called from DeSerialize already sees the new position.
    // Both references are to the snapshots themselves, not to list slots, so they outlast a change
    // of the list.
    m_Current += step;
    const CIncrementalMemDataObject& arriving = *m_Snapshots[m_Current];
    // The owner's result is not looked at: a state it could only partly read is still the state the
    // history now stands at.
    if (m_IncrementalRestore)
    {
        CIncrementalMemDataObject difference(&m_Attributes);
        if (CIncrementalMemDataObject::ComputeDifference(leaving, arriving, difference))
        {
            m_Owner->DeSerialize(difference);
            return;
        }
    }
    m_Owner->DeSerialize(arriving);
}

void CIncrementalHistoryManager::Discard(std::unique_ptr<CIncrementalMemDataObject> snapshot)
{
    // Outside a restore the parameter keeps ownership and deletes the snapshot on return.
    if (m_Restoring)
    {
        m_Discarded.push_back(std::move(snapshot));
    }
}

void CIncrementalHistoryManager::RecordUndoSnapshot()
{
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();
    if (m_Owner == nullptr || m_MaxSnapshots == 0)
    {
        return;
    }
    CIncrementalMemDataObject* previous = m_Current >= 0 ? m_Snapshots[m_Current].get() : nullptr;
    auto snapshot = std::make_unique<CIncrementalMemDataObject>(previous, false, &m_Attributes);
    // A snapshot that failed to write misses fields, and restoring it would reset them to their
    // defaults: it is not recorded.
    if (!m_Owner->Serialize(*snapshot) || snapshot->IsUnchanged())
    {
        return;
    }
    // Drops the states after the current one, newest first, so no snapshot left in the list points
    // at a deleted one.
    while (static_cast<std::int32_t>(m_Snapshots.size()) > m_Current + 1)
    {
        Discard(std::move(m_Snapshots.back()));
        m_Snapshots.pop_back();
    }
    const std::int32_t countBefore = static_cast<std::int32_t>(m_Snapshots.size());
    m_Snapshots.push_back(std::move(snapshot));
    m_Current = countBefore;
    m_Count = countBefore + 1;
    // With a maximum of 3 and 3 snapshots held, the list grows to 4, loses its front and ends with
    // count 3 and index 2.
    if (m_MaxSnapshots >= 0 && countBefore >= m_MaxSnapshots)
    {
        Discard(std::move(m_Snapshots.front()));
        m_Snapshots.erase(m_Snapshots.begin());
        --m_Count;
        --m_Current;
        // The new oldest snapshot maps every value it was written with, so it stays a complete state.
        m_Snapshots.front()->SetPrevious(nullptr);
    }
    m_HistoryChanged.Notify();
    // Recording cannot take undo away: from index 1 or above it ends at 1 or above, even after a
    // trim.
    if (!couldUndo && CanUndo())
    {
        m_UndoStateChanged.Notify();
    }
    if (couldRedo)
    {
        m_RedoStateChanged.Notify();
    }
}

void CIncrementalHistoryManager::UpdateCurrentSnapshot()
{
    if (m_Owner == nullptr)
    {
        return;
    }
    if (m_Current < 0)
    {
        RecordUndoSnapshot();
        return;
    }
    CIncrementalMemDataObject& current = *m_Snapshots[m_Current];
    // Rewritten in place, so index and count stay. Entries shared with neighbours survive by their
    // reference counts. Clear marks the snapshot changed, so the flag is reset before the owner
    // writes.
    current.Clear();
    current.ResetUnchanged();
    m_Owner->Serialize(current);
}

void CIncrementalHistoryManager::ClearHistory()
{
    const bool couldUndo = CanUndo();
    const bool couldRedo = CanRedo();
    for (auto& snapshot : m_Snapshots)
    {
        Discard(std::move(snapshot));
    }
    m_Snapshots.clear();
    m_Current = -1;
    m_Count = 0;
    if (couldRedo)
    {
        m_RedoStateChanged.Notify();
    }
    if (couldUndo)
    {
        m_UndoStateChanged.Notify();
    }
}

bool CIncrementalHistoryManager::IsRestoring() const
{
    return m_Restoring;
}

Core::CEventProvider& CIncrementalHistoryManager::GetRedoStateChangedEvent()
{
    return m_RedoStateChanged;
}

Core::CEventProvider& CIncrementalHistoryManager::GetUndoStateChangedEvent()
{
    return m_UndoStateChanged;
}

Core::CEventProvider& CIncrementalHistoryManager::GetHistoryChangedEvent()
{
    return m_HistoryChanged;
}

void CIncrementalHistoryManager::SetMaxSnapshots(std::int32_t maxSnapshots)
{
    m_MaxSnapshots = maxSnapshots;
}

void CIncrementalHistoryManager::SetIncrementalRestore(bool incrementalRestore)
{
    m_IncrementalRestore = incrementalRestore;
}

void CIncrementalHistoryManager::SetOwner(ISerializable* owner)
{
    // The stored states describe the old owner and must not be handed to the new one.
    ClearHistory();
    m_Owner = owner;
}

} // namespace Morvane::Serialization
