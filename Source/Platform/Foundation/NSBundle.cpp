/*
 * Wraps a CFBundle as an object whose methods can be reached by selector. Each public method sends
 * a message, and the runtime finds the matching Imp_ method that AddMethods put in the class's
 * table, where the work is done. Loading is left to CoreFoundation.
 */
#include "Platform/Foundation/NSBundle.h"

#include <algorithm>

namespace MvPlatform
{
namespace
{
const Class registered = NSBundle::class_();
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSBundle, "NSBundle", NSObject::class_())

void NSBundle::AddMethods(Class cls)
{
    // These strings must match the selectors sent by the public methods below, including the colon
    // for an argument.
    AddBuiltinMethod<&NSBundle::Imp_bundlePath>(cls, "bundlePath");
    AddBuiltinMethod<&NSBundle::Imp_load>(cls, "load");
    AddBuiltinMethod<&NSBundle::Imp_isLoaded>(cls, "isLoaded");
    AddBuiltinMethod<&NSBundle::Imp_classNamed>(cls, "classNamed:");
}

NSBundle* NSBundle::bundleWithPath(NSString* path)
{
    if (path == nil)
    {
        return nil;
    }
    CFURLRef url = NSURL::MakeFromPath(path->Bytes(), true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFRelease(url);
    if (bundle == nullptr)
    {
        return nil;
    }
    NSBundle* made = alloc();
    // Takes over the reference from CFBundleCreate, so there is no retain; the destructor releases
    // it.
    made->m_Bundle = bundle;
    made->m_Path = NSString::Make(bundle->Path());
    return static_cast<NSBundle*>(made->autorelease());
}

NSBundle::~NSBundle()
{
    if (m_Path != nil)
    {
        m_Path->release();
    }
    if (m_Bundle != nullptr)
    {
        CFRelease(m_Bundle);
    }
}

NSString* NSBundle::bundlePath() const
{
    return objc_msgSend<NSString*>(Self(), MV_SEL("bundlePath"));
}

BOOL NSBundle::load()
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("load"));
}

BOOL NSBundle::isLoaded() const
{
    return objc_msgSend<BOOL>(Self(), MV_SEL("isLoaded"));
}

Class NSBundle::classNamed(NSString* className)
{
    return objc_msgSend<Class>(Self(), MV_SEL("classNamed:"), className);
}

NSString* NSBundle::Imp_bundlePath() const
{
    return m_Path;
}

BOOL NSBundle::Imp_load()
{
    return CFBundleLoadExecutable(m_Bundle) ? YES : NO;
}

BOOL NSBundle::Imp_isLoaded() const
{
    return CFBundleIsExecutableLoaded(m_Bundle) ? YES : NO;
}

Class NSBundle::Imp_classNamed(NSString* className)
{
    // Asking for a class loads the executable as a side effect, and a failed load gives null.
    if (className == nil || !CFBundleLoadExecutable(m_Bundle))
    {
        return nullptr;
    }
    const std::vector<std::string> classes = m_Bundle->ClassesRegisteredAtLoad();
    // The runtime's class table is shared by the process, so a name is looked up there after it
    // proves to be one this bundle registered. A class from elsewhere gives null even though it
    // exists.
    if (std::find(classes.begin(), classes.end(), className->Bytes()) == classes.end())
    {
        return nullptr;
    }
    return objc_getClass(className->UTF8String());
}

} // namespace MvPlatform
