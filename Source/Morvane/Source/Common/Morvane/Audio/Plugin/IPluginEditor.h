#pragma once

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEventProvider.h"

namespace Morvane::Audio::Plugin
{

// The editor view of a plug-in as the hosting side drives it, on the main thread: its size, opened
// into a native parent view and closed, zoomed, and polled while open.
class IPluginEditor
{
public:
    // In pixels.
    virtual Core::C2DSize GetSize() const = 0;
    // Fired when the size changed.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~IPluginEditor() = default;
    // Closes an open view first, then makes the plug-in's view a subview of the parent; false when the
    // plug-in offers no view.
    virtual bool Open(void* parentView) = 0;
    // Harmless when not open.
    virtual void Close() = 0;
    // False when the editor cannot zoom.
    virtual bool SetZoom(double factor) = 0;
    // Called periodically while open: lets the editor idle and re-reads its native size.
    virtual void UpdateSize() = 0;
};

} // namespace Morvane::Audio::Plugin
