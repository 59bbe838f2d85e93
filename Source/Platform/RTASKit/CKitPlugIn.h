/*
 * Declares the two objects a host works through once it has the plug-in: one answers for the
 * product as a whole, the other for a single process. CreateInstance takes an effect type by index
 * and hands back an IRTASInstance through its out parameter. Each instance keeps a reference to
 * its plug-in object, which ties the lifetimes together: the plug-in object has to outlive its
 * instances. The plug-in object also carries the count of live instances.
 */
#pragma once

// The kit's side of the host boundary: the plug-in object that NewMachOPlugIn hands the host (owning
// the product's process group) and the instance object that owns one process. They check what the
// host passes, fill what the kit keeps for the process (stem, rate, block size, render context,
// transport, side-chain), and forward to the process's virtual operations in the kit's order.

#include "Platform/RTASKit/CEffectGroupMIDI.h"
#include "Platform/RTASKit/CEffectProcess.h"
#include "Platform/RTASKit/RTASHostInterface.h"

#include <memory>

namespace MvPlatform
{

class CKitPlugIn final : public IRTASPlugIn
{
public:
    // Takes ownership of the group, whose types are already declared.
    explicit CKitPlugIn(CEffectGroupMIDI* group);
    ~CKitPlugIn();

    int32_t GetManufacturerName(char* buffer, int32_t maxChars) override;
    uint32_t GetManufacturerCode() override;
    int32_t GetEffectTypeCount() override;
    int32_t GetEffectTypeInfo(int32_t index, SRTASEffectTypeInfo* info) override;
    int32_t GetEffectTypeName(int32_t index, char* buffer, int32_t maxChars) override;
    int32_t CreateInstance(int32_t typeIndex, IRTASInstance** instance) override;

    int32_t GetLiveInstanceCount() const { return m_LiveInstances; }
    // A plain decrement with no lock and no floor, so it must run once per counted instance and
    // not at the same time as another change of the count.
    void InstanceReleased() { --m_LiveInstances; }

private:
    // Sole owner: the group is deleted with this object, so pointers into it must not be used
    // after that.
    std::unique_ptr<CEffectGroupMIDI> m_Group;
    int32_t m_LiveInstances;
};

class CKitInstance final : public IRTASInstance
{
public:
    CKitInstance(CKitPlugIn& plugIn, CEffectProcess* process, const CEffectTypeRTAS& type,
                 uint32_t manufacturerCode);
    ~CKitInstance();

    // Dereferences without a check, so the process must be set whenever this is called. The
    // instance keeps ownership; the reference must not be used after the instance is gone.
    CEffectProcess& GetProcess() { return *m_Process; }

    void Release() override;
    int32_t Initialize(int32_t sampleRate, int32_t maxBlockSize) override;
    int32_t SetSampleRate(int32_t sampleRate) override;
    int32_t GetInputBufferCount() override;
    int32_t GetOutputBufferCount() override;
    int32_t GetAuxOutputStemCount() override;
    int32_t GetAuxOutputStem(int32_t index, SRTASAuxOutputStem* stem) override;
    int32_t GetLatency(int32_t* samples) override;
    int32_t GetControlCount() override;
    int32_t GetControlName(int32_t control, char* buffer, int32_t maxChars) override;
    int32_t GetControlSteps(int32_t control, int32_t* steps) override;
    int32_t GetControlValue(int32_t control, int32_t* value) override;
    int32_t GetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxChars) override;
    int32_t GetControlValueFromText(int32_t control, const char* text, int32_t* value) override;
    int32_t SetControlValue(int32_t control, int32_t value) override;
    int32_t GetMasterBypass(bool* bypassed) override;
    int32_t GetAutomationLogSize() override;
    int32_t GetAutomationEntry(int32_t index, SRTASAutomationEntry* entry) override;
    void ClearAutomationLog() override;
    int32_t GetChangeCounter() override;
    int32_t GetEditorSize(Rect* size) override;
    void AttachEditorWindow(void* port) override;
    int32_t GetHostLogSize() override;
    int32_t GetHostLogEntry(int32_t index, SRTASHostMessage* message) override;
    int32_t SetSideChain(int32_t inputIndex, bool connected) override;
    int32_t SetTransport(const SRTASTransport& transport) override;
    int32_t Render(const float* const* inputs, int32_t inputCount, float* const* outputs, int32_t outputCount,
                   int32_t samples, const SRTASMIDIEvent* events, int32_t eventCount) override;
    int32_t ReadMIDIOutput(SRTASMIDIEvent* events, int32_t capacity) override;
    int32_t GetChunkCount() override;
    int32_t GetChunkInfo(int32_t index, uint32_t* type, char* name, int32_t maxChars) override;
    int32_t QueryChunkSize(uint32_t type, int32_t* size) override;
    int32_t WriteChunk(uint32_t type, SFicPlugInChunk* chunk) override;
    int32_t ReadChunk(uint32_t type, const SFicPlugInChunk* chunk) override;
    int32_t CompareChunk(uint32_t type, const SFicPlugInChunk* chunk, bool* equal) override;

private:
    const SChunkInfo* FindChunk(uint32_t type) const;

    CKitPlugIn& m_PlugIn;
    std::unique_ptr<CEffectProcess> m_Process;
    // Held by reference, not copied, so the type object must stay alive and in place for the life
    // of the instance.
    const CEffectTypeRTAS& m_Type;
    uint32_t m_ManufacturerCode;
    bool m_Initialised;
    // Unsigned, so it can wrap past 2^32 - 1 with a defined result; ReceiveEvents of the MIDI
    // input node takes its time base in the same type and subtracts modulo 2^32.
    uint32_t m_TimeBase;
    SRenderContext m_RenderContext;
    // Fixed arrays of pointers, with no sample storage of their own; an index must stay below
    // kRTASMaxChannels.
    float* m_Inputs[kRTASMaxChannels];
    float* m_Outputs[kRTASMaxChannels];
};

} // namespace MvPlatform
