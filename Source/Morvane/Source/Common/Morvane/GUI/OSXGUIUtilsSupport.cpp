/*
 * Turns C strings into Cocoa strings, framework colours into Cocoa colours and back, and builds
 * Objective-C classes at run time whose methods lead into framework commands. A target's creator
 * obtains the class, makes an instance and stores raw pointers in it; when the selector arrives,
 * the handler reads them back and executes the command. The variable names below tie builder,
 * creator and handler together. Nothing is retained, so the command and the menu must stay alive
 * for as long as the target can be messaged.
 */
#include "Morvane/GUI/OSXGUIUtilsSupport.h"

#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Platform/AppKit/AppKit.h"

#include <cstdint>
#include <string>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{
namespace
{
const char* const kCallbackVariable = "m_callbackMember";
const char* const kMenuVariable = "m_hMenuMember";

// Fetched once, when the image loads.
const SEL kOnAction = sel_registerName("onAction:");
const SEL kMenuItemSelected = sel_registerName("menuItemSelected:");

void* Variable(id object, const char* name)
{
    void* value = nullptr;
    object_getInstanceVariable(object, name, &value);
    return value;
}

void OnAction(id self, SEL, id /*sender*/)
{
    if (auto* command = static_cast<Core::ICommand*>(Variable(self, kCallbackVariable)); command != nullptr)
    {
        command->Execute();
    }
}

void MenuItemSelected(id self, SEL, id item)
{
    auto* command = static_cast<Core::TIArgCommand<int>*>(Variable(self, kCallbackVariable));
    id menu = static_cast<id>(Variable(self, kMenuVariable));
    if (command == nullptr || menu == nil)
    {
        return;
    }
    // The index is looked up at the moment of the choice, so items inserted or removed since the
    // target was made are counted. indexOfItem: answers -1 for an item the menu does not hold, and
    // that value is passed on.
    command->Execute(static_cast<int>(objc_msgSend<NSInteger>(menu, sel_registerName("indexOfItem:"), item)));
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

Class ActionTargetClass()
{
    return FindOrBuildObjCClass(ImageObjCClassName("COSXActionTarget").c_str(), "NSObject",
                                [](Class cls)
                                {
                                    // Added inside the builder because the runtime takes new
                                    // instance variables only before a class is registered.
                                    AddObjCPointerIvar(cls, kCallbackVariable, "^{ICommand=^^?}");
                                    class_addMethod(cls, kOnAction, &OnAction, "v@:@");
                                });
}

Class MenuItemTargetClass()
{
    return FindOrBuildObjCClass(ImageObjCClassName("CPopupMenu_CMenuItemTarget").c_str(), "NSObject",
                                [](Class cls)
                                {
                                    AddObjCPointerIvar(cls, kCallbackVariable, "^{TIArgCommand<int>=^^?}");
                                    AddObjCPointerIvar(cls, kMenuVariable, "@");
                                    class_addMethod(cls, kMenuItemSelected, &MenuItemSelected, "v@:@");
                                });
}
} // namespace

namespace
{
// A colour without RGB form (a pattern) as it paints: one pixel of it, read back. Black when no
// bitmap context can be made.
Graphics::RGBColor ProbeColor(NSColor* color)
{
    Graphics::RGBColor result;
    Graphics::NativeContext bitmap = Graphics::CreateNativeBitmapContext(Core::C2DSize(1, 1), 32);
    if (bitmap == nullptr)
    {
        return result;
    }
    NSGraphicsContext* previous = NSGraphicsContext::currentContext();
    if (previous != nil)
    {
        previous->retain();
    }
    // Must precede the fill, since setFill and NSRectFill act on the current context.
    NSGraphicsContext::setCurrentContext(
        NSGraphicsContext::graphicsContextWithGraphicsPort_flipped(bitmap, NO));
    color->setFill();
    NSRectFill(NSMakeRect(0, 0, 1, 1));
    NSGraphicsContext::setCurrentContext(previous);
    if (previous != nil)
    {
        previous->release();
    }
    // Premultiplied ARGB words: bytes B, G, R, A.
    const auto* pixel = static_cast<const uint8_t*>(Graphics::GetNativeBitmapContextData(bitmap));
    // The alpha is not divided out of the premultiplied bytes: half-transparent white reads back
    // as a grey near 128, not as 255.
    result.R = pixel[2];
    result.G = pixel[1];
    result.B = pixel[0];
    Graphics::FreeNativeBitmapContext(bitmap);
    return result;
}
} // namespace

NSString* CreateNSString(const char* text)
{
    return NSString::alloc()->initWithUTF8String(text != nullptr ? text : "");
}

NSColor* ColorToNSColor(const Graphics::RGBColor& color)
{
    // Slightly above 1/255, so that a byte scaled here and multiplied by 255 again does not fall
    // below itself: 128 gives 0.501960832, then 128.00001, which truncates to 128.
    constexpr double kByteToUnit = 0.003921569;
    return static_cast<NSColor*>(NSColor::colorWithCalibratedRed_green_blue_alpha(
                                     color.R * kByteToUnit, color.G * kByteToUnit, color.B * kByteToUnit, 1.0)
                                     ->retain());
}

Graphics::RGBColor NSColorToColor(NSColor* color)
{
    Graphics::RGBColor result;
    if (color == nil)
    {
        return result;
    }
    NSAutoreleasePool* pool = nil;
    CreateAutoreleasePool(pool);
    // Calibrated RGB is tried first, then device RGB; a colour that converts to neither is painted
    // and sampled by ProbeColor. The converted colours are autoreleased, so their components are
    // copied out before the pool goes.
    NSColor* rgb = color->colorUsingColorSpaceName(NSCalibratedRGBColorSpace);
    if (rgb == nil)
    {
        rgb = color->colorUsingColorSpaceName(NSDeviceRGBColorSpace);
    }
    if (rgb != nil)
    {
        result.R = static_cast<uint8_t>(rgb->redComponent() * 255);
        result.G = static_cast<uint8_t>(rgb->greenComponent() * 255);
        result.B = static_cast<uint8_t>(rgb->blueComponent() * 255);
    }
    else
    {
        result = ProbeColor(color);
    }
    ReleaseAutoreleasePool(pool);
    return result;
}

id CreateActionTarget(Core::ICommand* command)
{
    id target = class_createInstance(ActionTargetClass(), 0);
    object_setInstanceVariable(target, kCallbackVariable, command);
    return target;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu)
{
    id target = class_createInstance(MenuItemTargetClass(), 0);
    object_setInstanceVariable(target, kCallbackVariable, command);
    object_setInstanceVariable(target, kMenuVariable, menu);
    return target;
}

// Replaces or clears the menu of a live target. With a nil menu, MenuItemSelected returns without
// executing the command.
void SetMenuItemTargetMenu(id target, id menu)
{
    if (target != nil)
    {
        object_setInstanceVariable(target, kMenuVariable, menu);
    }
}

Class GetFlippedSubclass(Class viewClass)
{
    if (viewClass == nil)
    {
        return nil;
    }
    const std::string superclassName = class_getName(viewClass);
    // The superclass name is part of the class name, so that each view class gets a flipped
    // subclass of its own; for NSButton the name ends in "_NSButton".
    const std::string name = ImageObjCClassName("OSXGUIUtils_Flipped") + "_" + superclassName;
    return FindOrBuildObjCClass(name.c_str(), superclassName.c_str(),
                                [](Class cls)
                                { class_addMethod(cls, sel_registerName("isFlipped"), &AnswerYes, "c@:"); });
}

} // namespace Morvane::GUI::OSXGUIUtils
