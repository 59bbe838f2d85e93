#include "Platform/AppKit/AppKit.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

using namespace MvPlatform;

namespace
{

using AUCocoaUIBaseTest = Morvane::Tests::NativeWorldTest;

constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kWindowGrey = 0xFFEDEDED;

bool IsUsableFactory(Class cls)
{
    return cls != nullptr && class_conformsToProtocol(cls, AUCocoaUIBaseProtocol()) &&
           class_respondsToSelector(cls, sel_registerName(kAUCocoaUIBaseInterfaceVersionSelector)) &&
           class_respondsToSelector(cls, sel_registerName(kAUCocoaUIBaseViewSelector));
}

// A host's way through a factory bundle: the protocol under its platform name, the unusable classes
// told apart from the usable one, and the view made with the fixed signature, painting in a window.
TEST_F(AUCocoaUIBaseTest, AFactoryThatConformsMakesAViewThatPaintsInTheWindow)
{
    EXPECT_EQ(AUCocoaUIBaseProtocol(), objc_getProtocol("AUCocoaUIBase"));
    NSBundle* bundle = NSBundle::bundleWithPath(NSString::stringWithUTF8String(MV_TEST_AU_VIEWS_BUNDLE));
    ASSERT_NE(nil, bundle);
    EXPECT_FALSE(IsUsableFactory(bundle->classNamed(MV_NSSTR("MvTestAUViewNotConforming"))));
    EXPECT_FALSE(IsUsableFactory(bundle->classNamed(MV_NSSTR("MvTestAUViewWithoutView"))));
    Class factoryClass = bundle->classNamed(MV_NSSTR("MvTestAUViewFactory"));
    ASSERT_TRUE(IsUsableFactory(factoryClass));

    id factory = static_cast<NSObject*>(class_createInstance(factoryClass, 0))->init();
    EXPECT_EQ(0u, objc_msgSend<unsigned>(factory, sel_registerName(kAUCocoaUIBaseInterfaceVersionSelector)));
    NSView* view = objc_msgSend<NSView*>(factory, sel_registerName(kAUCocoaUIBaseViewSelector),
                                         static_cast<ComponentInstanceRecord*>(nullptr), NSSize{0, 0});
    factory->release();
    ASSERT_NE(nil, view);
    EXPECT_EQ(240, view->frame().size.width);
    EXPECT_EQ(120, view->frame().size.height);

    NSWindow* window = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(100, 100, 300, 200), NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    window->setReleasedWhenClosed(NO);
    window->contentView()->addSubview(view);
    window->orderFront(nil);
    World::Display();
    // The view sits at the bottom-left of the unflipped content: rows 80 to 199 from the top.
    EXPECT_EQ(kGreen, World::PixelAt(window, 0, 199));
    EXPECT_EQ(kGreen, World::PixelAt(window, 239, 80));
    EXPECT_EQ(kWindowGrey, World::PixelAt(window, 240, 199));
    EXPECT_EQ(kWindowGrey, World::PixelAt(window, 0, 79));
    window->close();
    window->release();
}

} // namespace
