#pragma once

// The host's calls into a hosted VST 2 effect's code: its entry point, its dispatcher, its replacing
// process routine and its parameter accessors. Each keeps the calling thread's floating-point modes
// (GuestFloatingPointModes.h), on the audio thread too, so every call the host makes into an effect
// goes through here. Inline: the process call is on the block path.
//
// Threads: the caller's.

#include "Morvane/Audio/PluginHost/detail/GuestFloatingPointModes.h"
#include "Platform/VST2/VST2.h"

namespace Morvane::Audio::PluginHost::detail
{

inline MvPlatform::AEffect* GuestEntry(MvPlatform::VstPluginMainProc entry,
                                       MvPlatform::audioMasterCallback host)
{
    const CGuestFloatingPointModes modes;
    return entry(host);
}

inline MvPlatform::VstIntPtr GuestDispatch(MvPlatform::AEffect* effect, MvPlatform::VstInt32 opcode,
                                           MvPlatform::VstInt32 index = 0, MvPlatform::VstIntPtr value = 0,
                                           void* ptr = nullptr, float opt = 0.0f)
{
    const CGuestFloatingPointModes modes;
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

inline void GuestProcessReplacing(MvPlatform::AEffect* effect, float** inputs, float** outputs,
                                  MvPlatform::VstInt32 frames)
{
    const CGuestFloatingPointModes modes;
    effect->processReplacing(effect, inputs, outputs, frames);
}

inline float GuestGetParameter(MvPlatform::AEffect* effect, MvPlatform::VstInt32 index)
{
    const CGuestFloatingPointModes modes;
    return effect->getParameter(effect, index);
}

inline void GuestSetParameter(MvPlatform::AEffect* effect, MvPlatform::VstInt32 index, float value)
{
    const CGuestFloatingPointModes modes;
    effect->setParameter(effect, index, value);
}

} // namespace Morvane::Audio::PluginHost::detail
