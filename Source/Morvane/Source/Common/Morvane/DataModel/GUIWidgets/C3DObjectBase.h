#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/GUIWidgets/I3DObject.h"

#include <memory>
#include <vector>

namespace Morvane::DataModel::GUIWidgets
{

// What every 3D object shares: visibility, opacity, position, owned children drawn after the object's
// own content, and the change notification. The notify command is connected to each data source and
// each child, and passes their changes up only while the object is visible, so that a change in a
// hidden branch redraws nothing. The concrete objects draw their content in RenderContent. GUI thread.
class C3DObjectBase : public virtual I3DObject
{
public:
    C3DObjectBase() = default;
    C3DObjectBase(const C3DObjectBase&) = delete;
    C3DObjectBase& operator=(const C3DObjectBase&) = delete;
    // Disconnects from every child and deletes the children.
    ~C3DObjectBase() override;

    // A change fires the changed event, also when the object becomes hidden.
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_Visible; }
    // A change fires the changed event only while the object is visible.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_Opacity; }
    // Always fires the changed event.
    void SetPosition(float x, float y, float z) override;
    void Render() override;
    // Fires the changed event. A null child is ignored.
    void AddChild(I3DObject* child, I3DObject* before) override;
    Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }

    // Fires the changed event when the object is visible: what a data source, a child or a setter of
    // the concrete objects calls when the picture changes.
    void NotifyChanged();

protected:
    // Draws the object's own content, inside its translation.
    virtual void RenderContent() = 0;

    // Connected by the concrete objects to their data sources' changed events, and disconnected by
    // them before those sources go.
    Core::ICommand& GetNotifyCommand() { return m_NotifyCommand; }

private:
    Core::TCommand<C3DObjectBase> m_NotifyCommand{this, &C3DObjectBase::NotifyChanged};
    float m_Opacity = 1.0f;
    bool m_Visible = true;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    mutable Core::CEventProvider m_ChangedEvent;
    std::vector<std::unique_ptr<I3DObject>> m_Children;
};

} // namespace Morvane::DataModel::GUIWidgets
