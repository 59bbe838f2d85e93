#include "Morvane/DataModel/GUIWidgets/C3DGrid.h"

#include "Platform/OpenGL/OpenGL.h"

namespace Morvane::DataModel::GUIWidgets
{
namespace
{

// Where one axis's lines go: from the default position up to the range end and down to the range
// start, a step apart.
struct SAxisLines
{
    double m_Start = 0.0;
    double m_End = 0.0;
    double m_Origin = 0.0;
    double m_Step = 0.0;
};

SAxisLines LinesOf(const Controls::IParamViewerConfig& config, double positions)
{
    return SAxisLines{config.GetRangeStartPosition(false), config.GetRangeEndPosition(false),
                      config.GetDefaultPosition(false), 1.0 / (positions - 1.0)};
}

// Calls draw for each line position of the axis: upwards from the origin, then downwards from one
// step below it. The quarter step of slack keeps the range's ends despite rounding.
template <class Draw>
void ForEachLine(const SAxisLines& axis, Draw draw)
{
    const double slack = axis.m_Step / 4.0;
    for (int index = 0;; ++index)
    {
        const double at = axis.m_Origin + index * axis.m_Step;
        if (!(at < axis.m_End + slack))
        {
            break;
        }
        draw(at);
    }
    for (int index = 1;; ++index)
    {
        const double at = axis.m_Origin - index * axis.m_Step;
        if (!(at > axis.m_Start - slack))
        {
            break;
        }
        draw(at);
    }
}

void Line(double x0, double y0, double z0, double x1, double y1, double z1)
{
    glVertex3d(x0, y0, z0);
    glVertex3d(x1, y1, z1);
}

} // namespace

C3DGrid::C3DGrid()
{
    for (Controls::CParamViewerConfig* config : {&m_XConfig, &m_YConfig, &m_ZConfig})
    {
        config->GetChangedEvent().Connect(&GetNotifyCommand());
    }
}

C3DGrid::~C3DGrid()
{
    for (Controls::CParamViewerConfig* config : {&m_XConfig, &m_YConfig, &m_ZConfig})
    {
        config->GetChangedEvent().DisconnectAll(&GetNotifyCommand());
    }
}

void C3DGrid::SetColor(const Graphics::RGBColor& color)
{
    if (color != m_Color)
    {
        m_Color = color;
        NotifyChanged();
    }
}

void C3DGrid::RenderContent()
{
    const Controls::CParamViewerConfig* configs[3] = {&m_XConfig, &m_YConfig, &m_ZConfig};
    double positions[3] = {};
    for (int axis = 0; axis < 3; ++axis)
    {
        const int zoomed = configs[axis]->GetZoomedPositionsCount();
        positions[axis] = zoomed != -1 ? zoomed : kContinuousPositions;
        if (positions[axis] <= 1.0)
        {
            return;
        }
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        const double visible = configs[axis]->GetVisiblePositionsCount();
        if (visible > 1.0)
        {
            positions[axis] = visible;
        }
    }
    const SAxisLines x = LinesOf(m_XConfig, positions[0]);
    const SAxisLines y = LinesOf(m_YConfig, positions[1]);
    const SAxisLines z = LinesOf(m_ZConfig, positions[2]);

    glColor4d(m_Color.R / 255.0, m_Color.G / 255.0, m_Color.B / 255.0, GetOpacity());
    glBegin(GL_LINES);
    ForEachLine(x,
                [&](double at)
                {
                    Line(at, y.m_Start, z.m_Origin, at, y.m_End, z.m_Origin);
                    Line(at, y.m_Origin, z.m_Start, at, y.m_Origin, z.m_End);
                });
    ForEachLine(y,
                [&](double at)
                {
                    Line(x.m_Start, at, z.m_Origin, x.m_End, at, z.m_Origin);
                    Line(x.m_Origin, at, z.m_Start, x.m_Origin, at, z.m_End);
                });
    ForEachLine(z,
                [&](double at)
                {
                    Line(x.m_Origin, y.m_Start, at, x.m_Origin, y.m_End, at);
                    Line(x.m_Start, y.m_Origin, at, x.m_End, y.m_Origin, at);
                });
    glEnd();
}

} // namespace Morvane::DataModel::GUIWidgets
