#pragma once

// What the light widgets of one tree ask of their host: the keyboard focus and the mouse capture
// among them, the count of light widgets that have drag sources and the drop formats they accept,
// which the host turns into its own native drag source and drop target. Only the root of a tree
// knows its input manager; every other light widget asks its parent. GUI thread.

namespace Morvane::GUI
{

class ILightWidget;

class IInputManager
{
public:
    // Null drops the focus; answers the previous focus.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    // Null releases the capture; answers the previous capture.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool IsCapture(const ILightWidget* widget) const = 0;
    // Counts the light widgets that have drag sources: one enable per widget, one disable when it
    // has none any more.
    virtual void EnableDragSource(bool enable) = 0;
    // Counts registrations per format: a format registered twice stays until removed twice.
    virtual void RegisterDropFormat(const char* format, bool add) = 0;
    // Drops every reference to the widget (focus, capture, mouse-over) before it goes away or
    // leaves the tree.
    virtual void ForgetWidget(const ILightWidget* widget) = 0;
    virtual ~IInputManager() = default;
};

} // namespace Morvane::GUI
