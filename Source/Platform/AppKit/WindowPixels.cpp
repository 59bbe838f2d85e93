/*
 * Turns window, view and screen contents into PNG files, PNG bytes or single pixel values. The
 * window paths run a display pass first and then read the window's backing store from
 * CGWindowServer. When several windows go into one picture, their stores are painted back to front
 * onto a temporary canvas, which is destroyed before the call returns; the stores themselves are
 * borrowed and are not released here. A callback registered at start-up uses the same path to
 * write the application's windows into a snapshot folder.
 */
#include "Platform/AppKit/WindowPixels.h"

#include "Platform/AppKit/DisplayPass.h"
#include "Platform/AppKit/NSApplication.h"
#include "Platform/AppKit/NSBitmapImageRep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

namespace MvPlatform
{
namespace
{
// The lambda runs during static initialisation, so the callback is registered without any call
// from elsewhere; the bool only gives it something to initialise.
const bool registered = []
{
    World::OnSnapshot(
        [](const std::string& folder, const std::string& name)
        {
            // With an error_code, a folder that cannot be created does not throw; the PNG writes
            // below then return false.
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            NSArray* list = NSApplication::sharedApplication()->windows();
            for (NSUInteger i = 0; i < list->count(); ++i)
            {
                auto* window = static_cast<NSWindow*>(list->objectAtIndex(i));
                // The window number in the name keeps the windows of one snapshot from overwriting
                // each other.
                World::WriteWindowPNG(window, folder + "/" + name + "-window" +
                                                  std::to_string(window->windowNumber()) + ".png");
            }
        });
    return true;
}();

// Gives nil for a number that is not among the application's windows; such a window can still have
// a store in CGWindowServer.
NSWindow* AppKitWindow(int number)
{
    NSArray* list = NSApplication::sharedApplication()->windows();
    for (NSUInteger i = 0; i < list->count(); ++i)
    {
        auto* window = static_cast<NSWindow*>(list->objectAtIndex(i));
        if (window->windowNumber() == number)
        {
            return window;
        }
    }
    return nil;
}

// The window's store after a display pass of it; null without one.
cairo_surface_t* DisplayedStore(int number)
{
    // The pass runs before the lookup, so the store returned is the one the window has after
    // drawing.
    DisplayPass::DisplayWindow(AppKitWindow(number));
    cairo_surface_t* store = CGWindowServer::BackingStore(number);
    if (store != nullptr)
    {
        // cairo wants a flush before the pixels are read directly from memory, as PixelAt does.
        cairo_surface_flush(store);
    }
    return store;
}

// Climbs the parent links until one matches or a window has parent 0. With 7 in 5 in 3, asking for
// 7 under 3 compares 5, then 3, and succeeds. A window does not count as its own descendant, so
// UseWindowPicture does not paint the base window twice.
bool IsDescendant(int number, int ancestor)
{
    for (const CGWindowRecord* record = CGWindowServer::Find(number);
         record != nullptr && record->parent != 0; record = CGWindowServer::Find(record->parent))
    {
        if (record->parent == ancestor)
        {
            return true;
        }
    }
    return false;
}

// Paints the window's store onto the canvas, whose top-left corner is at (left, top) in screen
// points (y up) and whose pixels are scale per point.
void PaintWindow(cairo_t* cr, int number, double left, double top, double scale)
{
    const CGWindowRecord* record = CGWindowServer::Find(number);
    cairo_surface_t* store = DisplayedStore(number);
    if (record == nullptr || store == nullptr)
    {
        return;
    }
    const CGRect content = record->content;
    // Canvas pixels per store pixel: a store with 2 pixels per point on a canvas with 1 is drawn
    // at 0.5.
    const double ratio = scale / CGWindowServer::BackingScale(number);
    cairo_save(cr);
    // Screen y grows upwards and canvas y downwards, so the offset is measured from the top edges.
    // With top 600, scale 2 and a content rectangle at y 200 that is 300 high, the window starts
    // (600 - 500) * 2 = 200 pixels down. Translating before scaling keeps this offset in canvas
    // pixels.
    cairo_translate(cr, (content.origin.x - left) * scale,
                    (top - (content.origin.y + content.size.height)) * scale);
    cairo_scale(cr, ratio, ratio);
    cairo_set_source_surface(cr, store, 0, 0);
    cairo_paint_with_alpha(cr, std::clamp(record->alpha, 0.0, 1.0));
    cairo_restore(cr);
}

bool Write(cairo_surface_t* surface, const std::string& path)
{
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Called by cairo, which is C: nothing may be thrown through it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    try
    {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }
    catch (const std::bad_alloc&)
    {
        // This status ends the PNG writing, and Encode returns false.
        return CAIRO_STATUS_NO_MEMORY;
    }
}

bool Encode(cairo_surface_t* surface, std::string& bytes)
{
    // Old contents would otherwise precede the PNG. After a failure the string may hold part of a
    // file, so it counts only when the result is true.
    bytes.clear();
    return cairo_surface_write_to_png_stream(surface, &AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
}

// Hands the window's picture to use: its store, or with children a picture of them over it.
bool UseWindowPicture(int windowNumber, World::WindowPNGOptions options,
                      const std::function<bool(cairo_surface_t*)>& use)
{
    cairo_surface_t* store = DisplayedStore(windowNumber);
    const CGWindowRecord* record = CGWindowServer::Find(windowNumber);
    if (store == nullptr || record == nullptr)
    {
        return false;
    }
    if (!options.withChildren || record->children.empty())
    {
        return use(store);
    }
    // Copied, so that the loop below, which runs more display passes, does not depend on the
    // record pointer.
    const CGRect content = record->content;
    const double scale = CGWindowServer::BackingScale(windowNumber);
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(store), cairo_image_surface_get_height(store));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, store, 0, 0);
    // SOURCE copies the store with its alpha as it is; the children need OVER to blend onto it.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    std::vector<int> stacking = CGWindowServer::Stacking();
    // Painting goes from back to front, so that nearer windows cover those behind them.
    std::reverse(stacking.begin(), stacking.end());
    for (int number : stacking)
    {
        if (IsDescendant(number, windowNumber))
        {
            PaintWindow(cr, number, content.origin.x, content.origin.y + content.size.height, scale);
        }
    }
    cairo_destroy(cr);
    const bool used = use(image);
    // The picture ends here, so the callback must be finished with it when it returns.
    cairo_surface_destroy(image);
    return used;
}
} // namespace

namespace World
{

bool WriteWindowPNG(NSWindow* window, const std::string& path, WindowPNGOptions options)
{
    return window != nil && WriteWindowPNG(static_cast<int>(window->windowNumber()), path, options);
}

bool WriteWindowPNG(int windowNumber, const std::string& path, WindowPNGOptions options)
{
    return UseWindowPicture(windowNumber, options,
                            [&](cairo_surface_t* picture) { return Write(picture, path); });
}

bool EncodeWindowPNG(int windowNumber, std::string& bytes, WindowPNGOptions options)
{
    return UseWindowPicture(windowNumber, options,
                            [&](cairo_surface_t* picture) { return Encode(picture, bytes); });
}

bool WriteViewPNG(NSView* view, const std::string& path)
{
    if (view == nil)
    {
        return false;
    }
    NSBitmapImageRep* rep = view->bitmapImageRepForCachingDisplayInRect(view->bounds());
    if (rep == nil)
    {
        return false;
    }
    // The view is drawn into a fresh bitmap of its own, so no window store is involved.
    view->cacheDisplayInRect_toBitmapImageRep(view->bounds(), rep);
    cairo_surface_flush(rep->Surface());
    return Write(rep->Surface(), path);
}

bool WriteScreenPNG(const std::string& path)
{
    DisplayPass::DisplayAll();
    const std::vector<Screen> screens = Screens();
    double width = 0, height = 0;
    for (const Screen& screen : screens)
    {
        width += screen.width;
        height = std::max(height, screen.height);
    }
    const double scale = screens.empty() ? 1 : screens.front().backingScale;
    const double w = std::round(width * scale), h = std::round(height * scale);
    // Stated as a negated range so that NaN is refused too. Without screens the width is 0, which
    // also ends here.
    if (!(w >= 1 && h >= 1 && w <= 32768 && h <= 32768))
    {
        return false;
    }
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    std::vector<int> stacking = CGWindowServer::Stacking();
    std::reverse(stacking.begin(), stacking.end());
    for (int number : stacking)
    {
        // The canvas starts at x 0 and its top is the height of the tallest screen, so screen y 0
        // falls on its bottom edge.
        PaintWindow(cr, number, 0, height, scale);
    }
    cairo_destroy(cr);
    const bool written = Write(image, path);
    cairo_surface_destroy(image);
    return written;
}

uint32_t PixelAt(NSWindow* window, int x, int y)
{
    return window != nil ? PixelAt(static_cast<int>(window->windowNumber()), x, y) : 0;
}

uint32_t PixelAt(int windowNumber, int x, int y)
{
    cairo_surface_t* store = DisplayedStore(windowNumber);
    if (store == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(store) ||
        y >= cairo_image_surface_get_height(store))
    {
        return 0;
    }
    uint32_t word;
    // Rows are stride bytes apart, which can be more than width * 4. An ARGB32 pixel is a word in
    // native byte order, so the shifts below hold on either endianness.
    std::memcpy(&word,
                cairo_image_surface_get_data(store) +
                    static_cast<size_t>(y) * cairo_image_surface_get_stride(store) +
                    static_cast<size_t>(x) * 4,
                sizeof word);
    const uint32_t alpha = word >> 24;
    // Fully transparent pixels have no colour to recover, and the division below needs a nonzero
    // alpha.
    if (alpha == 0)
    {
        return 0;
    }
    // Undoes the premultiplication, rounding to nearest by adding half of alpha: value 64 at alpha
    // 128 gives (16320 + 64) / 128 = 128. The cap keeps a channel larger than alpha from spilling
    // into its neighbour.
    auto straight = [alpha](uint32_t value)
    { return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha); };
    return alpha << 24 | straight(word >> 16 & 0xFF) << 16 | straight(word >> 8 & 0xFF) << 8 |
           straight(word & 0xFF);
}

} // namespace World

} // namespace MvPlatform
