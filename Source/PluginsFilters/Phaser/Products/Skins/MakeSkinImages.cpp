// Draws the images of the phaser's skins and writes them as PNG files into the folder given on the
// command line. Everything is drawn from numbers alone (no text, no font, no clock, no random seed), so
// every build on every machine writes the same bytes.
//
// Film strips are vertical: frame i of n sits at y = i * frame height and shows the control at the
// normalised position i / (n - 1).

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct Color
{
    double r, g, b, a = 1.0;
};

constexpr Color kPanel{0.12, 0.13, 0.16};
constexpr Color kCap{0.23, 0.25, 0.30};
constexpr Color kCapEdge{0.36, 0.39, 0.45};
constexpr Color kTrack{0.07, 0.08, 0.10};
constexpr Color kAccent{0.98, 0.62, 0.18};
constexpr Color kGlyph{0.85, 0.87, 0.90};
constexpr Color kPushed{0.30, 0.33, 0.40};

void SetColor(cairo_t* cr, const Color& color)
{
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Writes a strip of `frames` frames of w x h, each drawn by draw(cr, frame).
bool WriteStrip(const std::string& path, int w, int h, int frames, const std::function<void(cairo_t*, int)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h * frames);
    cairo_t* cr = cairo_create(surface);
    for (int frame = 0; frame < frames; ++frame)
    {
        cairo_save(cr);
        cairo_translate(cr, 0, double(h) * frame);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        draw(cr, frame);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return written;
}

// A knob of 270 degrees of travel: a dark track ring, the travelled part lit, a cap and its pointer.
// A bipolar knob lights the part between the top (its neutral middle) and the pointer, so that a
// neutral value shows no arc at all.
void DrawKnob(cairo_t* cr, int size, double position, bool bipolar)
{
    const double c = size / 2.0;
    const double start = 0.75 * kPi;
    const double end = start + 1.5 * kPi * position;
    const double lit = bipolar ? start + 0.75 * kPi : start;
    cairo_set_line_width(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kTrack);
    cairo_arc(cr, c, c, c - 4, start, start + 1.5 * kPi);
    cairo_stroke(cr);
    if (end != lit)
    {
        SetColor(cr, kAccent);
        cairo_arc(cr, c, c, c - 4, std::min(lit, end), std::max(lit, end));
        cairo_stroke(cr);
    }
    SetColor(cr, kCapEdge);
    cairo_arc(cr, c, c, c - 9, 0, 2 * kPi);
    cairo_fill(cr);
    SetColor(cr, kCap);
    cairo_arc(cr, c, c, c - 11, 0, 2 * kPi);
    cairo_fill(cr);
    SetColor(cr, kGlyph);
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, c + 4 * std::cos(end), c + 4 * std::sin(end));
    cairo_line_to(cr, c + (c - 13) * std::cos(end), c + (c - 13) * std::sin(end));
    cairo_stroke(cr);
}

// A horizontal two-way switch: a slot, the lever at the left (off) or the right (on), a lamp when on.
void DrawSwitch(cairo_t* cr, int w, int h, bool on)
{
    SetColor(cr, kTrack);
    RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_fill(cr);
    const double lever = h - 6;
    const double x = on ? w - 3 - lever : 3;
    SetColor(cr, on ? kAccent : kCapEdge);
    RoundedRect(cr, x, 3, lever, lever, lever / 2);
    cairo_fill(cr);
}

// A small square button with a glyph drawn over it.
void DrawButton(cairo_t* cr, int w, int h, bool pushed, const std::function<void(cairo_t*)>& glyph)
{
    SetColor(cr, pushed ? kPushed : kCap);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    cairo_fill_preserve(cr);
    SetColor(cr, kCapEdge);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    SetColor(cr, kGlyph);
    glyph(cr);
}

void Triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A round five-pin socket: the sign of the MIDI learn buttons.
void MIDIGlyph(cairo_t* cr, double cx, double cy, double r)
{
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
    for (int pin = 0; pin < 5; ++pin)
    {
        const double angle = kPi + pin * kPi / 4;
        cairo_arc(cr, cx + 0.6 * r * std::cos(angle), cy + 0.6 * r * std::sin(angle), 0.9, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// Writes a button's two states: "<name>.png" up and "<name>_pushed.png" down.
bool WriteButton(const std::string& folder, const char* name, int w, int h,
                 const std::function<void(cairo_t*)>& glyph)
{
    bool ok = true;
    for (const bool pushed : {false, true})
    {
        const std::string path = folder + "/" + name + (pushed ? "_pushed" : "") + ".png";
        ok = WriteStrip(path, w, h, 1, [&](cairo_t* cr, int) { DrawButton(cr, w, h, pushed, glyph); }) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    constexpr int kKnob = 48;
    bool ok = true;
    // A continuous knob, the 33 positions of "Stages" (0 to 32), and the bipolar knob, whose odd
    // count of frames gives the neutral middle a frame of its own (frame 32 of 65, at position 0.5).
    const struct
    {
        const char* name;
        int frames;
        bool bipolar;
    } knobs[] = {{"knob.png", 64, false}, {"knob_stages.png", 33, false}, {"knob_bipolar.png", 65, true}};
    for (const auto& knob : knobs)
    {
        ok = WriteStrip(folder + "/" + knob.name, kKnob, kKnob, knob.frames,
                        [&](cairo_t* cr, int frame)
                        { DrawKnob(cr, kKnob, double(frame) / (knob.frames - 1), knob.bipolar); }) &&
             ok;
    }
    ok = WriteStrip(folder + "/switch.png", 40, 20, 2, [](cairo_t* cr, int frame) { DrawSwitch(cr, 40, 20, frame == 1); }) &&
         ok;
    // The modified mark: nothing, then a lit dot.
    ok = WriteStrip(folder + "/modified.png", 10, 10, 2,
                    [](cairo_t* cr, int frame)
                    {
                        if (frame == 1)
                        {
                            SetColor(cr, kAccent);
                            cairo_arc(cr, 5, 5, 3.5, 0, 2 * kPi);
                            cairo_fill(cr);
                        }
                    }) &&
         ok;
    ok = WriteButton(folder, "midi", 24, 16, [](cairo_t* cr) { MIDIGlyph(cr, 12, 8, 5); }) && ok;
    ok = WriteButton(folder, "previous", 20, 20, [](cairo_t* cr) { Triangle(cr, 13, 5, 13, 15, 6, 10); }) && ok;
    ok = WriteButton(folder, "next", 20, 20, [](cairo_t* cr) { Triangle(cr, 7, 5, 7, 15, 14, 10); }) && ok;
    ok = WriteButton(folder, "presets", 20, 20, [](cairo_t* cr) { Triangle(cr, 5, 8, 15, 8, 10, 14); }) && ok;
    ok = WriteButton(folder, "menu", 20, 20,
                     [](cairo_t* cr)
                     {
                         for (int line = 0; line < 3; ++line)
                         {
                             cairo_rectangle(cr, 5, 5.5 + 4 * line, 10, 1.5);
                         }
                         cairo_fill(cr);
                     }) &&
         ok;
    // The zoom menu's magnifier: a ring and its handle.
    ok = WriteButton(folder, "zoom", 20, 20,
                     [](cairo_t* cr)
                     {
                         cairo_set_line_width(cr, 1.6);
                         cairo_arc(cr, 8.5, 8.5, 3.8, 0, 2 * kPi);
                         cairo_stroke(cr);
                         cairo_set_line_width(cr, 2.2);
                         cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                         cairo_move_to(cr, 11.5, 11.5);
                         cairo_line_to(cr, 15, 15);
                         cairo_stroke(cr);
                     }) &&
         ok;
    ok = WriteButton(folder, "close", 20, 20,
                     [](cairo_t* cr)
                     {
                         cairo_set_line_width(cr, 2.0);
                         cairo_move_to(cr, 6, 6);
                         cairo_line_to(cr, 14, 14);
                         cairo_move_to(cr, 14, 6);
                         cairo_line_to(cr, 6, 14);
                         cairo_stroke(cr);
                     }) &&
         ok;
    // The panel behind the controls: the skin's background colour with a lighter header band.
    ok = WriteStrip(folder + "/panel.png", 560, 300, 1,
                    [](cairo_t* cr, int)
                    {
                        SetColor(cr, kPanel);
                        cairo_paint(cr);
                        SetColor(cr, kTrack);
                        cairo_rectangle(cr, 0, 0, 560, 36);
                        cairo_fill(cr);
                        SetColor(cr, kAccent);
                        cairo_rectangle(cr, 0, 36, 560, 2);
                        cairo_fill(cr);
                    }) &&
         ok;
    // Frees cairo's caches, so that a leak checker sees only what this program lost.
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
