#pragma once

// The class operations every builder of a run-time class uses. Run-time classes are named after
// the builder's base name and the load address of the image that holds this code, so that two
// images of the framework in one process (the stereo and mono builds) build classes of their own.
// A builder follows one recipe: make the name, return the class FindObjCClass finds, else allocate
// it, add its methods, protocols and pointer-sized ivars, register it and return the registered
// class (FindObjCClass again: a builder that lost a race to register gets the winner's class).
// Null names, nil classes and nil objects give null, nil or false. Any thread.

#include "Platform/ObjCRuntime/ObjCRuntime.h"

namespace Morvane::GUI::OSXGUIUtils
{

// A new array-new text: the base name, "_" and the image base in "%p" form; the caller deletes it
// (attach it to a CCharString). Null for a null base.
char* MakeObjCClassName(const char* baseName);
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

} // namespace Morvane::GUI::OSXGUIUtils
