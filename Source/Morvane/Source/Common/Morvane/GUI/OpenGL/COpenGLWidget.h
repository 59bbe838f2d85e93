#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/GUI/OpenGL/COpenGLWidgetBase.h"

namespace Morvane::GUI::OpenGL
{

// The OpenGL widget with a model transformation (translation, rotation as three angles, scale) that
// the user changes as with a trackball: a drag rotates, a drag with Control or with both buttons pans,
// the wheel moves the distance and a right click restores the defaults, each one gesture of the capture.
// It sets up a 45 degree perspective and draws DrawObjects inside the transformation; the 3D object
// viewer replaces DrawObjects. The skin elements set the defaults and read the values. GUI thread.
class COpenGLWidget : public COpenGLWidgetBase
{
public:
    // The trackball: a left press starts a drag, which rotates, or pans with Control or both buttons;
    // everything else goes to the widget's built-in mouse target.
    class CMouseTarget : public GUI::CMouseTarget
    {
    public:
        CMouseTarget(COpenGLWidget& widget, IMouseTarget* delegate);

        void OnLeftButtonDown(IMouseEvent& event) override;
        void OnLeftButtonUp(IMouseEvent& event) override;
        void OnRightButtonDown(IMouseEvent& event) override;
        void OnMouseWheel(IMouseWheelEvent& event) override;
        // Answers true always: a drag in the view never starts a drag and drop.
        bool OnMouseDrag(IMouseEvent& event) override;

    private:
        void Pan(const Core::C2DPoint& current, const float* projection, const int* viewport);
        void Rotate(const Core::C2DPoint& current, const float* projection, const int* viewport);

        bool m_Dragging = false;
        Core::C2DPoint m_LastPoint;
        COpenGLWidget& m_Widget;
    };

    COpenGLWidget();
    ~COpenGLWidget() override;

    // The translation; a change is stored, redrawn and notified.
    void SetX(float x);
    void SetY(float y);
    void SetZ(float z);
    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    float GetZ() const { return m_Z; }
    Core::IEventProvider& GetXChangedEvent() const { return m_XChangedEvent; }
    Core::IEventProvider& GetYChangedEvent() const { return m_YChangedEvent; }
    Core::IEventProvider& GetZChangedEvent() const { return m_ZChangedEvent; }

    // The rotation in degrees (kept in radians); a change is stored, redrawn and notified.
    void SetAngleX(float degrees);
    void SetAngleY(float degrees);
    void SetAngleZ(float degrees);
    float GetAngleX() const;
    float GetAngleY() const;
    float GetAngleZ() const;
    Core::IEventProvider& GetAngleXChangedEvent() const { return m_AngleXChangedEvent; }
    Core::IEventProvider& GetAngleYChangedEvent() const { return m_AngleYChangedEvent; }
    Core::IEventProvider& GetAngleZChangedEvent() const { return m_AngleZChangedEvent; }

    // The scale (the skin's x, y and z ratios); a change is stored and redrawn, with no event.
    void SetScaleX(float scale);
    void SetScaleY(float scale);
    void SetScaleZ(float scale);
    float GetScaleX() const { return m_ScaleX; }
    float GetScaleY() const { return m_ScaleY; }
    float GetScaleZ() const { return m_ScaleZ; }

    // The values Reset restores; stored only, nothing is redrawn.
    void SetDefaultX(float x) { m_DefaultX = x; }
    void SetDefaultY(float y) { m_DefaultY = y; }
    void SetDefaultZ(float z) { m_DefaultZ = z; }
    void SetDefaultAngleX(float degrees);
    void SetDefaultAngleY(float degrees);
    void SetDefaultAngleZ(float degrees);

    // Restores the default angles and translation, redraws and notifies all six events, changed or not.
    void Reset();

    // Begun and ended around each user gesture, so that a bound value records it as one edit.
    Core::CCapture& GetCapture() { return m_Capture; }

    void SetupGL() override;
    void RenderGL() override;
    IMouseTarget* GetMouseTarget() override { return &m_MouseTarget; }

protected:
    // The content, drawn in model coordinates: a demonstration scene of a pyramid left of the origin
    // and a cube right of it.
    virtual void DrawObjects();

private:
    // Stores a changed translation or angle, redraws and notifies; false when it was unchanged.
    bool Change(float& value, float changed, const Core::CEventProvider& event);

    float m_X = 0;
    float m_Y = 0;
    float m_Z = 0;
    float m_DefaultX = 0;
    float m_DefaultY = 0;
    float m_DefaultZ = 0;
    float m_ScaleX = 1;
    float m_ScaleY = 1;
    float m_ScaleZ = 1;
    float m_AngleX = 0;
    float m_AngleY = 0;
    float m_AngleZ = 0;
    float m_DefaultAngleX = 0;
    float m_DefaultAngleY = 0;
    float m_DefaultAngleZ = 0;
    CMouseTarget m_MouseTarget;
    mutable Core::CEventProvider m_XChangedEvent;
    mutable Core::CEventProvider m_YChangedEvent;
    mutable Core::CEventProvider m_ZChangedEvent;
    mutable Core::CEventProvider m_AngleXChangedEvent;
    mutable Core::CEventProvider m_AngleYChangedEvent;
    mutable Core::CEventProvider m_AngleZChangedEvent;
    Core::CCapture m_Capture;
};

} // namespace Morvane::GUI::OpenGL
