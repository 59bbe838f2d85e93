// A bundle of Audio Unit Cocoa view factories, registered as the bundle loads (as the classes of an
// image are): one that does not conform to AUCocoaUIBase, one that conforms but lacks the view
// method, and a usable one whose view is 240 x 120 and paints itself in pure green.

#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace
{

void PaintGreen(id, SEL, NSRect rect)
{
    NSColor::colorWithDeviceRed_green_blue_alpha(0, 1, 0, 1)->setFill();
    NSRectFill(rect);
}

unsigned InterfaceVersion(id, SEL)
{
    return 0;
}

NSView* MakeView(id, SEL, ComponentInstanceRecord*, NSSize)
{
    Class painted = objc_getClass("MvTestAUPaintedView");
    auto* view = static_cast<NSView*>(class_createInstance(painted, 0));
    return static_cast<NSView*>(view->initWithFrame(NSMakeRect(0, 0, 240, 120))->autorelease());
}

Class MakeClass(Class superclass, const char* name, bool conforms, bool viewMethod)
{
    Class made = objc_allocateClassPair(superclass, name, 0);
    if (conforms)
    {
        class_addProtocol(made, AUCocoaUIBaseProtocol());
    }
    class_addMethod(made, sel_registerName(kAUCocoaUIBaseInterfaceVersionSelector), &InterfaceVersion, "I@:");
    if (viewMethod)
    {
        class_addMethod(made, sel_registerName(kAUCocoaUIBaseViewSelector), &MakeView, "@@:^v{CGSize=dd}");
    }
    objc_registerClassPair(made);
    return made;
}

const struct RegisterClasses
{
    RegisterClasses()
    {
        Class painted = objc_allocateClassPair(NSView::class_(), "MvTestAUPaintedView", 0);
        class_addMethod(painted, sel_registerName("drawRect:"), &PaintGreen, "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(painted);
        MakeClass(NSObject::class_(), "MvTestAUViewNotConforming", false, true);
        MakeClass(NSObject::class_(), "MvTestAUViewWithoutView", true, false);
        MakeClass(NSObject::class_(), "MvTestAUViewFactory", true, true);
    }
} registerClasses;

} // namespace
