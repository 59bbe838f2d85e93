#pragma once

// Opens the VST 2 test effect for the hosting tests: loads one of its bundles' modules, calls an entry
// point with the test host callback and routes the effect's requests as the plug-in adapter does
// (parameters to the parameter adapters, MIDI, time, block size and sample rate to the processor,
// sizes to the editor), logging every request. The host object rides in the effect's resvd1 field,
// the field the interface reserves for the host.

#include "Fakes/VST2/MvTestVST2Control.h"
#include "Platform/VST2/VST2.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Morvane::Tests
{

struct CHostCall
{
    std::int32_t opcode = 0;
    std::int32_t index = 0;
    std::intptr_t value = 0;
    float opt = 0.0f;
};

// The executable of a test effect bundle.
inline std::string TestVST2Module(const char* bundle)
{
    std::string path = bundle;
    const std::string folder = path.substr(path.find_last_of('/') + 1);
    return path + "/Contents/x86_64-linux/" + folder.substr(0, folder.size() - 4) + ".so";
}

class CTestVST2Host
{
public:
    // Routes one request of the effect; answers nullopt-like false when not routed, so that the host's
    // own answers apply.
    using Route = std::function<bool(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                     float opt, std::intptr_t& answer)>;

    explicit CTestVST2Host(const char* bundle = MV_TEST_VST2_BUNDLE, const char* entry = "VSTPluginMain",
                           std::intptr_t shellID = 0)
        : m_ShellID(shellID)
    {
        m_HostCalls.reserve(16384);
        m_Module = dlopen(TestVST2Module(bundle).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_Module == nullptr)
        {
            ADD_FAILURE() << dlerror();
            return;
        }
        m_Control = reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(m_Module, "MvFakeControl"))();
        auto main = reinterpret_cast<MvPlatform::VstPluginMainProc>(dlsym(m_Module, entry));
        if (main == nullptr)
        {
            ADD_FAILURE() << "no entry point " << entry;
            return;
        }
        s_Creating = this;
        m_Effect = main(&Callback);
        s_Creating = nullptr;
        if (m_Effect != nullptr)
        {
            m_Effect->resvd1 = reinterpret_cast<std::intptr_t>(this);
            m_Effect->dispatcher(m_Effect, MvPlatform::effOpen, 0, 0, nullptr, 0.0f);
            m_Control->ClearCalls(m_Effect);
        }
    }
    ~CTestVST2Host()
    {
        if (m_Effect != nullptr)
        {
            m_Effect->dispatcher(m_Effect, MvPlatform::effClose, 0, 0, nullptr, 0.0f);
        }
        // The module stays loaded, as the loader keeps it for the life of the process.
    }
    CTestVST2Host(const CTestVST2Host&) = delete;
    CTestVST2Host& operator=(const CTestVST2Host&) = delete;

    MvPlatform::AEffect* Effect() const { return m_Effect; }
    // The callback the effect got, for the host objects that call it as the effect would.
    static MvPlatform::audioMasterCallback HostCallback() { return &Callback; }
    MvTestVST2::IControl& Control() const { return *m_Control; }
    void* Module() const { return m_Module; }
    void SetRoute(Route route) { m_Route = std::move(route); }
    const std::vector<CHostCall>& HostCalls() const { return m_HostCalls; }
    void ClearHostCalls() { m_HostCalls.clear(); }
    int CountHostCalls(std::int32_t opcode) const
    {
        int count = 0;
        for (const CHostCall& call : m_HostCalls)
        {
            count += call.opcode == opcode ? 1 : 0;
        }
        return count;
    }

    // The effect's calls of one opcode, in order.
    std::vector<MvTestVST2::CCall> Calls(std::int32_t opcode) const
    {
        std::vector<MvTestVST2::CCall> calls;
        for (int i = 0; i < m_Control->GetCallCount(m_Effect); ++i)
        {
            if (m_Control->GetCall(m_Effect, i).opcode == opcode)
            {
                calls.push_back(m_Control->GetCall(m_Effect, i));
            }
        }
        return calls;
    }
    // The opcodes the effect received, in order, without the ones given.
    std::vector<std::int32_t> Opcodes(const std::vector<std::int32_t>& without = {}) const
    {
        std::vector<std::int32_t> opcodes;
        for (int i = 0; i < m_Control->GetCallCount(m_Effect); ++i)
        {
            const std::int32_t opcode = m_Control->GetCall(m_Effect, i).opcode;
            if (std::find(without.begin(), without.end(), opcode) == without.end())
            {
                opcodes.push_back(opcode);
            }
        }
        return opcodes;
    }

private:
    static MvPlatform::VstIntPtr Callback(MvPlatform::AEffect* effect, MvPlatform::VstInt32 opcode,
                                          MvPlatform::VstInt32 index, MvPlatform::VstIntPtr value, void* ptr,
                                          float opt)
    {
        CTestVST2Host* host = effect != nullptr && effect->resvd1 != 0
                                  ? reinterpret_cast<CTestVST2Host*>(effect->resvd1)
                                  : s_Creating;
        if (host == nullptr)
        {
            return 0;
        }
        return host->OnCallback(opcode, index, value, ptr, opt);
    }
    MvPlatform::VstIntPtr OnCallback(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                     float opt)
    {
        // The room is reserved once, so that requests from the audio thread never allocate.
        if (m_HostCalls.size() < m_HostCalls.capacity())
        {
            m_HostCalls.push_back({opcode, index, value, opt});
        }
        std::intptr_t answer = 0;
        if (m_Route && m_Route(opcode, index, value, ptr, opt, answer))
        {
            return answer;
        }
        switch (opcode)
        {
        case MvPlatform::audioMasterVersion:
            return 2400;
        case MvPlatform::audioMasterCurrentId:
            return m_ShellID;
        default:
            return 0;
        }
    }

    static inline CTestVST2Host* s_Creating = nullptr;
    std::intptr_t m_ShellID = 0;
    void* m_Module = nullptr;
    MvTestVST2::IControl* m_Control = nullptr;
    MvPlatform::AEffect* m_Effect = nullptr;
    Route m_Route;
    std::vector<CHostCall> m_HostCalls;
};

} // namespace Morvane::Tests
