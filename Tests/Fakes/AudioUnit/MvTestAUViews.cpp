/*
 * Answers the two view properties from a single Views record and supplies the views behind them.
 * ViewPropertyInfo gives the size and ViewProperty fills the buffer; both read the record at each
 * call, so a test's change shows at the next query. The Cocoa answer names classes that a static
 * object registers with the Objective-C runtime. The Carbon answer is a component description,
 * whose factory makes a unit that writes the requested size and the view count back into the same
 * record.
 */
#include "Fakes/AudioUnit/MvTestAUViews.h"

#include "Platform/AppKit/AUCocoaUIBase.h"
#include "Platform/AppKit/AppKit.h"

#include <dlfcn.h>

#include <string>

using namespace MvPlatform;
using namespace MvTestAU;

namespace
{

Views& TheViews()
{
    // Built on first use, so no static initialiser can meet it unconstructed.
    static Views views;
    return views;
}

// The opaque blue here has to agree with kCocoaViewColour (0xFF0000FF).
void PaintBlue(id, SEL, NSRect rect)
{
    NSColor::colorWithDeviceRed_green_blue_alpha(0, 0, 1, 1)->setFill();
    NSRectFill(rect);
}

unsigned InterfaceVersion(id, SEL)
{
    return 0;
}

// Runs as an Objective-C method, hence the leading self and selector. The preferred size is
// ignored. The view comes back autoreleased, so a caller that keeps it must retain it.
NSView* MakeView(id, SEL, ComponentInstanceRecord*, NSSize)
{
    auto* view = static_cast<NSView*>(class_createInstance(objc_getClass("MvTestAUCocoaView"), 0));
    return static_cast<NSView*>(view->initWithFrame(NSMakeRect(0, 0, kCocoaViewWidth, kCocoaViewHeight))->autorelease());
}

// The protocol and methods go in before objc_registerClassPair, which makes the class usable. Each
// class gets the version method, so the two faulty ones lack just one thing: the protocol or the
// view method.
void MakeFactoryClass(const char* name, bool conforms, bool viewMethod)
{
    Class made = objc_allocateClassPair(NSObject::class_(), name, 0);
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
}

// Registered as the module loads, so that its bundle's classNamed: finds them.
const struct RegisterClasses
{
    RegisterClasses()
    {
        Class view = objc_allocateClassPair(NSView::class_(), "MvTestAUCocoaView", 0);
        class_addMethod(view, sel_registerName("drawRect:"), &PaintBlue, "v@:{CGRect={CGPoint=dd}{CGSize=dd}}");
        objc_registerClassPair(view);
        MakeFactoryClass(kNotConformingViewClass, false, true);
        MakeFactoryClass(kViewlessViewClass, true, false);
        MakeFactoryClass(kViewFactoryClass, true, true);
    }
} registerClasses;

// The module's bundle folder: the module lies in <bundle>/Contents/x86_64-linux.
std::string BundlePath()
{
    Dl_info info{};
    // Looking up an address within this code finds the module's own file rather than the test
    // program's.
    if (dladdr(reinterpret_cast<void*>(&TheViews), &info) == 0 || info.dli_fname == nullptr)
    {
        return {};
    }
    std::string path(info.dli_fname);
    // Drops the file name, the architecture folder and Contents:
    // /t/A.component/Contents/x86_64-linux/A becomes /t/A.component.
    for (int i = 0; i < 3; ++i)
    {
        path = path.substr(0, path.find_last_of('/'));
    }
    return path;
}

// One URL followed by one string reference per class: with 8-byte pointers, the two default
// classes take 8 + 2 * 8 = 24 bytes.
UInt32 CocoaSize()
{
    return static_cast<UInt32>(sizeof(CFURLRef) + TheViews().cocoaClasses.size() * sizeof(CFStringRef));
}

// The view component's unit: it only makes views.
class CCarbonViewUnit final : public AudioUnitInstance
{
public:
    OSStatus GetPropertyInfo(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32*, Boolean*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, void*, UInt32*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32, AudioBufferList*) override
    {
        return kAudioUnitErr_InvalidProperty;
    }
    OSStatus CreateCarbonView(AudioUnit, WindowRef, ControlRef parent, const Float32Point& location,
                              const Float32Point& size, ControlRef* outControl) override
    {
        Views& views = TheViews();
        // Recorded before anything can fail, so tests see the requested size even when no view
        // results.
        views.carbonViewSize = size;
        *outControl = nullptr;
        if (views.carbonViewFails)
        {
            // Success with a null control: callers must check the control as well as the status.
            return noErr;
        }
        const HIRect frame{{location.x, location.y}, {size.x, size.y}};
        HIViewRef view = nullptr;
        if (HIViewCreatePlain(&frame, &view) != noErr)
        {
            return kAudioUnitErr_FailedInitialization;
        }
        const OSStatus added = HIViewAddSubview(parent, view);
        // The parent retains an added subview, so this drops only the creation reference; if
        // adding failed, it frees the view.
        CFRelease(view);
        if (added != noErr)
        {
            return added;
        }
        ++views.carbonViewsMade;
        *outControl = view;
        return noErr;
    }
};

} // namespace

namespace MvTestAU
{

OSStatus ViewPropertyInfo(AudioUnitPropertyID id, UInt32& size, bool& writable)
{
    const Views& views = TheViews();
    writable = false;
    if (id == kAudioUnitProperty_CocoaUI && views.cocoa)
    {
        size = CocoaSize();
        return noErr;
    }
    if (id == kAudioUnitProperty_GetUIComponentList && views.carbon)
    {
        size = sizeof(AudioComponentDescription);
        return noErr;
    }
    return kAudioUnitErr_InvalidProperty;
}

// size carries the buffer's capacity in and the bytes written out.
OSStatus ViewProperty(AudioUnitPropertyID id, void* data, UInt32& size)
{
    const Views& views = TheViews();
    if (id == kAudioUnitProperty_CocoaUI && views.cocoa)
    {
        // Checked before any object is created, so a refusal leaves nothing to release.
        if (data == nullptr || size < CocoaSize())
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        const std::string path = BundlePath();
        auto* slots = static_cast<CFTypeRef*>(data);
        // The URL and every class name are created at +1 and pass to the caller, who releases
        // them.
        slots[0] = CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()),
                                                           static_cast<CFIndex>(path.size()), true);
        for (std::size_t i = 0; i < views.cocoaClasses.size(); ++i)
        {
            slots[1 + i] =
                CFStringCreateWithCString(kCFAllocatorDefault, views.cocoaClasses[i].c_str(), kCFStringEncodingUTF8);
        }
        size = CocoaSize();
        return noErr;
    }
    if (id == kAudioUnitProperty_GetUIComponentList && views.carbon)
    {
        if (data == nullptr || size < sizeof(AudioComponentDescription))
        {
            return kAudioUnitErr_InvalidPropertyValue;
        }
        *static_cast<AudioComponentDescription*>(data) = kCarbonViewDescription;
        size = sizeof(AudioComponentDescription);
        return noErr;
    }
    return kAudioUnitErr_InvalidProperty;
}

} // namespace MvTestAU

// C linkage keeps the exported name unmangled for lookup by kFakeViewControlName. The record is
// static, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) Views* MvFakeViewControl()
{
    return &TheViews();
}

// Makes a new unit per call, whatever the description, and hands it to the caller.
extern "C" __attribute__((visibility("default"))) AudioUnitInstance* MvTestAUCarbonViewFactory(
    const AudioComponentDescription*)
{
    return new CCarbonViewUnit;
}
