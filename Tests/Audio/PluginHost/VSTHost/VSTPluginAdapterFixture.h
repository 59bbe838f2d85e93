#pragma once

// The fixture of the VST 2 loader and adapter tests: the adapters are built through the real loading
// path from the test effect's bundles, and the effect's control is reached through the module the
// loader loaded. Each test starts with the effects' own answers and leaves them so.

#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/System/Bundles.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

class VSTPluginAdapterTest : public NativeWorldTest
{
protected:
    static std::vector<const char*> Bundles()
    {
        return {MV_TEST_VST2_BUNDLE, MV_TEST_VST2_MAIN_BUNDLE, MV_TEST_VST2_SHELL_BUNDLE};
    }

    // Loading keeps each bundle object for the life of the process; they are made before the world
    // marks what the test leaves alive.
    void SetUp() override
    {
        for (const char* bundle : Bundles())
        {
            System::ReleaseBundle(System::LoadBundle(bundle));
        }
        // The modules loaded by their own paths: our test effect's, and the foreign build's.
        for (const std::string& module :
             {TestVST2Module(MV_TEST_VST2_BUNDLE), std::string(MV_TEST_VST2_FOREIGN_MODULE)})
        {
            System::ReleaseBundle(System::LoadBundle(module.c_str()));
        }
        NativeWorldTest::SetUp();
    }

    void TearDown() override
    {
        for (const char* bundle : Bundles())
        {
            Control(bundle).SetNextEffects({});
        }
        NativeWorldTest::TearDown();
    }

    // The control of a test effect module. The module is loaded as the loader loads it, and stays
    // loaded as every bundle the loader opens does.
    static MvTestVST2::IControl& Control(const char* bundle = MV_TEST_VST2_BUNDLE)
    {
        void* module = dlopen(TestVST2Module(bundle).c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(module, nullptr) << dlerror();
        auto control = reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"));
        return *control();
    }

    static std::unique_ptr<Audio::VSTHost::CVSTPluginAdapter> Load(const char* bundle = MV_TEST_VST2_BUNDLE,
                                                                   std::int32_t shellID = 0,
                                                                   const MvTestVST2::CNextEffects& setUp = {})
    {
        Control(bundle).SetNextEffects(setUp);
        Core::CCharString reason;
        auto adapter = Audio::VSTHost::CreateVSTPluginAdapter(bundle, shellID, &reason);
        Control(bundle).SetNextEffects({});
        EXPECT_NE(adapter, nullptr) << reason.GetString();
        return adapter;
    }

    // The effect's calls of one opcode since it was made.
    static std::vector<MvTestVST2::CCall> Calls(Audio::VSTHost::CVSTPluginAdapter& adapter,
                                                std::int32_t opcode, const char* bundle = MV_TEST_VST2_BUNDLE)
    {
        std::vector<MvTestVST2::CCall> calls;
        MvTestVST2::IControl& control = Control(bundle);
        for (int i = 0; i < control.GetCallCount(adapter.GetEffect()); ++i)
        {
            if (control.GetCall(adapter.GetEffect(), i).opcode == opcode)
            {
                calls.push_back(control.GetCall(adapter.GetEffect(), i));
            }
        }
        return calls;
    }
};

} // namespace Morvane::Tests
