#pragma once

// The per-window bookkeeping of the default button: the buttons registered with it, each followed
// through a focus command, so that the button that last took or left the keyboard focus becomes the
// window's default button. Each window owns one. GUI thread.

#include "Morvane/Core/ICommand.h"

#include <memory>
#include <vector>

namespace Morvane::GUI
{

class IButton;

class CDefaultButtonManager
{
public:
    // Makes its button the manager's default button; neither is owned.
    class CButtonFocusCommand : public virtual Core::ICommand
    {
    public:
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button)
            : m_Manager(manager), m_Button(button)
        {
        }
        void Execute() override;

    private:
        CDefaultButtonManager& m_Manager;
        IButton& m_Button;
    };

    CDefaultButtonManager() = default;
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;
    // Removes every button, as RemoveAllButtons does.
    virtual ~CDefaultButtonManager();

    // Registers the button (not owned) and follows its focus changes; a button may be added twice.
    void AddButton(IButton* button);
    // Removes every entry of the button; removing the current default forgets it.
    void RemoveButton(IButton* button);
    // Removes every entry and forgets the default; windows call it before their buttons go away.
    void RemoveAllButtons();
    // Registers an unknown button, takes the default look from the previous default and gives it to
    // this one. Null only forgets the previous default, which keeps its native default look.
    void SetDefaultButton(IButton* button);
    IButton* GetDefaultButton() const { return m_DefaultButton; }

private:
    struct CEntry
    {
        IButton* button;
        std::unique_ptr<CButtonFocusCommand> command;
    };

    // Disconnects the entry's command from its button's focus event and deletes it.
    static void Disconnect(CEntry& entry);

    IButton* m_DefaultButton = nullptr;
    std::vector<CEntry> m_Entries;
};

} // namespace Morvane::GUI
