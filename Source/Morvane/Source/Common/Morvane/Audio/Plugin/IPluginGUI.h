#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/Serialization/ISerialize.h"

namespace Morvane::Runtime
{
class IDynamicObject;
}

namespace Morvane::Serialization
{
class IReadDataStream;
class IWriteDataStream;
} // namespace Morvane::Serialization

namespace Morvane::AppEngine
{
class ICustomActionFactory;
}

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
    // An object every skin of the editor may use, by name; owned ones go with the editor.
    virtual bool RegisterSkinObject(const char* name, Runtime::IDynamicObject* object, bool owned) = 0;
    // A custom action type of the editor's skins.
    virtual bool RegisterActionFactory(const char* typeName, AppEngine::ICustomActionFactory* factory,
                                       bool owned) = 0;
    // A name/value pair the next skins receive as a parser define.
    virtual bool SetConstant(const char* name, const char* value) = 0;
    virtual void ShowAboutBox() = 0;
    virtual void OpenSkinsWebPage() = 0;
    virtual void OpenHomeWebPage() = 0;
    virtual void OpenUserManual() = 0;
    virtual void OpenMainMenu() = 0;
    virtual void OpenPresetsMenu() = 0;
    virtual void OpenLegalInformation() = 0;
    // The editor's settings inside the plug-in state, without the lock or the thread hand-over of
    // Serialize and DeSerialize.
    virtual void WriteSettings(Serialization::IWriteDataStream& stream) const = 0;
    virtual void ReadSettingsAndSkin(const Serialization::IReadDataStream& stream) = 0;
    // The GUI-thread halves of BeginStateLoad and EndStateLoad.
    virtual void SuspendModel() = 0;
    virtual void ResumeModel() = 0;
};

} // namespace Morvane::Audio::Plugin
