#pragma once

// The native part of tooltips: it registers a tooltip rectangle over a system widget or a light
// widget with the native view that shows it, keeps the rectangle on the widget as it moves, resizes
// or shows and hides, and gives the system the source's text when the system asks (the system
// decides when and where the tooltip shows). Appearance and timing are the system's: the colour,
// delay, show-time and show-on-click settings are accepted and ignored. A tooltip is attached to at
// most one widget at a time; attaching again detaches first, and so does the destructor. The source
// and the widgets are not owned and outlive the attachment. GUI thread.

#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/Graphics/RGBColor.h"

#include <memory>

namespace MvPlatform
{
class NSObject;
class NSString;
class NSView;
} // namespace MvPlatform

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI
{
class ILightWidget;
}

namespace Morvane::GUI::Widgets
{

class CTooltipBase : public virtual IChildCreate, public virtual ISystemObjectDestroy
{
public:
    using ITextSource = Core::TIConstValue<const char*>;

    explicit CTooltipBase(const ITextSource& source);
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;
    ~CTooltipBase() override;

    // The name of the owner class's instance variable that points back to the tooltip.
    static const char* GetCallbackMemberName();

    // Attach to the light widget, the widget, or the window's content widget. The light-widget form
    // answers false when the light widget has no host widget (it still follows the light widget);
    // the window form false when the window has no content widget.
    bool CreateInLightWidget(ILightWidget* lightWidget);
    bool CreateInWidget(IWidget* widget);
    bool CreateInWindow(IWindow* window);
    bool Create(ILightWidget* parent) override { return CreateInLightWidget(parent); }
    bool Create(IWidget* parent) override { return CreateInWidget(parent); }
    bool Create(IWindow* window) override { return CreateInWindow(window); }

    // Removes the rectangle, stops following and forgets the widgets.
    void Detach();
    void Destroy() override { Detach(); }

    // Kept, not used by the system tooltip.
    void SetFont(const Graphics::IFont& font);
    Graphics::IFont& GetFont() const { return *m_Font; }
    // Black: the defaults the skin element starts from.
    Graphics::RGBColor GetTextColor() const { return Graphics::RGBColor{}; }
    Graphics::RGBColor GetBackgroundColor() const { return Graphics::RGBColor{}; }
    void SetTextColor(const Graphics::RGBColor&) {}
    void SetBackgroundColor(const Graphics::RGBColor&) {}
    void SetDelay(int /*milliseconds*/) {}
    void SetShowTime(int /*milliseconds*/) {}
    void SetShowOnClick(bool /*onClick*/) {}

    // The tag of the registered rectangle, -1 while none is.
    long GetTooltipTag() const { return m_TooltipTag; }
    // Registers the rectangle again where the widget is now.
    void UpdateRect();

private:
    friend struct CTooltipOwnerNative;

    void Attach();
    void OnTextChanged() {}
    // The view the rectangle lives in: the light widget's host's, else the widget's; nil for none.
    MvPlatform::NSView* GetHostView() const;
    // The answer to the system's request at a point of the host view; nil when the point misses.
    MvPlatform::NSString* OnStringForToolTip(MvPlatform::NSView* view, const Core::C2DPoint& point);
    void ForEachFollowedEvent(bool connect);

    const ITextSource& m_Source;
    std::unique_ptr<Graphics::IFont> m_Font;
    IWidget* m_SystemWidget = nullptr;
    ILightWidget* m_LightWidget = nullptr;
    Core::TCommand<CTooltipBase> m_TextCommand{this, &CTooltipBase::OnTextChanged};
    Core::TCommand<CTooltipBase> m_UpdateCommand{this, &CTooltipBase::UpdateRect};
    long m_TooltipTag = -1;
    // The run-time owner object the system asks for the text; owned.
    MvPlatform::NSObject* m_Owner;
    // What the system was last given; retained.
    MvPlatform::NSString* m_LastString = nullptr;
};

} // namespace Morvane::GUI::Widgets
