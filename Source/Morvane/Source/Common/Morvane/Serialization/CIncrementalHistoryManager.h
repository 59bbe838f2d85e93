#pragma once

// The undo history of one owner: after each change the owner writes itself into a new snapshot that
// shares every unchanged value with the one before, and undo and redo hand it an earlier or later
// snapshot back, or only what differs from the state being left when incremental restore is on. A
// state that did not change adds no step. Every stream the owner sees carries "ApplicativeContext" =
// "Undo". Used by one thread at a time, without locks.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Serialization/IHistoryManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Serialization
{
class CIncrementalMemDataObject;
class ISerializable;

class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
    static constexpr const char* kContextName = "ApplicativeContext";
    static constexpr const char* kUndoContext = "Undo";
    // The maximum that sets no limit: every negative maximum means the same.
    static constexpr std::int32_t kNoLimit = -1;

    // The owner is not owned and may be null: then nothing is recorded or restored.
    explicit CIncrementalHistoryManager(ISerializable* owner);
    CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
    CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;
    ~CIncrementalHistoryManager() override;

    bool CanRedo() const override;
    bool CanUndo() const override;
    void Redo() override;
    void Undo() override;
    void RecordUndoSnapshot() override;
    void UpdateCurrentSnapshot() override;
    void ClearHistory() override;
    bool IsRestoring() const override;
    Core::CEventProvider& GetRedoStateChangedEvent() override;
    Core::CEventProvider& GetUndoStateChangedEvent() override;
    // Notified after each recording that adds a step.
    virtual Core::CEventProvider& GetHistoryChangedEvent();

    // 0 switches recording off. Lowering the maximum trims nothing at once: each recording drops at
    // most the oldest snapshot.
    void SetMaxSnapshots(std::int32_t maxSnapshots);
    void SetIncrementalRestore(bool incrementalRestore);
    // Clears the history first.
    void SetOwner(ISerializable* owner);

    std::int32_t GetCount() const { return m_Count; }

private:
    // Undo (-1) or redo (+1) with its events.
    void Step(int step);
    // Moves the current position by step and hands the owner the new current state.
    void Restore(int step);
    // Deletes a snapshot taken out of the list; while a restore runs, only once it ends, since the owner
    // may be reading that snapshot when one of its listeners records or clears.
    void Discard(std::unique_ptr<CIncrementalMemDataObject> snapshot);

    std::vector<std::unique_ptr<CIncrementalMemDataObject>> m_Snapshots;
    std::vector<std::unique_ptr<CIncrementalMemDataObject>> m_Discarded;
    // Index of the snapshot matching the owner's present state; -1 while the list is empty.
    std::int32_t m_Current;
    ISerializable* m_Owner;
    Core::CEventProvider m_UndoStateChanged;
    Core::CEventProvider m_RedoStateChanged;
    Core::CEventProvider m_HistoryChanged;
    Containers::CNamedAttributes m_Attributes;
    std::int32_t m_Count;
    std::int32_t m_MaxSnapshots;
    bool m_IncrementalRestore;
    bool m_Restoring;
};

} // namespace Morvane::Serialization
