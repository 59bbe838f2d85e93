#pragma once

// The host's plug-in kit: process classes, controls, effect types and the process group, MIDI nodes,
// the time service and the state-chunk record. A plug-in image links the kit statically and
// defines MvPlatform::CreateProductProcessGroup; the kit exports the image's entry points.

#include "Platform/RTASKit/CEffectGroupMIDI.h"
#include "Platform/RTASKit/CEffectProcess.h"
#include "Platform/RTASKit/CEffectTypeRTAS.h"
#include "Platform/RTASKit/CMIDIConnection.h"
#include "Platform/RTASKit/CPluginControl.h"
#include "Platform/RTASKit/CTimeServiceHolder.h"
#include "Platform/RTASKit/RTASHostInterface.h"
