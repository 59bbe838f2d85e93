#pragma once

#include "Morvane/Audio/MIDI/IMIDITarget.h"
#include "Platform/RTASKit/CMIDIConnection.h"

namespace MorvaneExt::RTASPlugin
{

// Carries the MIDI a filter sends during a block to the host, through the kit's buffered output node.
// The effect process builds one on the stack for every block.
//
// Threads: the host's audio thread only; nothing allocates.
class CRTASMIDITarget : public Morvane::Audio::MIDI::IMIDITarget
{
public:
    // The node may be null: then every event is refused.
    explicit CRTASMIDITarget(MvPlatform::CEffectMIDIRTASBufferedOutputNode* outputNode);
    CRTASMIDITarget(const CRTASMIDITarget&) = delete;
    CRTASMIDITarget& operator=(const CRTASMIDITarget&) = delete;
    ~CRTASMIDITarget() override = default;

    // False without a node, or when the node is full or unavailable.
    bool ReceiveEvent(const Morvane::Audio::MIDI::IConstMIDIEvent& event) override;
    // Sends in order and stops at the first refusal; an empty list is accepted.
    bool ReceiveEvents(
        const Morvane::Containers::IConstVector<Morvane::Audio::MIDI::IConstMIDIEvent>& events) override;

private:
    MvPlatform::CEffectMIDIRTASBufferedOutputNode* m_OutputNode;
};

} // namespace MorvaneExt::RTASPlugin
