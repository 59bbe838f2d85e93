#pragma once

#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/DataModel/IParamInfo.h"

// The translation between a normalised control position (a host automation value or a MIDI
// controller value, brought to 0..1 by the caller) and a parameter value. The setting chooses the
// response curve and the sub-range of the parameter that the control covers; the parameter's own
// position mapper places that sub-range and snaps the result to the parameter's type. Every path
// that moves a parameter from a host control or a MIDI controller, or reports it back, goes through
// these two functions.
//
// Threads: both run on the audio thread as well as on others; they allocate nothing, take no lock
// and use the shared response curves without copying them.
namespace Morvane::Audio::Plugin
{

// The position is used as given, not clamped: callers pass positions in 0..1, and a setting whose
// min lies above its max reverses the control through the same formula.
double NormalizedToParamValue(const DataModel::Objects::IConstParamInfo& paramInfo,
                              const IMIDICCSetting& setting, double position);

// Always in 0..1: values beyond the setting's range give its ends, and a value without a position
// (NaN) gives the end of the curve at 1. A setting whose min equals its max divides nothing.
double ParamValueToNormalized(const DataModel::Objects::IConstParamInfo& paramInfo,
                              const IMIDICCSetting& setting, double value);

// A value arriving from outside (a stored state, a preset, a MIDI controller mapping) brought into the
// parameter's range, so that the DSP, the host and the next save all see the same value. A NaN has no
// place in the range: the parameter keeps the previous value.
double LimitToParamRange(const DataModel::Objects::IConstParamInfo& paramInfo, double value, double previous);

} // namespace Morvane::Audio::Plugin
