/*
 * Exercises the helpers that join the GUI code to AppKit: colour conversion, Objective-C targets
 * that run C++ commands, a subclass with flipped coordinates, and string creation. Targets are
 * driven by sending their action selectors directly, with no real control or menu behind them.
 * Objects returned by the Create helpers and by ColorToNSColor belong to the test, which releases
 * them.
 */
#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXGUIUtilsSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Graphics::RGBColor;
using Morvane::Tests::CFunctionCommand;

namespace
{

using OSXGUIUtilsSupportTest = Morvane::Tests::NativeWorldTest;

// Keeps the indices in the order of the calls, so a test can check both how often the command ran
// and with what.
class CIndexCommand : public Morvane::Core::TIArgCommand<int>
{
public:
    void Execute(int argument) override { m_Indices.push_back(argument); }
    std::vector<int> m_Indices;
};

// Stands for a menu: its items are the objects it was given, in order.
std::vector<id> menuItems;

// Method body for indexOfItem:, with the receiver and selector that the runtime passes first left
// unused. It compares by identity and answers -1 for an object not in the list.
NSInteger IndexOfItem(id, SEL, id item)
{
    for (std::size_t index = 0; index < menuItems.size(); ++index)
    {
        if (menuItems[index] == item)
        {
            return static_cast<NSInteger>(index);
        }
    }
    return -1;
}

Class MenuClass()
{
    // A class name can be registered only once in a process, so the static keeps the class for
    // later calls instead of building it again.
    static const Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "SupportTest_Menu", 0);
        // The encoding says: a 64-bit integer result, then receiver, selector and one object
        // argument. It has to match the signature of IndexOfItem.
        class_addMethod(made, sel_registerName("indexOfItem:"), &IndexOfItem, "q@:@");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

TEST_F(OSXGUIUtilsSupportTest, SystemColoursAndConversions)
{
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(0), (RGBColor{0, 0, 0}));
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(1), (RGBColor{255, 255, 255}));
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(2), (RGBColor{237, 237, 237}));
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(3), (RGBColor{255, 255, 255}));
    // Indices 7 and -1 answer black, the same as index 0.
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(7), (RGBColor{0, 0, 0}));
    EXPECT_EQ(NativeGUIUtils::GetSystemColor(-1), (RGBColor{0, 0, 0}));

    NSColor* orange = OSXGUIUtils::ColorToNSColor(RGBColor{255, 128, 0});
    EXPECT_NEAR(orange->redComponent(), 1.0, 1e-6);
    // 128 / 255 is 0.50196, so a component is divided by 255, not by 256.
    EXPECT_NEAR(orange->greenComponent(), 0.50196, 1e-5);
    EXPECT_EQ(orange->blueComponent(), 0.0);
    EXPECT_EQ(orange->alphaComponent(), 1.0);
    // Retained for the caller: it outlives the pool it was made in.
    EXPECT_EQ(orange->retainCount(), 2u);
    orange->release();

    // Components are cut, not rounded: 0.5 x 255 = 127.5 gives 127 and 0.25 x 255 = 63.75 gives
    // 63.
    EXPECT_EQ(OSXGUIUtils::NSColorToColor(NSColor::colorWithCalibratedRed_green_blue_alpha(0.5, 0.25, 1.0, 1)),
              (RGBColor{127, 63, 255}));
    // 0.999 x 255 = 254.7 gives 254 and 0.004 x 255 = 1.02 gives 1. The alpha of 0.5 has no
    // influence on the result.
    EXPECT_EQ(OSXGUIUtils::NSColorToColor(NSColor::colorWithDeviceRed_green_blue_alpha(0.999, 0, 0.004, 0.5)),
              (RGBColor{254, 0, 1}));
    EXPECT_EQ(OSXGUIUtils::NSColorToColor(nil), (RGBColor{0, 0, 0}));
}

TEST_F(OSXGUIUtilsSupportTest, ActionTargetRunsItsCommand)
{
    CFunctionCommand command([] {});
    id target = OSXGUIUtils::CreateActionTarget(&command);
    objc_msgSend<void>(target, sel_registerName("onAction:"), target);
    EXPECT_EQ(command.GetRunCount(), 1);
    // A target without a command is still a working object of the same class; its action simply
    // runs nothing.
    id empty = OSXGUIUtils::CreateActionTarget(nullptr);
    objc_msgSend<void>(empty, sel_registerName("onAction:"), nil);
    EXPECT_EQ(object_getClass(empty), object_getClass(target));
    empty->release();
    target->release();
}

TEST_F(OSXGUIUtilsSupportTest, MenuItemTargetRunsItsCommandWithTheItemIndex)
{
    id menu = class_createInstance(MenuClass(), 0);
    id first = NSObject::alloc()->init();
    id second = NSObject::alloc()->init();
    menuItems = {first, second};
    CIndexCommand command;
    // Created without a menu, which is set later. A message to nil answers 0 in Objective-C, and 0
    // is a valid index, so the check below makes sure that no command runs before there is a menu.
    id target = OSXGUIUtils::CreateMenuItemTarget(&command, nil);
    objc_msgSend<void>(target, sel_registerName("menuItemSelected:"), second);
    EXPECT_TRUE(command.m_Indices.empty());
    OSXGUIUtils::SetMenuItemTargetMenu(target, menu);
    objc_msgSend<void>(target, sel_registerName("menuItemSelected:"), second);
    objc_msgSend<void>(target, sel_registerName("menuItemSelected:"), first);
    // The second item was sent first, hence 1 before 0; the earlier send without a menu left no
    // entry.
    EXPECT_EQ(command.m_Indices, (std::vector<int>{1, 0}));
    // The list holds plain pointers and does not retain them, so it is emptied before the items
    // are released.
    menuItems.clear();
    for (id object : {target, second, first, menu})
    {
        object->release();
    }
}

TEST_F(OSXGUIUtilsSupportTest, FlippedSubclassIsBuiltOnceAndFlips)
{
    Class flipped = OSXGUIUtils::GetFlippedSubclass(NSView::class_());
    ASSERT_NE(flipped, nil);
    Morvane::Core::CCharString base;
    base.Attach(OSXGUIUtils::MakeObjCClassName("OSXGUIUtils_Flipped"));
    // The name is the made-up base name, an underscore and the name of the superclass, so flipped
    // subclasses of different views do not collide.
    EXPECT_EQ(std::string(class_getName(flipped)), std::string(base.GetString()) + "_NSView");
    EXPECT_EQ(OSXGUIUtils::GetFlippedSubclass(NSView::class_()), flipped);
    EXPECT_EQ(class_getSuperclass(flipped), NSView::class_());
    EXPECT_EQ(OSXGUIUtils::GetFlippedSubclass(nil), nil);

    // A plain NSView is not flipped, so the answer below comes from the subclass.
    NSView* view = static_cast<NSView*>(class_createInstance(flipped, 0))->initWithFrame(NSMakeRect(0, 0, 10, 10));
    EXPECT_TRUE(view->isFlipped());
    view->release();
}

TEST_F(OSXGUIUtilsSupportTest, CreateNSStringOfNullIsEmpty)
{
    NSString* empty = OSXGUIUtils::CreateNSString(nullptr);
    NSString* text = OSXGUIUtils::CreateNSString("D\xC3\xA9j\xC3\xA0");
    EXPECT_STREQ(empty->UTF8String(), "");
    EXPECT_STREQ(text->UTF8String(), "D\xC3\xA9j\xC3\xA0");
    text->release();
    empty->release();
}

} // namespace
