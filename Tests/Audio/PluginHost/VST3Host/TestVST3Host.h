#pragma once

// Reaches the VST 3 test module's instances as a host would before the plug-in adapter exists:
// LoadBundle, "GetPluginFactory", createInstance, initialize with a test host context. Each
// CTestVST3Plugin resets the module's control record first, so every test starts from the module's
// defaults, and terminates and releases what it made.

#include "Fakes/VST3/TestVST3Control.h"
#include "Morvane/System/Bundles.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace Morvane::Tests
{

// The host context handed to initialize: a name and nothing else.
class CTestVST3HostApplication final : public MvPlatform::IHostApplication
{
public:
    MvPlatform::tresult queryInterface(const MvPlatform::TUID iid, void** object) override
    {
        if (MvPlatform::IidEqual(iid, IHostApplication::iid) || MvPlatform::IidEqual(iid, FUnknown::iid))
        {
            *object = this;
            return MvPlatform::kResultOk;
        }
        *object = nullptr;
        return MvPlatform::kNoInterface;
    }
    // Lives on the test's stack, longer than the instances it is given to.
    MvPlatform::uint32 addRef() override { return 1; }
    MvPlatform::uint32 release() override { return 1; }
    MvPlatform::tresult getName(MvPlatform::String128 name) override
    {
        MvPlatform::ConvertUTF8ToUTF16("Morvane Tests", name, 128);
        return MvPlatform::kResultOk;
    }
    MvPlatform::tresult createInstance(MvPlatform::TUID, MvPlatform::TUID, void** object) override
    {
        *object = nullptr;
        return MvPlatform::kNotImplemented;
    }
};

inline void* LoadTestVST3Bundle()
{
    return System::LoadBundle(MV_TEST_VST3_BUNDLE);
}

inline MvTestVST3::Control& TestVST3Control()
{
    auto control = reinterpret_cast<MvTestVST3::FakeControlProc>(
        System::GetBundleFunction(LoadTestVST3Bundle(), MvTestVST3::kFakeControlName));
    return *control();
}

inline MvPlatform::IPluginFactory* TestVST3Factory()
{
    auto get = reinterpret_cast<MvPlatform::GetFactoryProc>(
        System::GetBundleFunction(LoadTestVST3Bundle(), MvPlatform::kGetPluginFactoryName));
    return get ? get() : nullptr;
}

// One instance of the component and of the controller. Create them after setting the control
// record; the record is reset by the constructor.
class CTestVST3Plugin
{
public:
    CTestVST3Plugin() { TestVST3Control().Reset(); }
    CTestVST3Plugin(const CTestVST3Plugin&) = delete;
    CTestVST3Plugin& operator=(const CTestVST3Plugin&) = delete;
    ~CTestVST3Plugin() { Release(); }

    MvTestVST3::Control& Control() { return TestVST3Control(); }

    void Create(const char* classId = MvTestVST3::kDelayClassId)
    {
        MvPlatform::IPluginFactory* factory = TestVST3Factory();
        ASSERT_NE(nullptr, factory);
        void* object = nullptr;
        ASSERT_EQ(MvPlatform::kResultOk, factory->createInstance(classId, MvPlatform::IComponent::iid, &object));
        m_Component = static_cast<MvPlatform::IComponent*>(object);
        m_Component->initialize(&m_Host);
        ASSERT_EQ(MvPlatform::kResultOk, m_Component->queryInterface(MvPlatform::IAudioProcessor::iid, &object));
        m_Processor = static_cast<MvPlatform::IAudioProcessor*>(object);
        ASSERT_EQ(MvPlatform::kResultOk,
                  factory->createInstance(MvTestVST3::kControllerClassId, MvPlatform::IEditController::iid, &object));
        m_Controller = static_cast<MvPlatform::IEditController*>(object);
        m_Controller->initialize(&m_Host);
    }

    void Release()
    {
        if (m_Controller)
        {
            m_Controller->terminate();
            m_Controller->release();
            m_Controller = nullptr;
        }
        if (m_Processor)
        {
            m_Processor->release();
            m_Processor = nullptr;
        }
        if (m_Component)
        {
            m_Component->terminate();
            m_Component->release();
            m_Component = nullptr;
        }
    }

    MvPlatform::IComponent* Component() const { return m_Component; }
    MvPlatform::IAudioProcessor* Processor() const { return m_Processor; }
    MvPlatform::IEditController* Controller() const { return m_Controller; }

private:
    CTestVST3HostApplication m_Host;
    MvPlatform::IComponent* m_Component = nullptr;
    MvPlatform::IAudioProcessor* m_Processor = nullptr;
    MvPlatform::IEditController* m_Controller = nullptr;
};

} // namespace Morvane::Tests
