#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>

namespace Morvane::DataModel::GUIWidgets
{

C3DObjectBase::~C3DObjectBase()
{
    for (std::unique_ptr<I3DObject>& child : m_Children)
    {
        child->GetChangedEvent().DisconnectAll(&m_NotifyCommand);
        child.reset();
    }
    m_Children.clear();
}

void C3DObjectBase::SetVisible(bool visible)
{
    if (visible != m_Visible)
    {
        m_Visible = visible;
        m_ChangedEvent.Notify();
    }
}

void C3DObjectBase::SetOpacity(float opacity)
{
    if (opacity != m_Opacity)
    {
        m_Opacity = opacity;
        if (m_Visible)
        {
            m_ChangedEvent.Notify();
        }
    }
}

void C3DObjectBase::SetPosition(float x, float y, float z)
{
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_ChangedEvent.Notify();
}

void C3DObjectBase::Render()
{
    glPushMatrix();
    glTranslatef(m_X, m_Y, m_Z);
    RenderContent();
    for (const std::unique_ptr<I3DObject>& child : m_Children)
    {
        if (child->IsVisible())
        {
            child->Render();
        }
    }
    glPopMatrix();
}

void C3DObjectBase::AddChild(I3DObject* child, I3DObject* before)
{
    if (child == nullptr)
    {
        return;
    }
    std::unique_ptr<I3DObject> owned(child);
    child->GetChangedEvent().Connect(&m_NotifyCommand);
    const auto at = std::find_if(m_Children.begin(), m_Children.end(),
                                 [before](const std::unique_ptr<I3DObject>& existing)
                                 { return before != nullptr && existing.get() == before; });
    m_Children.insert(at, std::move(owned));
    m_ChangedEvent.Notify();
}

void C3DObjectBase::NotifyChanged()
{
    if (m_Visible)
    {
        m_ChangedEvent.Notify();
    }
}

} // namespace Morvane::DataModel::GUIWidgets
