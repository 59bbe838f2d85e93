#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"

#include "Morvane/GUI/ObjCClassRegistry.h"
#include "Morvane/System/CCodeModule.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

using namespace MvPlatform;

namespace Morvane::GUI::OSXGUIUtils
{
namespace
{

// The size the suffix text is reserved for.
constexpr std::size_t kSuffixCapacity = 50;

const std::string& ClassNameSuffix()
{
    static const std::string suffix = []
    {
        std::string text;
        text.reserve(kSuffixCapacity);
        char formatted[kSuffixCapacity];
        std::snprintf(formatted, sizeof formatted, "_%p",
                      System::CCodeModule::OfAddress(nullptr).GetBaseAddress());
        text = formatted;
        return text;
    }();
    return suffix;
}

std::atomic<bool> objectClassUsed{false};

} // namespace

char* MakeObjCClassName(const char* baseName)
{
    if (baseName == nullptr)
    {
        return nullptr;
    }
    const std::string& suffix = ClassNameSuffix();
    const std::size_t length = std::strlen(baseName);
    char* name = new char[length + suffix.size() + 1];
    std::memcpy(name, baseName, length);
    std::memcpy(name + length, suffix.c_str(), suffix.size() + 1);
    return name;
}

std::string ImageObjCClassName(const char* baseName)
{
    return baseName != nullptr ? baseName + ClassNameSuffix() : std::string();
}

Class FindObjCClass(const char* className)
{
    if (className == nullptr)
    {
        return nil;
    }
    Class found = objc_getClass(className);
    return found != nil ? found : ObjCClassRegistry::Instance().Find(className);
}

bool ObjCClassExists(const char* className)
{
    return className != nullptr && FindObjCClass(className) != nil;
}

Class AllocateObjCClass(const char* className, const char* superclassName)
{
    if (className == nullptr)
    {
        return nil;
    }
    Class superclass = nil;
    if (superclassName != nullptr)
    {
        superclass = objc_getClass(superclassName);
    }
    else
    {
        superclass = NSObject::class_();
        // The first use of NSObject as a superclass makes and releases one instance of it.
        if (!objectClassUsed.exchange(true))
        {
            NSObject::alloc()->init()->release();
        }
    }
    return superclass != nil ? objc_allocateClassPair(superclass, className, 0) : nil;
}

bool AddObjCPointerIvar(Class objectClass, const char* name, const char* type)
{
    constexpr std::uint8_t kPointerAlignmentLog2 = std::bit_width(alignof(void*)) - 1;
    return objectClass != nil && name != nullptr && type != nullptr &&
           class_addIvar(objectClass, name, sizeof(void*), kPointerAlignmentLog2, type) != NO;
}

bool AddObjCProtocol(Class objectClass, const char* protocolName)
{
    Protocol* protocol = objc_getProtocol(protocolName);
    return objectClass != nil && protocol != nullptr && class_addProtocol(objectClass, protocol) != NO;
}

bool RegisterObjCClass(Class objectClass)
{
    return ObjCClassRegistry::Instance().Register(objectClass);
}

id CreateObjCInstance(const char* className)
{
    Class objectClass = className != nullptr ? objc_getClass(className) : nil;
    return objectClass != nil ? class_createInstance(objectClass, 0) : nil;
}

Class SetObjCClass(id object, Class objectClass)
{
    return object != nil ? object_setClass(object, objectClass) : nil;
}

void DisposeObjCClass(Class objectClass)
{
    objc_disposeClassPair(objectClass);
}

const char* GetObjCClassName(Class objectClass)
{
    return class_getName(objectClass);
}

SEL ImageMarkerSelector(const char* baseName)
{
    return baseName != nullptr ? sel_registerName(ImageObjCClassName(baseName).c_str()) : nullptr;
}

namespace
{
BOOL AnswersMarker(id, SEL)
{
    return YES;
}
} // namespace

bool AddImageMarker(Class objectClass, SEL marker)
{
    return objectClass != nil && marker != nullptr &&
           class_addMethod(objectClass, marker, &AnswersMarker, "c@:") != NO;
}

Class AncestorWithoutMarker(Class objectClass, SEL marker)
{
    while (objectClass != nil && marker != nullptr && class_respondsToSelector(objectClass, marker) != NO)
    {
        objectClass = class_getSuperclass(objectClass);
    }
    return objectClass;
}

} // namespace Morvane::GUI::OSXGUIUtils
