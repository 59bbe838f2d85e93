#pragma once

// The interface keeps its Plugin name, as the plug-in core's processors implement it, but lives with the
// DSP layer: it names nothing above that layer, and the DSP layer's processor I/O map drives processors
// through it.

#include "Morvane/Audio/DSP/CProcessContext.h"
#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/DSP/IIOConfiguration.h"
#include "Morvane/Audio/DSP/IProcessInfo.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <cstdint>

namespace Morvane::Core
{
class IEventProvider;
}

namespace Morvane::Audio::Plugin
{

// The audio engine of a plug-in as the framework sees it: a hosted plug-in's processor or the framework
// plug-in's own. Init, Start, Stop and Reset are called outside Process, which runs on the audio thread;
// the parameter faces are those of the plug-in's capture objects and follow their threading rules.
class IAudioProcessor
{
public:
    using ConstParameters = Containers::IConstVector<
        DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>>;
    using Parameters =
        Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>;

    // The main I/O configuration (its channel lists give the channel counts) and the alternatives.
    virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
    // The configuration chosen by the last Init.
    virtual const DSP::IIOConfiguration& GetCurrentIOConfiguration() const = 0;
    // In samples; -1 when unknown or infinite.
    virtual std::int32_t GetTailSamples() const = 0;
    // In samples, valid after Init.
    virtual std::int32_t GetLatencySamples() const = 0;
    // Prepares processing for this sample rate, block size and configuration; may be called again at any
    // time outside Process.
    virtual void Init(double sampleRate, const DSP::CProcessSetup& setup) = 0;
    // Begins a run of Process calls with the set-up of the last Init.
    virtual void Start() = 0;
    // Processes one block and writes every output stream (silence where nothing was produced). Every
    // pointer of the context may be null but the outputs.
    virtual void Process(const DSP::CProcessContext& context) = 0;
    // Clears the processing state without changing the set-up.
    virtual void Reset() = 0;
    // Ends a run of Process calls.
    virtual void Stop() = 0;
    virtual void SetBypass(bool bypass) = 0;
    virtual bool GetBypass() const = 0;
    // Fired after the bypass state changed; null when the processor cannot report it (callers poll).
    virtual Core::IEventProvider* GetBypassChangedEvent() = 0;
    // The automatable parameters, read-only and writable faces.
    virtual const ConstParameters& GetConstParameters() const = 0;
    virtual Parameters& GetParameters() = 0;
    // An index at or beyond the parameter count is ignored.
    virtual void SetParameter(std::int32_t index, double value) = 0;
    // True once, the first time it is asked after a block of output held a NaN or an infinity (which
    // the processor gave out silent); processors that never pass such output on answer false. Main
    // thread.
    virtual bool TakeNonFiniteOutputReport() { return false; }
    virtual ~IAudioProcessor() = default;
};

} // namespace Morvane::Audio::Plugin
