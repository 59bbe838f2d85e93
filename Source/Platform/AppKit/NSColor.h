#pragma once

// Stand-in of AppKit's colours: RGB colours in the calibrated or device space, the four system
// colours the framework asks for (fixed values of our own), and conversion between the two RGB
// spaces, which the stand-in treats as one. Colours are immutable. Main thread.

#include "Platform/Foundation/Foundation.h"

namespace MvPlatform
{

MV_PLATFORM_API extern NSString* const NSCalibratedRGBColorSpace;
MV_PLATFORM_API extern NSString* const NSDeviceRGBColorSpace;

class MV_PLATFORM_API NSColor : public NSObject
{
    MV_BUILTIN_CLASS(NSColor)

public:
    // Autoreleased.
    static NSColor* colorWithCalibratedRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static NSColor* colorWithDeviceRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    // Shared: black, white, light grey (0.93) and white.
    static NSColor* textColor();
    static NSColor* textBackgroundColor();
    static NSColor* windowBackgroundColor();
    static NSColor* controlBackgroundColor();
    static NSColor* blackColor();

    // The colour in that RGB space (autoreleased), nil for other spaces.
    NSColor* colorUsingColorSpaceName(NSString* name)
    {
        return objc_msgSend<NSColor*>(this, MV_SEL("colorUsingColorSpaceName:"), name);
    }
    NSString* colorSpaceName() { return objc_msgSend<NSString*>(this, MV_SEL("colorSpaceName")); }
    CGFloat redComponent() { return objc_msgSend<CGFloat>(this, MV_SEL("redComponent")); }
    CGFloat greenComponent() { return objc_msgSend<CGFloat>(this, MV_SEL("greenComponent")); }
    CGFloat blueComponent() { return objc_msgSend<CGFloat>(this, MV_SEL("blueComponent")); }
    CGFloat alphaComponent() { return objc_msgSend<CGFloat>(this, MV_SEL("alphaComponent")); }

private:
    NSColor() = default;

    static NSColor* Make(NSString* space, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static NSColor* Shared(CGFloat grey);

    NSColor* Imp_colorUsingColorSpaceName(NSString* name);
    NSString* Imp_colorSpaceName() { return m_Space; }
    CGFloat Imp_red() { return m_Red; }
    CGFloat Imp_green() { return m_Green; }
    CGFloat Imp_blue() { return m_Blue; }
    CGFloat Imp_alpha() { return m_Alpha; }

    NSString* m_Space = nil;
    CGFloat m_Red = 0;
    CGFloat m_Green = 0;
    CGFloat m_Blue = 0;
    CGFloat m_Alpha = 1;
};

} // namespace MvPlatform
