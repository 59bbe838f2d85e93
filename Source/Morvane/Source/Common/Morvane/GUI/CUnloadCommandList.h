#pragma once

// Clean-up commands run when the image unloads: the list owns the commands still in it and, at
// RunAll or its destruction, executes each once in insertion order and deletes it (a command
// added twice runs and is deleted once). One recursive
// lock guards every operation; any thread.

#include "Morvane/Core/ICommand.h"
#include "Morvane/System/CCriticalSection.h"

#include <vector>

namespace Morvane::GUI
{

class CUnloadCommandList
{
public:
    CUnloadCommandList() = default;
    CUnloadCommandList(const CUnloadCommandList&) = delete;
    CUnloadCommandList& operator=(const CUnloadCommandList&) = delete;
    ~CUnloadCommandList();

    // The list owns the command from now on.
    void Add(Core::ICommand* command);
    // Removes every entry of the command; the caller keeps it.
    void Remove(Core::ICommand* command);
    void RunAll();

private:
    System::CCriticalSection m_Lock;
    std::vector<Core::ICommand*> m_Commands;
};

} // namespace Morvane::GUI
