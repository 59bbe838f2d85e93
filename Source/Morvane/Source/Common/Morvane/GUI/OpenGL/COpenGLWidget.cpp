/*
 * Draws a pyramid and a cube as one model and lets the pointer turn, move and zoom it. Position,
 * angles and scales are the shared state: setters and gestures change them and ask for a redraw,
 * and RenderGL builds the modelview matrix from them before DrawObjects runs. A drag reads back
 * the viewport and projection that SetupGL puts into the context, to turn pointer positions into
 * movements of the model. Angles are radians inside the widget and degrees in its setters and
 * getters.
 */
#include "Morvane/GUI/OpenGL/COpenGLWidget.h"

#include "Morvane/GUI/OpenGL/detail/OpenGLWidgetMath.h"

#include "Platform/OpenGL/OpenGL.h"

#include <algorithm>

using namespace MvPlatform;

namespace Morvane::GUI::OpenGL
{
namespace
{
constexpr float DegreesToRadians = 0.017453292519943295f;
// The long factor is 1/pi, so this undoes DegreesToRadians up to float rounding: 90 degrees is
// stored as about 1.5708 and read back as about 90.
constexpr float RadiansToDegrees = 180 * 0.3183098861837907f;

// The wheel's distance steps, and the range of the distance.
constexpr float WheelStep = 0.3f;
constexpr float FineWheelStep = 0.03f;
constexpr float NearestZ = 0;
// GL looks along negative z, so the farthest distance is the smaller number and has to be the
// lower bound when clamping.
constexpr float FarthestZ = -10;

// The perspective of SetupGL.
constexpr double FieldOfView = 45;
constexpr double NearPlane = 0.1;
constexpr double FarPlane = 100;

// A gesture: the capture begins here and ends when the guard goes.
class CGesture
{
public:
    explicit CGesture(Core::CCapture& capture) : m_Capture(capture) { m_Capture.BeginCapture(); }
    ~CGesture() { m_Capture.EndCapture(); }
    // A copy would end the same capture a second time when it went.
    CGesture(const CGesture&) = delete;
    CGesture& operator=(const CGesture&) = delete;

private:
    Core::CCapture& m_Capture;
};
} // namespace

// The base class's mouse target becomes the delegate of this widget's own. The target keeps only a
// reference to the widget here, which may still be under construction.
COpenGLWidget::COpenGLWidget() : m_MouseTarget(*this, CWidget::GetMouseTarget()) {}

COpenGLWidget::~COpenGLWidget() = default;

// The value is stored before the event is sent, so a listener that reads the widget sees the new
// one. An equal value neither redraws nor notifies, which also ends the loop when a listener sets
// the same value back.
bool COpenGLWidget::Change(float& value, float changed, const Core::CEventProvider& event)
{
    if (value == changed)
    {
        return false;
    }
    value = changed;
    Redraw();
    event.Notify();
    return true;
}

void COpenGLWidget::SetX(float x)
{
    Change(m_X, x, m_XChangedEvent);
}

void COpenGLWidget::SetY(float y)
{
    Change(m_Y, y, m_YChangedEvent);
}

void COpenGLWidget::SetZ(float z)
{
    Change(m_Z, z, m_ZChangedEvent);
}

// The conversion comes before the comparison, so Change compares radians with radians.
void COpenGLWidget::SetAngleX(float degrees)
{
    Change(m_AngleX, degrees * DegreesToRadians, m_AngleXChangedEvent);
}

void COpenGLWidget::SetAngleY(float degrees)
{
    Change(m_AngleY, degrees * DegreesToRadians, m_AngleYChangedEvent);
}

void COpenGLWidget::SetAngleZ(float degrees)
{
    Change(m_AngleZ, degrees * DegreesToRadians, m_AngleZChangedEvent);
}

float COpenGLWidget::GetAngleX() const
{
    return m_AngleX * RadiansToDegrees;
}

float COpenGLWidget::GetAngleY() const
{
    return m_AngleY * RadiansToDegrees;
}

float COpenGLWidget::GetAngleZ() const
{
    return m_AngleZ * RadiansToDegrees;
}

// Scales redraw but send no event, unlike position and angles.
void COpenGLWidget::SetScaleX(float scale)
{
    if (scale != m_ScaleX)
    {
        m_ScaleX = scale;
        Redraw();
    }
}

void COpenGLWidget::SetScaleY(float scale)
{
    if (scale != m_ScaleY)
    {
        m_ScaleY = scale;
        Redraw();
    }
}

void COpenGLWidget::SetScaleZ(float scale)
{
    if (scale != m_ScaleZ)
    {
        m_ScaleZ = scale;
        Redraw();
    }
}

// A default only takes effect at the next Reset; the present angle, and so the picture, stays as
// it is.
void COpenGLWidget::SetDefaultAngleX(float degrees)
{
    m_DefaultAngleX = degrees * DegreesToRadians;
}

void COpenGLWidget::SetDefaultAngleY(float degrees)
{
    m_DefaultAngleY = degrees * DegreesToRadians;
}

void COpenGLWidget::SetDefaultAngleZ(float degrees)
{
    m_DefaultAngleZ = degrees * DegreesToRadians;
}

// All six values are in place before the first event goes out, so no listener sees a half-reset
// model. The events are sent even for values that did not change, and the scales keep their
// values.
void COpenGLWidget::Reset()
{
    m_AngleX = m_DefaultAngleX;
    m_AngleY = m_DefaultAngleY;
    m_AngleZ = m_DefaultAngleZ;
    m_X = m_DefaultX;
    m_Y = m_DefaultY;
    m_Z = m_DefaultZ;
    Redraw();
    m_XChangedEvent.Notify();
    m_YChangedEvent.Notify();
    m_ZChangedEvent.Notify();
    m_AngleXChangedEvent.Notify();
    m_AngleYChangedEvent.Notify();
    m_AngleZChangedEvent.Notify();
}

// Needs the widget's context to be current, as RenderGL does. It leaves the modelview matrix
// selected, so later matrix calls do not touch the projection.
void COpenGLWidget::SetupGL()
{
    const Core::C2DSize size = GetSize();
    glViewport(0, 0, size.GetWidth(), size.GetHeight());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A widget without height keeps the projection of an aspect of 1 rather than dividing by zero.
    const double aspect = size.GetHeight() > 0 ? double(size.GetWidth()) / size.GetHeight() : 1.0;
    // A widget of 400 by 200 has an aspect of 2. Anything nearer than 0.1 or farther than 100
    // units from the eye is clipped.
    gluPerspective(FieldOfView, aspect, NearPlane, FarPlane);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    // Depth is cleared to 1, the farthest value, and an equal depth passes, so of two surfaces at
    // the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_BLEND);
    // The smoothing enabled below writes edge coverage into alpha, so without blending the edges
    // would stay jagged.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);
}

void COpenGLWidget::RenderGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // GL applies these calls to a vertex in reverse: scale, then orientation, then translation.
    // With a scale of 2, no turn and m_X at 3, a vertex at x = 1 lands at 1 * 2 + 3 = 5.
    // Translating last in effect keeps the position independent of scale and angles.
    glTranslatef(m_X, m_Y, m_Z);
    const detail::TGLMatrix orientation = detail::OrientationMatrix(m_AngleX, m_AngleY, m_AngleZ);
    glMultMatrixf(orientation.data());
    glScalef(m_ScaleX, m_ScaleY, m_ScaleZ);
    DrawObjects();
    glPopMatrix();
}

void COpenGLWidget::DrawObjects()
{
    // A pyramid left of the origin, one colour per corner.
    glPushMatrix();
    // The offset is in the model's own space, so it turns and scales with the model: a turn swings
    // both shapes around the common origin, not around their own centres.
    glTranslatef(-1.5f, 0, -6);
    glBegin(GL_TRIANGLES);
    const GLfloat apex[3] = {0, 1, 0};
    const GLfloat base[4][3] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
    for (int side = 0; side < 4; ++side)
    {
        glColor3f(1, 0, 0);
        glVertex3fv(apex);
        glColor3f(0, 1, 0);
        glVertex3fv(base[side]);
        glColor3f(0, 0, 1);
        // The remainder closes the ring: side 3 joins corner 3 to corner 0.
        glVertex3fv(base[(side + 1) % 4]);
    }
    // GL allows no matrix calls between glBegin and glEnd, so the matrix is popped only after
    // this.
    glEnd();
    glPopMatrix();

    // A cube right of the origin, one colour per face.
    glPushMatrix();
    glTranslatef(1.5f, 0, -7);
    glBegin(GL_QUADS);
    struct Face
    {
        GLfloat colour[3];
        GLfloat corners[4][3];
    };
    // Corners run around the edge of each face, as GL_QUADS expects; swapping two neighbours would
    // fold the quad into a bow tie.
    const Face faces[6] = {
        {{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
        {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
        {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
        {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
        {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
        {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},
    };
    for (const Face& face : faces)
    {
        glColor3fv(face.colour);
        for (const auto& corner : face.corners)
        {
            glVertex3fv(corner);
        }
    }
    glEnd();
    glPopMatrix();
}

COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& widget, IMouseTarget* delegate)
    : GUI::CMouseTarget(delegate), m_Widget(widget)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(IMouseEvent& event)
{
    // This capture has to last over many events, so it does not use CGesture; OnLeftButtonUp ends
    // it.
    m_Widget.m_Capture.BeginCapture();
    // The first drag measures its movement from this point.
    m_LastPoint = event.GetPosition();
    m_Dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(IMouseEvent&)
{
    m_Dragging = false;
    m_Widget.m_Capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(IMouseEvent&)
{
    // The guard keeps the capture open until Reset has sent its events.
    CGesture gesture(m_Widget.m_Capture);
    m_Widget.Reset();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(IMouseWheelEvent& event)
{
    CGesture gesture(m_Widget.m_Capture);
    const float step = event.IsModifierDown(kModifierShift) ? FineWheelStep : WheelStep;
    // A positive delta moves the model away: from -1, a delta of 1 gives -1.3, or -1.03 with
    // Shift, and from -9.9 it stops at -10. The limits apply to the wheel only, as SetZ takes any
    // value.
    const float z =
        std::clamp(m_Widget.m_Z - static_cast<float>(event.GetDelta()) * step, FarthestZ, NearestZ);
    m_Widget.SetZ(z);
}

bool COpenGLWidget::CMouseTarget::OnMouseDrag(IMouseEvent& event)
{
    // Moves without a left press before them change nothing, since there is no starting point to
    // measure from.
    if (!m_Dragging)
    {
        return true;
    }
    const Core::C2DPoint current = event.GetPosition();
    const Core::C2DSize size = m_Widget.GetSize();
    // Without a context there are no matrices to work with, and the widget shows nothing to turn.
    if (size.GetWidth() < 2 || size.GetHeight() < 2 || !m_Widget.HasContext())
    {
        // The point still advances, so the model does not jump by the whole skipped distance once
        // dragging works again.
        m_LastPoint = current;
        return true;
    }
    GLint viewport[4] = {0, 0, size.GetWidth(), size.GetHeight()};
    GLfloat projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // GL can only be queried while the context is current. It is released before Pan or Rotate,
    // which work on the copies and may send events.
    m_Widget.MakeCurrent();
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    m_Widget.ClearCurrent();
    if (event.IsModifierDown(kModifierControl) ||
        (event.IsButtonDown(kButtonLeft) && event.IsButtonDown(kButtonRight)))
    {
        Pan(current, projection, viewport);
    }
    else
    {
        Rotate(current, projection, viewport);
    }
    m_LastPoint = current;
    return true;
}

void COpenGLWidget::CMouseTarget::Pan(const Core::C2DPoint& current, const float* projection,
                                      const int* viewport)
{
    // Both pointer positions are projected onto the plane at the model's own depth, so the model
    // keeps pace with the pointer whether it is near or far.
    const float z = m_Widget.m_Z;
    const detail::TGLVector last =
        detail::UnprojectOntoPlane(static_cast<float>(m_LastPoint.GetX()),
                                   static_cast<float>(m_LastPoint.GetY()), z, projection, viewport);
    const detail::TGLVector now = detail::UnprojectOntoPlane(
        static_cast<float>(current.GetX()), static_cast<float>(current.GetY()), z, projection, viewport);
    // Pointer positions grow downwards and GL's upwards: the pointer moving up raises y.
    m_Widget.SetX(m_Widget.m_X + (now.x - last.x));
    m_Widget.SetY(m_Widget.m_Y + (last.y - now.y));
}

void COpenGLWidget::CMouseTarget::Rotate(const Core::C2DPoint& current, const float* projection,
                                         const int* viewport)
{
    const Core::C2DSize size = m_Widget.GetSize();
    const float width = static_cast<float>(size.GetWidth());
    const float height = static_cast<float>(size.GetHeight());

    // The centre of the turn is where the model's origin shows, in pointer coordinates.
    const GLdouble model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLdouble projectionD[16];
    std::copy(projection, projection + 16, projectionD);
    GLdouble wx = 0;
    GLdouble wy = 0;
    GLdouble wz = 0;
    gluProject(m_Widget.m_X, m_Widget.m_Y, m_Widget.m_Z, model, projectionD, viewport, &wx, &wy, &wz);
    const float cx = static_cast<float>(wx);
    // gluProject counts y from the bottom and the pointer from the top: with a height of 200, a wy
    // of 150 becomes 50.
    const float cy = height - static_cast<float>(wy);

    const detail::TGLVector last =
        detail::MapToTrackball(static_cast<float>(m_LastPoint.GetX()), static_cast<float>(m_LastPoint.GetY()),
                               cx, cy, width, height);
    const detail::TGLVector now = detail::MapToTrackball(
        static_cast<float>(current.GetX()), static_cast<float>(current.GetY()), cx, cy, width, height);
    const detail::TTrackballTurn turn = detail::TrackballTurnBetween(last, now);
    // Without a turn the stored angles stay exactly as they are, and no redraw or event follows.
    if (!turn.turns)
    {
        return;
    }
    // GL composes the turn with the present orientation: the turn applies after it, in view space.
    m_Widget.MakeCurrent();
    glMatrixMode(GL_MODELVIEW);
    // The modelview stack serves only as a calculator here; the push and pop give back the matrix
    // that was there before.
    glPushMatrix();
    glLoadIdentity();
    // The turn must be multiplied in before the orientation. The other way round, the model would
    // turn about its own tilted axes and not follow the pointer.
    glRotatef(turn.angleDegrees, turn.axis.x, turn.axis.y, turn.axis.z);
    const detail::TGLMatrix orientation =
        detail::OrientationMatrix(m_Widget.m_AngleX, m_Widget.m_AngleY, m_Widget.m_AngleZ);
    glMultMatrixf(orientation.data());
    GLfloat turned[16];
    // The product has to be read before glPopMatrix discards it.
    glGetFloatv(GL_MODELVIEW_MATRIX, turned);
    glPopMatrix();
    m_Widget.ClearCurrent();
    const detail::TGLVector angles = detail::AnglesFromMatrix(turned);
    // The angles are stored directly, not through the setters: they are already radians, and they
    // describe one orientation together. One redraw covers all three, and the events go out only
    // when the set is complete, including for an angle that stayed the same.
    m_Widget.m_AngleX = angles.x;
    m_Widget.m_AngleY = angles.y;
    m_Widget.m_AngleZ = angles.z;
    m_Widget.Redraw();
    m_Widget.m_AngleXChangedEvent.Notify();
    m_Widget.m_AngleYChangedEvent.Notify();
    m_Widget.m_AngleZChangedEvent.Notify();
}

} // namespace Morvane::GUI::OpenGL
