#pragma once

// Stand-in of AppKit's drawing state over CoreGraphics contexts: the current graphics context (main
// thread), its save and restore stack, and the fill that NSColor's setFill chooses and NSRectFill
// paints, solid or tiled from a pattern image. Also the minimal NSImage that pattern colours hold
// and that draws cached view displays (bitmap representations).

#include "Platform/AppKit/NSColor.h"
#include "Platform/CoreGraphics/CoreGraphics.h"

#include <vector>

namespace MvPlatform
{

class NSBitmapImageRep;

typedef NSUInteger NSCompositingOperation;
constexpr NSCompositingOperation NSCompositeClear = 0;
constexpr NSCompositingOperation NSCompositeCopy = 1;
constexpr NSCompositingOperation NSCompositeSourceOver = 2;

MV_PLATFORM_API extern const NSRect NSZeroRect;

// An image over a CGImage, which it retains, or over bitmap representations (retained, the first
// one drawn); a CGImage is drawn at its pixel size in points, a representation at its size.
class MV_PLATFORM_API NSImage : public NSObject
{
    MV_BUILTIN_CLASS(NSImage)

public:
    NSImage* initWithCGImage_size(CGImageRef image, NSSize size)
    {
        return objc_msgSend<NSImage*>(this, MV_SEL("initWithCGImage:size:"), image, size);
    }
    // The size given, else the first representation's.
    NSSize size() { return objc_msgSend<NSSize>(this, MV_SEL("size")); }
    void addRepresentation(NSBitmapImageRep* rep)
    {
        objc_msgSend<void>(this, MV_SEL("addRepresentation:"), rep);
    }
    // Draws the part fromRect (image points, bottom-left; NSZeroRect for all of it) with its
    // bottom-left corner at the point of the current context's user space, its top row at the
    // high y, as the platform does whatever the context's flipping: in a flipped context the image
    // shows upside down. Clear, copy and source-over (any other operation draws as source-over),
    // with the fraction as opacity. Nothing without a current context.
    void drawAtPoint_fromRect_operation_fraction(NSPoint point, NSRect from, NSCompositingOperation operation,
                                                 CGFloat fraction)
    {
        objc_msgSend<void>(this, MV_SEL("drawAtPoint:fromRect:operation:fraction:"), point, from, operation,
                           fraction);
    }
    // Borrowed.
    CGImageRef CGImage() const { return m_Image; }

private:
    NSImage() = default;
    ~NSImage() override;
    NSImage* Imp_initWithCGImage_size(CGImageRef image, NSSize size);
    NSSize Imp_size();
    void Imp_addRepresentation(NSBitmapImageRep* rep);
    void Imp_drawAtPoint(NSPoint point, NSRect from, NSCompositingOperation operation, CGFloat fraction);

    CGImageRef m_Image = nullptr;
    NSSize m_Size{};
    std::vector<NSBitmapImageRep*> m_Representations;
};

class MV_PLATFORM_API NSGraphicsContext : public NSObject
{
    MV_BUILTIN_CLASS(NSGraphicsContext)

public:
    // Autoreleased; retains the port.
    static NSGraphicsContext* graphicsContextWithGraphicsPort_flipped(void* port, BOOL flipped);
    // Nil when none is set.
    static NSGraphicsContext* currentContext();
    static void setCurrentContext(NSGraphicsContext* context);
    // Save and restore the current context and its fill.
    static void saveGraphicsState();
    static void restoreGraphicsState();

    void* graphicsPort() { return objc_msgSend<void*>(this, MV_SEL("graphicsPort")); }
    BOOL isFlipped() { return objc_msgSend<BOOL>(this, MV_SEL("isFlipped")); }

    // The fill of setFill; retained.
    void SetFill(NSColor* color);
    NSColor* Fill() const { return m_Fill; }

private:
    NSGraphicsContext() = default;
    ~NSGraphicsContext() override;
    void* Imp_graphicsPort() { return m_Port; }
    BOOL Imp_isFlipped() { return m_Flipped; }

    CGContextRef m_Port = nullptr;
    BOOL m_Flipped = NO;
    NSColor* m_Fill = nil;
};

// Paints the rectangle of the current context with its fill; nothing without a context or fill.
MV_PLATFORM_API void NSRectFill(NSRect rect);

} // namespace MvPlatform
