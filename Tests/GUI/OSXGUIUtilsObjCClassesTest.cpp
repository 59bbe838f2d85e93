/*
 * Checks how Objective-C classes are named, built, found and removed at run time, and how a list
 * of unload commands is run. A builder makes a name that carries the image base, looks it up, and
 * allocates, fills and registers a pair only if nothing is found. The tests follow this path, a
 * lost race on it and names that lead nowhere. A registered class would outlive its test, so it is
 * unregistered at the end. The command list owns its entries until they are removed and runs the
 * remaining ones when it is destroyed.
 */
#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/CUnloadCommandList.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/ObjCClassRegistry.h"
#include "Morvane/System/CCodeModule.h"
#include "Support/FunctionCommand.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace MvPlatform;
using namespace Morvane::GUI;
using Morvane::Core::CCharString;
using Morvane::Tests::CFunctionCommand;

namespace
{

// Class names are shared by the whole process, so the image's base address keeps the classes of
// two loaded images apart. The expected ending is an underscore and the address as %p prints it.
std::string ImageSuffix()
{
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "_%p", Morvane::System::CCodeModule::OfAddress(nullptr).GetBaseAddress());
    return suffix;
}

// Counts the pairs BuildTestClass really makes, so that a test can tell a found class from one
// built again.
int builds = 0;

int Answer(id, SEL)
{
    return 7;
}

// A builder in the shape every class builder follows.
Class BuildTestClass(const char* baseName)
{
    CCharString name;
    name.Attach(OSXGUIUtils::MakeObjCClassName(baseName));
    if (Class found = OSXGUIUtils::FindObjCClass(name.GetString()))
    {
        return found;
    }
    ++builds;
    Class made = OSXGUIUtils::AllocateObjCClass(name.GetString(), nullptr);
    class_addMethod(made, sel_registerName("answer"), &Answer, "i@:");
    // Has to come before registration, which fixes the layout of instances. The 3 stands for an
    // alignment of 8 bytes, and the encoding describes a pointer to an ICommand that starts with
    // its table of functions.
    class_addIvar(made, "m_Back", sizeof(void*), 3, "^{ICommand=^^?}");
    OSXGUIUtils::RegisterObjCClass(made);
    // Looks the class up again instead of returning made. If another builder registered the name
    // first, registration still answers success but has disposed this pair, and made would point
    // to freed memory.
    return OSXGUIUtils::FindObjCClass(name.GetString());
}

using OSXGUIUtilsObjCClassesTest = Morvane::Tests::NativeWorldTest;

TEST_F(OSXGUIUtilsObjCClassesTest, ClassNamesCarryTheImageBase)
{
    CCharString name;
    name.Attach(OSXGUIUtils::MakeObjCClassName("COSXActionTarget"));
    EXPECT_EQ(std::string(name.GetString()), "COSXActionTarget" + ImageSuffix());
    EXPECT_EQ(OSXGUIUtils::MakeObjCClassName(nullptr), nullptr);
}

TEST_F(OSXGUIUtilsObjCClassesTest, BuildingTwiceGivesTheSameClassWithoutASecondPair)
{
    builds = 0;
    Class first = BuildTestClass("CBuiltTwice");
    Class second = BuildTestClass("CBuiltTwice");
    EXPECT_EQ(first, second);
    EXPECT_EQ(builds, 1);
    EXPECT_STREQ(OSXGUIUtils::GetObjCClassName(first), ("CBuiltTwice" + ImageSuffix()).c_str());
    EXPECT_EQ(class_getSuperclass(first), NSObject::class_()) << "no superclass name derives from NSObject";

    id instance = OSXGUIUtils::CreateObjCInstance(OSXGUIUtils::GetObjCClassName(first));
    ASSERT_NE(instance, nil);
    EXPECT_EQ(objc_msgSend<int>(instance, sel_registerName("answer")), 7);
    EXPECT_EQ(OSXGUIUtils::CastObjCObject(instance, first), instance);
    EXPECT_EQ(OSXGUIUtils::CastObjCObject(instance, NSString::class_()), nil);
    EXPECT_EQ(OSXGUIUtils::CastObjCObject(nil, first), nil);
    // The instance goes before its class is unregistered, since releasing it still needs the
    // class.
    instance->release();
    // The class goes with the test, so that a later run of it in the process builds it again.
    ObjCClassRegistry::Instance().Unregister(("CBuiltTwice" + ImageSuffix()).c_str());
}

TEST_F(OSXGUIUtilsObjCClassesTest, FindFindsAClassOnlyTheRegistryHolds)
{
    Class made = OSXGUIUtils::AllocateObjCClass("CRegistryOnly_test", nullptr);
    // Goes to the registry directly, without RegisterObjCClass, and the lookup still has to find
    // the class. After Unregister the name is unknown again.
    ASSERT_TRUE(ObjCClassRegistry::Instance().Register(made));
    EXPECT_EQ(OSXGUIUtils::FindObjCClass("CRegistryOnly_test"), made);
    EXPECT_TRUE(OSXGUIUtils::ObjCClassExists("CRegistryOnly_test"));
    ObjCClassRegistry::Instance().Unregister("CRegistryOnly_test");
    EXPECT_FALSE(OSXGUIUtils::ObjCClassExists("CRegistryOnly_test"));
    EXPECT_FALSE(OSXGUIUtils::ObjCClassExists(nullptr));
    EXPECT_FALSE(ObjCClassRegistry::Instance().Register(nil));
}

TEST_F(OSXGUIUtilsObjCClassesTest, ABuilderThatLosesTheRaceGetsTheRegisteredClassAndItsPairGoes)
{
    // Two builders past the lookup, each with a pair of its own under the same name.
    Class winner = OSXGUIUtils::AllocateObjCClass("CRaced_test", nullptr);
    // Works although the name is the same, because the first pair is not registered yet. Only
    // registration decides which one wins.
    Class loser = OSXGUIUtils::AllocateObjCClass("CRaced_test", nullptr);
    ASSERT_NE(loser, nil);
    EXPECT_TRUE(OSXGUIUtils::RegisterObjCClass(winner));
    // Taken once the winner is in, so an equal list afterwards shows that the second registration
    // added no class. loser must not be used after that call.
    const std::vector<std::string> before = World::Classes();
    // The lost pair is disposed: the leak check of the sanitized run would find it otherwise.
    EXPECT_TRUE(OSXGUIUtils::RegisterObjCClass(loser)) << "the registry still answers success";
    EXPECT_EQ(OSXGUIUtils::FindObjCClass("CRaced_test"), winner);
    EXPECT_EQ(World::Classes(), before);
    ObjCClassRegistry::Instance().Unregister("CRaced_test");
}

TEST_F(OSXGUIUtilsObjCClassesTest, UnknownNamesGiveNothing)
{
    EXPECT_EQ(OSXGUIUtils::CreateObjCInstance("CNoSuchClass"), nil);
    EXPECT_EQ(OSXGUIUtils::CreateObjCInstance(nullptr), nil);
    EXPECT_EQ(OSXGUIUtils::AllocateObjCClass(nullptr, nullptr), nil);
    // An unknown superclass name gives nil. It does not fall back to NSObject as a null superclass
    // name does.
    EXPECT_EQ(OSXGUIUtils::AllocateObjCClass("CWithUnknownSuper_test", "NSNoSuchSuperclass"), nil);
    Class made = OSXGUIUtils::AllocateObjCClass("CProtocols_test", "NSObject");
    objc_registerProtocol(objc_allocateProtocol("MvKnownProtocol"));
    EXPECT_FALSE(OSXGUIUtils::AddObjCProtocol(made, "NSNoSuchProtocol"));
    EXPECT_TRUE(OSXGUIUtils::AddObjCProtocol(made, "MvKnownProtocol"));
    EXPECT_EQ(OSXGUIUtils::SetObjCClass(nil, made), nil);
    // This pair was never registered, so it is disposed directly and there is nothing to
    // unregister.
    OSXGUIUtils::DisposeObjCClass(made);
}

TEST(CUnloadCommandListTest, RemoveTakesOutEveryEntryOfTheCommandAndNothingElse)
{
    // The text list and the flags are declared before the command list, because its destructor
    // runs and deletes commands that write to them.
    std::vector<std::string> order;
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new CFunctionCommand([&] { order.push_back("first"); }, &firstDeleted);
    auto* second = new CFunctionCommand([&] { order.push_back("second"); }, &secondDeleted);
    // Lives on the stack and is never added, so Remove has to leave it alone and must not delete
    // it.
    CFunctionCommand unlisted([] {});
    {
        CUnloadCommandList list;
        list.Add(first);
        list.Add(second);
        list.Add(first);
        list.Remove(&unlisted);
        // The command is listed twice, around second, and one call takes out both entries. A
        // remaining one would run at the end of the block.
        list.Remove(first);
        EXPECT_FALSE(firstDeleted) << "the caller keeps a removed command";
    }
    // The end of the block destroyed the list, which ran second and deleted it. The removed
    // command was neither run nor deleted, so the test deletes it itself.
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(secondDeleted);
    EXPECT_FALSE(firstDeleted);
    delete first;
}

TEST(CUnloadCommandListTest, RunAllExecutesEachOnceInOrderAndDeletesIt)
{
    std::vector<std::string> order;
    bool deleted[3] = {false, false, false};
    CUnloadCommandList list;
    // Listed second and fourth, but run only at its first place and deleted once. Running or
    // deleting it for the later entry would touch an object that is already gone.
    auto* twice = new CFunctionCommand([&] { order.push_back("twice"); }, &deleted[2]);
    list.Add(new CFunctionCommand([&] { order.push_back("a"); }, &deleted[0]));
    list.Add(twice);
    list.Add(new CFunctionCommand([&] { order.push_back("b"); }, &deleted[1]));
    list.Add(twice);
    list.RunAll();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "twice", "b"}));
    EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
    // A second run finds no entries, so the order keeps its three names and no deleted command is
    // touched.
    list.RunAll();
    EXPECT_EQ(order.size(), 3u) << "the list is empty afterwards";
}

} // namespace
