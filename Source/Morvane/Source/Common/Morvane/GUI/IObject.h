#pragma once

// The state every framework object on a native view or window shares: enabling, size, visibility,
// position, focus and opacity, each with the event notified after it changes, and the stream of
// native events the object handled. The state is kept while no native object exists and applied
// when one is created. GUI thread.

#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Core/IEnable.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/GUI/IEvent.h"
#include "Morvane/Graphics/Drawable/I2DSize.h"

namespace Morvane::GUI
{

class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    // The NSWindow holding the object, borrowed; null without one.
    virtual void* GetNativeWindow() const = 0;
    virtual void Show(bool show) = 0;
    // The object's own flag.
    virtual bool IsVisible() const = 0;
    // Visible itself and through every ancestor.
    virtual bool IsShown() const = 0;
    virtual Core::IEventProvider& GetVisibilityChangedEvent() const = 0;
    // Relative to the parent: the superview, or the light widget the object lives in.
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    virtual void Move(const Core::C2DVector& offset) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual void BringToFront() = 0;
    virtual bool IsTransparent() const = 0;
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusChangedEvent() const = 0;
    // Clamped to 0..1.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() const = 0;
    // Notified with every native event the object handled, after the handling.
    virtual Core::TIArgEventProvider<IEvent&>& GetNativeEventProvider() const = 0;
};

} // namespace Morvane::GUI
