#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/CMouseTarget.h"

namespace Morvane::AppEngine
{

// The mouse target of a skin's background: a right click, or a left click with Control held, runs
// the skin's context action (the first action, else the host's default one); every other mouse
// notification goes to the delegate. Owned actions are deleted with it. GUI thread.
class CSkinWidgetMouseTarget : public GUI::CMouseTarget
{
public:
    explicit CSkinWidgetMouseTarget(GUI::IMouseTarget* delegate) : GUI::CMouseTarget(delegate) {}
    CSkinWidgetMouseTarget(const CSkinWidgetMouseTarget&) = delete;
    CSkinWidgetMouseTarget& operator=(const CSkinWidgetMouseTarget&) = delete;
    ~CSkinWidgetMouseTarget() override = default;

    // Neither click reaches the delegate.
    void OnLeftClick(GUI::IMouseEvent& event) override;
    void OnRightClick(GUI::IMouseEvent& event) override;

    // An owned predecessor is deleted unless it is the action being set.
    void SetFirstAction(Core::ICommand* action, bool owned) { m_FirstAction.Set(action, owned); }
    Core::ICommand* GetFirstAction() const { return m_FirstAction.Get(); }
    void SetDefaultAction(Core::ICommand* action, bool owned) { m_DefaultAction.Set(action, owned); }
    Core::ICommand* GetDefaultAction() const { return m_DefaultAction.Get(); }

private:
    void RunContextAction();

    Core::TOwnership<Core::ICommand> m_FirstAction;
    Core::TOwnership<Core::ICommand> m_DefaultAction;
};

} // namespace Morvane::AppEngine
