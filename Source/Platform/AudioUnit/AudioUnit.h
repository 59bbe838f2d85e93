#pragma once

// The Audio Unit interface: components and instances, properties, parameters, rendering, MIDI,
// parameter event listeners, factory preset elements, Carbon view components, the module identity
// and the bundles found through MV_PLATFORM_AU_PATH. Host time is AudioToolbox's; the main event
// loop's run loop is Carbon's.

#include "Platform/AudioToolbox/AudioToolbox.h"
#include "Platform/AudioUnit/AUCarbonView.h"
#include "Platform/AudioUnit/AUComponent.h"
#include "Platform/AudioUnit/AUEventListener.h"
#include "Platform/AudioUnit/AUPresets.h"
#include "Platform/AudioUnit/AUTypes.h"
#include "Platform/AudioUnit/AudioUnitInstance.h"
#include "Platform/AudioUnit/ModuleIdentity.h"
#include "Platform/Carbon/Carbon.h"
