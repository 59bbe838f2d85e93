#include "Morvane/GUI/CDragDropSourceBase.h"

#include "Morvane/Containers/TStdIterator.h"
#include "Morvane/Core/ICommand.h"

#include <algorithm>
#include <memory>

namespace Morvane::GUI
{

namespace
{

struct SFormatKeyAccess
{
    template <class Entry>
    static const char* Convert(const Entry& entry)
    {
        return entry.first;
    }
};

// Runs action on each format of the provider, in the provider's order.
template <class Action>
void ForEachFormat(const IClipboardDataProvider& provider, Action action)
{
    std::unique_ptr<Containers::IConstValueIterator<const char*>> formats(provider.NewFormatsIterator());
    if (formats == nullptr)
    {
        return;
    }
    for (formats->Start(); !formats->IsEnd(); formats->Next())
    {
        const char* format = formats->GetCurrent();
        if (format != nullptr)
        {
            action(format);
        }
    }
}

} // namespace

bool CDragDropSourceBase::AddDataProvider(IClipboardDataProvider* provider)
{
    if (provider == nullptr)
    {
        return false;
    }
    bool added = false;
    ForEachFormat(*provider, [&](const char* format) {
        added = m_Providers.emplace(Core::CCharString(format), provider).second || added;
    });
    return added;
}

bool CDragDropSourceBase::RemoveDataProvider(IClipboardDataProvider* provider)
{
    if (provider == nullptr)
    {
        return false;
    }
    bool removed = false;
    ForEachFormat(*provider, [&](const char* format) {
        const auto entry = m_Providers.find(Core::CCharString(format));
        if (entry != m_Providers.end() && entry->second == provider)
        {
            m_Providers.erase(entry);
            removed = true;
        }
    });
    return removed;
}

void CDragDropSourceBase::AddAfterMoveCommand(Core::ICommand* command)
{
    m_AfterMoveCommands.push_back(command);
}

void CDragDropSourceBase::RemoveAfterMoveCommand(Core::ICommand* command)
{
    const auto entry = std::find(m_AfterMoveCommands.begin(), m_AfterMoveCommands.end(), command);
    if (entry != m_AfterMoveCommands.end())
    {
        m_AfterMoveCommands.erase(entry);
    }
}

bool CDragDropSourceBase::CanStartDrag(const Core::C2DPoint&)
{
    return IsEnabled();
}

Containers::IConstValueIterator<const char*>* CDragDropSourceBase::NewFormatsIterator() const
{
    return new Containers::TStdConstValueIterator<const char*, ProviderMap, SFormatKeyAccess>(m_Providers);
}

bool CDragDropSourceBase::HasFormat(const char* format)
{
    if (format == nullptr)
    {
        return false;
    }
    const auto entry = m_Providers.find(Core::CCharString(format));
    return entry != m_Providers.end() && entry->second != nullptr;
}

bool CDragDropSourceBase::SaveDataForType(System::IClipboard& clipboard, const char* format) const
{
    if (format == nullptr)
    {
        return false;
    }
    const auto entry = m_Providers.find(Core::CCharString(format));
    if (entry == m_Providers.end() || entry->second == nullptr)
    {
        return false;
    }
    return entry->second->SaveDataForType(clipboard, format);
}

int CDragDropSourceBase::BeginDrag(IMouseEvent&)
{
    SetOperation(kDragOperationNone);
    // A refused drag never starts a native session, so nothing would ever end it: entering the
    // dragging state here would leave it set for good.
    if (m_AllowedOperations != kDragOperationNone)
    {
        SetDragging(true);
    }
    return m_AllowedOperations;
}

void CDragDropSourceBase::SetOperation(int operation)
{
    if (operation != m_Operation)
    {
        m_Operation = operation;
        m_OperationChangedEvent.Notify();
    }
}

void CDragDropSourceBase::EndDrag(int operation)
{
    SetOperation(operation);
    if (operation == kDragOperationMove && (m_AllowedOperations & kDragOperationMove) != 0)
    {
        // A copy, since a command may unregister itself or others while it runs.
        const std::vector<Core::ICommand*> commands = m_AfterMoveCommands;
        for (Core::ICommand* command : commands)
        {
            if (command != nullptr)
            {
                command->Execute();
            }
        }
    }
    SetDragging(false);
    SetOperation(kDragOperationNone);
}

void CDragDropSourceBase::SetDragging(bool dragging)
{
    if (dragging != m_Dragging)
    {
        m_Dragging = dragging;
        m_DraggingChangedEvent.Notify();
    }
}

} // namespace Morvane::GUI
