#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <iterator>
#include <list>
#include <unordered_map>

namespace Morvane::AppEngine
{

// A registered object that can leave what it is attached to before the skin destroys it: the
// disconnect of a skin detaches such objects, then releases them, from the last to the first.
// Objects without it are only destroyed when the skin is cleared.
class ISkinDetachable : public virtual Core::IDestroy
{
public:
    virtual void Detach(int x, int y) = 0;
    virtual void Release() = 0;
    ~ISkinDetachable() override = default;
};

// The run-time record of one loaded skin: its model and everything the skin UI factory and the
// element handlers made for it (windows, native widgets, top-level light widgets, owned objects,
// font files, disconnection commands, close listeners, captures), so that a skin is closed,
// disconnected and cleared as one unit. It counts the edit gestures of all the skin's controls as one
// capture, keeps the zoom, display factor and refresh priority, and knows whether the skin is open;
// a child (a sub-skin's or a collection item's) is open only while its parent is. The skin widget
// owns one without parent. Lists keep insertion order and may hold one pointer twice.
//
// Threads: GUI thread only; nothing is locked.
class CGUISkinData : public virtual ISkinUI
{
public:
    // Nothing is owned; the parent, the initializer and the log may be null. The timers, invoker,
    // initializer and log go to the model; a child takes its GUI thread invoker from its parent.
    CGUISkinData(System::ITimerProvider* timers, System::IThreadInvoker* invoker, ISkinUI* parent,
                 CSkinModel::Initializer* initializer, Core::IMessageLog* log);
    CGUISkinData(const CGUISkinData&) = delete;
    CGUISkinData& operator=(const CGUISkinData&) = delete;
    // Clears, then leaves the parent.
    ~CGUISkinData() override;

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_CaptureBeginEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_CaptureEndEvent; }
    bool IsCaptured() const override { return m_CaptureCount > 0; }
    // Counted: the begin event fires on the first open gesture, the end event after the last; an end
    // without a begin is ignored.
    void BeginCapture() override;
    void EndCapture() override;

    void AddFontFile(const char* path) override;
    void AddWindow(GUI::IWindow* window) override { m_Windows.push_back(window); }
    void AddSystemWidget(GUI::IWidget* widget) override { m_SystemWidgets.push_back(widget); }
    void AddTopLevelWidget(GUI::ILightWidget* widget) override { m_TopLevelWidgets.push_back(widget); }
    void AddDetachable(Core::IDestroy* object) override { m_Detachables.push_back(object); }
    void AddOwnedObject(Core::IDestroy* object) override { m_OwnedObjects.push_back(object); }
    void AddDisconnectCommand(Core::ICommand* command) override { m_DisconnectCommands.push_back(command); }
    void AddCapture(Core::IConstCapture* capture) override;
    // Removes every entry of the capture.
    void RemoveCapture(Core::IConstCapture* capture) override;
    ISkinWidgetOpenList& GetOpenList() override { return m_OpenList; }
    void SetParentOpenList(ISkinWidgetOpenList* list) override;
    void AddCloseListener(Core::ICommand* listener) override { m_CloseListeners.PushBack(listener); }
    // Removes every entry of the listener.
    void RemoveCloseListener(Core::ICommand* listener) override;
    unsigned GetRefreshPriority() const override { return m_RefreshPriority; }
    // Stores only; the skin widget moves its timers.
    void SetRefreshPriority(unsigned priority) override { m_RefreshPriority = priority; }
    double GetZoom() const override { return m_Zoom; }
    void SetZoom(double zoom) { m_Zoom = zoom; }
    double GetDisplayFactor() const override { return m_DisplayFactor; }
    void SetDisplayFactor(double factor) override { m_DisplayFactor = factor; }
    const ISkinModel& GetConstModel() const override { return m_Model; }
    ISkinModel& GetModel() override { return m_Model; }
    CSkinModel& GetSkinModel() { return m_Model; }
    System::IThreadInvoker* GetGUIThreadInvoker() const override { return m_GUIThreadInvoker; }
    void SetGUIThreadInvoker(System::IThreadInvoker* invoker) override { m_GUIThreadInvoker = invoker; }
    // Leaves the captures and the parent's open list, deletes the open commands, removes the model's
    // objects, clears the open flag, detaches the detachables and the top-level widgets, and runs and
    // deletes the disconnection commands.
    void Disconnect() override;
    // The own flag, and with a parent also the parent's open state.
    bool IsOpen() const override;
    Core::IEventProvider& GetOpenChangedEvent() override { return m_OpenChangedEvent; }

    // Closes the windows, then the native widgets, then runs the close listeners.
    void Close();
    // Close, Disconnect, then empties the model and destroys everything registered, and unregisters
    // every font file once per registration. Close listeners stay registered.
    void Clear();
    // Takes the cells this skin put into the enclosing skin's layout out of it now, so that the
    // enclosing layout closes up while the skin itself may still live on for a while. The cells go
    // with the skin, in Clear, after its model: the collections of the model build their items into
    // them, and still take those items out of them when they go.
    void ReleaseLayout();
    // Fires the open-changed event when the open state changes with it.
    void SetOpenFlag(bool open);
    bool GetOpenFlag() const { return m_OpenFlag; }
    CWidgetOpenList& GetWidgetOpenList() { return m_OpenList; }

private:
    // Pointers in the order they came, an entry per addition, which knows where each pointer stands:
    // every collection item registers with its parent skin, and a large collection takes its items
    // out one after the other, so taking a pointer out costs the number of its entries, not a walk.
    template <class T>
    class CIndexedList
    {
    public:
        void PushBack(T* value)
        {
            m_Values.push_back(value);
            m_Positions.emplace(value, std::prev(m_Values.end()));
        }
        // Every entry of the value.
        void Remove(T* value)
        {
            const auto [first, last] = m_Positions.equal_range(value);
            for (auto position = first; position != last; ++position)
            {
                m_Values.erase(position->second);
            }
            m_Positions.erase(first, last);
        }
        bool Contains(T* value) const { return m_Positions.count(value) != 0; }
        void Clear()
        {
            m_Positions.clear();
            m_Values.clear();
        }
        const std::list<T*>& GetValues() const { return m_Values; }

    private:
        std::list<T*> m_Values;
        std::unordered_multimap<T*, typename std::list<T*>::iterator> m_Positions;
    };

    void OnParentOpenChanged();
    void OnParentClosed() { Close(); }

    CSkinModel m_Model;
    unsigned m_RefreshPriority = 0;
    double m_Zoom = 1.0;
    double m_DisplayFactor = 1.0;
    Core::TCommand<CGUISkinData> m_ParentOpenListener;
    std::list<GUI::IWindow*> m_Windows;
    std::list<GUI::IWidget*> m_SystemWidgets;
    std::list<GUI::ILightWidget*> m_TopLevelWidgets;
    std::list<Core::IDestroy*> m_Detachables;
    std::list<Core::IDestroy*> m_OwnedObjects;
    std::list<Core::CCharString> m_FontFiles;
    CIndexedList<Core::IConstCapture> m_Captures;
    CIndexedList<Core::ICommand> m_CloseListeners;
    std::list<Core::ICommand*> m_DisconnectCommands;
    System::IThreadInvoker* m_GUIThreadInvoker = nullptr;
    CWidgetOpenList m_OpenList;
    ISkinWidgetOpenList* m_ParentOpenList = nullptr;
    int m_CaptureCount = 0;
    mutable Core::CEventProvider m_CaptureBeginEvent;
    mutable Core::CEventProvider m_CaptureEndEvent;
    Core::TCommand<CGUISkinData> m_CaptureBeginListener;
    Core::TCommand<CGUISkinData> m_CaptureEndListener;
    Core::TCommand<CGUISkinData> m_ParentCloseListener;
    ISkinUI* m_Parent;
    bool m_OpenFlag = false;
    Core::CEventProvider m_OpenChangedEvent;
};

} // namespace Morvane::AppEngine
