#pragma once

// An abstract check box over an NSButton, that can also look like a push-on/push-off button. Clicks
// go to the events handler a subclass supplies (asked anew at every click, after the native state
// has toggled), then to the click event. Built at 18 x 18 points; the title is applied to an
// existing native view only, as the framework's callers set it after creation. GUI thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/IButton.h"

namespace Morvane::GUI::Widgets
{

class CCheckBoxBase : public CWidget
{
public:
    CCheckBoxBase();
    CCheckBoxBase(const CCheckBoxBase&) = delete;
    CCheckBoxBase& operator=(const CCheckBoxBase&) = delete;
    ~CCheckBoxBase() override;

    bool CreateNative(IWidget* parent) override;

    // True: a push-on/push-off button with the rounded bezel; false: a switch. Before or after
    // creation.
    void SetPushButtonLook(bool pushButton);
    void SetText(const char* text);
    const char* GetText();
    bool IsChecked() const;
    // Sends no action and fires nothing.
    void SetChecked(bool checked);
    void Click();
    Core::IEventProvider& GetClickEvent() const { return m_ClickEvent; }

    // The handler of clicks; may be null.
    virtual IButtonEventsHandler* GetEventsHandler() = 0;

private:
    void OnNativeAction();
    void ApplyLook();

    mutable Core::CEventProvider m_ClickEvent;
    Core::TCommand<CCheckBoxBase> m_ActionCommand{this, &CCheckBoxBase::OnNativeAction};
    MvPlatform::NSObject* m_ActionTarget;
    bool m_PushButtonLook = false;
    Core::CCharString m_Title;
};

} // namespace Morvane::GUI::Widgets
