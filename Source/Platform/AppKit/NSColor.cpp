/*
 * Creates RGB colours and converts them between two named spaces. Ordinary colours come from Make
 * and are autoreleased, while the system colours come from Shared and live for the whole process.
 * Components are written only while a colour is being made, so a conversion answers a new object
 * and leaves the receiver alone.
 */
#include "Platform/AppKit/NSColor.h"

namespace MvPlatform
{
namespace
{
const Class registered = NSColor::class_();
} // namespace

NSString* const NSCalibratedRGBColorSpace = MV_NSSTR("NSCalibratedRGBColorSpace");
NSString* const NSDeviceRGBColorSpace = MV_NSSTR("NSDeviceRGBColorSpace");

MV_DEFINE_BUILTIN_CLASS(NSColor, "NSColor", NSObject::class_())

void NSColor::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSColor::Imp_colorUsingColorSpaceName>(cls, "colorUsingColorSpaceName:");
    AddBuiltinMethod<&NSColor::Imp_colorSpaceName>(cls, "colorSpaceName");
    AddBuiltinMethod<&NSColor::Imp_red>(cls, "redComponent");
    AddBuiltinMethod<&NSColor::Imp_green>(cls, "greenComponent");
    AddBuiltinMethod<&NSColor::Imp_blue>(cls, "blueComponent");
    AddBuiltinMethod<&NSColor::Imp_alpha>(cls, "alphaComponent");
}

// The space is stored without a retain, which holds because callers pass one of the two constants
// above. Components are kept as given, with no clamping to 0..1.
NSColor* NSColor::Make(NSString* space, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    NSColor* color = static_cast<NSColor*>(alloc()->init());
    color->m_Space = space;
    color->m_Red = red;
    color->m_Green = green;
    color->m_Blue = blue;
    color->m_Alpha = alpha;
    color->autorelease();
    return color;
}

// Alpha is not set here and keeps its default of 1, so shared colours are opaque.
NSColor* NSColor::Shared(CGFloat grey)
{
    NSColor* color = static_cast<NSColor*>(alloc()->init());
    color->m_Space = NSCalibratedRGBColorSpace;
    color->m_Red = color->m_Green = color->m_Blue = grey;
    return static_cast<NSColor*>(MakeImmortal(color));
}

NSColor* NSColor::colorWithCalibratedRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return Make(NSCalibratedRGBColorSpace, red, green, blue, alpha);
}

NSColor* NSColor::colorWithDeviceRed_green_blue_alpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return Make(NSDeviceRGBColorSpace, red, green, blue, alpha);
}

NSColor* NSColor::textColor()
{
    // The local static is made on the first call and the same object is returned from then on.
    static NSColor* const color = Shared(0);
    return color;
}

NSColor* NSColor::textBackgroundColor()
{
    static NSColor* const color = Shared(1);
    return color;
}

NSColor* NSColor::windowBackgroundColor()
{
    static NSColor* const color = Shared(0.93);
    return color;
}

NSColor* NSColor::controlBackgroundColor()
{
    static NSColor* const color = Shared(1);
    return color;
}

NSColor* NSColor::blackColor()
{
    static NSColor* const color = Shared(0);
    return color;
}

NSColor* NSColor::Imp_colorUsingColorSpaceName(NSString* name)
{
    // A colour created with plain alloc/init has no space and so cannot be converted.
    if (name == nil || m_Space == nil)
    {
        return nil;
    }
    const std::string wanted = name->UTF8String();
    // Names are compared by their text, so an equal string that is a different object is accepted.
    if (wanted != NSCalibratedRGBColorSpace->UTF8String() && wanted != NSDeviceRGBColorSpace->UTF8String())
    {
        return nil;
    }
    // The new colour refers to the constant and not to the caller's string, which may be freed
    // sooner. Components carry over unchanged.
    return Make(wanted == NSCalibratedRGBColorSpace->UTF8String() ? NSCalibratedRGBColorSpace : NSDeviceRGBColorSpace,
                m_Red, m_Green, m_Blue, m_Alpha);
}

} // namespace MvPlatform
