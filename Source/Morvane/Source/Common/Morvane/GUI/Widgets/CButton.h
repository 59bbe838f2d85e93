#pragma once

// The native push button widget: a drawing widget over an NSButton with a title, an optional font
// and a click event. Subclasses react to a press in OnClick, which runs before the click event's
// listeners. It can be the window's default button (the one Return activates). Built with an empty
// title at 80 x 25 points; the native view exists after the widget's creation, which applies the
// title, font, default flag and enabled state kept until then. GUI thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/IButton.h"

#include <memory>

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI::Widgets
{

class CButton : public CWidget, public virtual IButton
{
public:
    CButton();
    CButton(const CButton&) = delete;
    CButton& operator=(const CButton&) = delete;
    ~CButton() override;

    bool CreateNative(IWidget* parent) override;

    // Stores the title and shows it on the native button; null is the empty title.
    void SetText(const char* text);
    // The native title when there is a view, else the stored one; owned by the button.
    const char* GetText();
    // Keeps a clone of the font.
    void SetFont(const Graphics::IFont& font);
    // The font set, else a clone of the default font, stored from then on.
    Graphics::IFont& GetFont();
    // Fires after OnClick each time the native button sends its action.
    Core::IEventProvider& GetClickEvent() const { return m_ClickEvent; }

    // On makes the button's cell the window's default button cell; off clears it only when it is
    // this button's. The flag is kept either way and applied at creation.
    void SetDefault(bool on) override;
    // performClick: on the native button: the path of a press.
    void Click() override;

protected:
    // Called when the native button sends its action, before the click event fires.
    virtual void OnClick() {}

private:
    void OnNativeAction();

    mutable Core::CEventProvider m_ClickEvent;
    Core::TCommand<CButton> m_ActionCommand{this, &CButton::OnNativeAction};
    // Sends the native action ("onAction:") to the action command; owned.
    MvPlatform::NSObject* m_ActionTarget;
    Core::CCharString m_Title;
    bool m_Default = false;
    std::unique_ptr<Graphics::IFont> m_Font;
};

} // namespace Morvane::GUI::Widgets
