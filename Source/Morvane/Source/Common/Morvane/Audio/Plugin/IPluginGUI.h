#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

namespace Morvane::Audio::Plugin
{

class IPluginGUIConnections;

// The plug-in's editor object as the core and the host wrapper drive it: connected to the plug-in's
// objects, opened into and closed from the host's window, shown, sized and zoomed, bracketing state
// loads, and writing and reading its own settings inside the plug-in state. The core owns it.
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
    // Null disconnects it from every plug-in object.
    virtual void Connect(const IPluginGUIConnections* connections) = 0;
    // The parent is the host's native view; it may be null.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    virtual bool SetZoomFactor(double zoomFactor) = 0;
    virtual void Show(bool visible) = 0;
    virtual Core::C2DSize GetSize() const = 0;
    // Fired when the editor's own savable state changed.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // Bracket a load of the plug-in state.
    virtual void BeginStateLoad() = 0;
    virtual void EndStateLoad() = 0;
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    // The opacity the editor's window is to show, 0 to 1, and its change.
    virtual double GetWindowOpacity() const = 0;
    virtual Core::IEventProvider& GetWindowOpacityChangedEvent() = 0;
    // Moves the editor's view to (left, top) and sizes it to the rest.
    virtual void SetBounds(int left, int top, int right, int bottom) = 0;
    // The editor's own native view; null while closed.
    virtual void* GetNativeView() const = 0;
    // Fired once per opening, when both the view and a loaded skin exist.
    virtual Core::IEventProvider& GetOpenedEvent() = 0;
};

} // namespace Morvane::Audio::Plugin
