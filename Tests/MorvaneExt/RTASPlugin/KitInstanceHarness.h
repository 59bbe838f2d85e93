#pragma once

#include "Platform/RTASKit/CKitPlugIn.h"

#include <memory>

// A kit instance around a process that the test makes, without a deliverable: the kit's plug-in object
// with one effect type (stereo in and out unless the test gives other stem formats) whose factory hands
// out the process given to the harness. The test drives the process as the host would, through the
// instance (rate, transport, blocks, chunks).

namespace MorvaneExt::RTASPlugin::Tests
{

// A process with the kit's defaults, for tests of what reads the kit's per-process services.
class CBareKitProcess : public MvPlatform::CEffectProcessRTAS, public MvPlatform::CEffectProcessMIDI
{
};

class CKitInstanceHarness
{
public:
    // Takes ownership of the process.
    explicit CKitInstanceHarness(MvPlatform::CEffectProcess* process, int32_t inputStemFormat = 1,
                                 int32_t outputStemFormat = 1)
    {
        s_Next = process;
        auto* group = new MvPlatform::CEffectGroupMIDI();
        auto* type = new MvPlatform::CEffectTypeRTAS(0, 0x74657374u, 0);
        group->AddEffectType(type);
        type->DefineStemFormats(inputStemFormat, outputStemFormat, 0);
        type->DefineFactory(
            []
            {
                MvPlatform::CEffectProcess* next = s_Next;
                s_Next = nullptr;
                return next;
            });
        m_PlugIn = std::make_unique<MvPlatform::CKitPlugIn>(group);
        MvPlatform::IRTASInstance* instance = nullptr;
        m_PlugIn->CreateInstance(0, &instance);
        m_Instance = static_cast<MvPlatform::CKitInstance*>(instance);
    }
    CKitInstanceHarness(const CKitInstanceHarness&) = delete;
    CKitInstanceHarness& operator=(const CKitInstanceHarness&) = delete;
    ~CKitInstanceHarness()
    {
        if (m_Instance != nullptr)
            m_Instance->Release();
    }

    MvPlatform::CKitInstance& Instance() { return *m_Instance; }
    MvPlatform::CEffectProcess& Process() { return m_Instance->GetProcess(); }

private:
    static inline MvPlatform::CEffectProcess* s_Next = nullptr;
    std::unique_ptr<MvPlatform::CKitPlugIn> m_PlugIn;
    MvPlatform::CKitInstance* m_Instance = nullptr;
};

} // namespace MorvaneExt::RTASPlugin::Tests
