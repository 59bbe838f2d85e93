#include "Morvane/DataModel/CAction.h"

#include <algorithm>

namespace Morvane::DataModel::Objects
{

CAction::CAction(Core::ICommand* command, bool owned) : m_Command(command, owned) {}

CAction::~CAction()
{
    DeleteRetiredCommands();
}

void CAction::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
    {
        return;
    }
    m_Enabled = enabled;
    m_EnabledChangedEvent.Notify();
}

void CAction::Execute()
{
    if (!m_Enabled || m_Command.Get() == nullptr)
    {
        return;
    }
    if (m_RunDepth++ == 0)
    {
        m_RunningChangedEvent.Notify();
    }
    // Read again: a running-changed listener may have replaced or released the command.
    Core::ICommand* command = m_Command.Get();
    if (command != nullptr)
    {
        command->Execute();
    }
    if (--m_RunDepth == 0)
    {
        DeleteRetiredCommands();
        m_RunningChangedEvent.Notify();
    }
}

void CAction::Disconnect()
{
    ReleaseCommand(nullptr);
    m_Command.Set(nullptr, false);
}

void CAction::SetCommand(Core::ICommand* command, bool owned)
{
    ReleaseCommand(command);
    m_Command.Set(command, owned);
}

void CAction::ReleaseCommand(Core::ICommand* next)
{
    Core::ICommand* current = m_Command.Get();
    // A command set again is no longer retired.
    m_RetiredCommands.erase(std::remove(m_RetiredCommands.begin(), m_RetiredCommands.end(), next),
                            m_RetiredCommands.end());
    if (current == nullptr || current == next || !m_Command.IsOwned())
    {
        return;
    }
    // The holder lets go of the command without deleting it; it is deleted here or after the run.
    m_Command.Set(current, false);
    m_Command.Set(nullptr, false);
    if (m_RunDepth != 0)
    {
        m_RetiredCommands.push_back(current);
        return;
    }
    delete current;
}

void CAction::DeleteRetiredCommands()
{
    std::vector<Core::ICommand*> retired;
    retired.swap(m_RetiredCommands);
    for (Core::ICommand* command : retired)
    {
        delete command;
    }
}

} // namespace Morvane::DataModel::Objects
