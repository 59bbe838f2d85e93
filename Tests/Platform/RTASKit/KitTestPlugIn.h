#pragma once

// A plug-in over the kit for the kit's tests: a process with a master bypass, two plain controls and
// one kept out of the kit's chunk, MIDI nodes made at its first CreateControls, and a Render that
// doubles its input, keeps the MIDI it received and echoes note-ons. The product hook of this test
// executable hands out its group; the switches below let a test take the group or instances away.

#include "Platform/RTASKit/CKitPlugIn.h"
#include "Platform/RTASKit/RTASKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace KitTest
{

using namespace MvPlatform;

struct SHooks
{
    bool giveGroup = true;
    bool refuseInstances = false;
    int createControlsCalls = 0;
    int controlsDeleted = 0;
};
inline SHooks hooks;

class CCountedControl : public CPluginControl
{
public:
    explicit CCountedControl(const char* names) : CPluginControl(0, names, 0, true) {}
    ~CCountedControl() override { ++hooks.controlsDeleted; }
};

class CTestProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    static constexpr uint32_t kStateType = 0x74657374u; // 'test'

    CTestProcess() { AddChunk(kStateType, "Test State", kKitChunkValue); }
    ~CTestProcess() override
    {
        input.reset();
        output.reset();
        CloseMIDI();
    }

    void CreateControls() override
    {
        ++hooks.createControlsCalls;
        DefineMasterBypassControlIndex(
            AddControl(new CPluginControl_OnOff(0x62797061u, "Bypass\nByp", false, true)));
        AddControl(new CCountedControl("Alpha"));
        AddControl(new CCountedControl("Beta"));
        ExcludeControlFromChunk(AddControl(new CCountedControl("Meter")));
        if (input == nullptr && OpenMIDI() == kRTASNoError)
        {
            input = std::make_unique<CEffectMIDIOtherBufferedNode>(GetMIDIConnection(), 8192, 0, "Test",
                                                                   receiveBuffer);
            input->Register(0xFFFF, 1);
            output =
                std::make_unique<CEffectMIDIRTASBufferedOutputNode>(GetMIDIConnection(), "Test Out", 8192);
            output->Register(0xFFFF);
            timeService = std::make_unique<CTimeServiceHolder>(GetMIDIConnection());
        }
    }

    void UpdateControlValue(int32_t control, int32_t value) override
    {
        hostChanges.emplace_back(control, value);
        CEffectProcess::UpdateControlValue(control, value);
    }

    // Claims the size the test sets for its own chunk type.
    int32_t WriteChunk(uint32_t type, SFicPlugInChunk* chunk) override
    {
        if (type != kStateType)
            return CEffectProcess::WriteChunk(type, chunk);
        chunk->fSize = claimedChunkSize;
        return kRTASNoError;
    }

    void Render(float** inputs, float** outputs, int32_t samples) override
    {
        received = 0;
        const SRenderContext* context = GetRenderContext();
        if (input != nullptr && context != nullptr)
        {
            input->SetMIDIStream(context->fMIDIStream);
            if (input->ReceiveEvents(context->fMIDITimeBase, samples, &received) == kRTASNoError)
                for (int32_t i = 0; i < received; ++i)
                    if ((receiveBuffer[i].data[0] & 0xF0) == 0x90)
                        output->SendPacket(receiveBuffer[i]);
        }
        for (int32_t channel = 0; channel < GetNumOutputChannels(); ++channel)
            for (int32_t i = 0; i < samples; ++i)
                outputs[channel][i] = channel < GetNumInputChannels() ? 2.0f * inputs[channel][i] : 0.0f;
    }

    std::unique_ptr<CEffectMIDIOtherBufferedNode> input;
    std::unique_ptr<CEffectMIDIRTASBufferedOutputNode> output;
    std::unique_ptr<CTimeServiceHolder> timeService;
    SMIDIPacket receiveBuffer[kMIDIReceiveBufferPackets] = {};
    int32_t received = 0;
    int32_t claimedChunkSize = 57;
    std::vector<std::pair<int32_t, int32_t>> hostChanges;
};

inline CEffectProcess* CreateTestProcess()
{
    return hooks.refuseInstances ? nullptr : new CTestProcess();
}

// Stereo (stem format 1) and mono (stem format 0) types.
class CTestGroup : public CEffectGroupMIDI
{
public:
    CTestGroup() { DefineManufacturerNamesAndID("Test Maker", 0x746D6B72u); }

    void DeclareEffectTypes() override
    {
        for (int32_t stem : {1, 0})
        {
            auto* type = new CEffectTypeRTAS(static_cast<uint32_t>(stem), 0x74797065u, 32);
            type->DefineTypeNames("Test Type\nTest");
            type->DefineFactory(&CreateTestProcess);
            type->DefineStemFormats(stem, stem, 0);
            type->AddOption(8);
            type->AddOption(8);
            AddEffectType(type);
        }
    }
};

} // namespace KitTest

extern "C"
{
    int32_t NewMachOPlugIn(uint32_t hostInterfaceVersion, MvPlatform::IRTASPlugIn** plugIn);
    int32_t CloseMachOPlugIn(MvPlatform::IRTASPlugIn* plugIn);
}

namespace KitTest
{

// The plug-in of this executable, opened through its entry point, closed at the end of the test.
class CScopedPlugIn
{
public:
    CScopedPlugIn() { result = NewMachOPlugIn(kRTASInterfaceVersion, &plugIn); }
    ~CScopedPlugIn()
    {
        instances.clear();
        if (plugIn != nullptr)
            CloseMachOPlugIn(plugIn);
    }

    // A new initialised instance of the type, with its process.
    IRTASInstance* Instance(int32_t type = 0, int32_t sampleRate = 48000, int32_t maxBlock = 512)
    {
        IRTASInstance* instance = nullptr;
        if (plugIn->CreateInstance(type, &instance) != kRTASNoError)
            return nullptr;
        instances.emplace_back(instance);
        instance->Initialize(sampleRate, maxBlock);
        return instance;
    }
    static CTestProcess& Process(IRTASInstance* instance)
    {
        return dynamic_cast<CTestProcess&>(static_cast<CKitInstance*>(instance)->GetProcess());
    }

    int32_t result = 0;
    IRTASPlugIn* plugIn = nullptr;

private:
    struct SRelease
    {
        void operator()(IRTASInstance* instance) const { instance->Release(); }
    };

public:
    std::vector<std::unique_ptr<IRTASInstance, SRelease>> instances;
};

// Fresh switches and an opened plug-in for each test.
class KitPlugInTest : public ::testing::Test
{
protected:
    KitPlugInTest() { hooks = SHooks(); }

    CScopedPlugIn plugIn;
};

} // namespace KitTest
