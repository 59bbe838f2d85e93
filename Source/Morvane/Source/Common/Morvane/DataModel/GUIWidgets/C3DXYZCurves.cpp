#include "Morvane/DataModel/GUIWidgets/C3DXYZCurves.h"

#include "Platform/OpenGL/OpenGL.h"

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// The input positions of one curve: the range of its X axis cut into count - 1 steps.
struct SSweep
{
    SSweep(const Controls::ICurveViewer& viewer, int count)
        : m_Start(viewer.GetXConfig().GetRangeStartPosition(false)),
          m_Step((viewer.GetXConfig().GetRangeEndPosition(false) - m_Start) / (count - 1))
    {
    }

    double At(int index) const { return m_Start + index * m_Step; }

    double m_Start;
    double m_Step;
};

struct SPoint
{
    double m_X;
    double m_Y;
    double m_Z;
};

void Vertex(const SPoint& point)
{
    glVertex3d(point.m_X, point.m_Y, point.m_Z);
}

} // namespace

C3DXYZCurves::C3DXYZCurves()
{
    m_XCurve.GetChangedEvent().Connect(&GetNotifyCommand());
    m_YCurve.GetChangedEvent().Connect(&GetNotifyCommand());
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_XCurve.GetChangedEvent().DisconnectAll(&GetNotifyCommand());
    m_YCurve.GetChangedEvent().DisconnectAll(&GetNotifyCommand());
}

void C3DXYZCurves::SetColor(const Graphics::RGBColor& color)
{
    if (color != m_Color)
    {
        m_Color = color;
        NotifyChanged();
    }
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    if (count != m_PositionsCount)
    {
        m_PositionsCount = count;
        NotifyChanged();
    }
}

void C3DXYZCurves::RenderContent()
{
    const int count = m_PositionsCount;
    if (count < 2)
    {
        return;
    }
    const SSweep xSweep(m_XCurve, count);
    const SSweep ySweep(m_YCurve, count);
    const auto pointAt = [&](int index)
    {
        const double u = xSweep.At(index);
        const double v = ySweep.At(index);
        return SPoint{m_XCurve.CurvePositionAt(u, false), m_YCurve.CurvePositionAt(v, false), (u + v) / 2.0};
    };
    const double xAxis = m_XCurve.GetYConfig().GetDefaultPosition(false);
    const double yAxis = m_YCurve.GetYConfig().GetDefaultPosition(false);
    const double red = m_Color.R / 255.0;
    const double green = m_Color.G / 255.0;
    const double blue = m_Color.B / 255.0;

    // The curve, one segment per pair of neighbouring points.
    glColor4d(red, green, blue, GetOpacity());
    glBegin(GL_LINES);
    SPoint previous = pointAt(0);
    for (int index = 1; index < count; ++index)
    {
        const SPoint next = pointAt(index);
        Vertex(previous);
        Vertex(next);
        previous = next;
    }
    glEnd();

    // The ribbon between the axis and the curve, at half the opacity.
    glColor4d(red, green, blue, GetOpacity() * 0.5);
    glBegin(GL_QUADS);
    previous = pointAt(0);
    for (int index = 1; index < count; ++index)
    {
        const SPoint next = pointAt(index);
        Vertex(SPoint{xAxis, yAxis, previous.m_Z});
        Vertex(previous);
        Vertex(next);
        Vertex(SPoint{xAxis, yAxis, next.m_Z});
        previous = next;
    }
    glEnd();
}

} // namespace Morvane::DataModel::GUIWidgets
