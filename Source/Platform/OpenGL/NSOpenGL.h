#pragma once

// Stand-in of AppKit's OpenGL pixel formats and contexts, over Mesa's OSMesa: real fixed-function GL
// rendered in software into a buffer the context owns, with no device or display. A pixel format only
// checks its attribute list (World::GL() decides whether sample buffers and any format at all are
// available, and records every list tried). A context renders into a drawable of its view's size in
// points (1 x 1 without a view, so that it can be made current before any view), and flushBuffer
// copies that drawable into the view's area of its window's backing store. Shared contexts are not
// imitated: the share argument is ignored. Both are built-in classes of the object runtime. Main
// thread; a context is current on the thread that made it current.

#include "Platform/AppKit/AppKit.h"

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace MvPlatform
{

typedef uint32_t NSOpenGLPixelFormatAttribute;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFADoubleBuffer = 5;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFADepthSize = 12;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFASampleBuffers = 55;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFASamples = 56;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFANoRecovery = 72;
constexpr NSOpenGLPixelFormatAttribute NSOpenGLPFAAccelerated = 73;

// The deepest depth buffer a format may ask for, in bits.
constexpr uint32_t MaxPixelFormatDepthSize = 32;

class MV_PLATFORM_API NSOpenGLPixelFormat : public NSObject
{
    MV_BUILTIN_CLASS(NSOpenGLPixelFormat)

public:
    // The list ends with 0. Accepts Accelerated, DoubleBuffer and NoRecovery, DepthSize up to 32, and
    // SampleBuffers and Samples only while World::GL() allows multisampling (which is then accepted
    // and not rendered); any other attribute, or any list while GL is unavailable, answers nil (the
    // receiver released). A null list is an empty one.
    NSOpenGLPixelFormat* initWithAttributes(const NSOpenGLPixelFormatAttribute* attributes)
    {
        return objc_msgSend<NSOpenGLPixelFormat*>(this, MV_SEL("initWithAttributes:"), attributes);
    }

    // The stand-in's own: the depth buffer asked for, in bits (0 for none).
    uint32_t DepthSize() const { return m_DepthSize; }

private:
    NSOpenGLPixelFormat() = default;

    NSOpenGLPixelFormat* Imp_initWithAttributes(const NSOpenGLPixelFormatAttribute* attributes);

    uint32_t m_DepthSize = 0;
};

class MV_PLATFORM_API NSOpenGLContext : public NSObject
{
    MV_BUILTIN_CLASS(NSOpenGLContext)

public:
    // A BGRA context with the format's depth buffer; nil (the receiver released) for a nil format or
    // when OSMesa makes no context. The format is not retained.
    NSOpenGLContext* initWithFormat_shareContext(NSOpenGLPixelFormat* format, NSOpenGLContext* share)
    {
        return objc_msgSend<NSOpenGLContext*>(this, MV_SEL("initWithFormat:shareContext:"), format, share);
    }

    // Makes the context current on the calling thread, bound to its drawable.
    void makeCurrentContext() { objc_msgSend<void>(this, MV_SEL("makeCurrentContext")); }
    // Leaves the calling thread without a current context.
    static void clearCurrentContext();
    // The calling thread's current context, borrowed; nil when there is none.
    static NSOpenGLContext* currentContext();

    // Attaches the context to the view (not retained: the view's owner detaches it with clearDrawable
    // before the view goes) and sizes the drawable to it.
    void setView(NSView* view) { objc_msgSend<void>(this, MV_SEL("setView:"), view); }
    // Borrowed; nil when detached.
    NSView* view() { return objc_msgSend<NSView*>(this, MV_SEL("view")); }
    // Sizes the drawable to the view's bounds in points, rounded (at least 1 x 1); 1 x 1 without a
    // view. The pixels of a drawable that changes size are undefined until the next drawing.
    void update() { objc_msgSend<void>(this, MV_SEL("update")); }
    // Finishes the context's drawing and copies the drawable into the view's area of its window's
    // backing store: GL's bottom-up rows become the store's top-down ones, each store pixel takes the
    // drawable pixel nearest its centre (so at a backing scale of 2 a drawable point covers 2 x 2
    // pixels), every copied pixel is opaque, and nothing outside the view's visible rectangle
    // changes. Does nothing without a view in a window.
    void flushBuffer() { objc_msgSend<void>(this, MV_SEL("flushBuffer")); }
    // Detaches the view; the drawable goes back to 1 x 1.
    void clearDrawable() { objc_msgSend<void>(this, MV_SEL("clearDrawable")); }

    // The stand-in's own: the drawable's size in pixels, and its pixels, bottom row first, 4 bytes per
    // pixel in the order blue, green, red, alpha.
    GLsizei DrawableWidth() const { return m_Width; }
    GLsizei DrawableHeight() const { return m_Height; }
    const std::vector<unsigned char>& DrawablePixels() const { return m_Pixels; }

private:
    NSOpenGLContext() = default;
    ~NSOpenGLContext() override;

    NSOpenGLContext* Imp_initWithFormat_shareContext(NSOpenGLPixelFormat* format, NSOpenGLContext* share);
    void Imp_makeCurrentContext();
    void Imp_setView(NSView* view);
    NSView* Imp_view() { return m_View; }
    void Imp_update();
    void Imp_flushBuffer();
    void Imp_clearDrawable();

    // Gives the drawable a new size and binds it again when the context is current.
    void Resize(GLsizei width, GLsizei height);
    bool IsCurrent() const;

    void* m_Mesa = nullptr;
    NSView* m_View = nil;
    GLsizei m_Width = 1;
    GLsizei m_Height = 1;
    std::vector<unsigned char> m_Pixels;
};

namespace World
{

// One attribute list given to initWithAttributes:, up to its 0, and whether a format came of it.
struct TriedPixelFormat
{
    std::vector<NSOpenGLPixelFormatAttribute> attributes;
    bool accepted = false;
};

// What the machine offers for OpenGL. By default GL is available and sample buffers are refused, as
// on a renderer without multisampling. A reset restores that and empties the record.
class MV_PLATFORM_API GLSettings
{
public:
    void SetMultisample(bool multisample) { m_Multisample = multisample; }
    bool Multisample() const { return m_Multisample; }
    // Unavailable: every pixel format is nil, so no context can be made.
    void SetAvailable(bool available) { m_Available = available; }
    bool Available() const { return m_Available; }

    // Every list tried since the reset, in order.
    const std::vector<TriedPixelFormat>& TriedPixelFormats() const { return m_Tried; }
    void RecordPixelFormat(TriedPixelFormat tried) { m_Tried.push_back(std::move(tried)); }

    void Reset();

private:
    bool m_Multisample = false;
    bool m_Available = true;
    std::vector<TriedPixelFormat> m_Tried;
};

MV_PLATFORM_API GLSettings& GL();

} // namespace World

} // namespace MvPlatform
