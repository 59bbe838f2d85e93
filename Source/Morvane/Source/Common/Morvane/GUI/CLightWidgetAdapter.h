#pragma once

// The native widget in which a tree of light widgets lives. It paints the root's recursive graphics,
// keeps the root sized and enabled like itself in both directions, and owns the input manager
// (focus and capture among the light widgets), the mouse target that routes every native mouse event
// to the light widget under the pointer (or the captured one) in that widget's coordinates, the
// keyboard target that routes keys to the focused light widget, and a drag source and a drop target
// that stand for those of every light widget. The skin widget and the settings panes derive from it.
// GUI thread.

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/IDragDrop.h"
#include "Morvane/GUI/IInputManager.h"
#include "Morvane/GUI/ILightWidget.h"

#include <map>
#include <memory>

namespace Morvane::GUI
{

class CLightWidgetAdapter;

// Stands for every drag source of the light widgets: the source found under the press serves the
// whole drag, in its widget's coordinates.
class CLightWidgetAdapterDragSource : public virtual IDragDropSource
{
public:
    explicit CLightWidgetAdapterDragSource(ILightWidget& root) : m_Root(root) {}

    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;
    bool SaveDataForType(System::IClipboard& clipboard, const char* format) const override;
    bool CanStartDrag(const Core::C2DPoint& point) override;
    Graphics::I2DGraphics* GetDragGraphics() override;
    Core::C2DPoint GetDragGraphicsOffset() override;
    bool HasFormat(const char* format) override;
    int BeginDrag(IMouseEvent& event) override;
    void SetOperation(int operation) override;
    void EndDrag(int operation) override;

private:
    IDragDropSource* m_Source = nullptr;
    ILightWidget* m_Widget = nullptr;
    ILightWidget& m_Root;
};

// Stands for every drop target of the light widgets: it accepts the formats they registered (each
// counted) and hands every call to the light widget's target under the pointer, in its coordinates.
class CLightWidgetAdapterDropTarget : public virtual IDragDropTarget
{
public:
    explicit CLightWidgetAdapterDropTarget(ILightWidget& root) : m_Root(root) {}

    // Counts registrations of each format; a format goes when its count reaches 0.
    void AddFormat(const char* format);
    void RemoveFormat(const char* format);
    int GetFormatCount() const;

    bool AcceptsDrop(const Core::C2DPoint& point) override;
    Containers::IConstValueIterator<const char*>* BuildSupportedTypesIterator() const override;
    int DragEnter(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    int DragUpdate(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    void DragLeave() override;
    int PrepareDrop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;
    int Drop(System::IClipboard& clipboard, IMouseEvent& event, int allowed) override;

private:
    // The target and widget at the point: the cached ones while valid and for the same point.
    void Lookup(const Core::C2DPoint& point, IDragDropTarget*& target, ILightWidget*& widget);
    // Makes the found pair current when it differs; true when it changed. The entered target's
    // answer goes to enterAnswer.
    bool SwitchTo(IDragDropTarget* target, ILightWidget* widget, System::IClipboard& clipboard,
                  IMouseEvent& event, int allowed, int& enterAnswer);
    void ClearCurrentAndCache();

    std::map<Core::CCharString, int> m_Formats;
    ILightWidget& m_Root;
    IDragDropTarget* m_Target = nullptr;
    ILightWidget* m_Widget = nullptr;
    bool m_CacheValid = false;
    IDragDropTarget* m_CachedTarget = nullptr;
    ILightWidget* m_CachedWidget = nullptr;
    Core::C2DPoint m_CachedPoint;
};

class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
    class CMouseTarget;

    // Keeps the focus and the capture among the light widgets, and counts the drag sources and drop
    // formats they register.
    class CInputManager : public virtual IInputManager
    {
    public:
        CInputManager(CLightWidgetAdapter& adapter, CMouseTarget& mouseTarget)
            : m_Adapter(adapter), m_MouseTarget(mouseTarget)
        {
        }
        ~CInputManager() override;
        CInputManager(const CInputManager&) = delete;
        CInputManager& operator=(const CInputManager&) = delete;

        ILightWidget* SetFocus(ILightWidget* widget) override;
        ILightWidget* GetFocus() const override { return m_Focus; }
        ILightWidget* SetCapture(ILightWidget* widget) override;
        ILightWidget* GetCapture() const override { return m_Capture; }
        bool IsCapture(const ILightWidget* widget) const override
        {
            return widget != nullptr && widget == m_Capture;
        }
        void EnableDragSource(bool enable) override;
        void RegisterDropFormat(const char* format, bool add) override;
        void ForgetWidget(const ILightWidget* widget) override;

        // Deletes the drag source and the drop target.
        void DeleteDragDrop();
        // The view lost the native focus: focus and capture are dropped without touching it again.
        void OnNativeFocusLost();

    private:
        ILightWidget* m_Focus = nullptr;
        ILightWidget* m_Capture = nullptr;
        CLightWidgetAdapter& m_Adapter;
        CMouseTarget& m_MouseTarget;
        int m_DragSourceCount = 0;
        int m_DropFormatCount = 0;
        bool m_InNativeFocusChange = false;
        std::unique_ptr<CLightWidgetAdapterDragSource> m_DragSource;
        std::unique_ptr<CLightWidgetAdapterDropTarget> m_DropTarget;
    };

    // Routes the native mouse events: presses and moves to the light widget under the pointer,
    // everything to the captured one while a button is down, clicks made from releases under capture.
    class CMouseTarget : public virtual IMouseTarget
    {
    public:
        CMouseTarget(ILightWidget& root, CInputManager& inputManager)
            : m_Root(root), m_InputManager(inputManager)
        {
        }

        void OnLeftButtonDown(IMouseEvent& event) override { OnButtonDown(event, true); }
        void OnLeftButtonUp(IMouseEvent& event) override { OnButtonUp(event, true); }
        // Clicks are made by the button-up rule.
        void OnLeftClick(IMouseEvent&) override {}
        void OnLeftDoubleClick(IMouseEvent& event) override { OnDoubleClick(event, true); }
        void OnRightButtonDown(IMouseEvent& event) override { OnButtonDown(event, false); }
        void OnRightButtonUp(IMouseEvent& event) override { OnButtonUp(event, false); }
        void OnRightClick(IMouseEvent&) override {}
        void OnRightDoubleClick(IMouseEvent& event) override { OnDoubleClick(event, false); }
        void OnMouseEnter(IMouseEvent& event) override;
        void OnMouseMove(IMouseEvent& event) override;
        void OnMouseOver(IMouseEvent& event) override;
        void OnMouseLeave(IEvent& event) override;
        bool OnMouseDrag(IMouseEvent& event) override;
        void OnMouseWheel(IMouseWheelEvent& event) override;

        ILightWidget* GetMouseOverWidget() const { return m_MouseOver; }
        void SetMouseOverWidget(ILightWidget* widget) { m_MouseOver = widget; }

    private:
        void OnButtonDown(IMouseEvent& event, bool left);
        void OnButtonUp(IMouseEvent& event, bool left);
        void OnDoubleClick(IMouseEvent& event, bool left);

        ILightWidget& m_Root;
        ILightWidget* m_MouseOver = nullptr;
        CInputManager& m_InputManager;
    };

    // Sends keys to the focused light widget; losing the native focus drops focus and capture.
    class CKeyboardTarget : public virtual IKeyboardTarget
    {
    public:
        explicit CKeyboardTarget(CInputManager& inputManager) : m_InputManager(inputManager) {}

        void OnKeyDown(IKeyEvent& event) override;
        void OnKeyUp(IKeyEvent& event) override;
        void OnKeyOther(IKeyEvent& event) override;
        bool AcceptsKeyEvent(IKeyEvent& event) override;
        void OnFocus(IEvent& event) override;
        void OnLoseFocus(IEvent& event) override;

    private:
        CInputManager& m_InputManager;
    };

    // The root becomes the tree's root in this adapter; an owned root dies with the adapter.
    CLightWidgetAdapter(ILightWidget* root, bool owned);
    ~CLightWidgetAdapter() override;

    // The hit search: the topmost shown, enabled and mouse-enabled light widget at the point (in the
    // widget's coordinates) whose hit test accepts it; a child holds only points strictly inside its
    // rectangle. Null when none.
    static ILightWidget* FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point);
    // The same walk for the drag sources and the drop targets of enabled light widgets.
    static IDragDropSource* FindDragSourceAt(ILightWidget& widget, const Core::C2DPoint& point,
                                             ILightWidget*& found);
    static IDragDropTarget* FindDropTargetAt(ILightWidget& widget, const Core::C2DPoint& point,
                                             ILightWidget*& found);

    virtual ILightWidget* GetRootLightWidget() const { return m_Root.Get(); }

    void OnSize(ISizeEvent& event) override;
    void OnEnable(IEnableEvent& event) override;
    void OnDestroy(IEvent& event) override;
    void OnWindowChanged(IEvent& event) override;

    bool CreateNative(IWidget* parent) override { return CreatePlainView(parent); }
    Graphics::I2DGraphics* GetGraphics() const override;
    IWidgetEventsTarget* GetEventsTarget() override { return this; }
    IMouseTarget* GetMouseTarget() override { return &m_MouseTarget; }
    IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardTarget; }
    bool AcceptsMouseAt(const Core::C2DPoint& point) override;
    void SetMouseEnabled(bool enabled) override;
    // True when the own flag is set, or a shown light widget of the tree is enabled and mouse-enabled.
    bool IsMouseEnabled() const override;
    // Sets the root's cursor.
    void SetCursor(const CCursor* cursor) override;
    // The mouse-over light widget's cursor; null while the mouse is over none.
    CCursor* GetCursor() const override;

    // Drops the focus (the focused light widget hears it), the mouse-over widget and the capture,
    // then removes every child of the root.
    void RemoveAllLightWidgets();

    IInputManager& GetInputManager() { return m_InputManager; }

protected:
    void OnDragStarted() override;

private:
    void OnRootGraphicResized();
    void OnRootEnabledChanged();
    // Drops the light focus and, when the view has it, the native focus.
    void DropFocus();

    Core::TOwnership<ILightWidget> m_Root;
    CInputManager m_InputManager;
    CMouseTarget m_MouseTarget;
    CKeyboardTarget m_KeyboardTarget;
    Core::TCommand<CLightWidgetAdapter> m_GraphicResizedCommand;
    Core::TCommand<CLightWidgetAdapter> m_RootEnabledCommand;
};

} // namespace Morvane::GUI
