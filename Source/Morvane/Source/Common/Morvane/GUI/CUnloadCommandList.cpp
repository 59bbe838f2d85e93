#include "Morvane/GUI/CUnloadCommandList.h"

#include "Morvane/Core/CAutoLock.h"

#include <algorithm>

namespace Morvane::GUI
{

CUnloadCommandList::~CUnloadCommandList()
{
    RunAll();
}

void CUnloadCommandList::Add(Core::ICommand* command)
{
    Core::CAutoLock guard(m_Lock);
    m_Commands.push_back(command);
}

void CUnloadCommandList::Remove(Core::ICommand* command)
{
    Core::CAutoLock guard(m_Lock);
    m_Commands.erase(std::remove(m_Commands.begin(), m_Commands.end(), command), m_Commands.end());
}

void CUnloadCommandList::RunAll()
{
    Core::CAutoLock guard(m_Lock);
    // Taken out first: a command may add or remove entries while it runs.
    std::vector<Core::ICommand*> commands;
    commands.swap(m_Commands);
    for (auto entry = commands.begin(); entry != commands.end(); ++entry)
    {
        Core::ICommand* command = *entry;
        // A command added twice runs and goes once.
        if (command != nullptr && std::find(commands.begin(), entry, command) == entry)
        {
            command->Execute();
            delete command;
        }
    }
}

} // namespace Morvane::GUI
