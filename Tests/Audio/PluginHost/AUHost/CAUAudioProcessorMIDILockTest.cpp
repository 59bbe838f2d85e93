#include "Audio/PluginHost/AUHost/AUProcessorFixture.h"
#include "Support/CHangGuard.h"

#include <gtest/gtest.h>

#include <atomic>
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

// A mono effect without parameters: the units of these tests answer only their element count, their
// channels and, when asked for, a bypass property that is off, and render silence.
class CMonoUnit : public AudioUnitInstance
{
public:
    explicit CMonoUnit(bool bypassProperty = false) : m_BypassProperty(bypassProperty) {}

    OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope, AudioUnitElement, UInt32* outDataSize,
                             Boolean*) override
    {
        if (id != kAudioUnitProperty_ElementCount && id != kAudioUnitProperty_SupportedNumChannels &&
            (id != kAudioUnitProperty_BypassEffect || !m_BypassProperty))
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
        const UInt32 off = 0;
        const AUChannelInfo mono{1, 1};
        const void* answer = id == kAudioUnitProperty_ElementCount   ? static_cast<const void*>(&one)
                             : id == kAudioUnitProperty_BypassEffect ? static_cast<const void*>(&off)
                                                                     : static_cast<const void*>(&mono);
        std::memcpy(outData, answer, 4);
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
        for (UInt32 k = 0; k < ioData->mNumberBuffers; ++k)
        {
            std::memset(ioData->mBuffers[k].mData, 0, frames * sizeof(float));
        }
        return noErr;
    }

private:
    bool m_BypassProperty;
};

// A packet list holding one note on, at the time given.
class CNoteList
{
public:
    explicit CNoteList(MIDITimeStamp time)
    {
        const Byte note[] = {0x90, 60, 100};
        MIDIPacketListAdd(Get(), sizeof(m_Storage), MIDIPacketListInit(Get()), time, sizeof(note), note);
    }
    MIDIPacketList* Get() { return reinterpret_cast<MIDIPacketList*>(m_Storage); }

private:
    alignas(8) Byte m_Storage[64] = {};
};

// A mono effect whose every render has another thread send one note through the MIDI output callback
// and waits for that thread: a processor that held its MIDI lock across the render would never let
// the note in.
class CThreadedEmitterUnit final : public CMonoUnit
{
public:
    OSStatus Render(AudioUnitRenderActionFlags* flags, const AudioTimeStamp* stamp, UInt32 bus, UInt32 frames,
                    AudioBufferList* ioData) override
    {
        std::thread other([this] {
            CNoteList list(12);
            m_Result = EmitMIDI(nullptr, 0, list.Get());
        });
        other.join();
        return CMonoUnit::Render(flags, stamp, bus, frames, ioData);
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

// A mono effect with a bypass property whose own thread, from its initialisation to its
// uninitialisation, keeps sending notes and reporting its bypass changed, as a unit's engine may.
class CChattyUnit final : public CMonoUnit
{
public:
    CChattyUnit() : CMonoUnit(true) {}
    ~CChattyUnit() override { Halt(); }

    OSStatus Initialize() override
    {
        m_Stop = false;
        m_Thread = std::thread(
            [this]
            {
                CNoteList list(3);
                while (!m_Stop.load())
                {
                    EmitMIDI(nullptr, 0, list.Get());
                    PropertyChanged(kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0);
                    m_Calls.fetch_add(1);
                }
            });
        return noErr;
    }
    OSStatus Uninitialize() override
    {
        Halt();
        return noErr;
    }

    std::atomic<int> m_Calls{0};

private:
    void Halt()
    {
        m_Stop = true;
        if (m_Thread.joinable())
        {
            m_Thread.join();
        }
    }

    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

constexpr AudioComponentDescription kChattyDescription = {kAudioUnitType_Effect, MvFourCC("Tcht"),
                                                          MvFourCC("MvTs"), 0, 0};

AudioUnitInstance* MakeChatty(const AudioComponentDescription*)
{
    return new CChattyUnit();
}

TEST_F(AUProcessorTest, AUnitThreadCallingBackWhileItsProcessorGoesReachesNothingFreed)
{
    World::AU().Register(kChattyDescription, "Morvane Tests: Chatty", &MakeChatty);
    CHangGuard guard("processors destroyed while their unit's thread calls back");
    // Fewer rounds than the other formats' tests: every instance keeps its call log until the world
    // is reset.
    for (int round = 0; round < 50; ++round)
    {
        m_Unit = NewUnit(kChattyDescription);
        ASSERT_NE(m_Unit, nullptr);
        m_Processor = std::make_unique<CAUAudioProcessor>(m_Unit);
        ASSERT_TRUE(m_Processor->HasBypassProperty());
        m_Processor->Init(48000.0, CProcessSetup{.maxBlockSize = 32});
        const auto* unit = static_cast<CChattyUnit*>(AudioUnitInstanceOf(m_Unit));
        while (unit->m_Calls.load() == 0)
        {
            std::this_thread::yield();
        }
        // The thread calls on until the processor's tear-down uninitialises the unit.
        m_Processor.reset();
    }
}

TEST_F(AUProcessorTest, MIDIAUnitSendsAfterItsProcessorIsGoneReachesNothing)
{
    Init(64);
    AUMIDIOutputCallbackStruct callback{};
    UInt32 size = sizeof(callback);
    ASSERT_EQ(AudioUnitGetProperty(m_Unit, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0,
                                   &callback, &size),
              noErr);
    ASSERT_NE(callback.midiOutputCallback, nullptr);
    CNoteList list(0);
    EXPECT_EQ(callback.midiOutputCallback(callback.userData, nullptr, 0, list.Get()), noErr);
    m_Processor.reset();
    // A unit whose engine outlived its instance, calling with what it was given.
    EXPECT_EQ(callback.midiOutputCallback(callback.userData, nullptr, 0, list.Get()), -1);
}

} // namespace
} // namespace Morvane::Tests::AUProcessor
