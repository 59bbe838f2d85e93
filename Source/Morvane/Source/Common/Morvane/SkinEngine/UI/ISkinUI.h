#pragma once

#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/IDestroy.h"
#include "Morvane/Core/IDisconnect.h"

// The data of one loaded skin: its model, the objects the element handlers hand over (windows, native
// and light widgets, cells, owned objects, font files), the captures it follows, the commands that undo
// the skin's connections at unload, and its open list. GUI thread only.

namespace Morvane::Core
{
class ICommand;
} // namespace Morvane::Core

namespace Morvane::System
{
class IThreadInvoker;
}

namespace Morvane::GUI
{
class ILightWidget;
class IWidget;
class IWindow;
} // namespace Morvane::GUI

namespace Morvane::AppEngine
{

class ISkinModel;
class ISkinWidgetOpenList;

// A detachable that holds a cell this skin put into the enclosing skin's layout: it can take the cell
// out of that layout while the skin lives on, and deletes the cell when the skin destroys it.
class ISkinLayoutHolder : public virtual Core::IDestroy
{
public:
    virtual void LeaveLayout() = 0;
    ~ISkinLayoutHolder() override = default;
};

class ISkinUI : public virtual Core::ICapture, public virtual Core::IDisconnect
{
public:
    ~ISkinUI() override = default;
    virtual void AddFontFile(const char* path) = 0;
    // Each of these takes the object over; the skin destroys it when it is unloaded.
    virtual void AddWindow(GUI::IWindow* window) = 0;
    virtual void AddSystemWidget(GUI::IWidget* widget) = 0;
    virtual void AddTopLevelWidget(GUI::ILightWidget* widget) = 0;
    virtual void AddDetachable(Core::IDestroy* object) = 0;
    virtual void AddOwnedObject(Core::IDestroy* object) = 0;
    // Run, then deleted, when the skin is unloaded.
    virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
    virtual void AddCapture(Core::IConstCapture* capture) = 0;
    virtual void RemoveCapture(Core::IConstCapture* capture) = 0;
    virtual ISkinWidgetOpenList& GetOpenList() = 0;
    // Null unlinks the skin's open list from the one it was nested in.
    virtual void SetParentOpenList(ISkinWidgetOpenList* list) = 0;
    virtual void AddCloseListener(Core::ICommand* listener) = 0;
    virtual void RemoveCloseListener(Core::ICommand* listener) = 0;
    virtual unsigned GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(unsigned priority) = 0;
    virtual double GetZoom() const = 0;
    // The factor of the display the skin is shown on, handed from a skin to its collection items.
    virtual double GetDisplayFactor() const = 0;
    virtual void SetDisplayFactor(double factor) = 0;
    virtual const ISkinModel& GetConstModel() const = 0;
    virtual ISkinModel& GetModel() = 0;
    virtual System::IThreadInvoker* GetGUIThreadInvoker() const = 0;
    void Disconnect() override = 0;
    virtual bool IsOpen() const = 0;
    virtual Core::IEventProvider& GetOpenChangedEvent() = 0;
    virtual void SetGUIThreadInvoker(System::IThreadInvoker* invoker) = 0;
};

} // namespace Morvane::AppEngine
