/*
 * Checks that a post reaches observers in the order they registered, filtered by name and object,
 * and passes over one removed while the post runs. AddObserver makes an instance of a run-time
 * class, points its instance variable at an ObserverState and registers it; a post then lands in
 * Observe, which reads that state back and appends "tag:name" to the fixture's log. The tests
 * compare the whole log, so a wrong order, a missing call and an extra call all show.
 */
#include "Platform/Foundation/Foundation.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MvPlatform;

namespace
{

// Observers of the test: a run-time class whose "observe:" records the observer's tag and the
// notification's name, and may remove another observer while it is called.
struct ObserverState
{
    std::string tag;
    std::vector<std::string>* log;
    // AddObserver leaves this nil; a test sets it between registering and posting.
    id removeDuringPost;
};

void Observe(id self, SEL, id argument)
{
    void* value = nullptr;
    // The variable holds a plain C++ pointer, not an object, so it comes back as void* and is cast
    // to the type AddObserver stored.
    object_getInstanceVariable(self, "m_State", &value);
    auto* state = static_cast<ObserverState*>(value);
    state->log->push_back(state->tag + ":" + static_cast<NSNotification*>(argument)->name()->UTF8String());
    if (state->removeDuringPost != nil)
    {
        NSNotificationCenter::defaultCenter()->removeObserver(state->removeDuringPost);
    }
}

Class ObserverClass()
{
    // A class name can be registered once in a process, so the pair is built on the first call and
    // shared by the tests after it.
    static Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "MvTestObserver", 0);
        class_addMethod(made, sel_registerName("observe:"), &Observe, "v@:@");
        // Instance variables can be added only before the pair is registered.
        class_addIvar(made, "m_State", sizeof(void*), 3, "^v");
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

class NotificationCenterTest : public Morvane::Tests::NativeWorldTest
{
protected:
    void TearDown() override
    {
        // Registrations go first, so that none is left naming an observer released below or a
        // state that dies with the fixture.
        NSNotificationCenter::defaultCenter()->RemoveAll();
        for (id observer : m_Observers)
        {
            observer->release();
        }
        NativeWorldTest::TearDown();
    }

    id AddObserver(const std::string& tag, NSString* name, id object)
    {
        // The observer keeps a raw pointer to its state, so each state has its own allocation:
        // growing m_States moves the unique_ptrs but not what they point at.
        m_States.push_back(std::make_unique<ObserverState>(ObserverState{tag, &m_Log, nil}));
        id observer = class_createInstance(ObserverClass(), 0);
        object_setInstanceVariable(observer, "m_State", m_States.back().get());
        NSNotificationCenter::defaultCenter()->addObserver_selector_name_object(observer, sel_registerName("observe:"),
                                                                               name, object);
        // Holds the reference from class_createInstance until TearDown releases it.
        m_Observers.push_back(observer);
        return observer;
    }

    std::vector<std::string> m_Log;
    std::vector<std::unique_ptr<ObserverState>> m_States;
    std::vector<id> m_Observers;
};

TEST_F(NotificationCenterTest, DeliversSynchronouslyInRegistrationOrderFilteredByNameAndObject)
{
    id window = NSObject::new_()->autorelease();
    id otherWindow = NSObject::new_()->autorelease();
    // A nil name or object places no limit on that side, so this observer hears each post below.
    AddObserver("any", nil, nil);
    AddObserver("close of window", MV_NSSTR("WillClose"), window);
    AddObserver("every close", MV_NSSTR("WillClose"), nil);
    AddObserver("resize", MV_NSSTR("DidResize"), nil);

    NSNotificationCenter* center = NSNotificationCenter::defaultCenter();
    center->postNotificationName_object(MV_NSSTR("WillClose"), window);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"any:WillClose", "close of window:WillClose", "every close:WillClose"}));
    m_Log.clear();
    center->postNotificationName_object(MV_NSSTR("WillClose"), otherWindow);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"any:WillClose", "every close:WillClose"}));
    m_Log.clear();
    // The post carries no object, and "resize" still matches because it was registered without
    // one.
    center->postNotificationName_object(MV_NSSTR("DidResize"), nil);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"any:DidResize", "resize:DidResize"}));
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalledAfterwards)
{
    id first = AddObserver("first", MV_NSSTR("Event"), nil);
    id second = AddObserver("second", MV_NSSTR("Event"), nil);
    // States are indexed in order of registration, so 0 is "first". The post calls "first", which
    // removes "second" before its turn; the log then holds "first:Event" alone.
    m_States[0]->removeDuringPost = second;
    (void)first;
    NSNotificationCenter::defaultCenter()->postNotificationName_object(MV_NSSTR("Event"), nil);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first:Event"}));
    // One registration for "Event" is left, so the removal also took effect in the centre's own
    // list.
    EXPECT_EQ(World::Observers(), (std::vector<std::pair<std::string, std::size_t>>{{"Event", 1}}));
}

} // namespace
