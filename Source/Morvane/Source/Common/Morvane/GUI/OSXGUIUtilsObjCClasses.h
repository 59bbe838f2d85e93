#pragma once

// The class operations every builder of a run-time class uses. Run-time classes are named after
// the builder's base name and the load address of the image that holds this code, so that two
// images of the framework in one process (the stereo and mono builds) build classes of their own.
// A builder follows one recipe: make the name, return the class FindObjCClass finds, else allocate
// it, add its methods, protocols and pointer-sized ivars, register it and return the registered
// class (FindObjCClass again: a builder that lost a race to register gets the winner's class);
// FindOrCreateObjCClass and FindOrBuildObjCClass are that recipe.
// Null names, nil classes and nil objects give null, nil or false. Any thread.

#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <string>

namespace Morvane::GUI::OSXGUIUtils
{

// A new array-new text: the base name, "_" and the image base in "%p" form; the caller deletes it
// (attach it to a CCharString). Null for a null base.
char* MakeObjCClassName(const char* baseName);
// The same name as a string; empty for a null base.
std::string ImageObjCClassName(const char* baseName);
// objc_getClass, else the image's registry.
MvPlatform::Class FindObjCClass(const char* className);
bool ObjCClassExists(const char* className);
// A new pair under the name, of the superclass of that name, else of NSObject; nil for a null name
// or an unknown superclass.
MvPlatform::Class AllocateObjCClass(const char* className, const char* superclassName);
// Adds an instance variable that holds one pointer, aligned as pointers are; false for a nil class,
// a null name or type, or a name the class has already.
bool AddObjCPointerIvar(MvPlatform::Class objectClass, const char* name, const char* type);
// True only when the protocol exists and was added.
bool AddObjCProtocol(MvPlatform::Class objectClass, const char* protocolName);
bool RegisterObjCClass(MvPlatform::Class objectClass);
// An instance of the class registered under the name, with no extra bytes; nil for an unknown name.
MvPlatform::id CreateObjCInstance(const char* className);
// The previous class; nil for a nil object.
MvPlatform::Class SetObjCClass(MvPlatform::id object, MvPlatform::Class objectClass);
void DisposeObjCClass(MvPlatform::Class objectClass);
const char* GetObjCClassName(MvPlatform::Class objectClass);

// Run-time classes that route a native method to a framework object carry a marker message named
// after their family and this image, so that a super call can skip exactly this image's classes of
// the family: another image's copy has routing functions of its own, which still have to be reached.
// The marker selector of the family's base name in this image; null for a null base.
MvPlatform::SEL ImageMarkerSelector(const char* baseName);
// Lets the class answer the marker; false for a nil class or a null marker, or when it already does.
bool AddImageMarker(MvPlatform::Class objectClass, MvPlatform::SEL marker);
// The nearest of the class and its ancestors that does not answer the marker; nil for a nil class.
MvPlatform::Class AncestorWithoutMarker(MvPlatform::Class objectClass, MvPlatform::SEL marker);

// The class registered under the name, else the one `create` returns (allocated and filled, not yet
// registered; nil when it cannot be made), registered; then the registered class.
template <typename Create>
MvPlatform::Class FindOrCreateObjCClass(const char* className, Create&& create)
{
    if (MvPlatform::Class found = FindObjCClass(className); found != MvPlatform::nil)
    {
        return found;
    }
    if (MvPlatform::Class made = create(); made != MvPlatform::nil)
    {
        RegisterObjCClass(made);
    }
    return FindObjCClass(className);
}

// The same for a class of the superclass of that name (NSObject for null) that `build` only fills
// with its methods, protocols and ivars.
template <typename Build>
MvPlatform::Class FindOrBuildObjCClass(const char* className, const char* superclassName, Build&& build)
{
    return FindOrCreateObjCClass(className,
                                 [&]() -> MvPlatform::Class
                                 {
                                     MvPlatform::Class made = AllocateObjCClass(className, superclassName);
                                     if (made != MvPlatform::nil)
                                     {
                                         build(made);
                                     }
                                     return made;
                                 });
}

} // namespace Morvane::GUI::OSXGUIUtils
