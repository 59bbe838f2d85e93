/*
 * Runs the entries that have not opened yet, in the order they were added, and remembers which
 * succeeded. Execute does so only while the list is open and reports whether all succeeded;
 * OpenPending shares the same step but ignores both. Resetting and the open flag are passed down
 * to nested lists.
 */
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"

namespace Morvane::AppEngine
{

CWidgetOpenList::~CWidgetOpenList()
{
    Clear();
}

bool CWidgetOpenList::Run(SEntry& entry)
{
    if (entry.m_Command != nullptr)
    {
        entry.m_Opened = entry.m_Command->Execute();
    }
    else if (entry.m_Nested != nullptr)
    {
        entry.m_Opened = entry.m_Nested->CheckAllOpen();
    }
    // An entry with neither a command nor a nested list keeps its present state.
    return entry.m_Opened;
}

bool CWidgetOpenList::Execute()
{
    if (!m_Open)
    {
        return false;
    }
    bool allOpen = true;
    for (SEntry& entry : m_Entries)
    {
        if (!entry.m_Opened)
        {
            // Run stands first so that a failure does not stop the rest: with results false and
            // true, both entries run and the answer is false.
            allOpen = Run(entry) && allOpen;
        }
    }
    return allOpen;
}

void CWidgetOpenList::AddOpenCommand(Core::TIReturnCommand<bool>* command)
{
    m_Entries.push_back({command, nullptr, false});
}

void CWidgetOpenList::AddNestedList(ISkinWidgetOpenList* list)
{
    SEntry entry{nullptr, list, false};
    // A list joining an open parent is checked at once; joining a closed one, it waits for a later
    // run.
    if (m_Open && list != nullptr)
    {
        entry.m_Opened = list->CheckAllOpen();
    }
    m_Entries.push_back(entry);
}

void CWidgetOpenList::RemoveNestedList(ISkinWidgetOpenList* list)
{
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
    {
        // Command entries have a null nested list too, so without the command test a null argument
        // could erase an owned command undeleted.
        if (it->m_Command == nullptr && it->m_Nested == list)
        {
            m_Entries.erase(it);
            // One entry goes per call, and the erased iterator is not used again.
            return;
        }
    }
}

void CWidgetOpenList::ResetOpenStates()
{
    for (SEntry& entry : m_Entries)
    {
        entry.m_Opened = false;
        if (entry.m_Nested != nullptr)
        {
            entry.m_Nested->ResetOpenStates();
        }
    }
}

void CWidgetOpenList::SetOpen(bool open)
{
    m_Open = open;
    for (SEntry& entry : m_Entries)
    {
        if (entry.m_Nested != nullptr)
        {
            entry.m_Nested->SetOpen(open);
        }
    }
}

void CWidgetOpenList::Clear()
{
    for (SEntry& entry : m_Entries)
    {
        delete entry.m_Command;
    }
    m_Entries.clear();
}

void CWidgetOpenList::OpenPending()
{
    for (SEntry& entry : m_Entries)
    {
        if (!entry.m_Opened)
        {
            Run(entry);
        }
    }
}

} // namespace Morvane::AppEngine
