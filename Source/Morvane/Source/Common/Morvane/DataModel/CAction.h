#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CActionInfo.h"
#include "Morvane/DataModel/IAction.h"

#include <cstdint>
#include <vector>

namespace Morvane::DataModel::Objects
{

// The general-purpose action: runs a command given to it (owned or not) while enabled, counts the runs
// in progress and fires running-changed when the outermost run starts and ends. A command may run its
// own action again, and may replace or release the action's command while it runs: a replaced owned
// command is deleted only once no run is in progress. Skins, menus and the plug-in's own commands are
// actions. Not thread-safe: it belongs to the thread that owns the model.
class CAction : public virtual IConstActionWrapper
{
public:
    explicit CAction(Core::ICommand* command = nullptr, bool owned = true);
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    ~CAction() override;

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnabledChangedEvent; }
    bool IsRunning() const override { return m_RunDepth != 0; }
    Core::IEventProvider& GetRunningChangedEvent() const override { return m_RunningChangedEvent; }
    const CActionInfo& GetInfo() const override { return m_Info; }
    // The name and the picture are set here.
    CActionInfo& GetInfo() { return m_Info; }

    // Fires the enabled-changed event only on a change.
    void SetEnabled(bool enabled) override;
    // Runs the command; nothing when disabled or without a command.
    void Execute() override;
    // Releases the command (deleted when owned); the action stays usable and runs nothing until it gets
    // another command.
    void Disconnect() override;

    // Deletes an owned predecessor unless it is the command being set.
    void SetCommand(Core::ICommand* command, bool owned);

private:
    // Takes the held command out of the holder without deleting it; an owned one is deleted now, or
    // after the outermost run when a run is in progress.
    void ReleaseCommand(Core::ICommand* next);
    void DeleteRetiredCommands();

    CActionInfo m_Info;
    Core::TOwnership<Core::ICommand> m_Command;
    mutable Core::CEventProvider m_EnabledChangedEvent;
    mutable Core::CEventProvider m_RunningChangedEvent;
    bool m_Enabled = true;
    std::int32_t m_RunDepth = 0;
    // Owned commands replaced or released while a run was in progress.
    std::vector<Core::ICommand*> m_RetiredCommands;
};

} // namespace Morvane::DataModel::Objects
