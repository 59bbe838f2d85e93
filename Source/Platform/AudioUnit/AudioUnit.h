#pragma once

// The Audio Unit interface: components and instances, properties, parameters, rendering, MIDI,
// parameter event listeners and the module identity. Host time is AudioToolbox's; the main event
// loop's run loop is Carbon's.

#include "Platform/AudioToolbox/AudioToolbox.h"
#include "Platform/AudioUnit/AUComponent.h"
#include "Platform/AudioUnit/AUEventListener.h"
#include "Platform/AudioUnit/AUTypes.h"
#include "Platform/AudioUnit/AudioUnitInstance.h"
#include "Platform/AudioUnit/ModuleIdentity.h"
#include "Platform/Carbon/Carbon.h"
