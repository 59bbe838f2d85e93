#pragma once

// Stand-in of AppKit's bitmap image representation, only as the cached display of a view makes it:
// premultiplied ARGB32 pixels (cairo's format, rows top-down) of a size in points at a backing
// scale. NSImage draws it (NSGraphicsContext.h). Main thread.

#include "Platform/Foundation/Foundation.h"

#include <cairo.h>

namespace MvPlatform
{

class MV_PLATFORM_API NSBitmapImageRep : public NSObject
{
    MV_BUILTIN_CLASS(NSBitmapImageRep)

public:
    // +1: transparent pixels of the size times the scale, rounded; nil for an empty or a huge size.
    static NSBitmapImageRep* CreateForCaching(NSSize size, CGFloat scale);

    NSSize size() { return objc_msgSend<NSSize>(this, MV_SEL("size")); }
    NSInteger pixelsWide() { return objc_msgSend<NSInteger>(this, MV_SEL("pixelsWide")); }
    NSInteger pixelsHigh() { return objc_msgSend<NSInteger>(this, MV_SEL("pixelsHigh")); }
    NSInteger bytesPerRow() { return objc_msgSend<NSInteger>(this, MV_SEL("bytesPerRow")); }
    NSInteger bitsPerPixel() { return objc_msgSend<NSInteger>(this, MV_SEL("bitsPerPixel")); }
    // The first pixel of the top row, borrowed.
    unsigned char* bitmapData() { return objc_msgSend<unsigned char*>(this, MV_SEL("bitmapData")); }

    // The pixels as a cairo image surface, borrowed; flush before reading and mark dirty after
    // writing them directly.
    cairo_surface_t* Surface() const { return m_Surface; }

private:
    NSBitmapImageRep() = default;
    ~NSBitmapImageRep() override;

    NSSize Imp_size() { return m_Size; }
    NSInteger Imp_pixelsWide();
    NSInteger Imp_pixelsHigh();
    NSInteger Imp_bytesPerRow();
    NSInteger Imp_bitsPerPixel() { return 32; }
    unsigned char* Imp_bitmapData();

    NSSize m_Size{};
    cairo_surface_t* m_Surface = nullptr;
};

} // namespace MvPlatform
