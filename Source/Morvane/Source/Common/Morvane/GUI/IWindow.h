#pragma once

// What widgets ask of the framework window they become the content of. GUI thread.

namespace Morvane::GUI
{

class IWidget;

class IWindow
{
public:
    // The widget of the window's content view; null without a native window.
    virtual IWidget* GetContentWidget() = 0;
    // Makes the widget the window's content; an owned widget is deleted with the window.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    virtual ~IWindow() = default;
};

} // namespace Morvane::GUI
