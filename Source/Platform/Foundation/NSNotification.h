#pragma once

// Notifications, delivered synchronously by the default centre on the posting thread: to every
// observer whose name (nil: any) and object (nil: any) match, in order of registration. An observer
// removed during a post is not called afterwards. Observers are not retained. The centre is used
// from one thread at a time (the main thread in practice).

#include "Platform/CoreFoundation/CoreFoundation.h"

#include <memory>
#include <vector>

namespace MvPlatform
{

class MV_PLATFORM_API NSNotification : public NSObject
{
    MV_BUILTIN_CLASS(NSNotification)

public:
    // Autoreleased.
    static NSNotification* notificationWithName_object(NSString* name, id object);
    static NSNotification* notificationWithName_object_userInfo(NSString* name, id object, NSDictionary* userInfo);
    NSString* name() const { return m_Name; }
    id object() const { return m_Object; }
    NSDictionary* userInfo() const { return m_UserInfo; }

private:
    NSNotification() = default;
    ~NSNotification() override;

    NSString* m_Name = nil;
    id m_Object = nil;
    NSDictionary* m_UserInfo = nil;
};

class MV_PLATFORM_API NSNotificationCenter : public NSObject
{
    MV_BUILTIN_CLASS(NSNotificationCenter)
    void Imp_addObserver_selector_name_object(id observer, SEL selector, NSString* name, id object);
    void Imp_removeObserver(id observer);
    void Imp_removeObserver_name_object(id observer, NSString* name, id object);
    void Imp_postNotification(NSNotification* notification);
    void Imp_postNotificationName_object(NSString* name, id object);
    void Imp_postNotificationName_object_userInfo(NSString* name, id object, NSDictionary* userInfo);

public:
    // Immortal.
    static NSNotificationCenter* defaultCenter();
    // The selector takes the notification as its one argument.
    void addObserver_selector_name_object(id observer, SEL selector, NSString* name, id object);
    void removeObserver(id observer);
    void removeObserver_name_object(id observer, NSString* name, id object);
    void postNotification(NSNotification* notification);
    void postNotificationName_object(NSString* name, id object);
    void postNotificationName_object_userInfo(NSString* name, id object, NSDictionary* userInfo);

    // Forgets every observer (World::Reset).
    void RemoveAll();
    // The observers' count by name ("" for any name).
    std::vector<std::pair<std::string, std::size_t>> ObserversByName() const;

private:
    NSNotificationCenter() = default;

    struct Observer
    {
        id observer;
        SEL selector;
        std::string name;
        bool anyName;
        id object;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_Observers;
};

namespace World
{
// The default centre's observers by name ("" for observers of any name).
MV_PLATFORM_API std::vector<std::pair<std::string, std::size_t>> Observers();
} // namespace World

} // namespace MvPlatform
