/*
 * Keeps the current drawing context and a stack of saved ones, and draws images and filled
 * rectangles into the Core Graphics port that the current one wraps. Image drawing and NSRectFill
 * look the context up themselves and do nothing when none is set. An image draws from its first
 * bitmap representation through cairo, or without one from its CGImage. Saves and restores have to
 * balance, as each pairs a stack entry with the port's own graphics state. The fill colour belongs
 * to the context object and is not part of what is saved.
 */
#include "Platform/AppKit/NSGraphicsContext.h"

#include "Platform/AppKit/NSBitmapImageRep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MvPlatform
{
namespace
{
const Class registeredImage = NSImage::class_();
const Class registeredContext = NSGraphicsContext::class_();

// Each pointer that is not nil owns one reference. The stack can hold nil, which stands for a save
// made without a current context.
struct DrawingState
{
    NSGraphicsContext* current = nil;
    std::vector<NSGraphicsContext*> saved;
};

void Assign(NSGraphicsContext*& field, NSGraphicsContext* context)
{
    // Retaining first means that assigning the context already held cannot free it.
    if (context != nil)
    {
        context->retain();
    }
    if (field != nil)
    {
        field->release();
    }
    field = context;
}

DrawingState& State()
{
    static DrawingState state;
    static const bool hooked = [] {
        World::OnReset([] {
            DrawingState& reset = State();
            Assign(reset.current, nil);
            for (NSGraphicsContext* context : reset.saved)
            {
                if (context != nil)
                {
                    context->release();
                }
            }
            reset.saved.clear();
        });
        return true;
    }();
    (void)hooked;
    return state;
}

// One premultiplied ARGB pixel of the colour, as an image that CGContextDrawImage stretches.
CGImageRef SolidImage(NSColor* color)
{
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Alpha first in little-endian order lets a pixel be written as one 32-bit word, 0xAARRGGBB.
    // The null data pointer leaves the memory to Core Graphics.
    CGContextRef pixel = CGBitmapContextCreate(nullptr, 1, 1, 8, 0, space, kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little);
    CGColorSpaceRelease(space);
    if (pixel == nullptr)
    {
        return nullptr;
    }
    auto byte = [](double value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    const double alpha = std::clamp(color->alphaComponent(), 0.0, 1.0);
    // The components are multiplied by alpha because the format is premultiplied. Pure red at
    // alpha 0.5 gives 127.5, rounded to 128, for both alpha and red: 0x80800000.
    const uint32_t word = byte(alpha) << 24 | byte(color->redComponent() * alpha) << 16 |
                          byte(color->greenComponent() * alpha) << 8 | byte(color->blueComponent() * alpha);
    *static_cast<uint32_t*>(CGBitmapContextGetData(pixel)) = word;
    // The image keeps its own view of the pixel, so the context can go. The caller owns the image
    // and must release it.
    CGImageRef image = CGBitmapContextCreateImage(pixel);
    CGContextRelease(pixel);
    return image;
}
} // namespace

const NSRect NSZeroRect{};

MV_DEFINE_BUILTIN_CLASS(NSImage, "NSImage", NSObject::class_())

void NSImage::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSImage::Imp_initWithCGImage_size>(cls, "initWithCGImage:size:");
    AddBuiltinMethod<&NSImage::Imp_size>(cls, "size");
    AddBuiltinMethod<&NSImage::Imp_addRepresentation>(cls, "addRepresentation:");
    AddBuiltinMethod<&NSImage::Imp_drawAtPoint>(cls, "drawAtPoint:fromRect:operation:fraction:");
}

NSImage::~NSImage()
{
    if (m_Image != nullptr)
    {
        CGImageRelease(m_Image);
    }
    for (NSBitmapImageRep* rep : m_Representations)
    {
        rep->release();
    }
}

NSSize NSImage::Imp_size()
{
    // A size of zero in both directions means it was left to the representation; one non-zero side
    // is enough to keep the stored size.
    if ((m_Size.width == 0 && m_Size.height == 0) && !m_Representations.empty())
    {
        return m_Representations.front()->size();
    }
    return m_Size;
}

void NSImage::Imp_addRepresentation(NSBitmapImageRep* rep)
{
    // A representation already in the list is ignored, which keeps one reference per entry to
    // match the destructor's single release.
    if (rep != nil &&
        std::find(m_Representations.begin(), m_Representations.end(), rep) == m_Representations.end())
    {
        rep->retain();
        m_Representations.push_back(rep);
    }
}

void NSImage::Imp_drawAtPoint(NSPoint point, NSRect from, NSCompositingOperation operation, CGFloat fraction)
{
    NSGraphicsContext* current = NSGraphicsContext::currentContext();
    if (current == nil)
    {
        return;
    }
    auto* port = static_cast<CGContextRef>(current->graphicsPort());
    const NSSize size = Imp_size();
    // A source rectangle with zero width and height stands for the whole image. If just one side
    // is zero, the part is empty and nothing is drawn.
    const bool whole = from.size.width == 0 && from.size.height == 0;
    const NSRect part = whole ? NSRect{NSPoint{0, 0}, size} : CGRectStandardize(from);
    if (port == nullptr || CGRectIsEmpty(part) || size.width <= 0 || size.height <= 0)
    {
        return;
    }
    if (m_Representations.empty())
    {
        // A CGImage-backed image: the whole image, opaque, over what is there.
        if (m_Image != nullptr && whole)
        {
            CGContextDrawImage(port, NSRect{point, size}, m_Image);
        }
        return;
    }
    cairo_surface_t* source = m_Representations.front()->Surface();
    if (source == nullptr)
    {
        return;
    }
    // Drawing still pending on the representation must reach its pixels before they are read as a
    // pattern.
    cairo_surface_flush(source);
    cairo_surface_t* target = cairo_quartz_surface_create_for_cg_context(port, 0, 0);
    if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS)
    {
        cairo_t* cr = cairo_create(target);
        // User space to the representation's pixels: image points run bottom-left, pixels top-down.
        const double kx = cairo_image_surface_get_width(source) / size.width;
        const double ky = cairo_image_surface_get_height(source) / size.height;
        cairo_matrix_t toImage;
        // A pattern matrix maps user space to the source, not the other way round. Take a 10 by 10
        // point image of 20 by 20 pixels, drawn whole at (5, 5): both scales are 2, user point (5,
        // 5) maps to pixel position (0, 20) at the bottom, and (5, 15) maps to (0, 0) at the top.
        cairo_matrix_init(&toImage, kx, 0, 0, -ky, kx * (part.origin.x - point.x),
                          ky * (size.height - part.origin.y + point.y));
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
        cairo_pattern_set_matrix(pattern, &toImage);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
        // Painting fills the entire clip, so without this rectangle the clear and copy operators
        // would also wipe what lies around the image.
        cairo_rectangle(cr, point.x, point.y, part.size.width, part.size.height);
        cairo_clip(cr);
        // Operations other than clear and copy are drawn as source-over.
        cairo_set_operator(cr, operation == NSCompositeClear  ? CAIRO_OPERATOR_CLEAR
                               : operation == NSCompositeCopy ? CAIRO_OPERATOR_SOURCE
                                                              : CAIRO_OPERATOR_OVER);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, std::clamp(fraction, 0.0, 1.0));
        cairo_pattern_destroy(pattern);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(target);
}

NSImage* NSImage::Imp_initWithCGImage_size(CGImageRef image, NSSize size)
{
    // CFRetain does not accept null, hence the test. An image may start without a CGImage and get
    // representations later.
    if (image != nullptr)
    {
        CFRetain(image);
    }
    m_Image = image;
    m_Size = size;
    return this;
}

MV_DEFINE_BUILTIN_CLASS(NSGraphicsContext, "NSGraphicsContext", NSObject::class_())

void NSGraphicsContext::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSGraphicsContext::Imp_graphicsPort>(cls, "graphicsPort");
    AddBuiltinMethod<&NSGraphicsContext::Imp_isFlipped>(cls, "isFlipped");
}

NSGraphicsContext::~NSGraphicsContext()
{
    if (m_Fill != nil)
    {
        m_Fill->release();
    }
    if (m_Port != nullptr)
    {
        CGContextRelease(m_Port);
    }
}

NSGraphicsContext* NSGraphicsContext::graphicsContextWithGraphicsPort_flipped(void* port, BOOL flipped)
{
    if (port == nullptr)
    {
        return nil;
    }
    NSGraphicsContext* context = static_cast<NSGraphicsContext*>(alloc()->init());
    // The wrapper holds its own reference to the port until its destructor, so the caller may
    // release its own earlier.
    context->m_Port = CGContextRetain(static_cast<CGContextRef>(port));
    context->m_Flipped = flipped ? YES : NO;
    context->autorelease();
    return context;
}

NSGraphicsContext* NSGraphicsContext::currentContext()
{
    return State().current;
}

void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context)
{
    Assign(State().current, context);
}

void NSGraphicsContext::saveGraphicsState()
{
    DrawingState& state = State();
    // Starting from nil makes Assign a plain retain, and that reference passes to the stack. Nil
    // is pushed as well, so that each save has an entry for its restore.
    NSGraphicsContext* kept = nil;
    Assign(kept, state.current);
    state.saved.push_back(kept);
    if (state.current != nil)
    {
        CGContextSaveGState(state.current->m_Port);
    }
}

void NSGraphicsContext::restoreGraphicsState()
{
    DrawingState& state = State();
    // A restore without a matching save leaves the current context as it is.
    if (state.saved.empty())
    {
        return;
    }
    NSGraphicsContext* kept = state.saved.back();
    state.saved.pop_back();
    // The state is restored on the saved context, not the current one, because the code in between
    // may have switched contexts.
    if (kept != nil)
    {
        CGContextRestoreGState(kept->m_Port);
    }
    Assign(state.current, kept);
    // The stack's reference is dropped after Assign has taken its own, so the context stays alive
    // throughout.
    if (kept != nil)
    {
        kept->release();
    }
}

void NSGraphicsContext::SetFill(NSColor* color)
{
    if (color != nil)
    {
        color->retain();
    }
    if (m_Fill != nil)
    {
        m_Fill->release();
    }
    m_Fill = color;
}

void NSRectFill(NSRect rect)
{
    NSGraphicsContext* context = NSGraphicsContext::currentContext();
    NSColor* fill = context != nil ? context->Fill() : nil;
    if (fill == nil || rect.size.width <= 0 || rect.size.height <= 0)
    {
        return;
    }
    CGContextRef port = static_cast<CGContextRef>(context->graphicsPort());
    NSImage* pattern = fill->patternImage();
    if (pattern == nil)
    {
        CGImageRef solid = SolidImage(fill);
        if (solid != nullptr)
        {
            CGContextDrawImage(port, rect, solid);
            CGImageRelease(solid);
        }
        return;
    }
    const NSSize tile = pattern->size();
    if (pattern->CGImage() == nullptr || tile.width <= 0 || tile.height <= 0)
    {
        return;
    }
    // Tiles start at the user-space origin, as the platform's pattern phase does by default.
    CGContextSaveGState(port);
    // Whole tiles are drawn, so those at the edges reach past the rectangle and the clip cuts them
    // off. The save and restore around the loops lift the clip again.
    CGContextClipToRect(port, rect);
    // Rounds down to a tile boundary at or below the rectangle. With tiles 8 high and an origin at
    // 20, floor(2.5) * 8 starts the rows at 16, and the clip hides the first 4 points. An origin
    // at -3 starts at -8, where truncation would give 0 and leave a gap.
    for (double y = std::floor(rect.origin.y / tile.height) * tile.height; y < rect.origin.y + rect.size.height;
         y += tile.height)
    {
        for (double x = std::floor(rect.origin.x / tile.width) * tile.width; x < rect.origin.x + rect.size.width;
             x += tile.width)
        {
            CGContextDrawImage(port, NSMakeRect(x, y, tile.width, tile.height), pattern->CGImage());
        }
    }
    CGContextRestoreGState(port);
}

} // namespace MvPlatform
