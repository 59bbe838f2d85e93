/*
 * Checks pixel format lists and renders GL through OSMesa into a byte buffer that each context
 * owns. A format that passes the check supplies the depth size for a context; setting a view or
 * updating sizes the buffer, and making the context current hands that buffer to OSMesa. Flushing
 * finishes the drawing and copies the buffer into the cairo surface behind the view. The thread's
 * current pointer has to agree with OSMesa's own binding, so both change together. The settings
 * shared by the whole process decide which formats pass and record each attempt.
 */
#include "Platform/OpenGL/NSOpenGL.h"

#include "Platform/AppKit/DisplayPass.h"

#include <GL/osmesa.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace MvPlatform
{
namespace
{
const Class registeredFormat = NSOpenGLPixelFormat::class_();
const Class registeredContext = NSOpenGLContext::class_();

// The context current on this thread, as OSMesa's is.
thread_local NSOpenGLContext* current = nil;

// The header stores the context as a void pointer, so its users need no OSMesa header; this
// restores the type.
OSMesaContext Mesa(void* context)
{
    return static_cast<OSMesaContext>(context);
}

// A 32-bit store with its rows top-down, 4 bytes per pixel in the drawable's order.
struct TargetStore
{
    unsigned char* data;
    size_t bytesPerRow;
    int width;
    int height;
};

// Copies the bottom-up drawable into the store's pixel rectangle area (top-down, in store pixels),
// changing only the pixels inside clip: each takes the drawable pixel nearest its centre, opaque.
void CopyDrawable(const unsigned char* drawable, int drawableWidth, int drawableHeight,
                  const TargetStore& store, CGRect area, CGRect clip)
{
    const CGRect cut =
        CGRectIntersection(CGRectIntersection(area, clip),
                           CGRect{CGPoint{0, 0}, CGSize{CGFloat(store.width), CGFloat(store.height)}});
    if (CGRectIsEmpty(cut) || area.size.width <= 0 || area.size.height <= 0)
    {
        return;
    }
    // A pixel belongs to the cut when its centre does, with the left and top edges included and
    // the right and bottom ones not. A cut from 10.5 to 12.5 gives left 10 and right 12, so pixels
    // 10 and 11 are written. Cuts that share an edge therefore never write the same pixel twice.
    const int left = static_cast<int>(std::ceil(cut.origin.x - 0.5));
    const int right = static_cast<int>(std::ceil(cut.origin.x + cut.size.width - 0.5));
    const int top = static_cast<int>(std::ceil(cut.origin.y - 0.5));
    const int bottom = static_cast<int>(std::ceil(cut.origin.y + cut.size.height - 0.5));
    for (int y = std::max(top, 0); y < std::min(bottom, store.height); ++y)
    {
        // Distance from the top of the area, measured in drawable rows. For a drawable 100 high in
        // an area 200 high at 0, y = 0 gives 0.25 and so row 99, the top one in GL's order; y =
        // 199 gives 99.75 and row 0. The clamp keeps rounding at the edges inside the buffer.
        const double down = (y + 0.5 - area.origin.y) / area.size.height * drawableHeight;
        const int row =
            std::clamp(drawableHeight - 1 - static_cast<int>(std::floor(down)), 0, drawableHeight - 1);
        unsigned char* to = store.data + static_cast<size_t>(y) * store.bytesPerRow;
        for (int x = std::max(left, 0); x < std::min(right, store.width); ++x)
        {
            const double across = (x + 0.5 - area.origin.x) / area.size.width * drawableWidth;
            const int column = std::clamp(static_cast<int>(std::floor(across)), 0, drawableWidth - 1);
            const unsigned char* from = drawable + (static_cast<size_t>(row) * drawableWidth + column) * 4;
            unsigned char* pixel = to + static_cast<size_t>(x) * 4;
            pixel[0] = from[0];
            pixel[1] = from[1];
            pixel[2] = from[2];
            pixel[3] = 255;
        }
    }
}

// Rounds halves up for positive sizes, so 2.5 becomes 3. Anything that rounds below 1 becomes 1,
// which keeps the drawable from ever being empty.
GLsizei PointsToPixels(CGFloat points)
{
    const CGFloat rounded = std::round(points);
    return rounded >= 1 ? static_cast<GLsizei>(rounded) : 1;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSOpenGLPixelFormat, "NSOpenGLPixelFormat", NSObject::class_())

void NSOpenGLPixelFormat::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSOpenGLPixelFormat::Imp_initWithAttributes>(cls, "initWithAttributes:");
}

NSOpenGLPixelFormat*
NSOpenGLPixelFormat::Imp_initWithAttributes(const NSOpenGLPixelFormatAttribute* attributes)
{
    World::GLSettings& settings = World::GL();
    World::TriedPixelFormat tried;
    for (size_t i = 0; attributes != nullptr && attributes[i] != 0; ++i)
    {
        tried.attributes.push_back(attributes[i]);
    }
    // While GL is unavailable the loop is skipped, but the list is still recorded, as refused.
    bool accepted = settings.Available();
    uint32_t depth = 0;
    const std::vector<NSOpenGLPixelFormatAttribute>& list = tried.attributes;
    for (size_t i = 0; i < list.size() && accepted; ++i)
    {
        switch (list[i])
        {
            case NSOpenGLPFAAccelerated:
            case NSOpenGLPFADoubleBuffer:
            case NSOpenGLPFANoRecovery:
                break;
            case NSOpenGLPFADepthSize:
                // A value of 0 would end the list: the attribute has lost its value.
                accepted = i + 1 < list.size() && list[i + 1] <= MaxPixelFormatDepthSize;
                // Steps over the value so that it is not read as an attribute. The list 12, 24, 5,
                // 0 yields depth 24 and goes on at 5; in 12, 0 nothing follows the 12 and the
                // format is refused. If the depth is given twice, the last one counts.
                depth = accepted ? list[++i] : 0;
                break;
            case NSOpenGLPFASampleBuffers:
            case NSOpenGLPFASamples:
                // Asking for none at the end of the list ("SampleBuffers, 0") is the same as not asking.
                accepted = i + 1 == list.size() || settings.Multisample();
                // Skips the value unread. When the attribute was the last entry, this moves i past
                // the end and the loop stops.
                ++i;
                break;
            default:
                accepted = false;
                break;
        }
    }
    tried.accepted = accepted;
    // The list variable refers into tried, so the move must wait until the loop is done.
    settings.RecordPixelFormat(std::move(tried));
    if (!accepted)
    {
        release();
        return nil;
    }
    m_DepthSize = depth;
    return this;
}

MV_DEFINE_BUILTIN_CLASS(NSOpenGLContext, "NSOpenGLContext", NSObject::class_())

void NSOpenGLContext::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSOpenGLContext::Imp_initWithFormat_shareContext>(cls, "initWithFormat:shareContext:");
    AddBuiltinMethod<&NSOpenGLContext::Imp_makeCurrentContext>(cls, "makeCurrentContext");
    AddBuiltinMethod<&NSOpenGLContext::Imp_setView>(cls, "setView:");
    AddBuiltinMethod<&NSOpenGLContext::Imp_view>(cls, "view");
    AddBuiltinMethod<&NSOpenGLContext::Imp_update>(cls, "update");
    AddBuiltinMethod<&NSOpenGLContext::Imp_flushBuffer>(cls, "flushBuffer");
    AddBuiltinMethod<&NSOpenGLContext::Imp_clearDrawable>(cls, "clearDrawable");
}

NSOpenGLContext::~NSOpenGLContext()
{
    // Unbinds first, so that neither the thread's pointer nor OSMesa is left with a destroyed
    // context or its freed pixels.
    if (IsCurrent())
    {
        clearCurrentContext();
    }
    if (m_Mesa != nullptr)
    {
        OSMesaDestroyContext(Mesa(m_Mesa));
    }
}

NSOpenGLContext* NSOpenGLContext::Imp_initWithFormat_shareContext(NSOpenGLPixelFormat* format,
                                                                  NSOpenGLContext*)
{
    if (format != nil)
    {
        // The three arguments after the depth ask for no stencil buffer, no accumulation buffer
        // and no sharing.
        m_Mesa = OSMesaCreateContextExt(OSMESA_BGRA, static_cast<GLint>(format->DepthSize()), 0, 0, nullptr);
    }
    if (m_Mesa == nullptr)
    {
        release();
        return nil;
    }
    // One pixel of 4 bytes, matching the initial 1 x 1 size, so OSMesa has a buffer to bind before
    // any view is set.
    m_Pixels.assign(4, 0);
    return this;
}

bool NSOpenGLContext::IsCurrent() const
{
    return current == this;
}

void NSOpenGLContext::Imp_makeCurrentContext()
{
    // The pointer changes only if OSMesa accepts the binding; on failure the previous context
    // stays recorded as current.
    if (OSMesaMakeCurrent(Mesa(m_Mesa), m_Pixels.data(), GL_UNSIGNED_BYTE, m_Width, m_Height))
    {
        current = this;
    }
}

void NSOpenGLContext::clearCurrentContext()
{
    if (current != nil)
    {
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
        current = nil;
    }
}

NSOpenGLContext* NSOpenGLContext::currentContext()
{
    return current;
}

void NSOpenGLContext::Imp_setView(NSView* view)
{
    m_View = view;
    // Goes through the message rather than straight to Imp_update, so an overriding update is
    // honoured.
    update();
}

void NSOpenGLContext::Imp_update()
{
    if (m_View == nil)
    {
        Resize(1, 1);
        return;
    }
    const NSRect bounds = m_View->bounds();
    Resize(PointsToPixels(bounds.size.width), PointsToPixels(bounds.size.height));
}

void NSOpenGLContext::Resize(GLsizei width, GLsizei height)
{
    // An unchanged size keeps both the pixels and the binding, so repeated updates do not wipe the
    // drawing.
    if (width == m_Width && height == m_Height)
    {
        return;
    }
    // The size and the pixels must both be new before the rebinding below, which passes them to
    // OSMesa.
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // OSMesa keeps the buffer's address: the old one is gone, so a current context is bound anew.
    if (IsCurrent())
    {
        Imp_makeCurrentContext();
    }
}

void NSOpenGLContext::Imp_clearDrawable()
{
    m_View = nil;
    Resize(1, 1);
}

void NSOpenGLContext::Imp_flushBuffer()
{
    // glFinish acts on whichever context is current, so it is called only when that is this one.
    // Otherwise the pixels are copied as they stand.
    if (IsCurrent())
    {
        glFinish();
    }
    NSViewBackingArea area;
    if (m_View == nil || !NSViewGetBackingArea(m_View, &area) || area.store == nullptr)
    {
        return;
    }
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may work from stale contents.
    cairo_surface_flush(area.store);
    const TargetStore store{cairo_image_surface_get_data(area.store),
                            static_cast<size_t>(cairo_image_surface_get_stride(area.store)),
                            cairo_image_surface_get_width(area.store),
                            cairo_image_surface_get_height(area.store)};
    if (store.data == nullptr)
    {
        return;
    }
    CopyDrawable(m_Pixels.data(), m_Width, m_Height, store, area.bounds, area.visible);
    cairo_surface_mark_dirty(area.store);
}

void World::GLSettings::Reset()
{
    m_Multisample = false;
    m_Available = true;
    m_Tried.clear();
}

World::GLSettings& World::GL()
{
    // Being local, the settings are constructed on first use, even when another static initialiser
    // asks for them. The second static registers the reset exactly once.
    static GLSettings settings;
    static const bool hooked = []
    {
        World::OnReset([] { settings.Reset(); });
        return true;
    }();
    (void)hooked;
    return settings;
}

namespace
{
// The reset is registered when the library loads, before any test changes the settings.
const bool glHooked = (World::GL(), true);
} // namespace

} // namespace MvPlatform
