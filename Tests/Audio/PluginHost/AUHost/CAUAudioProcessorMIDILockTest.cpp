#include "Audio/PluginHost/AUHost/AUProcessorFixture.h"
#include "Support/CHangGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace Morvane::Tests::AUProcessor
{
namespace
{

using namespace MvPlatform;

constexpr AudioComponentDescription kEmitterDescription = {kAudioUnitType_Effect, MvFourCC("Thrd"), MvFourCC("MvTs"), 0,
                                                           0};

// A mono effect whose every render has another thread send one note through the MIDI output callback
// and waits for that thread: a processor that held its MIDI lock across the render would never let
// the note in.
class CThreadedEmitterUnit final : public AudioUnitInstance
{
public:
    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32* outDataSize,
                             Boolean*) override
    {
        if (id != kAudioUnitProperty_ElementCount && id != kAudioUnitProperty_SupportedNumChannels)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        if (outDataSize != nullptr)
        {
            *outDataSize = 4;
        }
        return noErr;
    }
    OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData,
                         UInt32* ioDataSize) override
    {
        if (GetPropertyInfo(id, scope, element, nullptr, nullptr) != noErr || *ioDataSize < 4)
        {
            return kAudioUnitErr_InvalidProperty;
        }
        const UInt32 one = 1;
        const AUChannelInfo mono{1, 1};
        std::memcpy(outData, id == kAudioUnitProperty_ElementCount ? static_cast<const void*>(&one) : &mono, 4);
        *ioDataSize = 4;
        return noErr;
    }
    OSStatus SetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, const void*, UInt32) override
    {
        return noErr;
    }
    OSStatus GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue*) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue,
                          UInt32) override
    {
        return kAudioUnitErr_InvalidParameter;
    }
    OSStatus Render(AudioUnitRenderActionFlags*, const AudioTimeStamp*, UInt32, UInt32 frames,
                    AudioBufferList* ioData) override
    {
        std::thread other([this] {
            alignas(8) Byte storage[64] = {};
            auto* list = reinterpret_cast<MIDIPacketList*>(storage);
            const Byte note[] = {0x90, 60, 100};
            MIDIPacketListAdd(list, sizeof(storage), MIDIPacketListInit(list), 12, sizeof(note), note);
            m_Result = EmitMIDI(nullptr, 0, list);
        });
        other.join();
        for (UInt32 k = 0; k < ioData->mNumberBuffers; ++k)
        {
            std::memset(ioData->mBuffers[k].mData, 0, frames * sizeof(float));
        }
        return noErr;
    }

    OSStatus m_Result = -1;
};

AudioUnitInstance* MakeEmitter(const AudioComponentDescription*)
{
    return new CThreadedEmitterUnit();
}

TEST_F(AUProcessorTest, TheMIDILockIsNotHeldWhileTheUnitRenders)
{
    World::AU().Register(kEmitterDescription, "Morvane Tests: Threaded Emitter", &MakeEmitter);
    m_Unit = NewUnit(kEmitterDescription);
    ASSERT_NE(m_Unit, nullptr);
    m_Processor = std::make_unique<CAUAudioProcessor>(m_Unit);
    m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 32});
    CBufferMIDITarget output(16);
    CBlock block(1, 1, 32);
    block.context.midiOutput = &output;
    {
        CHangGuard guard("a render whose unit sends MIDI from another thread");
        m_Processor->Process(block.context);
    }
    EXPECT_EQ(static_cast<CThreadedEmitterUnit*>(AudioUnitInstanceOf(m_Unit))->m_Result, noErr);
    // Sent during the block: the block's own output.
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetData()[1], 60);
    EXPECT_EQ(output.GetEvents().GetItem(0).GetTime(), 12.0);
}

// MIDI the unit sends from its own thread while blocks run reaches the host's output exactly once,
// within the block it came in or at the start of a later one. Run it under ThreadSanitizer to see the
// hand-over between the threads.
TEST_F(AUProcessorTest, MIDISentFromAnotherThreadArrivesOnceWhileBlocksRun)
{
    CAUAudioProcessor& processor = Init(64);
    constexpr int kLists = 500;
    CBufferMIDITarget output(4 * kLists);
    CBlock block(2, 2, 64);
    block.context.midiOutput = &output;
    const std::vector<MvTestAU::Packet> packets = {MvTestAU::Packet{1, {0x90, 60, 100}},
                                                   MvTestAU::Packet{2, {0x80, 60, 0}}};
    const auto emit = Control().emitMIDI;
    int refused = 0;
    {
        CHangGuard guard("blocks while another thread sends MIDI");
        std::thread sender([&] {
            for (int list = 0; list < kLists; ++list)
            {
                refused += emit(m_Unit, packets, nullptr) != noErr ? 1 : 0;
            }
        });
        for (int run = 0; run < 200; ++run)
        {
            processor.Process(block.context);
        }
        sender.join();
    }
    processor.Process(block.context);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(output.GetCount(), 2 * kLists);
}

} // namespace
} // namespace Morvane::Tests::AUProcessor
