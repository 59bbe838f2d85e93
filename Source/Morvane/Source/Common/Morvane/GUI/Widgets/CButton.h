#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/TCommand.h"

namespace MvPlatform
{
class NSButton;
class NSObject;
} // namespace MvPlatform

namespace Morvane::GUI::Widgets
{

// The native push button widget: a title, an enabled state and a click event. Subclasses react to a
// press in OnClick, which runs before the click event's listeners. Built with an empty title at
// 80 x 25 points. Lives on the GUI thread.
class CButton : public virtual Core::IEnable
{
public:
    CButton();
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;
    ~CButton() override;

    // Stores the title and shows it on the native button; null is the empty title.
    void SetText(const char* text);
    // Fires after OnClick each time the native button is pressed.
    Core::IEventProvider& GetClickEvent() const { return m_ClickEvent; }

    bool IsEnabled() const override { return m_Enabled; }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_EnableChangedEvent; }
    // Enables or disables the native button; fires the enabled-changed event only on a change.
    void SetEnabled(bool enabled) override;

    // The native button (an NSButton), owned by the widget.
    void* GetNativeButton() const;

protected:
    // Called when the native button sends its action, before the click event fires.
    virtual void OnClick() {}

private:
    void OnNativeAction();

    Core::TCommand<CButton> m_ActionCommand{this, &CButton::OnNativeAction};
    // Sends the native action ("onAction:") to the action command; owned.
    MvPlatform::NSObject* m_ActionTarget;
    MvPlatform::NSButton* m_NativeButton;
    Core::CCharString m_Text;
    bool m_Enabled = true;
    mutable Core::CEventProvider m_ClickEvent;
    mutable Core::CEventProvider m_EnableChangedEvent;
};

} // namespace Morvane::GUI::Widgets
