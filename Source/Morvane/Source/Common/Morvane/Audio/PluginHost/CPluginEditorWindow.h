#pragma once

// The separate window in which the load-plug-in action shows a hosted plug-in's own editor (or the
// generic skin editor of a plug-in without one): it opens the editor in its content view, sizes the
// content to the editor at once and whenever the editor asks, idles the editor every 50 ms, titles
// itself after the plug-in and passes keys on to its owner, the skin widget that hosts the slot.
// Main thread only.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CFrameWindow.h"
#include "Morvane/GUI/CKeyboardTarget.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"

namespace Morvane::Audio::Plugin
{
class IPluginEditor;
}

namespace Morvane::DataModel
{
class IConstObjectInfo;
}

namespace Morvane::GUI
{
class CWidgetRoot;
class IWidget;
} // namespace Morvane::GUI

namespace Morvane::Audio::PluginHost
{

class CPluginEditorWindow : public GUI::CFrameWindow
{
public:
    // Titled, closable and minimisable; neither resizable nor zoomable.
    static constexpr unsigned kStyleFlags = kStyleTitleBar | kStyleMinimizable | kStyleClosable;
    static constexpr int kUpdateIntervalMs = 50;
    static constexpr const char* kLoadingTitle = "Loading...";
    static constexpr const char* kDefaultPluginName = "Plug-In";
    // Key passes nested deeper than this are dropped: an owner that sends keys back to this window
    // would otherwise recurse without end.
    static constexpr int kMaxKeyNesting = 2;

    // The owner (may be null, not owned, must outlive the window) receives the keys; no native
    // window is made yet.
    explicit CPluginEditorWindow(GUI::IWidget* owner);
    ~CPluginEditorWindow() override;

    // Takes the current editor away, then shows the editor in a new native window over the one the
    // owner lies in (no parent without an owner). False, with nothing made, for an owner outside any
    // native window.
    bool Open(Plugin::IPluginEditor* editor, const DataModel::IConstObjectInfo* nameSource,
              GUI::IWidget* owner);
    // Closes the current editor and its native window, then, with an editor, creates the native
    // window as a child of the parent, whose creation opens the editor. The visibility the window
    // had is kept. The name source (may be null) names the plug-in in the title. True when the
    // native window exists.
    bool SetEditor(Plugin::IPluginEditor* editor, const DataModel::IConstObjectInfo* nameSource,
                   void* parentWindow);
    Plugin::IPluginEditor* GetEditor() const { return m_Editor; }
    // Retitles only when the prefix changed.
    void SetTitlePrefix(const char* prefix);
    const char* GetTitlePrefix() const { return m_TitlePrefix.GetString(); }

    // Closes the editor first, then the native window.
    void DestroyNative() override;
    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return &m_EventsTarget; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardTarget; }

    // Lets the editor idle and re-read its native size.
    void UpdateEditorSize();

    // Receives the window's keys: on to the owner's keyboard target while there is an owner, at
    // most kMaxKeyNesting passes of each kind nested.
    class CWindowKeyEvents : public GUI::CKeyboardTarget
    {
    public:
        // A framework owner is forgotten when it is deleted, so that later keys never reach it.
        CWindowKeyEvents(GUI::IKeyboardTarget* fallback, GUI::IWidget* owner);
        ~CWindowKeyEvents() override;
        CWindowKeyEvents(const CWindowKeyEvents&) = delete;
        CWindowKeyEvents& operator=(const CWindowKeyEvents&) = delete;

        void OnKeyDown(GUI::IKeyEvent& event) override { PassKeyDown(event); }
        void OnKeyUp(GUI::IKeyEvent& event) override { PassKeyUp(event); }
        bool AcceptsKeyEvent(GUI::IKeyEvent& event) override;
        // Whether the owner took the key; false when the key was not passed on because of the limit.
        bool PassKeyDown(GUI::IKeyEvent& event);
        bool PassKeyUp(GUI::IKeyEvent& event);

    private:
        bool PassOn(GUI::IKeyEvent& event, bool down, int& nesting);
        void ForgetOwner();

        GUI::IWidget* m_Owner;
        GUI::CWidgetRoot* m_WatchedOwner = nullptr;
        Core::TCommand<CWindowKeyEvents> m_OwnerDeletingCommand;
        int m_KeyUpNesting = 0;
        int m_KeyDownNesting = 0;
    };

private:
    // Opens the editor when the native window is made and removes the update timer when it goes.
    class CWindowEvents : public GUI::CWidgetEventsTarget
    {
    public:
        CWindowEvents(GUI::IWidgetEventsTarget* fallback, CPluginEditorWindow& window)
            : CWidgetEventsTarget(fallback), m_Window(window)
        {
        }
        ~CWindowEvents() override;

        bool OnCreate(GUI::IWindowCreateEvent& event) override;
        void OnDestroy(GUI::IEvent& event) override;
        void RemoveTimer();

    private:
        // Owned by the timer provider while registered, null otherwise.
        Core::ICommand* m_UpdateTimer = nullptr;
        CPluginEditorWindow& m_Window;
    };

    void OnEditorSizeChanged();
    void ResizeContentToEditor();
    // Closes the current editor and forgets it; the native window stays.
    void DetachEditor();
    void ApplyTitle();

    Plugin::IPluginEditor* m_Editor = nullptr;
    Core::TCommand<CPluginEditorWindow> m_SizeChangedCommand;
    CWindowEvents m_EventsTarget;
    CWindowKeyEvents m_KeyboardTarget;
    Core::CCharString m_TitlePrefix;
    Core::CCharString m_PluginName;
};

} // namespace Morvane::Audio::PluginHost
