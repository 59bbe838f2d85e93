/*
 * Checks the run-time functions that build classes, send messages, hold instance variables and
 * count objects. Most tests share the class from TestClass, whose methods override some of
 * NSObject's so that the tests can tell which implementation a message reached. Deallocations are
 * observed through messageLog or through CountedDealloc's counter, both of which outlive a single
 * test and are reset by the tests that read them. The last test runs a table of misuses, each of
 * which must abort with a message naming the call.
 */
#include "Platform/ObjCRuntime/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace MvPlatform;

namespace
{

// Each instance of TestClass that is deallocated adds an entry, whichever test made it, so a test
// clears the log before relying on it.
std::vector<std::string> messageLog;

// Differs on purpose from NSObject's answer for two distinct objects, so the result shows which
// method ran.
BOOL AlwaysEqual(id, SEL, id)
{
    return YES;
}

int Answer(id, SEL)
{
    return 42;
}

void LoggingDealloc(id self, SEL selector)
{
    messageLog.push_back("dealloc");
    // The search starts at NSObject by name, not at the superclass of self's class: for an
    // instance of a subclass of this class, that superclass would lead back here and recurse
    // without end.
    objc_super super{self, NSObject::class_()};
    objc_msgSendSuper<void>(&super, selector);
}

// A class pair of the test, built once for the process under a name of its own.
Class TestClass()
{
    static Class cls = [] {
        Class made = objc_allocateClassPair(NSObject::class_(), "MvTestObject", 0);
        // The type string gives the return type first, then receiver, selector and arguments:
        // "c@:@" is a char-sized BOOL, an object, a selector and an object.
        class_addMethod(made, sel_registerName("isEqual:"), &AlwaysEqual, "c@:@");
        class_addMethod(made, sel_registerName("answer"), &Answer, "i@:");
        class_addMethod(made, sel_registerName("dealloc"), &LoggingDealloc, "v@:");
        class_addIvar(made, "m_First", sizeof(void*), 3, "^v");
        class_addIvar(made, "m_Second", sizeof(void*), 3, "@");
        Protocol* protocol = objc_allocateProtocol("MvTestProtocol");
        // objc_getProtocol finds a protocol by name only after it is registered.
        objc_registerProtocol(protocol);
        class_addProtocol(made, protocol);
        // Instance variables have to be in place by now, since registration fixes the layout of
        // the instances.
        objc_registerClassPair(made);
        return made;
    }();
    return cls;
}

TEST(ObjCRuntimeTest, ARegisteredClassPairAnswersWhatItWasBuiltWith)
{
    Class cls = TestClass();
    EXPECT_EQ(objc_getClass("MvTestObject"), cls);
    EXPECT_STREQ(class_getName(cls), "MvTestObject");
    EXPECT_EQ(class_getSuperclass(cls), NSObject::class_());
    EXPECT_TRUE(class_respondsToSelector(cls, sel_registerName("answer")));
    EXPECT_TRUE(class_respondsToSelector(cls, sel_registerName("retain"))) << "inherited";
    EXPECT_FALSE(class_respondsToSelector(cls, sel_registerName("noSuchMessage")));
    EXPECT_TRUE(class_conformsToProtocol(cls, objc_getProtocol("MvTestProtocol")));
    EXPECT_EQ(objc_getProtocol("MvNoSuchProtocol"), nullptr);

    id object = class_createInstance(cls, 0);
    EXPECT_TRUE(object->isKindOfClass(NSObject::class_()));
    EXPECT_TRUE(object->isKindOfClass(cls));
    EXPECT_TRUE(object->respondsToSelector(sel_registerName("answer")));
    EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("answer")), 42);
    object->release();

    const std::vector<std::string> classes = World::Classes();
    EXPECT_NE(std::find(classes.begin(), classes.end(), "MvTestObject"), classes.end());
    EXPECT_NE(std::find(classes.begin(), classes.end(), "NSObject"), classes.end());
}

TEST(ObjCRuntimeTest, AnAllocatedPairIsNotFoundUntilRegisteredAndGoesWhenDisposed)
{
    Class cls = objc_allocateClassPair(NSObject::class_(), "MvShortLived", 0);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(objc_getClass("MvShortLived"), nullptr);
    objc_registerClassPair(cls);
    EXPECT_EQ(objc_getClass("MvShortLived"), cls);
    // A second pair under a registered name is refused with null, which is why the shared test
    // classes are built once and kept in statics.
    EXPECT_EQ(objc_allocateClassPair(NSObject::class_(), "MvShortLived", 0), nullptr) << "the name is taken";
    objc_disposeClassPair(cls);
    EXPECT_EQ(objc_getClass("MvShortLived"), nullptr);
}

TEST(ObjCRuntimeTest, InstanceVariablesStartZeroedAndHoldPointers)
{
    id object = class_createInstance(TestClass(), 0);
    // Starts as its own address, which cannot be null, so the null read below must have been
    // written by the call.
    void* value = &value;
    ASSERT_NE(object_getInstanceVariable(object, "m_Second", &value), nullptr);
    EXPECT_EQ(value, nullptr);

    int marker = 0;
    EXPECT_NE(object_setInstanceVariable(object, "m_First", &marker), nullptr);
    object_getInstanceVariable(object, "m_First", &value);
    EXPECT_EQ(value, &marker);
    object_getInstanceVariable(object, "m_Second", &value);
    EXPECT_EQ(value, nullptr) << "the variables do not overlap";

    // Made non-null again to show that a failed lookup clears the output instead of leaving it
    // alone.
    value = &marker;
    EXPECT_EQ(object_getInstanceVariable(object, "m_Missing", &value), nullptr);
    EXPECT_EQ(value, nullptr) << "a name the class lacks answers nil";
    EXPECT_EQ(object_setInstanceVariable(object, "m_Missing", &marker), nullptr);
    object->release();
}

TEST(ObjCRuntimeTest, ARunTimeMethodOverridesTheBuiltInOneForCppCallsToo)
{
    messageLog.clear();
    id object = class_createInstance(TestClass(), 0);
    id other = NSObject::new_();
    EXPECT_TRUE(object->isEqual(other)) << "the member call is a message";
    // With the receiver swapped, the plain NSObject decides and compares identity, so equality is
    // not symmetric here.
    EXPECT_FALSE(other->isEqual(object));
    // Starting the search at NSObject skips the override, although the receiver is still an
    // instance of the test class.
    objc_super super{object, NSObject::class_()};
    EXPECT_FALSE(objc_msgSendSuper<BOOL>(&super, sel_registerName("isEqual:"), other)) << "the superclass's method";

    // Drops the only reference, so the dealloc message goes out at once and reaches
    // LoggingDealloc.
    object->release();
    EXPECT_EQ(messageLog, (std::vector<std::string>{"dealloc"})) << "dealloc is sent as a message";
    other->release();
}

TEST(ObjCRuntimeTest, SetClassAnswersThePreviousClass)
{
    // The subclass adds no instance variables, so its instances are no larger than its parent's;
    // object_setClass aborts when the new class needs more room, as the table below shows.
    Class cls = objc_allocateClassPair(TestClass(), "MvSameSize", 0);
    objc_registerClassPair(cls);
    id object = class_createInstance(TestClass(), 0);
    EXPECT_EQ(object_setClass(object, cls), TestClass());
    EXPECT_EQ(object_getClass(object), cls);
    EXPECT_EQ(object_setClass(nil, cls), nullptr);
    // The object has to go before its class is disposed, since its dealloc is still looked up
    // through that class.
    object->release();
    // The name is free again for a later run of the test in the process.
    objc_disposeClassPair(cls);
}

TEST(ObjCRuntimeTest, AMessageToNilAnswersZero)
{
    EXPECT_EQ(objc_msgSend<int>(nil, sel_registerName("answer")), 0);
    EXPECT_EQ(objc_msgSend<id>(nil, sel_registerName("retain")), nil);
    // There is no result to compare; the check is that the call returns.
    objc_msgSend<void>(nil, sel_registerName("release"));
}

// A class whose deallocations are counted. The counter is shared by the whole process, so each
// test that uses it sets it to zero first.
class CountedDealloc
{
public:
    // Returns a reference so that a test can assign to it, as in Count() = 0.
    static int& Count()
    {
        static int count = 0;
        return count;
    }
    static Class Make()
    {
        static Class cls = [] {
            Class made = objc_allocateClassPair(NSObject::class_(), "MvCountedObject", 0);
            class_addMethod(made, sel_registerName("dealloc"), &Dealloc, "v@:");
            objc_registerClassPair(made);
            return made;
        }();
        return cls;
    }

private:
    static void Dealloc(id self, SEL selector)
    {
        ++Count();
        objc_super super{self, NSObject::class_()};
        // Passes the message on, because NSObject's dealloc is what frees the object.
        objc_msgSendSuper<void>(&super, selector);
    }
};

TEST(ObjCRuntimeMemoryTest, AutoreleasedObjectsGoWhenTheirPoolDrains)
{
    CountedDealloc::Count() = 0;
    NSAutoreleasePool* outer = NSAutoreleasePool::alloc()->init();
    // Goes into the outer pool, the innermost one at this moment; the next object goes into the
    // inner pool.
    class_createInstance(CountedDealloc::Make(), 0)->autorelease();
    NSAutoreleasePool* inner = NSAutoreleasePool::alloc()->init();
    id object = class_createInstance(CountedDealloc::Make(), 0)->autorelease();
    // Autorelease postpones a release and leaves the count as it is, so the object still has its
    // one reference.
    EXPECT_EQ(object->retainCount(), 1u);
    // Draining the inner pool frees its own object alone and the count becomes 1; the outer pool's
    // object follows below and makes it 2.
    inner->drain();
    EXPECT_EQ(CountedDealloc::Count(), 1);
    outer->release();
    EXPECT_EQ(CountedDealloc::Count(), 2);
}

TEST(ObjCRuntimeMemoryTest, WithoutAPoolTheImplicitPoolTakesTheObject)
{
    CountedDealloc::Count() = 0;
    class_createInstance(CountedDealloc::Make(), 0)->autorelease();
    EXPECT_EQ(CountedDealloc::Count(), 0);
    World::Reset();
    EXPECT_EQ(CountedDealloc::Count(), 1) << "a reset drains the main thread's implicit pool";

    // The join returns after the thread has finished, so the count read next includes what its
    // exit released.
    std::thread([] { class_createInstance(CountedDealloc::Make(), 0)->autorelease(); }).join();
    EXPECT_EQ(CountedDealloc::Count(), 2) << "a thread's implicit pool drains at its exit";
}

TEST(ObjCRuntimeMemoryTest, LiveObjectsAreCountedByClass)
{
    // Objects made before the mark are left out, so what earlier tests left alive does not disturb
    // the sizes below.
    const std::uint64_t mark = World::ObjectMark();
    id object = class_createInstance(TestClass(), 0);
    EXPECT_EQ(World::LiveObjects()["MvTestObject"], 1u);
    ASSERT_EQ(World::ObjectsMadeSince(mark).size(), 1u);
    // rfind with position 0 tests for a prefix; the address after it differs from run to run.
    EXPECT_EQ(World::ObjectsMadeSince(mark)[0].rfind("MvTestObject at ", 0), 0u);
    // Static because an immortal object cannot be freed: a repeated run reuses it. On the first
    // run it is made after the mark and still must not be listed.
    static const id immortal = MakeImmortal(NSObject::new_());
    EXPECT_EQ(immortal->retainCount(), static_cast<NSUInteger>(NSIntegerMax));
    EXPECT_EQ(World::ObjectsMadeSince(mark).size(), 1u) << "immortal objects are not counted";
    object->release();
    EXPECT_TRUE(World::ObjectsMadeSince(mark).empty());
    EXPECT_EQ(World::LiveObjects().count("MvTestObject"), 0u);
}

// One misuse: a label for the failure output, the code that must abort, and a regular expression
// that its error output must match. The lambdas capture nothing, so they convert to plain function
// pointers.
struct ProgrammingError
{
    const char* name;
    void (*mistake)();
    const char* message;
};

const ProgrammingError kProgrammingErrors[] = {
    {"unknown selector", [] { objc_msgSend<void>(NSObject::new_(), sel_registerName("noSuchMessage")); },
     "MvPlatform fatal: noSuchMessage \\(0x[0-9a-f]+, NSObject\\): unknown selector"},
    {"signature", [] { objc_msgSend<int>(NSObject::new_(), sel_registerName("init")); },
     "init \\(0x[0-9a-f]+, NSObject\\): the call's C\\+\\+ signature differs"},
    {"larger class ivars", [] { object_setClass(NSObject::new_(), TestClass()); },
     "object_setClass \\(0x[0-9a-f]+, NSObject\\): instances of MvTestObject are larger"},
    {"larger class part", [] { object_setClass(NSObject::new_(), NSAutoreleasePool::class_()); },
     "object_setClass .*instances of NSAutoreleasePool are larger"},
    {"deallocated", [] {
         id object = NSObject::new_();
         // Drops the only reference, so the pointer passed to the next call is already stale.
         object->release();
         // A C++ member call on it would be the caller's undefined behaviour; a message is caught.
         objc_msgSend<NSUInteger>(object, sel_registerName("hash"));
     },
     "hash \\(0x[0-9a-f]+, deallocated object\\): message to a deallocated object"},
    {"over-release", [] {
         id object = NSObject::new_();
         object->release();
         // The second release has no reference left to give up.
         objc_msgSend<void>(object, sel_registerName("release"));
     },
     "release .*over-release"},
};

TEST(ObjCRuntimeDeathTest, ProgrammingErrorsAbortNamingObjectClassAndCall)
{
    for (const ProgrammingError& error : kProgrammingErrors)
    {
        // Each mistake runs in a child process, so the abort and the objects it leaves behind do
        // not touch this process or the next row.
        EXPECT_DEATH(error.mistake(), error.message) << error.name;
    }
}

} // namespace
