/*
 * Drawing calls are passed on to an inner surface made from the target bitmap, so pixels and
 * record come from the same calls. Settings, path and source are handed out as proxies that note a
 * value in the owner before forwarding it: pen values go to m_State, path points to m_Current. A
 * stroke or fill copies both into a new entry of m_Shapes. The path lasts until Clear, while the
 * pen values follow SaveState and RestoreState, so a graphic has to set its pen before it strokes
 * or fills.
 */
#pragma once

// A draw surface that draws into a 32-bit bitmap through the bitmap's own surface and records, for
// each stroke and fill, the source colour set at the time, the line width, the antialias mode and
// the path's points as the graphic gave them (in its drawing units, before the transform), and the
// texts written, in order. Tests of plots read pixels from the bitmap and the order and shape of what
// was drawn from the record.

#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// One stroke or fill. Moves, line ends and rectangles sit in separate lists, each in call order,
// so the order between a move and a line is not kept. MoveTo(0, 0), LineTo(10, 0), LineTo(10, 5)
// gives one move and two lines.
struct CDrawnShape
{
    bool filled = false;
    // 0xAARRGGBB, not premultiplied.
    std::uint32_t color = 0;
    double lineWidth = 0.0;
    // The Graphics::AntialiasMode last set, as a number.
    int antialias = 0;
    std::vector<Core::C2DDoublePoint> moves;
    std::vector<Core::C2DDoublePoint> lines;
    std::vector<Core::C2DDoubleRectangle> rectangles;
    // True once Close was called anywhere in the path; with several subpaths it does not tell
    // which one was closed.
    bool closed = false;
};

class CRecordingDrawSurface : public Graphics::IDrawSurface
{
public:
    // The inner surface is owned here. The three proxies just keep a reference to this object and
    // look the inner surface up at each call.
    explicit CRecordingDrawSurface(Graphics::IBitmap& target)
        : m_Inner(target.CreateDrawSurface(nullptr)), m_Settings(*this), m_Path(*this), m_Source(*this)
    {
    }

    std::vector<CDrawnShape> m_Shapes;
    std::vector<std::string> m_Texts;

    // The answer comes from the inner surface, so calls made through an interface got here bypass
    // the record.
    void* GetInterface(const char* interfaceId) override { return m_Inner->GetInterface(interfaceId); }
    const void* GetInterface(const char* interfaceId) const override
    {
        // The pointer gives a non-const surface even in a const method; the cast picks the const
        // overload.
        return static_cast<const Graphics::IDrawSurface&>(*m_Inner).GetInterface(interfaceId);
    }
    Graphics::IDrawSettings& GetSettings() override { return m_Settings; }
    Graphics::IDrawPath& GetPath() override { return m_Path; }
    Graphics::IDrawPatternSelect& GetSource() override { return m_Source; }
    // Mask, transform, clipping, font and patterns are the inner surface's own objects: what is
    // set on them takes effect in the bitmap but leaves no trace in the record.
    Graphics::IDrawPatternSelect& GetMask() override { return m_Inner->GetMask(); }
    Graphics::IDrawTransform& GetTransform() override { return m_Inner->GetTransform(); }
    Graphics::IDrawClipping& GetClipping() override { return m_Inner->GetClipping(); }
    Graphics::IDrawFont& GetFont() override { return m_Inner->GetFont(); }
    Graphics::IDrawPatternFactory& GetPatterns() override { return m_Inner->GetPatterns(); }
    void Paint() override { m_Inner->Paint(); }
    void PaintWithAlpha(double alpha) override { m_Inner->PaintWithAlpha(alpha); }
    void PaintWithMask() override { m_Inner->PaintWithMask(); }
    void StrokePath() override
    {
        Record(false);
        m_Inner->StrokePath();
    }
    void FillPath() override
    {
        Record(true);
        m_Inner->FillPath();
    }
    void ClipWithPath() override { m_Inner->ClipWithPath(); }
    void WriteText(const char* text) override
    {
        // The text must not be null, since a std::string is built from it.
        m_Texts.emplace_back(text);
        m_Inner->WriteText(text);
    }
    void SaveState() override
    {
        // Saved in step with the inner surface, so that a colour or width set inside a save and
        // restore pair does not leak into later shapes. The path is not part of it.
        m_Saved.push_back(m_State);
        m_Inner->SaveState();
    }
    void RestoreState() override
    {
        // A restore without a matching save leaves the recorded state as it is, and is still
        // passed on.
        if (!m_Saved.empty())
        {
            m_State = m_Saved.back();
            m_Saved.pop_back();
        }
        m_Inner->RestoreState();
    }
    void PushGroup() override { m_Inner->PushGroup(); }
    Graphics::IDrawPattern* PopGroup() override { return m_Inner->PopGroup(); }
    void ShowPage() override { m_Inner->ShowPage(); }
    void Flush() override { m_Inner->Flush(); }
    void MarkDirty() override { m_Inner->MarkDirty(); }
    Core::C2DDoublePoint GetDeviceScale() override { return m_Inner->GetDeviceScale(); }

private:
    // The pen as a shape would record it now. The starting values, opaque black and a width of 2,
    // stand for a graphic that sets nothing itself.
    struct State
    {
        std::uint32_t color = 0xFF000000U;
        double lineWidth = 2.0;
        int antialias = 0;
    };

    // Turns a component from 0 to 1 into a byte at its place in the colour: 0.5 gives 127.5,
    // rounded to 128, and with shift 8 that is 0x8000. A component above 1 would spill into the
    // neighbouring channel.
    static std::uint32_t Channel(double component, int shift)
    {
        return static_cast<std::uint32_t>(std::lround(component * 255.0)) << shift;
    }

    void Record(bool filled)
    {
        // A copy, with m_Current left in place: filling and then stroking without a Clear between
        // them records two shapes with the same points.
        CDrawnShape shape = m_Current;
        shape.filled = filled;
        shape.color = m_State.color;
        shape.lineWidth = m_State.lineWidth;
        shape.antialias = m_State.antialias;
        m_Shapes.push_back(shape);
    }

    class CSettings : public Graphics::IDrawSettings
    {
    public:
        explicit CSettings(CRecordingDrawSurface& owner) : m_Owner(owner) {}
        void SetAntialias(Graphics::AntialiasMode mode) override
        {
            m_Owner.m_State.antialias = mode;
            Inner().SetAntialias(mode);
        }
        void SetCompositingOperator(Graphics::CompositingOperator compositingOperator) override
        {
            Inner().SetCompositingOperator(compositingOperator);
        }
        void SetFillRule(Graphics::FillRule rule) override { Inner().SetFillRule(rule); }
        void SetTolerance(double tolerance) override { Inner().SetTolerance(tolerance); }
        void SetLineWidth(double width) override
        {
            m_Owner.m_State.lineWidth = width;
            Inner().SetLineWidth(width);
        }
        void SetLineCap(Graphics::LineCap cap) override { Inner().SetLineCap(cap); }
        void SetLineJoin(Graphics::LineJoin join) override { Inner().SetLineJoin(join); }
        void SetDash(const double* dashes, int count, double offset) override
        {
            Inner().SetDash(dashes, count, offset);
        }

    private:
        Graphics::IDrawSettings& Inner() { return m_Owner.m_Inner->GetSettings(); }
        CRecordingDrawSurface& m_Owner;
    };

    class CPath : public Graphics::IDrawPath
    {
    public:
        explicit CPath(CRecordingDrawSurface& owner) : m_Owner(owner) {}
        void MoveTo(double x, double y) override
        {
            m_Owner.m_Current.moves.emplace_back(x, y);
            Inner().MoveTo(x, y);
        }
        void LineTo(double x, double y) override
        {
            m_Owner.m_Current.lines.emplace_back(x, y);
            Inner().LineTo(x, y);
        }
        void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override
        {
            // Curves and arcs reach the bitmap but add no points to the shape.
            Inner().CurveTo(x1, y1, x2, y2, x3, y3);
        }
        void Arc(double xc, double yc, double radius, double angle1, double angle2) override
        {
            Inner().Arc(xc, yc, radius, angle1, angle2);
        }
        void ArcNegative(double xc, double yc, double radius, double angle1, double angle2) override
        {
            Inner().ArcNegative(xc, yc, radius, angle1, angle2);
        }
        void Rectangle(double x, double y, double width, double height) override
        {
            m_Owner.m_Current.rectangles.emplace_back(x, y, width, height);
            Inner().Rectangle(x, y, width, height);
        }
        // Relative steps are not recorded either, so a path built from them shows up with empty
        // lists.
        void RelMoveTo(double dx, double dy) override { Inner().RelMoveTo(dx, dy); }
        void RelLineTo(double dx, double dy) override { Inner().RelLineTo(dx, dy); }
        void RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) override
        {
            Inner().RelCurveTo(dx1, dy1, dx2, dy2, dx3, dy3);
        }
        // Text added to the path does not appear in m_Texts, which holds what WriteText was given.
        void Text(const char* text) override { Inner().Text(text); }
        void NewSubPath() override { Inner().NewSubPath(); }
        void Close() override
        {
            m_Owner.m_Current.closed = true;
            Inner().Close();
        }
        void Clear() override
        {
            // Starts the next shape with empty lists and closed false.
            m_Owner.m_Current = CDrawnShape();
            Inner().Clear();
        }
        Core::C2DDoubleRectangle GetExtents() override { return Inner().GetExtents(); }

    private:
        Graphics::IDrawPath& Inner() { return m_Owner.m_Inner->GetPath(); }
        CRecordingDrawSurface& m_Owner;
    };

    class CSource : public Graphics::IDrawPatternSelect
    {
    public:
        explicit CSource(CRecordingDrawSurface& owner) : m_Owner(owner) {}
        void SetRGB(double r, double g, double b) override
        {
            m_Owner.m_State.color = 0xFF000000U | Channel(r, 16) | Channel(g, 8) | Channel(b, 0);
            m_Owner.m_Inner->GetSource().SetRGB(r, g, b);
        }
        void SetRGBA(double r, double g, double b, double a) override
        {
            // Alpha goes in the top byte and the colours stay unmultiplied: (1, 0, 0, 0.5) is
            // recorded as 0x80FF0000.
            m_Owner.m_State.color = Channel(a, 24) | Channel(r, 16) | Channel(g, 8) | Channel(b, 0);
            m_Owner.m_Inner->GetSource().SetRGBA(r, g, b, a);
        }
        void SetBitmap(const Graphics::IBitmap& bitmap, double x, double y, Graphics::PatternExtend extend,
                       Graphics::PatternFilter filter) override
        {
            // The recorded colour stays that of the last SetRGB or SetRGBA, so a shape filled from
            // a bitmap still carries it.
            m_Owner.m_Inner->GetSource().SetBitmap(bitmap, x, y, extend, filter);
        }

    private:
        CRecordingDrawSurface& m_Owner;
    };

    std::unique_ptr<Graphics::IDrawSurface> m_Inner;
    CSettings m_Settings;
    CPath m_Path;
    CSource m_Source;
    State m_State;
    std::vector<State> m_Saved;
    // The path being built. Its colour, width and antialias fields keep their defaults here;
    // Record fills them in on the copy.
    CDrawnShape m_Current;
};

} // namespace Morvane::Tests
