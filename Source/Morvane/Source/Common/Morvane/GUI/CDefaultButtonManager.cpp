#include "Morvane/GUI/CDefaultButtonManager.h"

#include "Morvane/GUI/IButton.h"

#include <algorithm>

namespace Morvane::GUI
{

void CDefaultButtonManager::CButtonFocusCommand::Execute()
{
    m_Manager.SetDefaultButton(&m_Button);
}

CDefaultButtonManager::~CDefaultButtonManager()
{
    RemoveAllButtons();
}

void CDefaultButtonManager::Disconnect(CEntry& entry)
{
    Core::ICommand* command = entry.command.release();
    entry.button->GetFocusChangedEvent().Disconnect(command, true);
}

void CDefaultButtonManager::AddButton(IButton* button)
{
    if (button == nullptr)
    {
        return;
    }
    CEntry entry{button, std::make_unique<CButtonFocusCommand>(*this, *button)};
    button->GetFocusChangedEvent().Connect(entry.command.get());
    m_Entries.push_back(std::move(entry));
}

void CDefaultButtonManager::RemoveButton(IButton* button)
{
    // Every entry of the button goes: a second registration's command must not stay connected to the
    // focus event of a button that is about to be destroyed.
    for (CEntry& entry : m_Entries)
    {
        if (entry.button == button)
        {
            Disconnect(entry);
        }
    }
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [button](const CEntry& entry) { return entry.button == button; }),
                    m_Entries.end());
    // A forgotten button must never be told to drop its default look later, when it may be gone.
    if (m_DefaultButton == button)
    {
        m_DefaultButton = nullptr;
    }
}

void CDefaultButtonManager::RemoveAllButtons()
{
    for (CEntry& entry : m_Entries)
    {
        Disconnect(entry);
    }
    m_Entries.clear();
    m_DefaultButton = nullptr;
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (button != nullptr)
    {
        const bool registered = std::any_of(m_Entries.begin(), m_Entries.end(),
                                            [button](const CEntry& entry) { return entry.button == button; });
        if (!registered)
        {
            AddButton(button);
        }
        if (m_DefaultButton != nullptr)
        {
            m_DefaultButton->SetDefault(false);
        }
        button->SetDefault(true);
    }
    m_DefaultButton = button;
}

} // namespace Morvane::GUI
