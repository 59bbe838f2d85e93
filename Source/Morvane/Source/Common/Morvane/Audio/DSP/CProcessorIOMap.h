#pragma once

#include "Morvane/Audio/DSP/CEmptyStream.h"
#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/IAudioStream.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Containers/TVectorMapper.h"
#include "Morvane/Core/Array.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstdint>

namespace Morvane::Audio::Plugin
{
class IAudioProcessor;
}

namespace Morvane::Audio::DSP
{

// How the channels of a host block are wired to a processor that runs inside it: how many inputs and
// outputs the processor gets (-1: not configured, the host's channels one to one), which host channel
// each processor input reads and each processor output writes (-1: none), and whether host outputs that
// no processor output feeds are silenced or pass the host input through. Every hosted-plug-in slot
// embeds one, compares it and saves it with its state; the editor's I/O window edits it on the main
// thread, and ProcessMapped runs a processor through it on the audio thread. No lock: the owner must
// not change the map while a block is processed through it.
class CProcessorIOMap : public virtual Serialization::ISerializable
{
public:
    // Stored counts and channels come from shared presets: a map or processor count above kMaxCount
    // fails the read, a channel above kMaxChannel reads as none.
    static constexpr std::int32_t kMaxCount = 1024;
    static constexpr std::int32_t kMaxChannel = 1023;

    using Streams = Containers::IVector<IAudioStream>;

    CProcessorIOMap() = default;
    CProcessorIOMap(const CProcessorIOMap& other) = default;
    CProcessorIOMap& operator=(const CProcessorIOMap& other) = default;
    ~CProcessorIOMap() override = default;

    std::int32_t GetInputsCount() const { return m_InputsCount; }
    std::int32_t GetOutputsCount() const { return m_OutputsCount; }
    // Leaving the negative (not configured) state starts from the identity wiring; new entries are -1.
    void SetInputsCount(std::int32_t count);
    void SetOutputsCount(std::int32_t count);

    // -1 while the count is negative or for an index outside the map.
    std::int32_t GetInputChannel(std::int32_t input) const;
    std::int32_t GetOutputChannel(std::int32_t output) const;
    // An index outside the map is ignored.
    void SetInputChannel(std::int32_t input, std::int32_t channel);
    void SetOutputChannel(std::int32_t output, std::int32_t channel);

    // The processor input reading host channel c (the highest one when several do), or -1.
    std::int32_t GetInputForChannel(std::int32_t channel) const;
    std::int32_t GetOutputForChannel(std::int32_t channel) const;

    // True when either count is not -1.
    bool IsConfigured() const;
    bool GetMuteUnusedChannels() const { return m_MuteUnusedChannels; }
    void SetMuteUnusedChannels(bool mute) { m_MuteUnusedChannels = mute; }

    // Counts, maps and the mute flag; the stream wiring and reverse maps take no part.
    bool IsEqual(const CProcessorIOMap& other) const;
    bool Differs(const CProcessorIOMap& other) const { return !IsEqual(other); }

    // Sizes each reverse map to the largest channel its map names + 1, all -1.
    void ResizeReverseMaps();
    void RebuildReverseMaps();

    // Runs the processor on the block through the wiring. spareOutputs (may be null) holds one buffer per
    // host output channel, used where the host shares a buffer between input c and output c while another
    // processor input reads c; the maximum counts are the processor's own when -1. Allocates nothing.
    void ProcessMapped(Plugin::IAudioProcessor& processor, const CProcessContext& block,
                       Streams* spareOutputs, std::int32_t maxInputs, std::int32_t maxOutputs);

    // "inputsCount", "outputsCount", "inputsMap" and "outputsMap" (when their count is 0 or more) and
    // "muteUnusedChannels". True when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // True when both counts and the maps they call for were read, otherwise the stream's incremental
    // flag. A missing mute flag clears it on a full stream and keeps it on an incremental one.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    using Mapper = Containers::TVectorMapper<IAudioStream, Streams>;

    static void ResizeMapper(Mapper& mapper, std::int32_t count);
    // False when the count was already current.
    static bool SetCount(std::int32_t& current, std::int32_t count, Core::Array<int>& map, Mapper& mapper,
                         Core::Array<int>& reverse);
    static void SetChannel(Core::Array<int>& map, std::int32_t count, Core::Array<int>& reverse,
                           std::int32_t index, std::int32_t channel);
    // Silences the output, or passes the host input of the same index through.
    void FillUnusedOutput(const CProcessContext& block, std::int32_t output);

    std::int32_t m_InputsCount = -1;
    std::int32_t m_OutputsCount = -1;
    Core::Array<int> m_InputsMap;
    Core::Array<int> m_OutputsMap;
    bool m_MuteUnusedChannels = true;
    Mapper m_InputMapper;
    Mapper m_OutputMapper;
    Core::Array<CEmptyStream> m_DiscardStreams;
    Core::Array<int> m_InputsReverseMap;
    Core::Array<int> m_OutputsReverseMap;
};

} // namespace Morvane::Audio::DSP

MV_RUNTIME_TYPE_INFO(Audio::DSP::CProcessorIOMap, Morvane::Audio::DSP::CProcessorIOMap);
