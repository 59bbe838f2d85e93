#pragma once

// The doubles of the window tests: a titled framework window whose events target logs into a
// shared log and may refuse its creation, and whose keyboard target the test may set.

#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/IKeyboardTarget.h"
#include "Morvane/GUI/IWidgetEventsTarget.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "WidgetTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

// Creates a titled, closable NSWindow (or the style flags' window when flags are set).
class CTestWindow : public GUI::CWindow
{
public:
    explicit CTestWindow(const char* title = "Test Window") : m_EventsLog(m_Log) { SetTitle(title); }
    // The followers go before the window's events do.
    ~CTestWindow() override
    {
        for (auto& [event, follower] : m_Followers)
        {
            event->DisconnectAll(follower.get());
        }
    }

    bool CreateNative(void* owner) override
    {
        return m_Flags != 0 ? CreateFlaggedWindow(owner, m_Flags) : CreateTitledWindow(owner);
    }
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return &m_EventsLog; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override
    {
        return m_Keyboard != nullptr ? m_Keyboard : CWindow::GetKeyboardTarget();
    }
    bool Create() { return Create(static_cast<void*>(nullptr)); }
    using CWindow::Create;

    MvPlatform::NSWindow* Native() const { return static_cast<MvPlatform::NSWindow*>(GetNativeHandle()); }
    // Counts the notifications of an event into the log under the name.
    void Follow(Core::IEventProvider& event, const std::string& name)
    {
        m_Followers.emplace_back(&event,
                                 std::make_unique<CFunctionCommand>([this, name] { m_Log.push_back(name); }));
        event.Connect(m_Followers.back().second.get());
    }

    Log m_Log;
    CLoggingEventsTarget m_EventsLog;
    GUI::IKeyboardTarget* m_Keyboard = nullptr;
    unsigned m_Flags = 0;

private:
    std::vector<std::pair<Core::IEventProvider*, std::unique_ptr<CFunctionCommand>>> m_Followers;
};

} // namespace Morvane::Tests
