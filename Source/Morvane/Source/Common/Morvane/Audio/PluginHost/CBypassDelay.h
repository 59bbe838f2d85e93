#pragma once

#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Core/Array.h"
#include "Morvane/Core/TCircularBuffer.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Morvane::Audio::PluginHost
{

// The per-channel delay lines with which a hosted processor bypasses a plug-in that cannot bypass itself:
// each input channel reaches the matching output delayed by the plug-in's latency, so the signal stays
// aligned with the rest of the mix. While the plug-in runs, Feed keeps the lines filled, so the delayed
// signal is continuous the moment bypass is switched on.
//
// Threads: the owning processor serialises the block operations and SetUp. SetUp runs off the audio
// thread (from the processor's initialisation, never during a block). SetLatency, Feed, Process and
// ProcessWithoutInput run on the audio thread and allocate nothing: a latency beyond a ring's size is
// served at the ring's size, and asks for longer rings. MakeRequestedLines, on a timer's thread
// (CBypassLinesTimer), makes them and hands them over through an atomic pointer; the next block
// operation takes them, keeping what the old rings held, and gives the old ones back the same way to be
// freed by the next MakeRequestedLines. The growth lock orders SetUp and MakeRequestedLines; the audio
// thread never takes it. Outputs at or beyond the channel count are never written; the owning processor
// silences them.
class CBypassDelay
{
public:
    // Rings never grow beyond this many samples (about 95 seconds at 44.1 kHz): a hosted plug-in may
    // report any latency, and the rings are allocated from it.
    static constexpr std::int32_t kMaxDelay = 1 << 22;

    // channels rings of one sample, every delay 0.
    explicit CBypassDelay(std::int32_t channels = 1);
    CBypassDelay(const CBypassDelay&) = delete;
    CBypassDelay& operator=(const CBypassDelay&) = delete;
    ~CBypassDelay();

    // A channel count of 0 or more resizes the lines (new channels have delay 0, the others keep theirs);
    // a negative one keeps them. Every ring then takes the rounded latency as its size and is cleared;
    // longer rings asked for or made before are forgotten.
    void SetUp(std::int32_t latency, std::int32_t channels);
    // Every channel's delay; a negative latency counts as 0. Never resizes a ring: a delay beyond its
    // ring asks MakeRequestedLines for longer ones.
    void SetLatency(std::int32_t latency);
    // One channel's delay, clamped to 0 or more; a channel outside the lines is ignored.
    void SetChannelLatency(std::int32_t channel, std::int32_t latency);
    // Off the audio thread: frees the rings a block gave back and, when a block asked for longer ones,
    // makes them (zeroed, the longest delay asked rounded up, at most kMaxDelay) for the next block
    // operation to take. True when it made rings.
    bool MakeRequestedLines();
    // Zeroes every ring.
    void ClearLines();

    // Stores the block's input in the rings, writing no output.
    void Feed(const DSP::CProcessContext& block);
    // Stores one channel's contiguous samples, as Feed does for each channel of a block; for a processor
    // that holds its plug-in's input pointers itself. Nothing for a channel beyond the rings.
    void FeedChannel(std::int32_t channel, const float* samples, std::int32_t count);
    // FeedChannel for channels 0 to channels - 1 at once, from their contiguous samples (a null pointer
    // feeds nothing): one call a block instead of one a channel.
    void FeedChannels(const float* const* samples, std::int32_t channels, std::int32_t count);
    // Writes the delayed input to the outputs; without an input list it drains the rings instead.
    void Process(const DSP::CProcessContext& block);
    // Drains the rings into the outputs when there is no input. True while the tail counted since the
    // input stopped is shorter than the longest delay.
    bool ProcessWithoutInput(const DSP::CProcessContext& block);

    std::int32_t GetChannelsCount() const { return m_Lines.GetCount(); }
    // 0 for a channel outside the lines.
    std::int32_t GetChannelLatency(std::int32_t channel) const;
    unsigned GetLineSize(std::int32_t channel) const;

private:
    using Line = Core::TCircularBuffer<float>;
    // Rings made off the audio thread for it to take, or the rings it gave back.
    struct CLineSet
    {
        Core::Array<Line> lines;
    };

    // The delay a ring can serve.
    std::int32_t EffectiveDelay(std::int32_t channel) const;
    void Resize(std::int32_t channels);
    // Audio thread: asks for longer rings when a delay exceeds its ring.
    void RequestLongerLines();
    // Audio thread, at every block operation: takes the rings MakeRequestedLines made, if any.
    void TakeMadeLines()
    {
        if (m_Made.load(std::memory_order_relaxed) != nullptr)
        {
            TakeMadeLinesNow();
        }
    }
    void TakeMadeLinesNow();
    // Under the growth lock, outside any block: drops what was asked, made or given back.
    void ForgetGrowth();

    Core::Array<Line> m_Lines;
    Core::Array<std::int32_t> m_Delays;
    std::int32_t m_SetUpLatency = 0;
    std::int32_t m_TailCount = 0;
    // The ring size a block asked for; 0 when none.
    std::atomic<std::int32_t> m_Requested{0};
    std::atomic<CLineSet*> m_Made{nullptr};
    std::atomic<CLineSet*> m_GivenBack{nullptr};
    std::mutex m_GrowthLock;
};

} // namespace Morvane::Audio::PluginHost
