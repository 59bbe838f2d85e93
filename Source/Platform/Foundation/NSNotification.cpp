/*
 * Keeps a list of observers and delivers posted notifications by sending each matching one its
 * registered selector. The centre's public methods only send messages; the Imp_ methods behind
 * them do the work, and AddMethods ties the two together by selector. Both posting forms that take
 * a name build an NSNotification and pass it to postNotification, so matching and delivery happen
 * in one place, Imp_postNotification. List entries are shared pointers: a post walks its own copy
 * of the list while removals change the real one, and the entry's removed flag links the two.
 */
#include "Platform/Foundation/NSNotification.h"

#include <algorithm>
#include <map>

namespace MvPlatform
{
namespace
{

// Asking for the classes during static initialization registers them, so a lookup by name finds
// them before any notification is made.
const Class registered[] = {NSNotification::class_(), NSNotificationCenter::class_()};

struct RegisterReset
{
    RegisterReset()
    {
        // The centre is fetched when the reset runs, not when the hook is registered, so loading
        // the code does not create it.
        World::OnReset([] { NSNotificationCenter::defaultCenter()->RemoveAll(); });
    }
} registerReset;

} // namespace

MV_DEFINE_BUILTIN_CLASS(NSNotification, "NSNotification", NSObject::class_())

void NSNotification::AddMethods(Class) {}

NSNotification::~NSNotification()
{
    // Gives back the references that notificationWithName_object_userInfo took; a member stays nil
    // when its argument was nil.
    for (id held : {static_cast<id>(m_Name), m_Object, static_cast<id>(m_UserInfo)})
    {
        if (held != nil)
        {
            held->release();
        }
    }
}

NSNotification* NSNotification::notificationWithName_object(NSString* name, id object)
{
    return notificationWithName_object_userInfo(name, object, nil);
}

NSNotification* NSNotification::notificationWithName_object_userInfo(NSString* name, id object,
                                                                    NSDictionary* userInfo)
{
    // Copy and retain each yield a reference that the destructor releases. The autorelease at the
    // end gives away only the reference from alloc.
    NSNotification* notification = alloc();
    notification->m_Name = name != nil ? static_cast<NSString*>(name->copy()) : nil;
    notification->m_Object = object != nil ? object->retain() : nil;
    notification->m_UserInfo = userInfo != nil ? static_cast<NSDictionary*>(userInfo->retain()) : nil;
    return static_cast<NSNotification*>(notification->autorelease());
}

MV_DEFINE_BUILTIN_CLASS(NSNotificationCenter, "NSNotificationCenter", NSObject::class_())

void NSNotificationCenter::AddMethods(Class cls)
{
    // The selector texts must equal those in the MV_SEL senders below, and the C++ signatures must
    // agree as well: LookUp compares them and ends in Fatal on a difference.
    AddBuiltinMethod<&NSNotificationCenter::Imp_addObserver_selector_name_object>(cls, "addObserver:selector:name:object:");
    AddBuiltinMethod<&NSNotificationCenter::Imp_removeObserver>(cls, "removeObserver:");
    AddBuiltinMethod<&NSNotificationCenter::Imp_removeObserver_name_object>(cls, "removeObserver:name:object:");
    AddBuiltinMethod<&NSNotificationCenter::Imp_postNotification>(cls, "postNotification:");
    AddBuiltinMethod<&NSNotificationCenter::Imp_postNotificationName_object>(cls, "postNotificationName:object:");
    AddBuiltinMethod<&NSNotificationCenter::Imp_postNotificationName_object_userInfo>(cls, "postNotificationName:object:userInfo:");
}

// Sends a message instead of calling the Imp_ method, so a subclass that registers its own method
// for the selector gets the call.
void NSNotificationCenter::addObserver_selector_name_object(id observer, SEL selector, NSString* name, id object)
{
    return objc_msgSend<void>(Self(), MV_SEL("addObserver:selector:name:object:"), observer, selector, name, object);
}

void NSNotificationCenter::removeObserver(id observer)
{
    return objc_msgSend<void>(Self(), MV_SEL("removeObserver:"), observer);
}

void NSNotificationCenter::removeObserver_name_object(id observer, NSString* name, id object)
{
    return objc_msgSend<void>(Self(), MV_SEL("removeObserver:name:object:"), observer, name, object);
}

void NSNotificationCenter::postNotification(NSNotification* notification)
{
    return objc_msgSend<void>(Self(), MV_SEL("postNotification:"), notification);
}

void NSNotificationCenter::postNotificationName_object(NSString* name, id object)
{
    return objc_msgSend<void>(Self(), MV_SEL("postNotificationName:object:"), name, object);
}

void NSNotificationCenter::postNotificationName_object_userInfo(NSString* name, id object, NSDictionary* userInfo)
{
    return objc_msgSend<void>(Self(), MV_SEL("postNotificationName:object:userInfo:"), name, object, userInfo);
}

NSNotificationCenter* NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter* const center = static_cast<NSNotificationCenter*>(MakeImmortal(alloc()));
    return center;
}

void NSNotificationCenter::Imp_addObserver_selector_name_object(id observer, SEL selector, NSString* name, id object)
{
    if (observer == nil || selector == nullptr)
    {
        return;
    }
    // Duplicates are not looked for: an observer registered twice for one name is called twice by
    // a post. The separate anyName flag is needed because a nil name and an empty name both store
    // an empty text.
    m_Observers.push_back(std::make_shared<Observer>(
        Observer{observer, selector, name != nil ? name->Bytes() : std::string(), name == nil, object}));
}

void NSNotificationCenter::Imp_removeObserver(id observer)
{
    removeObserver_name_object(observer, nil, nil);
}

void NSNotificationCenter::Imp_removeObserver_name_object(id observer, NSString* name, id object)
{
    // A nil argument matches everything, but a given one does not match an entry registered with
    // nil: removing an observer for name "A" leaves its any-name entry in place.
    auto matches = [&](const std::shared_ptr<Observer>& entry) {
        const bool match = entry->observer == observer && (name == nil || (!entry->anyName && entry->name == name->Bytes())) &&
                           (object == nil || entry->object == object);
        if (match)
        {
            // A post in progress holds the entry and skips it from now on.
            entry->removed = true;
        }
        return match;
    };
    m_Observers.erase(std::remove_if(m_Observers.begin(), m_Observers.end(), matches), m_Observers.end());
}

void NSNotificationCenter::Imp_postNotification(NSNotification* notification)
{
    if (notification == nil)
    {
        return;
    }
    // Held for the whole post, because a called observer may drain the pool that owns the
    // notification.
    notification->retain();
    const std::string name = notification->name() != nil ? notification->name()->Bytes() : std::string();
    // Calls may add or remove observers, which would invalidate iteration over m_Observers itself.
    // An observer added during the post is not in this copy and first hears the next one.
    const std::vector<std::shared_ptr<Observer>> observers = m_Observers;
    for (const auto& entry : observers)
    {
        if (!entry->removed && (entry->anyName || entry->name == name) &&
            (entry->object == nil || entry->object == notification->object()))
        {
            objc_msgSend<void>(entry->observer, entry->selector, static_cast<id>(notification));
        }
    }
    notification->release();
}

void NSNotificationCenter::Imp_postNotificationName_object(NSString* name, id object)
{
    postNotification(NSNotification::notificationWithName_object(name, object));
}

void NSNotificationCenter::Imp_postNotificationName_object_userInfo(NSString* name, id object, NSDictionary* userInfo)
{
    postNotification(NSNotification::notificationWithName_object_userInfo(name, object, userInfo));
}

void NSNotificationCenter::RemoveAll()
{
    // Clearing the list alone would not stop a post in progress, which still holds these entries
    // in its copy.
    for (const auto& entry : m_Observers)
    {
        entry->removed = true;
    }
    m_Observers.clear();
}

std::vector<std::pair<std::string, std::size_t>> NSNotificationCenter::ObserversByName() const
{
    std::map<std::string, std::size_t> counts;
    for (const auto& entry : m_Observers)
    {
        // The map sorts the result by name, with the empty text for any-name observers first.
        ++counts[entry->anyName ? std::string() : entry->name];
    }
    return std::vector<std::pair<std::string, std::size_t>>(counts.begin(), counts.end());
}

namespace World
{

std::vector<std::pair<std::string, std::size_t>> Observers()
{
    return NSNotificationCenter::defaultCenter()->ObserversByName();
}

} // namespace World

} // namespace MvPlatform
