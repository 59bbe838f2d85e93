#pragma once

// Integer pixel geometry of widgets and drawing surfaces (x grows to the right, y grows
// downwards), plus points, rectangles and sizes of doubles for sub-pixel layout and drawing. Plain
// values, copied by value; nothing here fails.

namespace Morvane::Core
{

class C2DVector;

class C2DPoint
{
public:
    C2DPoint() = default;
    C2DPoint(int x, int y) : m_X(x), m_Y(y) {}

    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    void SetX(int x) { m_X = x; }
    void SetY(int y) { m_Y = y; }

    bool operator==(const C2DPoint& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const C2DPoint& other) const { return !(*this == other); }
    C2DPoint& operator+=(const C2DVector& offset);

private:
    int m_X = 0;
    int m_Y = 0;
};

class C2DDoublePoint
{
public:
    C2DDoublePoint() = default;
    C2DDoublePoint(double x, double y) : m_X(x), m_Y(y) {}

    double GetX() const { return m_X; }
    double GetY() const { return m_Y; }
    void SetX(double x) { m_X = x; }
    void SetY(double y) { m_Y = y; }

    bool operator==(const C2DDoublePoint& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const C2DDoublePoint& other) const { return !(*this == other); }

private:
    double m_X = 0.0;
    double m_Y = 0.0;
};

// A rectangle of doubles for drawing-surface extents; what the four fields hold (a width and height,
// or the far corner) is said by the operation that answers it.
class C2DDoubleRectangle
{
public:
    C2DDoubleRectangle() = default;
    C2DDoubleRectangle(double x, double y, double width, double height)
        : m_X(x), m_Y(y), m_Width(width), m_Height(height)
    {
    }

    double GetX() const { return m_X; }
    double GetY() const { return m_Y; }
    double GetWidth() const { return m_Width; }
    double GetHeight() const { return m_Height; }
    void SetX(double x) { m_X = x; }
    void SetY(double y) { m_Y = y; }
    void SetWidth(double width) { m_Width = width; }
    void SetHeight(double height) { m_Height = height; }

    bool operator==(const C2DDoubleRectangle& other) const
    {
        return m_X == other.m_X && m_Y == other.m_Y && m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const C2DDoubleRectangle& other) const { return !(*this == other); }

private:
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Width = 0.0;
    double m_Height = 0.0;
};

class C2DDoubleSize
{
public:
    C2DDoubleSize() = default;
    C2DDoubleSize(double width, double height) : m_Width(width), m_Height(height) {}

    double GetWidth() const { return m_Width; }
    double GetHeight() const { return m_Height; }
    void SetWidth(double width) { m_Width = width; }
    void SetHeight(double height) { m_Height = height; }

    bool operator==(const C2DDoubleSize& other) const
    {
        return m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const C2DDoubleSize& other) const { return !(*this == other); }

private:
    double m_Width = 0.0;
    double m_Height = 0.0;
};

// An offset between two points.
class C2DVector
{
public:
    C2DVector() = default;
    C2DVector(int dx, int dy) : m_Dx(dx), m_Dy(dy) {}
    C2DVector(const C2DPoint& from, const C2DPoint& to)
        : m_Dx(to.GetX() - from.GetX()), m_Dy(to.GetY() - from.GetY())
    {
    }
    explicit C2DVector(const C2DPoint& point) : m_Dx(point.GetX()), m_Dy(point.GetY()) {}

    int GetDx() const { return m_Dx; }
    int GetDy() const { return m_Dy; }
    void SetDx(int dx) { m_Dx = dx; }
    void SetDy(int dy) { m_Dy = dy; }

    bool operator==(const C2DVector& other) const { return m_Dx == other.m_Dx && m_Dy == other.m_Dy; }
    bool operator!=(const C2DVector& other) const { return !(*this == other); }

    // Turns the offset around in place.
    C2DVector& Negate()
    {
        m_Dx = -m_Dx;
        m_Dy = -m_Dy;
        return *this;
    }

private:
    int m_Dx = 0;
    int m_Dy = 0;
};

inline C2DPoint& C2DPoint::operator+=(const C2DVector& offset)
{
    m_X += offset.GetDx();
    m_Y += offset.GetDy();
    return *this;
}

class C2DSize
{
public:
    C2DSize() = default;
    C2DSize(int width, int height) : m_Width(width), m_Height(height) {}

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }

    bool operator==(const C2DSize& other) const
    {
        return m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const C2DSize& other) const { return !(*this == other); }

private:
    int m_Width = 0;
    int m_Height = 0;
};

// Covers the pixels x <= px < x + width and y <= py < y + height; a width or height of 0 is empty.
class C2DRectangle
{
public:
    C2DRectangle() = default;
    C2DRectangle(int x, int y, int width, int height) : m_X(x), m_Y(y), m_Width(width), m_Height(height) {}
    C2DRectangle(const C2DPoint& topLeft, const C2DSize& size)
        : m_X(topLeft.GetX()), m_Y(topLeft.GetY()), m_Width(size.GetWidth()), m_Height(size.GetHeight())
    {
    }
    // Both corners are inside the rectangle.
    C2DRectangle(const C2DPoint& first, const C2DPoint& second)
        : m_X(first.GetX()), m_Y(first.GetY()), m_Width(second.GetX() - first.GetX() + 1),
          m_Height(second.GetY() - first.GetY() + 1)
    {
    }

    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetX(int x) { m_X = x; }
    void SetY(int y) { m_Y = y; }
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }

    C2DPoint GetPosition() const { return C2DPoint(m_X, m_Y); }
    C2DSize GetSize() const { return C2DSize(m_Width, m_Height); }
    void SetPosition(const C2DPoint& position)
    {
        m_X = position.GetX();
        m_Y = position.GetY();
    }
    void SetSize(const C2DSize& size)
    {
        m_Width = size.GetWidth();
        m_Height = size.GetHeight();
    }

    int GetRight() const { return m_X + m_Width; }
    int GetBottom() const { return m_Y + m_Height; }

    bool operator==(const C2DRectangle& other) const
    {
        return m_X == other.m_X && m_Y == other.m_Y && m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const C2DRectangle& other) const { return !(*this == other); }

    C2DRectangle& operator+=(const C2DVector& offset)
    {
        m_X += offset.GetDx();
        m_Y += offset.GetDy();
        return *this;
    }

    // Makes negative extents positive while covering the same pixels.
    C2DRectangle& Normalize()
    {
        if (m_Width < 0)
        {
            m_X += m_Width;
            m_Width = -m_Width;
        }
        if (m_Height < 0)
        {
            m_Y += m_Height;
            m_Height = -m_Height;
        }
        return *this;
    }

    // Disjoint rectangles give an empty rectangle placed at the larger corner coordinates.
    C2DRectangle GetIntersection(const C2DRectangle& other) const
    {
        const int x = Max(m_X, other.m_X);
        const int y = Max(m_Y, other.m_Y);
        return C2DRectangle(x, y, Max(0, Min(GetRight(), other.GetRight()) - x),
                            Max(0, Min(GetBottom(), other.GetBottom()) - y));
    }

    // Grows to the bounding box of both; an empty rectangle still contributes its position.
    C2DRectangle& Unite(const C2DRectangle& other)
    {
        const int right = Max(GetRight(), other.GetRight());
        const int bottom = Max(GetBottom(), other.GetBottom());
        m_X = Min(m_X, other.m_X);
        m_Y = Min(m_Y, other.m_Y);
        m_Width = Max(0, right - m_X);
        m_Height = Max(0, bottom - m_Y);
        return *this;
    }

    // Removes the part that cut covers, but only where what stays is still one rectangle: the cut
    // must span this rectangle's whole width (or height) and cover one of its edges.
    C2DRectangle& Subtract(const C2DRectangle& cut)
    {
        if (cut.m_X <= m_X && GetRight() <= cut.GetRight())
        {
            if (m_Y < cut.m_Y && cut.GetBottom() >= GetBottom() && cut.m_Y < GetBottom())
            {
                m_Height = cut.m_Y - m_Y;
            }
            else if (m_Y >= cut.m_Y && m_Y < cut.GetBottom())
            {
                m_Height -= cut.GetBottom() - m_Y;
                m_Y = cut.GetBottom();
            }
        }
        else if (cut.m_Y <= m_Y && GetBottom() <= cut.GetBottom())
        {
            if (m_X < cut.m_X && cut.GetRight() >= GetRight() && cut.m_X < GetRight())
            {
                m_Width = cut.m_X - m_X;
            }
            else if (m_X >= cut.m_X && m_X < cut.GetRight())
            {
                m_Width -= cut.GetRight() - m_X;
                m_X = cut.GetRight();
            }
        }
        m_Width = Max(0, m_Width);
        m_Height = Max(0, m_Height);
        return *this;
    }

    bool Contains(const C2DPoint& point) const
    {
        return m_X <= point.GetX() && point.GetX() < GetRight() && m_Y <= point.GetY() &&
               point.GetY() < GetBottom();
    }

private:
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }

    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
};

class C2DSegment
{
public:
    C2DSegment() = default;
    C2DSegment(const C2DPoint& first, const C2DPoint& second)
        : m_X1(first.GetX()), m_Y1(first.GetY()), m_X2(second.GetX()), m_Y2(second.GetY())
    {
    }

    C2DPoint GetFirst() const { return C2DPoint(m_X1, m_Y1); }
    C2DPoint GetSecond() const { return C2DPoint(m_X2, m_Y2); }
    void SetFirst(const C2DPoint& point)
    {
        m_X1 = point.GetX();
        m_Y1 = point.GetY();
    }
    void SetSecond(const C2DPoint& point)
    {
        m_X2 = point.GetX();
        m_Y2 = point.GetY();
    }

    C2DSegment& operator+=(const C2DVector& offset)
    {
        m_X1 += offset.GetDx();
        m_Y1 += offset.GetDy();
        m_X2 += offset.GetDx();
        m_Y2 += offset.GetDy();
        return *this;
    }

private:
    int m_X1 = 0;
    int m_Y1 = 0;
    int m_X2 = 0;
    int m_Y2 = 0;
};

class C2DCircle
{
public:
    C2DCircle() = default;
    C2DCircle(const C2DPoint& centre, int radius) : m_Centre(centre), m_Radius(radius) {}

    const C2DPoint& GetCentre() const { return m_Centre; }
    int GetRadius() const { return m_Radius; }
    void SetCentre(const C2DPoint& centre) { m_Centre = centre; }
    void SetRadius(int radius) { m_Radius = radius; }

    C2DCircle& operator+=(const C2DVector& offset)
    {
        m_Centre += offset;
        return *this;
    }

    C2DRectangle GetBoundingRectangle() const
    {
        return C2DRectangle(m_Centre.GetX() - m_Radius, m_Centre.GetY() - m_Radius, 2 * m_Radius,
                            2 * m_Radius);
    }

private:
    C2DPoint m_Centre;
    int m_Radius = 0;
};

} // namespace Morvane::Core
