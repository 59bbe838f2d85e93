#pragma once

#include "Morvane/Core/CEventProvider.h"

namespace Morvane::Serialization
{

// Undo and redo of one owner's whole state. The editor records a snapshot after each change it makes,
// asks IsRestoring so that the changes an undo or redo makes are not recorded, and enables its "Undo"
// and "Redo" actions from CanUndo and CanRedo, refreshed on the two events. Used by one thread at a
// time; listeners run on the thread that called the operation.
class IHistoryManager
{
public:
    virtual bool CanRedo() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    virtual void RecordUndoSnapshot() = 0;
    // Rewrites the current snapshot with the owner's present state, without adding a step.
    virtual void UpdateCurrentSnapshot() = 0;
    virtual void ClearHistory() = 0;
    // True while Undo or Redo hands a state to the owner.
    virtual bool IsRestoring() const = 0;
    virtual Core::CEventProvider& GetRedoStateChangedEvent() = 0;
    virtual Core::CEventProvider& GetUndoStateChangedEvent() = 0;
    virtual ~IHistoryManager() = default;
};

} // namespace Morvane::Serialization
