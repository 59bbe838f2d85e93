#pragma once

// The words of the native controls: buttons, check boxes, radio buttons, text fields, pop-up
// buttons and tab labels draw their titles and contents through these two calls, in their font
// (a CoreText font, the system font when none is set), so that a picture of a dialog shows what a
// person would read there. Text is laid out by cairo on the font's face, one line, in the backing
// store's pixels: at scale 2 the glyphs are drawn at twice the size, not enlarged. Main thread,
// inside drawRect:.

#include "Platform/AppKit/NSView.h"
#include "Platform/Foundation/Foundation.h"
#include "Platform/Foundation/NSGeometry.h"

namespace MvPlatform
{

class NSFont;
class NSColor;

enum class ControlTextAlignment
{
    Left,
    Centre,
};

struct ControlTextStyle
{
    // Borrowed; nil is the system font.
    NSFont* font = nil;
    ControlTextAlignment alignment = ControlTextAlignment::Left;
    // Disabled text is drawn at kDisabledTextOpacity of its colour, so that it reads as dimmed on
    // any face.
    bool enabled = true;
    // The colour of the ink (its RGB components); nil is black.
    NSColor* color = nil;
};

constexpr CGFloat kDisabledTextOpacity = 0.4;

// Draws the text on one line in the box, given in the current view's coordinates (the view's
// flipping is honoured), centred vertically and aligned as the style says, cut to the box. Text
// wider than the box starts at its left edge, so that its beginning stays readable. Nothing
// without a current context, for empty text or an empty box.
void DrawControlText(NSString* text, NSRect box, const ControlTextStyle& style);

// The advance of the text in the font (nil: the system font), in points.
CGFloat ControlTextWidth(NSString* text, NSFont* font);

// The plain face of a push or pop-up button: a dark frame and a light face, lighter while
// enabled, darker while on.
void DrawButtonFace(NSRect bounds, bool enabled, bool on);

} // namespace MvPlatform
