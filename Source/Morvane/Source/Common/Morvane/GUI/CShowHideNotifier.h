#pragma once

// Tells its listeners when a native window is shown or hidden. The editor adapters of hosted plug-ins
// use it to follow the host's window. A change is seen at the window's next update notification and
// reported once; when the window closes, the notifier watches nothing until it is given a window
// again, without notifying. Main thread.

#include "Morvane/Core/CEventProvider.h"

#include <memory>

namespace Morvane::GUI
{

class CShowHideNotifier
{
public:
    // The run-time class of the tracker that observes the window for the notifier.
    static constexpr char kTrackerClassBaseName[] = "CShowHideNotifier_ObjCShowHideTrackerClass";
    static constexpr char kNotifierIvar[] = "m_CShowHideNotifier_notifier";

    CShowHideNotifier();
    CShowHideNotifier(const CShowHideNotifier&) = delete;
    CShowHideNotifier& operator=(const CShowHideNotifier&) = delete;
    ~CShowHideNotifier();

    // Watches the NSWindow (an id), or nothing for null; the window's visibility now is the start
    // value. Nothing is watched when the tracker cannot be made.
    void SetWindow(void* window);
    void* GetWindow() const { return m_Window; }
    Core::IEventProvider& GetVisibilityChangedEvent() { return *m_VisibilityChanged; }
    bool IsVisible() const { return m_Visible; }
    // Reads the window's visibility and notifies when it changed.
    void Update();

private:
    friend struct CShowHideTracker;

    void StopWatching();
    void OnWindowWillClose();

    void* m_Tracker = nullptr;
    void* m_Window = nullptr;
    std::unique_ptr<Core::CEventProvider> m_VisibilityChanged;
    bool m_Visible = false;
};

} // namespace Morvane::GUI
